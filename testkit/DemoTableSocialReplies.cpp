/*
 * Adds the sociable side of the poker table to the gateway: gifts, moods, phrases, player cards
 * and the weekly pot. The rule lets the earlier one answer first and then appends its own packets
 * according to the inner proto, so it adds to the table's script and replaces nothing. Requests it
 * does not know leave with the earlier answer unchanged. Ids and names of the other players are
 * worked out from the table's seats, and a sent gift is paid from the same coins the table uses.
 */
#include "testkit/DemoTableSocialReplies.h"

#include <memory>

namespace testkit {

namespace {

using Replies = std::vector<std::string>;

// The other players' ids, as the table's own script seats them.
int64_t OtherID(const DemoTableWorld& table, size_t i) {
    // The index counts entries of the list, not seats: if the first entry has seat 3, index 0
    // gives 5003. Past the end the id is 0.
    return i < table.seats.size() ? 5000 + table.seats[i].first : 0;
}
// Turns an id back into a name by the same 5000 plus seat sum. An empty result means that no other
// player has this id, and the rule below relies on that.
std::string OtherName(const DemoTableWorld& table, int64_t iHstID) {
    for (const auto& [seat, name] : table.seats)
        if (5000 + seat == iHstID) return name;
    return {};
}

// What the other players do while the hand is played out, sent with the answer to the call.
std::vector<rt::Json> HandSideShow(const DemoTableWorld& table, const DemoTableSocialWorld& social) {
    // The first seated player gives the gift and the second one talks; with fewer people at the
    // table the id in question is 0.
    const int64_t giver = OtherID(table, 0);
    const int64_t talker = OtherID(table, 1);
    const rt::Json ok = {{"result", 0}};
    return {
        Named("TXH2GCT_RSP_GIFT_PL", {{"result", ok.dump()},
                                      {"source_hst_id", giver},
                                      {"target_hst_id", -1},
                                      {"source_coin", 250000},
                                      {"gift_type", social.iGiftType},
                                      {"gift_no", social.iGiftNo}}),
        Named("TXH2GCT_NTF_MOOD_PL", {{"hst_id", talker}, {"mood", social.iMood}}),
        Named("TXH2GCT_NTF_TALK_PL", {{"hst_id", talker}, {"talk", social.sPhrase}}),
        Named("TXH2GCT_NTF_POT_WINNER_BOTS_PL",
              {{"box_seq", 12},
               {"box_prize", 500000},
               {"total_bots", 35},
               {"target_bots", 100},
               {"bot_owners", 4},
               {"last_winner_banner", "Somchai 250,000"},
               {"flying_bots", rt::Json::array({{{"bots", social.iRaiders}}})},
               {"my_bots", 3},
               {"winner_banner", rt::Json::array()}}),
    };
}

rt::Json PlayerCard(const DemoTableWorld& table, int64_t iHstID) {
    // The figures add up and should stay so when edited: 30 wins and 90 loses make 120 rounds, and
    // 3 and 5 make the 8 all-ins. The record is sent as text inside the card.
    const rt::Json score = {{"rounds", 120},      {"wins", 30},         {"loses", 90},
                            {"chicken", 12},      {"folds", 40},        {"fold_at_start", 25},
                            {"all_in", 8},        {"all_in_wins", 3},   {"all_in_loses", 5},
                            {"kills", 2},         {"max_winmoney", 48000},
                            {"max_win_cards", "AS KS QS JS TS"}};
    return Named("TXH2GCT_RSP_PLAYER_INFO_PL", {{"hst_id", iHstID},
                                                {"nickname", OtherName(table, iHstID)},
                                                {"player_level", "12"},
                                                {"id_level", "0"},
                                                {"coin", 250000},
                                                {"avatar", "1013"},
                                                {"robot", false},
                                                {"player_score", score.dump()}});
}

}  // namespace

// Builds the same two weeks under whichever proto the caller names. The rows are plain arrays read
// by position, so the order of their values matters. The second row's last value is half of the
// first's: 500000 gives 250000, and 420000 gives 210000. The my_rank text agrees with DemoPlayer's
// place in the third row.
rt::Json DemoWeeklyPotBots(const std::string& sProto) {
    auto week = [](const std::string& duration, int64_t first) {
        return rt::Json{{"duration", duration},
                        {"my_rank", "3"},
                        {"top_rank", rt::Json::array({rt::Json::array({1, "Somchai", 40, first}),
                                                      rt::Json::array({2, "Malee", 22, first / 2}),
                                                      rt::Json::array({3, "DemoPlayer", 3, 0})})}};
    };
    return Named(sProto,
                 {{"this_week", week("21/12 - 27/12", 500000)},
                  {"last_week", week("14/12 - 20/12", 420000)}});
}

namespace {

// The gift shop's prices: types 0 to 2 with five gifts each, type 3 with ten.
rt::Json GiftPrices() {
    rt::Json prices = rt::Json::array();
    for (int32_t type = 0; type < 4; ++type) {
        rt::Json row = rt::Json::array();
        // The price grows with both numbers, which count from 0: type 0, gift 0 costs 100, type 2,
        // gift 4 costs 1500, and type 3, gift 9 costs 4000. The shop and the sale both call this
        // function, so the price shown is the price charged.
        for (int32_t no = 0; no < (type == 3 ? 10 : 5); ++no)
            row.push_back(100 * (type + 1) * (no + 1));
        prices.push_back(row);
    }
    return prices;
}

// A person's gift shop at the window: the catalogue, then the gift he sends, flown from his seat.
rt::Json GiftStore(const DemoTableWorld& table, const rt::Json& mRequest) {
    // Without a target in the request the id is -1 and the nickname stays empty, as for any id
    // that belongs to no other player.
    const int64_t target = mRequest.value("target_hst_id", int64_t{-1});
    return Named("TXH2GCT_RSP_GIFT_STORE_INFO_PL", {{"result", rt::Json{{"result", 0}}.dump()},
                                                    {"target_hst_id", target},
                                                    {"target_nickname", OtherName(table, target)},
                                                    {"id_level", "0"},
                                                    {"gift_price", GiftPrices()}});
}
// The gift's refusal when his coins do not cover its price.
constexpr int32_t kGiftCoinsShort = -140;

rt::Json GiftSent(const DemoTableWorld& table, const rt::Json& mRequest) {
    const int32_t type = mRequest.value("gift_type", 0);
    const int32_t no = mRequest.value("gift_no", 0);
    const rt::Json prices = GiftPrices();
    // The range tests have to stand before the indexing and the casts, because a negative number
    // cast to size_t would turn into a huge index. Type 3, gift 7 passes and costs 3200; type 0,
    // gift 7 is outside its row of five.
    const bool priced = type >= 0 && type < 4 && no >= 0 &&
                        static_cast<size_t>(no) < prices[static_cast<size_t>(type)].size();
    const int64_t price =
        priced ? prices[static_cast<size_t>(type)][static_cast<size_t>(no)].get<int64_t>() : 0;
    // The gift is paid from his coins.
    const bool paid = priced && DemoTableCoins(table).Take(price);
    // The coins are read after the payment, so source_coin is what remains. The target comes from
    // the request's hst_id, whereas the shop request names it target_hst_id.
    return Named("TXH2GCT_RSP_GIFT_PL", {{"result", rt::Json{{"result", paid ? 0 : kGiftCoinsShort}}.dump()},
                                         {"source_hst_id", table.iPlayerID},
                                         {"target_hst_id", mRequest.value("hst_id", int64_t{-1})},
                                         {"source_coin", DemoTableCoins(table).Coins()},
                                         {"gift_type", type},
                                         {"gift_no", no}});
}

}  // namespace

void ScriptDemoTableSocialReplies(TestGateway& gateway, const DemoTableWorld& table,
                                  const DemoTableSocialWorld& social) {
    TestGateway::Reply before = gateway.ruleFor("GCT2GWY_ACTION");
    gateway.onPacket("GCT2GWY_ACTION", [before, table, social](const rt::Json& envelope) {
        // The earlier rule runs for every request, before the inner proto is looked at, so its
        // packets lead and whatever it changes at the table has already happened.
        Replies out = before ? before(envelope) : Replies{};
        const rt::Json inner = rt::Json::parse(envelope.value("action", ""), nullptr, false);
        const std::string proto = inner.is_object() ? inner.value("proto", "") : std::string();
        if (proto == "GCT2TXH_NTF_BET_PL") {
            for (const rt::Json& pkt : HandSideShow(table, social)) out.push_back(pkt.dump());
        } else if (proto == "GCT2TXH_REQ_PLAYER_INFO_PL") {
            const int64_t id = inner.value("hst_id", int64_t{0});
            // An id that fits nobody in the table's seats gets no card from here, only what the
            // earlier rule said.
            if (!OtherName(table, id).empty()) out.push_back(PlayerCard(table, id).dump());
        } else if (proto == "GCT2TXH_REQ_WEEKLY_POT_BOTS_PL") {
            out.push_back(DemoWeeklyPotBots("TXH2GCT_RSP_WEEKLY_POT_BOTS_PL").dump());
        } else if (proto == "GCT2TXH_NTF_MOOD_PL" || proto == "GCT2TXH_NTF_TALK_PL") {
            // The table hears a person's own emote and phrase as everyone's, his seat's included.
            rt::Json heard = inner;
            // Only the proto is swapped for its server-side name; the other fields go back exactly
            // as they were sent.
            heard["proto"] =
                proto == "GCT2TXH_NTF_MOOD_PL" ? "TXH2GCT_NTF_MOOD_PL" : "TXH2GCT_NTF_TALK_PL";
            out.push_back(heard.dump());
        } else if (proto == "GCT2TXH_REQ_GIFT_STORE_INFO_PL") {
            out.push_back(GiftStore(table, inner).dump());
        } else if (proto == "GCT2TXH_REQ_GIFT_PL") {
            out.push_back(GiftSent(table, inner).dump());
        }
        return out;
    });
}

}  // namespace testkit
