// The dice table controller on the real shell: its start, the sound bank's one result and what
// the table does with it, the dispatcher's gate and record, the envelope, the round's states as
// the gateway plays them on the manual clock, the kicks, the background ping and the release
// that cancels exactly what the module scheduled.
#include <gtest/gtest.h>

#include "runtime/anim/Owned.h"
#include "runtime/display/SimpleButton.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {

RT_REGISTER_CLASS("DiceTestMenuRoot", DiceTestMenuRoot);

namespace {

using modules::dice::DCEGameUI;
using Names = std::vector<std::string>;

std::shared_ptr<rt::MovieClip> Clip(const std::shared_ptr<DCEGameUI>& t, std::string_view p) {
    return t->ClipAt(p);
}

// ---- the start ---------------------------------------------------------------------------------

class DiceTableStart : public DiceTableFixture {};

// The order of the checks is the point: the records and the closed wait board are read right after
// entry, the request is shown to be missing, and only then is the bank awaited. Waiting for the
// bank earlier would let the request go out and make the "nothing asked" check fail.
TEST_F(DiceTableStart, TakesTheShellsRecordsThenAsksForTheSnapshotOnceTheBankIsIn) {
    EnterTable();
    auto t = Table();
    ASSERT_NE(t, nullptr);
    const auto& p = *t->g_mDCEParam;
    EXPECT_EQ(p.iGameID, 7000000001LL);
    EXPECT_EQ(p.iTableID, 42);
    EXPECT_EQ(p.iBetChipList, (std::vector<int64_t>{100, 500, 1000})) << "zone slot 0 takes the first key";
    EXPECT_EQ(p.iBlockBetChipMax, 1000);
    EXPECT_EQ(p.iReserveCoin, 300);
    EXPECT_EQ(p.iSignalMapping, (std::vector<double>{100, 200, 300, 400}));
    EXPECT_EQ(p.sRoleSoundPath, patch->url("/TH/TRIDIE/RoleSound/"));
    EXPECT_EQ(t->g_mMyData->sNickname, "dicer");
    EXPECT_EQ(Text(t, "DNInfo_mc.Chip1_mc.Val_txt"), "500");
    EXPECT_EQ(Text(t, "TableControl_mc.Info_mc.TableNo_txt"), "42");
    for (const char* hidden : {"BetControlUI_mc", "UPAnime_mc", "ErrorMsgBoard_mc"})
        EXPECT_FALSE(t->ViewAt(hidden)->visible()) << hidden;
    EXPECT_TRUE(t->IsWaitBoardClosed());
    EXPECT_EQ(Clip(t, "DNInfo_mc.Signal_mc")->currentFrameLabel(), "n0") << "a 10 ms ping";
    EXPECT_TRUE(Sent("GCT2GWY_REQ_TABLE_INFO").empty()) << "nothing asked before the bank";
    ASSERT_TRUE(WaitForSoundBank());
    // The request reaches the gateway through the loop, so the test pumps until it is there;
    // reading it straight away could find an empty list.
    ASSERT_TRUE(loop.pumpUntil([&] { return !Sent("GCT2GWY_REQ_TABLE_INFO").empty(); }));
    const auto asked = Sent("GCT2GWY_REQ_TABLE_INFO");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (rt::Json{{"proto", "GCT2GWY_REQ_TABLE_INFO"},
                                  {"gms_id", 7000000001LL},
                                  {"table_id", 42}}));
    // A direct second call stands for a repeated trigger. The clock then moves 500 ms so that a
    // second request would have time to show before the count is taken.
    t->Pkt_GCT2SRV_REQ_TABLE_INFO();
    loop.advance(500);
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_INFO").size(), 1u) << "at most once per visit";
}

TEST_F(DiceTableStart, AnotherZoneTakesTheSecondKeyAndTheNewbieGuideTableOne) {
    // Both settings must be in place before the table is entered, because the start copies them
    // into the table's own record. Index 1 picks the second chip list and a reserve of 3000
    // instead of 300, and the guide flag replaces table 42 with table 1.
    root->g_mZoneParam->mZoneInfo["iSelectZoneIndex"] = 1;
    root->g_mZoneParam->bNewbieGuide = true;
    EnterTable();
    const auto& p = *Table()->g_mDCEParam;
    EXPECT_EQ(p.iBetChipList, (std::vector<int64_t>{1000, 5000, 10000}));
    EXPECT_EQ(p.iReserveCoin, 3000);
    EXPECT_EQ(p.iTableID, 1);
}

