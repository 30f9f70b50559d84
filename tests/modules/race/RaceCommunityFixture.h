// The race table with its community against the testkit: the table granted on the test gateway,
// the profile and invitation services on a test web server, the race statistics plug-in on the
// patch server, the rank-tab text of the race game's patch list and the language texts the
// panels show. Pointer input goes through the stage at the controls' places.
#pragma once

#include "modules/race/table/MobileGame/EQProfileUI.h"
#include "modules/race/table/MobileGame/EQSocialUI.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "testkit/DemoLobbyProfile.h"
#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {

inline constexpr const char* kProfilePath = "/gf/orbm_login/orbmGameScore.action";
inline constexpr const char* kInvitePath = "/mobile/cc/inviteByHstid.php";
inline constexpr const char* kRaceTabs = "LEVEL=34=0&ยอดชนะใน7วัน=6=6&JP=7=7 ";

class RaceCommunityFixture : public RaceTableFixture {
public:
    void SetUp() override {
        RaceTableFixture::SetUp();
        if (HasFatalFailure()) return;
        Serve("/TH/EQ/ProfileInfo.pkg", std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages" /
                                            "race_profileinfo.pkg");
        auto& m = *root;
        m.g_mLobbyParam->sSocialRankTabData = kRaceTabs;
        m.g_mOrbParam->sGameTypeWeb = "EQN";
        m.g_mOrbParam->sDevLang = "th";
        m.g_mOrbParam->sWebIP = "127.0.0.1:" + std::to_string(web.port());
        m.bc_g_mLocalSetting->sSessionKey = "s3ss10nk3y";
        m.bc_g_mGCTParam->sPlayerID = "9001";
        m.bc_g_mGCTParam->sNickname = "Somchai";
        auto& p = *m.g_mLobbyPathList;
        p.sProfileDataUrl = web.url(std::string(kProfilePath) + "?");
        p.sSendInviteCodeUrl = web.url(std::string(kInvitePath) + "?");
        p.sProfileUIFileName = patch->url("/TH/EQ/ProfileInfo.pkg");
        p.sOrbAvatarPic = web.url("/avatar/");
        p.sOrbGuildPic = web.url("/guild/");
        p.sOrbMedalPic = web.url("/medal/");
        p.sDefaultGuildPicLinkUrl = web.url("/guild/default.png");
        p.sFBPersonalPic = web.url("/fb/");
        auto& lang = m.g_mLanguageObj;
        for (int i = 0; i <= 8; ++i) lang["ProfileMsg" + std::to_string(i)] = "profile " + std::to_string(i);
        lang["ProfileMsg7"] = "[GM]";
        lang["LobbyMsg3"] = "request sent";
        lang["LobbyMsg4"] = "wait a moment";
        for (int i = 15; i <= 25; ++i) lang["SocialMsg" + std::to_string(i)] = "social " + std::to_string(i);
        lang["SocialMsg26"] = "line://msg/text/";
        lang["SocialMsg27"] = "%20code%20";
        lang["SocialMsg28"] = "%0Aios";
        lang["SocialMsg29"] = "%0Aandroid";
        web.on(kProfilePath, [this](const testkit::LoggedRequest& req) { return ProfileReply(req); });
    }

