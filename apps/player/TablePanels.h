// The scripted player's visit of the poker table's panels after the demo's hand: what the table
// did with the demo world's jackpot balance, gift and level-up, the top bars, the rolling jackpot,
// the table menu and its settings, the rules tutorial, the jackpot rules and winners, the
// race-starting notice, then the same table as a tournament table and as a guild-war table. It
// holds what each step saw for the summary; the steps themselves are the Player's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct DemoTablePanels {
    int32_t step = 0;
    int64_t stepAt = -1;  // when the step began
    bool done = false;
    bool giftSeen = false;  // the gift's flight was seen on the table
    // How the table's shake switch stood when the visit began, and what the local settings held
    // for it then ("none", "on", "off"): an earlier start's save shows here.
    bool shakeAtStart = true;
    std::string shakeSaved;
    int32_t windowStep = 0;  // at a window: the demo world's next step on its timetable
    // What each part of the visit saw; empty: not reached.
    std::string afterHand, topBars, jackpot, menu, tutorial, rules, buyIn, notice, tournament, guild;
    std::string rebuy;  // the tournament's re-buy offer as it showed
};

// The summary's lines of the visit, in the road's order.
std::vector<std::string> DemoTablePanelsSummary(const DemoTablePanels& d);

}  // namespace pc
