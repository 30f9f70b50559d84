/*
 * Answers the client's poker requests with scripted packets, from the login and zone lists to a
 * finished hand. Each Script function takes the rule a request already has, installs its own over
 * it and hands on the requests it does not recognise, so the order of installation decides who
 * answers first. Up to the join, requests are told apart by zone id; the start packet that follows
 * a join names a game server, and from then on that server's id picks the table. The short hands
 * are built by plain functions that return packets, and the rules turn those into text.
 */
#include "testkit/DemoPokerZoneReplies.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "testkit/DemoTablePanelsReplies.h"
#include "testkit/DemoTableSocialReplies.h"

namespace testkit {

namespace {

using Replies = std::vector<std::string>;

// Reads a field that holds JSON as text, the counterpart of the nested dump() calls below. A
// missing field, broken text or text that is not an object all come out as an empty object, so
// callers can go straight to value() with a default.
rt::Json Inner(const rt::Json& p, const char* key) {
    const rt::Json j = rt::Json::parse(p.value(key, "{}"), nullptr, false);
    return j.is_object() ? j : rt::Json::object();
}

// A server text in every language the client may ask for.
std::string Texts(const std::string& text) {
    return rt::Json{{"th", text}, {"en", text}}.dump();
}

// Pads to two digits, so 7 gives "07"; the remainder keeps a larger number from widening the
// field, so 123 gives "23".
std::string TwoDigits(int32_t v) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d", v % 100);
    return s;
}

// The payload is itself dumped to text, so the packet carries JSON inside a JSON string. The
// server id matters as much as the table id: ScriptDemoShortTables recognises its tables by it
// alone.
rt::Json StartTable(int64_t iGameServerID, int64_t iTableID) {
    return {{"proto", "GWY2GCT_NTF_START_TABLE"},
            {"payload", rt::Json{{"gms_id", iGameServerID}, {"table_id", iTableID}}.dump()}};
}

// Month 3, day 7, 9 hours and 5 minutes give "03/07 09:05". There is no year, and the text has no
// underscore, which DemoPokerRaces uses between its fields.
std::string RaceDate(const rt::Clock& clock, int64_t iAtMs) {
    const rt::LocalTime t = clock.localTime(iAtMs);
    return TwoDigits(t.month) + "/" + TwoDigits(t.day) + " " + TwoDigits(t.hours) + ":" +
           TwoDigits(t.minutes);
}

}  // namespace

std::string DemoPokerTableRecord(int32_t iNumber, int32_t iBlind, int32_t iPlayers) {
    // number, blind, players, watchers, think time, hand cards, mode, password, server
    char text[32];
    // The widths add up to 20 characters, and the remainders keep a large value from shifting the
    // fields after it. Table 1 with blind 4 and 2 players gives "00010402001502000001": 0001, 04,
    // 02, 00, 15, 02, 0, 0, 0001.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%d%d%04d", iNumber % 10000,
                  iBlind % 100, iPlayers % 100, 0, 15, 2, 0, 0, 1);
    return text;
}

