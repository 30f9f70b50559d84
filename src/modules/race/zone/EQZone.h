// The race zone module's root, which the lobby finds as the loaded zone module: it keeps its one
// zone controller across the trips to a table (taking the module off the stage only releases
// it), passes the lobby's zone hooks on, and makes a new controller on BuildSWFUI after DisposeUI.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/ModuleRoot.h"

namespace modules::race {

class EQZone : public OrbAPI::ModuleRoot {
    RT_OBJECT(EQZone, OrbAPI::ModuleRoot)

public:
    EQZone();
    static void bindMembers(rt::ClassBinder<EQZone>&) {}
    std::string ezUITag() const override { return " EQZone"; }
};

}  // namespace modules::race
