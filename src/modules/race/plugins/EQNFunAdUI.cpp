/*
 * Registers the fun-ad page so it can be created by name.
 */
#include "modules/race/plugins/EQNFunAdUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQNFunAdUI", EQNFunAdUI);

}  // namespace modules::race
