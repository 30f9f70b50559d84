// The dice table's panels on the real table: the win history's tabs and rows, the draw history's
// rows by kind, the menu's presses, the gift dialog's variants and ways out, the bet-record
// dialog's bar, and the dialog layer's mask with two dialogs open. Presses go through the stage
// where a player's finger would land, so a covered control fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGameUI;
using modules::dice::DCEGGetPrizeData;

class DicePanels : public DiceTableFixture {
protected:
    // The base set-up has to run first because it provides root, whose language table is filled
    // here. The texts differ, so a test can tell which key a dialog picked. Two markers matter:
    // "&&" in GameMsg30 reaches the gift dialog as a carriage return, and "&p0" in GameMsg27 is
    // replaced by the bet amount.
    void SetUp() override {
        DiceTableFixture::SetUp();
        auto& lang = root->g_mLanguageObj;
        lang["GameMsg9"] = "the server plays for you; leave?";
        lang["GameMsg21"] = "member text";
        lang["GameMsg30"] = "general&&text";
        lang["GameMsg26"] = "rule zero";
        lang["GameMsg33"] = "rule one";
        lang["GameMsg27"] = "bet &p0 so far";
    }
    // The table with its curtain open, as after the first roll.
    std::shared_ptr<DCEGameUI> Open() {
        // The roll opens the wait board, and 3000 ms on the manual clock is enough for it to be
        // hidden. The check below is an EXPECT because GoogleTest's ASSERT macros cannot be used
        // in a function that returns a value.
        auto t = Running();
        DeliverOne(Roll());
        loop.advance(3000);
        EXPECT_FALSE(t->ViewAt("DNInfo_mc.WaitBoard_mc")->visible());
        // The exchange menu the first roll opened is closed, as a tap beside it does.
        t->SetChangeChipUIStatus(false);
        return t;
    }
    // A tap through the stage at the middle of the control.
    void Press(const std::shared_ptr<DCEGameUI>& t, const std::string& path) {
        // The bounds are used as stage coordinates, so a control at x 100 with width 40 is clicked
        // at 120. A failed ASSERT ends this helper but not the calling test, which goes on without
        // the click.
        auto c = t->ViewAt(path);
        ASSERT_NE(c, nullptr) << path;
        ASSERT_TRUE(Shown(t, path)) << path << " is not shown";
        const rt::Rectangle r = c->getBounds(nullptr);
        stage.click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Walks from the control up to the table, and one hidden parent is enough for false. The
    // table's own flag is not looked at.
    static bool Shown(const std::shared_ptr<DCEGameUI>& t, const std::string& path) {
        for (auto v = t->ViewAt(path); v && v.get() != t.get();
             v = v->parent() ? v->parent()->shared_from_this() : nullptr)
            if (!v->visible()) return false;
        // The loop has moved v away from the control, so the path is looked up again; a path that
        // finds nothing skips the loop and gives false here.
        return t->ViewAt(path) != nullptr;
    }
    // Gives the frame's label, or its number when it has none, so "p4" is a labelled picture and
    // "1" an unlabelled first frame. A missing clip gives "?".
    std::string Frame(const std::shared_ptr<DCEGameUI>& t, const std::string& path) {
        auto c = t->ClipAt(path);
        if (!c) return "?";
        const std::string label = c->currentFrameLabel();
        return label.empty() ? std::to_string(c->currentFrame()) : label;
    }
    size_t Played(const std::string& name) const {
        return static_cast<size_t>(std::count_if(
            mixer.records().begin(), mixer.records().end(), [&](const rt::MixRecord& r) {
                return r.what == rt::MixRecord::What::Play && r.sound == name;
            }));
    }
    // Row i has the time "10:i", so the text on screen tells which row it is: the first row of
    // page 2 reads "10:10". The empty fifth field means no server text.
    static std::vector<DCEGGetPrizeData> WinRows(int n) {
        std::vector<DCEGGetPrizeData> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({"10:" + std::to_string(i), 100, 0, 100, "", {1, 2, 3}});
        return rows;
    }
};

struct TabCase {
    const char* name;
    int rows;
    std::vector<std::string> labels;  // Tab0 to Tab2, "" when hidden
    int pressTab;                     // a tab to press, -1 for none
    std::string firstRowAfter;        // Item0's time after that press
};

class DiceWinHistoryTabs : public DicePanels, public ::testing::WithParamInterface<TabCase> {};

// The rows are put straight into the table's data and the dialog is opened by a call, so this
// covers paging without the menu or a packet. They have to be in place first, as the tabs are
// checked right after opening.
TEST_P(DiceWinHistoryTabs, LabelThePagesAndTurnThem) {
    const TabCase& c = GetParam();
    auto t = Open();
    t->g_mDCEParam->mGetPrizeData = WinRows(c.rows);
    t->SetGetPrizeUIStatus(true, true);
    for (int i = 0; i < 3; ++i) {
        const std::string tab = "MFunUI0_mc.GetPrizeUI_mc.Tab" + std::to_string(i) + "_mc";
        EXPECT_EQ(Shown(t, tab), !c.labels[size_t(i)].empty()) << tab;
        if (Shown(t, tab)) {
            EXPECT_EQ(Text(t, tab + ".Label_txt"), c.labels[size_t(i)]) << tab;
        }
    }
    if (c.rows == 0) {
        EXPECT_EQ(Text(t, "MFunUI0_mc.GetPrizeUI_mc.Item0_mc.Time_txt"), "");
        EXPECT_EQ(Frame(t, "MFunUI0_mc.GetPrizeUI_mc.Item0_mc.Dice0_mc"), "1");
    }
    if (c.pressTab < 0) return;
    // Cleared here so that the counts below start at this press. They are not cleared again before
    // the second press, so a count still at 1 proves that press silent.
    mixer.clearRecords();
    Press(t, "MFunUI0_mc.GetPrizeUI_mc.Tab" + std::to_string(c.pressTab) + "_mc");
    EXPECT_EQ(Text(t, "MFunUI0_mc.GetPrizeUI_mc.Item0_mc.Time_txt"), c.firstRowAfter);
    EXPECT_EQ(Played("DCE_SE_Tab"), 1u);
    EXPECT_EQ(Frame(t, "MFunUI0_mc.GetPrizeUI_mc.Tab" + std::to_string(c.pressTab) + "_mc"), "2");
    // The selected tab again: nothing, not even a sound.
    Press(t, "MFunUI0_mc.GetPrizeUI_mc.Tab" + std::to_string(c.pressTab) + "_mc");
    EXPECT_EQ(Played("DCE_SE_Tab"), 1u);
    // Eleven rows leave 11 - 10 = 1 for the second page, so its second item must be blank rather
    // than keep the text of another row.
    if (c.rows == 11) {
        EXPECT_EQ(Text(t, "MFunUI0_mc.GetPrizeUI_mc.Item1_mc.Time_txt"), "") << "one row on page 2";
    }
}

// Pages hold ten rows and fill the tabs from the right end: 11 rows make two pages on Tab1 and
// Tab2 with Tab0 hidden, 30 rows use all three. Pressing Tab2 then starts at row index 10,
// "10:10", or at index 20, "10:20".
INSTANTIATE_TEST_SUITE_P(
    Rows, DiceWinHistoryTabs,
    ::testing::Values(TabCase{"None", 0, {"", "", ""}, -1, ""},
                      TabCase{"Eleven", 11, {"", "1 ~ 10", "11"}, 2, "10:10"},
                      TabCase{"Thirty", 30, {"1 ~ 10", "11 ~ 20", "21 ~ 30"}, 2, "10:20"}),
    [](const ::testing::TestParamInfo<TabCase>& i) { return std::string(i.param.name); });

TEST_F(DicePanels, WinRowsShowTheServersTextOrTheirOwnNumbersAndOpenOnlyWhenGrown) {
    auto t = Open();
    // The first row carries a colon-separated server text, which is shown split over three fields;
    // the second has none, so its numbers 700, 300 and 1000 are shown. The last list is the dice,
    // where 0 is the gold die.
    t->g_mDCEParam->mGetPrizeData = {{"21:05", 4000, 1000, 5000, "4000:1000:5000", {3, 3, 0}},
                                     {"21:06", 700, 300, 1000, "", {4, 5, 6}}};
    Press(t, "TableControl_mc.Fun1_btn");
    Press(t, "TableControl_mc.GameFunUI_mc.Fun2_btn");
    EXPECT_FALSE(Shown(t, "TableControl_mc.GameFunUI_mc")) << "a menu button closes the menu";
    const std::string row0 = "MFunUI0_mc.GetPrizeUI_mc.Item0_mc.";
    EXPECT_EQ(Text(t, row0 + "BetWin_txt") + "|" + Text(t, row0 + "GWRate_txt") + "|" +
                  Text(t, row0 + "TotalWin_txt"),
              "4000|1000|5000");
    // The letter before the point tells the picture set: "s" marked, "p" plain. Dice 3, 3, 0 give
    // s3, s3, s0, while 4, 5, 6 below stay plain.
    EXPECT_EQ(
        Frame(t, row0 + "Dice0_mc") + Frame(t, row0 + "Dice1_mc") + Frame(t, row0 + "Dice2_mc"),
        "s3s3s0")
        << "two equal and the gold die: marked";
    const std::string row1 = "MFunUI0_mc.GetPrizeUI_mc.Item1_mc.";
    EXPECT_EQ(Text(t, row1 + "BetWin_txt") + "|" + Text(t, row1 + "GWRate_txt") + "|" +
                  Text(t, row1 + "TotalWin_txt"),
              "700|300|1000");
    EXPECT_EQ(Frame(t, row1 + "Dice0_mc") + Frame(t, row1 + "Dice2_mc"), "p4p6");
    EXPECT_TRUE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible());
    // While it grows its close button has no handler.
    Press(t, "MFunUI0_mc.GetPrizeUI_mc.Fun0_btn");
    EXPECT_TRUE(Shown(t, "MFunUI0_mc.GetPrizeUI_mc"));
    // 600 ms lets the dialog finish growing to scale 1; after that the same press that did nothing
    // above closes it and takes the mask away.
    loop.advance(600);
    EXPECT_DOUBLE_EQ(t->ViewAt("MFunUI0_mc.GetPrizeUI_mc")->scaleX(), 1);
    Press(t, "MFunUI0_mc.GetPrizeUI_mc.Fun0_btn");
    EXPECT_FALSE(Shown(t, "MFunUI0_mc.GetPrizeUI_mc"));
    EXPECT_FALSE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible());
}

