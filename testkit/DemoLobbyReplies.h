// The lobby half of the demo gateway: answers to the packets a lobby sends after login (the game
// list, entering a game, the running-table question, the player record, the multi-info and
// gift-pool requests and the friend list), so that the pc demo can reach a game's zone list.
// It only scripts a TestGateway; the login replies and the table's packets are elsewhere.
#pragma once

#include <cstdint>
#include <string>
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

// The player record the demo gateway sends for `world`.
rt::Json DemoPlayerRecord(const DemoLobbyWorld& world);

}  // namespace testkit
