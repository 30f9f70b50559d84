// The table's top bars through their operations by name on the manual clock: the number and
// blinds texts with and without a language table, the menu button's report, the signal
// pictures, the tournament clock's texts, its (1, 0) reports from 720 s on and its own stop,
// the guild-war counter and the auto-play button that never shows.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGUPLUI.h"
#include "modules/poker/table/TXHGUPRUI.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGUPLUI;
using modules::poker::TXHGUPRUI;

// Touch clicks by stage position, so where each bar stands decides what a click meets. Both bars
// also have a child named Fun0_btn, so a test has to say which panel it means.
struct TopBarsTest : PanelFixture {
    std::shared_ptr<TXHGUPLUI> left = Make<TXHGUPLUI>("TXHGUPLUI");
    std::shared_ptr<TXHGUPRUI> right = Make<TXHGUPRUI>("TXHGUPRUI");
    TopBarsTest() { right->setX(400); }  // as the table places them

    // Sends a real click to the middle of the object's bounds, measured in stage coordinates,
    // instead of calling a handler. With bounds at x 10 and width 40 the click lands at x 30. A
    // failed ASSERT_NE ends only this helper; the calling test runs on.
    void Touch(const rt::DisplayObjectContainer& panel, const std::string& path) {
        auto obj = panel.childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::string Clock() { return Text(*right, "RaceTime_mc.Msg_txt"); }
    // One second of the manual clock; the clock's text after it.
    std::string Tick() {
        loop.advance(1000);
        return Clock();
    }
};

TEST_F(TopBarsTest, NumberAndBlindsWithAndWithoutALanguageTable) {
    // A number of -1 selects the label in place of the prefixed number, and the blinds line keeps
    // its prefix either way. Empty blinds still leave "Blinds:" standing.
    const struct Case {
        const char* name;
        bool bLanguage;
        rt::Value number;
        const char* blinds;
        const char* label;
        const char* no;
        const char* blind;
    } cases[] = {
        {"the table's id", true, rt::Value(int64_t{1024}), "50/100", "", "Table:1024",
         "Blinds:50/100"},
        {"a tournament's name in place of the number", true, rt::Value(int64_t{-1}), "10/20",
         "Weekly Cup", "Weekly Cup", "Blinds:10/20"},
        {"an id given as text", true, rt::Value("77"), "", "", "Table:77", "Blinds:"},
        {"no language table", false, rt::Value(int64_t{1024}), "50/100", "", "桌號:1024",
         "盲注:50/100"},
        {"no language table, a tournament", false, rt::Value(int64_t{-1}), "25/50", "Night Race",
         "Night Race", "盲注:25/50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bLanguage) {
            SetLanguage({{"GameMsg20", "Table"}, {"GameMsg21", "Blinds"}});
        } else {
            // Each case sets or removes the table itself, so none depends on what the case before
            // it left.
            shell->removeDynamicMember("g_mLanguageObj");
        }
        left->callMethod("SetGameInfo", {c.number, rt::Value(c.blinds), rt::Value(c.label)});
        EXPECT_EQ(Text(*left, "Info_mc.No_txt"), c.no);
        EXPECT_EQ(Text(*left, "Info_mc.Blind_txt"), c.blind);
    }
    // The label may be left out.
    SetLanguage({{"GameMsg20", "Table"}, {"GameMsg21", "Blinds"}});
    left->callMethod("SetGameInfo", {rt::Value(int64_t{8}), rt::Value("1/2")});
    EXPECT_EQ(Text(*left, "Info_mc.No_txt"), "Table:8");
}

TEST_F(TopBarsTest, MenuButtonReportsWhileArmedAndSignalShowsItsLevel) {
    auto btn = left->childAs<rt::SimpleButton>("Fun0_btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_FALSE(btn->visible());
    EXPECT_EQ(Clip(*left, "Signal_mc")->currentFrameLabel(), "n4") << "starts at the weakest";
    left->callMethod("SetUIInit", {Recorder()});
    EXPECT_TRUE(btn->visible());
    Touch(*left, "Fun0_btn");
    Touch(*left, "Info_mc");  // the texts take no touches
    // Two touches, one report: only the button's click reaches the recorder.
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
    // Ends on "n2", which differs from the starting "n4", so the unknown level tried next would be
    // noticed if it put the picture back to its start.
    for (const char* level : {"n0", "n1", "n2", "n3", "n4", "n2"}) {
        left->callMethod("SetNetSignal", {rt::Value(level)});
        EXPECT_EQ(Clip(*left, "Signal_mc")->currentFrameLabel(), level);
    }
    left->callMethod("SetNetSignal", {rt::Value("n9")});
    EXPECT_EQ(Clip(*left, "Signal_mc")->currentFrameLabel(), "n2") << "an unknown level changes nothing";
    // Release has to undo what SetUIInit did: the button hides again and the listener list is
    // emptied, so a click at the same spot stays silent.
    left->callMethod("ezDoRelease");
    EXPECT_FALSE(btn->visible());
    Touch(*left, "Fun0_btn");
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_TRUE(left->ezListenList()->empty());
}

TEST_F(TopBarsTest, ClockTexts) {
    // Minutes are not split into hours or cut to two digits: 6000 / 60 gives "100:00". Values
    // below zero are shown as zero.
    const struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00"},   {9, "00:09"},    {59, "00:59"},  {60, "01:00"},
                 {61, "01:01"},  {719, "11:59"},  {6000, "100:00"}, {-1, "00:00"},
                 {-600, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(TXHGUPRUI::RaceTimeText(c.seconds), c.text) << c.seconds;
    right->callMethod("SetUIInit", {Recorder()});
    // The starting value is shown at once, before a tick; the first tick then carries 59 over to
    // 60, "01:00".
    right->callMethod("SetRaceTime", {rt::Value(true), rt::Value(int64_t{59})});
    EXPECT_EQ(Clock(), "00:59");
    EXPECT_EQ(Tick(), "01:00");
    right->callMethod("SetRaceTime", {rt::Value(true), rt::Value(int64_t{6000})});
    EXPECT_EQ(Clock(), "100:00");
    EXPECT_TRUE(Clip(*right, "RaceTime_mc")->visible());
    // A negative start stops it at "00:00"; no tick follows.
    right->callMethod("SetRaceTime", {rt::Value(false), rt::Value(int64_t{-1})});
    EXPECT_EQ(Clock(), "00:00");
    EXPECT_FALSE(Clip(*right, "RaceTime_mc")->visible());
    EXPECT_EQ(Tick(), "00:00");
    // 6000 is well past 720, yet nothing was reported, because the clock was stopped before it
    // ticked: a report comes with a tick, not with the start.
    EXPECT_TRUE(TakeReports().empty());
    // The negative start resets the text but leaves the stored seconds at the last valid start.
    EXPECT_EQ(right->getProperty("g_iRaceTime").toInt(), 6000);
}

TEST_F(TopBarsTest, ClockReportsFromSevenHundredTwentySecondsAndStopsAfterItsTicks) {
    right->callMethod("SetUIInit", {Recorder()});
    // Starting at 715, four ticks reach 719 and the fifth reaches 720, the first value that
    // reports.
    right->callMethod("SetRaceTime", {rt::Value(true), rt::Value(int64_t{715})});
    for (int tick = 1; tick <= 4; ++tick) Tick();
    EXPECT_TRUE(TakeReports().empty()) << "716 to 719 are inside the re-buy window";
    EXPECT_EQ(Tick(), "12:00");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{1, 0, rt::Json()}}));
    EXPECT_EQ(Tick(), "12:01");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{1, 0, rt::Json()}})) << "and on every later tick";

    // A restart counts its 10800 ticks afresh; the tick after the last stops and hides it.
    right->callMethod("SetRaceTime", {rt::Value(true), rt::Value(int64_t{0})});
    // Three hours pass in a single advance, which must still run each one-second tick: 10800 / 60
    // gives "180:00".
    loop.advance(int64_t{10800} * 1000);
    EXPECT_EQ(right->g_iRaceTime, 10800);
    EXPECT_EQ(Clock(), "180:00");
    EXPECT_TRUE(Clip(*right, "RaceTime_mc")->visible());
    // Drops the reports gathered from 720 upwards, so that the check below covers only the closing
    // ticks.
    reports.clear();
    EXPECT_EQ(Tick(), "00:00");
    EXPECT_FALSE(Clip(*right, "RaceTime_mc")->visible());
    // The tick that stops the clock resets the text without counting, so the stored seconds stay
    // at 10800.
    EXPECT_EQ(right->g_iRaceTime, 10800);
    EXPECT_EQ(Tick(), "00:00");
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(rt::countOwned(&owner).timers, 0u);
}

