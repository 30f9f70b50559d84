/*
 * Steps a digit clip one position per display frame until it lands on its target. Roll just sets a
 * flag; the frame handler works out the next position, shows it and then tests it against the
 * target, so a roller already on its target moves at least one step before it can stop.
 */
#include "modules/race/table/MobileGame/EQCoinRoller.h"

#include <algorithm>

#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("數字_綠_95", EQCoinRoller);

EQCoinRoller::EQCoinRoller() {
    // The timeline only shows the positions; the roller moves itself, a position a frame.
    stop();
    addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); });
}

void EQCoinRoller::Roll() {
    rolling_ = true;
}

void EQCoinRoller::StopAt(int32_t iFrame) {
    gotoAndStop(std::clamp(iFrame, 1, kBlank));
    rolling_ = false;
}

std::string EQCoinRoller::Shown() const {
    const int32_t f = currentFrame();
    return f % 2 == 1 && f <= 19 ? std::string(1, static_cast<char>('0' + (f - 1) / 2)) : std::string();
}

bool EQCoinRoller::Reached(int32_t iFrame) const {
    if (!checkStop) return false;
    if (iFrame == kBlank) return num.empty();
    return iFrame % 2 == 1 && iFrame <= 19 && num == std::string(1, static_cast<char>('0' + (iFrame - 1) / 2));
}

// Downward from 9 the positions run 19, 20, 17, 15 and on to 1, then 18 and 19 again; upward from
// 9 they run 19, 20, 1, 2, 3.
int32_t EQCoinRoller::NextFrom(int32_t iFrame) const {
    if (iFrame == kBlank) return bet ? 19 : 1;
    if (iFrame == 20) return bet ? 17 : 1;
    if (iFrame == 19 || iFrame % 2 == 0) return iFrame + 1;
    // A digit from 0 to 8: downward to the next lower digit (0 through 18 to 9).
    if (!bet) return iFrame + 1;
    return iFrame == 1 ? 18 : iFrame - 2;
}

void EQCoinRoller::onFrame() {
    if (!rolling_) return;
    const int32_t at = NextFrom(currentFrame());
    gotoAndStop(at);
    if (Reached(at)) rolling_ = false;
}

}  // namespace modules::race
