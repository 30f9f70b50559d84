#include "modules/dice/table/DCEGame.h"

#include <memory>

#include "modules/dice/table/DCEGameUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGame", DCEGame);

namespace {

// The controller as the design draws it (its layers are the symbol's children); without the
// symbol, a bare controller.
std::shared_ptr<OrbAPI::EasyUI> MakeTableController() {
    auto domain = rt::ApplicationDomain::current();
    if (domain && domain->hasDefinition(DCEGame::kControllerSymbol)) {
        if (auto made = std::dynamic_pointer_cast<DCEGameUI>(
                domain->instance(DCEGame::kControllerSymbol)))
            return made;
    }
    return std::make_shared<DCEGameUI>();
}

}  // namespace

// A kept module's BuildSWFUI keeps a controller it still has; its release disposes it.
DCEGame::DCEGame()
    : ModuleRoot(MakeTableController,
                 {Kind::Game, /*bReplaceOnBuild=*/false, /*bDisposeOnRelease=*/true}) {
    ezPushDebugMeg("Proc == DCEGame : Init" + ezUITag());
}

}  // namespace modules::dice
