#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MobileKit/ANECore.h"
#include "MobileKit/AppsflyAPI.h"
#include "ShellFixture.h"
#include "runtime/display/Sprite.h"
#include "runtime/native/Device.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"

namespace {

namespace n = rt::native;

// A started root on a phone or the desktop, with the phone's services scripted.
class ShellStartUp : public ShellFixture {
protected:
    ShellStartUp() { InstallServices(); }
    // Every service present, the player having allowed notifications and tracking.
    void InstallServices() {
        for (std::string_view id : rt::FakeServices::knownIds()) bridge.uninstall(id);
        rt::FakeServices::installAll(bridge);
        fake(n::push::kId)->state()["authorisation"] = "authorized";
        fake(n::deviceid::kId)->state()["trackingStatus"] = "authorized";
    }
    ~ShellStartUp() override { rt::Device::setPlatform(rt::Device::Platform::Pc); }

    template <class T = rt::ScriptedExtension>
    std::shared_ptr<T> fake(std::string_view id) {
        return rt::FakeServices::find<T>(bridge, id);
    }
    RecordingMain& Started(rt::Device::Platform platform) {
        rt::Device::setPlatform(platform);
        MakeRoot().bRunStartUp = true;
        stage.addChild(root);
        loop.advance(1600);
        EXPECT_TRUE(root->bcClientIsReady());
        return *root;
    }
    bool OpeningShown() const {
        return root->g_mOpeningUI_mc && root->g_mOpeningUI_mc->parent() != nullptr;
    }
    int64_t Now() { return loop.clock().processMs(); }

