#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoPokerZoneReplies.h"
#include "testkit/DemoTablePanelsReplies.h"
#include "testkit/TestGateway.h"

namespace {

std::vector<std::string> ProtosOf(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& t : texts) out.push_back(rt::Json::parse(t).value("proto", ""));
    return out;
}

rt::Json Action(int64_t iGameServerID, const std::string& sProto,
                rt::Json mFields = rt::Json::object()) {
    mFields["proto"] = sProto;
    return {{"proto", "GCT2GWY_ACTION"}, {"gms_id", iGameServerID}, {"action", mFields.dump()}};
}

rt::Json TableInfo(int64_t iGameServerID, int64_t iTableID) {
    return {{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", iGameServerID}, {"table_id", iTableID}};
}

rt::Json Join(int64_t iZoneID, const std::string& sTable) {
    return {{"proto", "GCT2GWY_REQ_JOIN_TABLE"}, {"zone_id", iZoneID}, {"zone_table_id", sTable}};
}

// The start-table notice's game server and table, or {-1, -1}.
std::pair<int64_t, int64_t> Started(const std::vector<std::string>& replies) {
    for (const std::string& t : replies) {
        const rt::Json p = rt::Json::parse(t);
        if (p.value("proto", "") != "GWY2GCT_NTF_START_TABLE") continue;
        const rt::Json in = rt::Json::parse(p.value("payload", "{}"));
        return {in.value("gms_id", int64_t{-1}), in.value("table_id", int64_t{-1})};
    }
    return {-1, -1};
}

// The showdown of a short hand: who won how much, with no cards shown.
struct Won {
    int64_t iHstID = 0;
    int64_t iBack = 0;
    int64_t iInTable = 0;
};
Won ShowdownOf(const std::vector<std::string>& replies) {
    for (const std::string& t : replies) {
        const rt::Json p = rt::Json::parse(t);
        if (p.value("proto", "") != "TXH2GCT_NTF_SHOW_SHOWDOWN_PL") continue;
        EXPECT_TRUE(p["player_pocket_cards"].empty());
        const rt::Json& win = p["money_wins"][0];
        return {win.value("hst_id", int64_t{0}), win.value("money_back", int64_t{0}),
                win.value("money_in_table", int64_t{0})};
    }
    ADD_FAILURE() << "no showdown";
    return {};
}

// The demo world as the pc run installs it: the demo table's rules, the zones and the short
// tables over them.
struct DemoWorld {
    testkit::TestGateway gateway;
    testkit::DemoTableWorld table;
    testkit::DemoPokerSideWorld side;
    testkit::DemoPokerZoneWorld zones;
    DemoWorld() {
        testkit::ScriptDemoTableReplies(gateway, table);
        testkit::ScriptDemoTablePanelReplies(gateway, table);
        testkit::ScriptDemoPokerZoneReplies(gateway, table, zones);
        testkit::ScriptDemoPokerZoneSideReplies(gateway, side);
        testkit::ScriptDemoShortTables(gateway, table, testkit::DemoShortTables(side, zones));
    }
    std::vector<std::string> Ask(const rt::Json& p) {
        return gateway.ruleFor(p.value("proto", ""))(p);
    }
};

// The run's first join brings the demo's own table, whichever table it names; a later join and
// the freeroll's join start short tables, whose sit, hand and completion never reach the demo
// table's rules.
TEST(DemoShortTables, JoinsStartTheirOwnTablesWhoseHandsEndWithoutAShowdown) {
    DemoWorld w;
    EXPECT_EQ(Started(w.Ask(Join(w.zones.iAllInZoneID, "0002"))),
              std::make_pair(w.table.iGameServerID, w.table.iTableID));
    EXPECT_EQ(Started(w.Ask(Join(w.zones.iAllInZoneID, "0002"))),
              std::make_pair(w.zones.iShortGameServerID, int64_t{2}));
    EXPECT_EQ(Started(w.Ask(Join(w.side.iRaceZoneID, "9002"))),
              std::make_pair(w.side.iRaceGameServerID, w.side.iFreerollTable));

    // The ordinary short table: its jackpot balance comes with its information; he sits down
    // by himself and his hand is dealt at once.
    const int64_t gms = w.zones.iShortGameServerID;
    EXPECT_EQ(ProtosOf(w.Ask(TableInfo(gms, 2))),
              (std::vector<std::string>{"GWY2GCT_RSP_TABLE_INFO", "TXH2GCT_NTF_SHOW_JP_BALANCE_PL"}));
    const auto sit = w.Ask(
        Action(gms, "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", {{"money_buy_in", 80000}, {"seat_id", 3}}));
    EXPECT_EQ(ProtosOf(sit),
              (std::vector<std::string>{
                  "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL", "TXH2GCT_NTF_START_HAND_PL",
                  "TXH2GCT_NTF_SHOW_DEALING_PL", "TXH2GCT_NTF_POCKET_CARDS_PL",
                  "TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL", "TXH2GCT_NTF_SHOW_BET_PL",
                  "TXH2GCT_NTF_SHOW_COUNTDOWN_PL", "TXH2GCT_NTF_YOUR_TURN_TO_BET_PL"}));
    // His raise: the big blind folds, and the blinds and his raise come back to him.
    const auto raised =
        w.Ask(Action(gms, "GCT2TXH_NTF_BET_PL", {{"action", "RAISE"}, {"money_bet", 800}}));
    EXPECT_EQ(ProtosOf(raised), (std::vector<std::string>{
                                    "TXH2GCT_NTF_SHOW_BET_PL", "TXH2GCT_NTF_SHOW_BET_PL",
                                    "TXH2GCT_NTF_SHOW_POTS_PL", "TXH2GCT_NTF_SHOW_SHOWDOWN_PL"}));
    const Won won = ShowdownOf(raised);
    EXPECT_EQ(won.iHstID, w.table.iPlayerID);
    EXPECT_EQ(won.iBack, 800 + 400);
    EXPECT_EQ(won.iInTable, 80000 + 400);
    EXPECT_TRUE(w.Ask(Action(gms, "GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL")).empty());

    // The demo's own table still deals its first hand at its first sit and answers its first
    // completion with the jackpot, the gift and the level-up.
    const int64_t own = w.table.iGameServerID;
    const auto first = w.Ask(
        Action(own, "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", {{"money_buy_in", 20000}, {"seat_id", 3}}));
    EXPECT_EQ(ProtosOf(first).back(), "TXH2GCT_NTF_CANDIDATE_CARDS_PL");
    EXPECT_EQ(w.Ask(Action(own, "GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL")).size(), 3u);
}

// A full table takes nobody: its join is refused with the server's reason and starts no table,
// and the run's first join that is granted still brings the demo's own table.
TEST(DemoShortTables, AFullTablesJoinIsRefused) {
    DemoWorld w;
    for (const auto& [zone, tables] : {std::pair{w.zones.iNormalZoneID, w.zones.normalTables},
                                       std::pair{w.zones.iAllInZoneID, w.zones.allInTables}}) {
        int32_t full = -1;
        for (const auto& t : tables)
            if (t.iPlayers >= testkit::kDemoTableSeats) full = t.iNumber;
        ASSERT_NE(full, -1) << "each zone lists a full table";
        const auto refused = w.Ask(Join(zone, "000" + std::to_string(full)));
        ASSERT_EQ(ProtosOf(refused), std::vector<std::string>{"ZON2GCT_RSP_JOIN_TABLE_PL"});
        const rt::Json reply = rt::Json::parse(refused[0]);
        EXPECT_NE(reply.value("result", 0), 0);
        const rt::Json reason = rt::Json::parse(reply.value("reason", "{}"));
        EXPECT_EQ(rt::Json::parse(reason.value("reason", "{}")).value("th", ""), "The table is full");
    }
    EXPECT_EQ(Started(w.Ask(Join(w.zones.iNormalZoneID, "0002"))),
              std::make_pair(w.table.iGameServerID, w.table.iTableID));
}

// At the freeroll's table the server seats him as the hand starts; his fold gives the blinds to
// the big blind.
TEST(DemoShortTables, TheTournamentTableSeatsHimAndHisFoldLosesTheBlinds) {
    DemoWorld w;
    const int64_t gms = w.side.iRaceGameServerID;
    const auto entry = w.Ask(TableInfo(gms, w.side.iFreerollTable));
    ASSERT_EQ(ProtosOf(entry).size(), 9u);
    EXPECT_EQ(ProtosOf(entry)[1], "TXH2GCT_NTF_RACE_INFO_PL");
    const rt::Json info = rt::Json::parse(rt::Json::parse(entry[0]).value("table_info", ""));
    EXPECT_EQ(info["table_config"].value("table_type", ""), "txhrace");
    EXPECT_EQ(info["table_config"].value("race_id", int64_t{0}), w.side.iFreerollTable);
    EXPECT_EQ(info["self"].value("seat_id", 0), -1);
    const rt::Json start = rt::Json::parse(entry[2]);
    EXPECT_EQ(start.value("proto", ""), "TXH2GCT_NTF_START_HAND_PL");
    EXPECT_EQ(start["table_info"]["self"].value("seat_id", -1), 4);
    const Won won = ShowdownOf(w.Ask(Action(gms, "GCT2TXH_NTF_BET_PL", {{"action", "FOLD"}})));
    EXPECT_EQ(won.iHstID, 5001);  // Niran, the big blind
    EXPECT_EQ(won.iBack, 50 + 100);
}

}  // namespace
