// The table list screen inside the zone: the table record decode, the list tabs' orders and the
// hide-full filter, the suggestion from the zone's options and the player's coins, the match
// menu, the rows' reports and the drag that never counts as a tap.
#include <gtest/gtest.h>

#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"
#include "tests/LayoutCheck.h"
#include "tests/lobby_screens/chat/ShellBanner.h"
#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {
namespace {

using modules::poker::TXHZTableUI;

class ZoneTableScreen : public ZoneFixture {
protected:
    // In slot `slot` with the zone's options, the slide ended.
    void InSlot(int slot, int64_t coins, const rt::Json& options) {
        root->g_mPlayerParam->iPlayCoin = coins;
        ShowWithZones();
        Zone()->SetEventNoticeUIStatus(false);  // the day's notice is not in the way
        Report("ZoneList_mc", 0, slot);
        Packet(EnterReply(0, slot == 0 ? 11 : 12, {{"match_base_tai", options}}));
        loop.advance(600);
    }
    void List(const std::vector<std::string>& rows, int slot = 0) {
        Packet(TableList(slot == 0 ? 11 : 12, slot == 0 ? 0 : -1, rows));
    }
    std::shared_ptr<rt::DisplayObjectContainer> Rows() {
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            Zone()->ViewAt("TableUI_mc.UI_mc.TableList_mc.List_mc"));
    }
    std::shared_ptr<rt::DisplayObjectContainer> RowAt(int i) {
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            Rows()->getChildByName("TableListItem_" + std::to_string(i)));
    }
    std::string RowText(int i, const std::string& field) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(RowAt(i)->getChildByName(field));
        return t ? t->text() : "?";
    }
    rt::Value RowFrame(int i, const std::string& clip, bool label = false) {
        auto mc = std::dynamic_pointer_cast<rt::MovieClip>(RowAt(i)->getChildByName(clip));
        if (!mc) return rt::Value("?");
        return label ? rt::Value(mc->currentFrameLabel()) : rt::Value(int64_t{mc->currentFrame()});
    }
    // The table numbers of the rows, top first.
    std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        for (int i = 0; RowAt(i); ++i) ids.push_back(RowText(i, "No_txt"));
        return ids;
    }
    void Click(const std::string& path) {
        auto target = Zone()->ViewAt("TableUI_mc." + path);
        ASSERT_NE(target, nullptr) << path;
        rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
        target->dispatchEvent(click);
    }
    std::string BetText() {
        return std::dynamic_pointer_cast<rt::TextField>(
                   Zone()->ViewAt("TableUI_mc.UI_mc.BetMenu_mc.BetOption_mc.Bet_txt"))
            ->text();
    }
    // The screen's reports from now on, instead of the controller's handler.
    std::vector<rt::Json>& Record() {
        reports.clear();
        TableScreen()->g_mBtnFunProc = [this](const rt::Args& a) {
            rt::Json r = {a.at(0).toInt(), a.at(1).toInt()};
            if (a.size() > 2) r.push_back(a[2].toJson());
            reports.push_back(r);
            return rt::Value();
        };
        return reports;
    }
    std::vector<rt::Json> reports;
};

TEST_F(ZoneTableScreen, DecodesTheTwentyCharacterRecord) {
    InSlot(0, 5000, {0, 1, 2, 3});
    struct Case {
        const char* sText;
        std::string sID;
        int32_t iBlind, iPlayers, iWatch, iThink, iCards, iMode;
        bool bPassword;
        std::string sServer, sBlindName, sBring;
    };
    const Case cases[] = {
        {"00120402031502110003", "12", 4, 2, 3, 15, 2, 1, true, "0003", "50/100", "3000~10000"},
        {"0007021200000000ab9Z", "7", 2, 12, 0, 0, 0, 0, false, "ab9Z", "10/20", "600~2000"},
        // Leading digits only; a field without one, or past the end, reads as 0.
        {"9x1a0", "9", 0, 0, 0, 0, 0, 0, false, "", "5/10", "100~1000"},
        {"", "0", 0, 0, 0, 0, 0, 0, false, "", "5/10", "100~1000"},
        {"00011203", "1", 12, 3, 0, 0, 0, 0, false, "", "未登錄的玩法", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sText);
        auto r = TableScreen()->DecodeTableListData(c.sText);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sZoneTableID, c.sID);
        EXPECT_EQ(r->iBlind, c.iBlind);
        EXPECT_EQ(r->iPlayers, c.iPlayers);
        EXPECT_EQ(r->iWatchMan, c.iWatch);
        EXPECT_EQ(r->iThinkTime, c.iThink);
        EXPECT_EQ(r->iHandCardNum, c.iCards);
        EXPECT_EQ(r->iPlayMode, c.iMode);
        EXPECT_EQ(r->bPassword, c.bPassword);
        EXPECT_EQ(r->sServerID, c.sServer);
        EXPECT_EQ(r->sBlindName, c.sBlindName);
        EXPECT_EQ(r->sBringMoney, c.sBring);
    }
    // The all-in zone's tab takes its own bring-in list; a record joins with its number.
    TearDown();
    SetUp();
    InSlot(1, 50000, {4});
    EXPECT_EQ(TableScreen()->DecodeTableListData("00120402031502110003")->sBringMoney, "a4");
    List({"00120402031502110003"}, 1);
    EXPECT_EQ(RowText(0, "No_txt"), "12");
    EXPECT_EQ(RowText(0, "ChipLimit_txt"), "a4");
    Click("UI_mc.TableList_mc.List_mc.TableListItem_0");
    EXPECT_EQ(LastSent("GCT2GWY_REQ_JOIN_TABLE")["zone_table_id"], "12");
}

