// The left list panel: the race history kept from the server's notices and drawn once per
// betting window, its odds texts, the win records from the server, the tabs and their drags, the
// drags' bounds, and the ticket list's hold-to-view button.
#include <gtest/gtest.h>

#include <functional>

#include "tests/modules/race/RaceRoundPackets.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

rt::Json Race(int first, int second, int ninth = 0, int classic = 0, int mult = 0, int win = 35) {
    return rt::Json::array({first, second, ninth, classic, mult, win, {5, 125, 35, 10, 20, 30, 40}});
}

rt::Json History(int count, rt::Json records) {
    return {{"proto", "EQN2CLT_NTF_EVENT_RECORD_PL"}, {"record_count", count}, {"records", std::move(records)}};
}

class RaceLists : public RaceRoundFixture {
public:
    std::string Row(const char* part, int r) {
        return TextAt("list_mc.historyPanel_mc.raceList." + std::string(part) + std::to_string(r));
    }
    void Press(const std::string& path, std::string_view type) {
        auto c = Table()->At(path);
        ASSERT_NE(c, nullptr) << path;
        // Bubbling, as the stage's pointer events do: a release on the rows reaches the list.
        rt::Event e{std::string(type), true};
        c->dispatchEvent(e);
    }
};

TEST_F(RaceLists, TheHistoryIsKeptFromTheNoticesAndDrawnOncePerBettingWindow) {
    auto t = Betting();
    Deliver({History(1, rt::Json::array({Race(2, 7)}))});
    EXPECT_TRUE(t->list_mc->visible());
    EXPECT_EQ(Row("win", 1), "") << "the notice draws nothing";
    Tap("list_mc.list_btn3");
    EXPECT_EQ(FrameAt("list_mc"), 6);
    EXPECT_EQ(Row("win", 1), "2-7");
    // Thirty kept, then one more: the oldest drops out and the new race is row 1.
    rt::Json thirty = rt::Json::array();
    for (int i = 0; i < 30; ++i) thirty.push_back(Race(1, 2 + i % 7));
    Deliver({History(30, thirty)});
    Deliver({History(1, rt::Json::array({Race(8, 3, 0, 1, 3, 125)}))});
    ASSERT_EQ(t->g_listArr.size(), 30u);
    EXPECT_EQ(t->g_listArr[0][0], 8);
    EXPECT_EQ(t->g_listArr[29], thirty[28]);
    Tap("list_mc.list_btn1");
    Tap("list_mc.list_btn3");
    EXPECT_EQ(Row("win", 1), "2-7") << "drawn once in this window";
    Deliver({BettingOpens(20)});
    Tap("list_mc.list_btn1");
    Tap("list_mc.list_btn3");
    EXPECT_EQ(Row("win", 1), "8-3");
    EXPECT_EQ(Row("odd", 1), "12 x3") << "a classic race with its multiplier";
    EXPECT_EQ(Row("dodd", 1), "0.5 x3");
    EXPECT_EQ(FrameAt("list_mc.historyPanel_mc.raceList.gold1"), 2);
    EXPECT_TRUE(Visible("list_mc.historyPanel_mc.raceList.gold1"));
    EXPECT_EQ(Row("odd", 2), "3.5");
    EXPECT_FALSE(Visible("list_mc.historyPanel_mc.raceList.gold2"));
    // A ninth-horse race, and a notice of many that replaces the kept history.
    Deliver({History(2, rt::Json::array({Race(4, 1, 1), rt::Json()}))});
    Deliver({BettingOpens(20)});
    Tap("list_mc.list_btn1");
    Tap("list_mc.list_btn3");
    EXPECT_EQ(Row("win", 1), "-4");
    EXPECT_EQ(Row("dodd", 1), "0.5,12,3.5,1,2,3,4");
    EXPECT_EQ(FrameAt("list_mc.historyPanel_mc.raceList.gold1"), 1);
    EXPECT_EQ(Row("win", 2), "1-2") << "a gap leaves its row";
    // Odds no 64-bit whole number holds read 0 rather than convert undefined.
    rt::Json huge = Race(6, 5);
    huge[5] = 1e30;
    Deliver({History(1, rt::Json::array({huge}))});
    Deliver({BettingOpens(20)});
    Tap("list_mc.list_btn1");
    Tap("list_mc.list_btn3");
    EXPECT_EQ(Row("win", 1), "6-5");
    EXPECT_EQ(Row("odd", 1), "0");
}

