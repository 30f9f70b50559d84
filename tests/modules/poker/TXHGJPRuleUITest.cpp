// The jackpot rules and winners panel through its operations by name, on the manual clock and with
// real touches: the winners rows from the reply (capped at 30, rows past the list emptied, odd
// fields and broken payloads), the fades that arm and disarm its touches, the closing taps, and the
// tabs whose page stays between openings.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGJPRuleUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/anim/Owned.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGJPRuleUI;

// Opens the panel by operation name with a reply shaped like the server's, then reads the rows
// back as plain strings. The fades run on the manual clock and touches go through the stage, so
// whether the panel is armed shows only in the reports that arrive.
struct JPRuleTest : PanelFixture {
    std::shared_ptr<TXHGJPRuleUI> panel = Make<TXHGJPRuleUI>("TXHGJPRuleUI");

    // Player i gets a coin value of 1000 x i, so each row can be told from its neighbours. The day
    // is padded to two digits because the time is cut by position. Numbers above 31 give no real
    // date, which does no harm: the value is handled as text.
    static rt::Json Winner(int i) {
        return {{"time", "2026-12-" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                             " 21:07:33"},
                {"name", "player" + std::to_string(i)},
                {"coin", 1000 * i},
                {"level", "Ah Kh Qh Jh Th"}};
    }
    // The payload is a JSON text inside the JSON reply, hence the dump(): the panel has to parse
    // it a second time.
    static rt::Json Reply(rt::Json players) {
        return {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"},
                {"rank_payload", rt::Json{{"players", std::move(players)}}.dump()}};
    }
    // Players count from 1 and rows from 0, so row 9 shows "player10".
    static rt::Json Winners(int n) {
        rt::Json list = rt::Json::array();
        for (int i = 1; i <= n; ++i) list.push_back(Winner(i));
        return list;
    }
    void Open(const rt::Json& reply, int64_t iIndex = 0) {
        panel->callMethod("UIStartAnime", {rt::Value(iIndex), Recorder(), rt::Value(reply)});
    }
    // Opened and faded in.
    void Shown(const rt::Json& reply, int64_t iIndex = 0) {
        Open(reply, iIndex);
        // The fade-in takes 400 ms and touches are armed only at its end, so a test that wants to
        // tap has to come through here and not through Open.
        loop.advance(400);
    }
    std::string Row(int i, const char* field) {
        return Text(*panel, "Record_mc.List" + std::to_string(i) + "_mc." + field);
    }
    // Turns five card clips into one string. A clip on its first frame is an empty card and
    // becomes "-", so two cards and three blanks read "As Ks - - -".
    std::string Cards(int i) {
        std::string out;
        for (int k = 0; k < 5; ++k) {
            auto card = Clip(*panel, "Record_mc.List" + std::to_string(i) + "_mc.Card" +
                                         std::to_string(k) + "_mc");
            out += (k ? " " : "") + (card->currentFrame() == 1 ? std::string("-")
                                                               : card->currentFrameLabel());
        }
        return out;
    }
    void Touch(const std::string& path) {
        auto obj = panel->childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // A fixed stage point that has to lie on the backdrop, clear of the panel's other children. A
    // layout change that covers it would break the closing tests.
    void TouchBackdrop() { stage->click(8, 300); }
    // Frame 2 marks the tab of the page being shown, frame 1 the tab that can be touched.
    int Tab(const char* name) { return Clip(*panel, name)->currentFrame(); }
};

// The order matters: the long list fills the rows first, so the short one has something to clear.
TEST_F(JPRuleTest, WinnersFillAtMostThirtyRowsAndEmptyThoseBeyondTheList) {
    Shown(Reply(Winners(45)));
    // The first row, one in between and the last one allowed: with 45 winners, row 29 shows
    // player30 and the remaining 15 are dropped.
    for (int i : {0, 9, 29}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i, "Name_txt"), "player" + std::to_string(i + 1));
        EXPECT_EQ(Row(i, "Score_txt"), modules::poker::TXHParam::SetCoinUnitShow(1000 * (i + 1)));
        EXPECT_EQ(Cards(i), "Ah Kh Qh Jh Th");
    }
    // The year with its dash and the seconds are cut away: "2026-12-01 21:07:33" becomes "12-01
    // 21:07".
    EXPECT_EQ(Row(0, "Time_txt"), "12-01 21:07");
    // A later list of 10 leaves rows 10 to 29 empty.
    Shown(Reply(Winners(10)));
    // Row 9 is the last one filled and row 10 the first one emptied, so both sides of the border
    // are checked.
    EXPECT_EQ(Row(9, "Name_txt"), "player10");
    for (int i : {10, 20, 29}) {
        SCOPED_TRACE(i);
        for (const char* f : {"Time_txt", "Name_txt", "Score_txt"}) EXPECT_EQ(Row(i, f), "");
        EXPECT_EQ(Cards(i), "- - - - -");
    }
}