TEST_F(ZoneTableScreen, ANewListShowsPlayersOrderBAndTheTabsReorderIt) {
    InSlot(0, 5000, {0, 1, 2, 3});
    // id, blind, players
    const std::vector<std::string> rows = {Row(1, 5, 3), Row(2, 7, 3), Row(3, 0, 8), Row(4, 4, 0),
                                           Row(5, 2, 1), Row(6, 3, 9), Row(7, 6, 0), Row(8, 2, 12)};
    List(rows);
    // Occupied from 1 player up (equal counts: higher blind first), then empty ones, blind 0 last.
    using Ids = std::vector<std::string>;
    EXPECT_EQ(Shown(), (Ids{"5", "2", "1", "6", "8", "7", "4", "3"}));
    const std::string tabs = "UI_mc.TableList_mc.Tab";
    Click(tabs + "1_mc");  // players order A
    EXPECT_EQ(Shown(), (Ids{"8", "6", "2", "1", "5", "7", "4", "3"}));
    Click(tabs + "1_mc");
    EXPECT_EQ(Shown(), (Ids{"5", "2", "1", "6", "8", "7", "4", "3"}));
    Click(tabs + "0_mc");  // the first press: highest blind first
    EXPECT_EQ(Shown().front(), "2");
    EXPECT_EQ(Shown().back(), "3");
    Click(tabs + "0_mc");
    EXPECT_EQ(Shown().front(), "3");
    Click(tabs + "2_mc");  // the number tab's first press ever: highest number first
    EXPECT_EQ(Shown(), (Ids{"8", "7", "6", "5", "4", "3", "2", "1"}));
    // Hide full drops the tables of 9 and more, in the order they have, across a new list.
    Click(tabs + "3_mc");
    EXPECT_EQ(Shown(), (Ids{"7", "5", "4", "3", "2", "1"}));
    List(rows);
    EXPECT_EQ(Shown(), (Ids{"5", "2", "1", "7", "4", "3"}));
    Click(tabs + "3_mc");
    EXPECT_EQ(Shown().size(), 8u);
    // The number tab kept its direction: its next press sorts lowest first.
    Click(tabs + "2_mc");
    EXPECT_EQ(Shown().front(), "1");
    // A table of 12 shows "p9" and is never suggested.
    List({Row(8, 2, 12), Row(9, 2, 4)});
    EXPECT_EQ(RowFrame(1, "Players_mc", true).toString(), "p9");
    EXPECT_EQ(RowFrame(1, "Suggest_mc").toInt(), 1);
    EXPECT_EQ(RowFrame(0, "Suggest_mc").toInt(), 2);
    EXPECT_EQ(RowFrame(0, "Players_mc", true).toString(), "p4");
}

