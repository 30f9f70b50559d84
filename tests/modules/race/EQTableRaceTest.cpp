// The race on the real table, from the gateway's race start through the loop on the manual clock:
// the opening and its countdown, both legs with the camera, the finish in the server's order, the
// replay with its two freezes, the sounds on the mixer's record; the race start's checks, blocks
// and tickets, the ninth horse, and the replay notice.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <map>

#include "runtime/anim/Owned.h"

#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

rt::Json StartBet() {
    rt::Json horses = rt::Json::array();
    for (int h = 1; h <= 8; ++h) horses.push_back({0, 0, "Horse" + std::to_string(h), 3, 0, "red", rt::Json::array()});
    return {{"proto", "EQN2CLT_NTF_START_BET_PL"}, {"countdown", 20}, {"horses_info", horses},
            {"odds_info", rt::Json::array()}, {"player_count", 3}, {"event_id", 5}, {"isAFS", 0},
            {"AFS_bets", rt::Json::array()}, {"isTicket", 0}, {"Ticket_bets", rt::Json::array()},
            {"treat_ticket", 0}};
}

// The rows of a finishing order: place k runs B = S = `base` - 6k (hundredths), so the order holds.
rt::Json Rows(const std::vector<int>& order, int base = 130) {
    rt::Json rows = rt::Json::array();
    for (size_t k = 0; k < order.size(); ++k) {
        const int f = base - 6 * int(k);
        rows.push_back({order[k], 0, f, f, f, 100 + int(k), f, f, f});
    }
    return rows;
}

rt::Json StartRace(int prize, rt::Json rows, rt::Json extra = rt::Json::object()) {
    rt::Json p = {{"proto", "EQN2CLT_NTF_START_RACE_PL"}, {"prize_type", prize}, {"classic_times", 3},
                  {"rank_no_list_S", std::move(rows)}, {"gold_measure", {0, 0, 150, 150, 150, 0, 150, 150, 150}},
                  {"jackpot_has", 0}, {"jackpot_hst_id", 0}, {"fivestar_has", 0}, {"player_tickets", ""}};
    for (auto& [k, v] : extra.items()) p[k] = v;
    return p;
}

const std::vector<int> kOrder = {5, 3, 1, 8, 2, 7, 4, 6};

