// Each game's mission list, reached inside its loaded mission package on the shell's stage: the
// rows of a step by status and game, the presses it reports, the prize animation on the manual
// clock with its cancels, and the level-up panel's text and place.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "OrbAPI/MissionInfoBase.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"
#include "tests/LayoutCheck.h"
#include "tests/modules/plugins/PluginFixture.h"

namespace {

using OrbAPI::MissionInfoBase;

// Runs the mission lists of three game packages through shared cases, with one table holding what
// differs between the games. Shown loads a package, shows it and digs out its list; the tests feed
// it made-up records, look parts up by dotted path and move the animations with Run on the manual
// clock. Button reports gather in presses once a callback is installed. Cases that loop unload the
// loader at the end of each pass, so the next Shown starts afresh.
struct Game {
    const char* sPackage;
    uint32_t iStatus0;
    uint32_t iStatus2;
    double iAnimeSeconds;  // from the slide's start to the end of the prize animation
    const char* sPrizeText;  // of "task3" and "coins"
};
// Dice draws status 0 black and status 2 grey, and the other two games do the reverse. Status 1 is
// black in each of them, so it has no column. The race animation is 1.5 s shorter and its text is
// Thai.
constexpr Game kGames[] = {{"dice_mission", MissionInfoBase::kBlack, MissionInfoBase::kGrey, 5.1,
                            "恭喜您完成「task3」任務！\r獲得coins！"},
                           {"poker_mission", MissionInfoBase::kGrey, MissionInfoBase::kBlack, 5.1,
                            "恭喜您完成「task3」任務！\r獲得coins！"},
                           {"race_mission", MissionInfoBase::kGrey, MissionInfoBase::kBlack, 3.6,
                            "สำเร็จภารกิจtask3\rท่านจะได้รับcoins！"}};

// Row i gets status i % 3, so among eight rows 1, 4 and 7 have the status that shows a claim
// button. Only the last row carries sLastPrize, which lets a test tell which step's list a prize
// text came from.
rt::Json Records(int n, std::string_view sLastPrize = "P") {
    rt::Json list = rt::Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"activity_id", 100 + i},
                        {"activity_desc", "task" + std::to_string(i)},
                        {"prize_code", i == n - 1 ? std::string(sLastPrize) : "coins"},
                        {"prize_status", i % 3}});
    return list;
}

class MissionList : public PluginFixture {
protected:
    // Gives null when the package has no controller or its child of that name is not a mission
    // list.
    std::shared_ptr<MissionInfoBase> Shown(const char* sPackage) {
        auto doc = Loaded(sPackage, 1);
        Show();
        auto view = doc->ezController();
        return view ? std::dynamic_pointer_cast<MissionInfoBase>(
                          view->getChildByName("MissionInfoUI_mc"))
                    : nullptr;
    }
    // A part of another type comes back as null and callers dereference the result directly, so T
    // must match the part: text fields need At<rt::TextField>.
    template <class T = rt::MovieClip>
    static std::shared_ptr<T> At(const std::shared_ptr<MissionInfoBase>& l, const std::string& p) {
        return std::dynamic_pointer_cast<T>(l->ViewAt(p));
    }
    static std::string Row(int i) { return "MissionFun_mc.Item" + std::to_string(i) + "_mc"; }
    // Cut to whole milliseconds, so a product just under a whole number loses one; timing checks
    // should leave a margin.
    void Run(double seconds) { loop.advance(static_cast<int64_t>(seconds * 1000)); }
    // The callback's two numbers in order of arrival: {1, 4} is a claim on row 4, {0, 0} the close
    // button.
    std::vector<std::pair<int32_t, int32_t>> presses;
    void Listen(const std::shared_ptr<MissionInfoBase>& l) {
        l->SetUIBtnCallProc([this](int32_t k, int32_t i) { presses.emplace_back(k, i); });
    }
};