TEST_F(ZoneTableScreen, TheSuggestionFollowsTheZoneTheOptionsAndTheCoins) {
    struct Case {
        const char* sName;
        int slot;
        int64_t iCoins;
        rt::Json options;
        int32_t iSuggest;      // in the zone record
        std::string sButton;   // the match button
        int32_t iSelected;     // the match blind
        bool bMarked;          // a "10/20" row with room carries the mark
        bool bLanguage = true;
    };
    const Case cases[] = {
        {"slot 0, few coins", 0, 500, {0, 1, 2, 3}, 0, "5/10", 0, false},
        {"slot 0", 0, 5000, {3, 1, 0, 2}, 2, "10/20", 2, true},
        {"slot 0, rich: written but not marked", 0, 20000, {0, 1, 2, 3}, 2, "10/20", 2, false},
        {"slot 0 at exactly 10000 coins: still marked", 0, 10000, {0, 1, 2, 3}, 2, "10/20", 2, true},
        {"slot 1 below the lowest", 1, 15000, {2, 3, 4, 5, 6, 7}, -1, "10/20", 2, true},
        {"slot 1 between", 1, 150000, {2, 3, 4, 5, 6, 7}, 4, "50/100", 4, false},
        {"slot 1 at the top", 1, 1500000, {2, 3, 4, 5, 6, 7}, 7, "500/1000", 7, false},
        {"slot 1, under 10000 coins: no mark", 1, 9999, {2, 3}, -1, "10/20", 2, false},
        {"no options", 0, 5000, rt::Json::array(), 2, "smart match", -1, false},
        // The built-in lists have nine big blinds for ten names: index 9 is never suggested.
        {"built-in lists", 1, 1000000000, {8, 9}, -1, "1000/2000", 8, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        if (!c.bLanguage) root->g_mLanguageObj = rt::Json::object();
        InSlot(c.slot, c.iCoins, c.options);
        EXPECT_EQ(Info()["isuggestBlindint"], c.iSuggest);
        EXPECT_EQ(BetText(), c.sButton);
        EXPECT_EQ(TableScreen()->g_iMatchTableIndex, c.iSelected);
        EXPECT_EQ(Zone()->g_iTableListLevel, c.slot == 0 ? 0 : -1) << "the screen's answer";
        EXPECT_EQ(LastSent("GCT2GWY_REQ_TABLE_LIST")["payload"],
                  rt::Json({{"proto", "GCT2ZON_TABLE_LIST_PL"}, {"table_sort", 0}, {"search_table", -1},
                            {"device", "MOBILE"}, {"table_level", c.slot == 0 ? 0 : -1}})
                      .dump());
        List({Row(1, 2, 3), Row(2, 2, 9)}, c.slot);
        EXPECT_EQ(RowFrame(0, "Suggest_mc").toInt(), c.bMarked ? 2 : 1);
        EXPECT_EQ(RowFrame(1, "Suggest_mc").toInt(), 1) << "a full table is never marked";
        TearDown();
        SetUp();
    }
    // With the shipped lists blind indexes 0 and 1 share "5/10": both are marked, both carry the
    // mark of blind index 0's name.
    InSlot(0, 500, {0, 1});
    List({Row(1, 1, 3), Row(2, 0, 2), Row(3, 2, 2)});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "1", "2"}));
    for (int i : {1, 2}) {
        EXPECT_EQ(RowFrame(i, "Suggest_mc").toInt(), 2);
        EXPECT_EQ(RowFrame(i, "WorkIcon_mc").toInt(), 2);
    }
    EXPECT_EQ(RowFrame(0, "WorkIcon_mc").toInt(), 1);
}

