// The login through the shell's real path: the shell makes its login controller by name in the
// login work, the account route runs against the demo world's web login service and gateway on
// 127.0.0.1, the key exchange and login replies are routed to the controller, and the accepted
// login goes on to the lobby work; a later drop logs in again.
#include "MobileLobby/MobileLoginUI.h"

#include <algorithm>
#include <iterator>

#include "OrbAPI/EasyUI.h"
#include "RoutingFixture.h"
#include "com/utils/Base64.h"
#include "runtime/io/SecureStore.h"
#include "runtime/native/Device.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/DemoGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

using namespace routingtest;

// A login reply: the inner result, the payload's player and session key, and a reason text.
std::string LoginReply(int64_t iResult, int64_t iHstID, const std::string& sKey,
                       const std::string& sReason = "") {
    rt::Json result = rt::Json::object();
    result["result"] = iResult;
    if (!sReason.empty()) {
        rt::Json reason = rt::Json::object();
        reason["th"] = sReason;
        result["reason"] = reason.dump();
    }
    rt::Json payload = rt::Json::object();
    payload["hst_id"] = iHstID;
    payload["encrypted_session_key"] = sKey;
    payload["hst_nickname"] = "Other";
    payload["coin"] = 7;
    rt::Json reply = rt::Json::object();
    reply["proto"] = "GWY2GCT_RSP_LOGIN";
    reply["result"] = result.dump();
    reply["payload"] = iResult == 0 ? payload.dump() : std::string();
    reply["result_msg"] = "refused in the test";
    return reply.dump();
}
using MobileLobby::MobileLoginUI;

// The social-talk module's root, which the first lobby entry loads.
class LoginSocialTalkRoot : public OrbAPI::EasyUI {
    RT_OBJECT(LoginSocialTalkRoot, OrbAPI::EasyUI)
};
RT_REGISTER_CLASS("LoginSocialTalkRoot", LoginSocialTalkRoot);

// The game menu's root, which the lobby loads once it is in.
class LoginGameMenuRoot : public OrbAPI::EasyUI {
    RT_OBJECT(LoginGameMenuRoot, OrbAPI::EasyUI)
};
RT_REGISTER_CLASS("LoginGameMenuRoot", LoginGameMenuRoot);

class MainLogin : public RoutingFixture {
protected:
    MainLogin() {
        // Another test of this program may have replaced the class by a test screen.
        if (!rt::ClassRegistry::has("MobileLoginUI"))
            rt::ClassRegistry::add("MobileLoginUI",
                                   [] { return std::make_shared<MobileLoginUI>(); });
    }
    // Brings the shell to its login screen with the demo's login service and gateway behind it;
    // `before` runs just before the screen is shown.
    std::shared_ptr<MobileLoginUI> ShowLogin(const std::function<void()>& before = {}) {
        Started();
        auto& orb = *shell->g_mOrbParam;
        orb.LoadBuildSettings(ShippedSettings(), "Linux");
        orb.sActiveEnv = "QA";
        const auto& k = orb.Secrets().rsaKey;
        testkit::DemoLoginSettings demo;
        demo.sGatewayPublicKey = k.currentModulus;
        demo.sClientExponent = k.currentEXP;
        demo.bAnyAccount = true;
        testkit::DemoGateway::InstallLogin(web, gateway, demo);
        shell->g_mLobbyPathList->sOrbiconLoginUrl = web.url(demo.sAccountLoginPath);
        shell->g_mLobbyParam->sClientPublicKey = k.currentModulus;
        shell->bc_g_mLocalSetting->bPlayerRule = true;
        const rt::Bytes social = testpkg::pack(
            R"({"root": "LoginSocialTalkRoot", "symbols": {"LoginSocialTalkRoot": {"frames": 1}}})");
        testkit::Reply r = testkit::Reply::text(std::string(social.begin(), social.end()));
        r.contentType = "application/octet-stream";
        web.on("/social/SocialTalkUI.pkg", r);
        shell->g_mLobbyPathList->sSocialTalkFileName = web.url("/social/SocialTalkUI.pkg");
        const rt::Bytes menu = testpkg::pack(
            R"({"root": "LoginGameMenuRoot", "symbols": {"LoginGameMenuRoot": {"frames": 1}}})");
        r.body = std::string(menu.begin(), menu.end());
        web.on("/lobby/GameListUI.pkg", r);
        shell->g_mLobbyPathList->sGameMenuFileName = web.url("/lobby/GameListUI.pkg");
        if (before) before();
        shell->EnterToLoginUIProc("");
        return std::dynamic_pointer_cast<MobileLoginUI>(shell->g_mLoginUI_mc);
    }
    // Steps the core's loop while packets wait, until `done` (real time, bounded).
    bool RunUntil(const std::function<bool()>& done) {
        return loop.pumpUntil([&] {
            if (!shell->bc_g_mGCTParam->sPacketBuffer.empty()) Step();
            return done();
        });
    }
    std::string Work() const { return shell->bc_g_mGCTParam->sNowWorkName; }
    bool HasLine(const std::string& sPart) const {
        for (const auto& l : shell->lines)
            if (l.find(sPart) != std::string::npos) return true;
        return false;
    }
    // Until the shell has heard the gateway close the connection.
    bool CloseHeard() {
        return loop.pumpUntil([&] {
            return std::find(shell->milestones.begin(), shell->milestones.end(), "Disconnect") !=
                   shell->milestones.end();
        });
    }