    rt::NativeBridge bridge;
};

TEST_F(ShellStartUp, TheLayersStandInTheirOrderWithTheLinkRecordOnTop) {
    auto& m = Started(rt::Device::Platform::Pc);
    const std::vector<rt::DisplayObject*> expected = {
        m.g_mMainLayer_mc.get(),  m.g_mMainMaskLayer_mc.get(), m.g_mGiftLayer_mc.get(),
        m.g_mRTMsgLayer_mc.get(), m.g_mLoadingLayer_mc.get(),  m.g_mMsgBoxLayer_mc.get(),
        m.g_mDebugLayer_mc.get(), m.g_mLobbyToGame.get()};
    ASSERT_EQ(m.numChildren(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m.getChildAt(static_cast<int32_t>(i)).get(), expected[i]) << i;
    EXPECT_EQ(m.g_mGiftLayer_mc->numChildren(), 0);
    EXPECT_EQ(Work(), "Init");
    EXPECT_TRUE(OpeningShown());
    EXPECT_EQ(m.g_mOpeningUI_mc->parent(), m.g_mLoadingLayer_mc.get());
    EXPECT_EQ(m.g_mGAReport, (rt::Json{{"1", "KS Logo"}}));
}

// The root takes the build's frame rate, keeps the device awake and holds the customer-service
// overlay from its construction on.
// Nothing reads debug lines in the shipped live build, so no line or packet is formatted for
// them; a test build's view reads them all.
TEST_F(ShellStartUp, TheShippedLiveBuildReadsNoDebugLines) {
    for (bool bLive : {true, false}) {
        SCOPED_TRACE(bLive ? "live" : "test build");
        rt::Json settings = ShippedSettings();
        ASSERT_TRUE(settings["OrbParam"].value("bIsOLMode", false));
        settings["OrbParam"]["bIsOLMode"] = bLive;
        auto orb = std::make_shared<OrbParam>();
        ASSERT_TRUE(orb->LoadBuildSettings(settings, "Linux"));
        auto shell = std::make_shared<app::Main>(orb);
        EXPECT_EQ(orb->bShowAllMsgToDebugView, !bLive);
        EXPECT_EQ(shell->DebugLinesRead(), !bLive);
    }
}

TEST_F(ShellStartUp, ConstructionSetsTheFrameRateWakeAndServiceOverlay) {
    rt::Application::current().setKeepAwake(false);
    auto orb = std::make_shared<OrbParam>();
    orb->iNormalFPS = 20;
    auto m = std::make_shared<app::Main>(orb);
    EXPECT_DOUBLE_EQ(stage.frameRate(), 20);
    EXPECT_DOUBLE_EQ(m->g_mMainInfo->iClientFPS, 20);
    EXPECT_TRUE(rt::Application::current().keepAwake());
    EXPECT_NE(m->g_CustomerUI, nullptr);
}

// Purchases reach the attribution service in the build's currency, "THB" when the build names
// none.
TEST_F(ShellStartUp, TheAttributionReportsPurchasesInTheBuildsCurrency) {
    const std::pair<const char*, const char*> cases[] = {
        {"USD", "USD"}, {nullptr, "THB"}, {"", "THB"}};
    for (const auto& [given, reported] : cases) {
        SCOPED_TRACE(given ? given : "(default)");
        if (root && root->parent()) stage.removeChild(root.get());
        auto& m = Started(rt::Device::Platform::Android);
        if (given) m.g_mOrbParam->mAppierFlyAPPInfo["sCurrency"] = given;
        m.callMethod("SetANEAPIFunction");
        auto ad = std::dynamic_pointer_cast<MobileKit::AppsflyAPI>(m.g_mADAPI);
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(ad->MakeEvent("store_pay", rt::Value(100), "").second["af_currency"], reported);
    }
}

// The opening stays at least 5 s from its start and never closes before the native services
// report "Finish"; then the network check runs.
TEST_F(ShellStartUp, TheOpeningWaitsForItsMinimumAndForTheNativeFinish) {
    for (const int64_t finishAt : {1000, 7000}) {
        SCOPED_TRACE(finishAt);
        // The billing set-up answers when the test says: its answer ends the native start.
        fake(n::billing::kId)->answer("setup", rt::Json());
        fake<rt::FakeNetwork>(n::network::kId)->setNetwork(false, false);
        // The store service is set up only with the build's billing key.
        rt::Device::setPlatform(rt::Device::Platform::Android);
        if (root && root->parent()) stage.removeChild(root.get());
        auto orb = std::make_shared<OrbParam>();
        orb->sGooglePlayKey = "BILLING-KEY";
        root = std::make_shared<RecordingMain>(orb);
        root->bRunStartUp = true;
        stage.addChild(root);
        loop.advance(1600);
        auto& m = *root;
        ASSERT_TRUE(m.g_mMainInfo->bANECoreInitSuccess);
        const int64_t start = m.g_mMainInfo->iStartOpenUITime;
        ASSERT_GT(start, 0);
        loop.advance(start + finishAt - Now());
        EXPECT_TRUE(OpeningShown());
        fake(n::billing::kId)->raise(std::string(n::billing::kSetupSuccess));
        loop.advance(1);
        const int64_t closesAt = start + std::max<int64_t>(finishAt, 5000);
        if (Now() < closesAt) {
            loop.advance(closesAt - Now() - 1);
            EXPECT_TRUE(OpeningShown());
            EXPECT_EQ(Work(), "Init");
            loop.advance(1);
        }
        EXPECT_FALSE(OpeningShown());
        // The monitor reported no network, so the check stops at its box.
        EXPECT_EQ(Work(), "DoCheckNet");
        ASSERT_FALSE(m.boxes.empty());
        EXPECT_EQ(m.boxes.back().sType, "CheckNet");
        EXPECT_EQ(m.boxes.back().sMeg, m.g_mMainInfo->MainMsg(4));
        // The link took the phone's wrappers and identifiers.
        EXPECT_NE(m.g_mWebView, nullptr);
        EXPECT_NE(m.g_mApplicationAPI, nullptr);
        EXPECT_EQ(m.g_mLobbyParam->sDeviceUDID, "");
        EXPECT_FALSE(m.g_mLobbyParam->sAndroidID.empty());
        stage.removeChild(root.get());
        root.reset();
        bridge.restart();
        InstallServices();
    }
}

// The shell hands the attribution wrapper the build's content id, which its purchase event carries.
TEST_F(ShellStartUp, TheAttributionPurchaseCarriesTheBuildsContentId) {
    auto& m = Started(rt::Device::Platform::Android);
    loop.advance(6000);
    m.g_mOrbParam->LoadBuildSettings(ShippedSettings(), "Linux");
    m.SetANEAPIFunction();
    ASSERT_NE(m.g_mADAPI, nullptr);
    m.DoADAPITrace("store_pay", rt::Value(int64_t{99}));
    auto tracked = fake(n::attribution::kId)->argsOf("trackEvent");
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.back()[0], "af_purchase");
    const rt::Json value = rt::Json::parse(tracked.back()[1].get<std::string>());
    const std::string contentId =
        ShippedSettings()["OrbParam"]["mAppierFlyAPPInfo"].value("sContentId", std::string());
    ASSERT_FALSE(contentId.empty());
    EXPECT_EQ(value["af_content_id"], contentId);
}

TEST_F(ShellStartUp, ANativeLayerThatCannotStartKeepsTheOpeningWithABox) {
    bridge.uninstall(n::core::kId);
    auto& m = Started(rt::Device::Platform::Ios);
    EXPECT_FALSE(m.g_mMainInfo->bANECoreInitSuccess);
    loop.advance(60000);
    EXPECT_TRUE(OpeningShown());
    EXPECT_EQ(Work(), "Init");
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].sType, "Normal");
    EXPECT_EQ(m.boxes[0].iBtnMode, 1);
    EXPECT_EQ(m.boxes[0].sMeg.rfind("The native services failed to initialise => ", 0), 0u);
}

