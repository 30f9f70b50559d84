// The treasure-raid panel: the chest page's fill and texts, the ranking rows of both weeks, the
// tabs and the week switch, and the page and week kept across closings.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGRaiderUI.h"
#include "tests/modules/poker/SocialPanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGRaiderUI;

// The prize of 3000000000 lies beyond 32 bits, so the chest page must carry it in a wider type to
// print it whole.
rt::Json Status(int64_t total, int64_t target) {
    return {{"box_seq", 12},          {"box_prize", int64_t{3000000000}}, {"total_bots", total},
            {"target_bots", target},  {"bot_owners", 4},
            {"last_winner_banner", "Ann won"}};
}

// Rows are rank, name, soldier count and prize. This week has 105 of them, more than the hundred
// rows reached below, with a prize in the first only and an empty own rank. Last week has a single
// row, which shows whether a week switch clears the longer list.
rt::Json Weekly() {
    rt::Json top = rt::Json::array();
    for (int i = 0; i < 105; ++i)
        top.push_back(rt::Json::array({i + 1, "p" + std::to_string(i), 10 - i % 10, i == 0 ? 5000 : 0}));
    return {{"this_week", {{"duration", "1/1-7/1"}, {"my_rank", ""}, {"top_rank", top}}},
            {"last_week",
             {{"duration", "25/12-31/12"},
              {"my_rank", 7},
              {"top_rank", rt::Json::array({rt::Json::array({1, "old$&", 99, 1234567})})}}}};
}

// Drives one panel through SetUIStatus and taps; reports gather in the recorder until Take() reads
// them, so a test drains them before checking the next step.
class TXHGRaiderUITest : public SocialPanel {
protected:
    std::shared_ptr<TXHGRaiderUI> ui = Make<TXHGRaiderUI>("TXHGRaiderUI", "RaiderUI_mc");
    // The mine argument is the player's own soldier count, which the chest page prints in
    // Info2_txt.
    void Open(const rt::Json& status, const rt::Json& weekly = Weekly(), int64_t mine = 3) {
        Call(*ui, "SetUIStatus",
             {rt::Value(true), rt::Value(status), Recorder(), rt::Value(mine), rt::Value(weekly)});
    }
    // The fill keeps its size and slides: x runs from -501 when empty to -167 when full, within
    // the bar's own coordinates.
    double Fill() { return ui->child("Infor1_mc.ProgressVault_mc.ProgressVault_mc")->x(); }
    // How much of the fill the bar shows, across the bar's width; the bar lies within the panel.
    double Shown() {
        auto bar = ui->child("Infor1_mc.ProgressVault_mc");
        auto fill = ui->child("Infor1_mc.ProgressVault_mc.ProgressVault_mc");
        // An EXPECT, because ASSERT macros cannot be used in a function that returns a value; the
        // code below therefore still has to cope with a null mask.
        EXPECT_TRUE(fill->mask()) << "the fill shows beside the bar";
        const rt::Rectangle frame = ui->child("BG_mc")->getBounds(ui.get());
        const rt::Rectangle track =
            fill->mask() ? fill->mask()->getBounds(ui.get()) : rt::Rectangle{};
        EXPECT_TRUE(track.x >= frame.x && track.right() <= frame.right() && track.y >= frame.y &&
                    track.bottom() <= frame.bottom())
            << "the bar stands outside the panel";
        // Both rectangles are measured in the bar's coordinates, so their overlap divided by the
        // mask's width is the visible share, and a fill wholly outside the mask gives 0.
        const rt::Rectangle f = fill->getBounds(bar.get());
        const rt::Rectangle t = fill->mask() ? fill->mask()->getBounds(bar.get()) : f;
        return std::max(0.0, std::min(f.right(), t.right()) - std::max(f.x, t.x)) / t.width;
    }
};

