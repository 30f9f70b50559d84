// Packet names with which a game zone is listed, entered and left through the gateway, with which
// the gateway starts or matches a table, and with which the race game server drives a race table.
// Data only: the race zone and race table modules use these names in their packets and cases.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/kernel/Object.h"

namespace ZoneData {

#define CASINO_ZONE_PROTOCOL_NAMES(X)                                                             \
    X(GCT2GWY_REQ_ZONE_LIST)                                                                      \
    X(GCT2GWY_REQ_ENTER_ZONE)                                                                     \
    X(GCT2GWY_NTF_LEAVE_ZONE) X(GCT2GWY_NTF_UPDATE_ZONE_PROFILE) X(GWY2GCT_RSP_ZONE_LIST)         \
        X(GWY2GCT_RSP_ENTER_ZONE) X(GWY2GCT_NTF_START_TABLE) X(GWY2GCT_RSP_MATCH_TABLE) X(        \
            LBY2GCT_RSP_ENTER_ZONE_PL) X(EQN2CLT_NTF_GAME_STATUS_PL) X(EQN2GCT_RSP_TABLEINFO_PL)  \
            X(EQN2CLT_NTF_START_BET_PL) X(EQN2CLT_NTF_STOP_BET_PL) X(EQN2CLT_NTF_START_RACE_PL)   \
                X(EQN2CLT_NTF_SHOW_REPLAY_PL) X(EQN2CLT_NTF_SHOW_RESULT_PL)                       \
                    X(EQN2CLT_NTF_BET_HIT_PL) X(EQN2CLT_RSP_PLAYER_BET_PL)                        \
                        X(EQN2CLT_NTF_JACKPOT_WATERLINE_PL) X(EQN2CLT_NTF_EVENT_RECORD_PL)        \
                            X(EQN2CLT_RSP_CANCEL_BET_PL) X(EQN2CLT_RSP_CANCEL_BETALL_PL)          \
                                X(EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL)                              \
                                    X(EQN2CLT_RSP_EXCHANGE_MONEY_PL) X(EQN2CLT_NTF_DISCONNECT_PL) \
                                        X(EQN2CLT_RSP_PLAYER_LIST_PL) X(EQN2CLT_NTF_HOT_HIT_PL)   \
                                            X(EQN2CLT_RSP_PLAYER_BETALL_PL)                       \
                                                X(ZON2GCT_RSP_PLAYERS_LIST_PL)

class ZoneProtocol : public rt::Object {
    RT_OBJECT(ZoneProtocol, rt::Object)

public:
#define CASINO_ZONE_PROTOCOL_DECLARE(name) static constexpr std::string_view name = #name;
    CASINO_ZONE_PROTOCOL_NAMES(CASINO_ZONE_PROTOCOL_DECLARE)
#undef CASINO_ZONE_PROTOCOL_DECLARE

    // The three zone replies; no router reads it.
    static const std::vector<std::string_view> ZONE_RSP_PACKET_LIST;

    // The shared table object, every constant and the list readable by name, none writable.
    static const std::shared_ptr<ZoneProtocol>& Table();
    static void bindMembers(rt::ClassBinder<ZoneProtocol>& b);

private:
    ZoneProtocol() = default;
};

}  // namespace ZoneData