// The mask is shared by the dialogs in this layer, so closing one must not hide it while another
// is open. Here two open, the first closes, and the mask may go with the second.
TEST_F(DicePanels, TheMaskStaysWhileAnyDialogIsOpen) {
    auto t = Open();
    t->SetGetPrizeUIStatus(true, true);
    t->SetActivityPrizeUIStatus(true, 1, "500 coins");
    t->SetGetPrizeUIStatus(false, true);
    EXPECT_TRUE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible()) << "the prize dialog is still open";
    Press(t, "MFunUI0_mc.ActivityPrize_mc.Fun0_btn");
    EXPECT_FALSE(Shown(t, "MFunUI0_mc.ActivityPrize_mc"));
    EXPECT_FALSE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible());
}

struct DrawCase {
    const char* name;
    std::vector<int32_t> dice;
    std::string point;
    int frame;
    std::string pictures;
};

class DiceDrawRows : public DicePanels, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DiceDrawRows, ShowTheKindOfTheDraw) {
    const DrawCase& c = GetParam();
    auto t = Open();
    // The record is two parallel arrays, times and dice, and the braces around c.dice make it the
    // one draw of the outer array. A refused record ends the test here.
    ASSERT_TRUE(
        t->SetOpenPrizeRecord({{"draw_times", {"6:14:21:05:09"}}, {"draw_dice", {c.dice}}}));
    Press(t, "TableControl_mc.Fun2_btn");
    const std::string row = "TableControl_mc.OpenPrizeUI_mc.Info0_mc.";
    ASSERT_TRUE(Shown(t, row + "Point_txt"));
    EXPECT_EQ(Text(t, row + "Point_txt"), c.point);
    EXPECT_EQ(Frame(t, row + "Type_mc"), std::to_string(c.frame));
    EXPECT_EQ(Frame(t, row + "Bg_mc"), std::to_string(c.frame));
    EXPECT_EQ(Frame(t, row + "Dice0_mc") + Frame(t, row + "Dice1_mc") + Frame(t, row + "Dice2_mc"),
              c.pictures);
    EXPECT_FALSE(Shown(t, "TableControl_mc.OpenPrizeUI_mc.Info1_mc"));
}

