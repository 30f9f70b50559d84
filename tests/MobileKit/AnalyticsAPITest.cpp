/*
 * Checks two analytics wrappers by reading the calls that their fake native plugins recorded. Both
 * need DoInit and then a build call, which sets up the tracker or starts the Firebase app, before
 * anything is sent. An event sent earlier is dropped and not queued, so it must not turn up after
 * a later build.
 */
#include <gtest/gtest.h>

#include "MobileKit/FirebaseAnalyticsAPI.h"
#include "MobileKit/GAnalyticsAPI.h"
#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct AnalyticsAPITest : ::testing::Test, NativeFixture {};

TEST_F(AnalyticsAPITest, ViewAndActionSendsTheScreenThenTheEvent) {
    auto ga = fake(n::analytics::kGoogleId);
    MobileKit::GAnalyticsAPI api("android", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    api.SendViewAndAction("Lobby", "Open");
    EXPECT_EQ(ga->countOf("trackScreen"), 0u);  // no tracker yet
    api.BuildGAnalyticsTracker("UA-1");
    api.SendViewAndAction("Lobby", "Open");
    api.SendViewAndAction("Bank", "Save", "money", 0);
    // Other plugin calls are filtered out so that only the order of screens and events is
    // compared. Two sends after the build give four entries; the send before it left none.
    std::vector<std::string> order;
    for (const auto& c : ga->calls())
        if (c.function == "trackScreen" || c.function == "trackEvent") order.push_back(c.function);
    EXPECT_EQ(order,
              (std::vector<std::string>{"trackScreen", "trackEvent", "trackScreen", "trackEvent"}));
    const auto events = ga->argsOf("trackEvent");
    EXPECT_EQ(events[0], (rt::Json{"user", "Open", "", nullptr}));  // -9999: no value
    // An explicit 0 must go out as 0; only the default value of the last argument becomes null.
    EXPECT_EQ(events[1], (rt::Json{"money", "Save", "", 0}));
}

TEST_F(AnalyticsAPITest, FirebaseSendsNothingUntilItsAppStarts) {
    auto fb = fake(n::analytics::kFirebaseId);
    // A false answer makes the build fail, and the options text is set so that the debug line can
    // be checked for quoting it.
    fb->state()["initAnswer"] = false;
    fb->state()["options"] = R"({"projectId":"p"})";
    MobileKit::FirebaseAnalyticsAPI api("ios", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    api.BuildFirebaseAnalytics();
    EXPECT_FALSE(api.g_bBuilt);
    ASSERT_FALSE(debug.empty());
    EXPECT_NE(debug.back().find(R"(BuildFirebaseAnalytics Error : options = {"projectId":"p"})"),
              std::string::npos)
        << debug.back();
    api.SendLogEvent(rt::Json{{"name", "e"}});
    api.SetUserID("player-778899");
    api.SetUserProperty("vip", "3");
    EXPECT_EQ(fb->countOf("logEvent") + fb->countOf("setUserId") + fb->countOf("setUserProperty"),
              0u);

    fb->state()["initAnswer"] = true;
    api.BuildFirebaseAnalytics();
    ASSERT_TRUE(api.g_bBuilt);
    api.SendLogEvent(rt::Json{{"name", "continuous_login_2days"}});
    api.SetUserID("player-778899");
    api.SetUserProperty("vip", "3");
    // Entry 0 is the event sent after the successful build, which shows that the earlier event e
    // was not held back and sent late.
    EXPECT_EQ(fb->argsOf("logEvent").at(0)[0], "continuous_login_2days");
    EXPECT_EQ(fb->argsOf("setUserId").at(0), rt::Json::array({"player-778899"}));
    EXPECT_EQ(fb->argsOf("setUserProperty").at(0), rt::Json::array({"vip", "3"}));
    // Covers the refused and the accepted SetUserID alike: neither may write the user's number to
    // the debug lines.
    for (const std::string& l : debug) EXPECT_EQ(l.find("778899"), std::string::npos) << l;
}

}  // namespace
