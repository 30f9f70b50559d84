// The packet-name table of the main application and its routing lists: every gateway packet name
// the shell, the login and lobby controllers and the lobby screens build or recognise, and the tags
// of four web requests. It holds data only; who handles a received packet is decided by
// PacketRoute.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData {

// Every name whose value is the name itself (GCT2SRV_REQ_LOG is the one exception, below).
#define CASINO_PROTOCOL_NAMES(X)                                                                   \
    /* GCT2GWY */                                                                                  \
    X(GCT2GWY_REQ_PUBLIC_KEY)                                                                      \
    X(GCT2GWY_REQ_LOGIN)                                                                           \
    X(GCT2GWY_NTF_LOGOUT)                                                                          \
    X(GCT2GWY_NTF_ADD_FRIEND) X(GCT2GWY_RSP_BE_ADDED_FRIEND) X(GCT2GWY_NTF_CHAT) X(                \
        GCT2GWY_REQ_LOUDHAILER) X(GCT2GWY_REQ_UPDATE_APP_REGISTER_ID) X(GCT2GWY_REQ_GUILD_LINE)    \
        X(GCT2GWY_RSP_RECEIVE_COIN) X(GCT2GWY_REQ_ADD_NEWBIE_GUILD) X(GCT2GWY_NTF_RED_ENVELOPE)    \
            X(GCT2GWY_REQ_CCU) X(GCT2GWY_REQ_ENTER_BANK) X(GCT2GWY_REQ_PASSWORD_HINT)              \
                X(GCT2GWY_REQ_DBAINFO) X(GCT2GWY_REQ_GAME2_DBAINFO) X(GCT2GWY_REQ_REENTER_TABLE)   \
                    X(GCT2GWY_REQ_GAME_LIST) X(GCT2GWY_REQ_ENTER_GAME) X(GCT2GWY_REQ_PLAYERINFO)   \
                        X(GCT2GWY_NTF_UPDATE_ZONE_PROFILE) X(GCT2GWY_REQ_GET_PRIZE)                \
                            X(GCT2GWY_REQ_ACTIVITY_ZONE_LIST) X(GCT2GWY_REQ_COMMUNITY_LIST)        \
                                X(GCT2GWY_REQ_BANK_LOGIN) X(GCT2GWY_REQ_BANK_SET_PASS)             \
                                    X(GCT2GWY_REQ_ENTER_TRANSFER_SEND) X(GCT2GWY_NTF_BANK_LOGOUT)  \
                                        X(GCT2GWY_REQ_TRANSFER_LIMIT) X(                           \
                                            GCT2GWY_REQ_BANK_RECEIVER_LIST)                        \
                                            X(GCT2GWY_NTF_LEAVE_TRANSFER) X(GCT2GWY_REQ_SEND_COIN) \
                                                X(GCT2GWY_REQ_LOGIN_ANNOUNCE)                      \
                                                    X(GCT2GWY_REQ_LOT_SEQ_NO) /* GWY2GCT */        \
        X(GWY2GCT_RSP_PUBLIC_KEY) X(GWY2GCT_RSP_LOGIN) X(GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN)       \
            X(GWY2GCT_NTF_GMS_DISCONNECTED) X(GWY2GCT_NTF_YOU_ARE_BANNED)                          \
                X(GWY2GCT_NTF_ZON_DISCONNECTED) X(GWY2GCT_REQ_BE_ADDED_FRIEND)                     \
                    X(GWY2GCT_NTF_BULLETIN) X(GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT)                     \
                        X(GWY2GCT_NTF_JACKPOT) X(GWY2GCT_RSP_UPDATE_APP_REGISTER_ID)               \
                            X(GWY2GCT_REQ_RECEIVE_COIN) X(GWY2GCT_RSP_CCU)                         \
                                X(GWY2GCT_RSP_SEND_COIN) X(GWY2GCT_NTF_TRANSFER_TIMEOUT)           \
                                    X(GWY2GCT_NTF_BANK_IDLE_KICK) X(GWY2GCT_NTF_LOUDHAILER)        \
                                        X(GWY2GCT_RSP_LOUDHAILER) X(GWY2GCT_NTF_CHAT_RESULT)       \
                                            X(GWY2GCT_RSP_REENTER_TABLE) X(GWY2GCT_RSP_GAME_LIST)  \
                                                X(GWY2GCT_RSP_ENTER_GAME)                          \
                                                    X(GWY2GCT_RSP_ACTIVITY_ZONE_LIST)              \
                                                        X(GWY2GCT_RSP_ZONE_LIST)                   \
                                                            X(GWY2GCT_RSP_MOBILE_RANK_LIST)        \
                                                                X(GWY2GCT_NTF_CHAT) /* DBA2GCT */  \
        X(DBA2GCT_RSP_LOGIN_PART_2_PL) X(DBA2GCT_NTF_DEPOSIT_PL)                                   \
            X(DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL) X(DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL)                  \
                X(DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL) X(DBA2GCT_NTF_RED_ENVELOPE_PL)                  \
                    X(DBA2GCT_NTF_RED_ENVELOPE_MSG_PL) X(DBA2GCT_NTF_SUPER_DISCOUNT_PL)            \
                        X(DBA2GCT_RSP_LUCKY_DRAW_PL) X(DBA2GCT_NTF_ACTIVITY_PL)                    \
                            X(DBA2GCT_RSP_LUCKY_DRAW_AMOUNT_PL) X(DBA2GCT_RSP_TRANSFER_LIMIT_PL)   \
                                X(DBA2GCT_NTF_APPSFLYER_EVENT_PL) X(DBA2GCT_RSP_PLAYERINFO_PL)     \
                                    X(DBA2GCT_RSP_MULTIPLE_INFO_PL) X(DBA2GCT_RSP_COIN_HARVEST_PL) \
                                        X(DBA2GCT_RSP_CHICKEN_COIN_PL) /* BNK2GCT */               \
        X(BNK2GCT_NTF_TRANSFER_COMPLETE_PL) X(BNK2GCT_RSP_ENTER_BANK_PL)                           \
            X(BNK2GCT_RSP_PASSWORD_HINT_PL) X(BNK2GCT_RSP_BANK_LOGIN_PL)                           \
                X(BNK2GCT_RSP_RECEIVER_LIST_PL)                                                    \
                    X(BNK2GCT_RSP_BANK_SET_PASS_PL) /* GCT2DBA bodies */                           \
        X(GCT2DBA_NTF_RED_ENVELOPE_PL) X(GCT2DBA_REQ_LUCKY_DRAW_PL)                                \
            X(GCT2DBA_REQ_MULTIPLE_INFO_PL) X(GCT2DBA_REQ_COIN_HARVEST_PL)                         \
                X(GCT2DBA_REQ_CHICKEN_COIN_PL) /* GCT2WEB request tags and WEB2GCT replies */      \
        X(GCT2WEB_QUIT_GUILD) X(GCT2WEB_REQ_INVITE_CODE) X(GCT2WEB_ACCOUNT_INFO)                   \
            X(GCT2WEB_REQ_PLAYERINFO) X(WEB2GCT_QUIT_GUILD) X(WEB2GCT_ACCOUNT_INFO)                \
                X(WEB2GCT_RSP_INVITE_CODE) X(WEB2GCT_RSP_PLAYERINFO)                               \
                    X(WEB2GCT_NTF_UPDATE_PLAYERINFO_PL) /* MCI2GCT, MAH2GCT */                     \
        X(MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL) X(MCI2GCT_RSP_MOBILE_GUILD_LIST_PL)                   \
            X(MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL) X(MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL)       \
                X(MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL) /* keep-alive and the core's own */     \
        X(GCT2SRV_NTF_PING) X(CLT2SVR_REQ_PING) X(SVR2CLT_RSP_PING)                                \
            X(GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL) /* one name each */                               \
        X(GMS2GCT_SYSMSG_PL) X(SVR2GCT_NTF_POPUP_MSG_PL) X(GCL2GCT_RSP_GUILD_LINE_PL)              \
            X(SVR2GWY_NTF_SYSTEM_ANNOUNCEMENT)

