// The lobby half of the demo gateway: answers to the packets a lobby sends after login (the game
// list, entering a game, the running-table question, the player record, the multi-info and
// gift-pool requests and the friend list), so that the pc demo can reach a game's zone list,
// and the poker table's entry answers for a running table the lobby re-enters. It only scripts a
// TestGateway; the login replies are elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testkit/TestGateway.h"

namespace testkit {

struct DemoLobbyWorld {
    struct Game {
        std::string sGameType;  // the servers' code, as OrbParam.sGameType
        bool bOpen = true;
    };
    std::vector<Game> games = {{"TXHZON", true}, {"DCEZON", true}, {"SLTEQ", true}};
    int64_t iHstID = 1001;
    std::string sNickname = "Demo";
    int64_t iCoin = 1000000;
    std::string sPlayerLevel = "書生";
    int32_t iReenterTable = -1;  // -1: no running table
};

// Replaces any earlier rules for these names on `gateway`.
void ScriptDemoLobbyReplies(TestGateway& gateway, const DemoLobbyWorld& world = {});
// The answer to the lobby's running-table question (-1 none, 0 a running table to re-enter),
// replacing the earlier one.
void ScriptDemoReenterTable(TestGateway& gateway, int32_t iReenterTable);

// The demo's running poker table: the game server and table the re-entry finds, who sits, and
// the player who comes to it standing with his coins.
struct DemoTableWorld {
    int64_t iGameServerID = 5;
    int64_t iTableID = 1;
    std::string sTableType = "txhpoker";
    int64_t iBigBlind = 100;
    std::vector<std::pair<int32_t, std::string>> seats = {{2, "Somchai"}, {6, "Malee"}};
    int64_t iPlayerID = 10001;
    int64_t iCoin = 500000;
    int64_t iJackpot = 12345678;  // the poker jackpot's balance as the player arrives
};
// The poker table's entry answers: the reconnect information and the table information for
// `table` followed by the jackpot balance; the player's sit request is granted at the seat and
// amount he asks for. The client's own leave notice is taken without an answer.
void ScriptDemoTableReplies(TestGateway& gateway, const DemoTableWorld& table = {});
// The demo's hand, dealt as the player sits at `iSeat` with `iChip`: the start of the hand with
// the player's small blind, the deal and his four candidate cards.
std::vector<rt::Json> DemoHandStart(const DemoTableWorld& table, int32_t iSeat, int64_t iChip);
// What follows his choice of two cards (`mCards`): his pocket cards, the end of the deal and his
// turn.
std::vector<rt::Json> DemoHandAfterChoice(const DemoTableWorld& table, int64_t iChip,
                                          const rt::Json& mCards);
// What follows the player's call: both bets, the pot, flop, turn and river, his best hand and the
// showdown he wins.
std::vector<rt::Json> DemoHandAfterCall(const DemoTableWorld& table, int64_t iChip);
// The table information the demo gateway sends for `table`.
rt::Json DemoTableInfo(const DemoTableWorld& table);
// The jackpot's balance, which the server announces to whoever arrives at the table.
rt::Json DemoJackpotBalance(const DemoTableWorld& table);
// The answer to the table-information request: the table information, then the jackpot balance.
std::vector<std::string> DemoTableInfoReplies(const DemoTableWorld& table);
// The table's ordinary leave notice (result 0, leave type 0), which takes the player back.
rt::Json DemoTableLeaveNotice(const DemoTableWorld& table);

// The player record the demo gateway sends for `world`.
rt::Json DemoPlayerRecord(const DemoLobbyWorld& world);

}  // namespace testkit
