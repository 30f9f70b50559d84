// The race game's fun-ad page, shown in the mission view once every step is done: one button that
// leaves the missions.
#pragma once

#include "OrbAPI/MissionViewBase.h"

namespace modules::race {

class EQNFunAdUI : public OrbAPI::FunAdBase {
    RT_OBJECT(EQNFunAdUI, OrbAPI::FunAdBase)

public:
    EQNFunAdUI() : FunAdBase(" UI : EQNFunAdUI") {}
    static void bindMembers(rt::ClassBinder<EQNFunAdUI>&) {}
};

}  // namespace modules::race
