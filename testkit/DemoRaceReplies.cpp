#include "testkit/DemoRaceReplies.h"

#include <memory>

namespace testkit {

namespace {

std::vector<std::string> One(const rt::Json& reply) { return {reply.dump()}; }

rt::Json StartBet(const DemoRaceWorld& race) {
    rt::Json horses = rt::Json::array();
    const char* names[] = {"Thunder", "Comet", "Lotus", "Monsoon", "Jasmine", "Tiger", "Mango", "Orchid"};
    for (int h = 1; h <= 8; ++h)
        horses.push_back({0, 0, names[h - 1], 1 + h % 5, 0, "red", rt::Json::array({3, 1, 5, 2, 8, 4})});
    rt::Json odds = rt::Json::array();
    for (int k = 1; k <= 36; ++k) odds.push_back(k <= 8 ? 20 + 5 * k : 40 + k);
    return {{"proto", "EQN2CLT_NTF_START_BET_PL"}, {"countdown", race.fBetTime},
            {"horses_info", horses}, {"odds_info", odds}, {"player_count", 18},
            {"event_id", 1}, {"isAFS", 0}, {"AFS_bets", rt::Json::array()},
            {"AFS_credit", 0}, {"AFS_result", 0}, {"isTicket", 0},
            {"Ticket_bets", rt::Json::array()}, {"treat_ticket", 0}};
}

}  // namespace

void ScriptDemoRaceReplies(TestGateway& gateway, const DemoLobbyWorld& lobby,
                           const DemoTableWorld&, const DemoDiceWorld&, const DemoRaceWorld& race) {
    // The other games' zone lists and table information go on to the rules before these.
    const TestGateway::Reply otherZones = gateway.ruleFor("GCT2GWY_REQ_ZONE_LIST");
    const TestGateway::Reply otherTables = gateway.ruleFor("GCT2GWY_REQ_TABLE_INFO");
    gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [race, otherZones](const rt::Json& p) {
        if (p.value("game_type", "") != "SLTEQ")
            return otherZones ? otherZones(p) : std::vector<std::string>{};
        const rt::Json zones = rt::Json::array(
            {{{"zone_name", "SLTEQ:COINTINY"}, {"zone_id", race.iSmallZoneID}},
             {{"zone_name", "SLTEQ:COIN"}, {"zone_id", race.iBigZoneID}}});
        return std::vector<std::string>{
            rt::Json{{"proto", "GWY2GCT_RSP_ZONE_LIST"}, {"payload", rt::Json{{"zone_list", zones}}.dump()}}
                .dump(),
            rt::Json{{"proto", "GWY2GCT_NTF_JACKPOT"}, {"type", "SLTEQ:COINTINY"}, {"jp_money", race.iSmallJackpot}}
                .dump(),
            rt::Json{{"proto", "GWY2GCT_NTF_JACKPOT"}, {"type", "SLTEQ:COIN"}, {"jp_money", race.iBigJackpot}}
                .dump()};
    });
    gateway.onPacket("GCT2GWY_REQ_MATCH_TABLE", [race](const rt::Json&) {
        return One({{"proto", "GWY2GCT_NTF_START_TABLE"},
                    {"payload", rt::Json{{"table_id", 0}, {"mis_id", race.iGameServerID}}.dump()}});
    });
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [lobby, race, otherTables](const rt::Json& p) {
        if (p.value("gms_id", int64_t{0}) != race.iGameServerID)
            return otherTables ? otherTables(p) : std::vector<std::string>{};
        return std::vector<std::string>{
            rt::Json{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", race.iChips},
                     {"money", lobby.iCoin}, {"nickname", lobby.sNickname}, {"treat_tickets", 0}}
                .dump(),
            StartBet(race).dump()};
    });
    // The balances the race server keeps for the player across the exchanges of the run.
    auto chips = std::make_shared<int64_t>(race.iChips);
    auto coins = std::make_shared<int64_t>(lobby.iCoin);
    // The dice table's actions travel in the same envelope: they go on to the dice script's rule.
    const TestGateway::Reply others = gateway.ruleFor("GCT2GWY_SLTGAME_ACTION");
    gateway.onPacket("GCT2GWY_SLTGAME_ACTION", [race, chips, coins, others](const rt::Json& p) {
        if (p.value("gms_id", int64_t{0}) != race.iGameServerID)
            return others ? others(p) : std::vector<std::string>{};
        const rt::Json a = rt::Json::parse(p.value("action", ""), nullptr, false);
        if (a.is_object() && a.value("proto", "") == "CLT2EQN_REQ_EXCHANGE_MONEY_PL") {
            const int64_t want = a.value("wanna_money", int64_t{0});
            if (want <= 0 || want > *coins)
                return One({{"proto", "EQN2CLT_RSP_EXCHANGE_MONEY_PL"}, {"result", -1},
                            {"reason", "ไม่สามารถแลกชิปได้"}});
            *chips += want;
            *coins -= want;
            return One({{"proto", "EQN2CLT_RSP_EXCHANGE_MONEY_PL"}, {"result", 1},
                        {"credit_money", *chips}, {"money", *coins}});
        }
        if (!a.is_object() || a.value("proto", "") != "CLT2EQN_REQ_PLAYER_BET_PL") return std::vector<std::string>{};
        const int64_t money = a.value("bet_money", int64_t{0});
        return One({{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"bet_item", a.value("bet_item", 0)},
                    {"in_bet_money", money}, {"sub_credit_money", money}, {"reason", ""}});
    });
}

rt::Json DemoRaceStopBet() { return {{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}; }

rt::Json DemoRaceStartRace(const DemoRaceWorld& race) {
    rt::Json rows = rt::Json::array();
    for (size_t k = 0; k < race.finishOrder.size(); ++k) {
        // Hundredths of the base speed; about the camera's pace, so the field stays in view.
        const int f = 118 - 3 * static_cast<int>(k);
        rows.push_back({race.finishOrder[k], 0, f, f, f, 100, f, f, f});
    }
    return {{"proto", "EQN2CLT_NTF_START_RACE_PL"}, {"prize_type", 0}, {"classic_times", 0},
            {"rank_no_list_S", rows}, {"gold_measure", ""}, {"jackpot_has", 0},
            {"jackpot_hst_id", 0}, {"fivestar_has", 0},
            {"player_tickets", rt::Json::array({{0, {2, 0, 2, 6, 1, 2, 2, 8}}})}};
}

}  // namespace testkit
