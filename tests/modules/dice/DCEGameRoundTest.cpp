// The dice round against the test gateway on the manual clock: the wait board, a scripted round
// and a nobody-bet round through their states, the bet countdown's ticks and sounds, reserved
// mode, the kicks with their codes, the server's leave notice, the background ping, the report
// lines, and the release after which nothing of the table runs.
#include <gtest/gtest.h>

#include "runtime/anim/Owned.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGameUI;
using Names = std::vector<std::string>;

class DiceRound : public DiceTableFixture {
protected:
    // The bank's sounds started since the last clear, "bus:name".
    Names Played() const {
        Names out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r.bus.label() + ":" + r.sound);
        return out;
    }
    int Count(const Names& n, const std::string& s) const {
        return static_cast<int>(std::count(n.begin(), n.end(), s));
    }
    // How many went out, once at least `expect` have reached the gateway (bounded).
    int Sends(const std::string& proto, int expect = 0) {
        // With expect at 0 the condition holds at once and the present count is returned without
        // waiting; with 1 it waits up to 2000 ms. It can return more than expect, so the tests
        // compare the exact count.
        loop.pumpUntil([&] { return static_cast<int>(Sent(proto).size()) >= expect; }, 2000);
        return static_cast<int>(Sent(proto).size());
    }
};

TEST_F(DiceRound, TheClosedBoardCountsSeventyDownAndStartsAgain) {
    auto t = Running();
    EXPECT_EQ(Text(t, "DNInfo_mc.WaitBoard_mc.Time_txt"), "70");
    loop.advance(1000);
    EXPECT_EQ(Text(t, "DNInfo_mc.WaitBoard_mc.Time_txt"), "69");
    // The board counts from 70 to 0 in 70 seconds and shows 70 again one second after, so a full
    // turn takes 71 seconds.
    loop.advance(69000);
    EXPECT_EQ(Text(t, "DNInfo_mc.WaitBoard_mc.Time_txt"), "0");
    loop.advance(1000);
    EXPECT_EQ(Text(t, "DNInfo_mc.WaitBoard_mc.Time_txt"), "70");
    EXPECT_TRUE(t->IsWaitBoardClosed());
}

