// One light of the activity banner's strip: idle, shining (looping its shine) or resting on a
// frame label such as the full light "s05". Its frame scripts reset it and, at the end of the
// shine, loop or settle it; the banner's fill sets the two values.
#pragma once

#include <string>

#include "runtime/display/MovieClip.h"

namespace modules::race {

class EQActivityLight : public rt::MovieClip {
    RT_OBJECT(EQActivityLight, rt::MovieClip)

public:
    EQActivityLight() = default;
    static void bindMembers(rt::ClassBinder<EQActivityLight>& b);

    std::string str;       // the label it settles on
    bool shining = false;  // loops its shine

    // ---- frame scripts -----------------------------------------------------------------------
    void ResetLight();
    // Frame 30: shine again, or settle on `str` (a missing label leaves it where it is).
    void EndOfShine();
};

}  // namespace modules::race
