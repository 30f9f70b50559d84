// The poker zone module's root, the object the lobby holds and calls by hook name: it makes the
// one zone controller, shows it while the root is on the display and passes the zone hooks on to
// it. The controller lives across trips to a table; only a final release (a change of game) drops
// it, and a kept module makes a new one on its next BuildSWFUI.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/ModuleRoot.h"

namespace modules::poker {

class TXHZone : public OrbAPI::ModuleRoot {
    RT_OBJECT(TXHZone, OrbAPI::ModuleRoot)

public:
    static constexpr std::string_view g_sUIName = " TXHZone";
    // The controller's symbol in the module's design.
    static constexpr std::string_view kControllerSymbol = "TXHZoneUI";

    TXHZone();
    static void bindMembers(rt::ClassBinder<TXHZone>&) {}
    std::string ezUITag() const override { return std::string(g_sUIName); }
};

}  // namespace modules::poker