TEST_F(DiceRound, AScriptedRoundRunsThroughItsStates) {
    auto t = Running();
    const auto& p = *t->g_mDCEParam;
    EXPECT_EQ(Text(t, "DNInfo_mc.PlayerInfo_mc.Coin_txt"), "$25000");
    EXPECT_EQ(Text(t, "TableControl_mc.Bonus_mc.Value_txt"), "1,234,567");
    EXPECT_EQ(Text(t, "TableInfo_mc.WDRound_txt"), "3");
    EXPECT_TRUE(root->pages.back() == 1) << "the loading page closes with the snapshot";
    mixer.clearRecords();

    DeliverOne(Roll());
    EXPECT_EQ(p.iGameStatus, 0);
    EXPECT_FALSE(t->IsWaitBoardClosed()) << "the roll opens the board";
    EXPECT_TRUE(t->ViewAt("UPAnime_mc")->visible());
    EXPECT_TRUE(t->ViewAt("BetControlUI_mc")->visible());
    loop.advance(3000);
    EXPECT_FALSE(t->ViewAt("DNInfo_mc.WaitBoard_mc")->visible()) << "hidden at its 24th frame";
    Names played = Played();
    EXPECT_EQ(Count(played, "effect 3:DCE_SE_OpenCurtain"), 1);
    EXPECT_EQ(Count(played, "music:DCE_BGM_GAME_BET"), 1);
    EXPECT_EQ(Count(played, "effect 2:DCE_SE_Dice"), 1);
    mixer.clearRecords();

    DeliverOne(StartBet(500, 15));
    EXPECT_EQ(p.iGameStatus, 1);
    EXPECT_EQ(root->bc_g_mGCTParam->sGameRoundID, "500");
    EXPECT_EQ(Text(t, "TableControl_mc.Info_mc.Players_txt"), "150") << "capped for game code 0";
    // Joins the labels of the tens and the units clip, so 15 reads "n1n5".
    auto digits = [&] {
        return t->ClipAt("UPAnime_mc.BetTime_mc.Time0_mc")->currentFrameLabel() +
               t->ClipAt("UPAnime_mc.BetTime_mc.Time1_mc")->currentFrameLabel();
    };
    EXPECT_EQ(digits(), "n1n5");
    EXPECT_EQ(Count(Played(), "effect 0:DCE_RS_StartBet"), 1);
    std::vector<std::string> shown;
    // One tick is 930 ms. Fifteen of them take the display from 15 to 0 with betting still open,
    // and the table closes on the next one. Six tick sounds are heard over the count, five as
    // DCE_SE_TimeS and one as DCE_SE_Time.
    for (int tick = 1; tick <= 15; ++tick) {
        loop.advance(930);
        shown.push_back(digits());
    }
    EXPECT_EQ(shown.front(), "n1n4");
    EXPECT_EQ(shown.back(), "n0n0");
    EXPECT_EQ(p.iGameStatus, 1) << "still betting at 0";
    played = Played();
    EXPECT_EQ(Count(played, "effect 2:DCE_SE_TimeS"), 5);
    EXPECT_EQ(Count(played, "effect 2:DCE_SE_Time"), 1);
    EXPECT_EQ(Count(played, "effect 4:DCE_SE_GWReady"), 1);
    loop.advance(930);
    EXPECT_EQ(p.iGameStatus, 2) << "closed at the 16th tick";
    EXPECT_FALSE(t->ViewAt("UPAnime_mc.BetTime_mc")->visible());
    EXPECT_EQ(Count(Played(), "effect 0:DCE_RS_StopBet"), 1);

    // The own result comes before the table's, is stored, and leaves the chips at 10000; the
    // table's result then starts the animation.
    DeliverOne(PlayerResult(500));
    EXPECT_TRUE(p.bHavePersonalInfo);
    EXPECT_EQ(p.iChangeChipStatus, 2);
    EXPECT_EQ(t->g_mMyData->iChip, 10000) << "the win is added by the animation";
    DeliverOne(GameResult(500));
    EXPECT_EQ(p.iGameStatus, 3);
    EXPECT_EQ(p.iDiceData, (std::vector<int32_t>{3, 4, 6}));
    loop.advance(3000);  // the gold wheel's run to lamp 7 comes first
    EXPECT_EQ(Text(t, "UPAnime_mc.NormalDiceResult_mc.Dice_txt"), "3 4 6");
    DeliverOne(ShowResult(500));
    EXPECT_EQ(p.iGameStatus, 4);
    ASSERT_EQ(p.mGetPrizeData.size(), 1u) << "a winning round's row goes in at the show";
    EXPECT_EQ(p.mGetPrizeData[0].iTotalWin, 2000);
    EXPECT_EQ(p.mGetPrizeData[0].sTime, "10:05");
    EXPECT_EQ(Sends("GCT2GWY_NTF_LEAVE_TABLE", 0), 0);
}

TEST_F(DiceRound, ABettingStartWithATimeBelowZeroReadsAsZeroAndTheSessionGoesOn) {
    auto t = Running();
    const auto& p = *t->g_mDCEParam;
    DeliverOne(Roll());
    loop.advance(3000);
    // Two bad values, one and three digits long after the sign. Both have to be read as 0 with the
    // connection still up, and the following round starts as usual with 15.
    for (int32_t bad : {-3, -100}) {
        DeliverOne(StartBet(501, bad));
        EXPECT_TRUE(root->bcGetSocketConnected()) << bad;
        EXPECT_EQ(p.iBetTime, 0) << bad;
        EXPECT_EQ(p.iGameStatus, 1) << bad;
        EXPECT_EQ(t->ClipAt("UPAnime_mc.BetTime_mc.Time0_mc")->currentFrameLabel(), "n0") << bad;
    }
    DeliverOne(StartBet(502, 15));
    EXPECT_EQ(p.iHandID, 502) << "the next packet is handled";
    EXPECT_EQ(p.iBetTime, 15);
}

