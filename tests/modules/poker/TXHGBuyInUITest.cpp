// The buy-in panel through its operations by name, with a recording callback and real touches on
// the stage: the opening amount and knob, the slider's rounding and ends, the buttons' reports,
// which of them save the level, the tick, and the backdrop that closes it.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGBuyInUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGBuyInUI;
using modules::poker::TXHParam;

struct BuyInTest : PanelFixture {
    std::shared_ptr<TXHGBuyInUI> panel = Make<TXHGBuyInUI>("TXHGBuyInUI");
    BuyInTest() {
        panel->setX(115);
        panel->setY(60);
        SetLanguage(rt::Json::object({{"GameMsg21", "Blinds"}}));
    }
    static rt::Json Record(int64_t iMin, int64_t iMax, int64_t iBigBlind, bool bAuto = true) {
        return {{"iCoin", 1500000},      {"sBlind", "50/100"}, {"iMin", iMin},
                {"iMax", iMax},          {"iBring", iMax / 2}, {"bAutoBuyIn", bAuto},
                {"iBigBlind", iBigBlind}};
    }
    rt::Value Formatter() {
        return rt::Value(rt::Callback([](const rt::Args& a) {
            return rt::Value(TXHParam::SetCoinUnitShow(a.at(0).toInt()));
        }));
    }
    // Opens by name, as the controller does.
    void Open(const rt::Json& record, bool bFormatter = true) {
        panel->callMethod("SetUIStatus", {rt::Value(true), rt::Value(record), Recorder(),
                                          bFormatter ? Formatter() : rt::Value()});
    }
    void Save(rt::Json level) { setting->mExtendParam["iUsedBlindlevel"] = std::move(level); }
    std::shared_ptr<rt::MovieClip> Knob() { return Clip(*panel, "Slider_mc.Button_mc"); }
    double KnobX() { return Knob()->x(); }
    double Bar() { return Clip(*panel, "Slider_mc.BarMask_mc")->width(); }
    std::string Amount() { return Text(*panel, "BuyIn_txt"); }
    // A touch in the middle of a child, through the stage.
    void Touch(const std::string& path) {
        auto obj = panel->childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Drags the knob by the pointer to the slider's x, frame by frame, and lets go.
    void Drag(double toX) {
        const rt::Rectangle r = Knob()->getBounds(stage.get());
        const double y = r.y + r.height / 2;
        stage->mouseDown(r.x + r.width / 2, y);
        const double dx = toX - KnobX();
        for (int i = 1; i <= 4; ++i) {
            stage->mouseMove(r.x + r.width / 2 + dx * i / 4, y);
            stage->pulse();
        }
        stage->mouseUp(r.x + r.width / 2 + dx, y);
    }
    rt::Json Data(int64_t value, bool bAuto = true) {
        return {{"iBuyInValue", value}, {"bAutoBuyIn", bAuto}};
    }
};

TEST_F(BuyInTest, AmountsStayOnTheTablesStepsAndWithinItsRange) {
    // Big blind 100: a step is 1,000. The knob's travel is 219.
    const struct Case {
        const char* name;
        int64_t min, max, bb;
        rt::Json level;  // saved; null: never saved
        double drag;     // < 0: only the opening
        int64_t amount;
        int32_t shownLevel;
        double knob;
    } cases[] = {
        {"never saved: the minimum at the left end", 2000, 20000, 100, rt::Json(), -1, 2000, 0, 0},
        {"level 7 opens 70 big blinds up", 2000, 20000, 100, 7, -1, 9000, 7, 85},
        {"a level saved at a wider table opens at the maximum", 2000, 5000, 100, 7, -1, 5000, 7,
         219},
        {"minimum equal to maximum: the left end and the minimum", 4000, 4000, 100, 3, -1, 4000, 3,
         0},
        {"a level far too large is held at the maximum", 2000, 20000, 1000000000, 2147483647, -1,
         20000, 2147483647, 219},
        {"a negative level counts as none", 2000, 20000, 100, -3, -1, 2000, 0, 0},
        {"amounts beyond 32 bits", 5000000000LL, 50000000000LL, 100000000, 7, -1, 12000000000LL, 7,
         34},
        {"the middle rounds to the nearest step", 2000, 20000, 100, rt::Json(), 100, 10000, 8, 100},
        {"25 big blinds at the left end round up to 30", 2500, 20000, 100, 7, 0, 3000, 0, 0},
        {"24 big blinds at the left end stay at the minimum", 2400, 20000, 100, 7, 0, 2400, 0, 0},
        {"the right end gives the maximum off the steps", 2400, 19500, 100, rt::Json(), 300, 19500,
         17, 219},
        {"minimum equal to maximum, dragged right", 4000, 4000, 100, rt::Json(), 219, 4000, 0, 219},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.level.is_null()) {
            setting->mExtendParam.erase("iUsedBlindlevel");
        } else {
            Save(c.level);
        }
        Open(Record(c.min, c.max, c.bb));
        if (c.drag >= 0) Drag(c.drag);
        EXPECT_EQ(panel->g_mBuyInValue, c.amount);
        EXPECT_EQ(Amount(), TXHParam::SetCoinUnitShow(c.amount));
        EXPECT_EQ(panel->g_iUsedBlindlevel, c.shownLevel);
        EXPECT_EQ(KnobX(), c.knob);
        EXPECT_EQ(Bar(), c.knob + 5);
        EXPECT_EQ(Knob()->y(), Clip(*panel, "Slider_mc.Area_mc")->y())
            << "the knob moves sideways only";
        panel->callMethod("SetUIStatus", {rt::Value(false)});
    }
    EXPECT_EQ(saves, 0) << "opening and dragging save nothing";
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(BuyInTest, OpeningShowsTheRecordsTexts) {
    Open(Record(2000, 20000, 100));
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(Text(*panel, "Title_txt"), "1,500,000");
    EXPECT_EQ(Text(*panel, "Min_txt"), "2,000");
    EXPECT_EQ(Text(*panel, "Max_txt"), "20,000");
    EXPECT_EQ(Text(*panel, "Blind_txt"), "Blinds 50/100");
    EXPECT_EQ(Clip(*panel, "AutoBuyIn_mc")->currentFrame(), 2);
    // Without a formatter plain numbers; without a language table the built-in prefix.
    shell->setDynamicProperty("g_mLanguageObj", rt::Value());
    shell->removeDynamicMember("g_mLanguageObj");
    Open(Record(2000, 20000, 100, false), false);
    EXPECT_EQ(Text(*panel, "Max_txt"), "20000");
    EXPECT_EQ(Text(*panel, "Blind_txt"), "盲注 50/100");
    EXPECT_EQ(Clip(*panel, "AutoBuyIn_mc")->currentFrame(), 1);
}

TEST_F(BuyInTest, ButtonsReportWhatTheyDidAndOnlyCloseAndConfirmSave) {
    Open(Record(2000, 20000, 100));
    Touch("Fun2_btn");  // maximum
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 2, Data(20000)}}));
    EXPECT_EQ(panel->g_iUsedBlindlevel, 7);
    EXPECT_EQ(KnobX(), 219);
    EXPECT_EQ(Bar(), 224);
    Touch("Fun3_btn");  // minimum
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 3, Data(2000)}}));
    EXPECT_EQ(panel->g_iUsedBlindlevel, 0);
    EXPECT_EQ(KnobX(), 0);
    Touch("AutoBuyIn_mc");  // the tick flips and says so, with no data
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{1, 0, rt::Json()}}));
    EXPECT_EQ(Clip(*panel, "AutoBuyIn_mc")->currentFrame(), 1);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(setting->mExtendParam.contains("iUsedBlindlevel"));

    Touch("Fun2_btn");
    TakeReports();
    Touch("Fun1_btn");  // confirm: saves, reports, stays shown
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 1, Data(20000, false)}}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(setting->mExtendParam["iUsedBlindlevel"], 7);
    EXPECT_TRUE(panel->visible());

    // The saved 7 opens 70 big blinds up at a wide table, the maximum at a table of 70.
    Open(Record(1000, 100000, 100));
    EXPECT_EQ(panel->g_mBuyInValue, 8000);
    Open(Record(1000, 8000, 100));
    EXPECT_EQ(panel->g_mBuyInValue, 8000);

    Drag(100);  // level from the slider: round(1000 + 100 x 7000 / 219) = 4000, level 3
    ASSERT_EQ(panel->g_mBuyInValue, 4000);
    Touch("Fun0_btn");  // close: hides, saves the slider's level, reports
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, Data(4000)}}));
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(setting->mExtendParam["iUsedBlindlevel"], 3);
    EXPECT_TRUE(panel->ezListenList()->empty()) << ::testing::PrintToString(*panel->ezListenList());
    // Closed, its controls are dead.
    Touch("Fun1_btn");
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(BuyInTest, TheBackdropClosesItButTheFrameDoesNot) {
    Open(Record(2000, 20000, 100));
    Touch("BG_mc");
    Touch("Min_txt");
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_TRUE(panel->visible());
    stage->click(20, 20);  // the backdrop drawn in the panel
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(saves, 0) << "the backdrop does not save";
    // A close by the owner in the middle of a drag ends the drag and reports nothing.
    Open(Record(2000, 20000, 100));
    const rt::Rectangle r = Knob()->getBounds(stage.get());
    stage->mouseDown(r.x + 6, r.y + 8);
    EXPECT_TRUE(Knob()->isDragging());
    panel->callMethod("SetUIStatus", {rt::Value(false)});
    EXPECT_FALSE(Knob()->isDragging());
    stage->mouseMove(r.x + 100, r.y + 8);
    stage->pulse();
    EXPECT_EQ(KnobX(), 0);
    EXPECT_TRUE(panel->ezListenList()->empty());
    EXPECT_TRUE(TakeReports().empty());
}

}  // namespace
}  // namespace pokertest