TEST_F(DiceTableStart, PingTakesTheFrameOfTheFirstThresholdItDoesNotPass) {
    EnterTable();
    auto t = Table();
    // The thresholds are 100, 200, 300 and 400, and each upper bound is inclusive: 100 still gives
    // n0 while 101 gives n1. A ping above the last threshold, such as 401, falls through to n4.
    const std::pair<double, const char*> cases[] = {
        {0, "n0"}, {100, "n0"}, {101, "n1"}, {200, "n1"}, {300, "n2"}, {400, "n3"}, {401, "n4"}};
    for (auto [ping, frame] : cases) {
        t->ezUpdateRspPingInfo(ping);
        EXPECT_EQ(Clip(t, "DNInfo_mc.Signal_mc")->currentFrameLabel(), frame) << ping;
    }
    // Puts the signal on n1 first, so that the later ping of 1000 has a known frame to leave
    // alone. With only three thresholds in the list the update changes nothing, whatever the ping
    // is.
    t->ezUpdateRspPingInfo(150);
    t->g_mDCEParam->iSignalMapping = {100, 200, 300};
    t->ezUpdateRspPingInfo(1000);
    EXPECT_EQ(Clip(t, "DNInfo_mc.Signal_mc")->currentFrameLabel(), "n1") << "fewer than four: kept";
}

// ---- the dispatcher ----------------------------------------------------------------------------

class DiceDispatch : public DiceTableFixture {};

TEST_F(DiceDispatch, DropsRoundPacketsBeforeTheSnapshotForGood) {
    EnterTable();
    ASSERT_TRUE(WaitForSoundBank());
    auto t = Table();
    // The betting start carries the same hand, 500, as the snapshot delivered below, so the hand
    // number alone can't tell whether it was replayed. The status staying 0 and the record holding
    // a single entry show that it was dropped and not queued.
    Deliver(std::vector<rt::Json>{Roll(), StartBet(500)});
    EXPECT_EQ(t->g_mDCEParam->iGameStatus, 0);
    EXPECT_EQ(t->g_mDCEParam->iHandID, -1);
    EXPECT_TRUE(HasLine("No Table Info => DCE2GCT_GAMEPLAY_START2BET_PL"));
    DeliverOne(Snapshot());
    EXPECT_EQ(t->g_mDCEParam->iHandID, 500);
    EXPECT_EQ(t->g_mDCEParam->iGameStatus, 0) << "nothing held back was handled";
    EXPECT_EQ(t->g_mGameProtocol->sProtocolRecordList.size(), 1u);
}

// The leave notice is the exception to the gate: it is obeyed with no snapshot delivered, where a
// roll or a betting start would be dropped.
TEST_F(DiceDispatch, ALeaveNoticeBeforeTheSnapshotStillLeaves) {
    EnterTable();
    ASSERT_TRUE(WaitForSoundBank());
    DeliverOne(LeaveNotice(0));
    EXPECT_TRUE(LeftTable());
}

// Which packets the record keeps, and what the previous name says afterwards.
TEST_F(DiceDispatch, RecordsTheRoundPacketsByTheirRules) {
    auto t = Running();
    struct Case {
        rt::Json pkt;
        bool recorded;
    };
    // A bet is recorded only when it is the player's own and its bet_time is 0; one with time left
    // or from hst_id 0 fails one of the two conditions. The auto packet is recorded only when
    // on_off is 0.
    const Case cases[] = {
        {Roll(), true},
        {{{"proto", "DCE2GCT_GAMEPLAY_BET_PL"}, {"bet_time", 3}, {"hst_id", kMe}, {"game_index", 500}}, false},
        {{{"proto", "DCE2GCT_GAMEPLAY_BET_PL"}, {"bet_time", 0}, {"hst_id", 0}, {"game_index", 500}}, false},
        {{{"proto", "DCE2GCT_GAMEPLAY_BET_PL"}, {"bet_time", 0}, {"hst_id", kMe}, {"game_index", 500}}, true},
        {{{"proto", "DCE2GCT_GAMEPLAY_AUTO_PL"}, {"on_off", 1}}, false},
        {{{"proto", "DCE2GCT_GAMEPLAY_AUTO_PL"}, {"on_off", 0}}, true},
        {{{"proto", "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL"}, {"hst_id", kMe}}, false},
        {{{"proto", "DCE2GCT_GAMEPLAY_SYS_MSG_PL"}}, false},
        {{{"proto", "GWY2GCT_RSP_PLAYERINFO"}}, false},
    };
    for (const Case& c : cases) {
        // The size and the name are copied before delivery because handling the packet may change
        // both. The cases share one table, so each is compared with what the one before it left,
        // not with a fresh start.
        const size_t before = t->g_mGameProtocol->sProtocolRecordList.size();
        const std::string prev = t->g_mGameProtocol->sPrevProtocolName;
        DeliverOne(c.pkt);
        const auto& rec = t->g_mGameProtocol->sProtocolRecordList;
        const std::string name = c.pkt["proto"];
        if (c.recorded) {
            EXPECT_EQ(t->g_mGameProtocol->sPrevProtocolName, name) << c.pkt.dump();
            // The entry is searched and not compared whole, since a time stamp in brackets stands
            // before the packet's text.
            EXPECT_NE(rec.back().find(c.pkt.dump()), std::string::npos) << c.pkt.dump();
            EXPECT_EQ(rec.back().front(), '[') << "stamped with the local time";
        } else {
            EXPECT_EQ(std::min<size_t>(before, 5), rec.size()) << c.pkt.dump();
            EXPECT_EQ(t->g_mGameProtocol->sPrevProtocolName, prev) << c.pkt.dump();
        }
        EXPECT_LE(rec.size(), 5u);
    }
}

