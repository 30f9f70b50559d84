// The dice game's fun-ad page, shown in the mission view once every step is done: one button that
// leaves the missions.
#pragma once

#include "OrbAPI/MissionViewBase.h"

namespace modules::dice {

class DCELFunAdUI : public OrbAPI::FunAdBase {
    RT_OBJECT(DCELFunAdUI, OrbAPI::FunAdBase)

public:
    DCELFunAdUI() : FunAdBase(" UI : DCELFunAdUI") {}
    static void bindMembers(rt::ClassBinder<DCELFunAdUI>&) {}
};

}  // namespace modules::dice
