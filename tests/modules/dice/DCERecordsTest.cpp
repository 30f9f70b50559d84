// The dice table's packet names, its records and what it reads of them from packets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "OrbAPI/PacketReader.h"
#include "modules/dice/table/DCEGameProtocol.h"
#include "modules/dice/table/DCEParam.h"
#include "runtime/io/JsonText.h"

namespace {

using namespace modules::dice;

TEST(DCEGameProtocol, AliasesCarryTheirWireNames) {
    // The rows stand in the order Members() returns them, because the loop below pairs the two
    // lists by index. A member added, dropped or moved in the protocol class needs the same change
    // here.
    const std::pair<const char*, const char*> want[] = {
        {"GCT2SRV_GAME_ACTION", "GCT2GWY_SLTGAME_ACTION"},
        {"GCT2SRV_REQ_TABLE_INFO", "GCT2GWY_REQ_TABLE_INFO"},
        {"SRV2GCT_RSP_TABLE_INFO", "DCE2GCT_RSP_TABLE_INFO_PL"},
        {"SRV2GCT_GAMEPLAY_ROLL_DICE_PL", "DCE2GCT_GAMEPLAY_ROLL_DICE_PL"},
        {"SRV2GCT_GAMEPLAY_START2BET_PL", "DCE2GCT_GAMEPLAY_START2BET_PL"},
        {"GCT2SRV_ACTION_EXCHANGE_PL", "GCT2DCE_ACTION_EXCHANGE_PL"},
        {"SRV2GCT_GAMEPLAY_UPDATE_MONEY_PL", "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL"},
        {"GCT2SRV_ACTION_BET_PL", "GCT2DCE_ACTION_BET_PL"},
        {"SRV2GCT_GAMEPLAY_BET_PL", "DCE2GCT_GAMEPLAY_BET_PL"},
        {"SRV2GCT_GAMEPLAY_BET_LAG_PL", "DCE2GCT_GAMEPLAY_BET_LAG_PL"},
        {"SRV2GCT_GAMEPLAY_NONE_BET_PL", "DCE2GCT_GAMEPLAY_NONE_BET_PL"},
        {"SRV2GCT_GAMEPLAY_PLAYER_RESULT_PL", "DCE2GCT_GAMEPLAY_PLAYER_RESULT_PL"},
        {"SRV2GCT_GAMEPLAY_GAME_RESULT_PL", "DCE2GCT_GAMEPLAY_GAME_RESULT_PL"},
        {"SRV2GCT_GAMEPLAY_SHOW_RESULT_PL", "DCE2GCT_GAMEPLAY_SHOW_RESULT_PL"},
        {"GCT2SRV_ACTION_QUERY_DRAW_HISTORY_PL", "GCT2DCE_ACTION_QUERY_DRAW_HISTORY_PL"},
        {"SRV2GCT_GAMEPLAY_DRAW_HISTORY_PL", "DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL"},
        {"SRV2GCT_GAMEPLAY_SYS_MSG_PL", "DCE2GCT_GAMEPLAY_SYS_MSG_PL"},
        {"SRV2GCT_NTF_LEAVE_TABLE", "GWY2GCT_NTF_LEAVE_TABLE"},
        {"GCT2SRV_NTF_LEAVE_TABLE", "GCT2GWY_NTF_LEAVE_TABLE"},
        {"GCT2SRV_ACTION_AUTO_PL", "GCT2DCE_ACTION_AUTO_PL"},
        {"SRV2GCT_GAMEPLAY_AUTO_PL", "DCE2GCT_GAMEPLAY_AUTO_PL"},
        {"SRV2GCT_NTF_ACTIVITY_PL", "DBA2GCT_NTF_ACTIVITY_PL"},
        {"SRV2GCT_RSP_MULTIPLE_INFO_PL", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
        {"SRV2GCT_GAMEPLAY_JP_EXTRA_PL", "DCE2GCT_GAMEPLAY_JP_EXTRA_PL"},
    };
    DCEGameProtocol p;
    const auto members = p.Members();
    // The sizes must agree before the loop, which uses the index of one list to read the other; a
    // mismatch ends the test here instead of reading past the table.
    ASSERT_EQ(members.size(), std::size(want));
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].first, want[i].first);
        EXPECT_EQ(members[i].second, want[i].second) << want[i].first;
    }
    EXPECT_EQ(p.sPrevProtocolName, "");

    const std::vector<std::string> handled = {
        "DCE2GCT_GAMEPLAY_START2BET_PL",     "DCE2GCT_GAMEPLAY_ROLL_DICE_PL",
        "DCE2GCT_GAMEPLAY_AUTO_PL",          "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL",
        "DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL",  "DCE2GCT_GAMEPLAY_SYS_MSG_PL",
        "DCE2GCT_GAMEPLAY_BET_PL",           "DCE2GCT_GAMEPLAY_NONE_BET_PL",
        "DCE2GCT_GAMEPLAY_BET_LAG_PL",       "DCE2GCT_GAMEPLAY_PLAYER_RESULT_PL",
        "DCE2GCT_GAMEPLAY_GAME_RESULT_PL",   "DCE2GCT_GAMEPLAY_SHOW_RESULT_PL",
        "DCE2GCT_GAMEPLAY_JP_EXTRA_PL",      "DCE2GCT_RSP_TABLE_INFO_PL",
        "DBA2GCT_NTF_ACTIVITY_PL",           "DBA2GCT_RSP_MULTIPLE_INFO_PL",
        "GWY2GCT_NTF_LEAVE_TABLE"};
    // This compares whole vectors, so the order of the handled packets counts as well as their
    // names. They are wire names, not the SRV2GCT aliases.
    EXPECT_EQ(p.GAME_RSP_PACKET_LIST, handled);
    EXPECT_TRUE(p.IsGamePacket("DCE2GCT_GAMEPLAY_BET_PL"));
    EXPECT_FALSE(p.IsGamePacket("GCT2DCE_ACTION_BET_PL"));  // one it sends
}