// The kind follows from the dice. A 0 gives frame 4 and no point, with the other two marked when
// they match (3, 3) and plain when not (2, 5). Three 4s show the point 4 on frame 3, not the sum
// 12. Otherwise the point is the sum: 1 + 2 + 4 = 7 on frame 1, 6 + 5 + 1 = 12 on frame 2. In the
// last case the die with 7 stays on its unlabelled frame 1 while the sum 10 is still shown.
INSTANTIATE_TEST_SUITE_P(Draws, DiceDrawRows,
                         ::testing::Values(DrawCase{"GoldPair", {3, 3, 0}, "", 4, "s3s3s0"},
                                           DrawCase{"GoldNoPair", {2, 5, 0}, "", 4, "p2p5s0"},
                                           DrawCase{"Triple", {4, 4, 4}, "4", 3, "s4s4s4"},
                                           DrawCase{"Small", {1, 2, 4}, "7", 1, "p1p2p4"},
                                           DrawCase{"Big", {6, 5, 1}, "12", 2, "p6p5p1"},
                      // A point the pictures lack shows no die instead of failing the panel.
                      DrawCase{"PointOffThePictures", {7, 1, 2}, "10", 1, "1p1p2"}),
                         [](const ::testing::TestParamInfo<DrawCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(DicePanels, DrawHistoryWithoutRowsShowsItsTabsAndTakesTheServersAnswer) {
    auto t = Open();
    Press(t, "TableControl_mc.Fun2_btn");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Shown(t, "TableControl_mc.OpenPrizeUI_mc.Tab" + std::to_string(i) + "_mc"));
    EXPECT_FALSE(Shown(t, "TableControl_mc.OpenPrizeUI_mc.Info0_mc"));
    mixer.clearRecords();
    Press(t, "TableControl_mc.OpenPrizeUI_mc.Tab1_mc");
    EXPECT_EQ(Played("DCE_SE_Tab"), 0u) << "a tab without a page takes no press";
    // The answer to the query refreshes the open panel.
    rt::Json answer = {{"proto", "DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL"},
                       {"draw_times", rt::Json::array()},
                       {"draw_dice", rt::Json::array()}};
    // Time i and dice i belong to the same draw, so the arrays grow together. Twelve draws make
    // ten rows on the first page and two on the second.
    for (int i = 0; i < 12; ++i) {
        answer["draw_times"].push_back("1:2:10:" + std::to_string(10 + i) + ":00");
        answer["draw_dice"].push_back({1, 2, 3});
    }
    DeliverOne(answer);
    EXPECT_EQ(t->g_mDCEParam->mOpenPrizeData.size(), 12u);
    // The tenth row shows without reopening the panel. Here pages fill the tabs from the left, so
    // Tab1 is page 2, with rows Info0 and Info1.
    EXPECT_TRUE(Shown(t, "TableControl_mc.OpenPrizeUI_mc.Info9_mc"));
    Press(t, "TableControl_mc.OpenPrizeUI_mc.Tab1_mc");
    EXPECT_EQ(Played("DCE_SE_Tab"), 1u);
    EXPECT_TRUE(Shown(t, "TableControl_mc.OpenPrizeUI_mc.Info1_mc"));
    EXPECT_FALSE(Shown(t, "TableControl_mc.OpenPrizeUI_mc.Info2_mc"));
    Press(t, "TableControl_mc.OpenPrizeUI_mc.Fun0_btn");
    EXPECT_FALSE(Shown(t, "TableControl_mc.OpenPrizeUI_mc"));
}

TEST_F(DicePanels, MenuSwitchesStayOpenAndItsLeaveAsksFirst) {
    auto t = Open();
    auto& p = *t->g_mDCEParam;
    // All three are set because one switch covers them: "3" counts as on, showing frame 1, and the
    // press takes all to "0" and frame 2.
    p.sBGMusic = p.sSoundEff = p.sVoice = "3";
    auto setting = root->bc_g_mLocalSetting;
    ASSERT_TRUE(setting);
    setting->bShowGuildChat = true;
    Press(t, "TableControl_mc.Fun1_btn");
    EXPECT_EQ(Frame(t, "TableControl_mc.GameFunUI_mc.Fun1_mc"), "1");
    EXPECT_EQ(Frame(t, "TableControl_mc.GameFunUI_mc.Fun2_mc"), "1");
    Press(t, "TableControl_mc.GameFunUI_mc.Fun1_mc");
    EXPECT_EQ(p.sBGMusic + p.sSoundEff + p.sVoice, "000");
    EXPECT_EQ(Frame(t, "TableControl_mc.GameFunUI_mc.Fun1_mc"), "2");
    Press(t, "TableControl_mc.GameFunUI_mc.Fun2_mc");
    EXPECT_FALSE(setting->bShowGuildChat);
    EXPECT_TRUE(Shown(t, "TableControl_mc.GameFunUI_mc")) << "the switches leave the menu open";
    // A tap outside the menu closes it without a sound.
    mixer.clearRecords();
    Press(t, "TableControl_mc.GameFunUI_mc.Fun0_mc");
    EXPECT_FALSE(Shown(t, "TableControl_mc.GameFunUI_mc"));
    EXPECT_EQ(Played("DCE_SE_Button"), 0u);

    // The leave asks, with the auto-play wording while the server plays.
    p.iAutoMode = 1;
    root->boxes.clear();
    Press(t, "TableControl_mc.Fun1_btn");
    Press(t, "TableControl_mc.GameFunUI_mc.Fun1_btn");
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sType, "LeaveGame");
    EXPECT_EQ(root->boxes[0].sMeg, "the server plays for you; leave?");
    EXPECT_EQ(root->boxes[0].iBtnMode, 1);
    EXPECT_TRUE(Sent("GCT2GWY_NTF_LEAVE_TABLE").empty()) << "nothing before the confirm";
    ASSERT_TRUE(root->boxes[0].mFun);
    // Calling the stored function stands in for the confirm button. The notice reaches the gateway
    // later, so the loop is pumped until it is there.
    root->boxes[0].mFun({});
    ASSERT_TRUE(loop.pumpUntil([&] { return !Sent("GCT2GWY_NTF_LEAVE_TABLE").empty(); }));
}

