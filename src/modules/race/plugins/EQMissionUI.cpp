/*
 * Registers the mission view by name and sets the options in which it differs from its base.
 */
#include "modules/race/plugins/EQMissionUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQMissionUI", EQMissionUI);

EQMissionUI::EQMissionUI() : MissionViewBase({Finished::List, WideButtons::Never, false, false, " UI : EQMissionUI"}) {}

}  // namespace modules::race