TEST(DCEGameProtocol, RecordKeepsTheLastFiveStamped) {
    DCEGameProtocol p;
    // Six records go in with room for five, so the one with n = 1 falls out. The front is then n =
    // 2 and the back n = 6: oldest first, newest last.
    for (int i = 1; i <= 6; ++i) p.Record(9, 5, i, "{\"n\":" + std::to_string(i) + "}");
    ASSERT_EQ(p.sProtocolRecordList.size(), 5u);
    EXPECT_EQ(p.sProtocolRecordList.front(), "[9:5:2]{\"n\":2}");  // no leading zeros
    EXPECT_EQ(p.sProtocolRecordList.back(), "[9:5:6]{\"n\":6}");
}

// One way of auto-play at the moment of a reset. bKept says the player's own bets stay on the
// table; bQueued says they are also copied into iSecBetList. No case queues bets without keeping
// them.
struct Carry {
    const char* what;
    int32_t iAutoMode, iAutoBtnMode, iClientAutoCount;
    bool bKept, bQueued;
};

TEST(DCEParam, ResetCarriesTheBetsOverByAutoPlay) {
    // The middle rows show that either server flag alone keeps the bets, but only the button
    // without the mode queues them. A client count above zero does both with the server flags off.
    const Carry cases[] = {
        {"no auto-play", 0, 0, 0, false, false},
        {"server auto-play on", 1, 1, 0, true, false},
        {"server auto-play on, button off", 1, 0, 0, true, false},
        {"server auto-play asked, not yet on", 0, 1, 0, true, true},
        {"client auto-play", 0, 0, 999, true, true},
    };
    const int64_t big = 5000000000LL;  // beyond 32 bits
    for (const Carry& c : cases) {
        DCEParam p;
        p.iAutoMode = c.iAutoMode;
        p.iAutoBtnMode = c.iAutoBtnMode;
        p.iClientAutoCount = c.iClientAutoCount;
        // Slots 3 and 28 hold the player's bets, 28 being the last of the 29, so a loop that stops
        // one short would lose 2000 from the totals checked below.
        p.iMyBetList[3] = big;
        p.iMyBetList[28] = 2000;
        p.iTotalBetList[5] = 777;  // everybody's: always cleared
        p.iMyWinList[3] = 9;
        p.iGoldWheelWinList[3] = 9;
        // A queued bet from earlier with no own bet behind it. It has to be gone in every case,
        // even where bets are queued again, so the queue is rebuilt and not added to.
        p.iSecBetList[7] = 1000;
        p.iTotalWin = 10;
        p.iUpadteChipTmp = 5;
        p.iSendBetPktTimeCount = 2;
        p.iDiceData = {1, 2, 3};
        p.iDiceSideAndPosInfo[0] = {1, 24, 47};
        p.bHavePersonalInfo = true;
        p.sRoundTime = "x";
        p.mGetPrizeTmpData.resize(1);
        p.ResetParam();

        // With bets kept, the table totals start again from the player's own bets: slot 3 holds
        // 5000000000 in both lists and iTotalBet is 5000002000. Slot 5, which held only the 777,
        // drops to 0.
        const int64_t kept = c.bKept ? big : 0;
        EXPECT_EQ(p.iMyBetList[3], kept) << c.what;
        EXPECT_EQ(p.iTotalBetList[3], kept) << c.what;
        EXPECT_EQ(p.iTotalBetList[5], 0) << c.what;
        EXPECT_EQ(p.iTotalBet, c.bKept ? big + 2000 : 0) << c.what;
        EXPECT_EQ(p.iSecBetList[3], c.bQueued ? big : 0) << c.what;
        EXPECT_EQ(p.iSecBetList[7], 0) << c.what;
        EXPECT_EQ(p.iTotalSecBetChip, c.bQueued ? big + 2000 : 0) << c.what;
        EXPECT_EQ(p.iMyWinList[3], 0) << c.what;
        EXPECT_EQ(p.iGoldWheelWinList[3], 0) << c.what;
        EXPECT_EQ(p.iTotalWin, 0);
        EXPECT_EQ(p.iUpadteChipTmp, -1);
        EXPECT_EQ(p.iSendBetPktTimeCount, -1);
        EXPECT_TRUE(p.iDiceData.empty());
        // The outer list keeps its three entries, one for each die, and only their contents go.
        // The size is asserted first because the next line indexes into it.
        ASSERT_EQ(p.iDiceSideAndPosInfo.size(), 3u);
        EXPECT_TRUE(p.iDiceSideAndPosInfo[0].empty());
        EXPECT_FALSE(p.bHavePersonalInfo);
        EXPECT_TRUE(p.sRoundTime.empty());
        EXPECT_TRUE(p.mGetPrizeTmpData.empty());
    }
    // ResetParam alone would carry this bet over, as the client count is 999. ResetBetParam after
    // it has to clear the own, queued and total bets whatever the auto-play state; bets are not
    // negative, so a zero sum means each is zero.
    DCEParam p;
    p.iClientAutoCount = 999;
    p.iMyBetList[0] = 1000;
    p.ResetParam();
    p.ResetBetParam();
    EXPECT_EQ(p.iMyBetList[0] + p.iSecBetList[0] + p.iTotalBetList[0] + p.iTotalBet + p.iTotalSecBetChip, 0);
}

