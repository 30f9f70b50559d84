// The poker table's packet names: one text member per packet the table sends or handles, read by
// name, whose value is the packet's "proto" on the wire. Members keep the table's local aliases
// (the game server written "SRV", the client "GCT"); their values carry the real endpoint codes.
// It holds no behaviour: the dispatcher compares with the values, senders stamp them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/kernel/Object.h"

// Members whose value follows from the name: "SRV2GCT_" becomes "TXH2GCT_", "GCT2SRV_" becomes
// "GCT2TXH_", any other name is its own value.
#define TXH_PROTOCOL_RULE_MEMBERS(X)                                                      \
    X(SRV2GCT_RSP_RECONNECT_INFO_PL) X(GWY2GCT_RSP_MOBILE_RANK_LIST_TXH)                  \
    X(SRV2GCT_RSP_BUY_IN_THEN_SIT_PL) X(SRV2GCT_NTF_PLAYER_SIT_DOWN_PL)                   \
    X(SRV2GCT_NTF_PLAYER_BUY_IN_PL) X(SRV2GCT_NTF_UPDATE_MONEY_IN_POCKET_PL)              \
    X(SRV2GCT_RSP_BUY_IN_PL) X(SRV2GCT_RSP_STAND_UP_PL)                                   \
    X(SRV2GCT_NTF_RACE_SERVICE_FEE_FAIL_PL) X(SRV2GCT_NTF_RACE_SERVICE_FEE_SUCCESS_PL)    \
    X(SRV2GCT_NTF_START_HAND_PL) X(SRV2GCT_NTF_SHOW_DEALING_PL)                           \
    X(SRV2GCT_NTF_CANDIDATE_CARDS_PL) X(SRV2GCT_NTF_POCKET_CARDS_PL)                      \
    X(SRV2GCT_NTF_ALL_PLAYER_POCKET_CARDS_PL) X(SRV2GCT_NTF_POCKET_CARDS_SETTLED_PL)      \
    X(SRV2GCT_NTF_SUGGEST_BET_PL) X(SRV2GCT_RSP_SET_BET_STRATEGY_PL)                      \
    X(TXH2GCT_NTF_POT_WINNER_BOTS_PL) X(TXH2GCT_RSP_WEEKLY_POT_BOTS_PL)                   \
    X(SRV2GCT_NTF_YOUR_TURN_TO_BET_PL) X(SRV2GCT_NTF_SHOW_COUNTDOWN_PL)                   \
    X(SRV2GCT_NTF_SHOW_BET_PL) X(SRV2GCT_NTF_ALERT_PL)                                    \
    X(SRV2GCT_NTF_PLAYER_STAND_UP_PL) X(SRV2GCT_NTF_SHOW_POTS_PL)                         \
    X(SRV2GCT_NTF_ALLIN_PLAYER_POCKET_CARDS_PL) X(SRV2GCT_NTF_SHOW_FLOP_PL)               \
    X(SRV2GCT_NTF_SHOW_BEST_HAND_PL) X(SRV2GCT_NTF_SHOW_TURN_PL)                          \
    X(SRV2GCT_NTF_SHOW_RIVER_PL) X(SRV2GCT_NTF_SHOW_SHOWDOWN_PL)                          \
    X(SRV2GCT_NTF_PLEASE_BUY_IN_PL) X(SRV2GCT_NTF_RACE_WINNER_PRIZE_PL)                   \
    X(SRV2GCT_NTF_RACE_INFO_PL) X(SRV2GCT_NTF_PLAYER_ELIMINATE)                           \
    X(SRV2GCT_NTF_STOP_SURVIVED_PL) X(SRV2GCT_NTF_SURVIVED_PL)                            \
    X(SRV2GCT_NTF_FINAL_TABLE_PL) X(SRV2GCT_NTF_CONGRATS_WINNER_PL)                       \
    X(SRV2GCT_NTF_MERGE_TABLE_PL) X(SRV2GCT_NTF_SHOW_JP_BALANCE_PL)                       \
    X(SRV2GCT_NTF_PLAYER_GOT_JP_PL) X(SRV2GCT_NTF_PLAYER_LEAVE_PL)                        \
    X(SRV2GCT_RSP_CHANGE_TABLE_PL) X(SRV2GCT_NTF_BALANCE_TABLE_PL)                        \
    X(SRV2GCT_NTF_GUILD_RACE_INFO_PL) X(SRV2GCT_NTF_GUILD_WINNER_PRIZE_PL)                \
    X(SRV2GCT_NTF_SHOW_ADD_POINT_PL) X(SRV2GCT_NTF_PLAYER_ADD_FRIEND_PL)                  \
    X(SRV2GCT_NTF_TALK_PL) X(SRV2GCT_NTF_MOOD_PL) X(SRV2GCT_NTF_TONE_PL)                  \
    X(SRV2GCT_RSP_GIFT_STORE_INFO_PL) X(SRV2GCT_RSP_PLAYER_INFO_PL)                       \
    X(ZON2GCT_NTF_PREPARE_TO_START_RACE) X(SRV2GCT_RSP_RACE_REBUYIN_PL)                   \
    X(DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL) X(DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL)      \
    X(GCT2SRV_REQ_BUY_IN_THEN_SIT_PL) X(GCT2SRV_REQ_BUY_IN_PL)                            \
    X(GCT2SRV_REQ_STAND_UP_PL) X(GCT2SRV_NTF_MY_POCKET_CARDS_PL) X(GCT2SRV_NTF_BET_PL)    \
    X(GCT2SRV_NTF_SHOW_SHOWDOWN_COMPLETE_PL) X(GCT2SRV_REQ_CHANGE_TABLE_PL)               \
    X(GCT2SRV_REQ_RACE_REBUYIN_PL) X(GCT2SRV_REQ_SET_BET_STRATEGY_PL)                     \
    X(GCT2TXH_REQ_WEEKLY_POT_BOTS_PL) X(GCT2SRV_NTF_ADD_FRIEND_PL) X(GCT2SRV_NTF_TALK_PL) \
    X(GCT2SRV_NTF_BAN_TALK_PL) X(GCT2SRV_NTF_MOOD_PL) X(GCT2SRV_REQ_GIFT_STORE_INFO_PL)   \
    X(GCT2SRV_REQ_PLAYER_INFO_PL) X(GCT2GWY_REQ_COMMUNITY_LIST)                           \
    X(GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL) X(GCT2GWY_REQ_GAME2_DBAINFO)                     \
    X(GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL)

