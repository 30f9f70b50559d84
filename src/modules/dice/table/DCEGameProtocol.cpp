/*
 * Fills the list of packet names the table accepts, lists the aliases with their wire names, and
 * keeps the short packet record. The names come from DCE_PROTOCOL_MEMBERS, so a packet added there
 * reaches Members at once, but IsGamePacket knows it only after it is also put in the list below.
 */
#include "modules/dice/table/DCEGameProtocol.h"

#include <algorithm>

#include "runtime/kernel/EventLoop.h"

namespace modules::dice {

// The list copies the name members, which works because they are declared, and so built, before
// it. Declaring it above them would read strings not yet built.
DCEGameProtocol::DCEGameProtocol()
    : GAME_RSP_PACKET_LIST{SRV2GCT_GAMEPLAY_START2BET_PL,     SRV2GCT_GAMEPLAY_ROLL_DICE_PL,
                           SRV2GCT_GAMEPLAY_AUTO_PL,          SRV2GCT_GAMEPLAY_UPDATE_MONEY_PL,
                           SRV2GCT_GAMEPLAY_DRAW_HISTORY_PL,  SRV2GCT_GAMEPLAY_SYS_MSG_PL,
                           SRV2GCT_GAMEPLAY_BET_PL,           SRV2GCT_GAMEPLAY_NONE_BET_PL,
                           SRV2GCT_GAMEPLAY_BET_LAG_PL,       SRV2GCT_GAMEPLAY_PLAYER_RESULT_PL,
                           SRV2GCT_GAMEPLAY_GAME_RESULT_PL,   SRV2GCT_GAMEPLAY_SHOW_RESULT_PL,
                           SRV2GCT_GAMEPLAY_JP_EXTRA_PL,      SRV2GCT_RSP_TABLE_INFO,
                           SRV2GCT_NTF_ACTIVITY_PL,           SRV2GCT_RSP_MULTIPLE_INFO_PL,
                           SRV2GCT_NTF_LEAVE_TABLE} {}

std::vector<std::pair<std::string, std::string>> DCEGameProtocol::Members() const {
    std::vector<std::pair<std::string, std::string>> out;
#define DCE_PROTOCOL_LIST(name, wire) out.emplace_back(#name, name);
    DCE_PROTOCOL_MEMBERS(DCE_PROTOCOL_LIST)
#undef DCE_PROTOCOL_LIST
    return out;
}

bool DCEGameProtocol::IsGamePacket(const std::string& sProto) const {
    return std::find(GAME_RSP_PACKET_LIST.begin(), GAME_RSP_PACKET_LIST.end(), sProto) !=
           GAME_RSP_PACKET_LIST.end();
}

// Making room before the append keeps the record at five entries. Parts are not padded: 9, 5, 3
// gives "[9:5:3]".
void DCEGameProtocol::Record(int32_t iHours, int32_t iMinutes, int32_t iSeconds,
                             const std::string& sPacketText) {
    while (sProtocolRecordList.size() >= sProtocolRecordMax) sProtocolRecordList.pop_front();
    sProtocolRecordList.push_back("[" + std::to_string(iHours) + ":" + std::to_string(iMinutes) + ":" +
                                  std::to_string(iSeconds) + "]" + sPacketText);
}

void DCEGameProtocol::Record(const std::string& sPacketText) {
    const rt::LocalTime t = rt::EventLoop::current().clock().localTime();
    Record(t.hours, t.minutes, t.seconds, sPacketText);
}

}  // namespace modules::dice