struct GiftCase {
    const char* name;
    int32_t code;
    int32_t level;
    std::string text;
    bool title;
    bool third;
};

class DiceGiftDialog : public DicePanels, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(DiceGiftDialog, ShowsTheTextAndButtonsForTheMember) {
    const GiftCase& c = GetParam();
    auto t = Open();
    t->g_mDCEParam->iGameCode = c.code;
    root->g_mPlayerParam->iMemberLVIndex = c.level;
    t->SetGame2GiftMsgUIStatus(true);
    EXPECT_EQ(Text(t, "MFunUI0_mc.Game2GiftMsgUI_mc.MsgWin_txt"), c.text);
    EXPECT_EQ(Shown(t, "MFunUI0_mc.Game2GiftMsgUI_mc.Title_txt"), c.title);
    EXPECT_EQ(Shown(t, "MFunUI0_mc.Game2GiftMsgUI_mc.Fun2_btn"), c.third);
    EXPECT_TRUE(Shown(t, "MFunUI0_mc.Game2GiftMsgUI_mc.Fun1_btn"));
}

// With code 0, level 3 gets the member text with no title and no third button, and level 2 the
// general text with both. Code 2 shows the general text even at level 5, without the title but
// with the third button.
INSTANTIATE_TEST_SUITE_P(
    Members, DiceGiftDialog,
    ::testing::Values(GiftCase{"Code0Level3", 0, 3, "member text", false, false},
                      GiftCase{"Code0Level2", 0, 2, "general\rtext", true, true},
                      GiftCase{"Code2", 2, 5, "general\rtext", false, true}),
    [](const ::testing::TestParamInfo<GiftCase>& i) { return std::string(i.param.name); });

