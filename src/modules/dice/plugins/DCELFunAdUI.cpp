/*
 * Registers the fun-ad page under its class name; its behaviour is inherited.
 */
#include "modules/dice/plugins/DCELFunAdUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCELFunAdUI", DCELFunAdUI);

}  // namespace modules::dice
