// The poker table module's root, the only object the shell talks to: it makes the one table
// controller, passes the game hooks on to it, and takes it apart when the table is left (its
// release disposes the controller; a kept module makes a new one on its next show).
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/ModuleRoot.h"

namespace modules::poker {

class TXHGame : public OrbAPI::ModuleRoot {
    RT_OBJECT(TXHGame, OrbAPI::ModuleRoot)

public:
    static constexpr std::string_view g_sUIName = " TXHGame";
    // The controller's symbol in the module's design.
    static constexpr std::string_view kControllerSymbol = "TXHGameUI";

    TXHGame();
    static void bindMembers(rt::ClassBinder<TXHGame>&) {}
    std::string ezUITag() const override { return std::string(g_sUIName); }
    // The real-time message line moves to the top-left corner first, then the controller starts.
    void ezDoInit() override;
};

}  // namespace modules::poker
