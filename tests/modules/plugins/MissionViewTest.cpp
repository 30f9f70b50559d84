// Each game's mission view inside its loaded mission package, fed through the package's
// SetMissionData as the lobby feeds it: the first call, the tips, the add-message put once, a
// claim answered on the same step, an advance, 3 to 4 with a claim, a finished step without an
// advance, a claim index past the answered list, and the claim presses by status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OrbAPI/MissionViewBase.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"
#include "tests/LayoutCheck.h"
#include "tests/modules/plugins/PluginFixture.h"

namespace {

using OrbAPI::MissionViewBase;

constexpr const char* kAdd = "Congrats!\n\n";

rt::Json List(int n, int claimed = -1, int claimable = -1) {
    rt::Json list = rt::Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"activity_id", 500 + i},
                        {"activity_desc", "task" + std::to_string(i)},
                        {"prize_code", "prize" + std::to_string(i)},
                        {"prize_status", i == claimed ? 2 : i == claimable ? 1 : 0}});
    return list;
}

class MissionView : public PluginFixture {
protected:
    std::shared_ptr<MissionViewBase> Shown(const char* sPackage) {
        doc = Loaded(sPackage, 1);
        Show();
        return doc->ezControllerAs<MissionViewBase>();
    }
    void Data(int32_t iStep, const rt::Json& list) {
        doc->callMethod("SetMissionData",
                        {rt::Value(iStep), rt::Value(list), rt::Value(kAdd),
                         rt::Value(rt::Json::array({"tip one", "tip two", "tip three"}))});
    }
    static std::string Label(const std::shared_ptr<MissionViewBase>& v, const std::string& p) {
        auto mc = std::dynamic_pointer_cast<rt::MovieClip>(v->List()->ViewAt(p));
        return mc ? mc->currentLabel() : "?";
    }
    static std::string Text(const std::shared_ptr<MissionViewBase>& v, const std::string& p) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(v->List()->ViewAt(p));
        return t ? t->text() : "?";
    }
    static bool PrizePlays(const std::shared_ptr<MissionViewBase>& v) {
        return v->List()->ViewAt("PrizeUI_mc")->visible();
    }
    std::shared_ptr<OrbAPI::PluginDocument> doc;
};

struct ViewGame {
    const char* sPackage;
    bool bFunAdWhenDone;
};
constexpr ViewGame kViewGames[] = {
    {"dice_mission", true}, {"poker_mission", false}, {"race_mission", false}};

TEST_F(MissionView, StepsClaimsAndAdvancesInEachGame) {
    for (const ViewGame& g : kViewGames) {
        SCOPED_TRACE(g.sPackage);
        auto v = Shown(g.sPackage);
        ASSERT_NE(v, nullptr);
        auto list = v->List();
        // The first call: the step's list, no level-up, the step's tip, the add-message once.
        Data(0, List(3, -1, 1));
        EXPECT_EQ(Text(v, "MissionFun_mc.Tip_txt"), "");
        Data(1, List(3, -1, 1));
        Data(1, List(3, -1, 1));
        EXPECT_EQ(Label(v, "MissionFun_mc.Title_mc"), "t1");
        EXPECT_EQ(Text(v, "MissionFun_mc.Tip_txt"), "tip one");
        EXPECT_EQ(Text(v, "MissionFun_mc.Item2_mc.Msg_txt"), "task2\rCongrats!\r\rprize2");
        EXPECT_FALSE(list->g_bShowLevelUP);
        // A claim answered on the same step with the row claimed: the medal of that row.
        v->MissionInfoBtnProc(1, 1);
        EXPECT_EQ(v->g_iPrizeMissionIndex, 1);
        EXPECT_TRUE(v->g_bGetPrizeFinish);
        Data(1, List(3, 1, 2));
        EXPECT_FALSE(v->g_bGetPrizeFinish);
        EXPECT_EQ(v->g_iPrizeMissionIndex, -1);
        EXPECT_TRUE(PrizePlays(v));
        EXPECT_EQ(Label(v, "PrizeUI_mc.Anime_mc.Medals_mc"), "l1m1");
        loop.advance(6000);
        // An advance: step 2's list with the level-up flag, the medal of step 1's row.
        v->MissionInfoBtnProc(1, 2);
        Data(2, List(3, -1, 0));
        EXPECT_EQ(Label(v, "MissionFun_mc.Title_mc"), "t2");
        EXPECT_EQ(Text(v, "MissionFun_mc.Tip_txt"), "tip two");
        EXPECT_TRUE(list->g_bShowLevelUP);
        EXPECT_EQ(Label(v, "PrizeUI_mc.Anime_mc.Medals_mc"), "l1m2");
        loop.advance(6000);
        // A claim that ends step 3: step 3's list stays with the row claimed, then the panel.
        Data(3, List(3, -1, 0));
        loop.advance(6000);
        v->MissionInfoBtnProc(1, 0);
        Data(4, rt::Json::array());
        EXPECT_EQ(Label(v, "MissionFun_mc.Title_mc"), "t3");
        EXPECT_EQ(Label(v, "MissionFun_mc.Item0_mc.Icon_mc"), "l3m2");
        EXPECT_EQ(Text(v, "MissionFun_mc.Item2_mc.Msg_txt"), "task2\rCongrats!\r\rprize2");
        EXPECT_TRUE(list->g_bShowLevelUP);
        EXPECT_EQ(Label(v, "PrizeUI_mc.Anime_mc.Medals_mc"), "l3m0");
        loop.advance(6000);
        // Step 4 again, no advance: the finished-steps page.
        Data(4, rt::Json::array());
        EXPECT_EQ(v->FunAd()->visible(), g.bFunAdWhenDone);
        EXPECT_EQ(list->visible(), !g.bFunAdWhenDone);
        loader->Unload();
    }
}

