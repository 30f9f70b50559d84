// What the demo world sends the poker table after its hand, so that the table's panels have
// something to show: the jackpot balance, a gift and a level-up (the gateway's answer to the
// hand's completion); the race-starting notice; the same table turned into a tournament table
// (its start, a re-buy offer, the prize) and into a guild-war table (a round and the result
// board), which the demo's run sends.
#pragma once

#include <cstdint>
#include <vector>

#include <string>

#include "runtime/kernel/Value.h"
#include "testkit/DemoLobbyReplies.h"

namespace testkit {

inline constexpr int64_t kDemoTableJackpot = 12350000;
inline constexpr int32_t kDemoLevelUp = 6;

// The demo gateway's answers for the panels' visit, over the table's own: the first hand's
// completion brings the jackpot balance, the gift and the level-up (DemoAfterHandPackets), a
// stand-up is granted, a sit after the first one is granted without dealing another hand, and the
// tournament's re-buy is offered and sold.
void ScriptDemoTablePanelReplies(TestGateway& gateway, const DemoTableWorld& table);

// The jackpot balance, a gift from the first seated player to the player, and his level-up.
std::vector<rt::Json> DemoAfterHandPackets(const DemoTableWorld& table);
// The invitation to a tournament about to start, with no countdown.
rt::Json DemoRaceNotice(const DemoTableWorld& table);
// The table information of `table` as a tournament ("txhrace") or guild-war ("txhguild") table,
// the player seated at `iSeat` with `iChip`.
rt::Json DemoSpecialTableInfo(const DemoTableWorld& table, const std::string& sType, int32_t iSeat,
                              int64_t iChip);
// The tournament under way at `iRaceTime` seconds, with its blind line and prize pool.
rt::Json DemoRaceStarted(int64_t iRaceTime);
// The server's re-buy offer to the player: 3,000 coins for 5,000 chips, 2 chances left.
rt::Json DemoRaceRebuyOffer(const DemoTableWorld& table);
// The player's final rank and prize.
rt::Json DemoRacePrize(const DemoTableWorld& table);
// The guild war's round and its result board, staying `iSeconds`.
rt::Json DemoGuildRound();
rt::Json DemoGuildResult(const DemoTableWorld& table, int64_t iSeconds);

}  // namespace testkit
