/*
 * Loops a light clip while shining is set, then rests it on the frame labelled str.
 */
#include "modules/race/table/MobileGame/clips/EQActivityLight.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("累積投注條點1_231", EQActivityLight);

void EQActivityLight::bindMembers(rt::ClassBinder<EQActivityLight>& b) {
    using C = EQActivityLight;
    b.field("str", &C::str)
        .field("shining", &C::shining)
        .method("ResetLight", &C::ResetLight)
        .method("EndOfShine", &C::EndOfShine);
}

void EQActivityLight::ResetLight() {
    str.clear();
    shining = false;
}

void EQActivityLight::EndOfShine() {
    // Read only when this call comes, so clearing shining lets the current pass finish first. An
    // unknown label stops the clip where it is.
    if (shining) {
        gotoAndPlay(rt::Value(2));
    } else if (hasLabel(str)) {
        gotoAndStop(rt::Value(str));
    } else {
        stop();
    }
}

}  // namespace modules::race
