// The rules tutorial through its operations by name and real touches: the first page and its inert
// tab, the switch to the scrolling page, the closing taps that report while it still shows, and
// the page kept (at its top) between openings.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHTutorialUI.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHTutorialUI;

struct TutorialTest : PanelFixture {
    std::shared_ptr<TXHTutorialUI> panel = Make<TXHTutorialUI>("TXHTutorialUI");
    std::vector<bool> shownAtReport;
    TutorialTest() {
        panel->setX(90);
        panel->setY(40);
    }
    void Open(bool bCallback = true) {
        rt::Value proc = rt::Value(rt::Callback([this](const rt::Args& a) {
            shownAtReport.push_back(panel->visible());
            reports.push_back({a.at(0).toInt(), a.at(1).toInt(), rt::Json()});
            return rt::Value();
        }));
        panel->callMethod("SetUIStatus", {rt::Value(true), bCallback ? proc : rt::Value()});
    }
    void Touch(const std::string& path) {
        auto obj = panel->childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    void TouchBackdrop() { stage->click(8, 300); }
    // Page shown, tab 1's picture, tab 2's picture.
    std::tuple<int, int, int> Pages() {
        const bool first = Clip(*panel, "Infor1_mc")->visible();
        EXPECT_NE(first, Clip(*panel, "Infor2_mc")->visible()) << "one page at a time";
        return {first ? 0 : 1, Clip(*panel, "SwitchFun1_btn")->currentFrame(),
                Clip(*panel, "SwitchFun2_btn")->currentFrame()};
    }
};

TEST_F(TutorialTest, FirstOpeningShowsPageOneAndOnlyTheOtherTabReacts) {
    EXPECT_FALSE(panel->visible());
    Open();
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(Pages(), std::make_tuple(0, 2, 1));
    Touch("SwitchFun1_btn");
    Touch("Infor1_mc");
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(panel->g_mVTweenList, nullptr) << "no scroller before the first switch";

    Touch("SwitchFun2_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
    EXPECT_EQ(Pages(), std::make_tuple(1, 1, 2));
    EXPECT_EQ(Clip(*panel, "Infor2_mc")->y(), 38.5);
    EXPECT_NE(panel->g_mVTweenList, nullptr);
    Touch("SwitchFun2_btn");
    EXPECT_TRUE(TakeReports().empty());
    Touch("SwitchFun1_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
    EXPECT_EQ(Pages(), std::make_tuple(0, 2, 1));
}

TEST_F(TutorialTest, ClosingTapsReportWhileItStillShows) {
    const struct Case {
        const char* name;
        std::function<void()> touch;
    } closes[] = {{"the close button", [&] { Touch("Fun0_btn"); }},
                  {"the backdrop", [&] { TouchBackdrop(); }}};
    for (const Case& c : closes) {
        SCOPED_TRACE(c.name);
        shownAtReport.clear();
        Open();
        c.touch();
        EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
        EXPECT_EQ(shownAtReport, std::vector<bool>{true});
        EXPECT_FALSE(panel->visible());
        EXPECT_TRUE(panel->ezListenList()->empty()) << ::testing::PrintToString(*panel->ezListenList());
        c.touch();
        EXPECT_TRUE(TakeReports().empty());
    }
    // Without a callback the taps still close it.
    Open(false);
    Touch("Fun0_btn");
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(TakeReports().empty());
    // The controller's close drops the callback: a touch after a reopening without one is silent.
    Open();
    panel->callMethod("ezDoRelease");
    EXPECT_FALSE(panel->visible());
    panel->callMethod("SetUIStatus", {rt::Value(true)});
    Touch("SwitchFun2_btn");
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(std::get<0>(Pages()), 1);
}

TEST_F(TutorialTest, ThePageShownStaysBetweenOpeningsAtItsTop) {
    Open();
    Touch("SwitchFun2_btn");
    TakeReports();
    Clip(*panel, "Infor2_mc")->setY(-60);  // scrolled down
    Touch("Fun0_btn");
    EXPECT_EQ(Clip(*panel, "Infor2_mc")->y(), 38.5);
    Open();
    EXPECT_EQ(Pages(), std::make_tuple(1, 1, 2));
    EXPECT_EQ(Clip(*panel, "Infor2_mc")->y(), 38.5);
    EXPECT_NE(panel->g_mVTweenList, nullptr) << "page 2 still scrolls after a reopening";
    EXPECT_EQ(panel->getProperty("g_iNowPage").toInt(), 1);
    // The note is the controller's: the panel leaves it as it is.
    Clip(*panel, "Message_mc")->setVisible(true);
    Touch("SwitchFun1_btn");
    Touch("Fun0_btn");
    Open();
    EXPECT_TRUE(Clip(*panel, "Message_mc")->visible());
}

}  // namespace
}  // namespace pokertest
