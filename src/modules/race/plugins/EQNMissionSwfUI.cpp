/*
 * Registers the mission package's root, which builds its EQMissionUI view through a factory bound
 * to the view's symbol.
 */
#include "modules/race/plugins/EQNMissionSwfUI.h"

#include "modules/race/plugins/EQMissionUI.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQNMissionSwfUI", EQNMissionSwfUI);

EQNMissionSwfUI::EQNMissionSwfUI() : MissionDocument(OrbAPI::MakePluginView<EQMissionUI>(kViewSymbol), "EQNMissionSwfUI") {}

}  // namespace modules::race
