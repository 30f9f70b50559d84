// The JP win animation of the settlement panel: the prize banner (JP or five-star) and the ticket
// with its number. The prize reveal names the prize and plays it; its frame 6 settles the banner.
#pragma once

#include <string>

#include "runtime/display/MovieClip.h"

namespace modules::race {

class EQJPAnime : public rt::MovieClip {
    RT_OBJECT(EQJPAnime, rt::MovieClip)

public:
    EQJPAnime() = default;
    static void bindMembers(rt::ClassBinder<EQJPAnime>& b);

    std::string jpNameS;  // the prize shown

    // ---- frame scripts -----------------------------------------------------------------------
    // Frame 1: no prize, banner hidden.
    void ResetJP();
    // Frame 6: the banner of the prize (frame 1 JP, frame 2 five-star), shown.
    void SettleBanner();
};

}  // namespace modules::race
