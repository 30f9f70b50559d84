/*
 * Feeds the poker table's panels, partly through one gateway rule and partly through packet
 * builders that can be called on their own. The rule unwraps the inner request from the envelope's
 * action text, answers the protos it knows and gives the whole envelope to the earlier rule
 * otherwise. Money moves through DemoTableCoins and the table's seat, and the replies read the
 * balance after the move. The other players' ids are 5000 plus their seat number throughout.
 */
#include "testkit/DemoTablePanelsReplies.h"

#include <memory>

namespace testkit {

namespace {

// The result field is itself JSON text inside the packet: ResultJson(0) yields {"result":0} as a
// string.
std::string ResultJson(int64_t iResult) { return rt::Json{{"result", iResult}}.dump(); }

}  // namespace

void ScriptDemoTablePanelReplies(TestGateway& gateway, const DemoTableWorld& table) {
    TestGateway::Reply before = gateway.ruleFor("GCT2GWY_ACTION");
    // Both counters sit behind shared pointers because the handler holds its captures by value and
    // cannot change a plain int in them. Copies of the handler go on counting together.
    auto sits = std::make_shared<int>(0);
    auto handsDone = std::make_shared<int>(0);
    gateway.onPacket("GCT2GWY_ACTION", [before, sits, handsDone, table](const rt::Json& envelope) {
        const rt::Json inner = rt::Json::parse(envelope.value("action", ""), nullptr, false);
        const std::string proto = inner.is_object() ? inner.value("proto", "") : std::string();
        // The first hand's completion is answered with the jackpot balance, a gift and a
        // level-up, whoever plays it (the scripted player or a person at the window).
        if (proto == "GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL" && (*handsDone)++ == 0) {
            // The earlier rule's packets go out first and the extras follow. The counter is
            // touched only by completions, so from the second one on the request falls through to
            // the earlier rule alone.
            std::vector<std::string> out = before ? before(envelope) : std::vector<std::string>{};
            for (const rt::Json& packet : DemoAfterHandPackets(table)) out.push_back(packet.dump());
            return out;
        }
        // The tournament's re-buy: a request without coins asks for the terms; with the price
        // it buys the offer's chips.
        if (proto == "GCT2TXH_REQ_RACE_REBUYIN_PL") {
            // A request with no coins field reads as 0 and so also gets the terms.
            if (inner.value("coins", int64_t{0}) <= 0)
                return std::vector<std::string>{DemoRaceRebuyOffer(table).dump()};
            // Price and chips come from the offer, not from the request: any positive coins value
            // is charged the offer's 3000 and brings 5000 chips.
            const rt::Json offer = DemoRaceRebuyOffer(table);
            // Coins short of the price: the offer again, which the table reads as coins short.
            if (!DemoTableCoins(table).Take(offer.value("coins", int64_t{0})))
                return std::vector<std::string>{offer.dump()};
            // The balance is read again here because the offer above was built before the coins
            // were taken. The chances come out as 2 - 1 = 1.
            return std::vector<std::string>{
                rt::Json{{"proto", "TXH2GCT_RSP_RACE_REBUYIN_PL"},
                         {"hst_id", table.iPlayerID},
                         {"result", ResultJson(0)},
                         {"chips_in_table", offer.value("chips", int64_t{0})},
                         {"balance", DemoTableCoins(table).Coins()},
                         {"left_chances", offer.value("left_chances", 0) - 1}}
                    .dump()};
        }
        // Standing up cashes his chips at the seat into his coins.
        if (proto == "GCT2TXH_REQ_STAND_UP_PL") {
            // Cashing out has to come before the reply is built, so that money_in_pocket already
            // includes the chips from the seat.
            table.seat->CashOut(DemoTableCoins(table));
            return std::vector<std::string>{rt::Json{{"proto", "TXH2GCT_RSP_STAND_UP_PL"},
                                                     {"result", ResultJson(0)},
                                                     {"money_in_pocket", DemoTableCoins(table).Coins()}}
                                                .dump()};
        }
        // Handles only sits after the first successful one; until then the request goes on to the
        // earlier rule at the end.
        if (proto == "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL" && *sits > 0) {
            const int64_t chips = inner.value("money_buy_in", int64_t{0});
            if (!table.seat->BuyIn(DemoTableCoins(table), chips, inner.value("seat_id", -1)))
                return DemoBuyInRefused(table);
            // The player's record is taken from the table information and then given the new seat,
            // status and chips, so its other fields stay as the table describes them. It is sent
            // as text.
            rt::Json self = DemoTableInfo(table)["self"];
            self["seat_id"] = inner.value("seat_id", -1);
            self["status"] = "SIT_WATCHING";
            self["money_in_table"] = chips;
            return std::vector<std::string>{rt::Json{{"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                                                     {"result", ResultJson(0)},
                                                     {"self", self.dump()}}
                                                .dump()};
        }
        // The first sit is the table's own; it counts once it has seated him.
        std::vector<std::string> out = before ? before(envelope) : std::vector<std::string>{};
        // The chips are checked after the earlier rule has run. If that rule leaves the seat
        // without chips, the count stays at 0 and the next try goes to it again.
        if (proto == "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL" && table.seat->Chips() > 0) ++*sits;
        return out;
    });
}

std::vector<rt::Json> DemoAfterHandPackets(const DemoTableWorld& table) {
    // The first entry of the seats gives the gift; with nobody seated the number is 0 and the
    // source id becomes 5000.
    const int32_t giver = table.seats.empty() ? 0 : table.seats.front().first;
    return {{{"proto", "TXH2GCT_NTF_SHOW_JP_BALANCE_PL"}, {"jp_balance", kDemoTableJackpot}},
            {{"proto", "TXH2GCT_RSP_GIFT_PL"},
             {"result", ResultJson(0)},
             {"source_hst_id", 5000 + giver},
             {"target_hst_id", table.iPlayerID},
             {"source_coin", 99000},
             {"gift_type", 1},
             {"gift_no", 2}},
            {{"proto", "DBA2GCT_NTF_LEVEL_UP_PL"}, {"new_level_id", kDemoLevelUp}}};
}

rt::Json DemoRaceNotice(const DemoTableWorld& table) {
    const rt::Json texts = {{"th", "Demo Cup is about to start: join its table"},
                            {"en", "Demo Cup is about to start: join its table"}};
    // The table id is moved by 100, so the notice points to another table than the current one: 7
    // would become 107.
    return {{"proto", "ZON2GCT_NTF_PREPARE_TO_START_RACE"},
            {"msg", ""},
            {"i18n_string", texts.dump()},
            {"seconds", 0},
            {"table_id", table.iTableID + 100}};
}

rt::Json DemoSpecialTableInfo(const DemoTableWorld& table, const std::string& sType, int32_t iSeat,
                              int64_t iChip) {
    rt::Json info = DemoTableInfo(table);
    // A reference into info, so the settings below land in the packet that is returned.
    auto& config = info["table_config"];
    config["table_type"] = sType;
    config["big_blind"] = 200;
    if (sType == "txhrace") {
        config["race_id"] = 9;
        config["racename"] = "Demo Cup";
    }
    // A guild war is played on five seats: the others move to seats 2 and 4.
    if (sType == "txhguild") {
        // Renumbering runs before the player is added below, so his own iSeat is kept. The caller
        // has to choose a seat that this numbering does not hand out.
        int32_t seat = 2;
        for (auto& p : info["players_in_seat"]) {
            p["seat_id"] = seat;
            seat += 2;
        }
    }
    // One edited copy serves both as self and as a row among the seated players, which keeps the
    // two in agreement.
    rt::Json me = info["self"];
    me["seat_id"] = iSeat;
    me["status"] = "SIT_PLAYING";
    me["money_in_table"] = iChip;
    info["self"] = me;
    info["players_in_seat"].push_back(me);
    return info;
}

// The race_id equals the one DemoSpecialTableInfo puts into a "txhrace" table; change both
// together.
rt::Json DemoRaceStarted(int64_t iRaceTime) {
    return {{"proto", "TXH2GCT_NTF_RACE_INFO_PL"},
            {"race_id", 9},
            {"count_down_race_time", 0},
            {"rank", 2},
            {"total_player_count", 24},
            {"amount", 9},
            {"race_time", iRaceTime},
            {"blind_info", rt::Json::array({"Blinds 100/200, next 200/400"})},
            {"prize_coin", 1500000},
            {"tip", ""}};
}

// Serves both as the answer to a question for terms and as the price list for the sale, so
// changing coins or chips here changes what a re-buy costs and brings. The balance is the one at
// the time of the call.
rt::Json DemoRaceRebuyOffer(const DemoTableWorld& table) {
    return {{"proto", "TXH2GCT_RSP_RACE_REBUYIN_PL"},
            {"hst_id", table.iPlayerID},
            {"result", ResultJson(-136)},
            {"chips_in_table", -1},
            {"balance", DemoTableCoins(table).Coins()},
            {"left_chances", 2},
            {"coins", 3000},
            {"chips", 5000}};
}

rt::Json DemoRacePrize(const DemoTableWorld& table) {
    const rt::Json entry = {{"hst_id", table.iPlayerID}, {"nickname", "DemoPlayer"},
                            {"number", 2},               {"prize_money", 300000},
                            {"prize_card", 0}};
    // Each winner is dumped first, so the array holds JSON texts rather than objects.
    return {{"proto", "TXH2GCT_NTF_RACE_WINNER_PRIZE_PL"},
            {"winners", rt::Json::array({entry.dump()})}};
}

// The count of 3 fits a result board with the player and two others; DemoGuildResult takes its
// rows from the table's seats.
rt::Json DemoGuildRound() {
    return {{"proto", "TXH2GCT_NTF_GUILD_RACE_INFO_PL"},
            {"prize_coin", 900000},
            {"total_player_count", 3},
            {"hand_info", "10/10"},
            {"banner_info", "The guild war's last hand"}};
}

rt::Json DemoGuildResult(const DemoTableWorld& table, int64_t iSeconds) {
    auto row = [](int64_t iHstID, const std::string& sName, int32_t iRank, int32_t iPoints,
                  int32_t iScore) {
        return rt::Json{{"hst_id", iHstID},   {"nickname", sName},      {"is_disconnected", 0},
                        {"number", iRank},    {"add_point", iPoints},   {"left_coins", 480000},
                        {"exp", 12},          {"score", iScore},        {"avatar", ""},
                        {"pic_type", 1},      {"facebook_id", ""}}
            .dump();
    };
    rt::Json winners = rt::Json::array({row(table.iPlayerID, "DemoPlayer", 1, 30, 25)});
    int32_t rank = 2;
    for (const auto& [seat, name] : table.seats) {
        // Points and score drop by 10 per rank: rank 2 gets 10 and -10, rank 3 gets 0 and -20. The
        // player's own row is fixed at rank 1, with 30 and 25.
        winners.push_back(row(5000 + seat, name, rank, 30 - 10 * rank, 10 - 10 * rank));
        ++rank;
    }
    return {{"proto", "TXH2GCT_NTF_GUILD_WINNER_PRIZE_PL"}, {"time", iSeconds}, {"winners", winners}};
}

}  // namespace testkit