class RaceLoop : public RaceTableFixture {
public:
    // Betting opened and closed: the table waits for the race.
    std::shared_ptr<EQTableMain> Closed() {
        auto t = Granted();
        t->g_random = std::make_shared<rt::SeededRandom>(46);
        Deliver({StartBet(), {{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
        return t;
    }
    // One display frame of 20 ms: one step of the loop.
    void Step() {
        loop.advance(20);
        stage.pulse();
    }
    // The sounds started since the last call, as "name@step".
    std::vector<std::pair<std::string, int>> Played(int step) {
        std::vector<std::pair<std::string, int>> out;
        const auto& rec = mixer.records();
        for (; seen < rec.size(); ++seen)
            if (rec[seen].what == rt::MixRecord::What::Play) out.emplace_back(rec[seen].sound, step);
        return out;
    }
    size_t seen = 0;
    // Steps the race on until its replay has run both freezes; the freezes seen.
    int StepThroughTheFreezes(const EQTableMain& t, int maxSteps) {
        int freezes = 0;
        bool frozen = false;
        for (int step = 0; step < maxSteps && !(t.g_GameStatus == 5 && freezes == 2 && !t.g_bFreeze); ++step) {
            Step();
            if (t.g_bFreeze && !frozen) ++freezes;
            frozen = t.g_bFreeze;
        }
        return freezes;
    }
};

TEST_F(RaceLoop, ANormalRaceRunsItsTimetableAndFinishesInTheServersOrder) {
    auto t = Closed();
    mixer.clearRecords();
    Deliver({StartRace(0, Rows(kOrder))});
    ASSERT_EQ(t->g_GameStatus, 6);
    EXPECT_EQ(t->getChildIndex(t->g_GameStage.get()), 0) << "the race stage lies under the controls";
    // Placed under the two top-most children; the opening show then went to the top.
    EXPECT_EQ(t->g_GameStage->getChildIndex(t->g_fences_mc.get()), t->g_GameStage->numChildren() - 4);
    EXPECT_EQ(t->g_GameStage->getChildAt(t->g_GameStage->numChildren() - 1), t->showOP_mc);
    EXPECT_EQ(t->g_fences_mc->x(), 55);
    for (int lane = 0; lane < 8; ++lane) EXPECT_TRUE(t->g_MyHorseArray[size_t(lane)]->visible());
    // The factors go to each horse's own lane, whatever its place.
    EXPECT_DOUBLE_EQ(t->g_ObjArray[4]->m_fStamina2, 1.30);
    EXPECT_DOUBLE_EQ(t->g_ObjArray[5]->m_fStamina2, 0.88);
    EXPECT_DOUBLE_EQ(t->g_ObjArray[4]->m_fTurnAcc, EQTableMain::GetT(4));
    EXPECT_EQ(t->g_rankArr, (std::array<int32_t, 8>{5, 3, 1, 8, 2, 7, 4, 6}));
    EXPECT_EQ(t->g_bestSName, 5);

    std::vector<std::pair<std::string, int>> sounds = Played(0);
    std::map<int32_t, int> statusAt;  // the step each status began on
    std::vector<int> crossed;         // horses in the order they crossed the line in the race
    int freezes = 0;
    bool frozen = false;
    std::array<int, 2> frozenSteps = {0, 0};  // the steps each freeze held, at 20 ms a step
    int raceStep = 0;
    for (int step = 1; step <= 3000 && !(t->g_GameStatus == 5 && freezes == 2 && !t->g_bFreeze); ++step) {
        const int32_t before = t->g_GameStatus;
        const double b1 = t->g_ObjArray[4]->m_fBurst1;
        Step();
        if (before == 0) ++raceStep;
        if (t->g_GameStatus != before) statusAt.emplace(t->g_GameStatus, step);
        for (auto& s : Played(step)) sounds.push_back(s);
        // The eight burst out at double speed up to and including the eighth race step.
        if (before == 0 && raceStep > 1 && raceStep <= 8) {
            EXPECT_DOUBLE_EQ(b1, 2) << raceStep;
        }
        if (before == 0 && raceStep == 8) {
            EXPECT_DOUBLE_EQ(t->g_ObjArray[4]->m_fBurst1, 1.30);
        }
        if (before == 0 && raceStep == 100) {
            EXPECT_EQ(t->g_ViewX, 1200);
        }
        if (before == 0 && raceStep == 101) {
            EXPECT_EQ(t->g_ViewX, 1211) << "1.15 gives 11 whole units";
        }
        if (t->g_GameStatus == 2 || t->g_GameStatus == 4)
            for (int lane = 0; lane < 8; ++lane)
                if (t->g_ObjArray[size_t(lane)]->getX() > 12722 &&
                    std::find(crossed.begin(), crossed.end(), lane + 1) == crossed.end())
                    crossed.push_back(lane + 1);
        if (t->g_bFreeze && !frozen) ++freezes;
        frozen = t->g_bFreeze;
        if (frozen && freezes <= 2) ++frozenSteps[size_t(freezes - 1)];
    }
    ASSERT_EQ(t->g_GameStatus, 5);
    // The opening's 9.7 s are counted from its first step, where its clock starts at 0.
    EXPECT_EQ(statusAt[0], 487);
    EXPECT_EQ(statusAt[2] - statusAt[0], 464) << "the first leg ends at camera 5204";
    EXPECT_EQ(statusAt[4] - statusAt[0], 1116) << "the camera stops about 22.3 s in";
    EXPECT_EQ(t->g_ViewX, 12330);
    EXPECT_EQ(statusAt[5] - statusAt[4], 301);
    EXPECT_EQ(freezes, 2);
    EXPECT_EQ(frozenSteps, (std::array<int, 2>{23, 23})) << "each freeze holds 0.5 s of its clock";
    EXPECT_EQ(std::vector<int>(crossed.begin(), crossed.begin() + 3), (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(FrameAt("startTime.rank1"), 6);
    EXPECT_EQ(FrameAt("startTime.rank2"), 4);
    EXPECT_EQ(t->replay_mc->getProperty("rname1").toString(), "Horse5");
    EXPECT_EQ(t->replay_mc->getProperty("rnumber2").toInt(), 3);

    // The timetable, the caller's chance calls folded to their base name. A frame per step runs
    // the clips faster than the display does, so the opening's beats are another case's.
    std::vector<std::string> names;
    std::map<std::string, std::vector<int>> at;
    for (auto [name, step] : sounds) {
        for (const char* chance : {"OS01S", "OS08S", "OS10S"})
            if (name == chance) name.pop_back();
        if (name == "EQE13" || (name == "EQE12" && !at[name].empty())) continue;
        names.push_back(name);
        at[name].push_back(step);
    }
    // Three photo flashes: the camera stops with the leader over the line, the first flag, the second.
    const std::vector<std::string> expected = {
        "EQM04", "EQE12", "EQE06", "EQE06", "EQE06", "EQE07", "EQM02", "OS01", "OS02_5", "OS06_5", "OS07_5",
        "OS08",  "EQE20", "EQE20", "EQE20", "OS09_5", "OS10",  "EQE11", "EQM03", "EQE10", "EQE10"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(at["EQE06"], (std::vector<int>{352, 402, 452})) << "7, 8 and 9 s after the opening's first step";
    EXPECT_EQ(at["EQE07"], (std::vector<int>{477}));
    EXPECT_EQ(at["OS01"], (std::vector<int>{488})) << "the race's first step";
    EXPECT_EQ(at["OS02_5"], (std::vector<int>{488 + 225})) << "the sum first reaches 4.5 s on the 226th step";
    EXPECT_EQ(at["OS10"], (std::vector<int>{statusAt[4] + 200})) << "past 4 s after the camera stopped";
    EXPECT_EQ(at["EQM03"], (std::vector<int>{statusAt[5]}));
}

TEST_F(RaceLoop, TheOpeningsBeatsFollowTheShowsOwnFramesAtTheDisplaysRate) {
    auto t = Closed();
    Deliver({StartRace(0, Rows(kOrder))});
    std::vector<int32_t> framesHeard;
    size_t seenPlays = mixer.records().size();
    while (t->g_GameStatus == 6) {
        loop.advance(5);
        const auto& rec = mixer.records();
        for (; seenPlays < rec.size(); ++seenPlays)
            if (rec[seenPlays].what == rt::MixRecord::What::Play &&
                (rec[seenPlays].sound == "EQE13" || rec[seenPlays].sound == "EQE12"))
                framesHeard.push_back(t->showOP_mc->currentFrame());
    }
    // A frame seen by two steps plays its beat twice, the second restarting the first.
    framesHeard.erase(std::unique(framesHeard.begin(), framesHeard.end()), framesHeard.end());
    EXPECT_EQ(framesHeard, (std::vector<int32_t>{9, 15, 21, 28, 35, 42, 49, 56, 143}));
}

TEST_F(RaceLoop, ALongPauseRunsEveryMissedStepInTheNextFrame) {
    auto t = Closed();
    Deliver({StartRace(0, Rows(kOrder))});
    loop.advance(12000);
    stage.pulse();
    EXPECT_EQ(t->g_GameStatus, 0) << "the opening ended inside the one frame";
    EXPECT_GT(t->g_ViewX, 200 + 100 * 10) << "and the race ran on past 2 s";
}

TEST_F(RaceLoop, AReplayStartsFromTheStraightWhenTheLeaderReachesTheMarkOnlyAfterTheCameraStopped) {
    auto t = Closed();
    Deliver({StartRace(0, Rows(kOrder, 80))});
    std::vector<double> atStraight;
    for (int step = 0; step < 3000 && t->g_GameStatus != 5; ++step) {
        const int32_t close = t->g_close;
        Step();
        if (t->g_GameStatus == 2 && close == 2 && t->g_close >= 3) {
            EXPECT_GE(t->g_ViewX, 8200);
            for (auto& m : t->g_ObjArray) atStraight.push_back(m->getX());
        }
    }
    ASSERT_EQ(t->g_GameStatus, 5);
    ASSERT_EQ(atStraight.size(), 8u);
    EXPECT_NE(t->g_Action, 2) << "no second snapshot was taken";
    for (size_t lane = 0; lane < 8; ++lane) EXPECT_DOUBLE_EQ(t->g_ObjArray[lane]->m_fSaveX, atStraight[lane]);
}

TEST_F(RaceLoop, ANinthHorseRaceBuildsItsHorseFreezesTwiceAndLeavesNoTraceInTheNextRace) {
    auto t = Closed();
    Deliver({StartRace(1, Rows(kOrder))});
    ASSERT_EQ(t->g_HorseNum, 9);
    EXPECT_EQ(t->g_raceType, 1);
    auto gold = t->g_MyHorseArray.at(8);
    EXPECT_EQ(gold->type, "GOLD");
    EXPECT_EQ(gold->parent(), t->dummy_mc.get());
    EXPECT_EQ(t->dummy_mc->getChildIndex(gold.get()), 0) << "behind every lane";
    EXPECT_DOUBLE_EQ(gold->x(), -270);
    EXPECT_DOUBLE_EQ(gold->y(), 60);
    EXPECT_DOUBLE_EQ(gold->slow, 1.5);
    EXPECT_DOUBLE_EQ(t->g_ObjArray[8]->m_fBurst1, 1.5);
    EXPECT_DOUBLE_EQ(t->g_ObjArray[8]->m_fTurnAcc, 1.02);
    for (auto& m : t->g_ObjArray) EXPECT_EQ(m->m_gold, 9);
    EXPECT_NE(t->showGoldRace_mc, nullptr);

    EXPECT_EQ(StepThroughTheFreezes(*t, 4000), 2);
    EXPECT_EQ(FrameAt("startTime.rank1"), 11) << "the ninth horse first";
    EXPECT_EQ(FrameAt("startTime.rank2"), 6) << "then the server's first of the eight";
    EXPECT_EQ(t->replay_mc->getProperty("rname1").toString(), std::string(EQTableMain::kNinthHorseName));
    EXPECT_EQ(t->replay_mc->getProperty("rnumber1").toInt(), 9);
    EXPECT_EQ(t->replay_mc->getProperty("rnumber2").toInt(), 5);
    EXPECT_EQ(t->showGoldRace_mc, nullptr) << "the banner went at the turn";

    Deliver({StartBet(), {{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
    EXPECT_EQ(gold->parent(), nullptr) << "the betting-open took it off the horse layer";
    EXPECT_EQ(t->g_ObjArray[8]->m_gold, 0);
    Deliver({StartRace(0, Rows(kOrder))});
    EXPECT_EQ(t->g_HorseNum, 8);
    EXPECT_EQ(t->dummy_mc->numChildren(), 8);
    for (int lane = 0; lane < 8; ++lane) EXPECT_EQ(t->g_ObjArray[size_t(lane)]->m_gold, 0);
}

// The replay counts its freezes to four (two freezes, each begun and ended); a freeze raised past
// that count is not the replay's: its horses' gallops stay on and no freeze clock runs.
TEST_F(RaceLoop, AFreezeRaisedPastTheReplaysCountIsLeftAlone) {
    auto t = Closed();
    Deliver({StartRace(0, Rows(kOrder))});
    ASSERT_EQ(StepThroughTheFreezes(*t, 3000), 2);
    ASSERT_EQ(t->g_one, 4);
    // One more raise is still inside the count: timed, then ended with the gallops resumed.
    t->g_bFreeze = true;
    for (int i = 0; i < 40 && t->g_bFreeze; ++i) Step();
    ASSERT_FALSE(t->g_bFreeze);
    ASSERT_EQ(t->g_one, 5);
    t->g_bFreeze = true;
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_TRUE(t->g_bFreeze) << "nothing ends a freeze past the count";
    EXPECT_EQ(t->g_one, 5);
    EXPECT_EQ(t->g_StopTime, 0);
    for (int lane = 0; lane < 8; ++lane) EXPECT_FALSE(t->g_ObjArray[size_t(lane)]->m_bStopFrame) << lane;
}

TEST_F(RaceLoop, ARaceStartChecksItsRowsAndEachBlockFailsAlone) {
    struct Case {
        const char* what;
        rt::Json rows;
        int prize;
        rt::Json gold;
    };
    rt::Json seven = Rows({5, 3, 1, 8, 2, 7, 4});
    rt::Json shortRow = Rows(kOrder);
    shortRow[3].erase(8);
    rt::Json twice = Rows({5, 3, 1, 8, 2, 7, 4, 5});
    rt::Json nine = Rows({5, 3, 1, 8, 2, 7, 4, 9});
    rt::Json textual = Rows(kOrder);
    textual[6][7] = "fast";
    rt::Json huge = Rows(kOrder);
    huge[5][6] = 1e30;  // a stamina factor no whole number holds
    const Case cases[] = {{"seven rows", seven, 0, nullptr},
                          {"a short row", shortRow, 0, nullptr},
                          {"a horse twice", twice, 0, nullptr},
                          {"horse 9 among the eight", nine, 0, nullptr},
                          {"a text among the factors", textual, 0, nullptr},
                          {"a factor out of range", huge, 0, nullptr},
                          {"the empty text", "", 0, nullptr},
                          {"a ninth horse without its row", Rows(kOrder), 1, rt::Json::array({0, 0, 150})},
                          {"a ninth horse's row that is a text", Rows(kOrder), 1, "fast"}};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // A text at each place of the ninth horse's row that the race reads.
    for (size_t place : {2, 3, 4, 6, 7, 8}) {
        rt::Json gold = {0, 0, 150, 150, 150, 0, 150, 150, 150};
        gold[place] = "slow";
        all.push_back({"a text among the ninth horse's factors", Rows(kOrder), 1, gold});
    }
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.what) + " " + c.gold.dump());
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Closed();
        rt::Json extra = {{"player_tickets", rt::Json::array({{0, {1, 2, 3, 4, 5, 6, 7, 8}}})}};
        if (!c.gold.is_null()) extra["gold_measure"] = c.gold;
        Deliver({StartRace(c.prize, c.rows, extra)});
        EXPECT_EQ(TextAt("g_Message.txt").rfind("1賽馬比賽錯誤:", 0), 0u) << TextAt("g_Message.txt");
        EXPECT_TRUE(Visible("g_Message.ok"));
        EXPECT_EQ(t->g_GameStatus, 3) << "the race is not run";
        EXPECT_NE(t->g_fences_mc, nullptr) << "the gates' block still ran";
        EXPECT_EQ(TextAt("ticketList_mc.jpticket_0.jp_txt"), "12345678") << "and the tickets'";
        for (int i = 0; i < 600; ++i) Step();
        EXPECT_EQ(t->g_GameStatus, 3);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

// The row check looks only where the race reads: a text in a row's second place or past its
// ninth, or in the ninth horse's first and sixth, runs the race.
TEST_F(RaceLoop, ARaceStartRunsWhateverItsRowsHoldWhereItDoesNotRead) {
    rt::Json rows = Rows(kOrder);
    rows[2][1] = "lane note";
    rows[4].push_back("extra");
    rt::Json gold = {"gold", 0, 150, 150, 150, "t", 150, 150, 150, "more"};
    for (int prize : {0, 1}) {
        SCOPED_TRACE(prize);
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Closed();
        Deliver({StartRace(prize, rows, {{"gold_measure", gold}})});
        EXPECT_EQ(t->g_GameStatus, 6) << TextAt("g_Message.txt");
        EXPECT_EQ(t->g_HorseNum, prize == 1 ? 9 : 8);
        EXPECT_EQ(t->g_rankArr[2], kOrder[2]);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceLoop, TicketsKindsAndTheLastBlockFailingAlone) {
    auto t = Closed();
    rt::Json fourteen = rt::Json::array();
    for (int n = 0; n < 14; ++n) fourteen.push_back({0, {n % 10, 1, 2, 3, 4, 5, 6, 7}});
    // An unknown prize type runs as a normal race; twelve of fourteen tickets show.
    Deliver({StartRace(7, Rows(kOrder), {{"player_tickets", fourteen}})});
    EXPECT_EQ(t->g_GameStatus, 6);
    EXPECT_EQ(t->g_raceType, 0);
    EXPECT_EQ(t->g_HorseNum, 8);
    EXPECT_EQ(t->g_JPcount, 14);
    EXPECT_TRUE(Visible("ticketList_mc.jpticket_11"));
    EXPECT_EQ(TextAt("ticketList_mc.jpticket_3.jp_txt"), "31234567");

    // The next race: two tickets, and a tie of the best S2 kept by the better place.
    Deliver({StartBet(), {{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
    rt::Json rows = Rows(kOrder);
    rows[0][7] = 90;
    rows[2][7] = 140;
    rows[5][7] = 140;
    t->g_bestS = t->g_bestSName = 0;
    Deliver({StartRace(2, rows, {{"player_tickets", rt::Json::array({{0, {8, 7, 6, 5, 4, 3, 2, 1}}, {0, {1, 1, 1, 1, 2, 2, 2, 2}}})}})});
    EXPECT_EQ(t->g_raceType, 2);
    EXPECT_EQ(t->g_JPcount, 2);
    EXPECT_TRUE(Visible("ticketList_mc.jpticket_1"));
    EXPECT_FALSE(Visible("ticketList_mc.jpticket_2"));
    EXPECT_EQ(TextAt("ticketList_mc.jpticket_1.jp_txt"), "11112222");
    EXPECT_EQ(t->g_bestSName, 1) << "rows 2 and 5 tie at 140: the better place keeps it";

    // The ticket list without its slots: only the last block fails, the race is not shown.
    Deliver({StartBet(), {{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
    t->ticketList_mc->removeChild(t->At("ticketList_mc.jpticket_0").get());
    Deliver({StartRace(0, Rows({2, 1, 3, 4, 5, 6, 7, 8}))});
    EXPECT_EQ(TextAt("g_Message.txt").rfind("3 ERROR:", 0), 0u) << TextAt("g_Message.txt");
    EXPECT_EQ(t->g_GameStatus, 3);
    EXPECT_EQ(t->g_rankArr[0], 2) << "the order's block ran";
}

TEST_F(RaceLoop, LeavingMidRaceStopsTheLoopAndEverythingItStarted) {
    auto t = Closed();
    Deliver({StartRace(0, Rows(kOrder))});
    for (int i = 0; i < 700 && t->g_GameStatus != 0; ++i) Step();
    for (int i = 0; i < 50; ++i) Step();
    ASSERT_EQ(t->g_GameStatus, 0);
    const void* key = Module()->ezOwnerKey();
    auto horse = t->g_MyHorseArray[0];
    t->DoLeaveGame();
    t.reset();
    loop.runUntilIdle();
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    const size_t plays = mixer.records().size();
    const double x = horse->x();
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_EQ(mixer.records().size(), plays) << "no call or effect after the leave";
    EXPECT_DOUBLE_EQ(horse->x(), x) << "no horse moves";
}

// A table the player has left is empty; a packet that still reaches it (through its module root,
// or held by the controller's last owner) draws, sends and plays nothing.
TEST_F(RaceLoop, AnEmptiedTableTakesNoLaterPacket) {
    auto t = Closed();
    Deliver({StartRace(0, Rows(kOrder))});
    auto module = Module();
    ASSERT_NE(module, nullptr);
    t->DoLeaveGame();
    loop.runUntilIdle();
    loop.pumpUntil([] { return false; }, 100);  // the leave notices reach the gateway
    ASSERT_EQ(t->numChildren(), 0);
    const size_t sent = gateway.received().size();
    const size_t plays = mixer.records().size();
    const rt::Json later[] = {
        StartBet(),
        {{"proto", "EQN2CLT_NTF_STOP_BET_PL"}},
        StartRace(1, Rows(kOrder)),
        {{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", 10}, {"money", 5}, {"nickname", "Me"}},
        {{"proto", "EQN2CLT_NTF_SHOW_REPLAY_PL"}, {"jackpot_fivestar", rt::Json::array({{1, "Ann"}})}},
        {{"proto", "EQN2CLT_NTF_DISCONNECT_PL"}, {"reason", "bye"}},
        {{"proto", "EQN2CLT_NTF_GAME_STATUS_PL"}, {"status", 2}},
        {{"proto", "GWY2GCT_NTF_START_TABLE"}, {"payload", rt::Json{{"table_id", 0}, {"mis_id", 7}}.dump()}},
        {{"proto", "ZON2GCT_RSP_PLAYERS_LIST_PL"}, {"players", rt::Json::array()}},
    };
    for (const rt::Json& p : later) {
        SCOPED_TRACE(p.dump());
        module->ezRevProtocol(p);
        t->ezRevProtocol(p);
        for (int i = 0; i < 30; ++i) Step();
        loop.pumpUntil([] { return false; }, 30);
        EXPECT_EQ(t->numChildren(), 0);
        EXPECT_EQ(gateway.received().size(), sent) << "nothing sent";
        EXPECT_EQ(mixer.records().size(), plays) << "nothing played";
    }
}

TEST_F(RaceLoop, ARaceBeforeTheFirstBettingOpenIsIgnored) {
    auto t = Granted();
    Deliver({StartRace(0, Rows(kOrder))});
    EXPECT_EQ(t->g_GameStatus, 9);
    EXPECT_EQ(t->g_GameStage->parent(), nullptr);
}

TEST_F(RaceLoop, TheReplayNoticePreparesTheStarListUnlessThePlayerIsOnIt) {
    auto t = Granted();
    Deliver({{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", 10}, {"money", 5}, {"nickname", "Me"}}});
    const rt::Json others = rt::Json::array({{1, "Ann"}, {1, "Bo"}, {1, "Cy"}, {1, "Di"}});
    Deliver({{{"proto", "EQN2CLT_NTF_SHOW_REPLAY_PL"}, {"jackpot_fivestar", others}}});
    EXPECT_TRUE(t->g_showStarList);
    EXPECT_EQ(FrameAt("g_Account.showStarList"), 1) << "the five-star look";
    EXPECT_EQ(TextAt("g_Account.showStarList.starPlayer3"), "Cy");
    EXPECT_DOUBLE_EQ(t->g_Account->x(), 0 - t->g_moveGameStageX / 2);
    Deliver({{{"proto", "EQN2CLT_NTF_SHOW_REPLAY_PL"}, {"jackpot_fivestar", rt::Json::array({{0, "Ann"}, {0, "Me"}})}}});
    EXPECT_FALSE(t->g_showStarList) << "the player's own win";
    EXPECT_EQ(FrameAt("g_Account.showStarList"), 2) << "the jackpot look";
    Deliver({{{"proto", "EQN2CLT_NTF_SHOW_REPLAY_PL"}, {"jackpot_fivestar", ""}}});
    EXPECT_FALSE(t->g_showStarList);
    EXPECT_EQ(TextAt("g_Account.showStarList.starPlayer1"), "");
    EXPECT_DOUBLE_EQ(t->g_Account->x(), 55 - t->g_moveGameStageX / 2);
    EXPECT_FALSE(Visible("g_Account.account"));
}

}  // namespace
}  // namespace racetest
