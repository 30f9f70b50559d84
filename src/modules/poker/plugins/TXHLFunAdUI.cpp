/*
 * Registers the fun-ad page by name; its behaviour comes from FunAdBase.
 */
#include "modules/poker/plugins/TXHLFunAdUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHLFunAdUI", TXHLFunAdUI);

}  // namespace modules::poker