// Members whose wire name differs from what the rule would give.
#define TXH_PROTOCOL_FIXED_MEMBERS(X)                                       \
    X(GCT2SRV_GAME_ACTION, "GCT2GWY_ACTION")                                \
    X(GCT2SRV_REQ_RECONNECT_INFO, "GCT2GWY_REQ_RECONNECT_INFO")             \
    X(GCT2SRV_REQ_TABLE_INFO, "GCT2GWY_REQ_TABLE_INFO")                     \
    X(SRV2GCT_RSP_TABLE_INFO, "GWY2GCT_RSP_TABLE_INFO")                     \
    X(GCT2SRV_NTF_AUTO_BUY_IN, "GCT2TXH_NTF_AUTO_BUY_IN_PL")                \
    X(GCT2SRV_NTF_LEAVE_TABLE, "GCT2GWY_NTF_LEAVE_TABLE")                   \
    X(SRV2GCT_NTF_LEAVE_TABLE, "GWY2GCT_NTF_LEAVE_TABLE")                   \
    X(GCT2SRV_NTF_GIFT_PL, "GCT2TXH_REQ_GIFT_PL")                           \
    X(SRV2GCT_NTF_GIFT_PL, "TXH2GCT_RSP_GIFT_PL")                           \
    X(GCT2SRV_NTF_FB_WALL, "GCT2GWY_NTF_FB_WALL")                           \
    X(SRV2GCT_NTF_FB_WALL_PL, "GMS2GCT_NTF_FB_WALL_PL")                     \
    X(SRV2GCT_RSP_MEDAL_LIST, "GWY2GCT_RSP_MEDAL_LIST")                     \
    X(GCT2SRV_NTF_CHAT, "GCT2GWY_NTF_CHAT")                                 \
    X(SRV2GCT_NTF_LEVEL_UP_PL, "DBA2GCT_NTF_LEVEL_UP_PL")                   \
    X(SRV2GCT_NTF_ACHIEVEMENT_PL, "DBA2GCT_NTF_ACHIEVEMENT_PL")

namespace modules::poker {

class TXHGameProtocol : public rt::Object {
    RT_OBJECT(TXHGameProtocol, rt::Object)

public:
    TXHGameProtocol();
    static void bindMembers(rt::ClassBinder<TXHGameProtocol>& b);

    // The wire name the naming rule gives a member name.
    static std::string RuleValue(std::string_view sMember);
    // Every member as (name, value), in declaration order.
    std::vector<std::pair<std::string, std::string>> Members() const;

#define TXH_PROTOCOL_DECLARE_RULE(name) const std::string name;
#define TXH_PROTOCOL_DECLARE_FIXED(name, value) const std::string name;
    TXH_PROTOCOL_RULE_MEMBERS(TXH_PROTOCOL_DECLARE_RULE)
    TXH_PROTOCOL_FIXED_MEMBERS(TXH_PROTOCOL_DECLARE_FIXED)
#undef TXH_PROTOCOL_DECLARE_RULE
#undef TXH_PROTOCOL_DECLARE_FIXED

    // The last packet name the dispatcher recorded; only the dispatcher writes it.
    std::string sPrevProtocolName;
};

}  // namespace modules::poker
