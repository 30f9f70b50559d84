// The bottom bar's betting controls on the manual clock: what a turn's offer shows, what each tap
// reports, the raise steps held down, the idle rows' ticks, the suggestion marker and the reset.
#include <gtest/gtest.h>

#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/BottomBarFixture.h"
#include "tests/modules/poker/ViewDoubles.h"

namespace pokertest {
namespace {

using Names = std::vector<std::string>;

// Fold, call, raise with a range of 400 to 3000: the all-in preset (5000) is beyond it.
rt::Json RaiseTurn(int64_t top = 3000, int64_t smallest = 400) {
    // Entry i of mRaiseOpt belongs to the menu's Fun button i: 5000, 1500 and 800 are the presets,
    // the 0 stands in the place of plus and the smallest raise in that of minus. top changes just
    // the range, so RaiseTurn(5000) brings the 5000 preset into it and RaiseTurn(3000, 3000)
    // leaves a single amount.
    return {{"iCmdList", {0, 2, 1}},
            {"iBetChip", 200},
            {"iRaiseRange", {smallest, top}},
            {"mRaiseOpt", {5000, 1500, 800, 0, smallest}},
            {"iMyChip", 5000}};
}

class TXHGDNUIBetting : public BottomBar {
protected:
    void Turn(const rt::Json& offer) { Call("SetGameBetFunBtnStatus", {true, rt::Value(offer)}); }
    // The numbers come out in rising order whatever the order of iCmdList: the offer {0, 3, 5, 4}
    // with button 4 hidden reads "0", "3", "5".
    Names ShownButtons() const {
        Names out;
        for (int i = 0; i < 6; ++i)
            if (Shows("Cmd" + std::to_string(i) + "_btn")) out.push_back(std::to_string(i));
        return out;
    }
    // A hidden label reads "-", which tells it apart from a label that shows an empty text.
    std::string Label(const std::string& holder) const {
        return Shows(holder) ? Text(holder + ".Value_txt") : "-";
    }
    // A closed menu gives an empty list, an open one five entries. The first three carry their
    // label, so "off:5,000" is a hidden button whose amount still shows; plus and minus have no
    // label and read "on" or "off".
    Names Menu() const {
        Names out;
        if (!Shows("RaiseMenu_mc")) return out;
        for (int i = 0; i < 5; ++i) {
            const std::string btn = "RaiseMenu_mc.Fun" + std::to_string(i) + "_btn";
            std::string s = Shows(btn) ? "on" : "off";
            if (i < 3) s += ":" + Label("RaiseMenu_mc.Value" + std::to_string(i) + "_mc");
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(TXHGDNUIBetting, AnOfferShowsItsButtonsLabelsAndMenu) {
    struct Case {
        const char* what;
        rt::Json offer;
        Names buttons;
        std::string call, raise;
        Names menu;
        bool backdrop;
    };
    // The plus value is 400 + 100 = 500. Below a top of 3000 plus shows; with a top of 450 it
    // hides, as do the presets 1500 and 800. In the bet case command 4 is offered, yet its button
    // hides because the menu is open, and an iBetChip of 0 leaves the call label off. The backdrop
    // shows in the one case without a menu.
    const Case cases[] = {
        {"fold, call and all-in without raise options: the bet limit on the all-in label",
         {{"iCmdList", {0, 2, 4}}, {"iBetChip", 200}, {"mRaiseOpt", {5000}}, {"iMyChip", 5000}},
         {"0", "2", "4"},
         "200",
         "5,000",
         {},
         true},
        {"raise: the menu opens, all-in and bet hide, a preset beyond the range hides but keeps "
         "its amount, the plus value is the smallest raise and a big blind",
         RaiseTurn(),
         {"0", "1", "2"},
         "200",
         "400",
         {"off:5,000", "on:1,500", "on:800", "on", "on"},
         false},
        {"bet: the menu opens, raise and all-in hide, no call amount",
         {{"iCmdList", {0, 3, 5, 4}},
          {"iBetChip", 0},
          {"iRaiseRange", {100, 2000}},
          {"mRaiseOpt", {2000, 1000, 500, 0, 100}},
          {"iMyChip", 2000}},
         {"0", "3", "5"},
         "-",
         "100",
         {"on:2,000", "on:1,000", "on:500", "on", "on"},
         false},
        {"raise with the plus value beyond the top: plus hides",
         RaiseTurn(450),
         {"0", "1", "2"},
         "200",
         "400",
         {"off:5,000", "off:1,500", "off:800", "off", "on"},
         false},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Turn(c.offer);
        EXPECT_EQ(ShownButtons(), c.buttons);
        EXPECT_EQ(Label("Value0_mc"), c.call);
        EXPECT_EQ(Label("Value1_mc"), c.raise);
        EXPECT_EQ(Menu(), c.menu);
        EXPECT_EQ(Shows("CmdBG_mc"), c.backdrop);
        EXPECT_EQ(Take(), Names{}) << "showing reports nothing";
        Call("SetGameBetFunBtnStatus", {false});
        EXPECT_EQ(ShownButtons(), Names{});
        EXPECT_FALSE(Shows("RaiseMenu_mc"));
        EXPECT_FALSE(Shows("CmdBG_mc"));
        EXPECT_FALSE(Shows("Value0_mc") || Shows("Value1_mc"));
    }
}

TEST_F(TXHGDNUIBetting, ATapHidesTheButtonsAndReportsItsCodeAndAmount) {
    const rt::Json allIn = {
        {"iCmdList", {0, 2, 4}}, {"iBetChip", 200}, {"mRaiseOpt", {5000}}, {"iMyChip", 5000}};
    const rt::Json bet = {{"iCmdList", {0, 3, 5}},
                          {"iRaiseRange", {100, 2000}},
                          {"mRaiseOpt", {2000, 1000, 500, 0, 100}},
                          {"iMyChip", 2000}};
    struct Case {
        rt::Json offer;
        const char* tap;
        const char* report;
    };
    // A report reads 4, then the command number, then the amount. Folding sends -2 as its amount.
    // In the bet offer the presets send command 5, the top one of 2000 included, while a raise
    // button whose smallest raise equals the top of the range sends 4 instead of 1.
    const Case cases[] = {
        {RaiseTurn(), "Cmd0_btn", R"(4,0,{"iValue":-2})"},
        {RaiseTurn(), "Cmd2_btn", R"(4,2,{"iValue":200})"},
        {RaiseTurn(), "Cmd1_btn", R"(4,1,{"iValue":400})"},
        {RaiseTurn(), "RaiseMenu_mc.Fun1_btn", R"(4,1,{"iValue":1500})"},
        // The smallest raise already is the largest: raising there is all-in.
        {RaiseTurn(3000, 3000), "Cmd1_btn", R"(4,4,{"iValue":3000})"},
        {allIn, "Cmd4_btn", R"(4,4,{"iValue":5000})"},
        {bet, "Cmd3_btn", R"(4,3,{"iValue":0})"},
        {bet, "Cmd5_btn", R"(4,5,{"iValue":100})"},
        {bet, "RaiseMenu_mc.Fun2_btn", R"(4,5,{"iValue":500})"},
        {bet, "RaiseMenu_mc.Fun0_btn", R"(4,5,{"iValue":2000})"},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap + std::string(" ") + c.offer.dump());
        Turn(c.offer);
        Tap(c.tap);
        EXPECT_EQ(Take(), Names{c.report});
        EXPECT_EQ(ShownButtons(), Names{});
        EXPECT_FALSE(Shows("RaiseMenu_mc"));
        Tap(c.tap);
        EXPECT_EQ(Take(), Names{}) << "a hidden button is off";
    }
    // The all-in amount stays on the label after a raise turned all-in.
    Turn(RaiseTurn(3000, 3000));
    Tap("Cmd1_btn");
    EXPECT_EQ(Text("Value1_mc.Value_txt"), "3,000");
    EXPECT_TRUE(Shows("Value1_mc"));
}

// Set by name with JSON, the amounts show those above zero (a list of fewer than two is none) and
// the menu takes its values and its captions (a caption that is no text is empty).
TEST_F(TXHGDNUIBetting, TheAmountsAndTheMenuSetByNameShowWhatTheyAreGiven) {
    Make();
    struct Case {
        rt::Json pair;
        std::string call, raise;
    };
    for (const Case& c : {Case{{300, 0}, "300", "-"}, Case{{0, 1500}, "-", "1,500"},
                          Case{{700}, "-", "-"}}) {
        SCOPED_TRACE(c.pair.dump());
        Call("SetBtnValueStatus", {rt::Value(c.pair)});
        EXPECT_EQ(Label("Value0_mc"), c.call);
        EXPECT_EQ(Label("Value1_mc"), c.raise);
    }
    // The -1 hides the first button while its caption still shows, the number 5 gives an empty
    // caption, and the last value, 300, becomes the current raise amount.
    Call("SetRaiseMenuStatus", {true, rt::Value(rt::Json{-1, 900, 600, 0, 300}),
                                rt::Value(rt::Json{"all", "900", 5})});
    EXPECT_EQ(Menu(), (Names{"off:all", "on:900", "on:", "on", "on"}));
    EXPECT_EQ(bar->g_iNowBetValue, 300);
    Call("SetRaiseMenuStatus", {false});
    EXPECT_FALSE(Shows("RaiseMenu_mc"));
    // This button was on before the close, so the tap shows that closing also took away its
    // reaction and not just the picture.
    Tap("RaiseMenu_mc.Fun1_btn");
    EXPECT_EQ(Take(), Names{}) << "a closed menu takes no tap";
}

TEST_F(TXHGDNUIBetting, HoldingAStepRepeatsAfterOneSecondEveryTenthWithinItsBounds) {
    struct Case {
        const char* what;
        rt::Json offer;
        const char* button;
        int64_t bound;
    };
    // With a top of 5000 the all-in preset lies in the range and bounds plus; with 3000 it does
    // not, and the top of the range takes over.
    const Case cases[] = {
        {"plus stops at the all-in preset", RaiseTurn(5000), "RaiseMenu_mc.Fun3_btn", 5000},
        {"plus without the all-in preset stops at the largest raise", RaiseTurn(3000),
         "RaiseMenu_mc.Fun3_btn", 3000},
        {"minus stops at the smallest raise", RaiseTurn(5000), "RaiseMenu_mc.Fun4_btn", 400},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool plus = std::string(c.button).ends_with("Fun3_btn");
        const std::string step = plus ? "3,3" : "3,4";
        Turn(c.offer);
        if (!plus) {
            // Up first, so that minus has room.
            Tap("RaiseMenu_mc.Fun3_btn");
            Tap("RaiseMenu_mc.Fun3_btn");
            // Two taps of one step each: 400 + 2 * 100. The hold below then has two steps of room
            // before it meets the lower bound of 400.
            EXPECT_EQ(bar->g_iNowBetValue, 600);
            Take();
        }
        const int64_t start = bar->g_iNowBetValue;
        Dispatch(c.button, rt::MouseEvent::MOUSE_DOWN);
        // 950 ms and another 100 put the checks on both sides of the first repeat, due after a
        // second.
        loop.advance(950);
        EXPECT_EQ(Take(), Names{}) << "nothing before a second";
        loop.advance(100);
        EXPECT_EQ(Take(), Names{step});
        EXPECT_EQ(bar->g_iNowBetValue, start + (plus ? 100 : -100));
        // Ten repeats fit into this second. One more or less is allowed, because the repeats need
        // not line up with the window. Minus reaches 400 early in it and goes on reporting without
        // changing the amount.
        loop.advance(1000);
        const size_t repeats = Take().size();
        EXPECT_GE(repeats, 9u);
        EXPECT_LE(repeats, 11u);
        // The tap that ends the hold steps once more, then nothing repeats.
        Tap(c.button);
        EXPECT_EQ(Take(), Names{step});
        loop.advance(2000);
        EXPECT_EQ(Take(), Names{});
        // Held long, the amount stops at its bound; each repeat still clicks.
        Dispatch(c.button, rt::MouseEvent::MOUSE_DOWN);
        // A minute holds several hundred repeats, far more than the 46 steps from 400 to 5000, so
        // the amount has reached its bound whichever case runs.
        loop.advance(60000);
        EXPECT_GT(Take().size(), 100u);
        EXPECT_EQ(bar->g_iNowBetValue, c.bound);
        EXPECT_EQ(Text("Value1_mc.Value_txt"), modules::poker::TXHParam::SetCoinUnitShow(c.bound));
        // Leaving the button stops the repeat.
        Dispatch(c.button, rt::MouseEvent::MOUSE_OUT);
        loop.advance(2000);
        EXPECT_EQ(Take(), Names{});
        Call("SetGameBetFunBtnStatus", {false});
    }
    // A race message and a closing menu also stop a hold.
    for (const char* stop : {"message", "close"}) {
        SCOPED_TRACE(stop);
        Turn(RaiseTurn(5000));
        Dispatch("RaiseMenu_mc.Fun3_btn", rt::MouseEvent::MOUSE_DOWN);
        // After 1.5 s the repeat is running. The Take below drops the reports sent so far, so what
        // the last check finds can only have been sent after the stop.
        loop.advance(1500);
        Take();
        if (std::string(stop) == "message") {
            Call("SetRaceMessage", {"Final table", 2.0, 1, 14});
        } else {
            Call("SetGameBetFunBtnStatus", {false});
        }
        loop.advance(3000);
        EXPECT_EQ(Take(), Names{});
    }
}

TEST_F(TXHGDNUIBetting, IdleRowsTickAndReportTheirOption) {
    Make();
    // Each step: what happens, then the report, then the ticked picture of rows 0, 1 and 2.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* report;  // "" none
        Names ticks;
    };
    auto tap = [this](int r) {
        return [this, r] { Tap("IdleOpt_mc.Fun" + std::to_string(r) + "_mc"); };
    };
    // info is captured by value, because the returned function runs after this call has ended and
    // its parameter is gone.
    auto show = [this](int mode, rt::Json info) {
        return [this, mode, info] { Call("SetIdelMenuStatus", {true, mode, rt::Value(info)}); };
    };
    // The steps build on one another, so their order matters. A tap on a ticked row clears it and
    // reports -1; a tap on another row moves the tick there. Row 1 reports 1 in its check look and
    // 2 in its call look, row 2 reports 3. Showing the menu without iIdleDefComd clears the tick.
    const Step steps[] = {
        {"shown clear", show(0, {{"iIdleDefComd", -1}}), "", {"1", "1", "1"}},
        {"row 0 ticks", tap(0), R"(2,0,{"iOpt":0})", {"2", "1", "1"}},
        {"row 0 again clears", tap(0), R"(2,0,{"iOpt":-1})", {"1", "1", "1"}},
        {"row 0 once more ticks", tap(0), R"(2,0,{"iOpt":0})", {"2", "1", "1"}},
        {"row 1 in its check look", tap(1), R"(2,1,{"iOpt":1})", {"1", "2", "1"}},
        {"the call look with its amount, nothing ticked",
         show(1, {{"iBetChip", 1200}}),
         "",
         {"1", "1", "1"}},
        {"row 1 in its call look", tap(1), R"(2,1,{"iOpt":2})", {"1", "2", "1"}},
        {"row 2", tap(2), R"(2,2,{"iOpt":3})", {"1", "1", "2"}},
        {"the controller's tick for call any", show(2, {{"iIdleDefComd", 3}}), "", {"1", "1", "2"}},
        {"the controller's tick for the call look",
         show(2, {{"iIdleDefComd", 2}}),
         "",
         {"1", "2", "1"}},
        {"the check look again", show(0, {{"iIdleDefComd", 1}}), "", {"1", "2", "1"}},
    };
    // Frame 2 is the ticked picture, frame 1 the clear one. Row 1 has a clip for each look, so the
    // frame is read from the one that shows.
    auto tick = [this](int r) {
        std::string row = "IdleOpt_mc.Fun" + std::to_string(r) + "_mc.";
        if (r != 1) return std::to_string(ClipAt(row + "Opt_mc")->currentFrame());
        auto look = ClipAt(row + (Shows(row + "Opt0_mc") ? "Opt0_mc" : "Opt1_mc"));
        return std::to_string(look->currentFrame());
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Take(), std::string(s.report).empty() ? Names{} : Names{s.report});
        EXPECT_EQ((Names{tick(0), tick(1), tick(2)}), s.ticks);
    }
    EXPECT_TRUE(Shows("IdleOpt_mc"));
    Call("SetIdelMenuStatus", {true, 1, rt::Value(rt::Json{{"iBetChip", 1200}})});
    EXPECT_TRUE(Shows("IdleOpt_mc.Fun1_mc.Value_mc"));
    EXPECT_EQ(Text("IdleOpt_mc.Fun1_mc.Value_mc.Value_txt"), "1,200");
    EXPECT_FALSE(Shows("IdleOpt_mc.Fun1_mc.Opt0_mc"));
    Call("SetIdelMenuStatus", {false, 2});
    EXPECT_FALSE(Shows("IdleOpt_mc"));
    Tap("IdleOpt_mc.Fun2_mc");
    EXPECT_EQ(Take(), Names{}) << "a hidden menu takes no taps";
}

TEST_F(TXHGDNUIBetting, TheMiddleRowStartsInItsCheckLookByItsOwnScript) {
    // The bar is made without its report callback here, and the tap at the end depends on that: it
    // must neither tick the row nor send anything.
    Make("txhpoker", false);
    EXPECT_TRUE(Shows("IdleOpt_mc.Fun1_mc.Opt0_mc"));
    EXPECT_FALSE(Shows("IdleOpt_mc.Fun1_mc.Opt1_mc"));
    // A fresh row runs its first picture's script at the next frame.
    auto row = domain->instance("TXHGDNIdleRow1");
    auto holder = std::make_shared<rt::MovieClip>();
    auto fake = std::make_shared<rt::MovieClip>();
    bool called = false;
    fake->setDynamicMethod("ShowIdleCheckLook", [&](const rt::Args&) {
        called = true;
        return rt::Value();
    });
    holder->addChild(row);
    fake->addChild(holder);
    stage->addChild(fake);
    stage->pulse();
    EXPECT_TRUE(called);
    // Without a callback the rows do nothing.
    Call("SetIdelMenuStatus", {true, 0, rt::Value(rt::Json{{"iIdleDefComd", -1}})});
    Tap("IdleOpt_mc.Fun0_mc");
    EXPECT_EQ(ClipAt("IdleOpt_mc.Fun0_mc.Opt_mc")->currentFrame(), 1);
    EXPECT_EQ(Take(), Names{});
}

TEST_F(TXHGDNUIBetting, TheSuggestionMarkerSitsOnTheSuggestedControl) {
    Make();
    // The art stacks the buttons that never show together; apart, the place tells which.
    for (int i = 0; i < 6; ++i) {
        auto btn = At("Cmd" + std::to_string(i) + "_btn");
        btn->setX(btn->x() + i);
    }
    struct Case {
        rt::Json offer;
        const char* action;
        int64_t amount;
        const char* on;  // the control it lands on
        const char* look;
    };
    // Fold, call and all-in are placed by their action alone. A raise is matched by its amount:
    // 800 is a preset and lands on that preset's button, while 500, the smallest raise of 400 and
    // a big blind of 100, lands on Cmd1_btn. bIsAI picks between the looks ai_0 and ai_1.
    const Case cases[] = {
        {RaiseTurn(), "FOLD", 0, "Cmd0_btn", "ai_1"},
        {RaiseTurn(), "CALL", 0, "Cmd3_btn", "ai_1"},
        {RaiseTurn(5000), "ALLIN", 0, "RaiseMenu_mc.Fun0_btn", "ai_0"},
        {RaiseTurn(), "RAISE", 800, "RaiseMenu_mc.Fun2_btn", "ai_1"},
        {RaiseTurn(), "RAISE", 500, "Cmd1_btn", "ai_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.amount));
        Turn(c.offer);
        Call("SetBetSuggestStatus",
             {true, rt::Value(rt::Json{{"sAction", c.action},
                                       {"iBetChip", c.amount},
                                       {"bIsAI", std::string(c.look) == "ai_0"}})});
        auto marker = ClipAt("BetSuggest_mc");
        auto target = At(c.on);
        const bool inMenu = std::string(c.on).starts_with("RaiseMenu_mc.");
        EXPECT_TRUE(marker->visible());
        EXPECT_EQ(marker->currentLabel(), c.look);
        // Controls inside the menu have coordinates relative to RaiseMenu_mc, while the marker
        // lies in the bar, so the menu's own position is added for them.
        EXPECT_EQ(marker->x(), target->x() + (inMenu ? At("RaiseMenu_mc")->x() : 0));
        EXPECT_EQ(marker->y(), target->y() + (inMenu ? At("RaiseMenu_mc")->y() : 0));
    }
    // An amount on no preset leaves the marker where it was, with a line.
    const double x = At("BetSuggest_mc")->x();
    // 777 is neither a preset nor the 500 matched above, so no control fits.
    Call("SetBetSuggestStatus",
         {true, rt::Value(rt::Json{{"sAction", "RAISE"}, {"iBetChip", 777}, {"bIsAI", false}})});
    EXPECT_EQ(At("BetSuggest_mc")->x(), x);
    EXPECT_TRUE(HasLine("SetBetSuggestStatus Error"));
}

TEST_F(TXHGDNUIBetting, TheCancelButtonFollowsTheAutoPlayStates) {
    Make();
    auto btn = bar->childAs<rt::SimpleButton>("Fun6_btn");
    ASSERT_NE(btn, nullptr);
    struct Case {
        bool show;
        int mode;
        bool active;
        double alpha;
    };
    // Mode 1 keeps the button visible but disables it at half opacity. The last case returns to
    // mode 0 after a hide, so the tap below meets an active button.
    for (const Case& c : {Case{true, 0, true, 1}, Case{true, 1, false, 0.5},
                          Case{false, 0, true, 1}, Case{true, 0, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.show) + " " + std::to_string(c.mode));
        Call("SetCancelAIBtnStatus", {c.show, c.mode});
        EXPECT_EQ(btn->visible(), c.show);
        EXPECT_DOUBLE_EQ(btn->alpha(), c.alpha);
        if (c.show) {
            EXPECT_EQ(btn->enabled(), c.active);
        }
    }
    Tap("Fun6_btn");
    EXPECT_EQ(Take(), Names{"0,6"});
}

TEST_F(TXHGDNUIBetting, TheHandResetLeavesNoControlShowing) {
    Make();
    Turn(RaiseTurn());
    // The raise menu, the idle rows and the marker are opened together, so that the reset has
    // something to close in each group.
    Call("SetIdelMenuStatus", {true, 0, rt::Value(rt::Json{{"iIdleDefComd", 0}})});
    Call("SetBetSuggestStatus",
         {true, rt::Value(rt::Json{{"sAction", "FOLD"}, {"iBetChip", 0}, {"bIsAI", false}})});
    Call("ResetHandUI");
    EXPECT_EQ(ShownButtons(), Names{});
    for (const char* c : {"RaiseMenu_mc", "IdleOpt_mc", "BetSuggest_mc", "CmdBG_mc"})
        EXPECT_FALSE(Shows(c)) << c;
    EXPECT_EQ(bar->g_iIdelMenuOptIndex, -1);
    EXPECT_EQ(ClipAt("IdleOpt_mc.Fun0_mc.Opt_mc")->currentFrame(), 1);
    // The other controls are checked before the clock moves, as they hide at once; the backdrop
    // leaves by a slide and needs this time.
    loop.advance(1000);
    EXPECT_FALSE(Shows("RaiseMenuBG_mc")) << "the backdrop slid out";
}

// A close turns off the raise menu's controls whenever it opened since the last close, even
// when the menu itself was hidden in between; closed again, it stays off.
TEST_F(TXHGDNUIBetting, ACloseTurnsOffTheRaiseControlsOfAMenuOpenedSinceTheLastClose) {
    Make();
    auto menu = bar->childAs<rt::DisplayObjectContainer>("RaiseMenu_mc");
    ASSERT_NE(menu, nullptr);
    auto controls = [&] {
        Names out;
        for (int i = 0; i < 5; ++i) {
            auto btn = bar->child("RaiseMenu_mc.Fun" + std::to_string(i) + "_btn");
            // A control counts as on when it is visible or still listens for clicks, so one that
            // was merely hidden does not pass for off.
            if (btn->visible() || btn->hasEventListener(rt::MouseEvent::CLICK))
                out.push_back(std::to_string(i));
        }
        return out;
    };
    Turn(RaiseTurn());
    // Control 0 is missing from the list because its preset of 5000 lies beyond the top of 3000.
    ASSERT_EQ(controls(), (Names{"1", "2", "3", "4"}));
    // Hides the menu behind the bar's back. A close that looked just at the menu's visibility
    // would take it for closed already and leave the controls listening.
    menu->setVisible(false);
    for (int round = 0; round < 2; ++round) {
        Call("SetRaiseMenuStatus", {false});
        EXPECT_EQ(controls(), Names{}) << round;
        EXPECT_FALSE(menu->visible());
    }
}

TEST_F(TXHGDNUIBetting, TheScreenFitPinsTheGroupsAndTellsTheViewItsRaiderFix) {
    Make("txhpoker", false);
    // The places are read before SetUIInit applies the shift, since the checks below compare
    // against them.
    const double fold = At("Cmd0_btn")->x();
    const double foldY = At("Cmd0_btn")->y();
    const double gift = At("Fun4_btn")->x();
    const double sit = At("Fun5_btn")->x();
    const double backdropY = At("CmdBG_mc")->y();
    chest->setX(100);
    chest->setY(50);
    // For the pair 20 and 10 the fold button moves right by 20 and down by 20, and Fun4_btn moves
    // left by 20. The chest, which lies outside the bar's own controls, goes from 100 to 80 and
    // from 50 to 70. The view receives the pair as it was given.
    Call("SetUIInit", {rt::Value(rt::Json::array({20, 10})), rt::Value(param), Recorder()});
    EXPECT_EQ(At("Cmd0_btn")->x(), fold + 20);
    EXPECT_EQ(At("Cmd0_btn")->y(), foldY + 20);
    EXPECT_EQ(At("Fun4_btn")->x(), gift - 20);
    EXPECT_EQ(At("Fun5_btn")->x(), sit) << "the sit-down button keeps its side";
    EXPECT_EQ(At("CmdBG_mc")->y(), backdropY) << "the backdrop keeps its height";
    EXPECT_EQ(chest->x(), 80);
    EXPECT_EQ(chest->y(), 70);
    EXPECT_EQ(view->getProperty("g_iRaiderLocationfix").toJson(), rt::Json::array({20, 10}));
}

// The recording doubles stand in for one test only: afterwards the design builds the real bar.
TEST(TableViewDoubles, PutTheRealClassesBack) {
    // No fixture is used here, so the test brings its own loop, created before the doubles and
    // alive until the end.
    rt::EventLoop loop{std::make_shared<rt::ManualClock>()};
    { ViewDoubles doubles; }
    // The doubles were destroyed at the end of their block just above, so this asks the registry
    // for what their destructor left behind.
    auto made = rt::ClassRegistry::create("TXHGDNUI");
    EXPECT_NE(std::dynamic_pointer_cast<modules::poker::TXHGDNUI>(made), nullptr);
    EXPECT_TRUE(rt::ClassRegistry::isClipClass("TXHGDNUI"));
}

}  // namespace
}  // namespace pokertest