TEST_F(ShellStartUp, ThePcStartLinksOnlyTheWebViewAndGoesOn) {
    auto& m = Started(rt::Device::Platform::Pc);
    const int64_t start = m.g_mMainInfo->iStartOpenUITime;
    loop.advance(start + 4999 - Now());
    EXPECT_TRUE(OpeningShown());
    loop.advance(1);
    EXPECT_FALSE(OpeningShown());
    EXPECT_NE(m.g_mWebView, nullptr);
    EXPECT_EQ(m.g_mApplicationAPI, nullptr);
    // The desktop is always online: the check goes on to the lobby language file.
    EXPECT_EQ(Work(), "DoLoadLang");
}

TEST_F(ShellStartUp, ReachabilityFollowsTheMonitorAndIgnoresEmptyReports) {
    auto& m = Started(rt::Device::Platform::Android);
    // The scripted monitor reported the device's network at the link.
    loop.advance(12000);
    EXPECT_TRUE(m.g_mMainInfo->bNetIsConnect);
    fake<rt::FakeNetwork>(n::network::kId)->setNetwork(false, false);
    loop.advance(1);
    EXPECT_FALSE(m.g_mMainInfo->bNetIsConnect);
    m.ANECoreAPICallbackProc(0, 0, rt::Json());  // a monitor that could not start
    EXPECT_FALSE(m.g_mMainInfo->bNetIsConnect);
    m.ANECoreAPICallbackProc(0, 0, rt::Json{{"bIsReachable", true}});
    EXPECT_TRUE(m.g_mMainInfo->bNetIsConnect);
}

// The push service answers after the start has given up waiting for it: the token still reaches
// the lobby's record, and in the lobby the lobby registers it at once.
TEST_F(ShellStartUp, APushTokenAfterTheStartsBoundReachesTheLobby) {
    fake(n::push::kId)->answer("register", rt::Json());  // no answer within the start
    auto& m = Started(rt::Device::Platform::Android);
    loop.advance(MobileKit::ANECore::kStartWaitMs + 2000);
    ASSERT_NE(m.g_mApplicationAPI, nullptr) << "the start finished";
    EXPECT_EQ(m.g_mLobbyParam->sEasyPushToken, "");
    auto lobby = std::make_shared<rt::Sprite>();
    int registrations = 0;
    lobby->setDynamicMethod("RegisterPushToken", [&](const rt::Args&) {
        ++registrations;
        return rt::Value();
    });
    m.g_mLobbyUI_mc = lobby;
    struct Case {
        const char* work;
        const char* token;
        int registrations;
    };
    const Case cases[] = {{"LoginUI", "late-token", 0}, {"LobbyUI", "renewed-token", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work);
        m.bc_g_mGCTParam->sNowWorkName = c.work;
        fake(n::push::kId)->raise(std::string(n::push::kRegisterSuccess),
                                  rt::Json{{"token", c.token}});
        loop.advance(100);
        EXPECT_EQ(m.g_mLobbyParam->sEasyPushToken, c.token);
        EXPECT_EQ(registrations, c.registrations);
    }
    m.g_mLobbyUI_mc.reset();
}