TEST_F(TopBarsTest, ReleaseAndTheModulesKillStopTheClock) {
    right->callMethod("SetUIInit", {Recorder()});
    right->callMethod("SetRaceTime", {rt::Value(true), rt::Value(int64_t{800})});
    EXPECT_EQ(rt::countOwned(&owner).timers, 1u) << "the clock's ticker is the module's";
    // Killing the owner's timers bypasses the bar, so its text freezes at 800 seconds, "13:20".
    // ezDoRelease below also resets the text and hides the clip.
    rt::killOwned(&owner);
    EXPECT_EQ(Tick(), "13:20");
    EXPECT_TRUE(TakeReports().empty());

    right->callMethod("SetRaceTime", {rt::Value(true), rt::Value(int64_t{800})});
    right->callMethod("ezDoRelease");
    EXPECT_EQ(Tick(), "00:00");
    EXPECT_FALSE(Clip(*right, "RaceTime_mc")->visible());
    EXPECT_TRUE(TakeReports().empty());
    // After disposal the clock does nothing.
    right->callMethod("DisposeUI", {rt::Value("test")});
    // The fixture still holds the bar, so calling it after disposal is valid. A clock that started
    // here would show "00:11" after the tick.
    right->SetRaceTime(true, 10);
    EXPECT_EQ(Tick(), "00:00");
}

