// The demo world's module classes: small stand-ins for a game's lobby modules (lobby background,
// zone), a table module and the social talk, until their own modules exist
// (the poker table and the dice and race games' zones and tables are the client's own).
// Each is the root class of a demo module package (assets/packages/demo_*.json) that the demo patch
// server hands out (testkit/DemoGames); the lobby loads them through its picture loaders like any
// module. They offer only the hooks the lobby calls on its road into a game.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace testkit {

struct DemoModules {
    DemoModules() = delete;
    // Registers the root classes by their package names; a second call changes nothing.
    static void Register();

    // Told when a demo zone module is asked for its zone list (the game is entered then), with
    // the game code of the module's game.
    static inline std::function<void(const std::string& sGameType)> onZoneListAsked;
    // Told when a demo zone module has the gateway's zone list, with the number of zones.
    static inline std::function<void(const std::string& sGameType, size_t iZones)> onZoneList;
};

}  // namespace testkit
