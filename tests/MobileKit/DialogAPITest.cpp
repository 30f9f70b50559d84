/*
 * Checks how the dialog wrapper shows, replaces and answers alerts, and how it drives the loading
 * spinner. Button presses come from the fake once the clock advances, so a second alert shown
 * before that replaces one that is still waiting. The callback receives the mode passed to
 * ShowAlertDialog and the index of the button pressed. What is on screen is read from the fake's
 * state.
 */
#include "MobileKit/DialogAPI.h"

#include <gtest/gtest.h>

#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct DialogAPITest : ::testing::Test, NativeFixture {};

TEST_F(DialogAPITest, AlertsReplaceEachOtherAndAnswerOnce) {
    MobileKit::DialogAPI api("android", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    std::vector<std::pair<int32_t, int32_t>> closed;
    auto keep = [&closed](int32_t mode, int32_t index) { closed.emplace_back(mode, index); };

    api.ShowAlertDialog(0, "t", "m", {"OK"}, keep);
    EXPECT_TRUE(api.HasAlert());
    api.ShowAlertDialog(1, "t", "m", {"OK"}, keep);  // too few labels for two buttons
    // The refused request still ends the alert before it: mode 1 needs two labels and gets one, so
    // nothing new opens, and the old alert is gone as well.
    EXPECT_FALSE(api.HasAlert());
    EXPECT_EQ(fake(n::dialog::kId)->state()["alertsUp"], rt::Json::array());  // taken down
    loop.advance(100);
    EXPECT_TRUE(closed.empty());  // the replaced alert never answers

    // alertAnswer is the index the fake will press. With mode 1 and index 1 the callback gets (1,
    // 1).
    fake(n::dialog::kId)->state()["alertAnswer"] = 1;
    api.ShowAlertDialog(1, "t", "m", {"OK", "Cancel"}, keep);
    loop.advance(100);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], std::make_pair(1, 1));
    EXPECT_FALSE(api.HasAlert());
}

// An alert that replaces one still on screen takes the first down: the first one's press (due
// earlier) never reaches the second one's callback, and each answer goes to its own callback.
TEST_F(DialogAPITest, AReplacedAlertIsDismissedAndEachAnswerReachesItsOwnCallback) {
    auto dialog = fake(n::dialog::kId);
    MobileKit::DialogAPI api("android", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    std::vector<std::string> heard;
    // Builds a callback that labels its entries, so a press delivered to the wrong alert's
    // callback can be told from a right one. who points to a string literal and stays valid for as
    // long as the callback is kept.
    auto keep = [&heard](const char* who) {
        return [&heard, who](int32_t mode, int32_t index) {
            heard.push_back(std::string(who) + " " + std::to_string(mode) + "," +
                            std::to_string(index));
        };
    };
    dialog->state()["alertAnswer"] = 0;
    api.ShowAlertDialog(0, "t", "first", {"OK"}, keep("first"));
    loop.advance(5);
    // The planted answers differ, 0 for the first alert and 1 for the second. A press leaking from
    // the first would therefore show up as "first 0,0" or "second 0,0" and not as the expected
    // "second 1,1".
    dialog->state()["alertAnswer"] = 1;
    api.ShowAlertDialog(1, "t", "second", {"OK", "Cancel"}, keep("second"));
    ASSERT_EQ(dialog->countOf("dismissAlert"), 1u);
    EXPECT_EQ(dialog->state()["alertsUp"].size(), 1u) << "only the second is on screen";
    loop.advance(100);
    EXPECT_EQ(heard, std::vector<std::string>{"second 1,1"});

    heard.clear();
    dialog->state()["alertAnswer"] = 0;
    // The second alert has been answered by now, so showing the third has nothing to take down and
    // the dismiss count stays at 1.
    api.ShowAlertDialog(0, "t", "third", {"OK"}, keep("third"));
    loop.advance(100);
    EXPECT_EQ(heard, std::vector<std::string>{"third 0,0"});
    EXPECT_EQ(dialog->countOf("dismissAlert"), 1u) << "an answered alert is not dismissed again";
    EXPECT_EQ(dialog->state()["alertsUp"], rt::Json::array());
}

TEST_F(DialogAPITest, SpinnerShowsOnceAndHides) {
    auto dialog = fake(n::dialog::kId);
    MobileKit::DialogAPI idle("android", lines());
    // This wrapper has not been through DoInit, so the request stops before the service.
    idle.SetNativeLoading(true, "a", "b");
    EXPECT_EQ(dialog->countOf("showSpinner"), 0u);
    MobileKit::DialogAPI api("android", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    api.SetNativeLoading(true, "กำลังเปิดเกม", "x");
    // Asking again while the spinner is up updates its text: the "x" is gone, and the two strings
    // are joined by a line break.
    api.SetNativeLoading(true, "กำลังเปิดเกม", "กรุณารอสักครู่");
    EXPECT_EQ(dialog->state()["spinnerVisible"], true);
    EXPECT_EQ(dialog->state()["spinnerText"], "กำลังเปิดเกม\nกรุณารอสักครู่");
    api.SetNativeLoading(false);
    EXPECT_EQ(dialog->state()["spinnerVisible"], false);
}

}  // namespace
