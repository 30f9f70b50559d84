/*
 * Registers the mission view by name and passes its fixed layout choices to MissionViewBase.
 */
#include "modules/poker/plugins/TXHLMissionUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHLMissionUI", TXHLMissionUI);

TXHLMissionUI::TXHLMissionUI() : MissionViewBase({Finished::List, WideButtons::Always, true, false, " UI : TXHLMissionUI"}) {}

}  // namespace modules::poker
