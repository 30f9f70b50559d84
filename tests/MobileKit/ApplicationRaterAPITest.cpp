/*
 * Drives the rating wrapper against a fake rater service and checks which calls get through on
 * each platform. The usual order is DoInit, then BuildRateDialog with a configuration, then the
 * calls under test. Results are read from the calls the fake has recorded, from values planted in
 * its state, and from the dialog callback. Wrappers within one test share the same fake, so its
 * call counts add up across them.
 */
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
    // The record has no launch threshold, so the minLaunches of 3 in the service call is filled in
    // by the wrapper, while minEvents is the 1 given here.
    api.BuildRateDialog(rt::Json{{"sAndriodBandleID", "air.game"}, {"iMinEventsTilPrompt", 1}},
                        [&answers](int32_t t, int32_t i) { answers.emplace_back(t, i); });
    rt::Json config = fake(n::rater::kId)->argsOf("configure").at(0)[0];
    EXPECT_EQ(config["appId"], "air.game");
    EXPECT_EQ(config["minLaunches"], 3);
    EXPECT_EQ(config["minEvents"], 1);
    EXPECT_FALSE(config.contains("sTitle"));
    // The answer is planted before the dialog opens and delivered once the clock moves. The
    // callback then hears two pairs for one dialog, (0, 0) first and (1, 1) second.
    fake(n::rater::kId)->state()["promptResult"] = "later";
    api.ShowRatingDialog();
    loop.advance(100);
    EXPECT_EQ(answers, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}}));

    MobileKit::ApplicationRaterAPI ios("ios", lines());
    ASSERT_EQ(ios.DoInit(), "InitFinish");
    ios.BuildRateDialog(rt::Json{{"sIOSAppID", ""}});
    ios.IncrementEventCounter();
    EXPECT_EQ(fake(n::rater::kId)->countOf("incrementEventCounter"), 0u);
    // The count was still 0 after the iOS call, so the 1 that follows can come from the Android
    // wrapper alone.
    api.IncrementEventCounter();
    EXPECT_EQ(fake(n::rater::kId)->countOf("incrementEventCounter"), 1u);
}

TEST_F(ApplicationRaterAPITest, StoreCallsReachTheServiceEvenWhenTheDialogIsNeverShown) {
    auto rater = fake(n::rater::kId);
    MobileKit::ApplicationRaterAPI idle("ios", lines());
    EXPECT_FALSE(idle.AreRatingConditionsMet());  // not initialised
    idle.GuideToStoreRate();
    EXPECT_EQ(rater->countOf("openStorePage"), 0u);

    MobileKit::ApplicationRaterAPI ios("ios", lines());
    ASSERT_EQ(ios.DoInit(), "InitFinish");
    ios.BuildRateDialog(rt::Json{{"sIOSAppID", ""}});
    ios.IncrementEventCounter();
    ios.IncrementLaunchCounter();
    ios.ShowRatingDialog();
    ios.GuideToStoreRate();
    ios.ResetRateDialog();
    rater->state()["conditionsMet"] = true;
    EXPECT_TRUE(ios.AreRatingConditionsMet());
    EXPECT_EQ(rater->countOf("incrementEventCounter") + rater->countOf("incrementLaunchCounter") +
                  rater->countOf("showRatingPrompt"),
              0u);
    EXPECT_EQ(rater->countOf("openStorePage"), 1u);
    EXPECT_EQ(rater->argsOf("reset").at(0), rt::Json::array({true}));

    ios.DoAppleReview();
    // Support is looked up on each request: the first review went through, and after this switch
    // the second stops in the wrapper, leaving the count at 1.
    rater->state()["reviewSupported"] = false;
    ios.DoAppleReview();
    EXPECT_EQ(rater->countOf("requestReview"), 1u);

    MobileKit::ApplicationRaterAPI android("android", lines());
    ASSERT_EQ(android.DoInit(), "InitFinish");
    android.BuildRateDialog(rt::Json{{"sAndriodBandleID", "air.game"}});
    android.IncrementLaunchCounter();
    EXPECT_EQ(rater->countOf("incrementLaunchCounter"), 1u);
}

}  // namespace
