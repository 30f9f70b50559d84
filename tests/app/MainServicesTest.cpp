#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/WebQuery.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/io/Encoding.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace {

using testkit::Reply;

class MainServices : public ShellFixture {
protected:
    RecordingMain& Started() {
        MakeRoot();
        root->g_mOrbParam->LoadBuildSettings(ShippedSettings(), "Linux");
        stage.addChild(root);
        loop.advance(1600);
        EXPECT_TRUE(root->bcClientIsReady());
        return *root;
    }
    bool NoLineHolds(const std::string& secret) const {
        for (const auto& line : root->lines)
            if (line.find(secret) != std::string::npos) return false;
        return true;
    }
};

TEST_F(MainServices, NetworkCheckByPlatformReachabilityAndConnection) {
    struct Case {
        const char* platform;
        bool reachable;
        bool connected;
        const char* work;  // afterwards
        const char* box;   // "" none
        int hides;
    };
    const Case cases[] = {
        {"pc", false, false, "DoLoadLang", "", 0},
        {"android", true, false, "DoLoadLang", "", 0},
        {"android", false, false, "DoCheckNet", "CheckNet", 0},
        {"ios", true, true, "DoCheckNet", "", 1},
        {"ios", false, true, "DoCheckNet", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + (c.reachable ? " up" : " down") +
                     (c.connected ? " connected" : ""));
        auto& m = Started();
        testkit::TestGateway gateway;
        if (c.connected) {
            m.bcDoSocketConnect(false, "127.0.0.1", gateway.port());
            ASSERT_TRUE(loop.pumpUntil([&] { return m.bcGetSocketConnected(); }));
        }
        m.g_mLobbyParam->sPlatform = c.platform;
        m.g_mMainInfo->bNetIsConnect = c.reachable;
        m.CheckNetStatusProcess();
        EXPECT_EQ(Work(), c.work);
        EXPECT_EQ(m.hides, c.hides);
        if (std::string(c.box).empty()) {
            EXPECT_TRUE(m.boxes.empty());
        } else {
            ASSERT_EQ(m.boxes.size(), 1u);
            EXPECT_EQ(m.boxes[0].sType, c.box);
            EXPECT_EQ(m.boxes[0].sMeg, m.g_mMainInfo->MainMsg(4));
            EXPECT_EQ(m.boxes[0].iBtnMode, 0);
        }
        m.bcDoSocketClose(false);
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(MainServices, DeviceAccountProtectionIsReversibleOnBase64Texts) {
    auto& m = Started();
    const std::string records = rt::base64Encode(std::string_view("0=0&Ak7+=id&ผู้เล่น=9"));
    const std::string encoded = m.SetUIDProtect(records, true);
    for (char c : {'A', 'k', '7', '+'}) EXPECT_EQ(encoded.find(c), std::string::npos) << c;
    EXPECT_EQ(m.SetUIDProtect(encoded, false), records);
    for (const char* plain : {"MDIwMQ==", "", "bcdefg"}) {
        EXPECT_EQ(m.SetUIDProtect(plain, true), plain);
        EXPECT_EQ(m.SetUIDProtect(plain, false), plain);
    }
    EXPECT_TRUE(NoLineHolds(records));
}

TEST_F(MainServices, PatchVersionResetByModeAlwaysSaves) {
    struct Case {
        int32_t mode;
        int32_t lobby, game;
    };
    for (const Case& c : {Case{0, 0, 7}, Case{1, 5, 0}, Case{2, 5, 7}}) {
        SCOPED_TRACE(c.mode);
        auto& m = Started();
        const std::string game = m.g_mOrbParam->sGameType;
        m.g_mMainInfo->iPatchVer = 5;
        m.g_mMainInfo->iGamePatchVer[game] = 7;
        std::filesystem::remove_all(dir / "storage");
        std::filesystem::create_directories(dir / "storage");
        m.ResetPatchVer(c.mode);
        EXPECT_EQ(m.g_mMainInfo->iPatchVer, c.lobby);
        EXPECT_EQ(m.g_mMainInfo->iGamePatchVer[game], c.game);
        loop.runUntilIdle();  // the save is written once the turn is over
        EXPECT_FALSE(std::filesystem::is_empty(dir / "storage"));
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(MainServices, SignedQueriesUseTheBuildsSaltAndNeverLogIt) {
    auto& m = Started();
    const std::string salt = m.g_mOrbParam->Secrets().sWebSignSalt;
    ASSERT_FALSE(salt.empty());
    EXPECT_EQ(m.callMethod("MakeWebURLEncode", {rt::Value("hstID1=3"), rt::Value("sk")}).toString(),
              app::SignedDataQuery("hstID1=3", "sk", salt, false));
    const std::string stamped =
        m.callMethod("MakeWebURLEncode2", {rt::Value("hstID1=3"), rt::Value("sk"), rt::Value(true)})
            .toString();
    EXPECT_EQ(stamped, app::SignedDataQueryWithTime("hstID1=3", "sk", salt, true, clock->wallMs()));
    EXPECT_EQ(
        m.callMethod("MakeWebURLEncode3",
                     {rt::Value("https://h/p"), rt::Value(rt::Json{"productId=abc", "hstId=7"})})
            .toString(),
        app::SignedPostQuery("https://h/p", std::vector<std::string>{"productId=abc", "hstId=7"},
                             clock->processMs(), clock->wallMs()));
    EXPECT_TRUE(NoLineHolds(salt));
}

TEST_F(MainServices, ChangeOfGameNoticeIsSignedWithTheSessionKey) {
    auto& m = Started();
    testkit::TestWebServer web;
    web.on("/change", Reply::text("ignored"));
    m.g_mLobbyPathList->sWebChangeGameUrl = web.url("/change");
    m.g_mPlayerParam->iHstID = 4200000001;
    m.bc_g_mLocalSetting->sSessionKey = "session-key-1";
    m.SendWebChangeGameType("Lobby");
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    const auto req = web.requests()[0];
    EXPECT_EQ(req.method, "GET");
    EXPECT_EQ(req.query,
              app::SignedDataQuery("hstID1=4200000001&hstID2=4200000001&mode=0&gameType=" +
                                       m.g_mOrbParam->sGameTypeWeb,
                                   "session-key-1", m.g_mOrbParam->Secrets().sWebSignSalt, false));
    EXPECT_TRUE(NoLineHolds("session-key-1"));
}

TEST_F(MainServices, LoginCookieOnlyOutsideTheTestEnvironments) {
    for (const char* env : {"RR", "RC", "QA"}) {
        SCOPED_TRACE(env);
        auto& m = Started();
        testkit::TestWebServer web;
        web.on("/cookie", Reply::text(""));
        m.g_mOrbParam->sActiveEnv = env;
        m.bc_g_mLocalSetting->sSessionKey = "session-key-1";
        m.g_mLobbyPathList->sLoginCookieUrl = web.url("/cookie");
        std::vector<std::string> pages;
        m.setDynamicMethod("ShowStageWebView", [&pages](const rt::Args& a) {
            pages.push_back(a.at(0).toString() + " " + a.at(5).toString());
            return rt::Value();
        });
        m.SetLoginCookie();
        const bool sends = std::string(env) == "QA";
        if (sends) {
            ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
            const std::string query = web.requests()[0].query;
            EXPECT_EQ(query.rfind("data=", 0), 0u);
            EXPECT_EQ(pages,
                      std::vector<std::string>{web.url("/cookie") + "?" + query + " LoginCookie"});
        } else {
            loop.runUntilIdle();
            EXPECT_EQ(web.requestCount(), 0u);
            EXPECT_TRUE(pages.empty());
        }
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(MainServices, PhoneBridgesCallTheirWrapperOrOnlyLog) {
    auto& m = Started();
    m.DoVibration(500);
    m.DoADAPITrace("OrbLoginContinuous_2");
    m.ShowRewardedVideo("Lobby");
    EXPECT_TRUE(m.pages.empty());  // no ads wrapper: not even the loading overlay

    std::vector<std::string> calls;
    auto wrapper = [&calls](const char* method) {
        auto w = std::make_shared<rt::Object>();
        w->setDynamicMethod(method, [&calls, method](const rt::Args& a) {
            calls.push_back(std::string(method) + " " + a.at(0).toString());
            return rt::Value();
        });
        return w;
    };
    m.g_mVibrationAPI = wrapper("DoVibration");
    m.g_mADAPI = wrapper("SetAppTrack");
    m.DoVibration(500);
    m.DoADAPITrace("player_purchase", rt::Value(1000));
    EXPECT_EQ(calls, (std::vector<std::string>{"DoVibration 500", "SetAppTrack player_purchase"}));
}

TEST_F(MainServices, RewardedVideoReportsByStatus) {
    struct Case {
        const char* status;
        bool pageGone;
        bool box;
    };
    for (const Case& c :
         {Case{"Error", true, true}, Case{"Timeout", true, true}, Case{"Started", true, false},
          Case{"Rewarded", false, false}, Case{"Close", false, false}}) {
        SCOPED_TRACE(c.status);
        auto& m = Started();
        m.g_mLanguageObj["ADMobMsg3"] = "no video";
        m.RewardedVideoCallbackProc(c.status, "Lobby");
        EXPECT_EQ(m.pages, c.pageGone ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        ASSERT_EQ(m.boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(m.boxes[0].sMeg, "no video");
        }
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(MainServices, CustomerServiceClipIsTheLoginOverlayMadeAfresh) {
    auto& m = Started();
    rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
        std::string(CASINO_SOURCE_DIR) + "/assets/packages/login.json"));
    m.callMethod("RebuildCustomerUI");
    const auto first = std::dynamic_pointer_cast<rt::MovieClip>(m.g_CustomerUI);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->child("CustomerFun_mc.Fun0_mc"), nullptr);
    EXPECT_NE(first->child("CustomerFun_mc.EMail_txt"), nullptr);
    m.RebuildCustomerUI();
    EXPECT_NE(m.g_CustomerUI, first);
    EXPECT_NE(m.g_CustomerUI, nullptr);
}

}  // namespace
