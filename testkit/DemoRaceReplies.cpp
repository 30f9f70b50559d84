/*
 * Plays the race server for one player: gateway rules answer his requests, and the free functions
 * build the messages the caller sends to run a round. Both sides share one DemoRaceBook, which
 * ScriptDemoRaceReplies creates and returns; it moves money from coins to chips to stakes and
 * back, under its mutex. A round goes from betting open through stakes, stop and race to
 * DemoRaceResult, which pays the stakes and clears them. Requests for other games pass to the
 * rules that were installed earlier.
 */
#include "testkit/DemoRaceReplies.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace testkit {

namespace {

rt::Json StartBet(const DemoRaceWorld& race) {
    rt::Json horses = rt::Json::array();
    const char* names[] = {"Thunder", "Comet", "Lotus", "Monsoon", "Jasmine", "Tiger", "Mango", "Orchid"};
    for (int h = 1; h <= 8; ++h)
        horses.push_back({0, 0, names[h - 1], 1 + h % 5, 0, "red", rt::Json::array({3, 1, 5, 2, 8, 4})});
    rt::Json odds = rt::Json::array();
    // Entry 0 is cell 1. The odds come from the same function the settlement pays by, so the odds
    // shown are the odds paid.
    for (int k = 1; k <= 36; ++k) odds.push_back(DemoRaceOdds(k));
    return {{"proto", "EQN2CLT_NTF_START_BET_PL"}, {"countdown", race.fBetTime},
            {"horses_info", horses}, {"odds_info", odds}, {"player_count", 18},
            {"event_id", 1}, {"isAFS", 0}, {"AFS_bets", rt::Json::array()},
            {"AFS_credit", 0}, {"AFS_result", 0}, {"isTicket", 0},
            {"Ticket_bets", rt::Json::array()}, {"treat_ticket", 0}};
}

// Auto-play's repeat: 36 stakes of 0 or more that the chips cover, taken whole or refused whole.
std::vector<std::string> AutoBetAll(const rt::Json& a, DemoRaceBook& book) {
    const rt::Json& bets = a.contains("bets") ? a["bets"] : rt::Json();
    DemoRaceBook::Stakes wanted{};
    // The list must hold exactly 36 entries. The loop below stops at the first one that is not an
    // integer of 0 or more, and StakeAll is then not called.
    bool ok = bets.is_array() && bets.size() == wanted.size();
    for (size_t k = 0; ok && k < bets.size(); ++k) {
        ok = bets[k].is_number_integer() && bets[k].get<int64_t>() >= 0;
        wanted[k] = ok ? bets[k].get<int64_t>() : 0;
    }
    // StakeAll can still refuse well-formed bets: when they add up to 0, or to more than the
    // chips.
    const std::optional<DemoRaceBook::Stakes> after = ok ? book.StakeAll(wanted) : std::nullopt;
    if (!after)
        return One({{"proto", "EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL"}, {"result", -1}, {"sub_credit_money", 0},
                    {"in_bet_moneys", rt::Json::array()}, {"reason", "ไม่สามารถวางเดิมพันได้"}});
    int64_t sum = 0;
    for (const int64_t bet : wanted) sum += bet;
    return One({{"proto", "EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL"}, {"result", 1}, {"sub_credit_money", sum},
                {"in_bet_moneys", *after}, {"reason", ""}});
}

}  // namespace