TEST_F(MissionList, ShowsUpToEightRowsByStatusInEachGamesColours) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.sPackage);
        auto l = Shown(g.sPackage);
        ASSERT_NE(l, nullptr);
        // Ten records against eight rows: the last two have no row to go to.
        l->ShowMissionInfoUIData(2, Records(10), false, "tip two");
        EXPECT_EQ(At(l, "MissionFun_mc.Title_mc")->currentLabel(), "t2");
        EXPECT_EQ(At<rt::TextField>(l, "MissionFun_mc.Tip_txt")->text(), "tip two");
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const int status = i % 3;
            // The label joins step and status: row 4 at step 2 has status 4 % 3 = 1 and shows
            // "l2m1".
            EXPECT_EQ(At(l, Row(i) + ".Icon_mc")->currentLabel(),
                      "l2m" + std::to_string(status));
            auto text = At<rt::TextField>(l, Row(i) + ".Msg_txt");
            EXPECT_EQ(text->text(), "task" + std::to_string(i) + "\rcoins");
            EXPECT_EQ(text->textColor(), status == 0   ? g.iStatus0
                                         : status == 1 ? MissionInfoBase::kBlack
                                                       : g.iStatus2);
            EXPECT_EQ(At(l, Row(i) + ".Fun_mc")->visible(), status == 1);
        }
        // A shorter list leaves the rows past its end blank; step -1 changes nothing at all.
        l->ShowMissionInfoUIData(1, Records(5), true);
        l->ShowMissionInfoUIData(-1, Records(8), false, "x");
        // Still true from the call before, although the step -1 call passed false.
        EXPECT_TRUE(l->g_bShowLevelUP);
        EXPECT_EQ(At(l, "MissionFun_mc.Title_mc")->currentLabel(), "t1");
        EXPECT_EQ(At(l, Row(4) + ".Icon_mc")->currentLabel(), "l1m1");
        EXPECT_EQ(At(l, Row(5) + ".Icon_mc")->currentFrame(), 1);
        EXPECT_EQ(At<rt::TextField>(l, Row(5) + ".Msg_txt")->text(), "");
        // Row 7 showed its button in the first list (7 % 3 = 1), so this proves the shorter list
        // hides it again.
        EXPECT_FALSE(At(l, Row(7) + ".Fun_mc")->visible());
        loader->Unload();
    }
}

// The step's title and the list's buttons say what they are, in each game's package.
TEST_F(MissionList, TheTitleAndEachButtonCarryAReadableLabel) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.sPackage);
        auto l = Shown(g.sPackage);
        ASSERT_NE(l, nullptr);
        for (int step : {0, 4}) {
            l->ShowMissionInfoUIData(step, Records(3), false, "tip");
            // Row 1 is picked because its status 1 makes its claim button visible.
            for (const std::string& part :
                 {std::string("MissionFun_mc.Title_mc"), std::string("MissionFun_mc.Fun0_mc"), Row(1) + ".Fun_mc"})
                EXPECT_EQ(layoutcheck::Unlabelled(*l->ViewAt(part), *l), "") << part << " at step " << step;
        }
        loader->Unload();
    }
}

TEST_F(MissionList, ReportsCloseAndClaimPressesUntilTheClaimsAreClosed) {
    auto l = Shown("dice_mission");
    Click(*At(l, Row(1) + ".Fun_mc"));  // no callback yet: nothing
    Listen(l);
    l->ShowMissionInfoUIData(0, Records(8), false);
    auto claim = At(l, Row(4) + ".Fun_mc");
    // Pressing down moves the button to frame 2, and the click that follows brings it back to
    // frame 1.
    Click(*claim, rt::MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(claim->currentFrame(), 2);
    Click(*claim);
    EXPECT_EQ(claim->currentFrame(), 1);
    Click(*At(l, "MissionFun_mc.Fun0_mc"));
    l->CloseAllItemsListen();
    // The same button that reported before must now add nothing, so presses keeps its two entries.
    Click(*claim);
    EXPECT_EQ(presses, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {0, 0}}));
}

TEST_F(MissionList, PrizeAnimationRunsItsTimeThenOpensTheLevelUpPanel) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.sPackage);
        // presses belongs to the fixture and outlives a pass, so the previous game's entries have
        // to go.
        presses.clear();
        auto l = Shown(g.sPackage);
        Listen(l);
        l->ShowMissionInfoUIData(1, Records(3, "step one prize"), false);
        // The claim advanced the step: the list shows step 2 and the panel is to follow.
        l->ShowMissionInfoUIData(2, Records(4, "step two prize"), true);
        // Step 1 and medal 3 pick the label "l1m3" checked below. With 813 and -1 the slide starts
        // at x 814 before any time has passed, and it rests at 41 by 0.6 s.
        l->SetGetPrizeAnime(1, 3, "task3", "coins", 813, -1);
        auto anime = At(l, "PrizeUI_mc.Anime_mc");
        EXPECT_EQ(anime->x(), 814);
        EXPECT_TRUE(l->ViewAt("Mask_mc")->visible());
        EXPECT_TRUE(l->ViewAt("PrizeUI_mc")->visible());
        EXPECT_EQ(At(l, "PrizeUI_mc.Anime_mc.Medals_mc")->currentLabel(), "l1m3");
        EXPECT_EQ(At<rt::TextField>(l, "PrizeUI_mc.Anime_mc.List_mc.Msg_txt")->text(),
                  g.sPrizeText);
        Run(0.6);
        EXPECT_DOUBLE_EQ(anime->x(), 41);
        // Brackets the end by 0.1 s on each side. For dice the clock stands at 0.6 + 4.4 = 5.0 s
        // here, with the prize still up, and at 5.2 s after the next run, with it gone.
        Run(g.iAnimeSeconds - 0.7);
        EXPECT_TRUE(l->ViewAt("PrizeUI_mc")->visible());
        Run(0.2);
        EXPECT_FALSE(l->ViewAt("PrizeUI_mc")->visible());
        ASSERT_TRUE(l->ViewAt("LevelUP_mc")->visible());
        // The panel shows the last prize of the step just finished, while g_sLevelUPMsg already
        // holds the one of step 2.
        EXPECT_EQ(At<rt::TextField>(l, "LevelUP_mc.LevelUPMsg_mc.Msg_txt")->text(),
                  "step one prize");
        EXPECT_EQ(l->g_sLevelUPMsg, "step two prize");
        // Opening the panel uses the flag up, so it opens once per request.
        EXPECT_FALSE(l->g_bShowLevelUP);
        // The panel pops out elastically; at rest its only button says what it does.
        Run(1);
        EXPECT_EQ(layoutcheck::Unlabelled(*At(l, "LevelUP_mc.LevelUPMsg_mc.Fun0_mc"), *l), "");
        // The panel's button closes the panel and the cover, then reports.
        l->SetUIBtnCallProc([&](int32_t k, int32_t i) {
            // Checked inside the callback, because after the click returns nothing could tell
            // whether hiding or reporting came first. The entry in presses proves the callback
            // ran.
            EXPECT_FALSE(l->ViewAt("LevelUP_mc")->visible());
            EXPECT_FALSE(l->ViewAt("Mask_mc")->visible());
            presses.emplace_back(k, i);
        });
        Click(*At(l, "LevelUP_mc.LevelUPMsg_mc.Fun0_mc"));
        EXPECT_EQ(presses, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
        loader->Unload();
    }
}

