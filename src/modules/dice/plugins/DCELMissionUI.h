// The dice game's mission view: the mission list, the fun-ad page once every step is done, claims.
// It runs the games' shared mission-view design; this class gives its finished-steps page and fit.
#pragma once

#include "OrbAPI/MissionViewBase.h"

namespace modules::dice {

class DCELMissionUI : public OrbAPI::MissionViewBase {
    RT_OBJECT(DCELMissionUI, OrbAPI::MissionViewBase)

public:
    DCELMissionUI();
    static void bindMembers(rt::ClassBinder<DCELMissionUI>&) {}
};

}  // namespace modules::dice
