// The race game's mission list: the step's rows and claim buttons, the medal and the level-up panel.
// Everything it does is the games' shared list design; this class gives its look and timing.
#pragma once

#include "OrbAPI/MissionInfoBase.h"

namespace modules::race {

class EQNMissionInfoUI : public OrbAPI::MissionInfoBase {
    RT_OBJECT(EQNMissionInfoUI, OrbAPI::MissionInfoBase)

public:
    EQNMissionInfoUI();
    static void bindMembers(rt::ClassBinder<EQNMissionInfoUI>&) {}
};

}  // namespace modules::race