TEST_F(JPRuleTest, OddFieldsShowWhatTheyHold) {
    const struct Case {
        const char* name;
        rt::Json winner;
        const char* time;
        const char* shownName;
        const char* score;
        const char* cards;
    } cases[] = {
        {"a prize beyond 32 bits",
         {{"time", "2026-01-02 03:04:05"}, {"name", "big"}, {"coin", 5000000000LL},
          {"level", "2c 3d 4s 5h 6c"}},
         "01-02 03:04", "big", "5,000,000,000", "2c 3d 4s 5h 6c"},
        {"short time and level",
         {{"time", "2026-01-0"}, {"name", "s"}, {"coin", 0}, {"level", "As Ks Q"}},
         "01-0", "s", "0", "As Ks - - -"},
        {"a time shorter than its cut", {{"time", "2026"}, {"name", "t"}, {"coin", 7}, {"level", ""}},
         "", "t", "7", "- - - - -"},
        {"a code without a card picture",
         {{"time", "2026-01-02 03:04:05"}, {"name", "x"}, {"coin", 1}, {"level", "Xx Ah ?? Kd 1s"}},
         "01-02 03:04", "x", "1", "- Ah - Kd -"},
        {"a name with markup stays plain text",
         {{"time", "2026-01-02 03:04:05"}, {"name", "<b>bold</b>"}, {"coin", 1500},
          {"level", "Ah Kh Qh Jh Th"}},
         "01-02 03:04", "<b>bold</b>", "1,500", "Ah Kh Qh Jh Th"},
        {"missing fields", rt::Json::object(), "", "", "0", "- - - - -"},
        {"not a record", rt::Json("Ah"), "", "", "0", "- - - - -"},
    };
    // The cases share one panel and row 0 is never reset between them, so a field that is skipped
    // instead of overwritten would show the previous case's value. The cut goes by position:
    // "2026-01-0" loses its first five characters and leaves "01-0", while "2026" leaves nothing.
    // The level "As Ks Q" ends in half a code, which counts as an empty card.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Json list = rt::Json::array();
        list.push_back(c.winner);
        Shown(Reply(list));
        EXPECT_EQ(Row(0, "Time_txt"), c.time);
        EXPECT_EQ(Row(0, "Name_txt"), c.shownName);
        EXPECT_EQ(Row(0, "Score_txt"), c.score);
        EXPECT_EQ(Cards(0), c.cards);
    }
}

// The payloads fail at different depths: text that does not parse, valid JSON of the wrong shape,
// a payload that is a number or absent, and a reply that is no object at all.
TEST_F(JPRuleTest, APayloadWithoutAPlayersListFillsNoRow) {
    const rt::Json broken[] = {
        rt::Json{{"rank_payload", "not json"}},
        rt::Json{{"rank_payload", "[1, 2]"}},
        rt::Json{{"rank_payload", R"({"players": {"name": "a"}})"}},
        rt::Json{{"rank_payload", R"({"list": []})"}},
        rt::Json{{"rank_payload", 12}},
        rt::Json{{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"}},
        rt::Json("text"),
    };
    // Three winners are put in first, so that row 2 has a text to keep.
    Shown(Reply(Winners(3)));
    for (const rt::Json& reply : broken) {
        SCOPED_TRACE(reply.dump());
        // Emptied for each reply, so the error line found below must come from this one and not
        // from an earlier case.
        debug.clear();
        Shown(reply);
        EXPECT_EQ(Row(2, "Name_txt"), "player3") << "the page keeps what it showed";
        EXPECT_NE(std::find_if(debug.begin(), debug.end(),
                               [](const std::string& l) {
                                   return l.find("FillRecords Error") != std::string::npos;
                               }),
                  debug.end());
    }
    // Without a reply the page keeps what it showed, without a line.
    panel->callMethod("UIStartAnime", {rt::Value(int64_t{0}), Recorder()});
    EXPECT_EQ(Row(2, "Name_txt"), "player3");
}

TEST_F(JPRuleTest, TouchesComeOnWithTheFadeInAndACloseReportsBeforeFadingOut) {
    // The index 1 picks the second frame of the rules clip.
    Open(Reply(Winners(1)), 1);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->alpha(), 0);
    EXPECT_EQ(Clip(*panel, "Rule_mc")->currentFrame(), 2) << "the guild-war rules";
    // Halfway through the 400 ms fade-in, both ways of closing must still be dead.
    loop.advance(200);
    TouchBackdrop();
    Touch("Fun0_btn");
    EXPECT_TRUE(TakeReports().empty()) << "no touches while fading in";
    loop.advance(200);
    EXPECT_EQ(panel->alpha(), 1);

    const struct Case {
        const char* name;
        std::function<void()> touch;
    } closes[] = {{"the close button", [&] { Touch("Fun0_btn"); }},
                  {"the backdrop", [&] { TouchBackdrop(); }}};
    for (const Case& c : closes) {
        SCOPED_TRACE(c.name);
        // Opens the panel again for each way of closing, since the previous round ended with it
        // hidden.
        Shown(Reply(Winners(1)));
        Touch("TitleForRecord_mc");
        Touch("Record_mc.List0_mc");
        EXPECT_TRUE(TakeReports().empty()) << "other children do not close it";
        c.touch();
        // The clock has not moved since the touch, so the report must have been made within the
        // touch itself and not at the end of the fade.
        EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
        EXPECT_TRUE(panel->visible());
        EXPECT_EQ(panel->alpha(), 1) << "reported before the fade-out";
        c.touch();
        EXPECT_TRUE(TakeReports().empty()) << "touches are off while fading out";
        loop.advance(400);
        EXPECT_FALSE(panel->visible());
        EXPECT_TRUE(panel->ezListenList()->empty());
    }

    // An opening during the fade-out cancels it.
    Shown(Reply(Winners(1)));
    Touch("Fun0_btn");
    // 150 ms into the fade-out the panel is opened again. If the old fade lived on, it would hide
    // the panel during the 1000 ms that follow.
    loop.advance(150);
    Open(Reply(Winners(1)));
    loop.advance(1000);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->alpha(), 1);
    // Throws away the report of that close, so that the check after the release counts only later
    // touches.
    TakeReports();
    // The owner's close hides at once; the module's kill leaves nothing of it running.
    Open(Reply(Winners(1)));
    // Released while still fading in. The 400 ms below cover the moment at which that fade would
    // have armed the touches.
    panel->callMethod("ezDoRelease");
    EXPECT_FALSE(panel->visible());
    loop.advance(400);
    TouchBackdrop();
    EXPECT_TRUE(TakeReports().empty());
    Open(Reply(Winners(1)));
    // Makes sure a fade is really running; otherwise the count of 0 after the kill would prove
    // nothing.
    EXPECT_GT(rt::countOwned(&owner).tweens, 0u) << "the fade is the module's";
    rt::killOwned(&owner);
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u);
}

