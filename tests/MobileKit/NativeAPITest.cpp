/*
 * Checks the wrappers around phone services: what DoInit answers, and how later calls behave when
 * the service fails, is unsupported or is absent. A test alters the fake service before it calls
 * DoInit, because the wrapper asks about support there. Calls that reach the platform are counted
 * on the fakes, and debug lines collect in the fixture.
 */
#include "MobileKit/NativeAPI.h"

#include <gtest/gtest.h>

#include "MobileKit/ApplicationAPI.h"
#include "MobileKit/BatteryAPI.h"
#include "MobileKit/VibrationAPI.h"
#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct NativeAPITest : ::testing::Test, NativeFixture {};

TEST_F(NativeAPITest, InitStatusesAndTheirGuards) {
    MobileKit::VibrationAPI ready("ios", lines());
    EXPECT_EQ(ready.DoInit(), "InitFinish");
    EXPECT_EQ(ready.DoInit(), "InitFinish");
    EXPECT_EQ(fake(n::vibration::kId)->countOf("isSupported"), 1u);  // no second set-up
    ready.DoVibration(500);
    EXPECT_TRUE(HasLine("Test Debug == DoVibration : 500 VibrationAPI"));
    EXPECT_EQ(fake(n::vibration::kId)->argsOf("vibrate").at(0)[0], 500);

    // An error raised while asking for support gives InitError1. The getters then return empty
    // values, here null, an empty string and false, instead of raising.
    fake(n::application::kId)->fail("isSupported", "package missing");
    MobileKit::ApplicationAPI broken("ios", lines());
    EXPECT_EQ(broken.DoInit(), "InitError1");
    EXPECT_FALSE(broken.IsInit());
    EXPECT_TRUE(broken.GetDeviceInfo().is_null());
    EXPECT_EQ(broken.GetDeviceID(0), "");
    EXPECT_FALSE(broken.CanOpenUrl("sibling://callme?data=test"));
    EXPECT_TRUE(HasLine("Test Debug == GetDeviceInfo Error : 未初始化或不支援 ApplicationAPI"));

    // A plain answer of not supported gives InitError0, which keeps it apart from an error.
    fake(n::battery::kId)->state()["supported"] = false;
    MobileKit::BatteryAPI unsupported("ios", lines());
    EXPECT_EQ(unsupported.DoInit(), "InitError0");
    int reports = 0;
    unsupported.GetBatteryInfo([&reports](rt::Json) { ++reports; });
    // Gives a late report the time to arrive, so zero means that the callback is never called.
    loop.advance(100);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(fake(n::battery::kId)->countOf("getBatteryInfo"), 0u);

    bridge.uninstall(n::vibration::kId);
    MobileKit::VibrationAPI missing("ios", lines());
    EXPECT_EQ(missing.DoInit(), "InitError1");
    missing.DoVibration(500);  // nothing raised
}

TEST_F(NativeAPITest, ShowAPIInfoKeepsTheWrapperLabel) {
    MobileKit::VibrationAPI api("ios", lines());
    api.ShowAPIInfo("Proc");
    EXPECT_EQ(api.g_sDebugLabel, "Test Debug");
    ASSERT_FALSE(debug.empty());
    // Finding the text at position 0 makes this a test for a prefix.
    EXPECT_EQ(debug.back().rfind("Proc", 0), 0u);
    api.DoInit();
    debug.clear();
    // The label passed in marks the lines of this call only; the wrapper's own label must survive
    // it.
    api.ShowAPIInfo("Proc");
    EXPECT_EQ(api.g_sDebugLabel, "Test Debug");
    EXPECT_TRUE(HasLine("Proc == init : true VibrationAPI"));
}

TEST_F(NativeAPITest, ApplicationDisplayKeyboardAndPlatformGuards) {
    auto app = fake(n::application::kId);
    MobileKit::ApplicationAPI android("android", lines());
    ASSERT_EQ(android.DoInit(), "InitFinish");
    android.SetStageAndDisplayMode(rt::Value(), 3, 1);
    EXPECT_EQ(app->countOf("setDisplayMode"), 0u);
    android.SetStageAndDisplayMode();
    EXPECT_EQ(app->state()["displayMode"], "immersive");
    EXPECT_EQ(app->state()["cutoutMode"], "cutout_never");
    // On this platform the answer is empty without the service being asked.
    EXPECT_EQ(android.GetKeychainData("TH"), "");
    EXPECT_EQ(app->countOf("getKeychain"), 0u);

    std::vector<rt::Json> reports;
    auto report = [&reports](rt::Json r) { reports.push_back(r); };
    android.SetSoftKeyboardProcess(true, report, rt::Json{{"iInputOffset", 40}});
    // The expected value is 4102 with the bit of value 2 cleared, which is 4100.
    EXPECT_EQ(app->state()["systemUiVisibility"], 4102 & ~2);
    loop.advance(100);
    android.SetSoftKeyboardProcess(true, report, rt::Json{{"iInputOffset", 80}});
    EXPECT_EQ(app->countOf("setDisplayMode"), 2u);  // the first enable only
    loop.advance(300);
    // The second call came 100 ms after the first, before any report was due. It replaced the
    // waiting one, so a single report arrives, with 80 and not 40.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["iInputOffset"], 80);
    EXPECT_EQ(reports[0]["bEnable"], true);

    MobileKit::ApplicationAPI ios("ios", lines());
    ASSERT_EQ(ios.DoInit(), "InitFinish");
    ios.SetStatusBar(true);
    EXPECT_EQ(app->state()["statusBarStyle"], 1);
    EXPECT_EQ(app->state()["statusBarHidden"], true);
    // On ios the request changes nothing: the keyboard stays hidden.
    ios.ForceShowSoftKeyboard();
    EXPECT_EQ(app->state()["keyboardShown"], false);
}

}  // namespace
