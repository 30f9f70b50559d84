#include "testkit/DemoPokerZoneReplies.h"

#include <cstdio>
#include <cstdlib>

namespace testkit {

namespace {

using Replies = std::vector<std::string>;

Replies One(const rt::Json& reply) { return {reply.dump()}; }

rt::Json Inner(const rt::Json& p, const char* key) {
    const rt::Json j = rt::Json::parse(p.value(key, "{}"), nullptr, false);
    return j.is_object() ? j : rt::Json::object();
}

// The rule that stood for `proto` before, or one that answers nothing.
TestGateway::Reply Before(const TestGateway& gateway, const std::string& proto) {
    TestGateway::Reply before = gateway.ruleFor(proto);
    if (before) return before;
    return [](const rt::Json&) { return Replies{}; };
}

}  // namespace

std::string DemoPokerTableRecord(int32_t iNumber, int32_t iBlind, int32_t iPlayers) {
    // number, blind, players, watchers, think time, hand cards, mode, password, server
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%d%d%04d", iNumber % 10000,
                  iBlind % 100, iPlayers % 100, 0, 15, 2, 0, 0, 1);
    return text;
}

void ScriptDemoPokerZoneReplies(TestGateway& gateway, const DemoTableWorld& table,
                                const DemoPokerZoneWorld& zones) {
    auto poker = [zones](int64_t zone) {
        return zone == zones.iNormalZoneID || zone == zones.iAllInZoneID;
    };
    // The login's second part carries the jackpots the lobby's zone screens show.
    const TestGateway::Reply login = Before(gateway, "GCT2GWY_REQ_LOGIN");
    gateway.onPacket("GCT2GWY_REQ_LOGIN", [login, zones](const rt::Json& p) {
        Replies out = login(p);
        const rt::Json reply =
            out.empty() ? rt::Json::object() : rt::Json::parse(out.front(), nullptr, false);
        if (reply.is_object() && Inner(reply, "result").value("result", -1) == 0)
            out.push_back(rt::Json{{"proto", "DBA2GCT_RSP_LOGIN_PART_2_PL"},
                                   {"guild_id", 0},
                                   {"guild_name", ""},
                                   {"planted_time", -1},
                                   {"jackpot_txh", zones.iJackpot},
                                   {"jackpot_pkguild", zones.iGuildBonus}}
                              .dump());
        return out;
    });
    const TestGateway::Reply zoneList = Before(gateway, "GCT2GWY_REQ_ZONE_LIST");
    gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [zoneList, zones](const rt::Json& p) {
        if (p.value("game_type", "") != "TXHZON") return zoneList(p);
        const rt::Json list = rt::Json::array(
            {{{"zone_name", "TXHZON:POKER"}, {"zone_id", zones.iNormalZoneID}, {"war_now", false}},
             {{"zone_name", "TXHZON:POKER2"}, {"zone_id", zones.iAllInZoneID}, {"war_now", false}}});
        return One({{"proto", "GWY2GCT_RSP_ZONE_LIST"},
                    {"payload", rt::Json{{"zone_list", list}}.dump()}});
    });
    const TestGateway::Reply enter = Before(gateway, "GCT2GWY_REQ_ENTER_ZONE");
    gateway.onPacket("GCT2GWY_REQ_ENTER_ZONE", [enter, poker, zones](const rt::Json& p) {
        const int64_t zone = p.value("zone_id", int64_t{-1});
        if (!poker(zone)) return enter(p);
        return One({{"proto", "GWY2GCT_RSP_ENTER_ZONE"},
                    {"zone_id", zone},
                    {"result", rt::Json{{"result", 0}}.dump()},
                    {"payload", rt::Json{{"match_base_tai", zones.matchOptions}, {"guild_war_no", -1}}
                                    .dump()}});
    });
    const TestGateway::Reply tables = Before(gateway, "GCT2GWY_REQ_TABLE_LIST");
    gateway.onPacket("GCT2GWY_REQ_TABLE_LIST", [tables, poker, zones](const rt::Json& p) {
        const int64_t zone = p.value("zone_id", int64_t{-1});
        if (!poker(zone)) return tables(p);
        const auto& list = zone == zones.iNormalZoneID ? zones.normalTables : zones.allInTables;
        rt::Json info = rt::Json::array();
        int64_t players = 0;
        for (const auto& t : list) {
            info.push_back(DemoPokerTableRecord(t.iNumber, t.iBlind, t.iPlayers));
            players += t.iPlayers;
        }
        return One({{"proto", "ZON2GCT_RSP_TABLE_LIST_PL"},
                    {"zone_id", zone},
                    {"result", 0},
                    {"table_level", Inner(p, "payload").value("table_level", -1)},
                    {"total_tables", list.size()},
                    {"total_player", players},
                    {"table_info", info}});
    });
    const TestGateway::Reply join = Before(gateway, "GCT2GWY_REQ_JOIN_TABLE");
    gateway.onPacket("GCT2GWY_REQ_JOIN_TABLE", [join, poker, table](const rt::Json& p) {
        if (!poker(p.value("zone_id", int64_t{-1}))) return join(p);
        // Whichever table is joined, the demo's own poker table starts.
        return Replies{rt::Json{{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", 0}}.dump(),
                       rt::Json{{"proto", "GWY2GCT_NTF_START_TABLE"},
                                {"payload", rt::Json{{"gms_id", table.iGameServerID},
                                                     {"table_id", table.iTableID}}
                                                .dump()}}
                           .dump()};
    });
    const TestGateway::Reply community = Before(gateway, "GCT2GWY_REQ_COMMUNITY_LIST");
    gateway.onPacket("GCT2GWY_REQ_COMMUNITY_LIST", [community](const rt::Json& p) {
        if (p.value("label_type", "") != "TXH_RANK") return community(p);
        const rt::Json players = rt::Json::array(
            {{{"time", "2026-12-27 21:40:12"}, {"name", "Somchai"}, {"coin", 1250000},
              {"level", "AS KS QS JS TS"}},
             {{"time", "2026-12-26 18:05:47"}, {"name", "Malee"}, {"coin", 860000},
              {"level", "9H 9D 9C 9S 2D"}},
             {{"time", "2026-12-24 09:12:30"}, {"name", "Niran"}, {"coin", 420000},
              {"level", "7C 8C 9C TC JC"}}});
        return One({{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"},
                    {"rank_payload", rt::Json{{"players", players}}.dump()}});
    });
}

}  // namespace testkit