// The page is state that outlives a close, while the scroll position is not: an opening or a
// switch puts the page back at its top.
TEST_F(JPRuleTest, TabsSwitchPagesAndThePageShownStaysBetweenOpenings) {
    Shown(Reply(Winners(2)));
    // The first opening shows the winners.
    EXPECT_TRUE(Clip(*panel, "Record_mc")->visible());
    EXPECT_TRUE(Clip(*panel, "TitleForRecord_mc")->visible());
    EXPECT_FALSE(Clip(*panel, "Rule_mc")->visible());
    EXPECT_EQ(Tab("SwitchFun1_btn"), 1);
    EXPECT_EQ(Tab("SwitchFun2_btn"), 2);
    // The winners are on show, so their own tab must neither report nor let the touch fall through
    // and close the panel.
    Touch("SwitchFun2_btn");
    EXPECT_TRUE(TakeReports().empty()) << "the tab of the page shown takes no touches";
    EXPECT_TRUE(panel->visible());

    Clip(*panel, "Record_mc")->setY(60);  // scrolled
    Touch("SwitchFun1_btn");
    // A switch sends the same (0, 0) as a close, so the report alone cannot tell them apart; the
    // pages' visibility does.
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
    EXPECT_TRUE(Clip(*panel, "Rule_mc")->visible());
    EXPECT_EQ(Clip(*panel, "Rule_mc")->y(), 119);
    EXPECT_FALSE(Clip(*panel, "Record_mc")->visible());
    EXPECT_FALSE(Clip(*panel, "TitleForRecord_mc")->visible());
    EXPECT_EQ(Tab("SwitchFun1_btn"), 2);
    EXPECT_EQ(Tab("SwitchFun2_btn"), 1);
    // Page 0 is the rules page.
    EXPECT_EQ(panel->getProperty("g_iNowPage").toInt(), 0);

    // Closed while the rules show, scrolled: the reopening shows the rules at their top.
    Clip(*panel, "Rule_mc")->setY(-40);
    Touch("Fun0_btn");
    loop.advance(400);
    TakeReports();
    Shown(Reply(Winners(2)));
    EXPECT_TRUE(Clip(*panel, "Rule_mc")->visible());
    EXPECT_EQ(Clip(*panel, "Rule_mc")->y(), 119);
    EXPECT_FALSE(Clip(*panel, "Record_mc")->visible());
    Touch("SwitchFun2_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json()}}));
    EXPECT_TRUE(Clip(*panel, "Record_mc")->visible());
    // The winners page was moved to 60 earlier, so reading 170.85 here shows that the switch put
    // it back.
    EXPECT_DOUBLE_EQ(Clip(*panel, "Record_mc")->y(), 170.85);
    EXPECT_EQ(Row(1, "Name_txt"), "player2");
}

}  // namespace
}  // namespace pokertest
