/*
 * Builds the routing lists as plain sets of packet names and publishes them, with every single
 * name, for lookup by text. The names are compile-time constants, so the lists can use them at
 * start-up, but the lists themselves are constructed in the order they stand here, and the lobby
 * list copies two of the others. AllNames expands the header's name macro into pairs, bindMembers
 * turns those pairs and the lists into constants, and Table hands out the one object they are read
 * through. The lists hold views of string literals, so copying a list copies no text and no view
 * can outlive its name.
 */
#include "MobileLobby/LobbyData/Protocol.h"

#include <algorithm>

namespace MobileLobby::LobbyData {

using P = Protocol;

// Lists may overlap, so a hit here does not rule out a hit elsewhere: the double-login and ban
// notices are also in DISCONNECT_PACKET_LIST, and the bulletin, jackpot, chat-result and GWY2GCT
// system announcement notices are also in DONT_CHECK_PACKET_LIST.
const P::NameList P::MAIN_RSP_PACKET_LIST = {
    P::GWY2GCT_REQ_RECEIVE_COIN,
    P::GWY2GCT_NTF_BULLETIN,
    P::GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT,
    P::GWY2GCT_REQ_BE_ADDED_FRIEND,
    P::GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN,
    P::GWY2GCT_NTF_GMS_DISCONNECTED,
    P::GWY2GCT_NTF_YOU_ARE_BANNED,
    P::GWY2GCT_NTF_ZON_DISCONNECTED,
    P::GMS2GCT_SYSMSG_PL,
    P::DBA2GCT_RSP_LOGIN_PART_2_PL,
    P::GWY2GCT_NTF_JACKPOT,
    P::GWY2GCT_RSP_UPDATE_APP_REGISTER_ID,
    P::GCL2GCT_RSP_GUILD_LINE_PL,
    P::BNK2GCT_NTF_TRANSFER_COMPLETE_PL,
    P::DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL,
    P::DBA2GCT_NTF_RED_ENVELOPE_PL,
    P::DBA2GCT_NTF_RED_ENVELOPE_MSG_PL,
    P::DBA2GCT_NTF_SUPER_DISCOUNT_PL,
    P::WEB2GCT_NTF_UPDATE_PLAYERINFO_PL,
    P::BNK2GCT_RSP_ENTER_BANK_PL,
    P::BNK2GCT_RSP_PASSWORD_HINT_PL,
    P::BNK2GCT_RSP_BANK_LOGIN_PL,
    P::BNK2GCT_RSP_RECEIVER_LIST_PL,
    P::DBA2GCT_RSP_TRANSFER_LIMIT_PL,
    P::GWY2GCT_RSP_SEND_COIN,
    P::BNK2GCT_RSP_BANK_SET_PASS_PL,
    P::GWY2GCT_NTF_TRANSFER_TIMEOUT,
    P::DBA2GCT_RSP_LUCKY_DRAW_PL,
    P::DBA2GCT_NTF_ACTIVITY_PL,
    P::DBA2GCT_RSP_LUCKY_DRAW_AMOUNT_PL,
    P::GWY2GCT_RSP_CCU,
    P::GWY2GCT_NTF_BANK_IDLE_KICK,
    P::GWY2GCT_NTF_CHAT_RESULT,
    P::GWY2GCT_NTF_LOUDHAILER,
    P::GWY2GCT_RSP_LOUDHAILER,
    P::DBA2GCT_NTF_DEPOSIT_PL,
    P::DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL,
    P::DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL,
    P::SVR2GCT_NTF_POPUP_MSG_PL,
    P::SVR2GWY_NTF_SYSTEM_ANNOUNCEMENT,
    P::DBA2GCT_NTF_APPSFLYER_EVENT_PL,
};

const P::NameList P::LOGIN_RSP_PACKET_LIST = {P::GWY2GCT_RSP_PUBLIC_KEY, P::GWY2GCT_RSP_LOGIN};

// A name added here also enters the lobby list through BuildLobbyList, so it must not be repeated
// among the lobby's own names.
const P::NameList P::SOCIAL_RSP_PACKET_LIST = {
    P::MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL, P::MCI2GCT_RSP_MOBILE_GUILD_LIST_PL,
    P::GWY2GCT_RSP_MOBILE_RANK_LIST,      P::MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL,
    P::WEB2GCT_RSP_INVITE_CODE,
};

const P::NameList P::PROFILE_RSP_PACKET_LIST = {P::WEB2GCT_RSP_PLAYERINFO};

namespace {
// The lobby list holds copies of the social and profile names, so it is built after them (the two
// lists are defined above in this file, which fixes their initialisation order).
P::NameList BuildLobbyList() {
    P::NameList list = {
        P::DBA2GCT_RSP_PLAYERINFO_PL,
        P::DBA2GCT_RSP_MULTIPLE_INFO_PL,
        P::MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL,
        P::MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL,
        P::GWY2GCT_RSP_REENTER_TABLE,
        P::GWY2GCT_RSP_GAME_LIST,
        P::GWY2GCT_RSP_ENTER_GAME,
        P::WEB2GCT_QUIT_GUILD,
        P::DBA2GCT_RSP_COIN_HARVEST_PL,
        P::GWY2GCT_RSP_ZONE_LIST,
        P::DBA2GCT_RSP_CHICKEN_COIN_PL,
        P::GWY2GCT_RSP_ACTIVITY_ZONE_LIST,
        P::WEB2GCT_ACCOUNT_INFO,
    };
    // Appending copies the entries: 13 own names, 5 social and 1 profile give 19. The lobby list
    // does not follow a source list afterwards.
    list.insert(list.end(), P::SOCIAL_RSP_PACKET_LIST.begin(), P::SOCIAL_RSP_PACKET_LIST.end());
    list.insert(list.end(), P::PROFILE_RSP_PACKET_LIST.begin(), P::PROFILE_RSP_PACKET_LIST.end());
    return list;
}

// Starts from an explicit array so that an empty list still comes out as an array, and copies each
// view into a string the JSON value can own.
rt::Json ToJson(const P::NameList& list) {
    rt::Json a = rt::Json::array();
    for (std::string_view n : list) a.push_back(std::string(n));
    return a;
}
}  // namespace

// Must stay below the social and profile lists; placed above them, it would read vectors that are
// not yet constructed.
const P::NameList P::LOBBY_RSP_PACKET_LIST = BuildLobbyList();

const P::NameList P::DISCONNECT_PACKET_LIST = {P::GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN,
                                               P::GWY2GCT_NTF_YOU_ARE_BANNED};

// Matching is on values, not on constant names: the last entry holds "GCT2GWY_REQ_LOG", so that
// text is found here and "GCT2SRV_REQ_LOG" is not.
const P::NameList P::DONT_CHECK_PACKET_LIST = {
    P::GWY2GCT_NTF_CHAT,
    P::GWY2GCT_NTF_BULLETIN,
    P::GWY2GCT_NTF_JACKPOT,
    P::GWY2GCT_NTF_CHAT_RESULT,
    P::GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT,
    P::GCT2SRV_NTF_PING,
    P::GCT2SRV_REQ_LOG,
};

// Scans linearly and compares the characters, so the name may come from any buffer; an empty list
// gives false.
bool Protocol::InList(const NameList& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The lambda runs once, on the first call, and later calls return the same vector, so the
// reference stays valid until the program's static objects are destroyed.
const std::vector<std::pair<std::string_view, std::string_view>>& Protocol::AllNames() {
    static const std::vector<std::pair<std::string_view, std::string_view>> names = [] {
        std::vector<std::pair<std::string_view, std::string_view>> v = {
#define CASINO_PROTOCOL_ENTRY(name) {#name, P::name},
            CASINO_PROTOCOL_NAMES(CASINO_PROTOCOL_ENTRY)
#undef CASINO_PROTOCOL_ENTRY
        };
        // Added by hand because the macro can only produce names equal to their values; here the
        // two differ.
        v.emplace_back("GCT2SRV_REQ_LOG", P::GCT2SRV_REQ_LOG);
        return v;
    }();
    return names;
}

// A name added to the header macro is bound by the loop without further work, but a new list needs
// its own line below. The lists are copied at this moment, so binding has to happen after they are
// constructed.
void Protocol::bindMembers(rt::ClassBinder<Protocol>& b) {
    for (const auto& [name, value] : AllNames()) b.constant(std::string(name), std::string(value));
    b.constant("MAIN_RSP_PACKET_LIST", ToJson(MAIN_RSP_PACKET_LIST))
        .constant("LOGIN_RSP_PACKET_LIST", ToJson(LOGIN_RSP_PACKET_LIST))
        .constant("SOCIAL_RSP_PACKET_LIST", ToJson(SOCIAL_RSP_PACKET_LIST))
        .constant("PROFILE_RSP_PACKET_LIST", ToJson(PROFILE_RSP_PACKET_LIST))
        .constant("LOBBY_RSP_PACKET_LIST", ToJson(LOBBY_RSP_PACKET_LIST))
        .constant("DISCONNECT_PACKET_LIST", ToJson(DISCONNECT_PACKET_LIST))
        .constant("DONT_CHECK_PACKET_LIST", ToJson(DONT_CHECK_PACKET_LIST));
}

const std::shared_ptr<Protocol>& Protocol::Table() {
    // The constructor is private, which std::make_shared cannot reach, so the object is created
    // with new inside the class's own scope.
    static const std::shared_ptr<Protocol> table(new Protocol());
    return table;
}

}  // namespace MobileLobby::LobbyData
