// One digit of the race table's chip counter: 21 positions, the digits 0 to 9 on the odd
// positions, the in-between pictures on the even ones and a blank on the last. While it rolls it
// moves one position every display frame, downward (to the next lower digit) or upward, and stops
// on its target digit. It knows nothing of amounts: the table's counter sets its target.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/MovieClip.h"

namespace modules::race {

class EQCoinRoller : public rt::MovieClip {
    RT_OBJECT(EQCoinRoller, rt::MovieClip)

public:
    static constexpr int32_t kBlank = 21;
    static constexpr int32_t DigitFrame(int32_t d) { return 2 * d + 1; }

    EQCoinRoller();
    static void bindMembers(rt::ClassBinder<EQCoinRoller>&) {}

    // ---- what the counter sets -----------------------------------------------------------
    std::string num;         // the target: "0" to "9", or "" for the blank
    bool checkStop = false;  // stop once the target is reached
    bool bet = false;        // the direction: set is downward

    // ---- moving ----------------------------------------------------------------------------
    // Rolls on from where it stands towards its target.
    void Roll();
    // Stands on `iFrame`, stopped.
    void StopAt(int32_t iFrame);
    bool Rolling() const { return rolling_; }
    // The digit it shows ("" for the blank or an in-between picture).
    std::string Shown() const;

private:
    // The position the rule of `iFrame` moves on to while the target is still ahead.
    int32_t NextFrom(int32_t iFrame) const;
    bool Reached(int32_t iFrame) const;
    void onFrame();

    bool rolling_ = false;
};

}  // namespace modules::race
