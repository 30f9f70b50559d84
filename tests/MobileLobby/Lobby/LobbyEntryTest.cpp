// The entry packets after a game's chain, against the test gateway: the game list, entering the
// game, the running-table question and the player record, for each way the gateway can answer.
#include <gtest/gtest.h>

#include "LobbyShell.h"
#include "testkit/DemoLobbyReplies.h"

namespace lobbytest {
namespace {

// The coin amount is larger than 32 bits can hold (the signed limit is 2147483647), so a balance
// cut to an int anywhere on its way to the player fails the iPlayCoin check further down.
rt::Json PlayerInfoPacket() {
    return {{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"},
            {"hst_nickname", "Nick"},
            {"coin", 5000000000LL},
            {"avatar", "a1"},
            {"guild_war_record", ""},
            {"game_ccu", 12},
            {"guild_id", 0},
            {"guild_name", ""},
            {"guild_power_type", 0},
            {"player_level", "書生"},
            {"id_level", "1"},
            {"experience", "1/10"},
            {"guild_member_title", 0},
            {"tab_twinkling_type", 0},
            {"treat_tickets", 0}};
}

// One row is one run from the game list onward: the middle fields script the gateway, the bool
// fields and the box say where the entry must end. Each row ends in just one of three ways: zone
// list, table re-entry or a box.
struct EntryCase {
    const char* name;
    const char* label;   // "game1" or "game2"
    const char* status;  // the game's status in the list
    int result;          // of the enter-game reply
    // In game1 rows 0 leads back to the table, while -1 and 7 both lead to the zone list.
    int reenter;         // of the re-enter reply
    bool zoneList;       // the zone module is asked for its list
    bool reenterAsked;   // the running-table question is sent
    bool reentersTable;  // the shell re-enters the table
    const char* box;     // "" for none
    const char* boxText;
};

class LobbyEntry : public LobbyFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LobbyEntry, FollowsTheGatewaysAnswers) {
    const EntryCase& k = GetParam();
    orb->sGameLabel = k.label;
    // Re-entry support follows the label, so the Game2 row is not asked about a running table even
    // though its scripted answer, 0, would mean one.
    orb->bSupportReenterTable = std::string(k.label) == "game1";
    lobby->sEasyPushToken = "TOKEN";
    // The reply handlers run later, from the event loop, so each captures its own copy of the
    // row's value and not a reference to a local of this body.
    const std::string status = k.status;
    gateway.onPacket("GCT2GWY_REQ_GAME_LIST", [status](const rt::Json&) {
        // TXHZON is listed twice, closed first and then with the row's status. Rows with OPEN
        // expect the enter-game request, so a lookup that stopped at the first match would fail
        // them.
        rt::Json list = {{"game_list",
                          {{{"game_type", "TXHZON"}, {"game_status", "CLOSE"}},
                           {{"game_type", "DCEZON"}, {"game_status", "OPEN"}},
                           {{"game_type", "TXHZON"}, {"game_status", status}}}}};
        // The list travels as JSON text inside the packet's payload field, hence one dump for the
        // list and another for the whole packet.
        return std::vector<std::string>{
            rt::Json{{"proto", "GWY2GCT_RSP_GAME_LIST"}, {"payload", list.dump()}}.dump()};
    });
    const int result = k.result;
    gateway.onPacket("GCT2GWY_REQ_ENTER_GAME", [result](const rt::Json&) {
        return std::vector<std::string>{rt::Json{
            {"proto", "GWY2GCT_RSP_ENTER_GAME"},
            {"result", result},
            {"reason", "ปิดปรับปรุง"},
            {"game_type", "TXHZON"}}.dump()};
    });
    const int reenter = k.reenter;
    // Answered in every row, even where no question is expected, so that a question sent by
    // mistake is caught by the reenterAsked check below and not by a stalled run.
    gateway.onPacket("GCT2GWY_REQ_REENTER_TABLE", [reenter](const rt::Json&) {
        return std::vector<std::string>{
            rt::Json{{"proto", "GWY2GCT_RSP_REENTER_TABLE"}, {"reenter_table", reenter}}.dump()};
    });
    gateway.onPacket("GCT2GWY_REQ_PLAYERINFO", [](const rt::Json&) {
        return std::vector<std::string>{PlayerInfoPacket().dump()};
    });

