/*
 * Registers the statistics view under its class name; its behaviour is inherited.
 */
#include "modules/dice/plugins/DCELProfileInfo.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCELProfileInfo", DCELProfileInfo);

}  // namespace modules::dice
