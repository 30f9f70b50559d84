/*
 * Runs the ad wrapper against a fake native ad plugin on a simulated clock and checks the status
 * strings that reach the show callback. The plugin's answers are set through state() or answer(),
 * then DoInit and the show method are called, and loop.advance() lets waiting answers arrive.
 * Statuses gather in one vector of the fixture, so a test that checks several shows clears it
 * between them.
 */
#include "MobileKit/AdversAPI.h"

#include <gtest/gtest.h>

#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct AdversAPITest : ::testing::Test, NativeFixture {
    std::vector<std::string> statuses;
    // Keeps the status alone and drops the other two callback arguments. The lambda holds this, so
    // it must not run after the fixture is gone.
    MobileKit::AdversAPI::AdCallback keep() {
        return [this](std::string s, std::string, rt::Json) { statuses.push_back(s); };
    }
};

TEST_F(AdversAPITest, InitNeedsTheAppIdAndTheNetwork) {
    MobileKit::AdversAPI noId("android", lines());
    EXPECT_EQ(noId.DoInit(rt::Json::object()), "InitError0");
    // Switched off only after the first check, so InitError0 above can come from nothing but the
    // absent app id.
    fake(n::ads::kId)->state()["networkSupported"] = false;
    MobileKit::AdversAPI noNetwork("android", lines());
    EXPECT_EQ(noNetwork.DoInit(rt::Json{{"sADMobAppID", "app"}}), "InitError2");
    // The loop is not advanced here: after a failed init the error has to arrive inside the call.
    noNetwork.ShowRewardedVideo("Work", true, keep());
    EXPECT_EQ(statuses, std::vector<std::string>{"Error"});
}

TEST_F(AdversAPITest, ARewardedVideoRunsItsCourse) {
    MobileKit::AdversAPI api("android", lines());
    ASSERT_EQ(api.DoInit(rt::Json{{"sADMobAppID", "app"}}), "InitFinish");
    api.BuildRewardedVideoIDList(rt::Json{{"Work", "unit-1"}});
    api.ShowRewardedVideo("Nowhere", true, keep());
    EXPECT_EQ(statuses, std::vector<std::string>{"Error"});

    statuses.clear();
    api.ShowRewardedVideo("Work", true, keep());
    loop.advance(100);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Loaded", "Opened", "Rewarded", "Close"}));

    statuses.clear();
    fake(n::ads::kId)->answer("load", rt::Json());  // the network never answers
    // The ad shown here was preloaded before the load answer was blanked, so it still runs. The
    // preload after its close gets no answer, which leaves the next show waiting.
    api.ShowRewardedVideo("Work", false, keep(), 3);
    loop.advance(100);  // the next ad preloaded after the close is shown at once
    EXPECT_EQ(statuses, (std::vector<std::string>{"Opened", "Rewarded", "Close"}));
    statuses.clear();
    api.ShowRewardedVideo("Work", false, keep(), 3);
    // The last argument of the show is in seconds: 3 becomes 3000 ms, so nothing may arrive at
    // 2999 and the time-out comes with the next millisecond.
    loop.advance(2999);
    EXPECT_TRUE(statuses.empty());
    loop.advance(1);
    EXPECT_EQ(statuses, std::vector<std::string>{"Timeout"});
}

TEST_F(AdversAPITest, TestDevicesGoWithTheAdRequestOnAnyPlatform) {
    struct Case {
        const char* name;
        std::vector<std::string> before, list, after;  // single ids set around the list
        rt::Json sent;                                 // null: no test devices applied
    };
    // Order matters: a list replaces nothing that was set singly before it, but goes first. With A
    // set and then the list B, the request carries B, A; an id the list already holds is not added
    // twice.
    const Case cases[] = {
        {"none", {}, {}, {}, rt::Json()},
        {"single", {"A"}, {}, {}, {"A"}},
        {"single joins the list", {"A"}, {"B"}, {}, {"B", "A"}},
        {"single already listed", {"A"}, {"A", "B"}, {}, {"A", "B"}},
        {"single after a list is not used", {}, {"B"}, {"A"}, {"B"}},
    };
    auto ads = fake(n::ads::kId);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ads->state()["adLoaded"] = false;  // each case requests a new ad
        // The fake plugin is shared by the cases and its counts keep growing, so each case
        // measures from its own start.
        const size_t before = ads->countOf("setTestDevices");
        MobileKit::AdversAPI api("ios", lines());
        ASSERT_EQ(api.DoInit(rt::Json{{"sADMobAppID", "app"}}), "InitFinish");
        api.BuildRewardedVideoIDList(rt::Json{{"Work", "unit-1"}});
        for (const auto& id : k.before) api.SetAndroidTestDevice(id);
        if (!k.list.empty()) api.SetAndroidTestDeviceList(k.list);
        for (const auto& id : k.after) api.SetAndroidTestDevice(id);
        api.ShowRewardedVideo("Work", false, keep());
        if (k.sent.is_null()) {
            EXPECT_EQ(ads->countOf("setTestDevices"), before);
        } else {
            ASSERT_EQ(ads->countOf("setTestDevices"), before + 1);
            EXPECT_EQ(ads->argsOf("setTestDevices").back()[0], k.sent);
        }
        // Lets this case's ad answer while its api object still exists.
        loop.advance(100);
    }
}

}  // namespace