    // Showing the lobby starts the chain of requests, so the handlers above have to be in place by
    // now.
    Show("PatchBackLobbyUI");
    // A row that reaches neither the zone list nor the table must stop at a box, and the wait
    // below depends on which it is.
    const bool ends = k.zoneList || k.reentersTable;
    if (ends) {
        ASSERT_TRUE(RunUntil([&] {
            return (k.zoneList && ShellCount("NotifyZoneAction") > 0) ||
                   (k.reentersTable && ShellCount("Shell.ReEnterTableProc") > 0);
        })) << k.name;
    } else {
        ASSERT_TRUE(RunUntil([&] { return !shell->boxes.empty(); })) << k.name;
    }
    // Sent() hands over the packets since its previous call, so the result is taken once and
    // searched several times.
    const auto sent = Protos(Sent());
    const auto has = [&](const char* proto) {
        return std::find(sent.begin(), sent.end(), proto) != sent.end();
    };
    // The request depends on the listed status alone: EnterRefused still sends it and fails on the
    // reply, GameClosed never gets that far.
    EXPECT_EQ(has("GCT2GWY_REQ_ENTER_GAME"), std::string(k.status) == "OPEN");
    EXPECT_EQ(has("GCT2GWY_REQ_REENTER_TABLE"), k.reenterAsked);
    // The player record is asked for on the way to the zone list; a player going back to a table
    // skips it.
    EXPECT_EQ(has("GCT2GWY_REQ_PLAYERINFO"), k.zoneList);
    EXPECT_EQ(CountCalls("Zone.ezDoGetZoneList"), k.zoneList ? 1u : 0u);
    EXPECT_EQ(ShellCount("Shell.ReEnterTableProc"), k.reentersTable ? 1u : 0u);
    // The game and the shell each keep their own flag for a re-entry, and both must agree with the
    // outcome.
    EXPECT_EQ(game->bIsReenterTable, k.reentersTable);
    EXPECT_EQ(shell->bc_g_mGCTParam->bIsReconnect, k.reentersTable);
    if (std::string(k.box).empty()) {
        EXPECT_TRUE(shell->boxes.empty());
    } else {
        ASSERT_FALSE(shell->boxes.empty());
        EXPECT_EQ(LastBox()->type, k.box);
        EXPECT_EQ(LastBox()->text, k.boxText);
    }
    // The status is tested as well because GameClosed also carries result 0, although its
    // enter-game reply is never requested.
    if (k.result == 0 && std::string(k.status) == "OPEN") {
        // Entered: the web service hears the game, the push token is registered, the gift pool
        // is asked for.
        EXPECT_EQ(ShellCount("Shell.SendWebChangeGameType"), 1u);
        EXPECT_EQ(ShellCount("Shell.Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID(TOKEN)"), 1u);
        EXPECT_TRUE(has("GCT2GWY_REQ_GAME2_DBAINFO"));
        EXPECT_EQ(ShellCount("Shell.CallGAnalytics(TXHZON大廳,6)"), 1u);
    }
    if (k.result != 0) {
        EXPECT_EQ(shell->pages.back(), 2);
    }
    if (k.zoneList) {
        // The record of the entry reached the player and the zone module.
        EXPECT_EQ(player->iPlayCoin, 5000000000LL);
        EXPECT_EQ(shell->bc_g_mGCTParam->sNickname, "Nick");
        EXPECT_EQ(CountCalls("Zone.ezNotifyZoneAction"), 1u);
    }
}

// RunningTable, traced: the game is open, result 0 enters it, the question is asked, answer 0
// re-enters the table and no zone list is requested. A closed game shows the lobby's own text L0,
// a refused one the reason the gateway sent.
INSTANTIATE_TEST_SUITE_P(
    Answers, LobbyEntry,
    ::testing::Values(
        EntryCase{"NoRunningTable", "game1", "OPEN", 0, -1, true, true, false, "", ""},
        EntryCase{"RunningTable", "game1", "OPEN", 0, 0, false, true, true, "", ""},
        EntryCase{"UnknownAnswer", "game1", "OPEN", 0, 7, true, true, false, "", ""},
        EntryCase{"Game2", "game2", "OPEN", 0, 0, true, false, false, "", ""},
        EntryCase{"GameClosed", "game1", "CLOSE", 0, -1, false, false, false, "Relogin", "L0"},
        EntryCase{"EnterRefused", "game1", "OPEN", -3, -1, false, false, false, "Relogin",
                  "ปิดปรับปรุง"}),
    [](const auto& c) { return std::string(c.param.name); });

// The map holds 77 for TXHZON, the same number the friend-list address in LobbyPlayerTest carries
// as hstID1. With this pair on record, entering the game must leave the token unsent.
TEST_F(LobbyFixture, ATokenRegisteredForThisGameAndPlayerIsNotSentAgain) {
    lobby->sEasyPushToken = "TOKEN";
    mainInfo->iNewPushTokenID = {{"TXHZON", 77}};
    // game2 skips the running-table question, so this test needs no handler for it.
    orb->sGameLabel = "game2";
    gateway.onPacket("GCT2GWY_REQ_GAME_LIST", [](const rt::Json&) {
        rt::Json list = {{"game_list", {{{"game_type", "TXHZON"}, {"game_status", "OPEN"}}}}};
        return std::vector<std::string>{
            rt::Json{{"proto", "GWY2GCT_RSP_GAME_LIST"}, {"payload", list.dump()}}.dump()};
    });
    gateway.onPacket("GCT2GWY_REQ_ENTER_GAME", [](const rt::Json&) {
        return std::vector<std::string>{rt::Json{
            {"proto", "GWY2GCT_RSP_ENTER_GAME"},
            {"result", 0},
            {"game_type", "TXHZON"}}.dump()};
    });
    Show("PatchBackLobbyUI");
    // Waiting for the zone list first gives the zero below a meaning: the entry has gone through,
    // and the token was still not registered.
    ASSERT_TRUE(RunUntil([&] { return CountCalls("Zone.ezDoGetZoneList") > 0; }));
    // Named without its argument, so a registration with any token would count.
    EXPECT_EQ(ShellCount("Shell.Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID"), 0u);
}

TEST_F(LobbyFixture, TheDemoGatewayLeadsTheLobbyToTheZoneList) {
    testkit::DemoLobbyWorld world;
    // The scripted world has to answer for the same player, since a mission list owned by another
    // id is ignored and iMissionStep would not become 1.
    world.iHstID = player->iHstID;
    testkit::ScriptDemoLobbyReplies(gateway, world);
    Show("PatchBackLobbyUI");
    // The friend-list request goes out while the player record is handled, so its arrival shows
    // that the record got through before the balance is compared.
    ASSERT_TRUE(RunUntil([&] { return ReceivedCount("GCT2GWY_REQ_COMMUNITY_LIST") > 0; }));
    ASSERT_TRUE(RunUntil([&] { return CountCalls("Zone.ezRevProtocol") >= 2; }));
    EXPECT_EQ(CountCalls("Zone.ezDoGetZoneList"), 1u);
    EXPECT_EQ(player->iPlayCoin, world.iCoin);
    EXPECT_EQ(mission->iMissionStep, 1);
    EXPECT_TRUE(shell->boxes.empty());
}

}  // namespace
}  // namespace lobbytest
