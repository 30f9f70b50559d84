/*
 * Registers the gift clip by class name, parks it on its first picture at construction and writes
 * a debug line, ending in its tag, at each lifecycle step.
 */
#include "modules/poker/table/TXHGiftAnimeUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGiftAnimeUI", TXHGiftAnimeUI);

TXHGiftAnimeUI::TXHGiftAnimeUI() { stop(); }

void TXHGiftAnimeUI::bindMembers(rt::ClassBinder<TXHGiftAnimeUI>&) {}

void TXHGiftAnimeUI::ezDoInit() { ezPushDebugMeg("Proc == ezDoInit" + ezUITag()); }

void TXHGiftAnimeUI::ezDoRelease() { ezPushDebugMeg("Proc == ezDoRelease" + ezUITag()); }

void TXHGiftAnimeUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    // sName only reaches the debug line.
    ezDisposeUI(ezUITag());
}

}  // namespace modules::poker