TEST_F(DiceRound, ANobodyBetRoundEndsInItsBannerAndRefundsOwnBets) {
    auto t = Running();
    auto& p = *t->g_mDCEParam;
    Deliver(std::vector<rt::Json>{Roll(), StartBet(500)});
    // An own bet the server never took: 1,000 on block 27 where the table holds 3,000.
    p.iMyBetList[27] = 1000;
    // The table's total includes the own bet, so the refund shows in two places: block 27 goes
    // from 3000 to 2000 and the chips from 500 to 1500. The auto count of 999 is reset to 0 as
    // well.
    p.iTotalBetList[27] = 3000;
    p.iTotalBet = 1000;
    p.iClientAutoCount = 999;
    t->g_mMyData->iChip = 500;
    DeliverOne(NoneBet(500));
    EXPECT_EQ(p.iGameStatus, 5);
    EXPECT_EQ(p.iTotalBetList[27], 2000);
    EXPECT_EQ(t->g_mMyData->iChip, 1500);
    EXPECT_EQ(p.iClientAutoCount, 0);
    ASSERT_EQ(Sends("GCT2DCE_ACTION_AUTO_PL", 1), 1);
    EXPECT_EQ(Sent("GCT2DCE_ACTION_AUTO_PL")[0]["on_off"], -6);
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "bets returned");
    EXPECT_EQ(t->ClipAt("MFunUI1_mc.NobodyBetAnime_mc")->currentLabel(), "show");
    // The report lines: one per recorded packet, then the own result's last progress line.
    int lines = 0;
    // The comparison gives true or false and adds 1 or 0, so lines ends as the number of matching
    // log lines.
    for (const auto& l : root->lines)
        lines += l.find("Proc == bcNormalErrorHappend : 4 " + root->bc_g_mGCTParam->sGameName +
                        " " + root->bc_g_mGCTParam->bReportPktKeyWord +
                        " ModifyNoPersonalPktError HandID : 500") != std::string::npos;
    EXPECT_EQ(lines, static_cast<int>(t->g_mGameProtocol->sProtocolRecordList.size()) + 1);
    DeliverOne(Roll());
    EXPECT_EQ(t->ClipAt("MFunUI1_mc.NobodyBetAnime_mc")->currentLabel(), "close");
}

TEST_F(DiceRound, AResultWhileTheBoardIsClosedStartsNoAnimation) {
    auto t = Running();
    // The result sets status 3 even behind the closed board, but 2 seconds later no dice result is
    // shown. With the board open a show moves on to 4; here it changes nothing.
    DeliverOne(GameResult(500));
    EXPECT_EQ(t->g_mDCEParam->iGameStatus, 3);
    loop.advance(2000);
    EXPECT_FALSE(t->ViewAt("UPAnime_mc.NormalDiceResult_mc")->visible());
    DeliverOne(ShowResult(500));
    EXPECT_EQ(t->g_mDCEParam->iGameStatus, 3) << "the show sets no state";
}

TEST_F(DiceRound, AResultWithOwnBetsButNoOwnResultShowsTheErrorBoardAndResyncs) {
    auto t = Running();
    Deliver(std::vector<rt::Json>{Roll(), StartBet(500)});
    // Put in by hand so that own bets exist without an own result from the server. The 700 goes
    // back onto the 300 shown, which gives 1000.
    t->g_mDCEParam->iMyBetList[3] = 700;
    t->g_mMyData->iChip = 300;
    DeliverOne(GameResult(500));
    EXPECT_TRUE(t->ViewAt("ErrorMsgBoard_mc")->visible());
    EXPECT_EQ(t->g_mMyData->iChip, 1000) << "the bets back on the shown chips";
    EXPECT_EQ(Sends("GCT2DCE_ACTION_EXCHANGE_PL", 0), 0);
    // The resync is not sent with the error but at the next roll, as an exchange packet with money
    // 0.
    DeliverOne(Roll());
    ASSERT_EQ(Sends("GCT2DCE_ACTION_EXCHANGE_PL", 1), 1);
    EXPECT_EQ(Sent("GCT2DCE_ACTION_EXCHANGE_PL")[0]["money"], 0);
}

