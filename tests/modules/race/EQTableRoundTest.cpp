// The race table's round cycle: the table information, the game status, the betting-open with
// its server stakes, odds and coupons, the countdown on the race loop's 0.02 s steps (its sounds
// and digits, on the manual clock), and the close of betting with the ticket list.
#include <gtest/gtest.h>

#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

// Builds a betting-open packet with eight horses and 36 cells' odds. Every field has a default, so
// a case names only what it changes.
rt::Json StartBet(double countdown, rt::Json extra = rt::Json::object()) {
    rt::Json horses = rt::Json::array();
    // Six past places for each horse, one more than the table keeps: the betting-open case reads
    // back only the first five, as "3-1-5-2-8".
    for (int h = 1; h <= 8; ++h)
        horses.push_back({0, 0, "Horse" + std::to_string(h), h % 5, 0, "red", rt::Json::array({3, 1, 5, 2, 8, 4})});
    rt::Json odds = rt::Json::array();
    // Odds travel in tenths: 35 shows as x3.5 and 40 as x4, with no trailing zero. The other cells
    // get 10 + k, so cell 9 holds 19 and shows x1.9.
    for (int k = 1; k <= 36; ++k) odds.push_back(k == 1 ? 35 : k == 2 ? 40 : 10 + k);
    rt::Json p = {{"proto", "EQN2CLT_NTF_START_BET_PL"}, {"countdown", countdown},
                  {"horses_info", horses}, {"odds_info", odds}, {"player_count", 12},
                  {"event_id", 77}, {"isAFS", 0}, {"AFS_bets", rt::Json::array()},
                  {"AFS_credit", 0}, {"AFS_result", 0}, {"isTicket", 0},
                  {"Ticket_bets", rt::Json::array()}, {"treat_ticket", 0}};
    // Runs last so that a key in `extra` replaces the default of the same name; a key not listed
    // above is simply added.
    for (auto& [k, v] : extra.items()) p[k] = v;
    return p;
}

class RaceRound : public RaceTableFixture {
public:
    // Runs the race loop for `ms` of the manual clock, a frame per step.
    void Run(int64_t ms) {
        // One 20 ms advance and one pulse per step keep each frame to a single 0.02 s step; one
        // large advance would run all the missed steps inside one frame. Run(1000) makes 50 steps,
        // and a remainder under 20 ms still costs a whole one.
        for (int64_t at = 0; at < ms; at += 20) {
            loop.advance(20);
            stage.pulse();
        }
    }
    // An accepted single stake, as the server answers it.
    void Staked(int cell, int64_t amount) {
        // Delivers only the server's answer, with no request from the client before it, so the
        // stake is booked from the packet alone.
        Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"bet_item", cell},
                  {"in_bet_money", amount}, {"sub_credit_money", amount}, {"reason", ""}}});
    }
};

// Checks the chips, coins and coupons against one packet. The coin amount is above 4,294,967,295,
// so a 32-bit value anywhere on the way to the text would show up here.
TEST_F(RaceRound, TheTableInformationSetsChipsCoinsAndCoupons) {
    root->g_mZoneParam->EQ_smallzone = true;
    auto t = Granted();
    Deliver({{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", 1234}, {"money", 12345678901LL},
              {"nickname", "rider"}, {"treat_tickets", 2}}});
    EXPECT_EQ(t->g_totalChip, 1234);
    EXPECT_EQ(t->g_coin, 12345678901LL) << "amounts are 64-bit";
    EXPECT_EQ(TextAt("playerPanel_mc.coin_txt"), "12,345,678,901");
    EXPECT_EQ(FrameAt("playerPanel_mc"), 1);
    Run(1000);  // the counter rolls to the chips
    // The counter's clips are numbered from the ones digit, and a digit d rests on frame 2d + 1: 4
    // gives 9, and the thousands digit 1 gives 3. The fifth place, beyond the four digits of 1234,
    // rests on 21.
    EXPECT_EQ(FrameAt("playerPanel_mc.coin1"), 9) << "the ones digit shows 4";
    EXPECT_EQ(FrameAt("playerPanel_mc.coin4"), 3);
    EXPECT_EQ(FrameAt("playerPanel_mc.coin5"), 21);
    EXPECT_EQ(t->g_nickname, "rider");
    EXPECT_TRUE(Visible("betPanel_mc.FTC"));
    EXPECT_EQ(TextAt("betPanel_mc.FTC.count_txt"), "x2");
}

