// The poker game's fun-ad page, shown in the mission view once every step is done: one button that
// leaves the missions.
#pragma once

#include "OrbAPI/MissionViewBase.h"

namespace modules::poker {

class TXHLFunAdUI : public OrbAPI::FunAdBase {
    RT_OBJECT(TXHLFunAdUI, OrbAPI::FunAdBase)

public:
    TXHLFunAdUI() : FunAdBase(" UI : TXHLFunAdUI") {}
    static void bindMembers(rt::ClassBinder<TXHLFunAdUI>&) {}
};

}  // namespace modules::poker
