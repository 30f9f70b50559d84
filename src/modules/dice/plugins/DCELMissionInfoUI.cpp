/*
 * Registers the mission list and hands its fixed settings to the shared base class.
 */
#include "modules/dice/plugins/DCELMissionInfoUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCELMissionInfoUI", DCELMissionInfoUI);

DCELMissionInfoUI::DCELMissionInfoUI() : MissionInfoBase({kBlack, kGrey, 4, false, true, false, " UI : DCELMissionInfoUI"}) {}

}  // namespace modules::dice
