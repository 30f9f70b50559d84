// The demo world's poker zones on the demo gateway: the two ordinary zones (found by name), their
// entry with the blinds offered for matching, their table lists as the zone server's 20-character
// records, the jackpot winners list, and the run's first join, which starts the demo's poker table
// (a later join starts a short table, see DemoShortTable). It wraps the
// rules installed before it (the lobby's and the dice game's), so every other game and request is
// answered as before, and it adds the poker jackpot to the login's second part.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/kernel/Clock.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

// The seats of a zone table: a table with this many players is full.
inline constexpr int32_t kDemoTableSeats = 9;

struct DemoPokerZoneWorld {
    int32_t iNormalZoneID = 31;  // "TXHZON:POKER"
    int32_t iAllInZoneID = 32;   // "TXHZON:POKER2"
    // The game server of the tables joined after the first (the demo's poker table): their
    // hands are short.
    int64_t iShortGameServerID = 6;
    int64_t iJackpot = 12345678;
    int64_t iGuildBonus = 3000000;  // the guild war's winner bonus
    std::vector<int32_t> matchOptions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Each zone's tables: number, blind index, seated players. Table 1 is the demo's poker table;
    // a join of a full table is refused.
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

// The demo world's other poker zones: the tournament zone (its races of the day with their prize
// lists, the server clock, registration and quit with the prize races' ticket check, and the
// race-starting notice of the freeroll the player is registered for) and the guild-war zone (its
// match options, the zone-war status, the match and the leave of the waiting table), plus the
// treasure vault's notice and weekly lists. They wrap the rules before them, so every other zone,
// game and request is answered as before.
struct DemoPokerSideWorld {
    int32_t iRaceZoneID = 33;   // "TXHZON:RACE"
    int32_t iGuildZoneID = 34;  // "TXHZON:GUILD"
    // The server's time of day in seconds, kept current by the demo's run (the gateway answers
    // from its own thread).
    std::shared_ptr<std::atomic<int64_t>> serverSeconds = std::make_shared<std::atomic<int64_t>>(0);
    // The races as the zone server writes them (see DemoPokerRaces); the freeroll's id is in
    // the player's registrations.
    std::vector<std::string> races;
    std::string sFreerollID = "r9002";
    int64_t iFreerollTable = 9002;
    int32_t iNoticeSeconds = 30;
    // The game servers of the freeroll's table and of the guild war's table, where the hands are
    // short, and the guild war's table.
    int64_t iRaceGameServerID = 7;
    int64_t iGuildGameServerID = 8;
    int64_t iGuildTable = 3401;
};

// The day's races seen from `now` (the device's local time, as the tournament screen reads it):
// Demo Cup (a 30,000 prize race) in 20 minutes, the freeroll in 40, Demo Grand Prix (a 100,000
// prize race) in 3 hours, and a night race 15 hours on, past the screen's twelve-hour window.
std::vector<std::string> DemoPokerRaces(const rt::Clock& clock, int64_t iNowMs);

// The pot's vault as the lobby's notice tells it.
rt::Json DemoVaultNotice();

// Installs the tournament and guild-war zones and the vault over the rules already on `gateway`
// (install it after every other game's rules).
void ScriptDemoPokerZoneSideReplies(TestGateway& gateway, const DemoPokerSideWorld& world);

// The gateway's start of the guild war's table for the player at its waiting table (the demo's
// run sends it a while after the match).
rt::Json DemoGuildTableStart(const DemoPokerSideWorld& world);

// A table of the demo world whose hand is short: the dealer folds, the player's turn comes and
// the big blind folds to his raise (or call), so he takes the blinds without a board; a fold of
// his gives them to the big blind. On an ordinary table he sits down by himself; at a tournament
// ("txhrace") or guild-war ("txhguild") table the server seats him as the hand starts.
struct DemoShortTable {
    int64_t iGameServerID = 0;
    std::string sTableType = "txhpoker";
    int64_t iBigBlind = 400;
    int32_t iSeat = -1;   // where the server seats him (tournament and guild-war tables)
    int64_t iChip = 0;    // and with how many chips
    std::string sRaceName;
    // The others at the table, the big blind first, the dealer last.
    std::vector<std::pair<int32_t, std::string>> others;
};
// The demo world's short tables: the ordinary zones' tables but the demo's own, the freeroll's
// table and the guild war's table.
std::vector<DemoShortTable> DemoShortTables(const DemoPokerSideWorld& side,
                                            const DemoPokerZoneWorld& zones = {});
// The hand's packets of `table` for the player of `player` seated at `iSeat` with `iChip`: the
// start with the blinds, the deal, his cards, the dealer's fold and his turn.
std::vector<rt::Json> DemoShortHandStart(const DemoTableWorld& player, const DemoShortTable& table,
                                         int64_t iTableID, int32_t iSeat, int64_t iChip);
// What follows his action (`sAction`, with `iBet` for a raise or bet): his bet, the big blind's
// fold and the result of a hand without a showdown.
std::vector<rt::Json> DemoShortHandAfterBet(const DemoTableWorld& player,
                                            const DemoShortTable& table, const std::string& sAction,
                                            int64_t iBet, int64_t iChip);
// Installs the short tables' table information and hands over the rules already on `gateway`;
// a table's requests are told apart by their game server (install it last).
void ScriptDemoShortTables(TestGateway& gateway, const DemoTableWorld& player,
                           const std::vector<DemoShortTable>& tables);

}  // namespace testkit
