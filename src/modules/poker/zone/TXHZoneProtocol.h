// The poker zone's packet names: one text member per packet the zone sends, handles or knows of,
// each holding its own name, which is the packet's "proto" on the wire. The zone controller holds
// one and stamps and compares packets with it; it holds no behaviour and nothing changes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/kernel/Object.h"

#define TXH_ZONE_PROTOCOL_MEMBERS(X)                                                          \
    X(GCT2GWY_REQ_ZONE_LIST) X(GWY2GCT_RSP_ZONE_LIST) X(GCT2GWY_REQ_ENTER_ZONE)               \
    X(GWY2GCT_RSP_ENTER_ZONE) X(LBY2GCT_RSP_ENTER_ZONE_PL) X(GCT2ZON_REQ_MATCH_TABLE_PL)      \
    X(GCT2GWY_REQ_MATCH_TABLE) X(GWY2GCT_RSP_MATCH_TABLE) X(ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL) \
    X(GCT2GWY_REQ_COMMUNITY_LIST) X(GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL)                        \
    X(GWY2GCT_RSP_MOBILE_RANK_LIST_TXH) X(GCT2ZON_TABLE_LIST_PL) X(GCT2GWY_REQ_TABLE_LIST)    \
    X(ZON2GCT_RSP_TABLE_LIST_PL) X(GCT2ZON_NTF_PASSWORD) X(GCT2GWY_REQ_JOIN_TABLE)            \
    X(ZON2GCT_RSP_JOIN_TABLE_PL) X(GCT2GWY_REQ_LEAVE_WAITTABLE) X(GWY2GCT_RSP_LEAVE_WAITTABLE) \
    X(GWY2GCT_NTF_START_TABLE) X(GWY2GCT_NTF_ZONE_WAR_STATUS)                                 \
    X(GCT2GWY_NTF_UPDATE_ZONE_PROFILE) X(ZON2GCT_NTF_JP_TIP_PL) X(GCT2GWY_NTF_LEAVE_ZONE)     \
    X(GCT2GWY_REQ_TABLE_LIST_INFO) X(TXH2GCT_RSP_TABLE_LIST_INFO_PL)                          \
    X(GCT2ZON_REQ_TXH_RACE_REGISTER_PL) X(ZON2GCT_RSP_TXH_RACE_REGISTER_PL)                   \
    X(GCT2ZON_REQ_TXH_RACE_QUIT_PL) X(ZON2GCT_RSP_TXH_RACE_QUIT_PL)                           \
    X(GCT2ZON_REQ_SERVERTIME_PL) X(ZON2GCT_RSP_SERVERTIME_PL) X(GCT2GWY_REQ_RACE_RANK)        \
    X(GWY2GCT_RSP_RACE_RANK) X(ZON2GCT_NTF_PREPARE_TO_START_RACE) X(GCT2GWY_REQ_ZON_PAYLOAD)  \
    X(GCT2GWY_ACTION_XYZ) X(GCT2TXH_REQ_WEEKLY_POT_BOTS_PL)                                   \
    X(TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY) X(TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY)     \
    X(GCT2TXH_REQ_10W_3W_COIN_PL_IN_LOBBY) X(TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY)

namespace modules::poker {

class TXHZoneProtocol : public rt::Object {
    RT_OBJECT(TXHZoneProtocol, rt::Object)

public:
    TXHZoneProtocol();
    static void bindMembers(rt::ClassBinder<TXHZoneProtocol>& b);

    // Every member as (name, value), in the table's order.
    std::vector<std::pair<std::string, std::string>> Members() const;

#define TXH_ZONE_PROTOCOL_DECLARE(name) const std::string name;
    TXH_ZONE_PROTOCOL_MEMBERS(TXH_ZONE_PROTOCOL_DECLARE)
#undef TXH_ZONE_PROTOCOL_DECLARE
};

}  // namespace modules::poker