std::shared_ptr<DemoRaceBook> ScriptDemoRaceReplies(TestGateway& gateway, const DemoLobbyWorld& lobby,
                                                    const DemoTableWorld&, const DemoDiceWorld&,
                                                    const DemoRaceWorld& race) {
    // The other games' zone lists and table information go on to the rules before these.
    const TestGateway::Reply otherZones = gateway.ruleFor("GCT2GWY_REQ_ZONE_LIST");
    // Both earlier rules are taken before the onPacket calls below replace them; the lambdas hold
    // copies, so other games' requests still reach them.
    const TestGateway::Reply otherTables = gateway.ruleFor("GCT2GWY_REQ_TABLE_INFO");
    gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [race, otherZones](const rt::Json& p) {
        if (p.value("game_type", "") != "SLTEQ")
            return otherZones ? otherZones(p) : std::vector<std::string>{};
        // Each zone_name is repeated as the type of a jackpot notice below, and the pairs must
        // keep matching. The zone list goes out first, so the zones are known before their
        // jackpots arrive.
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
    // The grant's mis_id is the number the table-information and action rules below compare with
    // gms_id, which is how they tell the race from the other games.
    gateway.onPacket("GCT2GWY_REQ_MATCH_TABLE", [race](const rt::Json&) {
        return One({{"proto", "GWY2GCT_NTF_START_TABLE"},
                    {"payload", rt::Json{{"table_id", 0}, {"mis_id", race.iGameServerID}}.dump()}});
    });
    // The balances the race server keeps for the player across the exchanges of the run.
    auto book = std::make_shared<DemoRaceBook>(DemoWalletOf(lobby));
    // Every table request reads the balances from the book afresh, so chips kept from an earlier
    // exchange show up on a new visit. The balances come first, then the open betting window.
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [lobby, race, book, otherTables](const rt::Json& p) {
        if (p.value("gms_id", int64_t{0}) != race.iGameServerID)
            return otherTables ? otherTables(p) : std::vector<std::string>{};
        return std::vector<std::string>{
            rt::Json{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", book->Chips()},
                     {"money", book->Coins()}, {"nickname", lobby.sNickname}, {"treat_tickets", 0}}
                .dump(),
            StartBet(race).dump()};
    });
    // The dice table's actions travel in the same envelope: they go on to the dice script's rule.
    const TestGateway::Reply others = gateway.ruleFor("GCT2GWY_SLTGAME_ACTION");
    gateway.onPacket("GCT2GWY_SLTGAME_ACTION", [race, book, others](const rt::Json& p) {
        if (p.value("gms_id", int64_t{0}) != race.iGameServerID)
            return others ? others(p) : std::vector<std::string>{};
        // The action is JSON text inside the packet. Broken text parses to a non-object, fails
        // each check below and ends with no answer.
        const rt::Json a = rt::Json::parse(p.value("action", ""), nullptr, false);
        if (a.is_object() && a.value("proto", "") == "CLT2EQN_REQ_EXCHANGE_MONEY_PL") {
            // The exchange runs before Coins is read for the answer, so the reply carries both
            // balances as they stand after it.
            const std::optional<int64_t> chips = book->Exchange(a.value("wanna_money", int64_t{0}));
            if (!chips)
                return One({{"proto", "EQN2CLT_RSP_EXCHANGE_MONEY_PL"}, {"result", -1},
                            {"reason", "ไม่สามารถแลกชิปได้"}});
            return One({{"proto", "EQN2CLT_RSP_EXCHANGE_MONEY_PL"}, {"result", 1},
                        {"credit_money", *chips}, {"money", book->Coins()}});
        }
        // His leave: the chips he leaves with go back to the coins. No answer.
        if (a.is_object() && a.value("proto", "") == "CLT2EQN_NTF_LEAVE_TABLE_PL") {
            book->CashOut();
            return std::vector<std::string>{};
        }
        if (a.is_object() && a.value("proto", "") == "CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL") return AutoBetAll(a, *book);
        if (!a.is_object() || a.value("proto", "") != "CLT2EQN_REQ_PLAYER_BET_PL") return std::vector<std::string>{};
        const int64_t money = a.value("bet_money", int64_t{0});
        const int32_t item = a.value("bet_item", 0);
        const std::optional<int64_t> onCell = book->Stake(item, money);
        if (!onCell)
            return One({{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", -1}, {"bet_item", item},
                        {"reason", "ไม่สามารถวางเดิมพันได้"}});
        return One({{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"bet_item", item},
                    {"in_bet_money", *onCell}, {"sub_credit_money", money}, {"reason", ""}});
    });
    // The rules hold the same shared book as the caller, so a round settled by the caller pays the
    // stakes these rules took.
    return book;
}

rt::Json DemoRaceStartBet(const DemoRaceWorld& race) { return StartBet(race); }

// Cells 1 to 8, the single horses, run from 30 to 100, and the pair cells 9 to 36 from 49 to 76.
// In tenths, cell 1 pays 3 times the stake and cell 9 pays 4.9 times.
int64_t DemoRaceOdds(int32_t cell) { return cell <= 8 ? 20 + 10 * cell : 40 + cell; }

rt::Json DemoRaceReplayNotice() { return {{"proto", "EQN2CLT_NTF_SHOW_REPLAY_PL"}, {"jackpot_fivestar", ""}}; }

rt::Json DemoRaceJackpot(const DemoRaceWorld& race) {
    return {{"proto", "EQN2CLT_NTF_JACKPOT_WATERLINE_PL"}, {"jackpot_waterline", std::to_string(race.iJackpotPool)}};
}

// Settles the book as well as building the message, so it is called once a round: a second call
// finds the stakes cleared and pays 0. finishOrder needs at least two places, or at() throws.
rt::Json DemoRaceResult(const DemoRaceWorld& race, DemoRaceBook& book) {
    const int32_t first = race.finishOrder.at(0);
    const int32_t second = race.finishOrder.at(1);
    // The pair's cell: 9 to 15 pair horse 1 with 2 to 8, 16 to 21 horse 2 with 3 to 8, and so on.
    const int32_t lo = std::min(first, second), hi = std::max(first, second);
    // Each lower horse h skips its 8 - h pairs. For 1 and 4 nothing is skipped and the cell is 9 +
    // 2 = 11; for 2 and 3 it is 9 + 7 = 16; for 7 and 8 it is 9 + 27 = 36. Which of the two came
    // first does not matter.
    int32_t pairCell = 9;
    for (int32_t h = 1; h < lo; ++h) pairCell += 8 - h;
    pairCell += hi - lo - 1;
    const DemoRaceBook::Settlement settled = book.Settle({first, pairCell});
    rt::Json rows = rt::Json::array();
    // The paid list follows the order given to Settle: winner first, then pair. A cell without a
    // stake still gets its row, with a payout of 0.
    for (size_t k = 0; k < settled.paid.size(); ++k) {
        const int32_t cell = k == 0 ? first : pairCell;
        const auto& [stake, payout] = settled.paid[k];
        rows.push_back({cell, stake, DemoRaceOdds(cell), int32_t(k), payout, 0, 0});
    }
    return {{"proto", "EQN2CLT_NTF_SHOW_RESULT_PL"}, {"bet_payoffs", rows}, {"ticket_payoffs", ""},
            {"bonus_type", 0}, {"bonus_money", 0}, {"newest_credit_money", settled.iChips},
            {"newest_money", book.Coins()}};
}

// The coins are taken first, and chips are added only if that succeeded, so a refusal leaves both
// balances as they were.
std::optional<int64_t> DemoRaceBook::Exchange(int64_t iCoins) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!coins_->Take(iCoins)) return std::nullopt;
    chips_ += iCoins;
    return chips_;
}

