// The zone's jackpot panel as the zone list's counter opens it: the winners' rows (30 at most,
// the rows past a shorter list emptied), the page tabs, the fade and the closing taps.
#include <gtest/gtest.h>

#include <algorithm>

#include "modules/poker/zone/TXHZoneJPRuleUI.h"
#include "runtime/text/TextField.h"
#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {
namespace {

// Each test feeds the zone a winners packet and reads the result back from the display tree by
// dotted path, so it checks what the panel shows and not how it was filled. The clock is moved by
// hand, which lets a test stop in the middle of a fade.
class ZoneJPRule : public ZoneFixture {
protected:
    std::shared_ptr<modules::poker::TXHZoneJPRuleUI> Panel() {
        return std::dynamic_pointer_cast<modules::poker::TXHZoneJPRuleUI>(
            Zone()->ViewAt("ZoneList_mc.JPRuleUI_mc"));
    }
    // The players go in as a JSON string inside the reply, so the panel has to decode them in a
    // second step. Names and coins count up from row 0, which ties every row to its index; i % 10
    // keeps the minute valid, so times repeat after ten rows.
    static rt::Json Winners(int n, const std::string& name) {
        rt::Json players = rt::Json::array();
        for (int i = 0; i < n; ++i)
            players.push_back({{"time", "2026-12-28 17:0" + std::to_string(i % 10) + ":00"},
                               {"name", name + std::to_string(i)},
                               {"coin", 1234567 + i},
                               {"level", "AS KH TD 9C 2S"}});
        return {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"},
                {"rank_payload", rt::Json{{"players", players}}.dump()}};
    }
    std::string RowText(int row, const char* field) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(Zone()->ViewAt(
            "ZoneList_mc.JPRuleUI_mc.Record_mc.List" + std::to_string(row) + "_mc." + field));
        EXPECT_NE(t, nullptr) << row << " " << field;
        return t ? t->text() : "<none>";
    }
    static void Click(const std::shared_ptr<rt::DisplayObject>& obj) {
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        obj->dispatchEvent(e);
    }
};

