// What the round's packets look like from the race server, for the cases of the round's end and
// the table's periphery, and the fixture that opens a betting window first.
#pragma once

#include <string>

#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {

inline rt::Json BettingOpens(double countdown, rt::Json extra = rt::Json::object()) {
    rt::Json horses = rt::Json::array();
    const char* names[] = {"Thunder", "Comet", "Lotus", "Monsoon", "Jasmine", "Tiger", "Mango", "Orchid"};
    for (int h = 1; h <= 8; ++h)
        horses.push_back({0, 0, names[h - 1], h % 5 + 1, 0, "red", rt::Json::array({3, 1, 5, 2, 8, 4})});
    rt::Json p = {{"proto", "EQN2CLT_NTF_START_BET_PL"}, {"countdown", countdown}, {"horses_info", horses},
                  {"odds_info", rt::Json::array()}, {"player_count", 3}, {"event_id", 5}, {"isAFS", 0},
                  {"AFS_bets", rt::Json::array()}, {"AFS_credit", 0}, {"AFS_result", 0}, {"isTicket", 0},
                  {"Ticket_bets", rt::Json::array()}, {"treat_ticket", 0}};
    for (auto& [k, v] : extra.items()) p[k] = v;
    return p;
}

// A cell array with `stake` on cells `from` to `to` and 0 elsewhere.
inline rt::Json CellStakes(int from, int to, int64_t stake) {
    rt::Json a = rt::Json::array();
    for (int k = 1; k <= 36; ++k) a.push_back(k >= from && k <= to ? stake : 0);
    return a;
}

class RaceRoundFixture : public RaceTableFixture {
public:
    // Granted, the table information with `chips`, and a betting window of `countdown` seconds.
    std::shared_ptr<modules::race::EQTableMain> Betting(int64_t chips = 1000, double countdown = 20,
                                                        rt::Json extra = rt::Json::object()) {
        auto t = Granted();
        Deliver({{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", chips}, {"money", 5000},
                  {"nickname", "rider"}, {"treat_tickets", 0}}});
        Deliver({BettingOpens(countdown, std::move(extra))});
        return t;
    }
    // `ms` of the manual clock, a display frame every 20 ms.
    void Run(int64_t ms) {
        for (int64_t at = 0; at < ms; at += 20) {
            loop.advance(20);
            stage.pulse();
        }
    }
    std::string Label(int cell) { return TextAt("betPanel_mc.btn" + std::to_string(cell) + ".coin"); }
};

}  // namespace racetest
