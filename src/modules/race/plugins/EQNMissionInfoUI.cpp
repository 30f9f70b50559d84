/*
 * Registers the mission list by name and hands its base the colours, timing and switches in one
 * positional set.
 */
#include "modules/race/plugins/EQNMissionInfoUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQNMissionInfoUI", EQNMissionInfoUI);

EQNMissionInfoUI::EQNMissionInfoUI() : MissionInfoBase({kGrey, kBlack, 2.5, true, false, true, " UI : EQNMissionInfoUI"}) {}

}  // namespace modules::race
