// The demo's look at the social-talk module as a player meets it in the lobby: its icon over the
// lobby, dragged and snapped to a side, a tap that opens the window on the public channel, the
// channel's history and live line from the demo gateway and the pongs to its pings; then every
// tab by taps: the friend list, a conversation with a line and a sticker echoed, the guild's
// talk and member list, the rank board 81 and a quick phrase kept over restarts. It keeps only
// what it saw; the player calls it once a frame in the lobby and reads its lines for the summary.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {
class Main;
}
namespace rt {
class Stage;
}

namespace pc {

struct SocialTalkHands {
    std::function<void(const std::string&)> say;  // one "pc:" line
    rt::Stage* stage = nullptr;
    const std::atomic<int>* pongs = nullptr;  // counted by the demo gateway
    int64_t now = 0;                          // the loop's clock, ms
};

class SocialTalkWatch {
public:
    // Takes the next step when its moment has come; true once the visit is over (done or given
    // up), so the lobby's road goes on.
    bool Frame(app::Main& root, const SocialTalkHands& hands);
    // One summary line per step, in order.
    std::vector<std::string> SummaryLines() const;

private:
    int32_t step_ = 0;
    int64_t stepAt_ = -1;
    std::string loaded_, snapped_, channel_, pongs_;
    std::string friends_, conversation_, echoed_, guild_, rank_, phrase_;
    size_t rowsBefore_ = 0;
};

}  // namespace pc