    testkit::TestWebServer web;
    testkit::TestGateway gateway;
};

TEST_F(MainLogin, TheAccountRouteLogsInThroughTheShellAndEntersTheLobby) {
    auto ctl = ShowLogin();
    ASSERT_TRUE(ctl) << "the shell made no login controller";
    EXPECT_EQ(Work(), "LoginUI");
    EXPECT_EQ(ctl->parent(), shell->g_mMainLayer_mc.get());
    ctl->BtnCallFunction(1, 1, {"demo@example", "secret"});
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI"; })) << Work();

    auto key = gateway.expectPacket(loop, "GCT2GWY_REQ_PUBLIC_KEY");
    ASSERT_TRUE(key);
    auto login = gateway.expectPacket(loop, "GCT2GWY_REQ_LOGIN");
    ASSERT_TRUE(login);
    EXPECT_EQ((*login)["one_time_pass"], testkit::DemoGateway::kOneTimePass);
    EXPECT_EQ((*login)["hst_id"], 10001);
    EXPECT_EQ(shell->g_mLobbyParam->sServerPublicKey,
              shell->g_mOrbParam->Secrets().rsaKey.currentModulus);
    EXPECT_EQ(shell->bc_g_mLocalSetting->sSessionKey, "DEMO-SESSION-KEY");
    EXPECT_EQ(shell->bc_g_mGCTParam->sNickname, "DemoPlayer");
    EXPECT_EQ(shell->g_mPlayerParam->iPlayCoin, 500000);
    EXPECT_TRUE(shell->g_mMainInfo->bFirstLogin);
    EXPECT_EQ(shell->milestones.front(), "Connect_GWY_OK");
    // The accepted reply does not leave the close marked as expected.
    EXPECT_FALSE(shell->bc_g_mGCTParam->bSpecialError);
    EXPECT_TRUE(shell->boxes.empty());

    // So a drop in the lobby logs in again with the saved route.
    shell->bRealAutoLogin = true;
    shell->g_mLobbyParam->bDoAutoLogin = false;
    gateway.closeClient();
    ASSERT_TRUE(loop.pumpUntil([&] { return shell->autoLogins > 0; }));
    EXPECT_EQ(shell->autoTexts, Strings{shell->bc_g_mSystemMegObj["DISCONNECT_ERROR"]});
    EXPECT_EQ(shell->g_mPlayerParam->sLoginFrom, MobileLoginUI::LOGIN_FROM_ACCOUNT_PASSWORD);
    EXPECT_TRUE(shell->g_mLobbyParam->bDoAutoLogin);
}

TEST_F(MainLogin, ALoginReplyOutsideTheLoginWorkIsDropped) {
    auto ctl = ShowLogin();
    ASSERT_TRUE(ctl);
    ctl->BtnCallFunction(1, 1, {"demo@example", "secret"});
    // The key reply arrives after the player has left the login screen.
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_PUBLIC_KEY"));
    ASSERT_TRUE(loop.pumpUntil([&] { return !shell->bc_g_mGCTParam->sPacketBuffer.empty(); }));
    shell->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    Step();
    EXPECT_TRUE(shell->bc_g_mGCTParam->sPacketBuffer.empty());
    EXPECT_FALSE(gateway.expectPacket(loop, "GCT2GWY_REQ_LOGIN", 300));  // none followed
    EXPECT_EQ(shell->g_mLobbyParam->sServerPublicKey, "");
}

// A login the controller does not accept: the refusal box, no lobby and no session key, the
// signed queries refused, and the gateway's close after it starts no automatic login.
struct RefusedCase {
    const char* name;
    int64_t iResult;
    int64_t iHstID;
    const char* sKey;  // "" keeps the key the demo grants
    const char* sReason;
    const char* sBox;  // "" for the generic failure text
};