// The packet joins the record before its handler runs, but the previous name moves on only
// afterwards. The handler therefore still sees the snapshot's name and sends the sync; had the
// name changed first, it would see its own and send nothing. The order of the record shows the
// same, with the betting start at index 1 and the bet that its handler sent at index 2.
TEST_F(DiceDispatch, ABettingStartIsRecordedBeforeItsHandlerWhichSeesTheNameBeforeIt) {
    auto t = Running(Snapshot(500, 3000));
    ASSERT_TRUE(t->g_mDCEParam->bIsReservedMode);
    // The reserved-mode sync asks only when the snapshot is the packet recorded just before.
    DeliverOne(StartBet(500));
    EXPECT_EQ(t->g_mGameProtocol->sPrevProtocolName, "DCE2GCT_GAMEPLAY_START2BET_PL");
    ASSERT_TRUE(loop.pumpUntil([&] { return !Sent("GCT2DCE_ACTION_BET_PL").empty(); }));
    EXPECT_EQ(Sent("GCT2DCE_ACTION_BET_PL")[0],
              (rt::Json{{"proto", "GCT2DCE_ACTION_BET_PL"},
                        {"hst_id", kMe},
                        {"game_index", 500},
                        {"autobet", 0},
                        {"bet_type", rt::Json::array({0})},
                        {"bet_money", rt::Json::array({0})}}));
    const auto& rec = t->g_mGameProtocol->sProtocolRecordList;
    ASSERT_EQ(rec.size(), 3u) << "snapshot, betting start, then the sent bet action";
    EXPECT_NE(rec[1].find("START2BET"), std::string::npos);
    EXPECT_NE(rec[2].find("GCT2DCE_ACTION_BET_PL"), std::string::npos);
    EXPECT_EQ(t->g_mGameProtocol->sPrevProtocolName, "DCE2GCT_GAMEPLAY_START2BET_PL")
        << "sending does not change the name";
    // The roll becomes the previous name, so the start of hand 501 no longer follows a snapshot
    // directly and the count of bet actions stays at one.
    Deliver(std::vector<rt::Json>{Roll(), StartBet(501)});
    EXPECT_EQ(Sent("GCT2DCE_ACTION_BET_PL").size(), 1u) << "a roll came between: no sync";
}

TEST_F(DiceDispatch, SendsEveryActionInTheSlotGameEnvelope) {
    auto t = Running();
    // The amount is above 4294967296, the first value that 32 bits can't hold, so any narrowing on
    // the way out would change it.
    t->DoSendGamePktProc({{"proto", "GCT2DCE_ACTION_EXCHANGE_PL"}, {"money", 5000000000LL}});
    ASSERT_TRUE(loop.pumpUntil([&] { return !Sent("GCT2DCE_ACTION_EXCHANGE_PL").empty(); }));
    std::vector<rt::Json> envelopes;
    for (const std::string& text : gateway.received()) {
        // Parsing without exceptions turns a frame that isn't JSON, such as a plain PING, into a
        // discarded value; the is_object test then skips it before any field is read.
        rt::Json j = rt::Json::parse(text, nullptr, false);
        if (j.is_object() && j.value("proto", "") == "GCT2GWY_SLTGAME_ACTION") envelopes.push_back(j);
    }
    ASSERT_EQ(envelopes.size(), 1u);
    EXPECT_EQ(envelopes[0]["gms_id"], 7000000001LL);
    // The action travels as JSON text inside the envelope's JSON, not as a nested object, which is
    // why it is parsed a second time before the comparison.
    ASSERT_TRUE(envelopes[0]["action"].is_string());
    EXPECT_EQ(rt::Json::parse(envelopes[0]["action"].get<std::string>()),
              (rt::Json{{"proto", "GCT2DCE_ACTION_EXCHANGE_PL"}, {"money", 5000000000LL}}))
        << "a 64-bit amount goes out whole";
    EXPECT_EQ(t->g_mGameProtocol->sProtocolRecordList.size(), 1u) << "only bets are recorded";
}

// Release closes the gate completely: the leave notice that passes even before the snapshot is now
// only logged, and the table isn't left a second way through it.
TEST_F(DiceDispatch, AfterTheReleaseEvenTheLeaveNoticeIsDropped) {
    auto t = Running();
    t->ezDoRelease();
    DeliverOne(LeaveNotice(0));
    EXPECT_FALSE(LeftTable());
    EXPECT_TRUE(HasLine("Game Is Release => GWY2GCT_NTF_LEAVE_TABLE"));
}

}  // namespace
}  // namespace dicetest