TEST_F(TopBarsTest, GuildWarCounterAndTheHiddenAutoPlayButton) {
    right->callMethod("SetGuildWarRound", {rt::Value(true), rt::Value("0/10")});
    EXPECT_EQ(Text(*right, "GuildWarRound_mc.Msg_txt"), "0/10");
    EXPECT_TRUE(Clip(*right, "GuildWarRound_mc")->visible());
    // The text is left out here, and hiding the counter also clears the old one.
    right->callMethod("SetGuildWarRound", {rt::Value(false)});
    EXPECT_EQ(Text(*right, "GuildWarRound_mc.Msg_txt"), "");
    EXPECT_FALSE(Clip(*right, "GuildWarRound_mc")->visible());

    right->callMethod("SetUIInit", {Recorder()});
    auto btn = right->childAs<rt::SimpleButton>("Fun0_btn");
    ASSERT_NE(btn, nullptr);
    // Only on together with mode 1 dims and disables the button; mode 0, or off with mode 1, gives
    // full alpha and enables it.
    const struct Case {
        bool bOn;
        int64_t iMode;
        double alpha;
        bool enabled;
    } cases[] = {{true, 1, 0.5, false}, {true, 0, 1, true}, {false, 1, 1, true}};
    for (const Case& c : cases) {
        btn->setVisible(true);  // whatever showed it
        right->callMethod("SetAIPlayBtnStatus", {rt::Value(c.bOn), rt::Value(c.iMode)});
        EXPECT_EQ(btn->alpha(), c.alpha);
        EXPECT_EQ(btn->enabled(), c.enabled);
        EXPECT_FALSE(btn->visible()) << "never shown";
    }
    // The last case left the button enabled and a recorder is set, so the silence comes from its
    // being hidden.
    Touch(*right, "Fun0_btn");
    EXPECT_TRUE(TakeReports().empty());
}

}  // namespace
}  // namespace pokertest
