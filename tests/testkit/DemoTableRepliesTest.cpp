#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoTablePanelsReplies.h"
#include "testkit/DemoTableSocialReplies.h"
#include "testkit/TestGateway.h"

namespace {

std::vector<std::string> Protos(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& t : texts) out.push_back(rt::Json::parse(t).value("proto", ""));
    return out;
}

// The table's action as the client wraps it.
rt::Json Action(const std::string& sProto, rt::Json mFields = rt::Json::object()) {
    mFields["proto"] = sProto;
    return {{"proto", "GCT2GWY_ACTION"}, {"action", mFields.dump()}};
}

// What a seven-card hand is worth, comparable: its category, 0 (high card) to 7 (four of a kind),
// then the ranks that decide between hands of it. Straights are left out: the demo's hand has none.
std::vector<int> HandValue(const std::vector<std::string>& cards) {
    constexpr std::string_view kRanks = "23456789TJQKA";
    std::map<int, int> count;
    std::map<char, std::vector<int>> suits;
    for (const std::string& c : cards) {
        const int rank = static_cast<int>(kRanks.find(c[0]));
        ++count[rank];
        suits[c[1]].push_back(rank);
    }
    for (auto& [suit, ranks] : suits)
        if (ranks.size() >= 5) {
            std::sort(ranks.rbegin(), ranks.rend());
            std::vector<int> value{5};
            value.insert(value.end(), ranks.begin(), ranks.begin() + 5);
            return value;
        }
    // Ranks by how many, then how high.
    std::vector<std::pair<int, int>> groups;
    for (const auto& [rank, n] : count) groups.emplace_back(n, rank);
    std::sort(groups.rbegin(), groups.rend());
    const int top = groups[0].first, next = groups.size() > 1 ? groups[1].first : 0;
    const int category = top == 4 ? 7 : top == 3 && next >= 2 ? 6 : top == 3 ? 3 : top == 2 && next == 2 ? 2 : top == 2 ? 1 : 0;
    std::vector<int> value{category};
    int taken = 0;
    for (const auto& [n, rank] : groups)
        for (int k = 0; k < n && taken < 5; ++k, ++taken) value.push_back(rank);
    return value;
}

// The demo table's rules, installed as the pc run installs them; the table's action rule.
testkit::TestGateway::Reply TableRule(testkit::TestGateway& gateway,
                                      const testkit::DemoTableWorld& table) {
    testkit::ScriptDemoTableReplies(gateway, table);
    testkit::ScriptDemoTablePanelReplies(gateway, table);
    testkit::ScriptDemoTableSocialReplies(gateway, table);
    return gateway.ruleFor("GCT2GWY_ACTION");
}

// Whoever plays the demo's hand (the scripted player or a person at the window), its completion
// brings the jackpot balance, the gift and the level-up from the gateway itself, once.
TEST(DemoTableReplies, TheFirstHandsCompletionBringsTheJackpotGiftAndLevelUpOnce) {
    testkit::TestGateway gateway;
    testkit::DemoTableWorld table;
    const auto rule = TableRule(gateway, table);
    ASSERT_TRUE(rule);
    const auto first = rule(Action("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL"));
    EXPECT_EQ(Protos(first),
              (std::vector<std::string>{"TXH2GCT_NTF_SHOW_JP_BALANCE_PL", "TXH2GCT_RSP_GIFT_PL",
                                        "DBA2GCT_NTF_LEVEL_UP_PL"}));
    EXPECT_EQ(rt::Json::parse(first[0]).value("jp_balance", int64_t{0}),
              testkit::kDemoTableJackpot);
    EXPECT_EQ(rt::Json::parse(first[1]).value("target_hst_id", int64_t{0}), table.iPlayerID);
    EXPECT_TRUE(rule(Action("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL")).empty());
}

