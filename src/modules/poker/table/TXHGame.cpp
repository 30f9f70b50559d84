/*
 * Gives ModuleRoot a factory for the table controller and adds one step to the start, the move of
 * the shell's message line. Everything after that step is left to ModuleRoot.
 */
#include "modules/poker/table/TXHGame.h"

#include <exception>
#include <memory>

#include "modules/poker/table/TXHGameUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGame", TXHGame);

namespace {

// The controller as the design draws it (its layers are the symbol's children); without the
// symbol, a bare controller.
std::shared_ptr<OrbAPI::EasyUI> MakeTableController() {
    // The drawn symbol is used only if its instance really is a TXHGameUI. A missing domain, a
    // missing definition or another type ends in the bare controller, so the result is never null.
    auto domain = rt::ApplicationDomain::current();
    if (domain && domain->hasDefinition(TXHGame::kControllerSymbol)) {
        if (auto made = std::dynamic_pointer_cast<TXHGameUI>(
                domain->instance(TXHGame::kControllerSymbol)))
            return made;
    }
    return std::make_shared<TXHGameUI>();
}

}  // namespace

TXHGame::TXHGame()
    : ModuleRoot(MakeTableController, {Kind::Game, /*bReplaceOnBuild=*/true, /*bDisposeOnRelease=*/true}) {
    ezPushDebugMeg("Proc == TXHGame : Init" + ezUITag());
}

void TXHGame::ezDoInit() {
    // An exception from the shell is logged and swallowed here, so that the module still starts.
    try {
        if (auto shell = ezGetMainLoop())
            shell->tryCallMethod("SetRTMsgPos", {rt::Value(rt::Json{{"x", 0}, {"y", 0}})});
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == ezDoInit SetRTMsgPos Error : " + std::string(e.what()) + ezUITag());
    }
    ModuleRoot::ezDoInit();
}

}  // namespace modules::poker
