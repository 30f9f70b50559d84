#include "MobileKit/ApplicationRaterAPI.h"

#include <gtest/gtest.h>

#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct ApplicationRaterAPITest : ::testing::Test, NativeFixture {};

TEST_F(ApplicationRaterAPITest, DialogAnswersAndTheNeverShownIosBuild) {
    MobileKit::ApplicationRaterAPI api("android", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    EXPECT_EQ(api.g_sInstallerStore, "com.android.vending");
    std::vector<std::pair<int32_t, int32_t>> answers;
    api.BuildRateDialog(rt::Json{{"sAndriodBandleID", "air.game"}, {"iMinEventsTilPrompt", 1}},
                        [&answers](int32_t t, int32_t i) { answers.emplace_back(t, i); });
    rt::Json config = fake(n::rater::kId)->argsOf("configure").at(0)[0];
    EXPECT_EQ(config["appId"], "air.game");
    EXPECT_EQ(config["minLaunches"], 3);
    EXPECT_EQ(config["minEvents"], 1);
    EXPECT_FALSE(config.contains("sTitle"));
    fake(n::rater::kId)->state()["promptResult"] = "later";
    api.ShowRatingDialog();
    loop.advance(100);
    EXPECT_EQ(answers, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}}));

    MobileKit::ApplicationRaterAPI ios("ios", lines());
    ASSERT_EQ(ios.DoInit(), "InitFinish");
    ios.BuildRateDialog(rt::Json{{"sIOSAppID", ""}});
    ios.IncrementEventCounter();
    EXPECT_EQ(fake(n::rater::kId)->countOf("incrementEventCounter"), 0u);
    api.IncrementEventCounter();
    EXPECT_EQ(fake(n::rater::kId)->countOf("incrementEventCounter"), 1u);
}

}  // namespace
