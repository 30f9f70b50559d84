#include "MobileKit/AdversAPI.h"

#include <gtest/gtest.h>

#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct AdversAPITest : ::testing::Test, NativeFixture {
    std::vector<std::string> statuses;
    MobileKit::AdversAPI::AdCallback keep() {
        return [this](std::string s, std::string, rt::Json) { statuses.push_back(s); };
    }
};

TEST_F(AdversAPITest, InitNeedsTheAppIdAndTheNetwork) {
    MobileKit::AdversAPI noId("android", lines());
    EXPECT_EQ(noId.DoInit(rt::Json::object()), "InitError0");
    fake(n::ads::kId)->state()["networkSupported"] = false;
    MobileKit::AdversAPI noNetwork("android", lines());
    EXPECT_EQ(noNetwork.DoInit(rt::Json{{"sADMobAppID", "app"}}), "InitError2");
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
    api.ShowRewardedVideo("Work", false, keep(), 3);
    loop.advance(100);  // the next ad preloaded after the close is shown at once
    EXPECT_EQ(statuses, (std::vector<std::string>{"Opened", "Rewarded", "Close"}));
    statuses.clear();
    api.ShowRewardedVideo("Work", false, keep(), 3);
    loop.advance(2999);
    EXPECT_TRUE(statuses.empty());
    loop.advance(1);
    EXPECT_EQ(statuses, std::vector<std::string>{"Timeout"});
}

}  // namespace