TEST_F(DiceRound, ReservedModeKeepsTheBoardClosedUntilItsEnd) {
    auto t = Running(Snapshot(500, 3000));
    auto& p = *t->g_mDCEParam;
    EXPECT_TRUE(p.bIsReservedMode);
    EXPECT_TRUE(t->ViewAt("BetControlUI_mc")->visible()) << "the bet area behind the board";
    EXPECT_EQ(Text(t, "DNInfo_mc.PlayerInfo_mc.Chip_txt"), "") << "blank until the server says";
    DeliverOne(StartBet(500));
    EXPECT_TRUE(t->IsWaitBoardClosed()) << "a betting start does not open it";
    // Index checks are skipped in reserved mode.
    DeliverOne(PlayerResult(777));
    // Outside reserved mode an own result of another round makes the player leave with code 4.
    // Here round 777 against 500 must not.
    EXPECT_FALSE(LeftTable());
    // A nobody-bet packet resyncs and ends the mode.
    DeliverOne(NoneBet(500));
    EXPECT_FALSE(p.bIsReservedMode);
    EXPECT_EQ(Sends("GCT2DCE_ACTION_EXCHANGE_PL", 1), 1);
}

TEST_F(DiceRound, ANobodyBetBeforeAnyRoundInReservedModeOnlyResyncs) {
    auto t = Running(Snapshot(-1, 3000));
    // The snapshot has no round yet, -1, so the packet for 500 matches nothing. It must neither
    // kick nor start the banner state 5: the status stays 0 and one exchange request goes out.
    DeliverOne(NoneBet(500));
    EXPECT_FALSE(t->g_mDCEParam->bIsReservedMode);
    EXPECT_EQ(Sends("GCT2DCE_ACTION_EXCHANGE_PL", 1), 1);
    EXPECT_EQ(t->g_mDCEParam->iGameStatus, 0);
    EXPECT_FALSE(LeftTable());
}

// Every round packet of another round leaves with its code, and tells the server.
struct KickCase {
    const char* name;
    rt::Json pkt;
    const char* code;
};

class DiceKick : public DiceRound, public ::testing::WithParamInterface<KickCase> {};

// Round 500 is opened first, so a packet for 501 is a mismatch. The 500 ms let the table finish
// leaving before the checks.
TEST_P(DiceKick, LeavesWithTheCodeAndTheLeaveNotice) {
    auto t = Running();
    DeliverOne(StartBet(500));
    DeliverOne(GetParam().pkt);
    loop.advance(500);
    EXPECT_TRUE(LeftTable());
    EXPECT_EQ(Sends("GCT2GWY_NTF_LEAVE_TABLE", 1), 1);
    ASSERT_FALSE(root->boxes.empty());
    // The code is appended to the text, so "(Code:5)" tells which packet caused the kick.
    EXPECT_EQ(root->boxes.back().sMeg, std::string("round mismatch") + GetParam().code);
    EXPECT_EQ(root->boxes.back().sType, "Normal");
}

// The packets are built when the suite is registered, before a fixture exists, so the builders
// used for them have to be static.
INSTANTIATE_TEST_SUITE_P(
    OfAnotherRound, DiceKick,
    ::testing::Values(KickCase{"NobodyBet", DiceTableFixture::NoneBet(501), "(Code:3)"},
                      KickCase{"OwnResult", DiceTableFixture::PlayerResult(501), "(Code:4)"},
                      KickCase{"TableResult", DiceTableFixture::GameResult(501), "(Code:5)"},
                      KickCase{"Show", DiceTableFixture::ShowResult(501), "(Code:6)"}),
    [](const ::testing::TestParamInfo<KickCase>& i) { return std::string(i.param.name); });

TEST_F(DiceRound, ASnapshotForAnotherPlayerKicksWithCodeZero) {
    // Enters step by step instead of through Running, so that the first snapshot the table gets is
    // the one with the other hst_id.
    EnterTable();
    ASSERT_TRUE(WaitForSoundBank());
    rt::Json other = Snapshot();
    other["hst_id"] = 9;
    DeliverOne(other);
    loop.advance(500);
    EXPECT_TRUE(LeftTable());
    EXPECT_EQ(Sends("GCT2GWY_NTF_LEAVE_TABLE", 1), 1);
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "round mismatch(Code:0)");
}

