// The demo world's dice game on the demo gateway: its two zones (found by name), the rookie
// zone's table list, the join with the start notice, the dice table's snapshot, and the packets
// of one round for the demo's road to send in their order. Poker's rules for the names the two
// games share (the zone list, the table information) still answer poker's requests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

struct DemoDiceWorld {
    int64_t iGameServerID = 70001;  // the dice game server the join hands out
    int64_t iTableID = 305;
    int32_t iRookieZoneID = 21;
    int32_t iCoinZoneID = 22;
    int64_t iHand = 9001;  // the round the demo plays
    int32_t iBetTime = 5;
    // The scripted player's part: chips bought, then one bet that wins twice its amount.
    int64_t iExchange = 5000;
    int64_t iBetBlock = 1;
    int64_t iBet = 100;
};

// Replaces the zone-list and table-information rules and adds the dice zone's and table's.
void ScriptDemoDiceReplies(TestGateway& gateway, const DemoLobbyWorld& lobby,
                           const DemoTableWorld& poker, const DemoDiceWorld& dice = {});
// The rules' answers, for a later script that takes over a name and keeps dice's and poker's.
std::vector<std::string> DemoDiceZoneListReply(const rt::Json& request, const DemoLobbyWorld& lobby,
                                               const DemoDiceWorld& dice = {});
std::vector<std::string> DemoDiceTableInfoReply(const rt::Json& request, const DemoLobbyWorld& lobby,
                                                const DemoTableWorld& poker, const DemoDiceWorld& dice = {});
// One round's packets, in the order the road sends them: the roll, the betting start, the
// player's result (its coins outside the table are the wallet's, when the world has one, else
// the world's coins less the scripted exchange), the table's result, the show.
std::vector<rt::Json> DemoDiceRound(const DemoLobbyWorld& lobby, const DemoDiceWorld& dice = {});
// The gateway's leave notice that ends the demo's visit (a normal leave).
rt::Json DemoDiceLeaveNotice();

}  // namespace testkit
