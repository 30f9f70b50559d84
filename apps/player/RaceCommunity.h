// The scripted player's visit of the race table's community during a betting window: the table
// menu's zone-player button with the demo gateway's players, the level sort, a row tapped for the
// profile card with the demo web server's record and the race statistics plug-in, then the
// ranking button's rank panel with the patch list's tabs and the demo gateway's board, and the
// invitation page's code sent and answered. It holds what each step saw for the summary; the
// steps themselves are the Player's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The invitation code the scripted player types (another demo player's).
inline constexpr const char* kDemoRaceInviteCode = "10001234";

struct DemoRaceCommunity {
    int32_t step = 0;
    int64_t stepAt = -1;  // when the step began, on the loop's clock
    bool done = false;
    // What each part of the visit saw; empty: not reached.
    std::string players, sorted, card, ranks, invite;
};

// The summary's lines of the visit.
std::vector<std::string> DemoRaceCommunitySummary(const DemoRaceCommunity& d);

}  // namespace pc
