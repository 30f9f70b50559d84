// The race table's rank panel on the real table: the rank-tab text, the opening's one board
// request under its watch, the function buttons' masks and pages, tab taps around a strip drag,
// the boards the table draws with its cache, and the rank list's flicks. Plus the stroke counts
// the zone-player list's guild sort uses.
#include <gtest/gtest.h>

#include "modules/race/table/MobileGame/RankTabs.h"
#include "tests/modules/race/RaceCommunityFixture.h"

namespace {

using modules::race::EQTableMain;
using modules::race::ReadRankTabs;

TEST(RaceRankTabText, ReadsEachEntryAsNameBoardAndKind) {
    struct Case {
        const char* text;
        std::vector<std::tuple<std::string, int32_t, int32_t>> tabs;
    } cases[] = {
        {"LEVEL=34=0&ยอดชนะใน7วัน=6=6&JP=7=7 ", {{"LEVEL", 34, 0}, {"ยอดชนะใน7วัน", 6, 6}, {"JP", 7, 7}}},
        {"A=5", {{"A", 5, 0}}},                       // no kind: 0
        {"A=4=1&B=11", {{"A", 4, 1}, {"B", 11, 0}}},  // two entries, the second without a kind
        {"A=12x=3y&B= 8 =x", {{"A", 12, 3}, {"B", 8, 0}}},  // leading numbers; a kind that is none
        {"A", {{"A", 0, 0}}},
        {"A=99999999999=1", {{"A", 0, 1}}},  // past 32 bits reads 0
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto tabs = ReadRankTabs(c.text);
        ASSERT_EQ(tabs.size(), c.tabs.size()) << c.text;
        for (size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_EQ(tabs[i].sName, std::get<0>(c.tabs[i])) << c.text;
            EXPECT_EQ(tabs[i].iRankNo, std::get<1>(c.tabs[i])) << c.text;
            EXPECT_EQ(tabs[i].iKind, std::get<2>(c.tabs[i])) << c.text;
        }
    }
}

// The character whose Big5 code is `code`, found by asking the runtime's code page.
std::string CharOfBig5(uint16_t code) {
    static std::map<uint16_t, std::string> table = [] {
        std::map<uint16_t, std::string> t;
        for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp < 0xE000) continue;
            // Appended byte by byte: assigned from an initializer list, the string draws a false
            // -Wmaybe-uninitialized from g++ 12 at -O3.
            std::string s;
            if (cp < 0x800) {
                s += char(0xC0 | (cp >> 6));
            } else {
                s += char(0xE0 | (cp >> 12));
                s += char(0x80 | ((cp >> 6) & 0x3F));
            }
            s += char(0x80 | (cp & 0x3F));
            if (auto c = rt::big5Code(s)) t.emplace(*c, s);
        }
        return t;
    }();
    auto it = table.find(code);
    return it == table.end() ? std::string() : it->second;
}

TEST(RaceStrokes, CountsByTheRunOfTheBig5Code) {
    const std::pair<uint16_t, int32_t> cases[] = {
        {0xA440, 1},  {0xA441, 1},  {0xA442, 2},  {0xA453, 2},  {0xA454, 3},  {0xC67C, 29}, {0xC67D, 30},
        {0xC67E, 32}, {0xC940, 2},  {0xC944, 2},  {0xC945, 3},  {0xF9C5, 28}, {0xF9C6, 33}, {0xF9C7, 29},
        {0xF9D4, 36}, {0xF9D5, 48}, {0xF9D6, 13}, {0xF9D7, 16}, {0xF9D8, 13}, {0xF9D9, 16}, {0xF9DA, 9},
        {0xF9DB, 12}, {0xF9DC, 14}, {0xC6A1, 13}, {0xA259, 9},
    };
    for (const auto& [code, strokes] : cases) {
        const std::string c = CharOfBig5(code);
        ASSERT_FALSE(c.empty()) << std::hex << code;
        EXPECT_EQ(EQTableMain::getTraditionalStrokes(c), strokes) << std::hex << code;
    }
    EXPECT_EQ(EQTableMain::getTraditionalStrokes("A"), 0);
    EXPECT_EQ(EQTableMain::getTraditionalStrokes("ก"), 0);
    EXPECT_EQ(EQTableMain::getTraditionalStrokes(""), 0);
}

