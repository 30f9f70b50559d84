/*
 * Registers the mission list by name and passes its fixed look and timing settings to
 * MissionInfoBase.
 */
#include "modules/poker/plugins/TXHLMissionInfoUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHLMissionInfoUI", TXHLMissionInfoUI);

TXHLMissionInfoUI::TXHLMissionInfoUI() : MissionInfoBase({kGrey, kBlack, 4, false, true, false, " UI : TXHLMissionInfoUI"}) {}

}  // namespace modules::poker
