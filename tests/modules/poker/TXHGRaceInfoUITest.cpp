// The tournament info box through its operations by name, with real presses on the stage: the
// prize tip's sixth-place lines by match type, a tip without the marker, and exactly one report
// per press and per release however often it is filled.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGRaceInfoUI.h"
#include "modules/poker/table/TXHParam.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGRaceInfoUI;

struct RaceInfoTest : PanelFixture {
    std::shared_ptr<modules::poker::TXHParam> param = std::make_shared<modules::poker::TXHParam>();
    std::shared_ptr<rt::MovieClip> table = std::make_shared<rt::MovieClip>();
    std::shared_ptr<TXHGRaceInfoUI> box = Make<TXHGRaceInfoUI>("TXHGRaceInfoUI");

    RaceInfoTest() {
        table->setDynamicProperty("g_mTXHParam", rt::Value(std::static_pointer_cast<rt::Object>(param)));
        auto up = std::make_shared<rt::MovieClip>();
        up->setName("UpUI_mc");
        table->addChild(up);
        box->setName("RaceInfo_mc");
        box->setX(180);
        box->setY(40);
        up->addChild(box);
        shell->addChild(table);
    }
    ~RaceInfoTest() override { box->DisposeUI(" UI : Test"); }
    void Fill(const std::string& tip, const char* rank = "3 / 50", const char* prize = "12,000") {
        box->callMethod("SetUIData", {rt::Value(rt::Json{{"sRank", rank}, {"sPrize", prize}, {"sTip", tip},
                                                         {"bIsWeb", false}}),
                                      Recorder()});
    }
    std::string Line(int n) {
        return Text(*box, n == 1 ? "PrizeInfo_mc.Msg_txt" : "PrizeInfo_mc.Msg" + std::to_string(n) + "_txt");
    }
    bool TipShows() { return box->child("PrizeInfo_mc")->visible(); }
};

TEST_F(RaceInfoTest, TheTipsSixthPlaceLinesByMatchType) {
    struct Case {
        int32_t iMatchType;
        std::string sTip;
        const char* line2;
        const char* line3;
    };
    const std::string tip = "第1名3000金幣，第6名500金幣，第11名50金幣";
    for (const Case& c : {Case{0, tip, "500金幣", "第6~10名"}, Case{4, tip, "", ""}, Case{5, tip, "", ""},
                          Case{0, "第6名300金幣第6名900金幣", "300金幣", "第6~10名"},
                          Case{0, "第6名 no coin word", " no coin word金幣", "第6~10名"}}) {
        SCOPED_TRACE(c.sTip + " at " + std::to_string(c.iMatchType));
        param->iMatchType = c.iMatchType;
        Fill(c.sTip);
        EXPECT_EQ(Line(1), c.sTip);
        EXPECT_EQ(Line(2), c.line2);
        EXPECT_EQ(Line(3), c.line3);
    }
    EXPECT_EQ(Text(*box, "Rank_txt"), "3 / 50");
    EXPECT_EQ(Text(*box, "Prize_txt"), "12,000");
    // No marker: the two lines keep what they had, and a line says so.
    param->iMatchType = 0;
    Fill(tip);
    debug.clear();
    Fill("Top ten share the pool", "-- / --", "0");
    EXPECT_EQ(Line(2), "500金幣");
    EXPECT_EQ(Line(3), "第6~10名");
    EXPECT_EQ(Text(*box, "Rank_txt"), "-- / --");
    bool logged = false;
    for (const auto& l : debug) logged = logged || l.find("Proc == SetUIData : ERROR") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(TipShows());
}

TEST_F(RaceInfoTest, OneReportPerPressAndPerRelease) {
    for (int i = 0; i < 3; ++i) Fill("第6名500金幣");
    // Inside the box (at 180, 40 on the stage), away from its hidden tip.
    const double x = 190, y = 50;
    stage->mouseMove(x, y);
    stage->mouseDown(x, y);
    EXPECT_TRUE(TipShows());
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, nullptr}}));
    stage->mouseUp(x, y);
    EXPECT_FALSE(TipShows());
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 1, nullptr}}));
    // Leaving after the release, or passing over without a press, reports nothing.
    stage->mouseMove(5, 300);
    stage->mouseMove(x, y);
    stage->mouseMove(5, 300);
    EXPECT_TRUE(TakeReports().empty());
    // A finger that slides off the box counts as lifted.
    stage->mouseMove(x, y);
    stage->mouseDown(x, y);
    stage->mouseMove(5, 300);
    EXPECT_FALSE(TipShows());
    stage->mouseUp(5, 300);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, nullptr}, {0, 1, nullptr}}));
    // Released by the owner: presses report nothing.
    box->callMethod("ezDoRelease");
    stage->mouseMove(x, y);
    stage->mouseDown(x, y);
    stage->mouseUp(x, y);
    EXPECT_TRUE(TakeReports().empty());
}

}  // namespace
}  // namespace pokertest
