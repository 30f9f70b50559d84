// The dice zone's packet names: one member per packet it sends or handles, holding the packet's
// "proto" on the wire, and the list of answer names the zone knows. Routing does not read the
// list: the lobby passes the zone every packet outside its own lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modules::dice {

struct DCEZoneProtocol {
    const std::string GCT2GWY_REQ_ZONE_LIST = "GCT2GWY_REQ_ZONE_LIST";
    const std::string GWY2GCT_RSP_ZONE_LIST = "GWY2GCT_RSP_ZONE_LIST";
    const std::string GCT2GWY_REQ_ENTER_ZONE = "GCT2GWY_REQ_ENTER_ZONE";
    const std::string GWY2GCT_RSP_ENTER_ZONE = "GWY2GCT_RSP_ENTER_ZONE";
    const std::string LBY2GCT_RSP_ENTER_ZONE_PL = "LBY2GCT_RSP_ENTER_ZONE_PL";
    const std::string GCT2ZON_REQ_MATCH_TABLE_PL = "GCT2ZON_REQ_MATCH_TABLE_PL";
    const std::string GCT2GWY_REQ_MATCH_TABLE = "GCT2GWY_REQ_MATCH_TABLE";
    const std::string GWY2GCT_RSP_MATCH_TABLE = "GWY2GCT_RSP_MATCH_TABLE";
    const std::string GCT2ZON_TABLE_LIST_PL = "GCT2ZON_TABLE_LIST_PL";
    const std::string GCT2GWY_REQ_TABLE_LIST = "GCT2GWY_REQ_TABLE_LIST";
    const std::string ZON2GCT_RSP_TABLE_LIST_PL = "ZON2GCT_RSP_TABLE_LIST_PL";
    const std::string GCT2ZON_NTF_PASSWORD = "GCT2ZON_NTF_PASSWORD";
    const std::string GCT2GWY_REQ_JOIN_TABLE = "GCT2GWY_REQ_JOIN_TABLE";
    const std::string ZON2GCT_RSP_JOIN_TABLE_PL = "ZON2GCT_RSP_JOIN_TABLE_PL";
    const std::string GWY2GCT_NTF_START_TABLE = "GWY2GCT_NTF_START_TABLE";
    const std::string GCT2GWY_NTF_UPDATE_ZONE_PROFILE = "GCT2GWY_NTF_UPDATE_ZONE_PROFILE";
    const std::string ZON2GCT_NTF_JP_TIP_PL = "ZON2GCT_NTF_JP_TIP_PL";
    const std::string GCT2GWY_NTF_LEAVE_ZONE = "GCT2GWY_NTF_LEAVE_ZONE";
    const std::string ICTRL2GCT_NTF_RE_ENTER_ICONTROL = "RE_ENTER_ICONTROL";
    const std::vector<std::string> ZONE_RSP_PACKET_LIST = {
        GWY2GCT_RSP_ZONE_LIST,     GWY2GCT_RSP_ENTER_ZONE,    LBY2GCT_RSP_ENTER_ZONE_PL,
        ZON2GCT_NTF_JP_TIP_PL,     ZON2GCT_RSP_TABLE_LIST_PL, ZON2GCT_RSP_JOIN_TABLE_PL,
        ICTRL2GCT_NTF_RE_ENTER_ICONTROL, GWY2GCT_NTF_START_TABLE};
};

// One table row of the last table list, in the server's order. The jackpot is 64-bit.
struct DCEZTableListParam {
    int32_t iPlayers = 0;
    std::string sZoneTableID;
    int32_t iStatus = 0;
    int32_t iNoLeopard = 0;
    int32_t iNoGoldDice = 0;
    int64_t iJackpot = 0;
};

}  // namespace modules::dice
