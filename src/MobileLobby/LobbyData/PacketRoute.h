// Who takes a received packet or web reply: the one routing decision of the client, made from the
// packet name, the work name and which receivers exist. It is pure (no state, no side effects): the
// shell's packet and web-reply routers and the lobby controller act on what it returns.
#pragma once

#include <cstdint>
#include <string_view>

namespace MobileLobby::LobbyData {

// Where the packet came in.
enum class RouteSource {
    Gateway,         // the shell's packet router
    WebReply,        // the shell's web-reply router (by "proto" of the reply; "" without one)
    LobbyUnhandled,  // the lobby controller, for a packet it has no case of its own for
};

// Receivers that exist at the moment of the decision.
struct RouteReceivers {
    bool loginController = false;
    bool socialTalkModule = false;
    bool lobbyController = false;
    bool gameModule = false;  // the table module
    bool socialScreen = false;
    bool profileScreen = false;
    bool zoneModule = false;  // the current game's zone module
};

// Receivers that take the packet, in the order they are to be called.
struct RouteDecision {
    bool loginController = false;
    bool shellHandler = false;  // the shell's own Pkt_<name>
    bool socialTalkModule = false;
    bool lobbyController = false;
    bool gameModule = false;
    bool socialScreen = false;
    bool profileScreen = false;
    bool zoneModule = false;

    // Nobody takes it: the router writes a debug line.
    bool dropped() const {
        return !(loginController || shellHandler || socialTalkModule || lobbyController ||
                 gameModule || socialScreen || profileScreen || zoneModule);
    }
    bool operator==(const RouteDecision&) const = default;
};

RouteDecision RoutePacket(RouteSource source, std::string_view proto, std::string_view workName,
                          const RouteReceivers& present);

// Names on the shell's list that the shell has no handler for: they stop at the shell.
bool IsUnhandledShellPacket(std::string_view proto);

}  // namespace MobileLobby::LobbyData