TEST_F(DicePanels, GiftDialogHoldsBackBoxesUntilAButtonAndItsWaysOut) {
    auto t = Open();
    root->boxes.clear();
    t->SetGame2GiftMsgUIStatus(true);
    EXPECT_TRUE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible());
    // A message box asked for while the gift dialog shows is dropped, not kept: after closing, a
    // second request leaves exactly one box in the list.
    t->ezSetMegBoxStatus(true, "Normal", "while it grows", 0);
    EXPECT_TRUE(root->boxes.empty()) << "no box while the dialog shows";
    Press(t, "MFunUI0_mc.Game2GiftMsgUI_mc.Fun0_btn");
    EXPECT_TRUE(Shown(t, "MFunUI0_mc.Game2GiftMsgUI_mc")) << "its buttons work once grown";
    loop.advance(600);
    Press(t, "MFunUI0_mc.Game2GiftMsgUI_mc.Fun0_btn");
    EXPECT_FALSE(Shown(t, "MFunUI0_mc.Game2GiftMsgUI_mc"));
    EXPECT_FALSE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible());
    EXPECT_FALSE(LeftTable()) << "staying stays";
    t->ezSetMegBoxStatus(true, "Normal", "after the button", 0);
    ASSERT_EQ(root->boxes.size(), 1u);

    // The store: the flag for the lobby, the leave notice, and away.
    t->SetGame2GiftMsgUIStatus(true);
    loop.advance(600);
    Press(t, "MFunUI0_mc.Game2GiftMsgUI_mc.Fun1_btn");
    // The lobby takes the store flag as it shows again (and clears it), so only its setting is
    // seen.
    EXPECT_TRUE(HasLine("SetGame2GiftMsgUIBtnProc : 1"));
    EXPECT_FALSE(HasLine("SetGame2GiftMsgUIBtnProc : No GameParam"));
    ASSERT_TRUE(loop.pumpUntil([&] { return !Sent("GCT2GWY_NTF_LEAVE_TABLE").empty(); }));
    EXPECT_TRUE(LeftTable());
}

