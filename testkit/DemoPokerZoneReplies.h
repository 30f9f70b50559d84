// The demo world's poker zones on the demo gateway: the two ordinary zones (found by name), their
// entry with the blinds offered for matching, their table lists as the zone server's 20-character
// records, the jackpot winners list, and the join that starts the demo's poker table. It wraps the
// rules installed before it (the lobby's and the dice game's), so every other game and request is
// answered as before, and it adds the poker jackpot to the login's second part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

struct DemoPokerZoneWorld {
    int32_t iNormalZoneID = 31;  // "TXHZON:POKER"
    int32_t iAllInZoneID = 32;   // "TXHZON:POKER2"
    int64_t iJackpot = 12345678;
    int64_t iGuildBonus = 3000000;  // the guild war's winner bonus
    std::vector<int32_t> matchOptions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Each zone's tables: number, blind index, seated players. Table 1 is the demo's poker table.
    struct Table {
        int32_t iNumber;
        int32_t iBlind;
        int32_t iPlayers;
    };
    std::vector<Table> normalTables = {{1, 4, 2}, {2, 2, 5}, {3, 6, 8}, {4, 9, 1},
                                       {5, 1, 0}, {6, 0, 3}, {7, 4, 9}, {8, 7, 4}};
    std::vector<Table> allInTables = {{1, 6, 2}, {2, 6, 5}, {3, 7, 3}, {4, 4, 9}, {5, 5, 0}, {6, 2, 1}};
};

// Installs the poker zone's rules over those already on `gateway` (install it last).
void ScriptDemoPokerZoneReplies(TestGateway& gateway, const DemoTableWorld& table,
                                const DemoPokerZoneWorld& zones = {});
// A table record text as the zone server writes it.
std::string DemoPokerTableRecord(int32_t iNumber, int32_t iBlind, int32_t iPlayers);

}  // namespace testkit
