// The table menu and the settings panel through their operations by name and real touches: the
// full and the short menu, the item reports that close it, the tap outside its items, and the
// settings' switches set from the record, flipped by a touch, and the taps that close the panel.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGFunMenu.h"
#include "modules/poker/table/TXHGSystemUI.h"
#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGFunMenu;
using modules::poker::TXHGSystemUI;

// Adds a touch to the panel fixture. A tap is sent as a click at stage coordinates, so what lies
// at that point decides who gets it, as with a player's finger.
struct PanelTouch : PanelFixture {
    // A path that finds no child fails here and sends no click, but the assertion leaves only this
    // helper: the calling test runs on.
    void Touch(const rt::DisplayObjectContainer& panel, const std::string& path) {
        auto obj = panel.childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        // The bounds are asked for in the stage's own coordinates, so the panel's offset is
        // already in them. A 20 by 10 box at (40, 144) would be clicked at (50, 149).
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
};

struct TableMenuTest : PanelTouch {
    std::shared_ptr<TXHGFunMenu> menu = Make<TXHGFunMenu>("TXHGFunMenu");
    TableMenuTest() { menu->setY(34); }
    void Open(bool bShort, bool bCallback = true) {
        // With bCallback false the third argument is an empty value, which is how the tests open a
        // menu that has nobody to report to.
        menu->callMethod("SetUIStatus",
                         {rt::Value(true), rt::Value(bShort), bCallback ? Recorder() : rt::Value()});
    }
    // Lists the indices in rising order, so the result can be compared with a plain sorted list. A
    // button that does not exist counts as hidden.
    std::vector<int> Shown() {
        std::vector<int> out;
        for (int i = 0; i < TXHGFunMenu::g_iFunBtnMax; ++i) {
            auto btn = menu->childAs<rt::SimpleButton>("Fun" + std::to_string(i) + "_btn");
            if (btn && btn->visible()) out.push_back(i);
        }
        return out;
    }
};

TEST_F(TableMenuTest, FullAndShortMenusReportTheTouchedItemAndClose) {
    const struct Case {
        bool bShort;
        std::vector<int> items;
        double item3Y;
        // The full menu comes twice, around the short one, so that what the short layout changes
        // must be undone: item 3 goes from y 110 to 62 and back to 110, the backdrop from frame 1
        // to 2 and back to 1.
        int bg;
    } cases[] = {{false, {0, 1, 2, 3, 4, 5}, 110, 1}, {true, {0, 3, 4, 5}, 62, 2}, {false, {0, 1, 2, 3, 4, 5}, 110, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bShort ? "short" : "full");
        for (int item : c.items) {
            // A touch closes the menu, so each item needs its own opening: 6 + 4 + 6 = 16 in all.
            Open(c.bShort);
            ASSERT_TRUE(menu->visible());
            EXPECT_EQ(Shown(), c.items);
            EXPECT_EQ(Clip(*menu, "BG_mc")->currentFrame(), c.bg);
            auto item3 = menu->childAs<rt::SimpleButton>("Fun3_btn");
            EXPECT_EQ(item3->x(), 40);
            EXPECT_EQ(item3->y(), c.item3Y);
            Touch(*menu, "Fun" + std::to_string(item) + "_btn");
            // The whole list is compared, so a second report from the same touch fails as well.
            // The first number is 0 for an item, the second is the item's index.
            EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, item, rt::Json()}}));
            EXPECT_FALSE(menu->visible()) << item;
        }
    }
    // Closed, the callback is gone: a reopening without one only closes on a touch.
    Open(false, false);
    Touch(*menu, "Fun0_btn");
    EXPECT_FALSE(menu->visible());
    EXPECT_TRUE(TakeReports().empty());
}

