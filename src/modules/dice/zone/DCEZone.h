// The dice zone module's root, which the lobby finds as the loaded zone module: it keeps its one
// zone controller across the trips to a table (taking the module off the stage only releases
// it), passes the lobby's zone hooks on, and makes a new controller on BuildSWFUI after DisposeUI.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/ModuleRoot.h"

namespace modules::dice {

class DCEZone : public OrbAPI::ModuleRoot {
    RT_OBJECT(DCEZone, OrbAPI::ModuleRoot)

public:
    static constexpr std::string_view kControllerSymbol = "DCEZoneUI";
    DCEZone();
    static void bindMembers(rt::ClassBinder<DCEZone>&) {}
    std::string ezUITag() const override { return " DCEZone"; }
};

}  // namespace modules::dice
