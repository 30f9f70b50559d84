// The poker game's mission list: the step's rows and claim buttons, the medal and the level-up panel.
// Everything it does is the games' shared list design; this class gives its look and timing.
#pragma once

#include "OrbAPI/MissionInfoBase.h"

namespace modules::poker {

class TXHLMissionInfoUI : public OrbAPI::MissionInfoBase {
    RT_OBJECT(TXHLMissionInfoUI, OrbAPI::MissionInfoBase)

public:
    TXHLMissionInfoUI();
    static void bindMembers(rt::ClassBinder<TXHLMissionInfoUI>&) {}
};

}  // namespace modules::poker
