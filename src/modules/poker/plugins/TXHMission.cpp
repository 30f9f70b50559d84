/*
 * Registers the mission document by name and hands its base a TXHLMissionUI plugin view made for
 * kViewSymbol.
 */
#include "modules/poker/plugins/TXHMission.h"

#include "modules/poker/plugins/TXHLMissionUI.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHMission", TXHMission);

TXHMission::TXHMission() : MissionDocument(OrbAPI::MakePluginView<TXHLMissionUI>(kViewSymbol), "TXHMission") {}

}  // namespace modules::poker