TEST_F(RaceLists, TheServersWinListDrawsFiftyRows) {
    auto t = Betting();
    rt::Json recs = rt::Json::array();
    for (int i = 0; i < 60; ++i) recs.push_back({"9:0" + std::to_string(i % 10), "3", "3-4", "JP", 100 + i});
    Deliver({{{"proto", "EQN2CLT_NTF_PRIZE_REC_PL"}, {"prize_recs", recs}}});
    EXPECT_EQ(t->g_winListNum, 50);
    const std::string at = "list_mc.winningList.WinningList_mc.";
    EXPECT_EQ(TextAt(at + "_time49"), "9:09");
    EXPECT_EQ(TextAt(at + "_rank49"), "3-4");
    EXPECT_EQ(TextAt(at + "_special49.txt"), "JP");
    EXPECT_EQ(TextAt(at + "_money49"), "149");
    EXPECT_EQ(TextAt(at + "_index49"), "50");
    auto money = t->Text(at + "_money0");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->defaultTextFormat()->font.value_or(""), "THSarabunNew");
    EXPECT_EQ(money->defaultTextFormat()->size.value_or(0), 24);
    EXPECT_EQ(t->At(at + "_time1")->y(), 33);
    EXPECT_EQ(t->At(at + "_index50"), nullptr) << "50 rows";
}

TEST_F(RaceLists, TabsSwitchPagesAndTheDragsStayInTheirBounds) {
    auto t = Betting();
    Tap("list_mc.list_btn2");
    EXPECT_TRUE(t->g_list_open);
    const double shift = t->g_moveGameStageX;  // the wide screen's
    EXPECT_GT(shift, 0);
    EXPECT_EQ(t->list_mc->x(), 0 - shift);
    EXPECT_EQ(t->betTime_mc->x(), 365);
    EXPECT_EQ(TextAt("list_mc.txt_rname5"), "Jasmine");
    EXPECT_EQ(TextAt("list_mc.top5race1"), "3-1-5-2-8");
    Tap("list_mc.listTop_2");
    EXPECT_EQ(FrameAt("list_mc"), 4);
    Tap("list_mc.list_btn2");
    EXPECT_EQ(FrameAt("list_mc"), 4) << "a horse tab keeps the sub-page";
    // The history drag: the handle moves only up and down, from -430 to 0, and the rows follow.
    Tap("list_mc.list_btn3");
    auto handle = t->Clip("list_mc.dropRaceData_mc");
    ASSERT_NE(handle, nullptr);
    const double x = handle->x();
    Press("list_mc.dropRaceData_mc", "mouseDown");
    ASSERT_TRUE(handle->isDragging());
    handle->dragTo({5000, 5000});
    EXPECT_EQ(handle->y(), 0);
    handle->dragTo({-5000, -5000});
    EXPECT_EQ(handle->y(), -430);
    EXPECT_EQ(handle->x(), x);
    Press("list_mc.dropRaceData_mc", "mouseMove");
    EXPECT_EQ(t->At("list_mc.historyPanel_mc.raceList")->y(), -430);
    Press("list_mc.dropRaceData_mc", "mouseUp");
    EXPECT_FALSE(handle->isDragging());
    Tap("list_mc.list_btn1");
    EXPECT_FALSE(handle->hasEventListener("mouseDown")) << "the win records take the history drag off";
    Tap("list_mc.list_btn3");
    Tap("list_mc.backBtn_mc");
    EXPECT_EQ(FrameAt("list_mc"), 1);
    EXPECT_FALSE(t->g_list_open);
    EXPECT_EQ(t->list_mc->x(), -300 - shift);
    EXPECT_EQ(t->betTime_mc->x(), 58 - shift);
    // The win records: -1085 to 0.
    auto block = t->Clip("list_mc.winningList.WinningList_mc");
    Press("list_mc.winningList.WinningList_mc", "mouseDown");
    block->dragTo({0, -90000});
    EXPECT_EQ(block->y(), -1085);
    Press("list_mc.winningList.WinningList_mc", "mouseUp");
    EXPECT_FALSE(block->isDragging());
    // A release over the list, not on the rows, ends the drag as well.
    Press("list_mc.winningList.WinningList_mc", "mouseDown");
    ASSERT_TRUE(block->isDragging());
    Press("list_mc.winningList", "mouseUp");
    EXPECT_FALSE(block->isDragging());
}

