// The scripted player's visit of the poker zone's other screens, after the table's road: the
// tournament zone (the race list with the server clock, a prize race registered with its ticket
// tips, the registration quit, the race-starting notice of the freeroll and the join it sends
// five seconds later), the guild-war zone (its match options and war status, the waiting panel
// with its music, left again) and, back on the zone list, the treasure vault. It holds what each
// step saw for the summary; the steps themselves are PcRun's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct DemoZoneSide {
    int32_t step = 0;
    int64_t stepAt = -1;  // when the step began
    bool done = false;
    int64_t joinPressedAt = -1;
    size_t joinsBefore = 0;
    // What each part of the visit saw; empty: not reached.
    std::string raceList, tips, quit, notice, join, guild, waiting, vault;
};

// The summary's lines of the visit, in the road's order.
std::vector<std::string> DemoZoneSideSummary(const DemoZoneSide& d);

}  // namespace pc