TEST_F(TXHGRaiderUITest, PlacesTheFillAndWritesTheChestPage) {
    struct Case {
        int64_t total, target;
        double fill, shown;
        std::string percent, need;
    };
    // The travel is 334, so 35 of 100 puts the fill at -501 + 0.35 * 334 = -384.1. Above the
    // target it stops at -167, while the number still needed goes negative: 100 - 120 = -20. A
    // zero target divides nothing: 0/0 stays empty and 5/0 is full.
    const Case cases[] = {
        {35, 100, -384.1, 0.35, "35/100", "65"},
        {120, 100, -167, 1, "120/100", "-20"},
        {0, 0, -501, 0, "0/0", "0"},
        {5, 0, -167, 1, "5/0", "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        Open(Status(c.total, c.target));
        EXPECT_NEAR(Fill(), c.fill, 1e-9);
        EXPECT_NEAR(Shown(), c.shown, 1e-9);
        EXPECT_EQ(Text(*ui, "Infor1_mc.Percent_txt"), c.percent);
        const std::string info = Text(*ui, "Infor1_mc.Info1_txt");
        // The sentence ends with the number still needed, so only its tail is compared; the next
        // check pins its start, with the 4 from bot_owners.
        EXPECT_EQ(info.substr(info.size() - c.need.size()), c.need);
        EXPECT_EQ(info.rfind("มีผู้เล่นจำนวน 4 คนส่งพลทหารได้ทั้งหมด ", 0), 0u);
    }
    EXPECT_EQ(Text(*ui, "Infor1_mc.No_txt"), "12");
    EXPECT_EQ(Text(*ui, "Infor1_mc.Prize_txt"), "3,000,000,000");
    EXPECT_EQ(Text(*ui, "Infor1_mc.Info2_txt"), "ผู้เล่นมีพลทหารจำนวน 3");
    EXPECT_EQ(Text(*ui, "Infor1_mc.Info4_txt"), "Ann won");
    // A status without a chest number keeps the page as it was.
    Open(rt::Json{{"total_bots", 1}, {"target_bots", 2}});
    // The 5/0 comes from the last case of the loop, so that case must stay last or this value must
    // change with it.
    EXPECT_EQ(Text(*ui, "Infor1_mc.Percent_txt"), "5/0");
}

TEST_F(TXHGRaiderUITest, TabsAndWeeksSwitchAndSurviveAClosing) {
    Open(Status(1, 2));
    // Frame 2 marks the tab of the page shown.
    EXPECT_EQ(Frame(*ui, "SwitchFun1_btn"), 2);
    Tap(*ui, "SwitchFun1_btn");
    EXPECT_TRUE(Take().empty()) << "the tab of the page shown takes no touches";
    Tap(*ui, "SwitchFun2_btn");
    EXPECT_EQ(Take(), (std::vector<std::string>{"0,0"}));
    EXPECT_TRUE(Shows(*ui, "Infor2_mc") && Shows(*ui, "TitleFor2_mc") && Shows(*ui, "Right_btn"));
    EXPECT_FALSE(Shows(*ui, "Infor1_mc") || Shows(*ui, "Left_btn"));
    // An empty own rank reads as 0.
    EXPECT_EQ(Text(*ui, "TitleFor2_mc.MyRank_txt"), "พลทหาร ：0");
    EXPECT_EQ(Text(*ui, "TitleFor2_mc.Time_txt"), "รอบชิงสมบัติ ：1/1-7/1");
    EXPECT_EQ(Text(*ui, "Infor2_mc.List0_mc.Prize_txt"), "5,000");
    EXPECT_EQ(Text(*ui, "Infor2_mc.List1_mc.Prize_txt"), "") << "no prize, no cell";
    EXPECT_EQ(Text(*ui, "Infor2_mc.List99_mc.Name_txt"), "p99");
    ExpectClippedToItsWindow(*ui, "Infor2_mc", "View2_mc");

    Tap(*ui, "Right_btn");
    EXPECT_TRUE(Take().empty()) << "a week switch reports nothing";
    EXPECT_EQ(Text(*ui, "TitleFor2_mc.MyRank_txt"), "พลทหาร ：7");
    // The name holds "$&", which a pattern replacement would expand to the matched text; it must
    // appear unchanged.
    EXPECT_EQ(Text(*ui, "Infor2_mc.List0_mc.Name_txt"), "old$&");
    EXPECT_EQ(Text(*ui, "Infor2_mc.List0_mc.Prize_txt"), "1,234,567");
    // This row held "p1" a moment ago, and last week's list has no second entry to overwrite it.
    EXPECT_EQ(Text(*ui, "Infor2_mc.List1_mc.Name_txt"), "") << "the rows are emptied first";
    EXPECT_TRUE(Shows(*ui, "Left_btn"));

    // The box does not close it; the backdrop does, after its report.
    Tap(*ui, "BG_mc");
    EXPECT_TRUE(Take().empty());
    // The click is dispatched on the panel itself, so its target is the panel and not a child such
    // as the box.
    rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
    ui->dispatchEvent(e);
    EXPECT_EQ(Take(), (std::vector<std::string>{"0,0"}));
    EXPECT_FALSE(ui->visible());

    Open(Status(1, 2));
    // Page and week count from 0, so 1 and 1 are the ranking page and last week, as left before
    // the close.
    EXPECT_EQ(ui->g_iPage, 1);
    EXPECT_EQ(ui->g_iWeek, 1);
    EXPECT_TRUE(Shows(*ui, "Left_btn") && Shows(*ui, "Infor2_mc"));
    EXPECT_EQ(Text(*ui, "TitleFor2_mc.Title_txt"), "พลทหารสะสมสัปดาห์ก่อน");
    Tap(*ui, "Left_btn");
    Tap(*ui, "SwitchFun1_btn");
    // Two taps but one report: the week button adds none, the tab does.
    EXPECT_EQ(Take(), (std::vector<std::string>{"0,0"}));
    EXPECT_TRUE(Shows(*ui, "Infor1_mc"));
    Tap(*ui, "Fun0_btn");
    EXPECT_EQ(Take(), (std::vector<std::string>{"0,0"}));
    EXPECT_FALSE(ui->visible());
    Tap(*ui, "Fun0_btn");
    EXPECT_TRUE(Take().empty()) << "a closed panel listens to nothing";
    EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace pokertest
