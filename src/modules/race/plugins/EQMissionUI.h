// The race game's mission view: the mission list, the fun-ad page, claims through the lobby.
// It runs the games' shared mission-view design; this class gives its finished-steps page and fit.
#pragma once

#include "OrbAPI/MissionViewBase.h"

namespace modules::race {

class EQMissionUI : public OrbAPI::MissionViewBase {
    RT_OBJECT(EQMissionUI, OrbAPI::MissionViewBase)

public:
    EQMissionUI();
    static void bindMembers(rt::ClassBinder<EQMissionUI>&) {}
};

}  // namespace modules::race
