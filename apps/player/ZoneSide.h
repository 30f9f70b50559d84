// The scripted player's visit of the poker zone's other screens, after the table's road: the
// tournament zone (the race list with the server clock, a prize race registered with its ticket
// tips, the registration quit, the race-starting notice of the freeroll and the join it sends
// five seconds later, and a round at the freeroll's table), the guild-war zone (its match options
// and war status, the waiting panel with its music, and a round at the guild war's table) and,
// back on the zone list, the treasure vault. Before them, back from the first table, a row of the
// all-in zone's table list is touched and a round played at that table. It holds what each step
// saw for the summary; the steps themselves are the Player's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The scripted player's visit of one of the demo world's short tables (testkit::DemoShortTable):
// the table reached, his seat, his raise at his turn, the result without a showdown, the way
// back to the lobby on the table's leave notice.
struct DemoShortVisit {
    int32_t step = 0;
    int64_t turnAt = -1;  // when his turn was first seen
    std::string seen;     // what the visit saw, for the summary
    std::vector<std::string> folded;  // the others seen folding, in order
};

struct DemoZoneSide {
    int32_t step = 0;
    int64_t stepAt = -1;  // when the step began
    bool done = false;
    int64_t joinPressedAt = -1;
    size_t joinsBefore = 0;
    DemoShortVisit rowVisit, raceVisit, guildVisit;
    // What each part of the visit saw; empty: not reached.
    std::string rowTouch, raceList, tips, quit, notice, join, raceTable, guild, waiting, guildTable,
        vault;
};

// The demo world's part at the zone's tables, whoever plays (the scripted player or a person at a
// window): the guild war's table started a while after the match, and a short table's leave
// notice once its hand's result has shown.
struct DemoZoneWorldRun {
    size_t scanned = 0;      // the gateway's received packets looked at
    int64_t matchAt = -1;    // when the guild war's match was asked (-1: no player waits)
    int64_t resultAt = -1;   // when the short table's result showed (-1: not yet)
    bool leaveSent = false;
};

// The summary's lines of the visit, in the road's order.
std::vector<std::string> DemoZoneSideSummary(const DemoZoneSide& d);

}  // namespace pc