// Every setting leaves each item showing with its one tap or hidden with none, whatever the
// setting before it left: the same menu again, the other menu, or an item the table hid.
TEST_F(TableMenuTest, EachSettingLeavesEveryItemShowingWithOneTapOrHiddenWithNone) {
    // Collects the items that have a click listener. Unlike Shown it does not test for a missing
    // button, so each index below g_iFunBtnMax must have one.
    auto taps = [&] {
        std::vector<int> out;
        for (int i = 0; i < TXHGFunMenu::g_iFunBtnMax; ++i) {
            auto btn = menu->childAs<rt::SimpleButton>("Fun" + std::to_string(i) + "_btn");
            const size_t n = btn->listenerCount(rt::MouseEvent::CLICK);
            // Two listeners on one button would send two reports for one touch, which is what
            // setting the same menu twice could lead to.
            EXPECT_LE(n, 1u) << i;
            if (n) out.push_back(i);
        }
        return out;
    };
    const std::vector<int> full = {0, 1, 2, 3, 4, 5}, brief = {0, 3, 4, 5};
    const struct Step {
        bool bShow, bShort;
        bool hideItem4;  // the table hides item 4 after this setting
        std::vector<int> items;
    } steps[] = {{true, false, true, full},  {false, false, false, full}, {true, false, false, full},
                 {true, true, true, brief},  {false, true, false, brief}, {true, true, false, brief},
                 {false, false, false, full}, {true, true, false, brief}};
    int n = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(n++);
        menu->callMethod("SetUIStatus", {rt::Value(st.bShow), rt::Value(st.bShort), Recorder()});
        // Shown reads each button's own flag. That is why the steps with bShow false still expect
        // the full or brief list: closing the menu does not hide its items one by one.
        EXPECT_EQ(Shown(), st.items);
        EXPECT_EQ(taps(), st.items);
        // This hides the button behind the menu's back while its tap is still on. The next setting
        // must show item 4 again without adding a second listener.
        if (st.hideItem4) menu->childAs<rt::SimpleButton>("Fun4_btn")->setVisible(false);
    }
    Touch(*menu, "Fun3_btn");
    // Exactly one report after eight settings also shows that the settings themselves reported
    // nothing.
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 3, rt::Json()}}));
}

TEST_F(TableMenuTest, ATapOutsideTheItemsClosesWithoutAReport) {
    Open(false);
    // The menu stands at y 34, so this point is at y 100 within it.
    stage->click(34, 134);  // the backdrop beside the items is not outside
    EXPECT_TRUE(menu->visible());
    stage->click(400, 250);
    EXPECT_FALSE(menu->visible());
    EXPECT_TRUE(TakeReports().empty());
    // The release takes every item and the outside tap off.
    Open(false);
    menu->callMethod("ezDoRelease");
    EXPECT_FALSE(menu->visible());
    // A release goes further than a closing: here the items' own flags are off too, where a
    // setting with bShow false leaves them on.
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(menu->ezListenList()->empty()) << ::testing::PrintToString(*menu->ezListenList());
}

struct SettingsTest : PanelTouch {
    std::shared_ptr<TXHGSystemUI> panel = Make<TXHGSystemUI>("TXHGSystemUI");
    SettingsTest() {
        panel->setX(115);
        // The offset leaves room on the stage to the left of the panel's origin and above it,
        // which the tap at (20, 20) below needs.
        panel->setY(60);
    }
    void Open(const rt::Json& values, bool bCallback = true) {
        panel->callMethod("SetUIStatus",
                          {rt::Value(true), rt::Value(values), bCallback ? Recorder() : rt::Value()});
    }
    // Reads the frame of each switch: frame 1 is the picture for on, frame 2 for off.
    std::vector<int> Pictures() {
        std::vector<int> out;
        for (int i = 0; i < TXHGSystemUI::g_iSwitchMax; ++i)
            out.push_back(Clip(*panel, "Fun" + std::to_string(i) + "_mc")->currentFrame());
        return out;
    }
};

