// The replay banner: the plates of the first and the second place, each a horse-name clip sent to
// its horse's name label with a number clip. Its frame scripts call the operations below; the race
// loop writes the fields when the replay begins and plays it at the two freezes.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/MovieClip.h"

namespace modules::race {

class EQReplay : public rt::MovieClip {
    RT_OBJECT(EQReplay, rt::MovieClip)

public:
    // The name-plate label of the ninth horse in the first name clip: the race loop writes this
    // text into rname1 for a ninth-horse race.
    static constexpr const char* kNinthHorseName = "ม้าทองคำ";
    static constexpr const char* kDefaultName = "ยอดมนุษย์";

    EQReplay() = default;
    static void bindMembers(rt::ClassBinder<EQReplay>& b);

    // ---- fields the race loop writes -------------------------------------------------------
    std::string rname1 = kDefaultName, rname2 = kDefaultName;
    int64_t rnumber1 = 1, rnumber2 = 2;

    // ---- frame scripts -----------------------------------------------------------------------
    // Frame 1: both names the default, numbers 1 and 2.
    void Defaults();
    // Frame 2: both plates from the fields.
    void SetPlates();
    // Frame 7: the second place's plate again.
    void SetSecond();

private:
    void SetPlate(const char* sClip, const std::string& sName, int64_t iNumber);
};

}  // namespace modules::race