// No table information is delivered, so the chips are still 0 when the status arrives. The three
// cases show that the small zone and the level are both needed: changing either one stops the
// exchange.
TEST_F(RaceRound, AnOutOfCoinsRankOnePlayerOfTheSmallZoneExchangesAtOnce) {
    struct Case {
        bool bSmall;
        const char* level;
        bool bExchanges;
    };
    for (const Case& c : {Case{true, "書僮", true}, Case{true, "書生", false}, Case{false, "書僮", false}}) {
        SCOPED_TRACE(c.level);
        root->g_mZoneParam->EQ_smallzone = c.bSmall;
        root->g_mPlayerParam->sPlayerLevel = c.level;
        // Each pass enters the table afresh, so the work name is put back to the lobby before
        // Granted() and the table is left again at the end of the pass.
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Granted();
        // The record of sent actions carries over from case to case, so a new request is
        // recognised by the count growing, not by its being there.
        const size_t before = Actions("CLT2EQN_REQ_EXCHANGE_MONEY_PL").size();
        Deliver({{{"proto", "EQN2CLT_NTF_GAME_STATUS_PL"}, {"game_status", 1}, {"AFS", 0}}});
        // The expected request ends the wait as soon as it arrives, so its limit can be generous.
        // An expected silence has to sit out the whole wait, so that one is short.
        loop.pumpUntil([&] { return Actions("CLT2EQN_REQ_EXCHANGE_MONEY_PL").size() > before; },
                       c.bExchanges ? 5000 : 200);
        const auto sent = Actions("CLT2EQN_REQ_EXCHANGE_MONEY_PL");
        EXPECT_EQ(sent.size() > before, c.bExchanges);
        if (c.bExchanges) {
            EXPECT_EQ(sent.back().second.value("wanna_money", 0), 100000);
        }
        EXPECT_EQ(t->g_totalChip, 0);
        EXPECT_EQ(t->g_GameStatus, 9) << "the game status never moves the round";
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceRound, BettingOpensWithTheServersStakesOddsAndHorses) {
    auto t = Granted();
    // A cell staked by the player in the previous round keeps its label under server auto-play.
    t->Text("betPanel_mc.btn5.coin")->setText("70");
    rt::Json afs = rt::Json::array();
    // Only cells 9 and 36 carry a server stake, which makes the total cost 200 + 50 = 250. Cell 5
    // gets 0, so its label shows whether a zero overwrites what was there.
    for (int k = 1; k <= 36; ++k) afs.push_back(k == 9 ? 200 : k == 36 ? 50 : 0);
    Deliver({StartBet(20, {{"isAFS", 1}, {"AFS_bets", afs}, {"AFS_credit", 900}})});
    EXPECT_EQ(t->g_GameStatus, 3);
    EXPECT_TRUE(t->g_newGame);
    EXPECT_EQ(TextAt("betPanel_mc.btn9.coin"), "200");
    EXPECT_EQ(FrameAt("betPanel_mc.btn9"), 1);
    EXPECT_EQ(TextAt("betPanel_mc.btn36.coin"), "50");
    EXPECT_EQ(TextAt("betPanel_mc.btn5.coin"), "70") << "no server stake: the label stays";
    EXPECT_EQ(t->g_totalCostChip, 250);
    EXPECT_EQ(TextAt("betTime_mc.timeFrameTxt"), "250");
    EXPECT_EQ(t->g_totalChip, 900);
    EXPECT_TRUE(t->g_AFS_open);
    EXPECT_EQ(TextAt("betPanel_mc.btn1.odd"), "x3.5");
    EXPECT_EQ(TextAt("betPanel_mc.btn2.odd"), "x4");
    EXPECT_EQ(t->g_top5race[0], "3-1-5-2-8");
    // The array counts from 0, so index 7 is the eighth horse.
    EXPECT_EQ(t->g_txt_rname[7], "Horse8");
    EXPECT_EQ(TextAt("backPanel_mc.persons_mc"), "จำนวนผู้เล่น:12");
    EXPECT_TRUE(t->betTime_mc->visible());
    EXPECT_TRUE(t->backHome_btn->visible());
    EXPECT_EQ(LastSound(EQTableMain::bgm01_mc), "EQM01");
    // Without server auto-play or the client's, the next window clears every cell.
    t->g_autoPlay = false;
    Deliver({StartBet(20)});
    // Cell 5 held a player's label, while 9 and 36 held server stakes; both kinds must go back to
    // "0" and to frame 2.
    for (int k : {5, 9, 36}) {
        EXPECT_EQ(TextAt("betPanel_mc.btn" + std::to_string(k) + ".coin"), "0") << k;
        EXPECT_EQ(FrameAt("betPanel_mc.btn" + std::to_string(k)), 2) << k;
    }
    EXPECT_EQ(TextAt("betTime_mc.timeFrameTxt"), "ชิปเดิมพัน");
}

// Finds the remaining time at which each call is first seen. The 35 s window never gets BETE02,
// while the 40 s one gets it on its first step. BETE06 comes on the first step below 11 s: from 40
// s that is step 1451, 40 - 29.02 = 10.98. A 10 s window is already below it and plays at 9.98; an
// 8 s window starts too late for it.
TEST_F(RaceRound, TheCountdownsCallsComeInTheirWindows) {
    struct Case {
        double window;
        double bete02At;  // remaining time when it played, -1 for never
        double bete06At;
    };
    for (const Case& c : {Case{40, 39.98, 10.98}, Case{35, -1, 10.98}, Case{10, -1, 9.98},
                          Case{8, -1, -1}}) {
        SCOPED_TRACE(c.window);
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Granted();
        auto caller = std::dynamic_pointer_cast<modules::race::EQGameBGM>(t->g_mBGM[EQTableMain::BGM5]);
        ASSERT_NE(caller, nullptr);
        Deliver({StartBet(c.window)});
        // Clears the name left by the betting-open itself, so that only calls made by the
        // countdown steps are recorded.
        caller->BGMClassName.clear();
        double bete02 = -1, bete06 = -1;
        // 2200 steps are 44 s, enough for the longest window of 40 s (2000 steps) to reach its
        // end; the bound stops the loop if g_end is never set.
        for (int step = 0; step < 2200 && !t->g_end; ++step) {
            Run(20);
            // The time is read from the table's two-decimal text, so it parses to the same double
            // as a literal such as 39.98 and can be compared directly.
            const double left = std::stod(t->timeLeft);
            if (caller->BGMClassName == "BETE02" && bete02 < 0) bete02 = left;
            if (caller->BGMClassName == "BETE06" && bete06 < 0) bete06 = left;
        }
        EXPECT_TRUE(t->g_end);
        EXPECT_DOUBLE_EQ(bete02, c.bete02At);
        EXPECT_DOUBLE_EQ(bete06, c.bete06At);
        EXPECT_EQ(t->g_GameStatus, 3) << "the status stays until the race start";
        // The clock is read after the end and again ten steps later; a countdown still running
        // would have moved it by 0.2 s.
        const double stood = t->g_Wait4Start;
        Run(200);
        EXPECT_DOUBLE_EQ(t->g_Wait4Start, stood) << "the stage clock stands still";
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceRound, TheDigitsShowTheWholeSecondsOfTheTwoDecimalText) {
    struct Case {
        double window;  // one step of 0.02 s later the remaining time is window - 0.02
        const char* tens;
        const char* ones;
    };
    auto t = Granted();
    for (const Case& c : {Case{9.52, "h0", "h9"}, Case{12.27, "h1", "h2"}, Case{0.024, "h0", "h0"},
                          Case{10.016, "h1", "h0"}}) {
        SCOPED_TRACE(c.window);
        Deliver({StartBet(c.window)});
        Run(20);
        EXPECT_EQ(t->Clip("betTime_mc.timeLeft_4")->currentFrameLabel(), c.tens);
        EXPECT_EQ(t->Clip("betTime_mc.timeLeft_3")->currentFrameLabel(), c.ones);
    }
    // A window of 0 s ends on the first step and leaves the digits alone.
    Deliver({StartBet(0)});
    // The marker label h7 is set after the betting-open, so only the step that follows could
    // replace it.
    t->Clip("betTime_mc.timeLeft_4")->gotoAndStop(rt::Value("h7"));
    t->Clip("betTime_mc.timeLeft_3")->gotoAndStop(rt::Value("h7"));
    Run(20);
    EXPECT_TRUE(t->g_end);
    EXPECT_EQ(t->Clip("betTime_mc.timeLeft_4")->currentFrameLabel(), "h7");
    EXPECT_EQ(t->Clip("betTime_mc.timeLeft_3")->currentFrameLabel(), "h7");
}

// The stakes arrive as cells 36, 3, 9 and must be listed as 3, 9, 36, packed into slots 1 to 3
// with no gaps for the unstaked cells.
TEST_F(RaceRound, BettingClosesWithTheTicketListInCellOrder) {
    auto t = Granted();
    Deliver({StartBet(20)});
    Staked(36, 500);
    Staked(3, 100);
    Staked(9, 50);
    // Forgets the sounds of the betting-open, so the two sounds checked below can only come from
    // the close.
    ResetSounds();
    Deliver({{{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
    EXPECT_FALSE(t->betTime_mc->visible());
    EXPECT_EQ(t->Clip("betTime_mc.timeLeft_3")->currentFrameLabel(), "h0");
    EXPECT_EQ(LastSound(EQTableMain::bgm03_mc), "EQE05");
    EXPECT_EQ(LastSound(EQTableMain::BGM5), "BETE07");
    EXPECT_EQ(t->g_count, 3);
    EXPECT_EQ(t->g_betMoney, 650);
    struct Slot {
        int slot;
        const char* number;
        int colour;
        const char* stake;
        const char* odd;
    };
    // Cells 1 to 8 are single horses and the 28 pairs fill 9 to 36, so cell 9 is the first pair,
    // 1-2, and cell 36 the last, 7-8. The odds follow the packet's 10 + k tenths: cell 3 gives 13,
    // shown as x1.3.
    for (const Slot& s : {Slot{1, "3", 3, "100", "x1.3"}, Slot{2, "1-2", 1, "50", "x1.9"},
                          Slot{3, "7-8", 8, "500", "x4.6"}}) {
        const std::string at = "ticketList_mc.ticketList_mc.ticket_" + std::to_string(s.slot);
        SCOPED_TRACE(at);
        EXPECT_TRUE(Visible(at));
        EXPECT_EQ(TextAt(at + ".raceNumber.raceNumber"), s.number);
        EXPECT_EQ(FrameAt(at + ".raceColor"), s.colour);
        EXPECT_EQ(TextAt(at + ".coin"), s.stake);
        EXPECT_EQ(TextAt(at + ".odd"), s.odd);
    }
    EXPECT_FALSE(Visible("ticketList_mc.ticketList_mc.ticket_4"));
    // A round without stakes: every slot hidden.
    Deliver({StartBet(20)});
    // The betting-open just before cleared the three stakes, so this close must also hide the
    // slots the first round filled.
    Deliver({{{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
    EXPECT_EQ(t->g_count, 0);
    for (int s = 1; s <= 36; ++s)
        EXPECT_FALSE(Visible("ticketList_mc.ticketList_mc.ticket_" + std::to_string(s))) << s;
}

TEST_F(RaceRound, TheNextBettingOpenClearsThePreviousRace) {
    auto t = Granted();
    Deliver({StartBet(20)});
    // As a race start leaves the table: the race stage up, the panels hidden, the buttons moved.
    t->g_again = true;
    t->g_totalChip = 10;
    t->addChildAt(t->g_GameStage, 0);
    for (auto* c : {&t->betPanel_mc, &t->betChip_mc, &t->list_mc}) (*c)->setVisible(false);
    // Moved away from its resting place at 270, so that the check after one second sees a real
    // return.
    t->Clip("playerPanel_mc.autoPlay_btn")->setX(500);
    t->replay_mc->gotoAndStop(2);
    t->g_autoPlay = true;
    t->g_AFS_open = true;  // the server plays: the stakes are not re-sent
    // AFS_credit becomes the chip count, so it repeats the 10 set above; the packet's default of 0
    // would replace it.
    Deliver({StartBet(20, {{"isAFS", 1}, {"AFS_credit", 10}})});
    EXPECT_EQ(t->g_GameStage->parent(), nullptr) << "the race stage leaves the display";
    for (auto* c : {&t->betPanel_mc, &t->betChip_mc, &t->list_mc}) EXPECT_TRUE((*c)->visible());
    EXPECT_EQ(FrameAt("playerPanel_mc"), 3) << "fewer chips than the smallest: the exchange look";
    EXPECT_EQ(FrameAt("playerPanel_mc.exchang_btn"), 3);
    EXPECT_EQ(t->replay_mc->currentFrame(), 1);
    EXPECT_TRUE(t->g_again) << "stays set";
    Run(1000);
    EXPECT_DOUBLE_EQ(t->Clip("playerPanel_mc.autoPlay_btn")->x(), 270) << "back in one second";
    EXPECT_DOUBLE_EQ(t->Clip("playerPanel_mc.AFS_mc")->y(), -187);
}

// Each row opens one betting window on a fresh table. In these rows a coupon counts as in use
// exactly when isTicket is 1 in the small zone, whatever the confirmation or server auto-play. The
// request goes out only with no confirmation, no auto-play, no coupon in use and some still held.
TEST_F(RaceRound, TheCouponDecisionTable) {
    struct Case {
        const char* what;
        int isAFS;
        bool bTicketOK;
        bool bSmall;
        int isTicket;
        int64_t held;      // coupons held before the window
        bool bRequest;     // the coupon request goes out
        bool bInUse;       // g_lastTimeTacket set by this window
        int shown;         // the coupon clip: 1 shown, 0 hidden, -1 left as it was
        int animeEnd;      // g_showTicketAnimeEnd: 1, 0, or -1 untouched
        int window = 2;    // the betting window's seconds
    };
    const Case cases[] = {
        // The 2 s window is too short for the animation: the stakes are added at once and so
        // marked, and the mark stays (the repeat's answer must not take them off again).
        {"confirmed, small, in use", 0, true, true, 1, 3, false, true, 1, 1},
        // A window long enough for the animation: its end adds the stakes.
        {"confirmed, small, in use, a long window", 0, true, true, 1, 3, false, true, 1, 0, 10},
        {"confirmed, none this round", 0, true, true, 0, 3, false, false, 0, 1},
        {"confirmed, big zone in use", 0, true, false, 1, 3, false, false, -1, 0},
        {"not confirmed, coupons left", 0, false, true, 0, 3, true, false, -1, -1},
        {"not confirmed, in use", 0, false, true, 1, 3, false, true, -1, -1},
        {"not confirmed, none left", 0, false, true, 0, 0, false, false, 0, -1},
        {"server auto-play, small, in use", 1, false, true, 1, 3, false, true, 1, -1},
        {"server auto-play, otherwise", 1, true, false, 1, 3, false, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->g_mZoneParam->EQ_smallzone = c.bSmall;
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Granted();
        t->g_isTicketOK = c.bTicketOK;
        t->g_treatTickets = c.held;
        t->g_showTicketAnimeEnd = true;
        const bool bShownBefore = true;
        t->Clip("betPanel_mc.FTC")->setVisible(bShownBefore);
        // Starts the flag opposite to the expected result, so a pass proves that the window wrote
        // it. For -1 it starts true and is compared with that same value afterwards.
        t->g_showTicketAnimeEnd = c.animeEnd == 1 ? false : true;
        const bool animeBefore = t->g_showTicketAnimeEnd;
        const size_t before = Actions("CLT2EQN_REQ_START_USE_TICKET_PL").size();
        rt::Json tickets = rt::Json::array();
        // Only cell 2 carries a coupon stake, so its label of "10" tells whether the coupon's
        // stakes were added.
        for (int k = 1; k <= 36; ++k) tickets.push_back(k == 2 ? 10 : 0);
        Deliver({StartBet(c.window, {{"isAFS", c.isAFS}, {"isTicket", c.isTicket}, {"Ticket_bets", tickets},
                              {"treat_ticket", 1}})});
        loop.pumpUntil([&] { return Actions("CLT2EQN_REQ_START_USE_TICKET_PL").size() > before; },
                       c.bRequest ? 5000 : 200);
        EXPECT_EQ(Actions("CLT2EQN_REQ_START_USE_TICKET_PL").size() > before, c.bRequest);
        EXPECT_EQ(t->g_lastTimeTacket, c.bInUse);
        // Checked for the 2 s window only: in the 10 s one the stakes wait for the animation's
        // end, and this case does not step the loop that far. The held count drops from 3 to the
        // packet's treat_ticket of 1.
        if (c.bInUse && c.window == 2) {
            EXPECT_EQ(t->g_treatTickets, 1);
            EXPECT_EQ(TextAt("betPanel_mc.btn2.coin"), "10") << "a short window adds the stakes at once";
        }
        if (c.shown >= 0) {
            EXPECT_EQ(Visible("betPanel_mc.FTC"), c.shown == 1);
        } else {
            EXPECT_EQ(Visible("betPanel_mc.FTC"), bShownBefore);
        }
        if (c.animeEnd >= 0) {
            EXPECT_EQ(t->g_showTicketAnimeEnd, c.animeEnd == 1);
        } else {
            EXPECT_EQ(t->g_showTicketAnimeEnd, animeBefore);
        }
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

}  // namespace
}  // namespace racetest