TEST_F(DicePanels, TheReleaseClosesTheGiftDialog) {
    auto t = Open();
    t->SetGame2GiftMsgUIStatus(true);
    loop.advance(600);
    // Taken before the removal so the dialog can still be checked afterwards. It must be visible
    // at this point, or finding it hidden later would prove nothing.
    auto gift = t->ViewAt("MFunUI0_mc.Game2GiftMsgUI_mc");
    ASSERT_TRUE(gift && gift->visible());
    // The shell takes the module off its layer; the root releases the controller.
    auto module = Module();
    ASSERT_NE(module, nullptr);
    module->parent()->removeChild(module.get());
    EXPECT_TRUE(t->g_bIsRelease);
    EXPECT_FALSE(gift->visible());
    // The dialog's own release hides it; the table's close also takes the dialog layer's mask.
    EXPECT_FALSE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible()) << "the mask stays for a dialog that is gone";
}

TEST_F(DicePanels, GiftDialogsGameListButtonAsksTheLobbyForTheList) {
    auto t = Open();
    t->SetGame2GiftMsgUIStatus(true);
    loop.advance(600);
    Press(t, "MFunUI0_mc.Game2GiftMsgUI_mc.Fun2_btn");
    EXPECT_EQ(root->g_mMainInfo->mChangeGameData.value("sGoGameType", ""), "gameList");
    EXPECT_TRUE(LeftTable());
}

