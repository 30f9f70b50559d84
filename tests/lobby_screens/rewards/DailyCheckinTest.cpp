// The check-in panel as the shell's router fills it from "SignIn" replies: which days are lit,
// which prize is animated, which texts show, and when the panel closes.
#include <gtest/gtest.h>

#include "tests/app/RewardShell.h"

namespace {

using namespace rewardtest;

// Feeds "SignIn" replies to the shell as if they came from the web service and reads the result
// off the panel's child clips. Begin() comes first, then Checkin() gives the panel. The cases of a
// test share that one panel, so each reply has to overwrite what the one before it left.
class DailyCheckinTest : public RewardShell {};

TEST_F(DailyCheckinTest, LightsTheDaysDoneAndAnimatesToday) {
    // With today still open, days wrap at seven: 7 gives day 0 animated and one day lit, 6 gives
    // day 6 and all seven. With today done, the lit days equal the count, but 0 still lights one.
    const struct Case {
        bool bToday;
        int32_t iDays;
        int32_t iLit;      // days 0 .. iLit-1 are lit
        int32_t iAnimated; // -1: panel closed
    } cases[] = {
        {false, 7, 1, 0}, {false, 3, 4, 3}, {true, 3, 3, -1}, {false, 0, 1, 0},
        {true, 0, 1, -1}, {true, 7, 7, -1}, {false, 6, 7, 6},
    };
    Begin();
    auto panel = Checkin();
    for (const Case& c : cases) {
        SCOPED_TRACE("today " + std::to_string(c.bToday) + " days " + std::to_string(c.iDays));
        shell->bcRevHTTPRsp(SignInBody(c.bToday, c.iDays).dump(), "SignIn");
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(ClipAt(*panel, "day" + std::to_string(i))->currentFrame(), i < c.iLit ? 2 : 1)
                << i;
        auto anime = ClipAt(*panel, "showAnime");
        EXPECT_EQ(panel->visible(), c.iAnimated >= 0);
        EXPECT_EQ(anime->visible(), c.iAnimated >= 0);
        if (c.iAnimated < 0) continue;
        EXPECT_EQ(anime->getProperty("coin").toInt(), (c.iAnimated + 1) * 100);
        EXPECT_EQ(anime->getProperty("msg").toString(), "P" + std::to_string(c.iAnimated));
        EXPECT_GE(anime->currentFrame(), 2);  // playing from frame 2
    }
    // Each reply is passed on to the lobby once, including those that leave the panel closed.
    EXPECT_EQ(Reached(), Strings(std::size(cases), "lobby:SignIn true"));
}

TEST_F(DailyCheckinTest, ThePrizeClipDrawsTodaysDigitsOrText) {
    Begin();
    auto panel = Checkin();
    // Digit clips run from the units up, and a digit d stands on frame d + 1. Day 3 pays 400, so
    // the frames are 1, 1, 5, in the group for three digits.
    const struct {
        int32_t iDays;
        int32_t iGroupFrame;
        std::vector<int32_t> places;  // frames of coin0, coin1 ...; empty: the text shows
    } cases[] = {{3, 3, {1, 1, 5}}, {0, 3, {1, 1, 2}}, {6, 6, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iDays);
        shell->bcRevHTTPRsp(SignInBody(false, c.iDays).dump(), "SignIn");
        auto anime = ClipAt(*panel, "showAnime");
        ASSERT_TRUE(anime->hasMethod("ShowPrize"));  // the prize clip, not a bare one
        // The prize is drawn by frame 6; the limit of ten steps keeps a stopped clip from hanging
        // the test.
        for (int i = 0; i < 10 && anime->currentFrame() < 6; ++i) loop.advance(34);
        ASSERT_GE(anime->currentFrame(), 6);
        EXPECT_EQ(ClipAt(*anime, "coin_mc")->currentFrame(), c.iGroupFrame);
        for (size_t i = 0; i < c.places.size(); ++i)
            EXPECT_EQ(ClipAt(*anime, "coin_mc.coin" + std::to_string(i))->currentFrame(), c.places[i])
                << i;
        if (c.places.empty()) {
            EXPECT_EQ(TextAt(*ClipAt(*anime, "coin_mc"), "txt"), "P6");
        }
    }
}

TEST_F(DailyCheckinTest, TextsFollowThePlayersKindAndATapCloses) {
    Begin();
    for (int i = 0; i < 4; ++i)
        shell->g_mLanguageObj["DailyCheckinMsg" + std::to_string(i)] = "T" + std::to_string(i);
    auto panel = Checkin();
    // Only a "newbie" who is not a "robot" member gets the second pair of texts.
    const struct {
        const char* level;
        const char* member;
        const char* first;
        const char* second;
    } cases[] = {{"paid_user", "", "T0", "T1"}, {"experence", "", "T0", "T1"},
                 {"newbie", "robot", "T0", "T1"}, {"newbie", "", "T2", "T3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        shell->g_mPlayerParam->sId_level = c.level;
        shell->g_mPlayerParam->sMemberLevel = c.member;
        shell->bcRevHTTPRsp(SignInBody(false, 1).dump(), "SignIn");
        EXPECT_EQ(TextAt(*panel, "showtxt"), c.first);
        EXPECT_EQ(TextAt(*panel, "showtxt1"), c.second);
    }
    ASSERT_TRUE(panel->visible());
    Click(panel);
    EXPECT_FALSE(panel->visible());
}

}  // namespace