// A device whose records carry more than their named fields: the lines show the named ones only.
TEST_F(ShellStartUp, DeviceRecordsInTheLinesShowOnlyTheirNamedFields) {
    auto app = fake(n::application::kId);
    app->state()["deviceInfo"]["sSerial"] = "SERIAL-5150";
    app->state()["osInfo"]["sBuildFingerprint"] = "BUILD-ID-77";
    auto& m = Started(rt::Device::Platform::Android);
    loop.advance(12000);
    ASSERT_NE(m.g_mApplicationAPI, nullptr);
    bool model = false;
    for (const auto& line : m.lines) {
        EXPECT_EQ(line.find("SERIAL-5150"), std::string::npos) << line;
        EXPECT_EQ(line.find("BUILD-ID-77"), std::string::npos) << line;
        model = model || line.find("sModel : Fake 1") != std::string::npos;
    }
    EXPECT_TRUE(model);
    EXPECT_EQ(m.g_mDeviceInfo["sSerial"], "SERIAL-5150") << "the record itself is kept whole";
}

TEST_F(ShellStartUp, ConfigGivesTheLoadTimeOutAndAMissingValueTwentySeconds) {
    auto& m = Started(rt::Device::Platform::Pc);
    const struct {
        rt::Json config;
        int32_t expected;
    } cases[] = {
        {{{"Con18", 30}}, 30000},  {{{"Con18", "15"}}, 15000}, {rt::Json::object(), 20000},
        {{{"Con18", "x"}}, 20000}, {{{"Con18", -4}}, 20000},
    };
    for (const auto& c : cases) {
        m.bcSetGCTConfigData(c.config);
        EXPECT_EQ(m.g_mMainInfo->iCheckProcTimeoutMax, c.expected) << c.config.dump();
    }
}

// The second is ten whole steps and the network check fifty, not sums of 0.1.
TEST_F(ShellStartUp, StepTimersCountWholeSteps) {
    auto& m = Started(rt::Device::Platform::Android);
    auto lobby = std::make_shared<rt::Sprite>();
    auto bar = std::make_shared<rt::Sprite>();
    std::vector<std::string> barCalls;
    bar->setDynamicMethod("UpdatePlantTime", [&barCalls](const rt::Args& a) {
        barCalls.push_back("plant " + std::to_string(a[1].toInt()));
        return rt::Value();
    });
    bar->setDynamicMethod("UpdateDepositTime", [&barCalls](const rt::Args& a) -> rt::Value {
        barCalls.push_back("deposit " + std::to_string(a[0].toInt()));
        throw rt::Error("the bar failed");
    });
    lobby->setDynamicMethod("GetLobbyUI", [bar](const rt::Args&) { return rt::Value(bar); });
    m.g_mLobbyUI_mc = lobby;
    m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    m.g_mMainInfo->bNetIsConnect = false;
    m.g_mMainInfo->iMainLoopStepTime = 0;
    m.g_mMainInfo->nPlantTime = 0;
    m.g_mPlayerParam->iPlantTime = 2;
    m.g_mPlayerParam->iDepositTime = -3;

    for (int i = 0; i < 9; ++i) m.bcDoMainLoop(0.1);
    EXPECT_TRUE(barCalls.empty());
    m.bcDoMainLoop(0.1);
    EXPECT_EQ(barCalls, (std::vector<std::string>{"plant 1", "deposit -3"}));
    for (int i = 0; i < 39; ++i) m.bcDoMainLoop(0.1);
    EXPECT_EQ(m.autoLogins, 0);
    EXPECT_EQ(m.g_mPlayerParam->iPlantTime, 0);
    m.bcDoMainLoop(0.1);  // the fiftieth step
    EXPECT_EQ(m.autoLogins, 1);
    EXPECT_EQ(barCalls.size(), 2u + 5u);  // two plant calls, a deposit call every second

    // No re-login from the login screen, nor while the race hands over.
    m.bc_g_mGCTParam->sNowWorkName = "LoginUI";
    for (int i = 0; i < 50; ++i) m.bcDoMainLoop(0.1);
    m.bc_g_mGCTParam->sNowWorkName = "GameUI";
    m.bc_g_mGCTParam->bPauseMainLoopCheck = true;
    for (int i = 0; i < 50; ++i) m.bcDoMainLoop(0.1);
    EXPECT_EQ(m.autoLogins, 1);
    m.bc_g_mGCTParam->bPauseMainLoopCheck = false;
    for (int i = 0; i < 50; ++i) m.bcDoMainLoop(0.1);
    EXPECT_EQ(m.autoLogins, 2);
}

TEST_F(ShellStartUp, ScreenNamesAreReportedOncePerIndex) {
    auto& m = Started(rt::Device::Platform::Pc);
    m.CallGAnalytics("Login", "3");
    m.CallGAnalytics("Other", "3");
    EXPECT_EQ(m.g_mGAReport["3"], "Login");
}

}  // namespace
