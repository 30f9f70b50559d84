#include "modules/poker/zone/TXHZone.h"

#include <memory>

#include "modules/poker/zone/TXHZoneUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZone", TXHZone);

namespace {

// The controller as the design draws it (its screens are the symbol's children); without the
// symbol, a bare controller.
std::shared_ptr<OrbAPI::EasyUI> MakeZoneController() {
    auto domain = rt::ApplicationDomain::current();
    if (domain && domain->hasDefinition(TXHZone::kControllerSymbol)) {
        if (auto made = std::dynamic_pointer_cast<TXHZoneUI>(
                domain->instance(TXHZone::kControllerSymbol)))
            return made;
    }
    return std::make_shared<TXHZoneUI>();
}

}  // namespace

TXHZone::TXHZone()
    : ModuleRoot(MakeZoneController,
                 {Kind::Zone, /*bReplaceOnBuild=*/false, /*bDisposeOnRelease=*/false}) {
    ezPushDebugMeg("Proc == TXHZone : Init" + ezUITag());
}

}  // namespace modules::poker
