#include "MobileLobby/LobbyData/PacketRoute.h"

#include "MobileLobby/LobbyData/Protocol.h"

namespace MobileLobby::LobbyData {

namespace {

bool IsLobbyWork(std::string_view work) {
    return work == "LobbyUI" || work == "BackLobbyUI" || work == "GameUI";
}

RouteDecision RouteGateway(std::string_view proto, std::string_view work,
                           const RouteReceivers& present) {
    RouteDecision d;
    if (Protocol::InList(Protocol::LOGIN_RSP_PACKET_LIST, proto)) {
        d.loginController = work == "LoginUI" && present.loginController;
        return d;
    }
    if (Protocol::InList(Protocol::MAIN_RSP_PACKET_LIST, proto)) {
        const bool atTable = work == "GameUI";
        // Store offers make no sense over a running table.
        if (atTable && (proto == Protocol::DBA2GCT_NTF_SUPER_DISCOUNT_PL ||
                        proto == Protocol::DBA2GCT_NTF_DEPOSIT_PL)) {
            return d;
        }
        d.shellHandler = !IsUnhandledShellPacket(proto);
        d.gameModule = atTable && present.gameModule && proto == Protocol::DBA2GCT_NTF_ACTIVITY_PL;
        return d;
    }
    // General route.
    d.socialTalkModule = present.socialTalkModule;
    d.lobbyController = present.lobbyController && IsLobbyWork(work) &&
                        !(work == "GameUI" && proto == Protocol::GWY2GCT_RSP_MOBILE_RANK_LIST);
    d.gameModule = present.gameModule && work == "GameUI";
    return d;
}

RouteDecision RouteWebReply(std::string_view proto, std::string_view work,
                            const RouteReceivers& present) {
    RouteDecision d;
    d.lobbyController = present.lobbyController && IsLobbyWork(work) &&
                        Protocol::InList(Protocol::LOBBY_RSP_PACKET_LIST, proto);
    // At a table the table module sees every web reply with a "proto", whether the lobby list
    // names it or not; a reply without one (the reward replies) is the lobby's alone.
    d.gameModule = present.gameModule && work == "GameUI" && !proto.empty();
    return d;
}

RouteDecision RouteLobbyUnhandled(std::string_view proto, const RouteReceivers& present) {
    RouteDecision d;
    if (Protocol::InList(Protocol::SOCIAL_RSP_PACKET_LIST, proto)) {
        d.socialScreen = present.socialScreen;
    } else if (Protocol::InList(Protocol::PROFILE_RSP_PACKET_LIST, proto)) {
        d.profileScreen = present.profileScreen;
        return d;
    }
    // Everything without a case of its own, social packets included, also reaches the zone.
    d.zoneModule = present.zoneModule;
    return d;
}

}  // namespace

bool IsUnhandledShellPacket(std::string_view proto) {
    return proto == Protocol::GWY2GCT_NTF_CHAT_RESULT ||
           proto == Protocol::SVR2GWY_NTF_SYSTEM_ANNOUNCEMENT ||
           proto == Protocol::DBA2GCT_NTF_APPSFLYER_EVENT_PL;
}

RouteDecision RoutePacket(RouteSource source, std::string_view proto, std::string_view workName,
                          const RouteReceivers& present) {
    switch (source) {
        case RouteSource::Gateway:
            return RouteGateway(proto, workName, present);
        case RouteSource::WebReply:
            return RouteWebReply(proto, workName, present);
        case RouteSource::LobbyUnhandled:
            return RouteLobbyUnhandled(proto, present);
    }
    return {};
}

}  // namespace MobileLobby::LobbyData