TEST_F(ZoneJPRule, FillsAtMostThirtyRowsAndEmptiesThoseAShorterListLacks) {
    ShowWithZones();
    Packet(Winners(45, "first"));
    auto panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(RowText(0, "Name_txt"), "first0");
    // Row 29 is the last of the 30 rows; the other 15 winners of the 45 have no row to go to.
    EXPECT_EQ(RowText(29, "Name_txt"), "first29");
    // Year and seconds are cut: "2026-12-28 17:00:00" shows as "12-28 17:00".
    EXPECT_EQ(RowText(0, "Time_txt"), "12-28 17:00");
    // Row 1 holds 1234567 + 1, grouped by thousands.
    EXPECT_EQ(RowText(1, "Score_txt"), "1,234,568");
    auto card = std::dynamic_pointer_cast<rt::MovieClip>(
        Zone()->ViewAt("ZoneList_mc.JPRuleUI_mc.Record_mc.List0_mc.Card4_mc"));
    ASSERT_NE(card, nullptr);
    // The five cards in the level text fill Card0 to Card4 in order, so the last one is "2S".
    EXPECT_EQ(card->currentFrameLabel(), "2S");
    // The longer list came first on purpose: rows 10 to 29 hold old text that this packet has to
    // clear.
    Packet(Winners(10, "second"));
    EXPECT_EQ(RowText(9, "Name_txt"), "second9");
    EXPECT_EQ(RowText(10, "Name_txt"), "") << "rows past the list are emptied";
    EXPECT_EQ(RowText(29, "Score_txt"), "");
    // A payload that does not decode fills no row.
    Packet({{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"}, {"rank_payload", "{broken"}});
    // The text of the previous list stays, so a broken payload doesn't clear rows either.
    EXPECT_EQ(RowText(9, "Name_txt"), "second9");
}

TEST_F(ZoneJPRule, OpensOnTheRecordPageSwitchesByItsTabsAndClosesOnItsBackdrop) {
    ShowWithZones();
    Report("ZoneList_mc", 1, 0);
    Packet(Winners(3, "w"));
    auto panel = Panel();
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(panel->g_iPage, 1);
    EXPECT_TRUE(panel->getChildByName("Record_mc")->visible());
    EXPECT_FALSE(panel->getChildByName("Rule_mc")->visible());
    // No tap is handled while it fades in.
    loop.advance(100);
    Click(panel->getChildByName("BG_mc"));
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(panel->Listening());
    // With the 100 ms above this makes 350 ms, past the end of the fade-in.
    loop.advance(250);
    ASSERT_TRUE(panel->Listening());
    // The rules tab shows the rules page; the page stays for the next opening.
    Click(panel->getChildByName("SwitchFun1_btn"));
    EXPECT_EQ(panel->g_iPage, 0);
    EXPECT_TRUE(panel->getChildByName("Rule_mc")->visible());
    EXPECT_FALSE(panel->getChildByName("TitleForRecord_mc")->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(panel->getChildByName("SwitchFun1_btn"))
                  ->currentFrame(),
              2);
    // A tap on a row does nothing; one on the backdrop closes it after a 0.3 s fade.
    Click(Zone()->ViewAt("ZoneList_mc.JPRuleUI_mc.Record_mc.List0_mc"));
    // Listening ends as soon as a close begins, so a panel that still listens shows that the row
    // tap started none.
    EXPECT_TRUE(panel->Listening());
    Click(panel->getChildByName("BG_mc"));
    EXPECT_FALSE(panel->Listening());
    loop.advance(350);
    EXPECT_FALSE(panel->visible());
    Report("ZoneList_mc", 1, 0);
    Packet(Winners(1, "w"));
    // The rules page chosen before the close is kept; a reset on opening would give 1 again.
    EXPECT_EQ(panel->g_iPage, 0);
    // The close button closes as well; showing the zone again closes it at once.
    loop.advance(350);
    // This tap counts only because the 350 ms above let the second fade-in finish.
    Click(panel->getChildByName("Fun0_btn"));
    EXPECT_FALSE(panel->Listening());
    // The winners arrive again while the close is still fading. The test advances no time from
    // here on, so the hide and show must close the panel, not a fade running out.
    Packet(Winners(1, "w"));
    Hide();
    Show();
    EXPECT_FALSE(panel->visible());
}

TEST_F(ZoneJPRule, ACardTheArtHasNoPictureForShowsTheEmptyCardWithALine) {
    ShowWithZones();
    rt::Json reply = Winners(1, "w");
    // The payload is text inside the reply, so it is parsed, changed and written back. "ZZ" is the
    // fifth card and lands in Card4.
    rt::Json payload = rt::Json::parse(reply["rank_payload"].get<std::string>());
    payload["players"][0]["level"] = "AS KH TD 9C ZZ";
    reply["rank_payload"] = payload.dump();
    // Emptied so that the count below covers this packet alone.
    root->lines.clear();
    Packet(reply);
    auto card = [&](int c) {
        return std::dynamic_pointer_cast<rt::MovieClip>(
            Zone()->ViewAt("ZoneList_mc.JPRuleUI_mc.Record_mc.List0_mc.Card" + std::to_string(c) + "_mc"));
    };
    ASSERT_NE(card(4), nullptr);
    // The card before the unknown one still gets its picture.
    EXPECT_EQ(card(3)->currentFrameLabel(), "9C");
    EXPECT_EQ(card(4)->currentFrame(), 1) << "the empty picture";
    EXPECT_EQ(std::count_if(root->lines.begin(), root->lines.end(),
                            [](const std::string& l) { return l.find("No Card ZZ") != std::string::npos; }),
              1);
    EXPECT_EQ(RowText(0, "Name_txt"), "w0") << "the row is filled all the same";
}

}  // namespace
}  // namespace zonetest
