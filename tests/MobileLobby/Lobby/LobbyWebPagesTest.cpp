// The address and form of every lobby web page, the player query by login, the guild pages'
// nonce and signature, and the two return hooks, which count only on the operator's host.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "LobbyScreensShell.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "runtime/native/Navigation.h"

namespace lobbytest {
namespace {

// Fixture for the web page tests. It fills in the player and device values that go into the
// addresses, and reads opened pages and signed texts back out of the shell's call log.
class WebPages : public ScreensLobby {
public:
    void SetUp() override {
        // The base has to run first, because the player, lobby, shell and path objects written
        // below belong to it.
        ScreensLobby::SetUp();
        player->sAvatarID = "12";
        player->sLoginFrom = "LOGIN_FROM_UDID";
        lobby->sClientPublicKey = "PUBKEY";
        // The space and the ampersand are there on purpose: they have to arrive as %20 and %26, or
        // the id would break up the address it is put into.
        lobby->sDeviceUDID = "dev id&1";
        shell->bc_g_mGCTParam->sNickname = "Nick &x=1";
        orb->sHelpPageUrl = paths->sOrbUrlComplete + "/help/txh.html";
        paths->sBannerPageUrl = paths->sOrbUrlComplete + "/ev/a.html";
    }
    // The last page the shell was asked to open: address and form.
    std::pair<std::string, std::string> LastPage() const {
        // The log is searched from its end, so after several calls the newest page is found. With
        // no page in the log the result is a pair of empty strings.
        for (auto it = shellCalls.rbegin(); it != shellCalls.rend(); ++it) {
            constexpr std::string_view head = "Shell.ShowStageWebView(";
            // rfind with position 0 can match only at the start of the entry, which makes it a
            // prefix test.
            if (it->rfind(head, 0) != 0) continue;
            // Cuts off the head and the closing parenthesis, leaving the bare argument list.
            const std::string args = it->substr(head.size(), it->size() - head.size() - 1);
            // The address runs to the first comma and the form starts after the last one, so
            // "a,b,c" gives "a" and "c". This works as long as neither contains a comma itself.
            return {args.substr(0, args.find(',')), args.substr(args.rfind(',') + 1)};
        }
        return {};
    }
    // The text the last signed query signed.
    std::string LastSigned() const {
        for (auto it = shellCalls.rbegin(); it != shellCalls.rend(); ++it) {
            constexpr std::string_view head = "Shell.MakeWebURLEncode(";
            // The signed text is the first argument, up to the first comma of the entry, so a text
            // with a comma in it would come back cut short.
            if (it->rfind(head, 0) == 0) return it->substr(head.size(), it->find(',') - head.size());
        }
        return {};
    }
    std::string Query() const {
        // The expected query of a device login, where fb_uid is -1 and the avatar is sent. The
        // time is read when this runs, so the clock must not move between opening the page and
        // comparing.
        return "hstID1=77&fb_uid=-1&avatar_id=12&lang=th&gameType=TXH&timeStamp=" +
               std::to_string(rt::EventLoop::current().clock().processMs());
    }
};

// One page with its expected address, form and signed text. The expectations are functions because
// the paths they use exist only once the fixture has been set up, long after the table itself is
// built.
struct PageCase {
    const char* name;
    const char* op;
    std::vector<rt::Value> args;
    std::function<std::string(const WebPages&)> address;
    const char* form;
    std::function<std::string(const WebPages&)> signedText;  // null: nothing signed
};

class PageAddress : public WebPages, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageAddress, OpensFullScreenUnderItsForm) {
    const PageCase& k = GetParam();
    // Moves the clock off its starting value, so that a time stamp left at that value would not
    // match.
    loop.advance(1234);
    ctl->callMethod(k.op, k.args);
    const auto [address, form] = LastPage();
    EXPECT_EQ(address, k.address(*this));
    EXPECT_EQ(form, k.form);
    // Pages without a signed query have a null function here, and calling it would throw.
    if (k.signedText) {
        EXPECT_EQ(LastSigned(), k.signedText(*this));
    }
    // Exactly one page may open, since LastPage would hide an extra one opened before it.
    EXPECT_EQ(ShellCount("Shell.ShowStageWebView"), 1u);
}

const PageCase kPages[] = {
    {"NormalMission", "EnterNormalMission", {},
     [](const WebPages& w) { return w.paths->sNormalMissionPageUrl + "data=SIGNED"; },
     "NormalMission", [](const WebPages& w) { return w.Query(); }},
    {"GuildMission", "EnterGuildMission", {},
     [](const WebPages& w) { return w.paths->sGuildMissionPageUrl + "data=SIGNED"; },
     "GuildMission", [](const WebPages& w) { return w.Query(); }},
    {"Achievement", "EnterWebAchievement", {},
     [](const WebPages& w) { return w.paths->sAchievementPageUrl + "data=SIGNED"; },
     "Achievement", [](const WebPages& w) { return w.Query(); }},
    {"MoreDeposit", "EnterWebMoreDespoit", {rt::Value("yoe_stored")},
     [](const WebPages& w) {
         // The kind is placed in front of the signed data and is not part of the signed text,
         // which is the plain player query.
         return w.paths->sMoreDespoitLinkUrl + "target=yoe_stored&data=SIGNED";
     },
     "MoreDespoit", [](const WebPages& w) { return w.Query(); }},
    {"MoreDepositKindIgnored", "EnterWebMoreDespoit2", {rt::Value("anything")},
     [](const WebPages& w) { return w.paths->sMobileStoreLinkUrl + "?data=SIGNED"; },
     "MoreDespoit", [](const WebPages& w) { return w.Query(); }},
    {"Banner", "EnterWebBanner", {},
     [](const WebPages& w) {
         // The device and game fields are added as plain text, and nothing is signed for this
         // page.
         return w.paths->sOrbUrlComplete + "/ev/a.html?device=Android&gametype=TXH";
     },
     "Banner", nullptr},
    {"GameHelp", "EnterWebGameHelp", {},
     [](const WebPages& w) { return w.paths->sOrbUrlComplete + "/help/txh.html"; }, "GameHelp",
     nullptr},
    {"GiftHelp", "EnterWebGiftHelp", {}, [](const WebPages& w) { return w.paths->sGiftsUrl; },
     "GiftHelp", nullptr},
    {"RefillRecords", "EnterWebRefillRecords", {},
     [](const WebPages& w) { return w.paths->sRefillRecordsUrl + "data=SIGNED"; },
     "RefillRecords", [](const WebPages&) { return std::string("hstID1=77&lang=th"); }},
    {"CoinRecords", "EnterWebCoinRecords", {},
     [](const WebPages& w) { return w.paths->sCoinRecordsUrl + "data=SIGNED"; }, "RefillRecords",
     [](const WebPages&) { return std::string("hstID1=77&lang=th"); }},
    {"RoleVoice", "EnterWebChangeRoleSound", {},
     [](const WebPages& w) { return w.paths->sRoleSoundUrl + "data=SIGNED&voice=12"; },
     "RoleSound", [](const WebPages&) { return std::string("hstID1=77&lang=th&mode=changeAvatar"); }},
    // The nickname is the player's own text: escaped, it adds no field to the address.
    {"AccountLink", "EnterWebAccountLink", {},
     [](const WebPages& w) {
         // The nickname is added after the signed data, so the signed text holds just the id and
         // the public key.
         return w.paths->sAccountLinkUrl + "data=SIGNED&nickname=Nick%20%26x%3D1";
     },
     "AccountLink", [](const WebPages&) { return std::string("hstID1=77&publicKey=PUBKEY"); }},
    {"AccountLinkZenda", "EnterWebAccountLinkHK", {},
     [](const WebPages& w) {
         // This variant uses its own base address and adds the device id, escaped like the
         // nickname: "dev id&1" becomes "dev%20id%261".
         return w.paths->sAccountLinkInfoHKUrl +
                "data=SIGNED&nickname=Nick%20%26x%3D1&udid=dev%20id%261";
     },
     "AccountLink", [](const WebPages&) { return std::string("hstID1=77&publicKey=PUBKEY"); }},
};

INSTANTIATE_TEST_SUITE_P(Table, PageAddress, ::testing::ValuesIn(kPages),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(WebPages, AFacebookLoginSignsItsIdAndNoAvatar) {
    player->sLoginFrom = "LOGIN_FROM_FACEBOOK";
    player->sFBUid = "fb9";
    ctl->EnterNormalMission();
    // More than the values differ from a device login: lang now comes before avatar_id, and
    // avatar_id is -1. The text is signed as a whole, so the order matters.
    EXPECT_EQ(LastSigned(), "hstID1=77&fb_uid=fb9&lang=th&avatar_id=-1&gameType=TXH&timeStamp=" +
                                std::to_string(loop.clock().processMs()));
}

TEST_F(WebPages, TheBannerNamesTheDeviceOrSaysItHasNoPage) {
    // Only the system's name goes into the address: "iOS 17" must give device=iOS, without the
    // version.
    lobby->sDeviceOS = "iOS 17";
    ctl->EnterWebBanner();
    EXPECT_EQ(LastPage().first, paths->sOrbUrlComplete + "/ev/a.html?device=iOS&gametype=TXH");
    paths->sBannerPageUrl.clear();
    ctl->EnterWebBanner();
    // The count is still the one from the first call, so the cleared address opened no second page
    // and led to a message box instead.
    EXPECT_EQ(ShellCount("Shell.ShowStageWebView"), 1u);
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->text, "此公告資訊檔沒有設定連結資訊");
    EXPECT_EQ(LastBox()->buttons, 0);
}

TEST_F(WebPages, GuildPagesSignTheOwnIdWithAFreshNonceAndTheWallClock) {
    // The groups are, in order, the nonce, the time stamp, the signature, the player whose page is
    // shown, and the page. The hstId is fixed at 77, the player's own id, while the page's player
    // is the argument 5.
    static const std::regex kAddress(
        R"(/ci/index\.php/guild\?hstId=77&nonce=([0-9A-Z]{12})&timestamp=(\d+)&signature=([0-9a-f]{32})#/app_personal/(\d+)/(message/index|index)$)");
    std::set<std::string> nonces;
    for (const char* op : {"EnterWebMsgBoard", "EnterWebProfile"}) {
        ctl->callMethod(op, {rt::Value(int64_t{5})});
        const auto [address, form] = LastPage();
        EXPECT_EQ(form, "MsgBoard");
        ASSERT_EQ(address.rfind(paths->sOrbUrlComplete + "/", 0), 0u) << address;
        std::smatch m;
        // This has to be an assertion that ends the test, because the groups read below hold
        // nothing useful without a match.
        ASSERT_TRUE(std::regex_search(address, m, kAddress)) << address;
        const std::string nonce = m[1];
        EXPECT_EQ(std::set<char>(nonce.begin(), nonce.end()).size(), 12u) << "distinct characters";
        nonces.insert(nonce);
        // The guild pages carry wall-clock time, unlike the signed player query, which uses the
        // process time.
        EXPECT_EQ(m[2].str(), std::to_string(loop.clock().wallMs()));
        // The signature is recomputed from the nonce and time found in the address. The MD5 input
        // joins the id field, the sign text, the nonce and the time with underscores, in that
        // order.
        EXPECT_EQ(m[3].str(), rt::md5Hex("hstId=77_" + orb->Secrets().sGuildPageSignText + "_" +
                                         nonce + "_" + m[2].str()));
        EXPECT_EQ(m[4].str(), "5") << "the page is the given player's";
        EXPECT_EQ(m[5].str(), std::string(op) == "EnterWebMsgBoard" ? "message/index" : "index");
    }
    // Two calls must leave two entries in the set; a nonce used twice would leave one.
    EXPECT_EQ(nonces.size(), 2u);
}

TEST_F(WebPages, CustomerServiceOpensTheBrowserWithTheEscapedInformation) {
    // The navigation records are shared by the whole process, so entries from earlier tests would
    // upset the count of one below.
    rt::Navigation::clearRecords();
    player->sMemberLevel = "VIP3";
    player->iGuildPower = 1;
    player->sGuildName = "";
    ctl->EnterCustomerService();
    EXPECT_EQ(ShellCount("Shell.ShowStageWebView"), 0u);
    ASSERT_EQ(rt::Navigation::records().size(), 1u);
    // An empty guild name and a guild power of 1 each become a fixed phrase. The nickname stands
    // here unescaped because the finished text is encoded as a whole, first as Base64 and then for
    // the address.
    const std::string info = "<li>暱稱 : Nick &x=1<li>會員等級 : VIP3<li>軍團 : 無軍團"
                             "<li>軍團職務 : 擁有幹部權力<li>平台 : 手機";
    EXPECT_EQ(rt::Navigation::records()[0].url,
              paths->sCustomerServiceURL + "?info=" +
                  rt::encodeURIComponent(shell->bcEncodeBase64(info)));
}

// ---- return hooks ---------------------------------------------------------------------------

struct ReturnCase {
    // One address the web view may arrive at, and whether the hook should accept it as the role
    // voice return.
    const char* name;
    std::function<std::string(const WebPages&)> location;
    bool counts;
};

class RoleVoiceReturn : public WebPages, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(RoleVoiceReturn, CountsOnlyOnTheOperatorsReturnPage) {
    ctl->CheckWebChangeRoleSound(GetParam().location(*this));
    const bool counted = ShellCount("Shell.HideStageWebView") == 1;
    EXPECT_EQ(counted, GetParam().counts);
    // An accepted return takes the avatar from the voice field, 7; a refused one must leave the 12
    // from SetUp.
    EXPECT_EQ(player->sAvatarID, counted ? "7" : "12");
    EXPECT_EQ(CountCalls("AccountManageUI.UpdateRoleSound(7)"), counted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoleVoiceReturn,
    ::testing::Values(
        ReturnCase{"OperatorPage",
                   [](const WebPages& w) {
                       return w.paths->sOrbUrlComplete +
                              "/mobile/mi/afterAvatarChange.html?voice=7";
                   },
                   true},
        ReturnCase{"OtherHost",
                   [](const WebPages&) {
                       return std::string(
                           "https://pages.example/mobile/mi/afterAvatarChange.html?voice=7");
                   },
                   false},
        ReturnCase{"NamedInsideAnotherAddress",
                   [](const WebPages& w) {
                       // The operator's full address appears here, but only inside a query value
                       // of another host, so searching the text for it is not enough.
                       return "https://pages.example/r?to=" + w.paths->sOrbUrlComplete +
                              "/mobile/mi/afterAvatarChange.html?voice=7";
                   },
                   false},
        ReturnCase{"OperatorHostAsAUserName",
                   [](const WebPages& w) {
                       return "https://" + w.paths->sOrbUrlComplete.substr(8) +
                              "@pages.example/mobile/mi/afterAvatarChange.html?voice=7";
                   },
                   false},
        ReturnCase{"AnotherPage",
                   [](const WebPages& w) {
                       // The host is right and the voice field is present, but the path is another
                       // one, so the host alone does not make a return count.
                       return w.paths->sOrbUrlComplete + "/mobile/mi/activity.html?voice=7";
                   },
                   false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(WebPages, TheAccountLinkReturnMarksTheLinkAndHandsTheRecordOn) {
    // A record whose Base64 text ends in padding.
    std::string account = "a@b", value;
    // Base64 pads unless the length is a multiple of three. Each added "x" makes the record one
    // byte longer, so if the first try has no padding, the second one does.
    for (;; account += "x") {
        value = shell->bcEncodeBase64(rt::Json{{"hstid", 77}, {"account", account}}.dump());
        if (value.back() == '=') break;
    }
    const std::string page = paths->sAccountLinkFinUrl;
    // The next call cuts the operator's address off the front by its length, which gives the right
    // path only if the page really starts with it.
    ASSERT_EQ(page.rfind(paths->sOrbUrlComplete + "/", 0), 0u);

    ctl->CheckWebAccountLink("https://pages.example" + page.substr(paths->sOrbUrlComplete.size()) +
                             "?d=" + value);
    EXPECT_EQ(ShellCount("Shell.HideStageWebView"), 0u);
    EXPECT_EQ(player->sIsAccountLink, "0");

    // The value ends at its first "=": with or without the padding it decodes the same.
    ctl->CheckWebAccountLink(page + "?d=" + value);
    // Cuts the value at its first "=", giving the form without padding. Both calls must be
    // accepted, hence the two closed pages and two SetPlayerInfo calls below.
    ctl->CheckWebAccountLink(page + "?d=" + value.substr(0, value.find('=')));
    EXPECT_EQ(ShellCount("Shell.HideStageWebView"), 2u);
    EXPECT_EQ(player->sIsAccountLink, "2") << "a device-id account";
    EXPECT_EQ(CountCalls("AccountManageUI.SetPlayerInfo"), 2u);

    player->sLoginFrom = "LOGIN_FROM_FACEBOOK";
    ctl->CheckWebAccountLink(page + "?d=" + value);
    // The same record gives "1" for a Facebook login and "2" for a device login, so the mark
    // depends on the login and not on the record.
    EXPECT_EQ(player->sIsAccountLink, "1");

    // Not a record: the page closes and nothing else changes.
    player->sIsAccountLink = "0";
    ctl->CheckWebAccountLink(page + "?d=" + shell->bcEncodeBase64("not json"));
    EXPECT_EQ(player->sIsAccountLink, "0");
    // Still the three calls from the accepted records: two from the device login and one from
    // Facebook.
    EXPECT_EQ(CountCalls("AccountManageUI.SetPlayerInfo"), 3u);
}

}  // namespace
}  // namespace lobbytest
