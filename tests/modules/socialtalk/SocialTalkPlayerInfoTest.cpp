/*
 * Checks what the social window does with packets about players: the info panel of a page, the
 * avatar picture and its fallback drawing, the signed guild address and the answers that concern a
 * guild. The fixture points the lobby's picture and web addresses at a local server, so requests
 * can be answered, refused and counted. A test opens the window, moves it to a page, delivers a
 * packet and then reads clip frames, texts or module fields. Several steps build on the state left
 * by the packet before them, so their order matters.
 */
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "SocialTalkFixture.h"
#include "runtime/io/Crypto.h"

namespace talktest {
namespace {

using Talk = modules::socialtalk::LbSocialTalkUI;

// Every draw picks the last position.
class LastPosition : public rt::RandomSource {
public:
    // Position 35 is the last of the 36 characters that the nonce test passes in.
    uint64_t next() override { return 35; }
};

// The reply carries its players in an array, here exactly one. Left out, the voice number is the
// text 1003 and the Facebook id is empty, which selects the built-in avatar 3.
rt::Json Info(int64_t id, const std::string& nickname, rt::Json voice = "1003",
              const std::string& facebook = "") {
    return {{"proto", "MCI2GCT_RSP_PLAYER_INFO"},
            {"player_info",
             rt::Json::array({{{"hst_id", id}, {"nickname", nickname}, {"voice_no", voice},
                               {"facebook_id", facebook}}})}};
}

class PlayerInfo : public SocialTalkFixture {
protected:
    void SetUp() override {
        // The base part runs first, since the lines below need root and its records ready.
        SocialTalkFixture::SetUp();
        auto& m = *root;
        const std::string host = web.url("/").substr(std::string("http://").size());
        m.g_mOrbParam->sWebIP = host.substr(0, host.size() - 1);
        // Both paths end in a slash, since the module appends the file name or the Facebook id
        // directly.
        m.g_mLobbyPathList->sOrbAvatarPic = web.url("/OrbImage/personal_images/th/");
        m.g_mLobbyPathList->sFBPersonalPic = web.url("/fb/");
    }
    std::shared_ptr<rt::MovieClip> Holder(const std::string& page) {
        return Part(page + ".mcPlayerInfo.mcAvatar");
    }
    static std::string Picture() {
        // Binary mode keeps the image bytes unchanged; a file that cannot be opened gives an empty
        // string here, not an error.
        std::ifstream in(CASINO_SOURCE_DIR "/assets/packages/testkit_demo/ball.png", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testkit::TestWebServer web;
};

TEST_F(PlayerInfo, EachPageShowsItsOwnPanelWithTheOwnIdsButtonsDisabled) {
    struct Case {
        int page;
        const char* content;
        int look;
        int guildInvite;  // the guild-invitation look for the player's own id
    };
    const Case cases[] = {{5, "mcChannel", 4, 1}, {1, "mcGuild", 2, 2}, {2, "mcTalk", 2, 2},
                          {3, "mcMessage", 3, 2}};
    auto m = Opened();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        m->GoPage(c.page);
        const std::string panel = std::string(c.content) + ".mcPlayerInfo";
        // Put on frame 1 first, so the 2 expected on three of the pages must come from the packet,
        // while the channel page has to leave it at 1.
        Part(panel + ".mcInfoWindowInvGuild")->gotoAndStop(rt::Value(1));
        DeliverOne(Info(kMe, kMyName));
        EXPECT_TRUE(Part(panel)->visible());
        EXPECT_EQ(Part(panel)->currentFrame(), c.look);
        EXPECT_EQ(Part(panel + ".mcInfoWindowTalk")->currentFrame(), 2);
        EXPECT_EQ(Part(panel + ".mcInfoWindowInvFriend")->currentFrame(), 2);
        EXPECT_EQ(Part(panel + ".mcInfoWindowInvGuild")->currentFrame(), c.guildInvite);
        EXPECT_EQ(Text(panel + ".txtName"), kMyName);
        // A different player on the same panel must enable both buttons again, otherwise the state
        // of the own id would stick.
        DeliverOne(Info(42, "pal"));
        EXPECT_EQ(Part(panel + ".mcInfoWindowTalk")->currentFrame(), 1);
        EXPECT_EQ(Part(panel + ".mcInfoWindowInvFriend")->currentFrame(), 1);
        EXPECT_EQ(m->g_iHstID, 42);
        EXPECT_EQ(m->g_hstName, "pal");
    }
    DeliverOne({{"proto", "MCI2GCT_RSP_PLAYER_INFO"}, {"player_info", rt::Json::array()}});
    EXPECT_EQ(Text("mcBigMaskWindow.txtMessage"), "ไม่พบผู้เล่น หรือผู้เล่นออกจากระบบไปแล้วค่ะ");
    EXPECT_TRUE(Part("mcBigMaskWindow")->visible());
}

TEST_F(PlayerInfo, TheAvatarNumberNamesItsPictureAndAFailureShowsItsDrawing) {
    // The 404 makes the load fail, which is what brings up the drawing.
    web.on("/OrbImage/personal_images/th/avt_3.jpg", testkit::Reply::text("none", 404));
    auto m = Opened();
    DeliverOne(Info(42, "pal", "1003"));
    ASSERT_TRUE(loop.pumpUntil([&] { return Holder("mcChannel")->currentFrame() == 6; }, 60000))
        << "look (1003 mod 1000) + 3 after the failed load";
    const auto requests = web.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/OrbImage/personal_images/th/avt_3.jpg");

    // The empty text keeps the number the module had; a picture that comes is put in the holder.
    testkit::Reply png = testkit::Reply::text(Picture());
    png.contentType = "image/png";
    // Replaces the 404 for the same path: the next player keeps number 1003 and so asks for
    // avt_3.jpg again.
    web.on("/OrbImage/personal_images/th/avt_3.jpg", png);
    DeliverOne(Info(43, "other", ""));
    EXPECT_EQ(m->g_VoiceNo, 1003);
    // The picture arrives asynchronously, so the loop is pumped until the holder has gained a
    // child. Frame 1 afterwards shows that the failure drawing of the previous player is gone.
    ASSERT_TRUE(loop.pumpUntil([&] { return Holder("mcChannel")->numChildren() > 1; }, 60000));
    EXPECT_EQ(Holder("mcChannel")->currentFrame(), 1);
}

// AvatarAddress reads two fields set by the test. A non-empty Facebook id decides alone: "1234"
// wins over avatar 1003, and "../x" gives no address instead of falling back to the avatar.
// Without one, the number less its thousand names the file, so 1012 gives avt_12.jpg, while 10003
// is refused although its remainder would be 3.
TEST_F(PlayerInfo, PictureAddressesComeOnlyFromCheckedValues) {
    auto m = Opened();
    struct Case {
        const char* name;
        int32_t voice;
        std::string facebook;
        std::string address;
    };
    const Case cases[] = {
        {"a built-in avatar", 1012, "", web.url("/OrbImage/personal_images/th/avt_12.jpg")},
        {"avatar 1000", 1000, "", web.url("/OrbImage/personal_images/th/avt_0.jpg")},
        {"five digits", 10003, "", ""},
        {"a Facebook id", 1003, "1234", web.url("/fb/1234/picture?width=100&height=100")},
        {"a Facebook id that is not digits", 1003, "../x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->g_VoiceNo = c.voice;
        m->g_selectFacebook = c.facebook;
        EXPECT_EQ(m->AvatarAddress(), c.address);
    }
    // A refused Facebook id shows the avatar's drawing, without a request.
    const size_t before = web.requestCount();
    // "1e3" is a number to a lenient parser but not a row of digits. Voice 1004 then gives frame 4
    // + 3 = 7, already there without pumping the loop.
    DeliverOne(Info(44, "fb", "1004", "1e3"));
    EXPECT_EQ(Holder("mcChannel")->currentFrame(), 7);
    EXPECT_EQ(web.requestCount(), before);
}

// The source is constant, so the second text differs because the first call left the alphabet in
// another order. The expected texts are the first twelve characters of the 36 after a rotation by
// one step and by two.
TEST_F(PlayerInfo, TwoNoncesComeOneFromTheOrderTheOtherLeft) {
    auto m = Opened();
    m->SetRandomSource(std::make_unique<LastPosition>());
    auto alphabet = std::vector<std::string>();
    for (char ch = '0'; ch <= '9'; ++ch) alphabet.emplace_back(1, ch);
    for (char ch = 'A'; ch <= 'Z'; ++ch) alphabet.emplace_back(1, ch);
    EXPECT_EQ(m->getRandomNum(alphabet, 12), "Z0123456789A");
    EXPECT_EQ(m->getRandomNum(alphabet, 12), "YZ0123456789");
    // With a real source: 12 distinct characters of the alphabet.
    m->SetRandomSource(std::make_unique<rt::SecureRandom>());
    const std::string n = m->getRandomNum(alphabet, 12);
    ASSERT_EQ(n.size(), 12u);
    // A set drops duplicates, so its size of 12 shows that no character was drawn twice.
    EXPECT_EQ(std::set<char>(n.begin(), n.end()).size(), 12u);
    for (char ch : n) EXPECT_TRUE(std::isdigit(ch) || std::isupper(ch));
}

TEST_F(PlayerInfo, APersonalPageIsSignedWithTheOwnIdAndNeverLogsItsQuery) {
    auto m = Opened();
    m->SetRandomSource(std::make_unique<LastPosition>());
    // The start is set back by the process time already elapsed, so that start plus elapsed time
    // is exactly the timestamp in the expected address.
    clock->setWallStart(1798761600000LL - clock->processMs());
    m->g_iHstID = 42;
    const std::string secret = root->g_mOrbParam->Secrets().sGuildPageSignText;
    // The digest below was computed with this text, so a changed setting stops the test here and
    // does not surface as a puzzling signature mismatch.
    ASSERT_EQ(secret, "mwAsz5eRaCQ0YUSTX") << "the shipped build setting";
    // The digest of "hstId=7_<secret>_Z0123456789A_1798761600000", taken with md5sum.
    const std::string sign = "419ddc70d47f93e2093ef2d7b7a0af4b";
    // Two ids meet in the address: hstId in the query is the player's own 7, which is signed, and
    // 42 in the fragment is the player being shown.
    const std::string expected = "https://" + root->g_mOrbParam->sWebIP +
                                 "/ci/index.php/guild?hstId=7&nonce=Z0123456789A&timestamp=" +
                                 "1798761600000&signature=" + sign + "#/app_personal/42/index";
    EXPECT_EQ(m->GuildWebAddress("#/app_personal/42/index"), expected);
    root->lines.clear();
    m->ShowPlayerinfoWeb();
    EXPECT_TRUE(HasLine("ShowStageWebView"));
    EXPECT_FALSE(HasLine("signature=")) << "the query stays out of the debug lines";
    EXPECT_FALSE(HasLine(secret));
    EXPECT_TRUE(Part("mcLoading")->visible());
}

// With the window hidden the id is stored and the page stays. With it open, an id of 12 moves the
// guild page from sub page 1 to 2 and requests the guild list, and -1 moves it back.
TEST_F(PlayerInfo, ThePlayerRecordKeepsTheGuildIdAndMovesTheGuildPage) {
    auto m = Opened();
    m->controlWindow(false);
    DeliverOne({{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"}, {"guild_id", -1}});
    EXPECT_EQ(root->g_mPlayerParam->iGuildID, -1);
    EXPECT_EQ(m->SubPage("mcGuild"), 1) << "hidden: only stored";

    m->controlWindow(true);
    m->GoPage(1);
    m->GoSubPage("mcGuild", 1);
    m->g_iSocialIndex = 1;
    ForgetSent();
    DeliverOne({{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"}, {"guild_id", 12}});
    EXPECT_EQ(root->g_mPlayerParam->iGuildID, 12);
    EXPECT_EQ(m->SubPage("mcGuild"), 2);
    WaitSent(1);
    ASSERT_EQ(Sent("GCT2GWY_REQ_COMMUNITY_LIST").size(), 1u);
    EXPECT_EQ(Sent("GCT2GWY_REQ_COMMUNITY_LIST")[0]["label_type"], "GUILD");
    DeliverOne({{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"}, {"guild_id", -1}});
    EXPECT_EQ(m->SubPage("mcGuild"), 1);
    DeliverOne({{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"}});
    EXPECT_EQ(root->g_mPlayerParam->iGuildID, -1) << "a record without the id changes nothing";
}

TEST_F(PlayerInfo, GuildSequenceIdLookupAndInvitationAnswers) {
    auto m = Opened();
    m->GoPage(1);
    m->GoSubPage("mcGuild", 1);
    DeliverOne({{"proto", "DBA2GCT_RSP_GUILD_SEQ_PL"}, {"isInGuildSeq", true}});
    EXPECT_EQ(Part("mcGuild.mcMakeGuild")->currentFrame(), 2);
    // An id of -1 is the not-found answer. It leaves the box on frame 1, the look that the
    // invitation answer further down must keep.
    DeliverOne({{"proto", "DBA2GCT_RSP_HST_ID_PL"}, {"hst_id", -1}});
    EXPECT_EQ(Text("mcBigMaskWindow.txtMessage"), "查無此玩家");
    EXPECT_EQ(Part("mcBigMaskWindow")->currentFrame(), 1);
    m->GoPage(5);
    DeliverOne({{"proto", "MAH2GCT_RSP_INVITE"}, {"msg", "sent"}});
    EXPECT_EQ(Text("mcBigMaskWindow.txtMessage"), "sent");
    EXPECT_EQ(Part("mcBigMaskWindow")->currentFrame(), 1) << "the box keeps its look";
}

}  // namespace
}  // namespace talktest
