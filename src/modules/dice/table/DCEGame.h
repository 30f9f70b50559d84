// The dice table module's root, the only object the shell talks to at a dice table: it makes the
// one table controller, passes the game hooks on to it, and takes it apart when the table is
// left (its release disposes the controller; a kept module makes a new one on its next show).
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/ModuleRoot.h"

namespace modules::dice {

class DCEGame : public OrbAPI::ModuleRoot {
    RT_OBJECT(DCEGame, OrbAPI::ModuleRoot)

public:
    static constexpr std::string_view g_sUIName = " DCEGame";
    // The controller's symbol in the module's design.
    static constexpr std::string_view kControllerSymbol = "DCEGameUI";

    DCEGame();
    static void bindMembers(rt::ClassBinder<DCEGame>&) {}
    std::string ezUITag() const override { return std::string(g_sUIName); }
};

}  // namespace modules::dice
