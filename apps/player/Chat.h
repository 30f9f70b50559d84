// The scripted player's part of the chat screens: over the lobby, the banner strip's friend
// invitation (accepted), a bulletin line and an incoming coin question (answered yes); at the dice
// table, the guild chat window opened by the table's button, its newest history page and, pulled
// from the top, the older one, a typed line sent,
// a guild mission announcement as a system row, and the window closed back to the table. It holds
// what each step saw for the summary; the steps themselves are the Player's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct DemoChat {
    int32_t bannerStep = 0;
    int64_t bannerAt = -1;  // when the step began
    int32_t guildStep = 0;
    int64_t guildAt = -1;
    size_t guildRowsBefore = 0;
    int32_t pullMoves = 0;  // the finger's moves so far while it pulls the list down
    // What each part saw; empty: not reached.
    std::string invitation, bulletin, coin;  // the banners' texts as shown
    std::string countdown;                   // the coin question's seconds left when answered
    int64_t coinsBefore = 0;                 // the bank's coins as the question was answered
    std::string banners;                     // the whole banner visit, once the answers arrived
    std::string page, older, sent, mission, guild;  // the guild chat window's steps, the visit
};

// The summary's lines of the chat screens, in the road's order.
std::vector<std::string> DemoChatSummary(const DemoChat& d);

}  // namespace pc