std::optional<int64_t> DemoRaceBook::Stake(int32_t iCell, int64_t iMoney) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (iMoney <= 0 || iMoney > chips_ || iCell < 1 || iCell > int32_t(stakes_.size())) return std::nullopt;
    chips_ -= iMoney;
    // The stake leaves the chips at once and adds to what the cell already holds: 100 staked twice
    // on one cell answers 100, then 200.
    return stakes_[size_t(iCell - 1)] += iMoney;
}

std::optional<DemoRaceBook::Stakes> DemoRaceBook::StakeAll(const Stakes& bets) {
    std::lock_guard<std::mutex> lock(mutex_);
    // All bets are checked and summed before anything is written, so a refusal changes neither
    // chips nor stakes. A repeat of nothing but zeros is refused too.
    int64_t sum = 0;
    for (const int64_t bet : bets) {
        if (bet < 0) return std::nullopt;
        sum += bet;
    }
    if (sum <= 0 || sum > chips_) return std::nullopt;
    chips_ -= sum;
    for (size_t k = 0; k < bets.size(); ++k) stakes_[k] += bets[k];
    return stakes_;
}

DemoRaceBook::Settlement DemoRaceBook::Settle(std::initializer_list<int32_t> cells) {
    std::lock_guard<std::mutex> lock(mutex_);
    Settlement settled;
    for (const int32_t cell : cells) {
        // A cell outside 1 to 36 counts as a stake of 0 and pays nothing, but keeps its place in
        // the answer.
        const int64_t stake = cell >= 1 && cell <= int32_t(stakes_.size()) ? stakes_[size_t(cell - 1)] : 0;
        // Multiplying before dividing keeps the tenths: 100 on cell 11, at odds 51, pays 510, and
        // 15 pays 76, the fraction dropped. The payout includes the stake, which left the chips
        // when it was placed.
        const int64_t payout = stake * DemoRaceOdds(cell) / 10;
        chips_ += payout;
        settled.paid.emplace_back(stake, payout);
    }
    // Losing stakes are cleared along with the paid ones, so the next round starts from an empty
    // board.
    stakes_.fill(0);
    settled.iChips = chips_;
    return settled;
}

// The chips are zeroed under the lock, so a second leave cashes 0. A payout settled after the
// leave goes to the chips and stays there until the next cash-out.
int64_t DemoRaceBook::CashOut() {
    std::lock_guard<std::mutex> lock(mutex_);
    const int64_t chips = chips_;
    chips_ = 0;
    coins_->Put(chips);
    return chips;
}

int64_t DemoRaceBook::Chips() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return chips_;
}

rt::Json DemoRaceStopBet() { return {{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}; }

rt::Json DemoRaceStartRace(const DemoRaceWorld& race) {
    rt::Json rows = rt::Json::array();
    // The speed figure drops by 3 a place, from 118 for the first to 97 for the eighth. In the
    // default order horse 1 gets 118, horse 4 gets 115 and horse 6 gets 97. The 100 in the middle
    // of the row is the same for every horse.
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
