// The login through the shell's real path: the shell makes its login controller by name in the
// login work, the account route runs against the demo world's web login service and gateway on
// 127.0.0.1, the key exchange and login replies are routed to the controller, and the accepted
// login goes on to the lobby work; a later drop logs in again.
#include "MobileLobby/MobileLoginUI.h"
#include "OrbAPI/EasyUI.h"
#include "RoutingFixture.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/DemoGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

using namespace routingtest;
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
    // Brings the shell to its login screen with the demo's login service and gateway behind it.
    std::shared_ptr<MobileLoginUI> ShowLogin() {
        Started();
        auto& orb = *shell->g_mOrbParam;
        orb.LoadBuildSettings(ShippedSettings(), "Linux");
        orb.sActiveEnv = "QA";
        const auto& k = orb.Secrets().rsaKey;
        testkit::DemoLoginSettings demo;
        demo.sGatewayPublicKey = k.currentModulus;
        demo.sClientExponent = k.currentEXP;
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

}  // namespace
