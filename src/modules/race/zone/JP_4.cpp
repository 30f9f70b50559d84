/*
 * Steps the roller one position per display frame until its target is met. SpinFrom and onFrame
 * both end in Arrive, which holds the stop rule and picks the next position; position n shows
 * digit n - 1.
 */
#include "modules/race/zone/JP_4.h"

#include <algorithm>

#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("JP_4", JP_4);

JP_4::JP_4() {
    // The timeline only shows the positions; the roller moves itself.
    stop();
    addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); });
}

void JP_4::SpinFrom(int32_t iPosition) {
    iPosition = std::clamp(iPosition, 1, kBlank);
    // Compared before the move: a roller already standing there skips the stop rule and leaves on
    // the next frame, even from its target.
    const bool moved = iPosition != currentFrame();
    gotoAndStop(iPosition);
    spinning_ = true;
    next_ = iPosition == kBlank ? 1 : iPosition + 1;
    if (moved) Arrive(iPosition);
}

void JP_4::StopAt(int32_t iPosition) {
    gotoAndStop(std::clamp(iPosition, 1, kBlank));
    spinning_ = false;
}

void JP_4::onFrame() {
    if (!spinning_) return;
    const int32_t at = next_;
    gotoAndStop(at);
    Arrive(at);
}

void JP_4::Arrive(int32_t iPosition) {
    if (iPosition <= 9) {
        const std::string digit(1, static_cast<char>('0' + iPosition - 1));
        if (checkStop && num == digit) spinning_ = false;
        next_ = iPosition + 1;
    } else if (iPosition == 10) {
        // The blank follows 9 only while the target is "9"; otherwise the cycle skips it.
        if (num == "9") {
            if (checkStop) spinning_ = false;
            next_ = kBlank;
        } else {
            next_ = 1;
        }
    } else {
        if (checkStop && num == "") spinning_ = false;
        next_ = 1;
    }
}

}  // namespace modules::race
