#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MobileLobby/LobbyData/PacketRoute.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "ZoneData/ZoneProtocol.h"
#include "gameLibs/LbSocialTalkProto.h"
#include "runtime/kernel/Console.h"

namespace {

using MobileLobby::LobbyData::Protocol;
using MobileLobby::LobbyData::RouteDecision;
using MobileLobby::LobbyData::RoutePacket;
using MobileLobby::LobbyData::RouteReceivers;
using MobileLobby::LobbyData::RouteSource;

RouteReceivers All() {
    RouteReceivers r;
    r.loginController = r.socialTalkModule = r.lobbyController = r.gameModule = true;
    r.socialScreen = r.profileScreen = r.zoneModule = true;
    return r;
}

// Receivers named by letters: L login, S shell, T social talk, B lobby, G game, C social screen,
// P profile screen, Z zone.
RouteDecision Expect(std::string_view who) {
    RouteDecision d;
    for (char c : who) {
        switch (c) {
            case 'L':
                d.loginController = true;
                break;
            case 'S':
                d.shellHandler = true;
                break;
            case 'T':
                d.socialTalkModule = true;
                break;
            case 'B':
                d.lobbyController = true;
                break;
            case 'G':
                d.gameModule = true;
                break;
            case 'C':
                d.socialScreen = true;
                break;
            case 'P':
                d.profileScreen = true;
                break;
            case 'Z':
                d.zoneModule = true;
                break;
            default:
                ADD_FAILURE() << "bad receiver letter " << c;
        }
    }
    return d;
}

struct RouteCase {
    RouteSource source;
    std::string proto;
    std::string work;
    RouteReceivers present;
    std::string expected;  // letters of Expect(); empty: dropped
};

TEST(PacketRoute, DecidesEachReaderOfTheRoutingLists) {
    RouteReceivers noSocialTalk = All();
    noSocialTalk.socialTalkModule = false;
    RouteReceivers noLogin = All();
    noLogin.loginController = false;
    RouteReceivers noZone = All();
    noZone.zoneModule = false;
    const auto G = RouteSource::Gateway;
    const auto W = RouteSource::WebReply;
    const auto U = RouteSource::LobbyUnhandled;

    const std::vector<RouteCase> cases = {
        // login list: only in "LoginUI" and with a login controller
        {G, "GWY2GCT_RSP_LOGIN", "LoginUI", All(), "L"},
        {G, "GWY2GCT_RSP_PUBLIC_KEY", "LobbyUI", All(), ""},
        {G, "GWY2GCT_RSP_LOGIN", "LoginUI", noLogin, ""},
        // a re-enter reply in "LoginUI" is not a login packet: general route
        {G, "GWY2GCT_RSP_REENTER_TABLE", "LoginUI", All(), "T"},
        // shell list: the shell alone, never passed on
        {G, "GWY2GCT_NTF_BULLETIN", "LobbyUI", All(), "S"},
        {G, "GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN", "GameUI", All(), "S"},
        {G, "DBA2GCT_NTF_SUPER_DISCOUNT_PL", "LobbyUI", All(), "S"},
        {G, "DBA2GCT_NTF_SUPER_DISCOUNT_PL", "GameUI", All(), ""},
        {G, "DBA2GCT_NTF_DEPOSIT_PL", "GameUI", All(), ""},
        {G, "DBA2GCT_NTF_ACTIVITY_PL", "GameUI", All(), "SG"},
        {G, "DBA2GCT_NTF_ACTIVITY_PL", "LobbyUI", All(), "S"},
        // on the shell's list without a handler: stops there, no module gets it
        {G, "GWY2GCT_NTF_CHAT_RESULT", "LobbyUI", All(), ""},
        {G, "SVR2GWY_NTF_SYSTEM_ANNOUNCEMENT", "GameUI", All(), ""},
        {G, "DBA2GCT_NTF_APPSFLYER_EVENT_PL", "LobbyUI", All(), ""},
        // general route: the live chat notice is on no list
        {G, "GWY2GCT_NTF_CHAT", "GameUI", All(), "TBG"},
        {G, "GWY2GCT_NTF_CHAT", "LobbyUI", All(), "TB"},
        {G, "GWY2GCT_NTF_CHAT", "BackLobbyUI", noSocialTalk, "B"},
        {G, "GWY2GCT_NTF_CHAT", "PatchUI", noSocialTalk, ""},
        {G, "GWY2GCT_RSP_MOBILE_RANK_LIST", "GameUI", All(), "TG"},
        {G, "GWY2GCT_RSP_MOBILE_RANK_LIST", "LobbyUI", All(), "TB"},
        {G, "LBY2GCT_RSP_ENTER_ZONE_PL", "LobbyUI", All(), "TB"},
        {G, "EQN2CLT_RSP_CANCEL_BET_PL", "GameUI", noSocialTalk, "BG"},
        // exact, case-sensitive names
        {G, "gwy2gct_ntf_bulletin", "LobbyUI", noSocialTalk, "B"},
        // web replies: the lobby list (which ends with the social and profile lists)
        {W, "WEB2GCT_RSP_PLAYERINFO", "LobbyUI", All(), "B"},
        {W, "WEB2GCT_ACCOUNT_INFO", "LoginUI", All(), ""},
        {W, "GWY2GCT_NTF_BULLETIN", "LobbyUI", All(), ""},
        // at a table the table module takes every web reply with a proto, on the list or not
        {W, "WEB2GCT_RSP_INVITE_CODE", "GameUI", All(), "BG"},
        {W, "WEB2GCT_RSP_PLAYERINFO", "GameUI", noSocialTalk, "BG"},
        {W, "GWY2GCT_NTF_BULLETIN", "GameUI", All(), "G"},
        // a reply without proto (a reward reply) never reaches the table module
        {W, "", "GameUI", All(), ""},
        {W, "", "LobbyUI", All(), ""},
        // the lobby controller's fallback
        {U, "WEB2GCT_RSP_PLAYERINFO", "LobbyUI", All(), "P"},
        {U, "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL", "LobbyUI", All(), "CZ"},
        {U, "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL", "LobbyUI", noZone, "C"},
        {U, "GWY2GCT_RSP_ZONE_LIST", "LobbyUI", All(), "Z"},
        {U, "GWY2GCT_RSP_ZONE_LIST", "LobbyUI", noZone, ""},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.proto + " in " + c.work);
        EXPECT_EQ(RoutePacket(c.source, c.proto, c.work, c.present), Expect(c.expected));
        EXPECT_EQ(RoutePacket(c.source, c.proto, c.work, c.present).dropped(), c.expected.empty());
    }
}