TEST_F(MissionList, ARefreshOrAReleaseDuringTheStayCancelsThePanel) {
    auto l = Shown("race_mission");
    l->ShowMissionInfoUIData(1, Records(3), true);
    l->SetGetPrizeAnime(1, 0, "task0", "coins", 813, -1);
    Run(1.5);
    l->ShowMissionInfoUIData(1, Records(3), false);  // the same step again
    // 1.5 + 3 = 4.5 s is past the race animation's 3.6 s, so a panel that was not cancelled would
    // have opened by now.
    Run(3);
    EXPECT_FALSE(l->ViewAt("PrizeUI_mc")->visible());
    EXPECT_FALSE(l->ViewAt("LevelUP_mc")->visible());
    EXPECT_FALSE(l->ViewAt("Mask_mc")->visible());

    // The refresh above passed false, so the panel is requested again; otherwise its staying
    // hidden would prove nothing about leaving.
    l->ShowMissionInfoUIData(2, Records(3), true);
    l->SetGetPrizeAnime(1, 0, "task0", "coins", 813, -1);
    Run(1.5);
    Hide();  // the player leaves the missions
    Show();
    Run(10);
    EXPECT_FALSE(l->ViewAt("PrizeUI_mc")->visible());
    EXPECT_FALSE(l->ViewAt("LevelUP_mc")->visible());
    EXPECT_FALSE(l->ViewAt("Mask_mc")->visible());
}

TEST_F(MissionList, LevelUpPanelPopsOutOfTheDesignAreaOnWideAndTallScreens) {
    // An offset of -1 leaves the panel resting at 0 on that axis; any other value here is where it
    // rests. The start lies 72 right and 48 below the rest, as in 40 + 72 = 112. At scale 0.7 that
    // keeps the panel's point 240,160 in place, since 72 + 0.7 * 240 = 240.
    struct Fit {
        double iPosX, iPosY, iFromX, iFromY, iToX, iToY;
    };
    for (const Fit f : {Fit{40, -1, 112, 48, 40, 0}, Fit{-1, 20, 72, 68, 0, 20},
                        Fit{-1, -1, 72, 48, 0, 0}}) {
        SCOPED_TRACE(f.iPosX);
        root->bc_g_mGCTParam->iMobileModifyPosX = f.iPosX;
        root->bc_g_mGCTParam->iMobileModifyPosY = f.iPosY;
        auto l = Shown("dice_mission");
        l->ShowMissionInfoUIData(0, Records(2), true);
        l->SetGetPrizeAnime(0, 0, "task0", "coins", 813, f.iPosX);
        // Caught as it opens, at its start.
        auto panel = l->ViewAt("LevelUP_mc");
        // Steps of 1 ms catch the panel right after it opens, and the tolerances below allow for
        // the little it has moved. The 6000 ms cap lies beyond the 5.1 s dice animation, so a
        // panel that never opens fails instead of hanging.
        for (int ms = 0; ms < 6000 && !panel->visible(); ++ms) loop.advance(1);
        ASSERT_TRUE(panel->visible());
        EXPECT_NEAR(panel->x(), f.iFromX, 2);
        EXPECT_NEAR(panel->y(), f.iFromY, 2);
        EXPECT_NEAR(panel->scaleX(), 0.7, 0.02);
        Run(0.6);
        // The finished movement lands exactly on its target, so no tolerance is needed here.
        EXPECT_DOUBLE_EQ(panel->x(), f.iToX);
        EXPECT_DOUBLE_EQ(panel->y(), f.iToY);
        EXPECT_DOUBLE_EQ(panel->scaleX(), 1);
        loader->Unload();
    }
}

}  // namespace
