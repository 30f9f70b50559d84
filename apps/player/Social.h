// The scripted player's visit of the lobby's social window, in the poker lobby after the wheel:
// the info bar's friends button slides the window in on its gift page (the demo gateway's pool
// notice on its bar), the friend tab with the demo world's friends and their avatars, the guild
// tab, the rank tab's first board, a friend's row that opens the profile card, the card's next
// button that walks the list, an invitation code redeemed on the demo web server, and the close
// tab. It holds what each step saw for the summary; the steps themselves are the Player's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/DemoSocialReplies.h"

namespace pc {

// The code the demo types on the invitation page.
inline constexpr const char* kDemoInviteCode = testkit::kDemoSocialInviteCode;

struct DemoSocialVisit {
    int32_t step = 0;
    int64_t stepAt = -1;  // when the step began
    // What each part saw; empty: not reached.
    std::string gift, friends, guild, rank, card, invite, closed;
};

// The summary's lines of the visit, in the road's order.
std::vector<std::string> DemoSocialSummary(const DemoSocialVisit& d);

}  // namespace pc
