// The dice game's mission list: the step's rows and claim buttons, the medal and the level-up panel.
// Everything it does is the games' shared list design; this class gives its look and timing.
#pragma once

#include "OrbAPI/MissionInfoBase.h"

namespace modules::dice {

class DCELMissionInfoUI : public OrbAPI::MissionInfoBase {
    RT_OBJECT(DCELMissionInfoUI, OrbAPI::MissionInfoBase)

public:
    DCELMissionInfoUI();
    static void bindMembers(rt::ClassBinder<DCELMissionInfoUI>&) {}
};

}  // namespace modules::dice
