/*
 * Registers the settings document by name and hands its base a TXHLSettingUI plugin view made for
 * kViewSymbol.
 */
#include "modules/poker/plugins/TXHSetting.h"

#include "modules/poker/plugins/TXHLSettingUI.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHSetting", TXHSetting);

TXHSetting::TXHSetting() : PluginDocument(OrbAPI::MakePluginView<TXHLSettingUI>(kViewSymbol), "TXHSetting") {}

}  // namespace modules::poker
