#include "modules/poker/plugins/TXHLSettingUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHLSettingUI", TXHLSettingUI);

void TXHLSettingUI::bindMembers(rt::ClassBinder<TXHLSettingUI>&) {}

}  // namespace modules::poker