class MainLoginRefused : public MainLogin, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MainLoginRefused, LeavesTheBoxUpAndTheCloseSilent) {
    const RefusedCase& c = GetParam();
    auto ctl = ShowLogin();
    ASSERT_TRUE(ctl);
    gateway.onPacket("GCT2GWY_REQ_LOGIN", [c](const rt::Json&) {
        return std::vector<std::string>{LoginReply(c.iResult, c.iHstID, c.sKey, c.sReason)};
    });
    ctl->BtnCallFunction(1, 1, {"demo@example", "secret"});
    ASSERT_TRUE(RunUntil([&] { return !shell->boxes.empty(); }));
    EXPECT_EQ(Work(), "LoginUI");
    ASSERT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(shell->boxes[0].sType, "Normal");
    if (*c.sBox) {
        EXPECT_EQ(shell->boxes[0].sMeg, c.sBox);
    }
    EXPECT_EQ(shell->pages.back(), 1);
    EXPECT_FALSE(shell->g_mMainInfo->bFirstLogin);
    EXPECT_EQ(shell->bc_g_mLocalSetting->sSessionKey, "");
    EXPECT_TRUE(shell->bc_g_mGCTParam->bSpecialError);

    // Nothing is signed with the empty key.
    EXPECT_EQ(shell->MakeWebURLEncode("hstID1=10001", shell->bc_g_mLocalSetting->sSessionKey), "");
    EXPECT_TRUE(HasLine("Proc == MakeWebURLEncode : No Session Key"));
    EXPECT_EQ(ctl->ezGetSessionKey().isNull(), true);

