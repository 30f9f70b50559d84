// The opening show of a race: eight name plates with star ratings and eight horse-name clips,
// presented from horse 8 up to horse 1, one plate every five frames, and hidden again at the end.
// Its frame scripts call the operations below; the race start writes the fields and plays it.
// It does not time sounds or the race: the race loop watches its frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/display/MovieClip.h"

namespace modules::race {

class EQShowOP : public rt::MovieClip {
    RT_OBJECT(EQShowOP, rt::MovieClip)

public:
    EQShowOP() = default;
    static void bindMembers(rt::ClassBinder<EQShowOP>& b);

    // ---- fields the race start writes (star1..star8, rname1..rname8 by name) ---------------
    std::array<int64_t, 8> star{1, 1, 1, 1, 1, 1, 1, 1};
    std::array<std::string, 8> rname;

    // ---- frame scripts -----------------------------------------------------------------------
    // Frame 1: names emptied, ratings 1.
    void ResetShow();
    // Frame 2: the number clips of name clips 2 to 8 to their numbers, all name clips hidden.
    void HideNames();
    // Plate `horse` shows its stars (a rating without a frame leaves them) and its name shows.
    void PresentHorse(int32_t horse);
    void HideName(int32_t horse);
};

}  // namespace modules::race