TEST_F(SettingsTest, SwitchesFollowTheValuesGiven) {
    const struct Case {
        const char* name;
        // Only a boolean false or the text "0" turns a switch off. The number 0 for sVoice and the
        // text "false" for bShakeEff, in the last case, both show on.
        rt::Json values;
        std::vector<int> pictures;
    } cases[] = {
        {"all on", {{"bShakeEff", true}, {"sBGMusic", "3"}, {"sSoundEff", "3"}, {"sVoice", "3"},
                    {"bAutoBuyIn", true}, {"bSuggest", false}, {"sBringDefMoney", "20,000"}},
         {1, 1, 1, 1, 1}},
        {"all off", {{"bShakeEff", false}, {"sBGMusic", "0"}, {"sSoundEff", "0"}, {"sVoice", "0"},
                     {"bAutoBuyIn", false}, {"sBringDefMoney", "20,000"}},
         {2, 2, 2, 2, 2}},
        {"music and auto buy-in off", {{"bShakeEff", true}, {"sBGMusic", "0"}, {"sSoundEff", "3"},
                                       {"sVoice", "3"}, {"bAutoBuyIn", false},
                                       {"sBringDefMoney", "20,000"}},
         {1, 2, 1, 1, 2}},
        {"other values and absent ones show on", {{"sBGMusic", "1"}, {"sVoice", 0},
                                                  {"bShakeEff", "false"},
                                                  {"sBringDefMoney", "20,000"}},
         {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is not closed between the cases, so each record must replace the one before.
        // Auto buy-in is off in the third case and absent in the fourth, where it must show on
        // again and not keep its old state.
        Open(c.values);
        EXPECT_TRUE(panel->visible());
        EXPECT_EQ(Pictures(), c.pictures);
        EXPECT_EQ(Text(*panel, "BuyIn_txt"), "($20,000)");
    }
}

TEST_F(SettingsTest, ASwitchFlipsAndReportsAndOnlyTheCloseTapsClose) {
    Open({{"bShakeEff", true}, {"sBGMusic", "3"}, {"sSoundEff", "3"}, {"sVoice", "0"},
          {"bAutoBuyIn", true}, {"sBringDefMoney", "10,000"}});
    Touch(*panel, "Fun1_mc");
    Touch(*panel, "Fun3_mc");
    Touch(*panel, "Fun1_mc");
    Touch(*panel, "Fun4_mc");
    // A report names the switch but not its new state: flipping switch 1 off and back on gives the
    // same {1, 1} twice. The leading 1 marks a switch, where a close sends 0.
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{1, 1, rt::Json()},
                                                  {1, 3, rt::Json()},
                                                  {1, 1, rt::Json()},
                                                  {1, 4, rt::Json()}}));
    // Switch 1 was touched twice and is back on frame 1, switch 3 went from off to on, and switch
    // 4 from on to off.
    EXPECT_EQ(Pictures(), (std::vector<int>{1, 1, 1, 1, 2}));
    Touch(*panel, "BG_mc");
    Touch(*panel, "BuyIn_txt");
    EXPECT_TRUE(panel->visible()) << "the frame and its texts are not outside the switches";
    EXPECT_TRUE(TakeReports().empty());

    // Fun0_btn is the close button, a different child from the switch Fun0_mc.
    Touch(*panel, "Fun0_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(panel->ezListenList()->empty()) << ::testing::PrintToString(*panel->ezListenList());

    // The panel's own drawing outside the frame closes it the same way.
    Open({{"sBringDefMoney", "10,000"}});
    // With the panel at (115, 60) this is (-95, -40) in its own coordinates.
    stage->click(20, 20);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
    EXPECT_FALSE(panel->visible());
    // The same tap on the closed panel must find no listener left, or the owner would be told of a
    // second close.
    stage->click(20, 20);
    EXPECT_TRUE(TakeReports().empty());

    // Without a callback a switch only flips.
    Open({{"sBringDefMoney", "10,000"}}, false);
    Touch(*panel, "Fun2_mc");
    // The record names no sound setting, so the switch starts on, at frame 1, and one touch brings
    // it to 2.
    EXPECT_EQ(Clip(*panel, "Fun2_mc")->currentFrame(), 2);
    EXPECT_TRUE(TakeReports().empty());
    // The owner's close (the controller's, with an empty record) reports nothing.
    panel->callMethod("SetUIStatus", {rt::Value(false), rt::Value(rt::Json::object()), rt::Value()});
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(TakeReports().empty());
}

}  // namespace
}  // namespace pokertest
