/*
 * Turns four fields, a name and a number for each of two places, into plate frames. Defaults
 * overwrites all four, so a replay's values have to be written after it and before SetPlates.
 * SetSecond reads the second pair afresh, so a change made in between shows.
 */
#include "modules/race/table/MobileGame/clips/EQReplay.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("myReplay_mc", EQReplay);

void EQReplay::bindMembers(rt::ClassBinder<EQReplay>& b) {
    using C = EQReplay;
    b.field("rname1", &C::rname1)
        .field("rname2", &C::rname2)
        .field("rnumber1", &C::rnumber1)
        .field("rnumber2", &C::rnumber2)
        .method("Defaults", &C::Defaults)
        .method("SetPlates", &C::SetPlates)
        .method("SetSecond", &C::SetSecond);
}

void EQReplay::Defaults() {
    rname1 = rname2 = kDefaultName;
    rnumber1 = 1;
    rnumber2 = 2;
}

void EQReplay::SetPlates() {
    SetPlate("rname1_mc", rname1, rnumber1);
    SetPlate("rname2_mc", rname2, rnumber2);
}

void EQReplay::SetSecond() { SetPlate("rname2_mc", rname2, rnumber2); }

void EQReplay::SetPlate(const char* sClip, const std::string& sName, int64_t iNumber) {
    auto plate = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName(sClip));
    if (!plate) return;
    // A name without its label leaves the plate's name as it was; the number is set all the same.
    if (plate->hasLabel(sName)) plate->gotoAndStop(rt::Value(sName));
    // Looked up after the plate has moved, so it is the clip on the frame reached. Number 2 sends
    // it to frame 2; 0 leaves it alone.
    auto number = std::dynamic_pointer_cast<rt::MovieClip>(plate->getChildByName("rnumber"));
    if (number && iNumber >= 1 && iNumber <= number->totalFrames()) number->gotoAndStop(rt::Value(iNumber));
}

}  // namespace modules::race