// The player's own road to his tickets: hidden from the close until the race starts, then the lock
// button, pressed where a finger would press it on the stage, shows the tickets of the close while
// held; letting go, or sliding off, hides them again.
TEST_F(RaceLists, AtTheRaceTheTicketsShowWhileTheLockButtonIsHeld) {
    auto t = Betting();
    Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"bet_item", 3}, {"in_bet_money", 100},
              {"sub_credit_money", 100}, {"reason", ""}}});
    Deliver({{{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
    EXPECT_FALSE(t->ticketList_mc->visible()) << "the close builds the list; the race start shows it";
    rt::Json rows = rt::Json::array();
    for (int h = 1; h <= 8; ++h) rows.push_back({h, 0, 100, 100, 100, 100, 100, 100, 100});
    Deliver({{{"proto", "EQN2CLT_NTF_START_RACE_PL"}, {"prize_type", 0}, {"classic_times", 0},
              {"rank_no_list_S", rows}, {"gold_measure", ""}, {"jackpot_has", 0}, {"jackpot_hst_id", 0},
              {"fivestar_has", 0}, {"player_tickets", ""}}});
    ASSERT_EQ(t->g_GameStatus, 6);
    ASSERT_TRUE(t->ticketList_mc->visible());
    EXPECT_FALSE(Visible("ticketList_mc.ticketList_mc"));
    auto lock = t->At("ticketList_mc.myRaceLock_Btn");
    const rt::Rectangle box = lock->getBounds(&stage);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    struct Release {
        const char* how;
        std::function<void()> let;
    };
    for (const Release& r : {Release{"let go", [&] { stage.touchEnd(0, x, y); }},
                             Release{"slid off", [&] {
                                 stage.touchMove(0, x, box.y - 80);
                                 stage.touchEnd(0, x, box.y - 80);
                             }}}) {
        SCOPED_TRACE(r.how);
        stage.touchBegin(0, x, y);
        EXPECT_TRUE(Visible("ticketList_mc.ticketList_mc"));
        EXPECT_TRUE(t->g_myTicetOpen);
        EXPECT_EQ(FrameAt("ticketList_mc.myRaceLock_Btn"), 2);
        EXPECT_FALSE(Visible("ticketList_mc.ticketList_mc.myRaceListTitle_mc"));
        EXPECT_TRUE(Visible("ticketList_mc.ticketList_mc.ticket_1"));
        EXPECT_EQ(TextAt("ticketList_mc.ticketList_mc.ticket_1.raceNumber.raceNumber"), "3");
        EXPECT_EQ(TextAt("ticketList_mc.ticketList_mc.ticket_1.coin"), "100");
        EXPECT_FALSE(Visible("ticketList_mc.ticketList_mc.ticket_2"));
        r.let();
        EXPECT_FALSE(Visible("ticketList_mc.ticketList_mc"));
        EXPECT_TRUE(Visible("ticketList_mc.ticketList_mc.myRaceListTitle_mc"));
        EXPECT_FALSE(t->g_myTicetOpen);
        EXPECT_EQ(FrameAt("ticketList_mc.myRaceLock_Btn"), 1);
    }
}

}  // namespace
}  // namespace racetest
