// The poker game's mission view: the mission list, the fun-ad page, claims through the lobby.
// It runs the games' shared mission-view design; this class gives its finished-steps page and fit.
#pragma once

#include "OrbAPI/MissionViewBase.h"

namespace modules::poker {

class TXHLMissionUI : public OrbAPI::MissionViewBase {
    RT_OBJECT(TXHLMissionUI, OrbAPI::MissionViewBase)

public:
    TXHLMissionUI();
    static void bindMembers(rt::ClassBinder<TXHLMissionUI>&) {}
};

}  // namespace modules::poker
