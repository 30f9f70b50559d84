/*
 * Writes a debug line for each lifecycle hook of the soldier clip; init and release do nothing
 * else, while DisposeUI also passes the clip's tag to ezDisposeUI.
 */
#include "modules/poker/table/TXHGRaiderAnime.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGRaiderAnime", TXHGRaiderAnime);

void TXHGRaiderAnime::bindMembers(rt::ClassBinder<TXHGRaiderAnime>&) {}

void TXHGRaiderAnime::ezDoInit() { ezPushDebugMeg("Proc == ezDoInit" + ezUITag()); }

void TXHGRaiderAnime::ezDoRelease() { ezPushDebugMeg("Proc == ezDoRelease" + ezUITag()); }

void TXHGRaiderAnime::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    ezDisposeUI(ezUITag());
}

}  // namespace modules::poker