TEST_F(ZoneTableScreen, TheMatchMenuTheButtonsAndTheRowsReport) {
    InSlot(0, 5000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    List({Row(4, 2, 3), Row(5, 1, 2)});
    auto& got = Record();
    const std::string menu = "UI_mc.BetMenu_mc.OptMenu_mc.";
    Click("UI_mc.BetMenu_mc.BetOption_mc");
    EXPECT_TRUE(Zone()->ViewAt("TableUI_mc." + menu + "Opt8_mc")->visible()) << "the first nine";
    const double bottom = Zone()->ViewAt("TableUI_mc." + menu + "ListBottom_mc")->y();
    Click(menu + "Opt3_mc");
    EXPECT_EQ(TableScreen()->g_iMatchTableIndex, 3);
    EXPECT_EQ(BetText(), "20/40");
    EXPECT_FALSE(Zone()->ViewAt("TableUI_mc." + menu + "Opt0_mc")->visible());
    Click("UI_mc.BetMenu_mc.BetOption_mc");
    Click(menu + "Mask_mc");
    EXPECT_EQ(TableScreen()->g_iMatchTableIndex, 3) << "dismissed: the selection stays";
    EXPECT_EQ(BetText(), "20/40");
    Click(menu + "Opt2_mc");  // the closed menu takes no option
    Click("UI_mc.Fun1_btn");
    Click("UI_mc.Fun0_btn");
    Click("UI_mc.Fun2_btn");
    Click("UI_mc.ZoneTab3_mc");
    Click("UI_mc.TableList_mc.List_mc.TableListItem_1");
    const std::vector<rt::Json> expected = {
        {4, 0}, {5, 3}, {4, 0}, {5, 0}, {0, 1, {{"iMatchTableIndex", 3}}}, {0, 0, rt::Json::object()},
        {0, 2, rt::Json::object()}, {1, 3}, {6, 1, {{"sTableID", "4"}}}};
    EXPECT_EQ(got, expected);
    auto lit = [&](int i) {
        return std::dynamic_pointer_cast<rt::MovieClip>(
                   Zone()->ViewAt("TableUI_mc.UI_mc.ZoneTab" + std::to_string(i) + "_mc"))
            ->currentFrame();
    };
    EXPECT_EQ(lit(0), 2);
    EXPECT_EQ(lit(3), 1) << "a tab lights only with the entered zone's data";
    // With fewer options the menu's bottom edge follows the last one.
    TearDown();
    SetUp();
    InSlot(0, 5000, {0, 1});
    Record();
    Click("UI_mc.BetMenu_mc.BetOption_mc");
    auto opt1 = Zone()->ViewAt("TableUI_mc." + menu + "Opt1_mc");
    EXPECT_FALSE(Zone()->ViewAt("TableUI_mc." + menu + "Opt2_mc")->visible());
    EXPECT_EQ(Zone()->ViewAt("TableUI_mc." + menu + "ListBottom_mc")->y(), opt1->y() + opt1->height() - 1);
    EXPECT_NE(bottom, opt1->y() + opt1->height() - 1);
    // Hidden, nothing reports.
    List({Row(1, 2, 3)});
    Zone()->SetTableUIStatus(false);
    reports.clear();
    Click(menu + "Opt0_mc");
    Click("UI_mc.Fun1_btn");
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Rows()->numChildren(), 0) << "the rows go with the hide";
}

// Each clip of a subtree with its frame and its children, to see whether a frame changed any.
using Look = std::vector<std::pair<const rt::DisplayObject*, std::vector<std::pair<int32_t, const void*>>>>;
void LookOf(const rt::DisplayObject& o, Look& out) {
    auto c = dynamic_cast<const rt::DisplayObjectContainer*>(&o);
    if (!c) return;
    auto mc = dynamic_cast<const rt::MovieClip*>(&o);
    std::vector<std::pair<int32_t, const void*>> kids{{mc ? mc->currentFrame() : 0, nullptr}};
    for (const auto& k : c->children()) kids.push_back({0, k.get()});
    out.push_back({&o, kids});
    for (const auto& k : c->children()) LookOf(*k, out);
}

TEST_F(ZoneTableScreen, AtRestTheScreenKeepsItsLookFromFrameToFrame) {
    InSlot(0, 5000, {0, 1, 2, 3});
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "with its rows" : "before its list");
        if (listed) List({Row(4, 2, 3), Row(5, 1, 9)});
        loop.advance(100);
        Look before;
        LookOf(*Zone()->ViewAt("TableUI_mc"), before);
        // Frame by frame: a two-frame clip left playing would come back to its frame every other one.
        for (int frame = 0; frame < 3; ++frame) {
            loop.advance(34);
            Look now;
            LookOf(*Zone()->ViewAt("TableUI_mc"), now);
            ASSERT_EQ(now.size(), before.size());
            for (size_t i = 0; i < now.size(); ++i)
                EXPECT_EQ(now[i], before[i]) << now[i].first->name() << " on frame " << frame;
        }
    }
}

