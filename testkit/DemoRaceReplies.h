// The demo world's race game on the demo gateway: its two zones (the small and the big zone,
// found by name) with their jackpots, the table grant for the match request, the race table's
// snapshot and its betting-open, the answer to each exchange of coins for chips and to each
// single stake, and the close of betting for the demo's road to send. Dice's and poker's answers to the names the games share
// (the zone list, the table information, the slot-game envelope) stay as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

struct DemoRaceWorld {
    int32_t iSmallZoneID = 41;
    int32_t iBigZoneID = 42;
    int64_t iGameServerID = 80001;  // the race server the grant names
    int64_t iChips = 2000;          // the player's chips at the table
    double fBetTime = 20;           // the betting window, in seconds
    int64_t iSmallJackpot = 1250000;  // the zones' jackpots, sent after the zone list
    int64_t iBigJackpot = 8765432;
    // Race II: the finishing order the race server decides, horse numbers by place.
    std::vector<int32_t> finishOrder = {4, 1, 7, 2, 8, 5, 3, 6};
};

// Takes over the zone-list, table-information and slot-game rules, keeping dice's and poker's.
void ScriptDemoRaceReplies(TestGateway& gateway, const DemoLobbyWorld& lobby,
                           const DemoTableWorld& poker, const DemoDiceWorld& dice = {},
                           const DemoRaceWorld& race = {});
// The race server's close of betting.
rt::Json DemoRaceStopBet();
// The race server's start of the race in the world's finishing order: each place a little slower
// than the one before it, so that the race ends in that order.
rt::Json DemoRaceStartRace(const DemoRaceWorld& race = {});

}  // namespace testkit