// For each request the earlier rule is fetched before the new one is installed, because the new
// one has to call it for other zones and games. The rules capture their data by value: they
// outlive this call, and `zones` may be a default argument that is gone when it returns.
void ScriptDemoPokerZoneReplies(TestGateway& gateway, const DemoTableWorld& table,
                                const DemoPokerZoneWorld& zones) {
    auto poker = [zones](int64_t zone) {
        return zone == zones.iNormalZoneID || zone == zones.iAllInZoneID;
    };
    // The login's second part carries the jackpots the lobby's zone screens show.
    const TestGateway::Reply login = RuleBefore(gateway, "GCT2GWY_REQ_LOGIN");
    // The earlier rule still answers the login; this one only adds a packet behind it. The result
    // is read from its text field and a missing one counts as -1, so a refused, unreadable or
    // empty answer gets no second part.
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
    const TestGateway::Reply zoneList = RuleBefore(gateway, "GCT2GWY_REQ_ZONE_LIST");
    // For poker this replaces the earlier answer instead of adding to it.
    // ScriptDemoPokerZoneSideReplies extends this list, so it has to be installed afterwards; the
    // other way round, its two zones would be lost.
    gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [zoneList, zones](const rt::Json& p) {
        if (p.value("game_type", "") != "TXHZON") return zoneList(p);
        const rt::Json list = rt::Json::array(
            {{{"zone_name", "TXHZON:POKER"}, {"zone_id", zones.iNormalZoneID}, {"war_now", false}},
             {{"zone_name", "TXHZON:POKER2"}, {"zone_id", zones.iAllInZoneID}, {"war_now", false}}});
        return One({{"proto", "GWY2GCT_RSP_ZONE_LIST"},
                    {"payload", rt::Json{{"zone_list", list}}.dump()}});
    });
    const TestGateway::Reply enter = RuleBefore(gateway, "GCT2GWY_REQ_ENTER_ZONE");
    gateway.onPacket("GCT2GWY_REQ_ENTER_ZONE", [enter, poker, zones](const rt::Json& p) {
        // A request without a zone id reads as -1, which is none of the default poker zones, and
        // so goes to the earlier rule.
        const int64_t zone = p.value("zone_id", int64_t{-1});
        if (!poker(zone)) return enter(p);
        // Both result and payload are JSON texts here, while the table list below gives its result
        // as a plain number. The two shapes must not be mixed up when a reply is changed.
        return One({{"proto", "GWY2GCT_RSP_ENTER_ZONE"},
                    {"zone_id", zone},
                    {"result", rt::Json{{"result", 0}}.dump()},
                    {"payload", rt::Json{{"match_base_tai", zones.matchOptions}, {"guild_war_no", -1}}
                                    .dump()}});
    });
    const TestGateway::Reply tables = RuleBefore(gateway, "GCT2GWY_REQ_TABLE_LIST");
    gateway.onPacket("GCT2GWY_REQ_TABLE_LIST", [tables, poker, zones](const rt::Json& p) {
        const int64_t zone = p.value("zone_id", int64_t{-1});
        if (!poker(zone)) return tables(p);
        // The zone was checked above, so whatever is not the normal zone is the all-in zone. The
        // reference points into the rule's own copy of the world.
        const auto& list = zone == zones.iNormalZoneID ? zones.normalTables : zones.allInTables;
        rt::Json info = rt::Json::array();
        int64_t players = 0;
        // One pass builds the records and the player total, so the two cannot disagree. The
        // default normal zone gives 8 records and 2+5+8+1+0+3+9+4 = 32 players.
        for (const auto& t : list) {
            info.push_back(DemoPokerTableRecord(t.iNumber, t.iBlind, t.iPlayers));
            players += t.iPlayers;
        }
        // The level asked for is only echoed, or -1 when the payload names none; the whole list is
        // sent whatever the level.
        return One({{"proto", "ZON2GCT_RSP_TABLE_LIST_PL"},
                    {"zone_id", zone},
                    {"result", 0},
                    {"table_level", Inner(p, "payload").value("table_level", -1)},
                    {"total_tables", list.size()},
                    {"total_player", players},
                    {"table_info", info}});
    });
    const TestGateway::Reply join = RuleBefore(gateway, "GCT2GWY_REQ_JOIN_TABLE");
    // The run's first join starts the demo's own poker table, whichever table is joined (play
    // now's pick, which a later run's saved settings may change); every later join starts the
    // joined table on the short tables' server.
    auto joins = std::make_shared<int>(0);  // the gateway's thread only
    gateway.onPacket(
        "GCT2GWY_REQ_JOIN_TABLE", [join, poker, table, zones, joins](const rt::Json& p) {
            const int64_t zone = p.value("zone_id", int64_t{-1});
            if (!poker(zone)) return join(p);
            // The table number arrives as text. Text without leading digits reads as 0, a number
            // that no table in the default lists has.
            const int64_t number = std::strtoll(p.value("zone_table_id", "").c_str(), nullptr, 10);
            // A full table takes nobody more: the server refuses the join and says why.
            const auto& list = zone == zones.iNormalZoneID ? zones.normalTables : zones.allInTables;
            // With the default world, table 7 of the normal zone and table 4 of the all-in zone
            // have 9 players and are refused. A number that is not in the list is not refused
            // here.
            for (const auto& t : list)
                if (t.iNumber == number && t.iPlayers >= kDemoTableSeats)
                    return Replies{rt::Json{{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"},
                                            {"result", -1},
                                            {"reason", rt::Json{{"reason", Texts("The table is full")}}.dump()}}
                                       .dump()};
            // A refusal returns before this step, so it does not use up the first join. The count
            // sits behind a shared pointer, so copies of the rule share it and the rule can raise
            // it although its captures are const.
            const bool own = (*joins)++ == 0;
            // The acceptance goes out ahead of the start packet. For the first join both ids come
            // from the demo's own table and the number asked for is ignored; later joins keep
            // their number on the short tables' server.
            return Replies{rt::Json{{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", 0}}.dump(),
                           StartTable(own ? table.iGameServerID : zones.iShortGameServerID,
                                      own ? table.iTableID : number)
                               .dump()};
        });
    const TestGateway::Reply community = RuleBefore(gateway, "GCT2GWY_REQ_COMMUNITY_LIST");
    gateway.onPacket("GCT2GWY_REQ_COMMUNITY_LIST", [community](const rt::Json& p) {
        // Only the poker ranking is answered here. Its "level" field holds the winning hand as
        // five cards, rank before suit, so "AS KS QS JS TS" is a royal flush in spades.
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

// Start times are reckoned from iNowMs when this is called and then fixed as text, so the list
// does not move with the clock afterwards.
std::vector<std::string> DemoPokerRaces(const rt::Clock& clock, int64_t iNowMs) {
    constexpr int64_t kMinute = 60000;
    // table id, name, fee, cards, start, registered of places, state, race type, race id
    auto race = [&](const char* table, const char* name, const char* fee, const char* cards,
                    int64_t inMinutes, const char* players, const char* type, const char* id) {
        // Underscores separate the fields, so no field may contain one; the names use spaces. With
        // a start at 03/07 09:25 the first race reads "9001_Demo Cup_1000_0_03/07
        // 09:25_18/100_1_4_r9001". The state is 1 for every race.
        return std::string(table) + "_" + name + "_" + fee + "_" + cards + "_" +
               RaceDate(clock, iNowMs + inMinutes * kMinute) + "_" + players + "_1_" + type + "_" +
               id;
    };
    // The next-to-last argument is the race type, and it has to match a key of race_info in the
    // tournament zone's entry, where the prizes are looked up by type. The second race's number
    // and id are the defaults of iFreerollTable and sFreerollID.
    return {race("9001", "Demo Cup", "1000", "0", 20, "18/100", "4", "r9001"),
            race("9002", "Demo Freeroll", "0", "0", 40, "42/200", "0", "r9002"),
            race("9003", "Demo Grand Prix", "5000", "2", 180, "7/50", "5", "r9003"),
            race("9004", "Demo Night Race", "0", "0", 15 * 60, "0/100", "0", "r9004")};
}

rt::Json DemoVaultNotice() {
    return {{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY"},
            {"box_seq", 12},
            {"box_prize", 500000},
            {"total_bots", 150},
            {"target_bots", 600},
            {"bot_owners", 9},
            {"last_winner_banner", "Somchai 250,000"}};
}

// Install this after ScriptDemoPokerZoneReplies, whose zone list it extends. The world is copied
// into the rules, so its races must be filled in beforehand; serverSeconds is a shared pointer, so
// later changes of the clock still reach the answers.
void ScriptDemoPokerZoneSideReplies(TestGateway& gateway, const DemoPokerSideWorld& world) {
    const int64_t race = world.iRaceZoneID;
    const int64_t guild = world.iGuildZoneID;
    // The zone list names both zones too, and the lobby's vault notice follows it.
    const TestGateway::Reply zoneList = RuleBefore(gateway, "GCT2GWY_REQ_ZONE_LIST");
    gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [zoneList, race, guild](const rt::Json& p) {
        Replies out = zoneList(p);
        // The check for an empty answer also protects the front() below. Other games' lists pass
        // through unchanged.
        if (p.value("game_type", "") != "TXHZON" || out.empty()) return out;
        rt::Json reply = rt::Json::parse(out.front(), nullptr, false);
        // The list lies two texts deep: the reply is parsed, then its payload. After the additions
        // both are dumped again from the inside out. A payload without a zone list leaves the
        // answer as it was, and then no vault notice follows either.
        rt::Json payload = Inner(reply, "payload");
        if (!payload.contains("zone_list") || !payload["zone_list"].is_array()) return out;
        payload["zone_list"].push_back(
            {{"zone_name", "TXHZON:RACE"}, {"zone_id", race}, {"war_now", false}});
        payload["zone_list"].push_back(
            {{"zone_name", "TXHZON:GUILD"}, {"zone_id", guild}, {"war_now", false}});
        reply["payload"] = payload.dump();
        out.front() = reply.dump();
        out.push_back(DemoVaultNotice().dump());
        return out;
    });
    const TestGateway::Reply enter = RuleBefore(gateway, "GCT2GWY_REQ_ENTER_ZONE");
    gateway.onPacket("GCT2GWY_REQ_ENTER_ZONE", [enter, world, race, guild](const rt::Json& p) {
        const int64_t zone = p.value("zone_id", int64_t{-1});
        if (zone != race && zone != guild) return enter(p);
        rt::Json payload;
        if (zone == race) {
            // Wraps a list of amounts in the object that each race type's entry needs.
            auto prizes = [](rt::Json money) {
                return rt::Json{{"race_prize_money", std::move(money)}};
            };
            // The prizes are keyed by race type: type 4 adds up to 30,000, type 5 to 100,000 and
            // type 0, the freeroll, to 5,000. That last sum is repeated as prize_coin in the
            // freeroll table's race information, so change them together. The server time is read
            // afresh at every entry.
            payload = {
                {"joinraceid", rt::Json::array({world.sFreerollID})},
                {"race_info", rt::Json::array({{{"4", prizes({15000, 8000, 4000, 2000, 1000})}},
                                               {{"5", prizes({50000, 25000, 12000, 8000, 5000})}},
                                               {{"0", prizes({3000, 1500, 500})}}})},
                {"servertime", world.serverSeconds->load()},
                {"guild_war_no", -1}};
        } else {
            // Every match_ list here has two entries, so an option added to one needs its entry in
            // each of the others.
            payload = {{"match_guild_code", {1, 2}},    {"match_guild_blind", {4, 6}},
                       {"match_guild_round", {10, 10}}, {"match_guild_sorce", {20, 50}},
                       {"match_guild_time", {15, 15}},  {"match_guild_bet_limit", {0, 20000}},
                       {"match_money_limit", {"", ""}}, {"guild_war_no", 7}};
        }
        Replies out = {rt::Json{{"proto", "GWY2GCT_RSP_ENTER_ZONE"},
                                {"zone_id", zone},
                                {"result", rt::Json{{"result", 0}}.dump()},
                                {"payload", payload.dump()}}
                           .dump()};
        // The guild war opens as the player arrives.
        if (zone == guild)
            out.push_back(rt::Json{
                {"proto", "GWY2GCT_NTF_ZONE_WAR_STATUS"}, {"zone_id", guild}, {"is_open", true}}
                              .dump());
        return out;
    });
    const TestGateway::Reply tables = RuleBefore(gateway, "GCT2GWY_REQ_TABLE_LIST");
    gateway.onPacket("GCT2GWY_REQ_TABLE_LIST", [tables, world, race, guild](const rt::Json& p) {
        const int64_t zone = p.value("zone_id", int64_t{-1});
        if (zone != race && zone != guild) return tables(p);
        // The races are sent as the ready-made texts of DemoPokerRaces. The guild zone reports 3
        // tables and 24 players but sends no records. The race zone's 67 players are the
        // registrations 18+42+7+0 written out as a number, so they do not follow a change to the
        // races.
        const rt::Json info = zone == race ? rt::Json(world.races) : rt::Json::array();
        return Replies{rt::Json{
            {"proto", "ZON2GCT_RSP_TABLE_LIST_PL"},
            {"zone_id", zone},
            {"result", 0},
            {"table_level", -1},
            {"total_tables", zone == race ? world.races.size() : size_t{3}},
            {"total_player", zone == race ? 67 : 24},
            {"table_info",
             info}}.dump()};
    });
    // The tournament server behind the gateway: registration, quit and its clock.
    const TestGateway::Reply payloads = RuleBefore(gateway, "GCT2GWY_REQ_ZON_PAYLOAD");
    // The real request is wrapped in the payload, so the choice is made by the inner proto.
    // Nothing is remembered between calls: registering and quitting succeed for any race, and one
    // that is not handled here goes to the earlier rule.
    gateway.onPacket("GCT2GWY_REQ_ZON_PAYLOAD", [payloads, world](const rt::Json& p) {
        const rt::Json inner = Inner(p, "payload");
        const std::string proto = inner.value("proto", "");
        const std::string id = inner.value("race_id", "");
        // Echoes the race id of the request, so the answer belongs to the race that was asked
        // about. It holds the id by reference and must not outlive this call.
        auto answer = [&id](const char* name, const std::string& text) {
            return rt::Json{
                {"proto", name}, {"result", 0}, {"reason", Texts(text)}, {"race_id", id}}
                .dump();
        };
        if (proto == "GCT2ZON_REQ_TXH_RACE_REGISTER_PL")
            return Replies{answer("ZON2GCT_RSP_TXH_RACE_REGISTER_PL", "You are registered")};
        if (proto == "GCT2ZON_REQ_TXH_RACE_QUIT_PL") {
            // The freeroll the player stays registered for is about to start.
            const rt::Json notice = {
                {"proto", "ZON2GCT_NTF_PREPARE_TO_START_RACE"},
                {"msg", ""},
                {"i18n_string",
                 Texts(
                     "Demo Freeroll is about to start: join its table|Demo Freeroll has started")},
                {"seconds", world.iNoticeSeconds},
                {"table_id", world.iFreerollTable}};
            // The confirmation of the quit comes first, then the notice. The notice always names
            // the freeroll's table, whichever race was quit.
            return Replies{answer("ZON2GCT_RSP_TXH_RACE_QUIT_PL", "Your registration is cancelled"),
                           notice.dump()};
        }
        if (proto == "GCT2ZON_REQ_SERVERTIME_PL")
            return Replies{rt::Json{{"proto", "ZON2GCT_RSP_SERVERTIME_PL"},
                                    {"servertime", world.serverSeconds->load()}}
                               .dump()};
        return payloads(p);
    });
    // The freeroll's join starts its table on the tournament's server, whose hand is short.
    const TestGateway::Reply join = RuleBefore(gateway, "GCT2GWY_REQ_JOIN_TABLE");
    // Any join in the tournament zone leads to the freeroll's table; the table asked for is not
    // read. The earlier join rule is not called, so this does not count as the run's first join.
    gateway.onPacket("GCT2GWY_REQ_JOIN_TABLE", [join, race, world](const rt::Json& p) {
        if (p.value("zone_id", int64_t{-1}) != race) return join(p);
        return Replies{rt::Json{{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", 0}}.dump(),
                       StartTable(world.iRaceGameServerID, world.iFreerollTable).dump()};
    });
    // The poker server's lobby actions: the prize races' ticket check and the vault's lists.
    const TestGateway::Reply actions = RuleBefore(gateway, "GCT2GWY_ACTION_XYZ");
    // As with the tournament payload, the request is named inside a text field, here "action".
    // Only these two lobby actions are taken over.
    gateway.onPacket("GCT2GWY_ACTION_XYZ", [actions](const rt::Json& p) {
        const std::string proto = Inner(p, "action").value("proto", "");
        if (proto == "GCT2TXH_REQ_10W_3W_COIN_PL_IN_LOBBY")
            return Replies{
                rt::Json{{"proto", "TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY"}, {"result", ""}}.dump()};
        if (proto == "GCT2TXH_REQ_WEEKLY_POT_BOTS_PL")
            return Replies{DemoWeeklyPotBots("TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY").dump()};
        return actions(p);
    });
    // The guild war's match puts the player at the waiting table, which he may leave; the demo's
    // run starts its table a while later (DemoGuildTableStart).
    const TestGateway::Reply match = RuleBefore(gateway, "GCT2GWY_REQ_MATCH_TABLE");
    gateway.onPacket("GCT2GWY_REQ_MATCH_TABLE", [match, guild](const rt::Json& p) {
        if (p.value("zone_id", int64_t{-1}) != guild) return match(p);
        return Replies{rt::Json{{"proto", "GWY2GCT_RSP_MATCH_TABLE"}, {"result", 0}}.dump()};
    });
    const TestGateway::Reply leave = RuleBefore(gateway, "GCT2GWY_REQ_LEAVE_WAITTABLE");
    gateway.onPacket("GCT2GWY_REQ_LEAVE_WAITTABLE", [leave, guild](const rt::Json& p) {
        if (p.value("zone_id", int64_t{-1}) != guild) return leave(p);
        return Replies{rt::Json{{"proto", "GWY2GCT_RSP_LEAVE_WAITTABLE"}, {"result", 0}}.dump()};
    });
}

}  // namespace testkit

namespace testkit {

// Only builds the packet; sending it is up to the caller. The server id is the same one
// DemoShortTables gives the guild table, which is how the client's next request finds that table.
rt::Json DemoGuildTableStart(const DemoPokerSideWorld& world) {
    return StartTable(world.iGuildGameServerID, world.iGuildTable);
}

// Each entry needs a game server of its own, because the lookup takes the first match. The order
// of `others` carries meaning: the first is the big blind, who folds last or wins, and the last is
// the dealer. Seat -1 with 0 chips marks the table where the player buys in himself.
std::vector<DemoShortTable> DemoShortTables(const DemoPokerSideWorld& side,
                                            const DemoPokerZoneWorld& zones) {
    return {{.iGameServerID = zones.iShortGameServerID,
             .sTableType = "txhpoker",
             .iBigBlind = 400,
             .iSeat = -1,
             .iChip = 0,
             .sRaceName = "",
             .others = {{2, "Somchai"}, {6, "Malee"}}},
            {.iGameServerID = side.iRaceGameServerID,
             .sTableType = "txhrace",
             .iBigBlind = 100,
             .iSeat = 4,
             .iChip = 3000,
             .sRaceName = "Demo Freeroll",
             .others = {{1, "Niran"}, {7, "Kanya"}}},
            // A guild war is played on five seats.
            {.iGameServerID = side.iGuildGameServerID,
             .sTableType = "txhguild",
             .iBigBlind = 100,
             .iSeat = 0,
             .iChip = 20000,
             .sRaceName = "",
             .others = {{2, "Somchai"}, {4, "Malee"}}}};
}

namespace {

// The short table as the demo's table world, for the table records it shares with the demo's
// own poker table.
DemoTableWorld AsTableWorld(const DemoTableWorld& player, const DemoShortTable& table,
                            int64_t iTableID) {
    // Starts from a copy of the player's world, so his id, coins and seat state carry over and
    // only what belongs to the table is replaced.
    DemoTableWorld world = player;
    world.iGameServerID = table.iGameServerID;
    world.iTableID = iTableID;
    world.sTableType = table.sTableType;
    world.iBigBlind = table.iBigBlind;
    world.seats = table.others;
    return world;
}

rt::Json ShortTableInfo(const DemoTableWorld& player, const DemoShortTable& table,
                        int64_t iTableID) {
    // A tournament table needs two more fields in its configuration. The race id there is the
    // table's number, such as 9002, not the "r9002" of the race list.
    rt::Json info = DemoTableInfo(AsTableWorld(player, table, iTableID));
    if (table.sTableType == "txhrace") {
        info["table_config"]["race_id"] = iTableID;
        info["table_config"]["racename"] = table.sRaceName;
    }
    return info;
}

// iBet is the player's whole bet in the hand and iInTable what he has left behind it; neither is
// worked out here, so the caller must keep them and the pot in step.
rt::Json Bet(int64_t iHstID, const char* sAction, int64_t iBet, int64_t iInTable, int64_t iPot) {
    return {{"proto", "TXH2GCT_NTF_SHOW_BET_PL"},
            {"target_hst_id", iHstID},
            {"action", sAction},
            {"money_bet", iBet},
            {"money_in_table", iInTable},
            {"bet_limit", 0},
            {"total_pot", iPot}};
}

// The others' chips at the table (DemoTableInfo's).
constexpr int64_t kOthersChip = 20000;

}  // namespace

// Reuses the demo hand's packets and changes them in two places: the last packet of the start is
// dropped, and the dealer's fold is slipped in before the player's turn.
std::vector<rt::Json> DemoShortHandStart(const DemoTableWorld& player, const DemoShortTable& table,
                                         int64_t iTableID, int32_t iSeat, int64_t iChip) {
    const DemoTableWorld world = AsTableWorld(player, table, iTableID);
    // The demo hand's start and deal, without its four candidate cards: two are dealt.
    std::vector<rt::Json> out = DemoHandStart(world, iSeat, iChip);
    if (!out.empty()) out.pop_back();
    std::vector<rt::Json> turn = DemoHandAfterChoice(world, iChip, rt::Json{"QS", "QD"});
    // A big blind of 400 gives 200 + 400 = 600 as the pot. The dealer has put in nothing, so his
    // fold shows a bet of 0 and untouched chips. Other players' ids are 5000 plus their seat, so
    // seat 6 is 5006.
    const int64_t blinds = table.iBigBlind / 2 + table.iBigBlind;
    // The dealer folds before the player's turn (his countdown and turn are the last two).
    if (table.others.size() > 1 && turn.size() >= 2)
        turn.insert(turn.end() - 2,
                    Bet(5000 + table.others.back().first, "FOLD", 0, kOthersChip, blinds));
    out.insert(out.end(), turn.begin(), turn.end());
    return out;
}

// iChip is what the player held before the hand, with his small blind still included, so his whole
// bet is taken off it once. Any action other than a raise, bet, all-in or fold is treated as a
// call.
std::vector<rt::Json> DemoShortHandAfterBet(const DemoTableWorld& player,
                                            const DemoShortTable& table, const std::string& sAction,
                                            int64_t iBet, int64_t iChip) {
    const int64_t big = table.iBigBlind;
    const int64_t small = big / 2;
    const int64_t me = player.iPlayerID;
    // The first of the others holds the big blind; with nobody else at the table the id is 0.
    const int64_t bigBlind = table.others.empty() ? 0 : 5000 + table.others.front().first;
    // His total bet: a raise or bet as asked, an all-in his chips, a call the big blind.
    int64_t mine = big;
    // With a big blind of 400 and 20,000 chips, a bet of 1,200 stands, 500 is lifted to 800 and
    // 50,000 is cut to 20,000. A bet missing from the request arrives as -1 and so becomes 800.
    if (sAction == "RAISE" || sAction == "BET") mine = std::clamp<int64_t>(iBet, 2 * big, iChip);
    if (sAction == "ALLIN") mine = iChip;
    // A fold costs him the small blind he has already posted.
    if (sAction == "FOLD") mine = small;
    const int64_t pot = mine + big;
    const bool bWon = sAction != "FOLD";
    const int64_t winner = bWon ? me : bigBlind;
    // Winning with a raise to 1,200 against 400 makes a pot of 1,600 and leaves 20,000 - 1,200 +
    // 1,600 = 20,400, a gain of the big blind. After a fold the pot is 200 + 400 = 600 and the big
    // blind ends with 20,000 - 400 + 600 = 20,200.
    const int64_t after = bWon ? iChip - mine + pot : kOthersChip - big + pot;
    // A fold is shown with a bet of 0, but the chips beside it are already short of the small
    // blind.
    std::vector<rt::Json> out = {Bet(me, sAction.c_str(), bWon ? mine : 0, iChip - mine, pot)};
    if (bWon) out.push_back(Bet(bigBlind, "FOLD", big, kOthersChip - big, pot));
    // Each pot is a JSON text inside the list, not an object. There is a single pot, and the
    // winner is the only one left competing for it.
    out.push_back(
        {{"proto", "TXH2GCT_NTF_SHOW_POTS_PL"},
         {"pots",
          rt::Json::array(
              {rt::Json{{"pot_id", 0}, {"money_pot", pot}, {"competitors", {winner}}}.dump()})}});
    // No showdown: no cards are shown.
    out.push_back(
        {{"proto", "TXH2GCT_NTF_SHOW_SHOWDOWN_PL"},
         {"result", rt::Json{{"result", 0}}.dump()},
         {"player_pocket_cards", rt::Json::array()},
         {"experiences", rt::Json::array({{{"hst_id", me}, {"exp", 10}}})},
         {"money_wins", rt::Json::array({{{"hst_id", winner},
                                          {"money_back", pot},
                                          {"money_in_table", after},
                                          {"add_point", 0},
                                          {"show_all_in_kills", false}}})},
         {"pots",
          rt::Json::array({rt::Json{
              {"winners",
               rt::Json::array({rt::Json{{"hst_id", winner}, {"money_win_back", pot}}.dump()})}}
                               .dump()})}});
    return out;
}

void ScriptDemoShortTables(TestGateway& gateway, const DemoTableWorld& player,
                           const std::vector<DemoShortTable>& tables) {
    // Finds the table by game server alone; the table id is not compared, so one entry serves
    // every table number on its server. No match sends the request to the earlier rule.
    auto shortTable = [tables](const rt::Json& p) -> std::optional<DemoShortTable> {
        const int64_t gms = p.value("gms_id", int64_t{-1});
        for (const DemoShortTable& t : tables)
            if (t.iGameServerID == gms) return t;
        return std::nullopt;
    };
    // Each server's table now and the chips the player has there (the gateway's thread only).
    struct Visit {
        // Kept from the table information, because the later actions build their packets with it.
        int64_t iTableID = 0;
        // The chips a hand is played with: the table's own at first, then what the player buys or
        // adds.
        int64_t iChip = 0;
    };
    // Shared by both rules: the table information writes a server's entry and the actions read it.
    // Asking for the information again starts the visit over.
    auto visits = std::make_shared<std::map<int64_t, Visit>>();
    const TestGateway::Reply info = RuleBefore(gateway, "GCT2GWY_REQ_TABLE_INFO");
    gateway.onPacket(
        "GCT2GWY_REQ_TABLE_INFO", [info, shortTable, visits, player](const rt::Json& p) {
            const std::optional<DemoShortTable> t = shortTable(p);
            if (!t) return info(p);
            const int64_t id = p.value("table_id", int64_t{0});
            (*visits)[t->iGameServerID] = {id, t->iChip};
            Replies out = {rt::Json{{"proto", "GWY2GCT_RSP_TABLE_INFO"},
                                    {"table_info", ShortTableInfo(player, *t, id).dump()}}
                               .dump()};
            // This return keeps the hand from starting before the player has bought in; the buy-in
            // action starts it instead.
            if (t->sTableType == "txhpoker") {  // he sits down by himself
                // The balance as the demo's first hand left it.
                DemoTableWorld world = AsTableWorld(player, *t, id);
                world.iJackpot = kDemoTableJackpot;
                out.push_back(DemoJackpotBalance(world).dump());
                return out;
            }
            // The 42 players are the freeroll's registrations in the race list.
            if (t->sTableType == "txhrace")
                out.push_back(rt::Json{
                    {"proto", "TXH2GCT_NTF_RACE_INFO_PL"},
                    {"race_id", id},
                    {"count_down_race_time", 0},
                    {"rank", 1},
                    {"total_player_count", 42},
                    {"amount", 42},
                    {"race_time", 0},
                    {"blind_info", rt::Json::array()},
                    {"prize_coin", 5000},
                    {"tip", ""}}.dump());
            // Three players are the two others of the guild table and the player himself.
            if (t->sTableType == "txhguild")
                out.push_back(rt::Json{
                    {"proto", "TXH2GCT_NTF_GUILD_RACE_INFO_PL"},
                    {"prize_coin", 3000000},
                    {"total_player_count", 3},
                    {"hand_info", "1/10"},
                    {"banner_info",
                     ""}}.dump());
            // The server seats him as the hand starts.
            for (const rt::Json& pkt : DemoShortHandStart(player, *t, id, t->iSeat, t->iChip))
                out.push_back(pkt.dump());
            return out;
        });
    const TestGateway::Reply actions = RuleBefore(gateway, "GCT2GWY_ACTION");
    gateway.onPacket("GCT2GWY_ACTION", [actions, shortTable, visits, player](const rt::Json& p) {
        const std::optional<DemoShortTable> t = shortTable(p);
        if (!t) return actions(p);
        const rt::Json inner = Inner(p, "action");
        const std::string proto = inner.value("proto", "");
        // Creates an empty visit, table 0 with no chips, if an action comes before any table
        // information.
        Visit& visit = (*visits)[t->iGameServerID];
        // Stays empty when no branch below takes the request, which is then not passed to the
        // earlier rule either.
        Replies out;
        if (proto == "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL") {
            const int64_t chips = inner.value("money_buy_in", int64_t{0});
            const int32_t seat = inner.value("seat_id", -1);
            // The player's seat decides whether the coins cover the buy-in. A refusal returns
            // here, so the visit keeps its old chips and no hand starts.
            if (!player.seat->BuyIn(DemoTableCoins(player), chips, seat)) return DemoBuyInRefused(player);
            visit.iChip = chips;
            // Takes the player's part from the table information and changes only what sitting
            // down changes, so the other fields agree with what the client was told on arrival.
            rt::Json self = ShortTableInfo(player, *t, visit.iTableID)["self"];
            self["seat_id"] = seat;
            self["status"] = "SIT_PLAY";
            self["money_in_table"] = chips;
            out.push_back(rt::Json{
                {"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                {"result", rt::Json{{"result", 0}}.dump()},
                {"self",
                 self.dump()}}.dump());
            // The hand follows in the same answer, behind the confirmation that seats him.
            for (const rt::Json& pkt : DemoShortHandStart(player, *t, visit.iTableID, seat, chips))
                out.push_back(pkt.dump());
        } else if (proto == "GCT2TXH_REQ_BUY_IN_PL" && t->sTableType == "txhpoker") {
            // Chips added at an ordinary table's seat; the hand plays on with what he holds.
            out = DemoAddChips(AsTableWorld(player, *t, visit.iTableID), inner);
            // Read back from the seat rather than added up from the request, so the next bet is
            // reckoned from what he really holds.
            visit.iChip = player.seat->Chips();
        } else if (proto == "GCT2TXH_NTF_BET_PL") {
            const std::vector<rt::Json> hand =
                DemoShortHandAfterBet(player, *t, inner.value("action", ""),
                                      inner.value("money_bet", int64_t{-1}), visit.iChip);
            // An ordinary table's chips were bought with coins; a tournament's are its own.
            if (t->sTableType == "txhpoker") DemoKeepChipsAfter(player, hand);
            for (const rt::Json& pkt : hand) out.push_back(pkt.dump());
        }
        // Everything else at a short table (the strategy, the automatic buy-in, the hand's
        // completion) is taken without an answer.
        return out;
    });
}

}  // namespace testkit
