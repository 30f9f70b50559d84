// The demo gateway's answers for the games' mission plug-in: once the player has asked for the
// dice game's zone list, the player record carries a dice mission whose prize waits to be claimed;
// a claim (GCT2GWY_REQ_GET_PRIZE) is answered with the player record again, the prize claimed.
// It hands on what it does not answer to the rules scripted before it.
#pragma once

#include <cstdint>
#include <string>

#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

struct DemoMissionWorld {
    std::string sGameType = "DCEZON";  // the game whose lobby has the prize waiting
    int64_t iActivityID = 71;
    std::string sDesc = "Bet on one dice round";
    std::string sPrize = "500 coins";
    int64_t iPrizeCoins = 500;  // what the first claim pays into the world's wallet
};

// Over ScriptDemoLobbyReplies (call it after): the player record's mission list, and the claim.
void ScriptDemoMissionPrize(TestGateway& gateway, const DemoLobbyWorld& world,
                            const DemoMissionWorld& mission = {});

}  // namespace testkit