// A person at the window opens the gift shop from the bar and sends a gift to the table, then an
// emote and a phrase: the demo gateway answers each, the gift flying from his own seat.
TEST(DemoTableReplies, APersonsGiftShopGiftEmoteAndPhraseAreAnswered) {
    testkit::TestGateway gateway;
    testkit::DemoTableWorld table;
    const auto rule = TableRule(gateway, table);
    const auto shop = rule(
        Action("GCT2TXH_REQ_GIFT_STORE_INFO_PL", {{"target_hst_id", -1}, {"target_nickname", ""}}));
    ASSERT_EQ(Protos(shop), std::vector<std::string>{"TXH2GCT_RSP_GIFT_STORE_INFO_PL"});
    const rt::Json store = rt::Json::parse(shop[0]);
    EXPECT_EQ(rt::Json::parse(store.value("result", "")).value("result", -1), 0);
    EXPECT_EQ(store["gift_price"].size(), 4u);
    EXPECT_EQ(store["gift_price"][3].size(), 10u);
    const auto sent =
        rule(Action("GCT2TXH_REQ_GIFT_PL", {{"hst_id", -1}, {"gift_type", 3}, {"gift_no", 9}}));
    ASSERT_EQ(Protos(sent), std::vector<std::string>{"TXH2GCT_RSP_GIFT_PL"});
    const rt::Json gift = rt::Json::parse(sent[0]);
    EXPECT_EQ(gift.value("source_hst_id", int64_t{0}), table.iPlayerID);
    EXPECT_EQ(gift.value("target_hst_id", int64_t{0}), -1);
    EXPECT_EQ(gift.value("source_coin", int64_t{0}), table.iCoin - 4000);
    EXPECT_EQ(gift.value("gift_no", -1), 9);
    // His own emote and phrase come back to the table as the others hear them.
    const auto mood = rule(Action("GCT2TXH_NTF_MOOD_PL", {{"hst_id", table.iPlayerID}, {"mood", 7}}));
    ASSERT_EQ(Protos(mood), std::vector<std::string>{"TXH2GCT_NTF_MOOD_PL"});
    EXPECT_EQ(rt::Json::parse(mood[0]).value("mood", -1), 7);
    const auto talk =
        rule(Action("GCT2TXH_NTF_TALK_PL", {{"hst_id", table.iPlayerID}, {"talk", "hi"}}));
    ASSERT_EQ(Protos(talk), std::vector<std::string>{"TXH2GCT_NTF_TALK_PL"});
    EXPECT_EQ(rt::Json::parse(talk[0]).value("hst_id", int64_t{0}), table.iPlayerID);
}

// The tournament's re-buy at the window: the bar's button asks for the terms, the offer's buy
// button pays the price and gets the chips.
TEST(DemoTableReplies, TheTournamentsRebuyIsOfferedAndSold) {
    testkit::TestGateway gateway;
    testkit::DemoTableWorld table;
    const auto rule = TableRule(gateway, table);
    const auto terms = rule(
        Action("GCT2TXH_REQ_RACE_REBUYIN_PL", {{"hst_id", table.iPlayerID}, {"coins", 0}}));
    ASSERT_EQ(Protos(terms), std::vector<std::string>{"TXH2GCT_RSP_RACE_REBUYIN_PL"});
    EXPECT_EQ(rt::Json::parse(rt::Json::parse(terms[0]).value("result", "")).value("result", 0),
              -136);
    const auto bought = rule(
        Action("GCT2TXH_REQ_RACE_REBUYIN_PL", {{"hst_id", table.iPlayerID}, {"coins", 3000}}));
    ASSERT_EQ(Protos(bought), std::vector<std::string>{"TXH2GCT_RSP_RACE_REBUYIN_PL"});
    const rt::Json sold = rt::Json::parse(bought[0]);
    EXPECT_EQ(rt::Json::parse(sold.value("result", "")).value("result", -1), 0);
    EXPECT_EQ(sold.value("chips_in_table", int64_t{0}), 5000);
    EXPECT_EQ(sold.value("balance", int64_t{0}), table.iCoin - 3000);
    EXPECT_EQ(sold.value("left_chances", 0), 1);
}