TEST_F(MissionView, AClaimIndexPastTheAnsweredListStartsNothingAndIsForgotten) {
    auto v = Shown("dice_mission");
    Data(1, List(3, -1, 2));
    v->MissionInfoBtnProc(1, 2);
    Data(1, List(1, 0));
    EXPECT_FALSE(PrizePlays(v));
    EXPECT_EQ(v->g_iPrizeMissionIndex, -1);
    // An answer that leaves the row claimable: no animation, the row can be claimed again.
    Data(1, List(3, -1, 2));
    v->MissionInfoBtnProc(1, 2);
    Data(1, List(3, -1, 2));
    EXPECT_FALSE(PrizePlays(v));
    EXPECT_TRUE(v->List()->ViewAt("MissionFun_mc.Item2_mc.Fun_mc")->visible());
}

TEST_F(MissionView, PressesOnClaimedOrUnfinishedRowsOnlyShowTheirMessage) {
    auto v = Shown("poker_mission");
    root->g_mLanguageObj["MissionMsg0"] = "already claimed";
    root->g_mLanguageObj["MissionMsg1"] = "not done yet";
    Data(1, List(3, 0, 2));
    v->MissionInfoBtnProc(1, 0);
    v->MissionInfoBtnProc(1, 1);
    ASSERT_EQ(root->boxes.size(), 2u);
    EXPECT_EQ(root->boxes[0].sMeg, "already claimed");
    EXPECT_EQ(root->boxes[1].sMeg, "not done yet");
    EXPECT_EQ(v->g_iPrizeMissionIndex, -1);
    // A claimable row: the claim buttons of every row go off until the answer.
    v->MissionInfoBtnProc(1, 2);
    EXPECT_EQ(v->g_iPrizeMissionIndex, 2);
    EXPECT_TRUE(v->List()->ezListenList()->empty() ||
                std::none_of(v->List()->ezListenList()->begin(), v->List()->ezListenList()->end(),
                             [](const std::string& e) { return e.find("Item") != std::string::npos; }));
}

// The dice game's panel opens over its zone list: its title, its close button and a row's claim
// button each carry a label a player can read (on a wide stage the close button comes nearer the
// title).
TEST_F(MissionView, TheDicePanelsTitleAndButtonsAreLabelled) {
    auto v = Shown("dice_mission");
    Data(1, List(3, -1, 1));
    Data(1, List(3, -1, 1));
    auto panel = v->List()->ViewAt("MissionFun_mc");
    ASSERT_TRUE(panel);
    for (const char* path : {"MissionFun_mc.Title_mc", "MissionFun_mc.Fun0_mc", "MissionFun_mc.Item1_mc.Fun_mc"}) {
        SCOPED_TRACE(path);
        auto control = v->List()->ViewAt(path);
        ASSERT_TRUE(control && control->visible());
        EXPECT_EQ(layoutcheck::Unlabelled(*control, *panel), "");
    }
}

}  // namespace