class RacePanel : public racetest::RaceCommunityFixture {
protected:
    std::shared_ptr<modules::race::EQSocialUI> Open() {
        auto t = Granted();
        OpenMenu();
        from = Received();
        Tap("backPanel_mc.ranking_btn");
        EXPECT_TRUE(loop.pumpUntil([&] { return !Lists("RANK", from).empty(); }, 3000));
        return Panel();
    }
    bool Masked() { return Panel()->Clip("LoadingMask_mc")->visible(); }
    int32_t ButtonFrame(int i) { return Panel()->Clip("Fun" + std::to_string(i) + "_mc")->currentFrame(); }
    void PressAt(rt::DisplayObject& d) {
        const rt::Rectangle b = d.getBounds(nullptr);
        stage.mouseDown(b.x + b.width / 2, b.y + b.height / 2);
        stage.mouseUp(b.x + b.width / 2, b.y + b.height / 2);
    }
    std::vector<int32_t> RankSorts() {
        std::vector<int32_t> out;
        loop.pumpUntil([] { return false; }, 100);
        for (const rt::Json& p : Lists("RANK", from)) out.push_back(p.value("sort_type", -99));
        return out;
    }
    rt::Json Board(int32_t rank, int n, int first = 1) {
        rt::Json players = rt::Json::array();
        for (int i = 0; i < n; ++i)
            players.push_back({{"id", 8000 + first + i}, {"name", "P" + std::to_string(first + i)},
                               {"coin", 1000 * (first + i)}, {"score", first + i},
                               {"level", "LEVEL " + std::to_string(first + i)}, {"time", "12:0" + std::to_string(i % 10)}});
        return {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"}, {"rank", rank},
                {"rank_payload", rt::Json{{"players", players}}.dump()}};
    }
    std::string Row(int i, const char* field) {
        auto row = Panel()->Clip("OrbRank_mc.ListLayer_mc.RankDataItem_" + std::to_string(i));
        auto t = row ? row->childAs<rt::TextField>(field) : nullptr;
        return t ? t->text() : "<none>";
    }
    size_t from = 0;
};

TEST_F(RacePanel, OpeningAsksTheFirstBoardOnceAndTheCloseEndsItsWatch) {
    auto panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(RankSorts(), std::vector<int32_t>{34});
    EXPECT_EQ(Watch(), "Social&RANK&34");
    EXPECT_EQ(panel->parent(), Table().get());
    EXPECT_EQ(Table()->getChildIndex(panel.get()), Table()->numChildren() - 1);
    EXPECT_TRUE(panel->Clip("OrbRank_mc")->visible());
    EXPECT_EQ(panel->g_iRankSelectIndex, 0);
    EXPECT_EQ(ButtonFrame(2), 2);
    EXPECT_EQ(ButtonFrame(0), 1);
    EXPECT_FALSE(Masked());
    // The panel's three tabs lie over the table's own three in the same strip.
    auto strip = panel->Clip("OrbRank_mc.TabList_mc");
    EXPECT_EQ(strip->numChildren(), 6);
    EXPECT_EQ(Table()->g_iRankNo, (std::vector<int32_t>{34, 6, 7}));

    Click(*panel->Clip("Fun4_mc"));
    EXPECT_EQ(Watch(), "");
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_FALSE(panel->Clip("OrbRank_mc")->visible());
}

TEST_F(RacePanel, FunctionButtonsSwitchPagesWithTheMaskRules) {
    auto panel = Open();
    Click(*panel->Clip("Fun0_mc"));
    EXPECT_TRUE(Masked());  // a friend list never comes back to the table's panel
    Click(*panel->Clip("Fun0_mc"));  // the page shown: ignored
    Click(*panel->Clip("Fun2_mc"));
    EXPECT_FALSE(Masked());
    EXPECT_EQ(RankSorts(), (std::vector<int32_t>{34, 34}));
    EXPECT_EQ(Lists("FRIEND", from).size(), 1u);
    EXPECT_EQ(Lists("FRIEND", from)[0].value("sort_type", 0), -1);

    // Without a guild: the no-guild page on page 0, nothing sent; button 0 then does nothing.
    const size_t before = Received();
    Click(*panel->Clip("Fun1_mc"));
    EXPECT_TRUE(panel->Clip("NoGuild_mc")->visible());
    EXPECT_EQ(ButtonFrame(0), 2);
    Click(*panel->Clip("Fun0_mc"));
    loop.pumpUntil([] { return false; }, 100);
    EXPECT_EQ(Received(), before);
    // Reopened: neither the no-guild page nor the retire button.
    Click(*panel->Clip("Fun4_mc"));
    Tap("backPanel_mc.ranking_btn");
    EXPECT_FALSE(panel->Clip("NoGuild_mc")->visible());
    EXPECT_FALSE(panel->Clip("RetireGuild_mc")->visible());
}

TEST_F(RacePanel, TabTapsSkipTheSelectedTabAndWaitAfterAStripDrag) {
    std::string tabs;
    for (int i = 0; i < 12; ++i) tabs += (i ? "&T" : "T") + std::to_string(i) + "=" + std::to_string(40 + i) + "=0";
    root->g_mLobbyParam->sSocialRankTabData = tabs;
    auto panel = Open();
    ASSERT_EQ(panel->g_mRankTabItem.size(), 12u);
    PressAt(*panel->g_mRankTabItem[0]);  // selected already
    PressAt(*panel->g_mRankTabItem[1]);
    EXPECT_EQ(RankSorts(), (std::vector<int32_t>{40, 41}));

    // A drag of the strip, then taps within the 0.3 s and at its end.
    auto strip = panel->Clip("OrbRank_mc.TabList_mc");
    Drag(*strip, -40, 200);
    EXPECT_LT(strip->y(), 10);
    loop.advance(299);
    PressAt(*panel->g_mRankTabItem[3]);
    EXPECT_EQ(RankSorts().size(), 2u);
    loop.advance(1);
    PressAt(*panel->g_mRankTabItem[3]);
    EXPECT_EQ(RankSorts(), (std::vector<int32_t>{40, 41, 43}));
    // The rank page chosen from another page is on tab 0 with the strip home.
    Click(*panel->Clip("Fun3_mc"));
    Click(*panel->Clip("Fun2_mc"));
    EXPECT_EQ(strip->y(), 10);
    EXPECT_EQ(RankSorts(), (std::vector<int32_t>{40, 41, 43, 40}));
}

