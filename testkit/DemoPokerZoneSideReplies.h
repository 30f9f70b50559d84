// The demo world's other poker zones on the demo gateway: the tournament zone (its races of the
// day with their prize lists, the server clock, registration and quit with the prize races'
// ticket check, and the race-starting notice of the freeroll the player is registered for) and
// the guild-war zone (its match options, the zone-war status, the match and the leave of the
// waiting table), plus the treasure vault's notice and weekly lists. It wraps the rules installed
// before it, so every other zone, game and request is answered as before (install it last).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/kernel/Clock.h"
#include "runtime/kernel/Value.h"
#include "testkit/TestGateway.h"

namespace testkit {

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
};

// The day's races seen from `now` (the device's local time, as the tournament screen reads it):
// Demo Cup (a 30,000 prize race) in 20 minutes, the freeroll in 40, Demo Grand Prix (a 100,000
// prize race) in 3 hours, and a night race 15 hours on, past the screen's twelve-hour window.
std::vector<std::string> DemoPokerRaces(const rt::Clock& clock, int64_t iNowMs);

// The pot's vault as the lobby's notice tells it, and the weekly soldier lists.
rt::Json DemoVaultNotice();
rt::Json DemoVaultWeeklyLists();

void ScriptDemoPokerZoneSideReplies(TestGateway& gateway, const DemoPokerSideWorld& world);

}  // namespace testkit
