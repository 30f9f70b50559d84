// The social window's list scroller: the flick rule, which lists scroll, the rows that take taps
// while and after a list moves, and the rows kept on the display of a long list.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/lobby_screens/social/SocialFixture.h"

namespace {

using lobby_screens::SocialUI;
using namespace socialtest;

// Checks the flick rule as plain arithmetic through FlickOf, then the same rule on real lists in
// the window. FriendList or a RankReply fills a list, Drag moves it, and Frames lets time pass
// before the layer's y and the rows are read. A y of 40 is the resting place at the top, and a
// scrolled list has a smaller y. FirstVisibleRow links that position to the rows that take taps
// and the rows that stay on the display.
TEST(SocialScrollRule, AFlickGlidesEightOrFourRowsAndIsCutAtTheEnds) {
    struct Case {
        const char* name;
        double y, direction, seconds;
        bool glide;
        double target, duration;
    };
    const double lowest = 40 + 270 - 30 * 60;  // 60 rows of 30 in an area of 270
    // Up to 0.2 s a flick runs eight rows in 1 s, and up to 0.4 s four rows in 2 s: -900 + 8 * 30
    // = -660, and -900 + 4 * 30 = -780. A target past an end is cut to it: -50 + 240 = 190 becomes
    // 40, and with just three rows left to go the glide takes 0.3 s.
    const Case cases[] = {
        {"fast down", -900, 5, 0.2, true, -660, 1},
        {"slow down", -900, 5, 0.21, true, -780, 2},
        {"fast up", -900, -5, 0.1, true, -1140, 1},
        {"slow up at the limit", -900, -5, 0.4, true, -1020, 2},
        {"fast down cut at the top, three rows to go", -50, 5, 0.1, true, 40, 0.3},
        {"fast down cut, seven and a half rows to go", -185, 5, 0.1, true, 40, 1},
        {"slow up cut at the bottom", lowest + 30, -5, 0.3, true, lowest, 0.3},
        {"no direction", -900, 0, 0.1, false, 0, 0},
        {"a drag over 0.4 s", -900, 5, 0.41, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SocialUI::Flick f = SocialUI::FlickOf(c.y, c.direction, c.seconds, 30, 40, lowest);
        EXPECT_EQ(f.bGlide, c.glide);
        // Without a glide the target and duration carry no meaning, so they are not compared.
        if (!c.glide) continue;
        EXPECT_DOUBLE_EQ(f.iTarget, c.target);
        EXPECT_DOUBLE_EQ(f.iSeconds, c.duration);
    }
}

class SocialScroll : public SocialFixture {};

TEST_F(SocialScroll, AFriendListScrollsFromOneRowMoreThanAPage) {
    // Nine friend rows fill a page and must end at the top; ten are the first count that scrolls.
    for (int rows : {9, 10}) {
        SCOPED_TRACE(rows);
        FriendList(rows);
        auto layer = Part("OrbSocialPage_mc.ListLayer_mc");
        ASSERT_EQ(social->g_mSocialItems.size(), static_cast<size_t>(rows));
        Drag(*social->g_mSocialItems[5], -90, 10, 60);  // slow: stays where the finger left it
        Frames(400);
        if (rows == 9) {
            EXPECT_EQ(layer->y(), 40);
        } else {
            EXPECT_LT(layer->y(), 40);
        }
        Close();
        // Closing alone keeps the lists for a quick reopening, so they are cleared for the next
        // pass to load its own number of rows.
        social->ClearSocialData();
    }
}

TEST_F(SocialScroll, OnATallScreenAPageHoldsTenRows) {
    auto& gct = *root->bc_g_mGCTParam;
    gct.bIsWidthScreen = false;
    gct.iMobileModifyPosX = -1;
    gct.iMobileModifyPosY = 20;
    // Measured once, before the first opening. Both passes must find exactly 40 more, so reopening
    // the window may not enlarge the area a second time.
    const double areaBefore = Part("OrbSocialPage_mc.DragArea_mc")->height();
    for (int rows : {10, 11}) {
        SCOPED_TRACE(rows);
        FriendList(rows);
        EXPECT_EQ(social->g_iPageListLines, 10);
        EXPECT_DOUBLE_EQ(Part("OrbSocialPage_mc.DragArea_mc")->height(), areaBefore + 40);
        auto layer = Part("OrbSocialPage_mc.ListLayer_mc");
        Drag(*social->g_mSocialItems[5], -90, 10, 60);
        Frames(400);
        if (rows == 10) {
            EXPECT_EQ(layer->y(), 40);
        } else {
            EXPECT_LT(layer->y(), 40);
        }
        Close();
        social->ClearSocialData();
    }
}

TEST_F(SocialScroll, NoRowTakesATapWhileTheListMovesAndTheRowsAroundTheTopDoAfter) {
    FriendList(40);
    auto layer = Part("OrbSocialPage_mc.ListLayer_mc");
    const double pitch = social->g_iListMoveHeight;
    // The pitch divides the layer's offset below, so zero must be ruled out first.
    ASSERT_GT(pitch, 0);
    Drag(*social->g_mSocialItems[3], -60, 2, 40);  // a fast flick up: 8 rows in 1 s
    // Taken at the release, after the drag's own way. The glide starts from here, which is why the
    // final y is exactly eight pitches less.
    const double released = layer->y();
    EXPECT_LT(released, 40);
    for (const auto& row : social->g_mSocialItems) EXPECT_FALSE(row->mouseEnabled());
    ASSERT_TRUE(social->Gliding());
    Frames(300);
    StageTap(*social->g_mSocialItems[12]);
    EXPECT_EQ(social->g_iListSelectItem, -1) << "no card while the list glides";
    Frames(1000);
    EXPECT_FALSE(social->Gliding());
    EXPECT_DOUBLE_EQ(layer->y(), released - 8 * pitch);
    const int first = social->FirstVisibleRow();
    // Floor rounds a negative offset away from zero, so a partly hidden top row counts as passed:
    // with a pitch of 30, an offset of -305 gives 11 although row 10 still shows in part.
    EXPECT_EQ(first, static_cast<int>(std::abs(std::floor((layer->y() - 40) / pitch))));
    StageTap(*social->g_mSocialItems[first + 1]);
    EXPECT_EQ(social->g_iListSelectItem, first + 1) << "the settled list takes taps";
    // Eleven rows take taps, from one above the first to nine below it; the one above may still be
    // partly in view.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(social->g_mSocialItems[i]->mouseEnabled(), i >= first - 1 && i <= first + 9) << i;
}

TEST_F(SocialScroll, ALongListKeepsOnlyTheRowsNearTheTopOnTheDisplay) {
    FriendList(120);
    auto layer = Part("OrbSocialPage_mc.ListLayer_mc");
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(social->g_mSocialItems[i]->parent() == layer.get(), i <= 20) << i;
    // Four fast flicks up, each 8 rows and the drag's own way; the window follows the release.
    int first = 0;
    for (int k = 0; k < 4; ++k) {
        Drag(*social->g_mSocialItems[social->FirstVisibleRow() + 2], -60, 2, 40);
        // Read before the glide runs, since the rows on display are chosen around the release
        // position. After the glide the first visible row lies further down and would not match.
        first = social->FirstVisibleRow();
        Frames(1400);
    }
    // Beyond 20 there are rows above the kept range, so the loop below also proves that rows shown
    // earlier were taken off.
    ASSERT_GT(first, 20);
    for (int i = 0; i < 120; ++i) {
        const bool inShow = i >= first - 20 && i <= first + 20;
        // Rows outside this range are left unchecked. If first were 40, rows 20 to 60 must be on
        // the layer, 0 to 19 and 61 to 89 off it, and 90 to 119 could be either.
        const bool inCheck = i >= first - 50 && i <= first + 49;
        if (inShow) {
            EXPECT_EQ(social->g_mSocialItems[i]->parent(), layer.get()) << i;
        } else if (inCheck) {
            EXPECT_EQ(social->g_mSocialItems[i]->parent(), nullptr) << i;
        }
    }
}

TEST_F(SocialScroll, RankRowsOfBoardsFourAndElevenTakeNoTaps) {
    root->g_mLobbyParam->sSocialRankTabData = "A=4=0&B=11=11&C=34=0";
    Open();
    const rt::Json players = {Member(5, "a"), Member(6, "b"), Member(7, "c")};
    // Board 34 comes last because its tap opens the card, which is not closed here; an earlier
    // turn would leave "Profile" as the work name for the boards after it.
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        const int board = social->g_iRankNo[tab];
        if (tab == 0) {
            TapTab(2);
        } else {
            Tap(*social->g_mRankTabItem[tab]);
        }
        Deliver(RankReply(board, players));
        ASSERT_EQ(social->g_mRankDataItems.size(), 3u);
        for (const auto& row : social->g_mRankDataItems) EXPECT_EQ(row->mouseEnabled(), board == 34);
        Tap(*social->g_mRankDataItems[1]);
        EXPECT_EQ(lobby->GetNowWorkName() == "Profile", board == 34);
    }
}

// Nine rows already scroll on a rank board, while nine friend rows stay put, so the two pages need
// separate limits.
TEST_F(SocialScroll, ARankBoardOfNineRowsScrolls) {
    Open();
    TapTab(2);
    rt::Json players = rt::Json::array();
    for (int i = 0; i < 9; ++i) players.push_back(Member(50 + i, "r" + std::to_string(i)));
    Deliver(RankReply(34, players));
    ASSERT_EQ(social->g_mRankDataItems.size(), 9u);
    auto layer = Part("OrbRank_mc.ListLayer_mc");
    Drag(*social->g_mRankDataItems[4], -60, 10, 60);
    Frames(400);
    EXPECT_LT(layer->y(), 40);
}

}  // namespace