TEST(PacketRoute, ListsHoldOnlyTableNamesAndKeepTheirDisjointness) {
    std::vector<std::string_view> values;
    for (const auto& [name, value] : Protocol::AllNames()) values.push_back(value);
    auto known = [&](std::string_view n) {
        return std::find(values.begin(), values.end(), n) != values.end();
    };
    for (const auto* list : {&Protocol::MAIN_RSP_PACKET_LIST, &Protocol::LOGIN_RSP_PACKET_LIST,
                             &Protocol::SOCIAL_RSP_PACKET_LIST, &Protocol::PROFILE_RSP_PACKET_LIST,
                             &Protocol::LOBBY_RSP_PACKET_LIST, &Protocol::DISCONNECT_PACKET_LIST,
                             &Protocol::DONT_CHECK_PACKET_LIST}) {
        for (std::string_view n : *list) EXPECT_TRUE(known(n)) << n;
    }
    // The routers test login before shell and social before profile: the pairs share no name.
    for (std::string_view n : Protocol::LOGIN_RSP_PACKET_LIST) {
        EXPECT_FALSE(Protocol::InList(Protocol::MAIN_RSP_PACKET_LIST, n)) << n;
    }
    for (std::string_view n : Protocol::SOCIAL_RSP_PACKET_LIST) {
        EXPECT_FALSE(Protocol::InList(Protocol::PROFILE_RSP_PACKET_LIST, n)) << n;
        EXPECT_TRUE(Protocol::InList(Protocol::LOBBY_RSP_PACKET_LIST, n)) << n;
    }
    // The server-log report goes out under the gateway's name, and is kept out of the packet log.
    EXPECT_TRUE(Protocol::InList(Protocol::DONT_CHECK_PACKET_LIST, "GCT2GWY_REQ_LOG"));
    EXPECT_FALSE(Protocol::InList(Protocol::DONT_CHECK_PACKET_LIST, "GCT2SRV_REQ_LOG"));
}

TEST(PacketRoute, TableIsReadableByName) {
    const auto& table = Protocol::Table();
    EXPECT_EQ(table->getProperty("GCT2SRV_REQ_LOG").toString(), "GCT2GWY_REQ_LOG");
    EXPECT_EQ(table->getProperty("GCT2GWY_REQ_GAME2_DBAINFO").toString(),
              "GCT2GWY_REQ_GAME2_DBAINFO");
    const rt::Json lobby = table->getProperty("LOBBY_RSP_PACKET_LIST").toJson();
    ASSERT_TRUE(lobby.is_array());
    EXPECT_EQ(lobby.back(), "WEB2GCT_RSP_PLAYERINFO");
}

TEST(PacketRoute, NameTablesAreReadOnlyByName) {
    struct Case {
        rt::Object* table;
        const char* name;
        const char* list;  // nullptr: the table has none
    };
    const Case cases[] = {
        {Protocol::Table().get(), "GCT2GWY_REQ_LOGIN", "MAIN_RSP_PACKET_LIST"},
        {ZoneData::ZoneProtocol::Table().get(), "GCT2GWY_REQ_ZONE_LIST", "ZONE_RSP_PACKET_LIST"},
        {gameLibs::LbSocialTalkProto::Table().get(), "GCT2GWY_NTF_CHAT", nullptr},
    };
    auto prev = rt::Console::setSink([](std::string_view) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.table->setProperty(c.name, "CHANGED"));
        EXPECT_EQ(c.table->getProperty(c.name).toString(), c.name);
        if (!c.list) continue;
        const rt::Json before = c.table->getProperty(c.list).toJson();
        EXPECT_FALSE(c.table->setProperty(c.list, rt::Value(rt::Json::array())));
        rt::Value list = c.table->getProperty(c.list);
        EXPECT_FALSE(list.push("CHANGED"));
        EXPECT_FALSE(list.assign(rt::Value(rt::Json::array())));
        EXPECT_EQ(c.table->getProperty(c.list).toJson(), before);
    }
    rt::Console::setSink(prev);
}

}  // namespace
