/*
 * Answers the dice requests on the demo gateway and builds the packets of one round. The rules
 * hold copies of the worlds, but copies of a dice world share one purse, so chips bought by an
 * exchange, staked by a bet and settled by the player's result stay one account. Money crosses
 * between that purse and the lobby's wallet on an exchange and on leaving. Each public method of
 * the purse takes its lock, while the packet builders only read the worlds, except the player's
 * result, which settles the round.
 */
#include "testkit/DemoDiceReplies.h"

#include <map>
#include <memory>

namespace testkit {

namespace {

std::vector<std::string> None() { return {}; }

}  // namespace

void ScriptDemoDiceReplies(TestGateway& gateway, const DemoLobbyWorld& lobby,
                           const DemoTableWorld& poker, const DemoDiceWorld& dice) {
    // The worlds are captured by value because the rules run after this function has returned,
    // when references to its arguments could dangle.
    gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [lobby, dice](const rt::Json& p) {
        return DemoDiceZoneListReply(p, lobby, dice);
    });
    gateway.onPacket("GCT2GWY_REQ_ENTER_ZONE", [](const rt::Json& p) {
        // The result and the payload travel as JSON text inside the packet, so each is dumped
        // before the outer object is.
        const rt::Json result = {{"result", 0}, {"reason", "{}"}};
        return One({{"proto", "GWY2GCT_RSP_ENTER_ZONE"},
                    {"zone_id", p.value("zone_id", -1)},
                    {"result", result.dump()},
                    {"payload", rt::Json{{"guild_war_no", -1}, {"keep_manchine", rt::Json::array()}}.dump()}});
    });
    gateway.onPacket("GCT2GWY_REQ_TABLE_LIST", [dice](const rt::Json& p) {
        rt::Json rows = rt::Json::array();
        // The rows are computed from their position: with the default table 305, i = 2 gives table
        // 307 with 26 players and a jp of 1350000.
        for (int i = 0; i < 7; ++i)
            rows.push_back({{"tableid", dice.iTableID + i}, {"players", 12 + 7 * i}, {"table_status", 0},
                            {"no_leopard", 3 + i}, {"no_gold", 9 - i}, {"jp", 1250000 + 50000 * i}});
        return One({{"proto", "ZON2GCT_RSP_TABLE_LIST_PL"}, {"zone_id", p.value("zone_id", -1)},
                    {"result", 0}, {"total_tables", rows.size()},
                    {"keep_manchine", rt::Json::array()}, {"table_info", rows}});
    });
    gateway.onPacket("GCT2GWY_REQ_JOIN_TABLE", [dice](const rt::Json& p) {
        const std::string id = p.value("zone_table_id", "");
        // An empty or absent id joins the world's own table; text that does not start with a
        // number becomes table 0.
        const int64_t table = id.empty() ? dice.iTableID : std::atoll(id.c_str());
        // The join's answer goes before the start notice. The server_id handed out here is the
        // number DemoDiceTableInfoReply compares gms_id with to tell dice from poker.
        return std::vector<std::string>{
            rt::Json{{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", 0}}.dump(),
            rt::Json{{"proto", "GWY2GCT_NTF_START_TABLE"},
                     {"payload", rt::Json{{"server_id", dice.iGameServerID}, {"table_id", table}}.dump()}}
                .dump()};
    });
    gateway.onPacket("GCT2GWY_NTF_LEAVE_ZONE", [](const rt::Json&) { return None(); });
    // The dice server's part of the player's actions: an exchange buys chips with coins and is
    // answered by a money update; a bet is answered by the player's own echo.
    const std::shared_ptr<DemoWallet> coins = DemoWalletOf(lobby);  // the coins outside the table
    const std::shared_ptr<DemoDicePurse> purse = dice.purse;
    gateway.onPacket("GCT2GWY_SLTGAME_ACTION", [lobby, dice, coins, purse](const rt::Json& p) {
        // Parsing runs with exceptions off: broken or empty text gives a discarded value, which is
        // not an object, so the next line drops it without a reply.
        const rt::Json a = rt::Json::parse(p.value("action", ""), nullptr, false);
        if (!a.is_object()) return None();
        const std::string proto = a.value("proto", "");
        if (proto == "GCT2DCE_ACTION_EXCHANGE_PL") {
            // The answer has the same form whether or not the coins covered the amount; after a
            // refusal both sums are simply unchanged.
            purse->Exchange(*coins, a.value("money", int64_t{0}));
            return One({{"proto", "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL"}, {"hst_id", lobby.iHstID},
                        {"money", purse->Chips()}, {"outside_money", coins->Coins()}});
        }
        if (proto != "GCT2DCE_ACTION_BET_PL") return None();
        const int64_t hand = a.value("game_index", int64_t{-1});
        const rt::Json types = a.value("bet_type", rt::Json::array());
        const rt::Json money = a.value("bet_money", rt::Json::array());
        std::map<int64_t, int64_t> bets;
        // Blocks and amounts pair by position, up to the shorter list. Amounts must be positive,
        // since a negative one would lower the stake and slip past the purse's limit. A repeated
        // block adds up: types 1, 1, 4 with money 100, 50, 0 give 150 on block 1 and nothing on 4.
        for (size_t i = 0; i < types.size() && i < money.size(); ++i)
            if (types[i].is_number_integer() && money[i].is_number_integer() && money[i].get<int64_t>() > 0)
                bets[types[i].get<int64_t>()] += money[i].get<int64_t>();
        rt::Json blocks = rt::Json::array();
        rt::Json amounts = rt::Json::array();
        int64_t total = 0;
        // The purse answers all open bets of the round, not just the new ones: 100 on block 1,
        // then 50 on block 4, echoes both with a total of 150. The chips in the same packet still
        // include those stakes.
        for (const auto& [block, amount] : purse->Bet(hand, bets, dice.iBetBlock)) {
            blocks.push_back(block);
            amounts.push_back(amount);
            total += amount;
        }
        return One({{"proto", "DCE2GCT_GAMEPLAY_BET_PL"}, {"hst_id", lobby.iHstID},
                    {"game_index", hand}, {"bet_time", 3}, {"bet_type", blocks},
                    {"bet_money", amounts}, {"bet_total", total}, {"money", purse->Chips()}});
    });
    // His leave notice: the round he bet on is settled and his chips go back to the coins; the
    // rule before (poker's) still hears it.
    const TestGateway::Reply leave = gateway.ruleFor("GCT2GWY_NTF_LEAVE_TABLE");
    // The earlier rule is taken before this one claims the name; fetched inside the handler, it
    // could be this rule calling itself.
    gateway.onPacket("GCT2GWY_NTF_LEAVE_TABLE", [leave, dice, coins, purse](const rt::Json& p) {
        purse->CashOut(*coins, dice.iBetBlock);
        return leave ? leave(p) : None();
    });
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [lobby, poker, dice](const rt::Json& p) {
        return DemoDiceTableInfoReply(p, lobby, poker, dice);
    });
}

std::vector<std::string> DemoDiceZoneListReply(const rt::Json& p, const DemoLobbyWorld& lobby,
                                               const DemoDiceWorld& dice) {
    const std::string game = p.value("game_type", "");
    rt::Json zones = rt::Json::array();
    if (game == "DCEZON") {
        zones.push_back({{"zone_name", "DCEZON:ROOKIE"}, {"zone_id", dice.iRookieZoneID}, {"war_now", false}});
        zones.push_back({{"zone_name", "DCEZON:COIN"}, {"zone_id", dice.iCoinZoneID}, {"war_now", false}});
    } else {
        // Other games get one zone for each lobby entry of that type; an unknown type still gets a
        // reply, with an empty zone list.
        for (const auto& g : lobby.games)
            if (g.sGameType == game)
                zones.push_back({{"zone_name", game + " demo zone"}, {"zone_id", 1}, {"war_now", false}});
    }
    return One({{"proto", "GWY2GCT_RSP_ZONE_LIST"}, {"payload", rt::Json{{"zone_list", zones}}.dump()}});
}

std::vector<std::string> DemoDiceTableInfoReply(const rt::Json& p, const DemoLobbyWorld& lobby,
                                                const DemoTableWorld& poker, const DemoDiceWorld& dice) {
    // A request without gms_id reads as 0, so with the default world it goes to poker.
    if (p.value("gms_id", int64_t{0}) != dice.iGameServerID)
        return DemoTableInfoReplies(poker);
    // The snapshot shows the hand before the one to be played, 9000 for the default 9001, so the
    // betting start that follows opens a new hand.
    return One({{"proto", "DCE2GCT_RSP_TABLE_INFO_PL"}, {"hst_id", lobby.iHstID},
                {"game_index", dice.iHand - 1}, {"bet_time", dice.iBetTime},
                {"player_total", 23}, {"outside_money", DemoCoins(lobby)}, {"money", dice.purse->Chips()},
                {"nickname", lobby.sNickname}, {"autobet", 0}, {"jackpot_money", 2468000},
                {"last_winner_dice", 6}, {"last_wai_dice", 41},
                {"draw_times", rt::Json::array({"12:28:09:59:10"})},
                {"draw_dice", rt::Json::array({rt::Json::array({2, 5, 6})})},
                {"award_times", rt::Json::array()}, {"award_dice", rt::Json::array()},
                {"award_win_money", rt::Json::array()}, {"award_gw_money", rt::Json::array()}});
}

std::vector<rt::Json> DemoDiceRound(const DemoDiceWorld& dice) {
    // The result's draw lists go by position, newest first: this round's 3, 4, 6 stands ahead of
    // the 2, 5, 6 that the table snapshot already showed. A changed draw has to match in both
    // places.
    return {
        {{"proto", "DCE2GCT_GAMEPLAY_ROLL_DICE_PL"}},
        {{"proto", "DCE2GCT_GAMEPLAY_START2BET_PL"}, {"game_index", dice.iHand},
         {"bet_time", dice.iBetTime}, {"jackpot_money", 2470000}, {"player_total", 24},
         {"last_winner_dice", 7}, {"last_wai_dice", 42}},
        {{"proto", "DCE2GCT_GAMEPLAY_GAME_RESULT_PL"}, {"game_index", dice.iHand},
         {"draw_time", "12:28:10:00:30"}, {"jackpot_money", 2471000},
         {"dice", rt::Json::array({3, 4, 6})}, {"checks", rt::Json::array({1, 13})},
         {"win_names", rt::Json::array()}, {"win_money", rt::Json::array()},
         {"total_win_players", 0}, {"draw_times", rt::Json::array({"12:28:10:00:30", "12:28:09:59:10"})},
         {"draw_dice", rt::Json::array({rt::Json::array({3, 4, 6}), rt::Json::array({2, 5, 6})})}},
        {{"proto", "DCE2GCT_GAMEPLAY_SHOW_RESULT_PL"}, {"game_index", dice.iHand}}};
}

rt::Json DemoDicePlayerResult(const DemoLobbyWorld& lobby, const DemoDiceWorld& dice) {
    // Building this packet changes the purse, so build it once a round: a second call finds no
    // open bets and reports a win of 0. With 5000 chips and 100 on the winning block, the first
    // reports a win of 200 and 5100 chips.
    const DemoDicePurse::Result result = dice.purse->Settle(dice.iHand, dice.iBetBlock);
    return {{"proto", "DCE2GCT_GAMEPLAY_PLAYER_RESULT_PL"}, {"game_index", dice.iHand},
            {"hst_id", lobby.iHstID}, {"gw_multiple", 10}, {"gw_lamp", rt::Json::array({13})},
            {"gw_money", rt::Json::array({0})}, {"gw_total", 0}, {"win_type", rt::Json::array({dice.iBetBlock})},
            {"win_money", rt::Json::array({result.iWin})}, {"win_total", result.iWin},
            {"money", result.iChips},
            {"outside_money", lobby.wallet ? lobby.wallet->Coins() : lobby.iCoin - dice.iExchange}};
}

void DemoDicePurse::Exchange(DemoWallet& coins, int64_t iMoney) {
    // The mutex is not recursive, so nothing called while it is held may come back to a public
    // method of this purse.
    std::lock_guard<std::mutex> lock(mutex_);
    if (coins.Take(iMoney)) chips_ += iMoney;
}

std::map<int64_t, int64_t> DemoDicePurse::Bet(int64_t iHand, const std::map<int64_t, int64_t>& mBets,
                                              int64_t iWinBlock) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A new hand number first closes what the last one left open; otherwise old stakes would count
    // as bets of the new round. On the very first bet there is nothing to settle.
    if (iHand != hand_) {
        SettleOpen(iWinBlock);
        hand_ = iHand;
    }
    // What his chips cannot cover is not taken.
    int64_t staked = 0;
    // Chips still include the open stakes, so these must be counted before new bets are measured
    // against them.
    for (const auto& [block, amount] : bets_) staked += amount;
    for (const auto& [block, amount] : mBets) {
        // Bets are tried in rising block order, and one that does not fit is skipped without
        // stopping the rest. With 1000 chips and 600 staked, 300 on block 2 fits, 200 on block 5
        // would make 1100 and is left out, and 100 on block 7 fits exactly.
        if (staked + amount > chips_) continue;
        bets_[block] += amount;
        staked += amount;
    }
    return bets_;
}