TEST_F(RacePanel, BoardsAreDrawnByRankWithTheFirstNonEmptyReplyKept) {
    auto panel = Open();
    Deliver({Board(34, 0)});  // empty: the page stays unfilled
    EXPECT_EQ(Row(0, "Rank_txt"), "<none>");
    Deliver({Board(34, 20)});
    EXPECT_EQ(Row(0, "Rank_txt"), "1.");
    EXPECT_EQ(Row(19, "Rank_txt"), "20.");
    EXPECT_EQ(Row(4, "Score_txt"), "LEVEL 5");
    EXPECT_EQ(Row(4, "Coin_txt"), "5000");
    Deliver({Board(34, 5, 50)});
    EXPECT_EQ(Row(0, "Nickname_txt"), "P1");
    EXPECT_EQ(Row(19, "Nickname_txt"), "P20");
    EXPECT_EQ(Watch(), "");
    EXPECT_FALSE(Masked());

    Deliver({Board(7, 3)});
    EXPECT_FALSE(panel->Clip("OrbRank_mc.Rank_mc")->visible());
    EXPECT_EQ(Row(1, "Score_txt"), "2000");
    EXPECT_EQ(Row(1, "Coin_txt"), "12:01");
    EXPECT_EQ(Row(3, "Rank_txt"), "<none>");
    Deliver({Board(6, 2)});
    EXPECT_TRUE(panel->Clip("OrbRank_mc.Rank_mc")->visible());
    EXPECT_EQ(Row(1, "Score_txt"), "");
    EXPECT_EQ(Row(1, "Coin_txt"), "2000");

    // A board that cannot be read: an empty page and no mask.
    panel->SetLoadingMask(true);
    Deliver({{{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"}, {"rank", 5}, {"rank_payload", "{not json"}}});
    EXPECT_EQ(Row(0, "Rank_txt"), "<none>");
    EXPECT_FALSE(Masked());
}

TEST_F(RacePanel, FlicksMoveWholeRowsSettleAndStopAtTheEnds) {
    auto panel = Open();
    Deliver({Board(34, 8, 100)});
    auto layer = panel->Clip("OrbRank_mc.ListLayer_mc");
    // The finger goes down on the rows where the list shows them.
    auto& area = *panel->Clip("OrbRank_mc.DragArea_mc");
    Drag(area, -60, 100);
    loop.advance(2000);
    EXPECT_EQ(layer->y(), 40) << "eight rows do not drag";

    Deliver({Board(6, 30)});
    auto t = Table();
    const double h = t->g_iListMoveHeight;
    const double H = layer->height(), D = panel->Clip("OrbRank_mc.DragArea_mc")->height();
    ASSERT_GT(h, 20);
    ASSERT_EQ(layer->y(), 40);
    // A fast flick up (0.1 s): eight rows on, settled in 1 s; the rows take taps only after.
    Drag(area, -60, 100);
    const double y0 = layer->y();
    EXPECT_FALSE(t->g_mRankDataItems[3]->mouseEnabled());
    loop.advance(999);
    EXPECT_NE(layer->y(), y0 - 8 * h);
    loop.advance(1);
    EXPECT_DOUBLE_EQ(layer->y(), y0 - 8 * h);
    EXPECT_TRUE(t->g_mRankDataItems[3]->mouseEnabled());
    // Two more fast flicks reach the bottom: held at -(H - 40 - D).
    for (int i = 0; i < 3; ++i) {
        Drag(area, -60, 100);
        loop.advance(1000);
    }
    EXPECT_DOUBLE_EQ(layer->y(), -(H - 40 - D));
    // A slow flick down (0.3 s): four rows, under seven rows away, so settled in 0.3 s.
    Drag(area, 30, 300);
    const double y1 = layer->y();
    loop.advance(300);
    EXPECT_DOUBLE_EQ(layer->y(), y1 + 4 * h);
    // A drag held past 0.4 s stays where it was let go.
    Drag(area, 30, 1000);
    const double y2 = layer->y();
    loop.advance(2000);
    EXPECT_DOUBLE_EQ(layer->y(), y2);
    // A fast flick down near the top is held at 40.
    for (int i = 0; i < 4; ++i) {
        Drag(area, 60, 100);
        loop.advance(1000);
    }
    EXPECT_DOUBLE_EQ(layer->y(), 40);
}

}  // namespace
