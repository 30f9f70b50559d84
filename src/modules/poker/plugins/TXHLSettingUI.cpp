/*
 * Registers the settings view by name; SettingViewBase does the work.
 */
#include "modules/poker/plugins/TXHLSettingUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHLSettingUI", TXHLSettingUI);

}  // namespace modules::poker