TEST(DCEParam, StartsWithTheTablesConstants) {
    DCEParam p;
    EXPECT_EQ(p.iMyBetList.size(), 29u);
    EXPECT_EQ(p.iHandID, -1);
    EXPECT_EQ(p.iBlockBetTime1, -200);
    // The size is asserted before the fixed positions are read. The levels are kept as text, so
    // they are compared as strings and not as numbers.
    ASSERT_EQ(p.sChipLevelList.size(), 50u);
    EXPECT_EQ(p.sChipLevelList.front(), "1000");
    EXPECT_EQ(p.sChipLevelList[15], "20000");
    EXPECT_EQ(p.sChipLevelList[32], "150000");
    EXPECT_EQ(p.sChipLevelList.back(), "1000000");
}

TEST(DCEHistory, DiceModeAndTime) {
    struct Case {
        std::vector<int32_t> dice;
        int32_t iMode, iTotal;
    };
    // Three equal dice give mode 2 whatever they total, even 0. Otherwise a zero die gives 3, and
    // the rest go by total: 4 and 6 give 0, while 15 and 17 give 1. {5,5,5} and {6,5,4} both total
    // 15 yet differ, so the equal dice are judged first.
    const Case cases[] = {{{5, 5, 5}, 2, 15}, {{3, 3, 0}, 3, 6}, {{0, 0, 0}, 2, 0},
                          {{1, 2, 3}, 0, 6},  {{6, 5, 4}, 1, 15}, {{1, 1, 2}, 0, 4}, {{6, 6, 5}, 1, 17}};
    for (const Case& c : cases) {
        // The shown time is the third and fourth of the colon-separated fields, here 9 and 05.
        // They are joined as text, so the 05 keeps its zero and the 9 gains none.
        const auto row = DCEMakeOpenPrize("12:28:9:05:33", c.dice);
        EXPECT_EQ(row.iDiceMode, c.iMode) << c.dice[0] << c.dice[1] << c.dice[2];
        EXPECT_EQ(row.iTotalPoint, c.iTotal);
        EXPECT_EQ(row.sTime, "9:05");
    }
    EXPECT_EQ(DCEHistoryTime(""), "");
}

