// One digit roller of a race zone's jackpot counter: eleven positions, the digits 0 to 9 and a
// blank. While it spins it moves on one position every display frame, on or off the display, and
// stops on its target digit once it may stop. It knows nothing of amounts: the zone's counter
// sets its target and where it starts from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/display/MovieClip.h"

namespace modules::race {

class JP_4 : public rt::MovieClip {
    RT_OBJECT(JP_4, rt::MovieClip)

public:
    static constexpr int32_t kBlank = 11;  // the position that shows nothing

    JP_4();
    static void bindMembers(rt::ClassBinder<JP_4>&) {}

    // ---- what the counter sets -----------------------------------------------------------
    // The target: a digit "0" to "9", or "" for the blank; unset matches no position.
    std::optional<std::string> num;
    // The roller may stop; once set it stays set.
    bool checkStop = false;

    // ---- moving ----------------------------------------------------------------------------
    // Puts the roller on `iPosition` and lets it spin from there. Arriving on another position
    // than the one it stands on applies that position's stop rule at once, as a jump does.
    void SpinFrom(int32_t iPosition);
    // Puts the roller on `iPosition`, stopped.
    void StopAt(int32_t iPosition);
    // Stops it where it stands, for good (the screen's release).
    void Halt() { spinning_ = false; }
    bool Spinning() const { return spinning_; }
    int32_t Position() const { return currentFrame(); }

private:
    void Arrive(int32_t iPosition);
    void onFrame();

    bool spinning_ = true;  // a new roller spins without end until it has a target
    int32_t next_ = 2;      // where the next frame takes it
};

}  // namespace modules::race