int64_t DemoDicePurse::Chips() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return chips_;
}

DemoDicePurse::Result DemoDicePurse::Settle(int64_t iHand, int64_t iWinBlock) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Another hand's number leaves the open bets as they are and reports no win.
    const int64_t win = iHand == hand_ ? SettleOpen(iWinBlock) : 0;
    return {win, chips_};
}

int64_t DemoDicePurse::SettleOpen(int64_t iWinBlock) {
    int64_t win = 0;
    for (const auto& [block, amount] : bets_) {
        // The stake never left the chips, so a winning block adds it once, while the reported win
        // counts stake and gain together. From 1000 chips, 100 on the winning block and 50 on
        // another end as 1050 chips and a win of 200.
        chips_ += block == iWinBlock ? amount : -amount;
        win += block == iWinBlock ? 2 * amount : 0;
    }
    // Emptying the bets keeps a round from being paid twice when its result is followed by a new
    // hand or by leaving.
    bets_.clear();
    return win;
}

int64_t DemoDicePurse::CashOut(DemoWallet& coins, int64_t iWinBlock) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Open bets are settled before the chips are read, so the coins receive the sum after wins and
    // losses; zeroing the chips makes a repeated leave put back 0.
    SettleOpen(iWinBlock);
    const int64_t chips = chips_;
    chips_ = 0;
    coins.Put(chips);
    return chips;
}

rt::Json DemoDiceLeaveNotice() {
    // The reason is text within text: the packet's reason holds a dumped object whose own reason
    // is again JSON text.
    const rt::Json reason = {{"result", 0}, {"reason", "{}"}};
    return {{"proto", "GWY2GCT_NTF_LEAVE_TABLE"}, {"reason", reason.dump()}};
}

}  // namespace testkit