TEST(DCEHistory, ReadsTheListsThroughTheCheckedReader) {
    const rt::Json pkt = *rt::parseJson(R"({"proto":"DCE2GCT_RSP_TABLE_INFO_PL",
        "draw_times":["1:2:10:30:00","1:2:10:31:00",7],
        "draw_dice":[[1,2,3],"bad"],
        "award_times":["1:2:10:30:00","","1:2:10:32:00"],
        "award_dice":[[6,6,6],[1,1,1],[2,3,0]],
        "award_win_money":[6000000000,5,"x"],
        "award_gw_money":[1000000000,0,0]})");
    std::vector<std::string> lines;
    // The reader hands its complaints to this callback, and the test counts them. The vector is
    // cleared between reads so that each count belongs to one list.
    OrbAPI::PacketReader rd(pkt, [&](const std::string& s) { lines.push_back(s); });

    const auto draws = DCEReadOpenPrizeList(rd);
    // The times set the number of rows: three times against two dice entries still give three
    // rows, the last one without dice.
    ASSERT_EQ(draws.size(), 3u);  // the server's list as sent
    EXPECT_EQ(draws[0].iDiceMode, 0);
    EXPECT_EQ(draws[0].sTime, "10:30");
    EXPECT_TRUE(draws[1].iDicePoint.empty());  // mistyped dice: none, with a line
    EXPECT_EQ(draws[1].iDiceMode, -1);
    EXPECT_EQ(draws[2].sTime, ":");  // a number is taken as its text, which has no hour or minute
    EXPECT_TRUE(draws[2].iDicePoint.empty());  // missing dice
    EXPECT_EQ(lines.size(), 2u);

    lines.clear();
    const auto wins = DCEReadGetPrizeList(rd);
    // The second row has an empty time and goes as a whole, together with its dice {1,1,1} and its
    // 5. wins[1] is therefore the packet's third row, which the dice {2,3,0} checked below
    // confirm: the parallel lists stay in step.
    ASSERT_EQ(wins.size(), 2u);  // the row without a time is left out
    EXPECT_EQ(wins[0].iTotalWin, 6000000000LL);
    EXPECT_EQ(wins[0].iGoldWheelWin, 1000000000LL);
    // The bet win is not in the packet. It is the total less the gold wheel's share, 6000000000 -
    // 1000000000, and sAwardInfo joins bet win, wheel win and total in that order.
    EXPECT_EQ(wins[0].iBetWin, 5000000000LL);
    EXPECT_EQ(wins[0].sAwardInfo, "5000000000:1000000000:6000000000");
    EXPECT_EQ(wins[1].iTotalWin, 0);  // mistyped: empty value, with a line
    EXPECT_EQ(wins[1].iDice, (std::vector<int32_t>{2, 3, 0}));
    EXPECT_EQ(lines.size(), 1u);

    // A packet without the lists reads as empty histories, a line each.
    const rt::Json empty = *rt::parseJson(R"({"proto":"DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL"})");
    lines.clear();
    OrbAPI::PacketReader rd2(empty, [&](const std::string& s) { lines.push_back(s); });
    EXPECT_TRUE(DCEReadOpenPrizeList(rd2).empty());
    EXPECT_EQ(lines.size(), 2u);
}

