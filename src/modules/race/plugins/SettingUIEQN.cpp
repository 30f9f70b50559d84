/*
 * Registers the settings view so it can be created by name.
 */
#include "modules/race/plugins/SettingUIEQN.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("SettingUIEQN", SettingUIEQN);

}  // namespace modules::race