struct BarCase {
    const char* name;
    int32_t code;
    int64_t value;
    double scale;
    std::string level;
};

class DiceBetRecordDialog : public DicePanels, public ::testing::WithParamInterface<BarCase> {};

TEST_P(DiceBetRecordDialog, GrowsItsBarToTheShareOfTheUnit) {
    const BarCase& c = GetParam();
    auto t = Open();
    t->g_mDCEParam->iGameCode = c.code;
    t->g_mDCEParam->iRuleBarValue = c.value;
    // Made visible by hand, because Press refuses a hidden control.
    t->ViewAt("DNInfo_mc.BetBar_mc")->setVisible(true);
    Press(t, "DNInfo_mc.BetBar_mc.BarMask_mc");
    ASSERT_TRUE(Shown(t, "MFunUI0_mc.ActivityRule_mc"));
    EXPECT_EQ(Text(t, "MFunUI0_mc.ActivityRule_mc.Rule_txt"),
              c.code == 1 ? "rule one" : "rule zero");
    // 1100 ms lets the bar finish growing. The scale is compared with a tolerance because it is
    // computed in floating point.
    loop.advance(1100);
    EXPECT_NEAR(t->ViewAt("MFunUI0_mc.ActivityRule_mc.Bar_mc.Mask_mc")->scaleX(), c.scale, 1e-9);
    EXPECT_EQ(Frame(t, "MFunUI0_mc.ActivityRule_mc.Bar_mc.BarLevel_mc"), c.level);
    Press(t, "MFunUI0_mc.ActivityRule_mc.Fun0_btn");
    EXPECT_FALSE(Shown(t, "MFunUI0_mc.ActivityRule_mc"));
    EXPECT_FALSE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible());
}

// The unit depends on the code: 25,000,000 is half of code 1's 50,000,000 and shows l5, while
// 10,000,000 fills code 0's bar and shows l10. A value of 0 gives an empty bar and l0.
INSTANTIATE_TEST_SUITE_P(Values, DiceBetRecordDialog,
                         ::testing::Values(BarCase{"HalfOfCode1", 1, 25000000, 0.5, "l5"},
                                           BarCase{"FullOfCode0", 0, 10000000, 1, "l10"},
                                           BarCase{"Empty", 0, 0, 0, "l0"}),
                         [](const ::testing::TestParamInfo<BarCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(DicePanels, BetRecordDialogShowsTheRecordWithSeparators) {
    auto t = Open();
    t->g_mDCEParam->iRuleBarValue = 2500000;
    t->ViewAt("DNInfo_mc.BetBar_mc")->setVisible(true);
    Press(t, "DNInfo_mc.BetBar_mc.BarMask_mc");
    // The amount replaces "&p0" grouped by thousands, and it is there before the bar has had time
    // to grow.
    EXPECT_EQ(Text(t, "MFunUI0_mc.ActivityRule_mc.Bet_txt"), "bet 2,500,000 so far");
}

}  // namespace
}  // namespace dicetest