class Protocol : public rt::Object {
    RT_OBJECT(Protocol, rt::Object)

public:
    using NameList = std::vector<std::string_view>;

    // ---- packet names ----------------------------------------------------------------------
#define CASINO_PROTOCOL_DECLARE(name) static constexpr std::string_view name = #name;
    CASINO_PROTOCOL_NAMES(CASINO_PROTOCOL_DECLARE)
#undef CASINO_PROTOCOL_DECLARE
    // The server-log report travels under the gateway's name; no packet of this name is ever sent.
    static constexpr std::string_view GCT2SRV_REQ_LOG = "GCT2GWY_REQ_LOG";

    // ---- routing lists (membership only; order carries no meaning) --------------------------
    static const NameList MAIN_RSP_PACKET_LIST;
    static const NameList LOGIN_RSP_PACKET_LIST;
    static const NameList SOCIAL_RSP_PACKET_LIST;
    static const NameList PROFILE_RSP_PACKET_LIST;
    static const NameList LOBBY_RSP_PACKET_LIST;  // its own names, then social, then profile
    static const NameList DISCONNECT_PACKET_LIST;
    static const NameList DONT_CHECK_PACKET_LIST;

    // Exact, case-sensitive membership.
    static bool InList(const NameList& list, std::string_view name);

    // ---- by-name access ----------------------------------------------------------------------
    // The one shared table object: every constant and list is readable by name on it
    // (getProperty("GCT2GWY_REQ_LOGIN"), getProperty("MAIN_RSP_PACKET_LIST") as a JSON array),
    // and none can be written or changed in place.
    static const std::shared_ptr<Protocol>& Table();
    static void bindMembers(rt::ClassBinder<Protocol>& b);
    // Every constant as (name, value), in table order.
    static const std::vector<std::pair<std::string_view, std::string_view>>& AllNames();

private:
    Protocol() = default;
};

}  // namespace MobileLobby::LobbyData
