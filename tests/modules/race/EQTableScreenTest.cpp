// The race table's screen fit for wide, 3:2 and tall screens, the zone greeting by zone and rank,
// and the signal bar's frames by ping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

// Each case writes a screen size or player state into the root, hands the table over and reads
// back where objects landed or what the texts say. Screen has to run before HandOver, because the
// positions are checked straight after the hand-over with nothing in between to refit them. A case
// that loops leaves through EnterToLobbyUIProc, lets the loop go idle and sets sNowWorkName back
// to LobbyUI, so the next pass fetches a table built for its own values.
class RaceScreen : public RaceTableFixture {
protected:
    void Screen(bool bWide, double w, double h) {
        auto& g = *root->bc_g_mGCTParam;
        g.bIsWidthScreen = bWide;
        g.iMobileStageW = w;
        g.iMobileStageH = h;
    }
};

TEST_F(RaceScreen, WideScreensMoveTheLeftAnchoredObjectsAndTheMenuButtonOnlyAboveThirty) {
    struct Case {
        double w;
        double menuY;
    };
    // The two widths stand on either side of the limit: 510 gives an extra of exactly 30 and the
    // button stays at 63, 511 gives 31 and it moves to 5.5.
    for (const Case& c : {Case{510, 63}, Case{511, 5.5}}) {
        SCOPED_TRACE(c.w);
        Screen(true, c.w, 320);
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        HandOver();
        auto t = Table();
        const double extra = c.w - 480;
        EXPECT_DOUBLE_EQ(t->g_moveGameStageX, extra);
        EXPECT_DOUBLE_EQ(t->g_GameUI->x(), extra);
        EXPECT_DOUBLE_EQ(t->g_GameStage->x(), extra);
        // The panel's shift cancels the layer's: at 510 the layer is at 30 and the panel at -30.
        EXPECT_DOUBLE_EQ(t->playerPanel_mc->x(), -extra) << "kept at the screen's left edge";
        EXPECT_DOUBLE_EQ(t->list_mc->x(), -300 - extra);
        EXPECT_DOUBLE_EQ(t->betPanel_mc->x(), 6) << "moves right with the layer";
        EXPECT_DOUBLE_EQ(t->showOP_mc->x(), 70 - extra / 2);
        EXPECT_DOUBLE_EQ(t->g_Message->x(), 240 + extra / 2) << "stays centred";
        EXPECT_DOUBLE_EQ(t->playerList->x(), extra / 2) << "the zone's player list stays centred";
        EXPECT_DOUBLE_EQ(t->backHome_btn->y(), c.menuY);
        EXPECT_DOUBLE_EQ(t->light_mc1->scaleY(), 1.2);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceScreen, ThreeToTwoAndTallScreensTakeTheOtherBranch) {
    struct Case {
        double h;
    };
    // 480 by 320 is exactly 3:2, so extra is 0 and no offset shows; there the 1.4 scale, against
    // 1.2 on wide screens, tells which branch ran. At 360 extra is 40, which puts the background
    // at 120 and the message at 180.
    for (const Case& c : {Case{320}, Case{360}}) {
        SCOPED_TRACE(c.h);
        Screen(false, 480, c.h);
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        HandOver();
        auto t = Table();
        const double extra = c.h - 320;
        EXPECT_DOUBLE_EQ(t->g_moveGameStageX, 0);
        EXPECT_DOUBLE_EQ(t->g_moveGameStageY, extra);
        EXPECT_DOUBLE_EQ(t->g_GameUI->y(), extra) << "the bottom bar goes to the bottom";
        EXPECT_DOUBLE_EQ(t->betPanel_mc->y(), -2 - extra) << "the bet panel stays at the top";
        EXPECT_DOUBLE_EQ(t->raceBG_mc->y(), 160 - extra);
        // The button's y is relative to the moved layer, so the two are added: at 360 the sum is
        // 83, with 40 of it from the layer.
        EXPECT_DOUBLE_EQ(t->backHome_btn->y() + t->g_GameUI->y(), 63 + extra / 2);
        EXPECT_DOUBLE_EQ(t->g_Message->y(), 160 + extra / 2);
        EXPECT_DOUBLE_EQ(t->light_mc1->scaleY(), 1.4) << "even at exactly 3:2";
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceScreen, TheGreetingFollowsTheZoneAndTheRank) {
    struct Case {
        bool bSmall;
        const char* level;
        const char* zone;
        const char* msg;
    };
    // In the small zone an unknown title is greeted like 書僮. The last row repeats 書僮 outside the
    // small zone to show that the zone decides there, not the rank.
    for (const Case& c : {Case{true, "書僮", "เขตซ้อมวิ่ง", "first steps"},
                          Case{true, "no such title", "เขตซ้อมวิ่ง", "first steps"},
                          Case{true, "書生", "เขตซ้อมวิ่ง", "welcome back"},
                          Case{true, "太上皇", "เขตซ้อมวิ่ง", "welcome back"},
                          Case{false, "書僮", "เขตโปรม้า", "pro zone"}}) {
        SCOPED_TRACE(c.level);
        root->g_mZoneParam->EQ_smallzone = c.bSmall;
        root->g_mPlayerParam->sPlayerLevel = c.level;
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        HandOver();
        EXPECT_EQ(TextAt("backPanel_mc.zone_mc"), c.zone);
        EXPECT_EQ(TextAt("playerPanel_mc.show_txt"), c.msg);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceScreen, ThePingPicksTheSignalFrame) {
    HandOver();
    auto t = Table();
    struct Case {
        double ms;
        const char* label;
    };
    // The upper bound of each band belongs to it: 100 is still n0 and 100.5 is n1, 1500 is still
    // n3 and 1501 is n4.
    for (const Case& c : {Case{0, "n0"}, Case{100, "n0"}, Case{100.5, "n1"}, Case{300, "n1"},
                          Case{600, "n2"}, Case{1500, "n3"}, Case{1501, "n4"}, Case{30000, "n4"}}) {
        Module()->ezUpdateRspPingInfo(c.ms);
        EXPECT_EQ(t->signal_mc->currentFrameLabel(), c.label) << c.ms;
    }
    Module()->ezUpdateRspPingInfo(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(t->signal_mc->currentFrameLabel(), "n4") << "not a number changes nothing";
}

}  // namespace
}  // namespace racetest