TEST(DCEHistory, WinRowsGoInFrontAndKeepThirty) {
    std::vector<DCEGGetPrizeData> list;
    // Each row goes in at the front, so after the loop \"29\" leads and \"0\" is last. The row
    // added next makes 31, and the cut to 30 takes the one at the back.
    for (int i = 0; i < 30; ++i) DCEAddGetPrizeRow(list, {std::to_string(i), 0, 0, i, "", {}}, 30);
    ASSERT_EQ(list.size(), 30u);
    DCEAddGetPrizeRow(list, {"new", 0, 0, 99, "", {}}, 30);
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(list.front().sTime, "new");
    EXPECT_EQ(list.back().sTime, "1");  // the oldest, "0", is gone
    DCEAddGetPrizeRow(list, {"", 0, 0, 500, "", {}}, 30);  // no time: never added
    EXPECT_EQ(list.front().sTime, "new");
}

TEST(DCEDiceAction, PlacesEachDieOnItsOwnSpots) {
    const double spots[3][4][2] = {{{24, 47}, {39, 47}, {39, 58}, {29, 53}},
                                   {{57, 16}, {42, 16}, {72, 16}, {57, 11}},
                                   {{75, 47}, {85, 47}, {80, 57}, {73, 61}}};
    // Draws alternate face, spot: r in [0,1) picks floor(r * n).
    const double draws[][2] = {{0.0, 0.0}, {0.34, 0.26}, {0.99, 0.99}, {0.5, 0.6}};
    for (int die = 0; die < 3; ++die) {
        for (const auto& d : draws) {
            // The counter starts afresh for each action object, so the first call of the random
            // source gives the face and the second gives the spot. A change in the order or number
            // of draws would break the expected values.
            int n = 0;
            DCEDiceAction a({}, {}, [&] { return d[n++ % 2]; });
            const auto got = a.GetDiceSideAndPos(die);
            // The same floor as in the class, worked by hand: 0.34 * 3 = 1.02 gives face 1, 0.26 *
            // 4 = 1.04 gives spot 1, and 0.99 gives the last of each, 2 and 3.
            const int face = static_cast<int>(d[0] * 3);
            const int spot = static_cast<int>(d[1] * 4);
            EXPECT_EQ(got, (std::vector<double>{double(face), spots[die][spot][0], spots[die][spot][1]}));
        }
    }
    // Without arguments the class draws from its own source, so only ranges can be checked. The
    // middle die's spots have just two heights, 16 and 11.
    DCEDiceAction real;
    for (int i = 0; i < 50; ++i) {
        const auto got = real.GetDiceSideAndPos(1);
        EXPECT_GE(got[0], 0);
        EXPECT_LE(got[0], 2);
        EXPECT_TRUE(got[2] == 16 || got[2] == 11);
    }
}

}  // namespace