TEST_F(DiceRound, TheServersLeaveNoticeLeavesWithItsTextOrNone) {
    {
        // The inner block drops this test's hold on the first table before a second one is
        // entered.
        auto t = Running();
        DeliverOne(LeaveNotice(0));
        loop.advance(500);
        EXPECT_TRUE(LeftTable());
        EXPECT_TRUE(root->boxes.empty()) << "a normal leave leaves no message";
    }
    // The lobby language is th but the notice has an en text alone, so the en text has to be used.
    root->g_mOrbParam->sGateWayLang = "th";
    root->EnterToGameUIProc("LobbyUI");
    // Waits for a new table, one on the stage that has not had its snapshot; the first table had
    // finished its own and would not match.
    ASSERT_TRUE(loop.pumpUntil([&] { return Table() && Table()->g_mDCEParam->bTableInfoFinish == false && Table()->stage(); }));
    ASSERT_TRUE(WaitForSoundBank());
    DeliverOne(Snapshot());
    DeliverOne(LeaveNotice(-3, {{"en", "<b>closed</b>&data=x_y"}}));
    loop.advance(500);
    EXPECT_TRUE(LeftTable());
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_NE(root->boxes.back().sMeg.find("closed"), std::string::npos) << "the en text";
    EXPECT_EQ(root->boxes.back().sMeg.find("&data="), std::string::npos) << "shown as plain text";
    EXPECT_EQ(Sends("GCT2GWY_NTF_LEAVE_TABLE", 0), 0) << "a server kick sends no notice";
}

TEST_F(DiceRound, SendsARawPingOnlyInTheBackgroundAtTenFramesOrLess) {
    auto t = Running();
    // Compares raw frames, since the ping is the bare text PING and not a packet with a proto.
    auto pings = [&] {
        const std::vector<std::string> got = gateway.received();
        return std::count(got.begin(), got.end(), "PING");
    };
    struct Case {
        bool background;
        double fps;
        bool ping;
    };
    // The limit of 10 belongs to the sending side, and 5 frames in the foreground send nothing.
    const Case cases[] = {{false, 5, false}, {true, 30, false}, {true, 10, true}, {true, 3, true}};
    for (const Case& c : cases) {
        const auto before = pings();
        root->bc_g_mGCTParam->bIsBackgroundMode = c.background;
        root->bc_g_mGCTParam->iRecordFPS = c.fps;
        t->SendRecoverPing();
        // When no ping is expected the condition should never come true, so the pump runs its full
        // 200 ms to give a stray one time to arrive; an expected one may take up to 2000.
        loop.pumpUntil([&] { return pings() > before; }, c.ping ? 2000 : 200);
        EXPECT_EQ(pings() - before, c.ping ? 1 : 0) << c.background << " " << c.fps;
    }
    t->ezStageDeactivate();
    EXPECT_TRUE(root->bc_g_mGCTParam->bIsBackgroundMode);
    t->ezStageActivate();
    EXPECT_FALSE(root->bc_g_mGCTParam->bIsBackgroundMode);
}

TEST_F(DiceRound, NothingOfTheTableRunsAfterItLeaves) {
    auto t = Running();
    Deliver(std::vector<rt::Json>{Roll(), StartBet(500)});
    // Read while the module still exists; later it is used just as a key to count what is owned
    // under it.
    const void* key = Module()->ezOwnerKey();
    EXPECT_GT(rt::countOwned(key).total(), 0u) << "the countdowns and the step clock";
    int shellRan = 0;
    // This timer is started outside the table's key, so it must survive the leave and fire once.
    loop.setTimeout([&] { ++shellRan; }, 30000);
    DeliverOne(LeaveNotice(0));
    loop.runUntilIdle();
    EXPECT_TRUE(LeftTable());
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    // Remembers the log's length, so that lines written before and during the leave are not
    // searched.
    const size_t lines = root->lines.size();
    loop.advance(60000);
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    EXPECT_EQ(shellRan, 1) << "the shell's own time-out runs on";
    for (size_t i = lines; i < root->lines.size(); ++i)
        EXPECT_EQ(root->lines[i].find("DCEGameUI"), std::string::npos) << root->lines[i];
}

}  // namespace
}  // namespace dicetest
