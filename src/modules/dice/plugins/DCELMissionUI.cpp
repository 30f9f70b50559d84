/*
 * Registers the mission view and hands its fixed settings to the shared base class.
 */
#include "modules/dice/plugins/DCELMissionUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCELMissionUI", DCELMissionUI);

DCELMissionUI::DCELMissionUI() : MissionViewBase({Finished::FunAd, WideButtons::UnlessCode2, true, true, " UI : DCELMissionUI"}) {}

}  // namespace modules::dice
