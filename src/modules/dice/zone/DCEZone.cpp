/*
 * Registers the module's root class and gives its base the function that makes the zone
 * controller.
 */
#include "modules/dice/zone/DCEZone.h"

#include <memory>

#include "modules/dice/zone/DCEZoneUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEZone", DCEZone);

namespace {

std::shared_ptr<OrbAPI::EasyUI> MakeZoneController() {
    auto domain = rt::ApplicationDomain::current();
    // A controller class defined in the module's domain is preferred; if it is missing or isn't a
    // DCEZoneUI, a plain one is made.
    if (domain && domain->hasDefinition(DCEZone::kControllerSymbol)) {
        if (auto made =
                std::dynamic_pointer_cast<DCEZoneUI>(domain->instance(DCEZone::kControllerSymbol)))
            return made;
    }
    return std::make_shared<DCEZoneUI>();
}

}  // namespace

DCEZone::DCEZone()
    : ModuleRoot(MakeZoneController,
                 {Kind::Zone, /*bReplaceOnBuild=*/false, /*bDisposeOnRelease=*/false}) {}

}  // namespace modules::dice