// Whichever two candidates he keeps, the showdown shows them, names the hands the cards make and
// gives the pot to the best of them.
TEST(DemoTableReplies, TheShowdownShowsHisCardsNamesTheHandsTheyMakeAndTheBestWins) {
    const testkit::DemoTableWorld table;
    const std::map<std::string, int> named = {{"ONE_PAIR", 1}, {"TWO_PAIR", 2}, {"THREE_OF_A_KIND", 3},
                                              {"FLUSH", 5}, {"FULL_HOUSE", 6}, {"FOUR_OF_A_KIND", 7}};
    const auto& cand = testkit::DemoCandidateCards();
    for (size_t i = 0; i < cand.size(); ++i)
        for (size_t j = i + 1; j < cand.size(); ++j) {
            const std::vector<std::string> kept = {cand[i], cand[j]};
            SCOPED_TRACE(kept[0] + " " + kept[1]);
            rt::Json showdown;
            std::vector<std::string> board;
            for (const rt::Json& p : testkit::DemoHandAfterCall(table, 20000, kept)) {
                const std::string proto = p.value("proto", "");
                if (proto == "TXH2GCT_NTF_SHOW_FLOP_PL")
                    for (const rt::Json& c : p["flop_cards"]) board.push_back(c.get<std::string>());
                if (proto == "TXH2GCT_NTF_SHOW_TURN_PL") board.push_back(p["turn_card"].get<std::string>());
                if (proto == "TXH2GCT_NTF_SHOW_RIVER_PL") board.push_back(p["river_card"].get<std::string>());
                if (proto == "TXH2GCT_NTF_SHOW_SHOWDOWN_PL") showdown = p;
            }
            ASSERT_EQ(board.size(), 5u);
            ASSERT_TRUE(showdown.is_object());
            std::vector<int> best;
            int64_t bestHst = 0;
            for (const rt::Json& text : showdown["player_pocket_cards"]) {
                const rt::Json seat = rt::Json::parse(text.get<std::string>());
                std::vector<std::string> cards = board;
                for (const rt::Json& c : seat["pocket_cards"]) cards.push_back(c.get<std::string>());
                const int64_t hst = seat.value("hst_id", int64_t{0});
                if (hst == table.iPlayerID) {
                    EXPECT_EQ(seat["pocket_cards"], rt::Json(kept));
                }
                const std::string name =
                    rt::Json::parse(seat["best_hand"].get<std::string>()).value("best_hand", "");
                ASSERT_TRUE(named.count(name)) << name;
                const std::vector<int> value = HandValue(cards);
                EXPECT_EQ(named.at(name), value[0]) << name;
                EXPECT_NE(value, best) << "a tie";
                if (value > best) {
                    best = value;
                    bestHst = hst;
                }
            }
            EXPECT_EQ(showdown["money_wins"][0].value("hst_id", int64_t{0}), bestHst);
        }
}
}  // namespace

namespace {

// The table server's wait for the card choice: a choice within the wait is answered with the
// chosen cards (one chosen card kept with the first other candidate); with none by the end of the
// wait the server deals the first two candidates itself, once, and a choice after that deal is
// passed over.
TEST(DemoTableReplies, TheCardChoiceIsAnsweredOrDealtByTheServerAfterItsWait) {
    struct Case {
        const char* sName;
        int64_t iChoiceAtMs;  // -1: no choice
        rt::Json mChosen;
        std::vector<std::string> mKept;  // the pocket cards dealt
        bool bByServer;
    };
    const Case cases[] = {
        {"two chosen", 3000, {"3C", "8D"}, {"3C", "8D"}, false},
        {"one chosen, cut short", 6000, {"KH"}, {"KH", "AH"}, false},
        {"none chosen", -1, rt::Json::array(), {}, true},
        {"chosen after the server dealt", 7500, {"3C", "8D"}, {"AH", "KH"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        testkit::TestGateway gateway;
        testkit::DemoTableWorld table;
        auto choice = testkit::ScriptDemoTableReplies(gateway, table);
        const auto rule = gateway.ruleFor("GCT2GWY_ACTION");
        const auto sit =
            rule(Action("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", {{"money_buy_in", 20000}, {"seat_id", 3}}));
        ASSERT_EQ(Protos(sit).back(), "TXH2GCT_NTF_CANDIDATE_CARDS_PL");
        EXPECT_EQ(rt::Json::parse(sit.back())["candidate_cards"],
                  rt::Json(testkit::DemoCandidateCards()));
        std::vector<std::string> answered;
        for (int64_t at = 0; at <= 9000; at += 500) {
            choice->Step(gateway, at);
            if (at == c.iChoiceAtMs) answered = rule(Action("GCT2TXH_NTF_MY_POCKET_CARDS_PL",
                                                            {{"pocket_cards", c.mChosen}}));
        }
        EXPECT_FALSE(choice->Waiting());
        if (c.bByServer) {
            // The server's own deal goes to the client (tested at the table); a late choice gets
            // nothing more.
            EXPECT_TRUE(answered.empty());
        } else {
            ASSERT_FALSE(answered.empty());
            EXPECT_EQ(Protos(answered).front(), "TXH2GCT_NTF_POCKET_CARDS_PL");
            EXPECT_EQ(rt::Json::parse(answered.front())["pocket_cards"], rt::Json(c.mKept));
        }
        // His call plays the hand out to a showdown of the cards he was dealt.
        const std::vector<std::string> dealt =
            c.bByServer ? std::vector<std::string>{"AH", "KH"} : c.mKept;
        std::string shown;
        for (const std::string& text : rule(Action("GCT2TXH_NTF_BET_PL"))) {
            const rt::Json p = rt::Json::parse(text);
            if (p.value("proto", "") != "TXH2GCT_NTF_SHOW_SHOWDOWN_PL") continue;
            shown = rt::Json::parse(p["player_pocket_cards"][0].get<std::string>())["pocket_cards"].dump();
        }
        EXPECT_EQ(shown, rt::Json(dealt).dump());
    }
}

}  // namespace
