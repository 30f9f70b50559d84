/*
 * Gives the module root a factory for the zone controller and the switches that keep that
 * controller through a release.
 */
#include "modules/race/zone/EQZone.h"

#include <memory>

#include "modules/race/zone/MobileZoneEQ.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQZone", EQZone);

EQZone::EQZone()
    : ModuleRoot([] { return std::make_shared<MobileZoneEQ>(); },
                 {Kind::Zone, /*bReplaceOnBuild=*/false, /*bDisposeOnRelease=*/false}) {}

}  // namespace modules::race
