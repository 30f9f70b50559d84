/*
 * Registers the settings document and gives its base the DCELSettingUI view, made with kViewSymbol
 * as its symbol.
 */
#include "modules/dice/plugins/DCESetting.h"

#include "modules/dice/plugins/DCELSettingUI.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCESetting", DCESetting);

DCESetting::DCESetting() : PluginDocument(OrbAPI::MakePluginView<DCELSettingUI>(kViewSymbol), "DCESetting") {}

}  // namespace modules::dice