TEST_F(ZoneTableScreen, ADragScrollsTheRowsAndIsNeverATap) {
    InSlot(0, 5000, {0, 1, 2, 3});
    std::vector<std::string> rows;
    for (int i = 1; i <= 12; ++i) rows.push_back(Row(i, 2, i % 9));
    List(rows);
    ASSERT_NE(TableScreen()->g_mVTweenList, nullptr) << "the rows overflow their window";
    auto row = RowAt(2);
    const rt::Rectangle b = row->getBounds(&stage);
    const rt::Point at{b.x + b.width / 2, b.y + b.height / 2};
    ASSERT_TRUE(row->contains(stage.hitTarget(at.x, at.y))) << "the row is in reach";
    const size_t joins = Sent("GCT2GWY_REQ_JOIN_TABLE").size();
    stage.mouseDown(at.x, at.y);
    for (int i = 1; i <= 4; ++i) {
        loop.advance(16);
        stage.mouseMove(at.x, at.y - 15.0 * i);
    }
    // While the finger is down the rows hear nothing.
    rt::MouseEvent during{std::string(rt::MouseEvent::CLICK)};
    row->dispatchEvent(during);
    stage.mouseUp(at.x, at.y - 60);
    loop.advance(3000);
    EXPECT_LT(Rows()->y(), 0) << "scrolled up";
    EXPECT_EQ(Sent("GCT2GWY_REQ_JOIN_TABLE").size(), joins) << "no drag was a tap";
    // A tap on a row in the window still joins; a list that fits does not scroll.
    int tapped = -1;
    rt::Point tap;
    for (int i = 1; RowAt(i) && tapped < 0; ++i) {
        const rt::Rectangle c = RowAt(i)->getBounds(&stage);
        tap = {c.x + 10, c.y + c.height / 2};
        if (RowAt(i)->contains(stage.hitTarget(tap.x, tap.y))) tapped = i;
    }
    ASSERT_GE(tapped, 1) << "a row in reach after the scroll";
    stage.mouseDown(tap.x, tap.y);
    stage.mouseUp(tap.x, tap.y);
    ASSERT_EQ(Sent("GCT2GWY_REQ_JOIN_TABLE").size(), joins + 1);
    EXPECT_EQ(LastSent("GCT2GWY_REQ_JOIN_TABLE")["zone_table_id"], RowText(tapped, "No_txt"));
    List({Row(1, 2, 3)});
    EXPECT_EQ(TableScreen()->g_mVTweenList, nullptr);
    EXPECT_EQ(Rows()->y(), 0);
}

// The shell's banner strip slides in over the bottom of the lobby; the table list keeps its match
// menu and its quick join clear of it, so a coin question waiting for its answer hides neither, nor
// does the match menu's label lie over the list's last row.
TEST_F(ZoneTableScreen, TheBannerStripLeavesTheMatchMenuAndQuickJoinInView) {
    auto view = chattest::PutRealBanner(*root);
    ASSERT_TRUE(view);
    root->SetRTMsgWorkName("LobbyUI");
    // As the lobby holds it: in the main layer, under the banners' layer.
    root->g_mPlayerParam->iPlayCoin = 5000;
    root->g_mMainLayer_mc->addChild(module);
    Hook("ezDoGetZoneList");
    Packet(ZoneList(AllZones()));
    Packet(EnterReply(0, 11));
    Zone()->SetEventNoticeUIStatus(false);
    Report("ZoneList_mc", 0, 0);
    Packet(EnterReply(0, 11, {{"match_base_tai", {0, 1, 2, 3}}}));
    loop.advance(600);
    std::vector<std::string> rows;
    for (int i = 1; i <= 12; ++i) rows.push_back(Row(i, 2, i % 9));
    List(rows);
    view->SetBankSeq("Q1");
    view->AddRealTimerRecoveCoinMsg("Ann sends you 5000 coins, you receive 4900");
    for (int i = 0; i < 12; ++i) {
        loop.advance(50);
        stage.pulse();
    }
    using B = lobby_screens::RealTimeMsgUI::Banner;
    ASSERT_EQ(view->ShownBanner(), B::Coin);
    EXPECT_DOUBLE_EQ(view->Clip(B::Coin)->y(), 297);  // the lobby's place for the strip holds
    const std::string ui = "TableUI_mc.UI_mc.";
    EXPECT_EQ(layoutcheck::Unlabelled(*Zone()->ViewAt(ui + "Fun1_btn"), stage), "");
    for (const char* path : {"BetLabel_txt", "BetMenu_mc.BetOption_mc.Bet_txt"}) {
        auto f = std::dynamic_pointer_cast<rt::TextField>(Zone()->ViewAt(ui + path));
        ASSERT_TRUE(f) << path;
        EXPECT_EQ(layoutcheck::Unreadable(*f, stage), "") << path;
    }
    // The row at the list's bottom edge reads whole above the label.
    for (int i = 0; RowAt(i); ++i) {
        auto f = std::dynamic_pointer_cast<rt::TextField>(RowAt(i)->getChildByName("No_txt"));
        ASSERT_TRUE(f);
        const std::string why = layoutcheck::Unreadable(*f, stage);
        EXPECT_TRUE(why.empty() || why.find("not painted") != std::string::npos)
            << "row " << i << ": " << why;
    }
}

}  // namespace
}  // namespace zonetest
