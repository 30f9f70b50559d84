// The dice table's packet names: one member per packet it sends or handles, under the table's
// local alias (the game server written "SRV"), holding the packet's "proto" on the wire; the
// names the dispatch takes; and the record of the last few round packets that goes into the
// table's report lines.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#define DCE_PROTOCOL_MEMBERS(X)                                                    \
    X(GCT2SRV_GAME_ACTION, "GCT2GWY_SLTGAME_ACTION")                               \
    X(GCT2SRV_REQ_TABLE_INFO, "GCT2GWY_REQ_TABLE_INFO")                            \
    X(SRV2GCT_RSP_TABLE_INFO, "DCE2GCT_RSP_TABLE_INFO_PL")                         \
    X(SRV2GCT_GAMEPLAY_ROLL_DICE_PL, "DCE2GCT_GAMEPLAY_ROLL_DICE_PL")              \
    X(SRV2GCT_GAMEPLAY_START2BET_PL, "DCE2GCT_GAMEPLAY_START2BET_PL")              \
    X(GCT2SRV_ACTION_EXCHANGE_PL, "GCT2DCE_ACTION_EXCHANGE_PL")                    \
    X(SRV2GCT_GAMEPLAY_UPDATE_MONEY_PL, "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL")        \
    X(GCT2SRV_ACTION_BET_PL, "GCT2DCE_ACTION_BET_PL")                              \
    X(SRV2GCT_GAMEPLAY_BET_PL, "DCE2GCT_GAMEPLAY_BET_PL")                          \
    X(SRV2GCT_GAMEPLAY_BET_LAG_PL, "DCE2GCT_GAMEPLAY_BET_LAG_PL")                  \
    X(SRV2GCT_GAMEPLAY_NONE_BET_PL, "DCE2GCT_GAMEPLAY_NONE_BET_PL")                \
    X(SRV2GCT_GAMEPLAY_PLAYER_RESULT_PL, "DCE2GCT_GAMEPLAY_PLAYER_RESULT_PL")      \
    X(SRV2GCT_GAMEPLAY_GAME_RESULT_PL, "DCE2GCT_GAMEPLAY_GAME_RESULT_PL")          \
    X(SRV2GCT_GAMEPLAY_SHOW_RESULT_PL, "DCE2GCT_GAMEPLAY_SHOW_RESULT_PL")          \
    X(GCT2SRV_ACTION_QUERY_DRAW_HISTORY_PL, "GCT2DCE_ACTION_QUERY_DRAW_HISTORY_PL") \
    X(SRV2GCT_GAMEPLAY_DRAW_HISTORY_PL, "DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL")        \
    X(SRV2GCT_GAMEPLAY_SYS_MSG_PL, "DCE2GCT_GAMEPLAY_SYS_MSG_PL")                  \
    X(SRV2GCT_NTF_LEAVE_TABLE, "GWY2GCT_NTF_LEAVE_TABLE")                          \
    X(GCT2SRV_NTF_LEAVE_TABLE, "GCT2GWY_NTF_LEAVE_TABLE")                          \
    X(GCT2SRV_ACTION_AUTO_PL, "GCT2DCE_ACTION_AUTO_PL")                            \
    X(SRV2GCT_GAMEPLAY_AUTO_PL, "DCE2GCT_GAMEPLAY_AUTO_PL")                        \
    X(SRV2GCT_NTF_ACTIVITY_PL, "DBA2GCT_NTF_ACTIVITY_PL")                          \
    X(SRV2GCT_RSP_MULTIPLE_INFO_PL, "DBA2GCT_RSP_MULTIPLE_INFO_PL")                \
    X(SRV2GCT_GAMEPLAY_JP_EXTRA_PL, "DCE2GCT_GAMEPLAY_JP_EXTRA_PL")

namespace modules::dice {

class DCEGameProtocol {
public:
    DCEGameProtocol();

#define DCE_PROTOCOL_DECLARE(name, wire) const std::string name = wire;
    DCE_PROTOCOL_MEMBERS(DCE_PROTOCOL_DECLARE)
#undef DCE_PROTOCOL_DECLARE

    // Every alias as (alias, wire name), in declaration order.
    std::vector<std::pair<std::string, std::string>> Members() const;

    // The names the table's dispatch handles, in its order.
    const std::vector<std::string> GAME_RSP_PACKET_LIST;
    bool IsGamePacket(const std::string& sProto) const;

    // Adds "[h:m:s]" + the packet's JSON text, dropping the oldest first when the record is full.
    void Record(int32_t iHours, int32_t iMinutes, int32_t iSeconds, const std::string& sPacketText);
    // The same stamped with the loop's local time.
    void Record(const std::string& sPacketText);

    // The last recorded received packet; the dispatch writes it after the handler has run.
    std::string sPrevProtocolName;
    const size_t sProtocolRecordMax = 5;
    std::deque<std::string> sProtocolRecordList;
};

}  // namespace modules::dice
