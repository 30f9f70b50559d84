// The scripted player's visit of the coin bank from the poker zone list: the info bar's service
// button, the service menu's bank button (shown to the demo world's level-3 player), the keypad
// laid out from the demo bank peer's shuffled layout, the demo world's bank password typed on it,
// the command page with the balances, a friend's coins offered on the banner and accepted there
// while the bank shows, and the way back to the zone list. It holds what each step saw for the
// summary; the steps themselves are the Player's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The demo world's bank password of its player (the demo bank peer's data, not the client's).
inline constexpr const char* kDemoBankPassword = "246810";

struct DemoBankVisit {
    int32_t step = 0;
    size_t typed = 0;  // keys pressed of the password
    bool done = false;
    // What each part of the visit saw; empty: not reached.
    std::string entered, keypad, commands, offer;
    std::string offerSeq;
    size_t answersBefore = 0;  // the peer's coin answers before the banner's (the lobby's too)
};

// The summary's lines of the visit.
std::vector<std::string> DemoBankSummary(const DemoBankVisit& d);

}  // namespace pc