    // The player-info record of the asked player when the query is signed rightly; a refusal
    // otherwise, so a wrong signature shows as a card that never opens.
    testkit::Reply ProfileReply(const testkit::LoggedRequest& req) {
        const std::string info = SignedInfo(req.query);
        const size_t at = info.find("hstID2=");
        if (info.empty() || at == std::string::npos)
            return testkit::Reply::text(R"({"proto":"WEB2GCT_RSP_PLAYERINFO","verifiedMsg":"bad"})");
        const int64_t id = std::stoll(info.substr(at + 7));
        rt::Json rec = testkit::DemoProfileRecord(9001, id, 0, "EQN");
        rec["is_friend"] = id == 7002;
        if (dropPayload) rec.erase("payload");
        return testkit::Reply::text(rec.dump());
    }
    // The plain query of a signed "data=" query whose signature is right, else "".
    std::string SignedInfo(const std::string& query) {
        if (query.rfind("data=", 0) != 0) return {};
        const std::string signedPart = query.substr(5, query.find('&') == std::string::npos ? std::string::npos
                                                                                           : query.find('&') - 5);
        const size_t bar = signedPart.find('|');
        if (bar == std::string::npos) return {};
        const std::string b64 = signedPart.substr(0, bar);
        const std::string key = rt::md5Hex("s3ss10nk3y");
        if (signedPart.substr(bar + 1) != rt::md5Hex(key + b64 + root->g_mOrbParam->Secrets().sWebSignSalt))
            return {};
        auto bytes = rt::base64Decode(b64);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    std::shared_ptr<modules::race::EQSocialUI> Panel() { return Table()->GameRank_mc; }
    std::shared_ptr<modules::race::EQProfileUI> Card() { return Table()->g_GameProfileUI; }
    // The last box the shell was asked for (the recording root keeps them instead of showing).
    std::string BoxText() { return root->boxes.empty() ? std::string() : root->boxes.back().sMeg; }
    std::string BoxType() { return root->boxes.empty() ? std::string() : root->boxes.back().sType; }
    // The box's confirming button: its action runs (a cancel runs nothing).
    void ConfirmBox() {
        ASSERT_FALSE(root->boxes.empty());
        if (auto f = root->boxes.back().mFun) f({});
    }
    // The shell's loading status follows the last page asked, as the real shell's does.
    int32_t Page() { return root->pages.empty() ? 1 : root->pages.back(); }
    void KeepPage() { root->bc_g_mGCTParam->iLoadingStatus = Page(); }
    std::string Watch() { return root->watchRecord()->sWatchProcess; }
    static void Click(rt::DisplayObject& d) {
        rt::Event click("click");
        d.dispatchEvent(click);
    }
    // A finger at the object's middle, moved by `dy` in steps over `ms` of the manual clock, then
    // lifted (or left down with `lift` false).
    void Drag(rt::DisplayObject& d, double dy, int64_t ms, bool lift = true, double dx = 0) {
        const rt::Rectangle b = d.getBounds(nullptr);
        const double x = b.x + std::min(b.width, 200.0) / 2, y = b.y + std::min(b.height, 40.0) / 2;
        const double s = StageScale();
        stage.mouseDown(x, y);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            loop.advance(ms / steps);
            stage.mouseMove(x + dx * s * i / steps, y + dy * s * i / steps);
        }
        if (lift) stage.mouseUp(x + dx * s, y + dy * s);
    }
    // Stage pixels per design unit where the controller stands.
    double StageScale() {
        const rt::Point a = Table()->localToGlobal({0, 0}), b = Table()->localToGlobal({0, 100});
        return (b.y - a.y) / 100;
    }
    void OpenMenu() {
        if (!Visible("backPanel_mc")) Tap("backHome_btn");
        ASSERT_TRUE(Visible("backPanel_mc"));
    }
    // The packets of one label sent since `from`.
    std::vector<rt::Json> Lists(const std::string& label, size_t from = 0) {
        std::vector<rt::Json> out;
        for (const rt::Json& p : Sent("GCT2GWY_REQ_COMMUNITY_LIST", from))
            if (p.value("label_type", "") == label) out.push_back(rt::Json::parse(p.value("payload", "{}")));
        return out;
    }
    size_t Received() { return gateway.received().size(); }
    // Waits until the gateway has `n` more packets than `from`.
    bool WaitSent(size_t from, size_t n = 1) {
        return loop.pumpUntil([&] { return gateway.received().size() >= from + n; }, 3000);
    }

    testkit::TestWebServer web;
    std::atomic<bool> dropPayload{false};  // the next records lack their figures
};

}  // namespace racetest
