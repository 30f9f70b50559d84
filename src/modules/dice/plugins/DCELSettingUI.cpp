/*
 * Registers the settings view under its class name; its behaviour is inherited.
 */
#include "modules/dice/plugins/DCELSettingUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCELSettingUI", DCELSettingUI);

}  // namespace modules::dice
