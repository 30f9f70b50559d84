/*
 * Registers the mission document and gives its base the DCELMissionUI view, made with kViewSymbol
 * as its symbol.
 */
#include "modules/dice/plugins/DCEMission.h"

#include "modules/dice/plugins/DCELMissionUI.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEMission", DCEMission);

DCEMission::DCEMission() : MissionDocument(OrbAPI::MakePluginView<DCELMissionUI>(kViewSymbol), "DCEMission") {}

}  // namespace modules::dice