    gateway.closeClient();
    ASSERT_TRUE(CloseHeard());
    EXPECT_EQ(shell->autoLogins, 0);
    EXPECT_EQ(shell->boxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MainLoginRefused,
    ::testing::Values(
        RefusedCase{"KeyNotForThisClient", 0, 10001, "00ff00ff", "", ""},
        RefusedCase{"AnotherPlayer", 0, 99999, "", "", ""},
        RefusedCase{"Refused", 1, 10001, "", "not today", "not today"}),
    [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

TEST_F(MainLogin, ARefusedHandOverLeavesNoCredentialOfItInTheRecordOrTheSave) {
    auto ctl = ShowLogin([&] {
        auto& p = *shell->g_mPlayerParam;
        p.sMyAccount = "own@example";
        p.sMyPassword = "own-password";
        p.sLoginFrom = std::string(MobileLoginUI::LOGIN_FROM_UDID);
        shell->g_mOrbParam->sGateWayIP = "127.0.0.1";
        rt::Json link = rt::Json::object();
        link["status"] = "ChangeGame";
        link["ip"] = "127.0.0.1";
        link["port"] = gateway.port();
        link["account"] = "sibling@example";
        link["password"] = com::utils::Base64::encode("sibling-password");
        link["id"] = 10001;
        link["loginfrom"] = std::string(MobileLoginUI::LOGIN_FROM_ACCOUNT_PASSWORD);
        link["key"] = "HANDED-OVER-KEY";
        link["serverpublickey"] = "ab";
        shell->g_mMainInfo->mChangeGameData = link;
        shell->g_mMainInfo->bIsChangeGame = true;
        gateway.onPacket("GCT2GWY_REQ_LOGIN", [](const rt::Json&) {
            return std::vector<std::string>{LoginReply(1, 10001, "", "refused")};
        });
    });
    ASSERT_TRUE(ctl);
    auto login = gateway.expectPacket(loop, "GCT2GWY_REQ_LOGIN");
    ASSERT_TRUE(login);
    EXPECT_EQ((*login)["encrypted_session_key"], "HANDED-OVER-KEY");
    ASSERT_TRUE(RunUntil([&] { return !shell->boxes.empty(); }));
    EXPECT_EQ(shell->boxes[0].sMeg, "refused");

    const auto& p = *shell->g_mPlayerParam;
    EXPECT_EQ(p.sMyAccount, "own@example");
    EXPECT_EQ(p.sMyPassword, "own-password");
    EXPECT_EQ(p.sLoginFrom, MobileLoginUI::LOGIN_FROM_UDID);
    EXPECT_FALSE(shell->g_mMainInfo->bHaveDoChangeGame);

    // A later save writes the player's own login, nothing of the refused one.
    shell->SaveLocalSetting();
    const rt::Json saved = rt::Json::parse(shell->bcMakeLocSettingData());
    EXPECT_EQ(saved["sMyAccount"], "own@example");
    EXPECT_EQ(saved["sLoginFrom"], MobileLoginUI::LOGIN_FROM_UDID);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const char* refused : {"sibling@example", "sibling-password"})
            EXPECT_EQ(text.find(refused), std::string::npos) << e.path() << " " << refused;
    }

    // The next login is the player's own: it asks for the gateway's key again.
    ctl->BtnCallFunction(1, 1, {"demo@example", "secret"});
    EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_PUBLIC_KEY"));
}

TEST_F(MainLogin, TheFinalReleaseLeavesNothingOfTheCoreRunning) {
    auto ctl = ShowLogin();
    ASSERT_TRUE(ctl);
    ctl->BtnCallFunction(1, 1, {"demo@example", "secret"});
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI"; })) << Work();
    ASSERT_TRUE(gateway.clientConnected());
    // A reply is awaited, so the core's watchdog runs too.
    shell->bcStartWatchRevPacket(true);
    const void* core = static_cast<const bc::BasicClient*>(shell.get());

    shell->app::Main::bcClientRelease();
    EXPECT_TRUE(gateway.waitForClientClosed(loop));
    const size_t received = gateway.receivedCount();
    for (int i = 0; i < 600; ++i) {
        loop.advance(100);
        stage.pulse();
    }
    EXPECT_EQ(gateway.receivedCount(), received) << "no keep-alive or report went out";
    EXPECT_EQ(loop.countOwned(core), 0u);
    EXPECT_EQ(shell->autoLogins, 0);
    EXPECT_EQ(gateway.connectionCount(), 1u);
    rt::Application::current().reset();
}

// A sign-in whose credentials then pass through every way out of memory: a record that a module
// prints by name, a packet that the core writes as a line and keeps in its ring, the error report
// that quotes both, and the saved log. None of them may show a credential.
TEST_F(MainLogin, ASignInsCredentialsLeaveByNoLineRingReportOrSavedLog) {
    const std::string password = "Pw-Scan-60";
    auto ctl = ShowLogin();
    ASSERT_TRUE(ctl);
    ctl->BtnCallFunction(1, 1, {"demo@example", password});
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI"; })) << Work();

    // The Facebook profile and the push record of the phone's services, printed by a module.
    const rt::Json profile = {{"sToken", "Fb-Token-67"},      {"sUserId", "Fb-User-68"},
                              {"sID", "Fb-ID-65"},            {"sName", "Somchai"},
                              {"sPictureUrl", "https://pic.example/66.jpg"}};
    const rt::Json push = {{"sStatus", "Success"}, {"sData", "Push-Data-64"}};
    shell->callMethod("PrintObjData", {rt::Value(profile)});
    shell->callMethod("PrintObjData", {rt::Value(push)});
    // The bank's hint and the store's receipt as the gateway sends them.
    gateway.send(rt::Json{{"proto", "BNK2GCT_RSP_PASSWORD_HINT_PL"},
                          {"password_hint", "Hint-Secret-61"},
                          {"password_scrumbled", "Scrumbled-62"}}
                     .dump());
    gateway.send(rt::Json{{"proto", "SVR2GCT_NTF_RECEIPT_PL"},
                          {"purchase", rt::Json{{"transactionReceipt", "Receipt-63"},
                                                {"sData", "Push-Data-64"}}
                                           .dump()}}
                     .dump());
    ASSERT_TRUE(loop.pumpUntil([&] { return HasLine("SVR2GCT_NTF_RECEIPT_PL"); }));
    ASSERT_FALSE(shell->watchRecord()->iPrevRevPacketName.empty());

    // The report quotes the kept lines and packets; the log is saved.
    const size_t before = gateway.receivedCount();
    shell->bcPacketProcErrorHappend("scan", false);
    ASSERT_TRUE(gateway.waitForReceived(loop, before + 1));
    shell->bcDoSaveDebugMeg();

    std::vector<std::string> reports;
    for (const std::string& text : gateway.received())
        if (text.find("GCT2GWY_REQ_LOG") != std::string::npos && text.find("== Packet Error") !=
                                                                    std::string::npos)
            reports.push_back(text);
    ASSERT_FALSE(reports.empty());
    std::vector<std::pair<std::string, std::string>> out;  // where, text
    for (const auto& l : shell->lines) out.emplace_back("line", l);
    for (const auto& r : reports) out.emplace_back("report", r);
    size_t files = 0;
    const auto secure = rt::SecureStore::defaultFile();
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path() == secure) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out.emplace_back(e.path().string(), std::string((std::istreambuf_iterator<char>(in)), {}));
        ++files;
    }
    ASSERT_GT(files, 0u);
    bool ringQuoted = false;
    for (const auto& r : reports) ringQuoted = ringQuoted || r.find("PrevRevPacket") != std::string::npos;
    EXPECT_TRUE(ringQuoted);
    for (const char* secret :
         {"Pw-Scan-60", "DEMO-OTP", "DEMO-SESSION-KEY", "Fb-Token-67", "Fb-User-68", "Fb-ID-65",
          "https://pic.example/66.jpg", "Push-Data-64", "Hint-Secret-61", "Scrumbled-62",
          "Receipt-63"}) {
        for (const auto& [where, text] : out)
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << where;
    }
}

}  // namespace
