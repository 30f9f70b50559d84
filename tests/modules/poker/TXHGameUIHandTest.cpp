// A hand at the poker table on the real shell, with the gateway sending the hand's packets and
// the recording doubles standing in for the view: the whole hand from its start to the next, the
// hand state packet by packet, the pre-selection, the bet request, the pots and the payout records,
// and the result's step reports, which the table view's double sends in the view's timing. At the
// end, the same hand and the table's social packets once more on the module's real layers and
// panels, read from what they drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "modules/poker/table/TXHGDNGameUI.h"
#include "modules/poker/table/TXHGDNUI.h"
#include "modules/poker/table/TXHGResultData.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestWebServer.h"
#include "tests/modules/poker/ResultRecords.h"
#include "tests/modules/poker/SeatFixture.h"
#include "tests/runtime/package/TestPictures.h"

namespace pokertest {
namespace {

using modules::poker::TXHGameUI;
using rt::Json;

constexpr int64_t kLeft = 44;   // seat 1
constexpr int64_t kRight = 66;  // seat 6

// Tests feed server packets in through Send and read back three things: the calls the view
// recorded, the sounds the mixer recorded and the actions the gateway received. What the bar and
// the view would report to the table comes from the tests themselves, through ReportBar,
// ReportView or RunResultSteps.
class TableHand : public SeatFixture {
protected:
    // The table entered with me at seat 4 (or standing) and two other players; the view's record,
    // the mixer's record and the vibrations empty.
    std::shared_ptr<TXHGameUI> Seated(bool bSeated = true, int64_t iChip = 2000,
                                      const std::string& sType = "txhpoker") {
        auto t = Entered();
        const Json me = Player(4, kMe, 100000, iChip);
        Json players = Json::array({Player(1, kLeft), Player(6, kRight)});
        if (bSeated) players.push_back(me);
        Apply(Info(Config(sType, 100, 200, 20000), bSeated ? me : Standing(100000), players));
        // The table hands the view and the bar a callback each as the third argument of their init
        // call. They are picked out of the record here, so this must come before the record is
        // cleared below; without them ReportView and ReportBar have nothing to call.
        for (const auto& c : Calls("DNGameUI_mc.UIInit")) viewReport = c.args.at(2).toCallback();
        for (const auto& c : Calls("DownUI_mc.SetUIInit")) barReport = c.args.at(2).toCallback();
        // Vibrations are caught by a method put on the root, each noted with its length and the
        // clock, which lets a test prove when the phone shook and not just that it did. Leave
        // takes the method off again.
        root->setDynamicMethod("DoVibration", [this](const rt::Args& a) {
            vibrations.push_back({a.at(0).toInt(), loop.getTimer()});
            return rt::Value();
        });
        ViewCalls().clear();
        mixer.clearRecords();
        vibrations.clear();
        return t;
    }
    // Ends a table so that a test can enter another. The vibration method refers to this fixture,
    // so it comes off the root first, and the loop runs until idle to finish the return to the
    // lobby.
    void Leave() {
        root->removeDynamicMember("DoVibration");
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
    void Send(const Json& pkt) { Deliver({pkt}); }

    // ---- the server's packets ----
    static Json StartHand(bool bSeated = true, int64_t iChip = 2000,
                          const std::string& sType = "txhpoker", int64_t iBigBlind = 100) {
        const Json me = Player(4, kMe, 100000, iChip);
        Json players = Json::array({Player(1, kLeft), Player(6, kRight)});
        if (bSeated) players.push_back(me);
        Json info = Info(Config(sType, iBigBlind, 200, 20000), bSeated ? me : Standing(100000), players);
        return {{"proto", "TXH2GCT_NTF_START_HAND_PL"},
                {"hand_id", "h-1"},
                {"seq_in_race", 0},
                {"table_info", info},
                {"dealer", {{"target_hst_id", kRight}}},
                {"small_blinds", Json::array({{{"target_hst_id", bSeated ? kMe : kLeft},
                                               {"small_blind", 50},
                                               {"money_in_table", iChip - 50}}})},
                {"big_blinds", Json::array({{{"target_hst_id", bSeated ? kLeft : kRight},
                                             {"big_blind", 100},
                                             {"money_in_table", 1900}}})},
                {"total_pot", 150}};
    }
    static Json Named(const std::string& proto, Json fields = Json::object()) {
        fields["proto"] = proto;
        return fields;
    }
    // An empty raise_option and a call of -1 are ordinary inputs here; the default maximum of 1950
    // equals my 2000 chips less the small blind posted by StartHand.
    static Json Turn(const Json& actions, int64_t iCall, const Json& options = Json::array(),
                     int64_t iMin = 200, int64_t iMax = 1950) {
        return Named("TXH2GCT_NTF_YOUR_TURN_TO_BET_PL", {{"allow_actions", actions},
                                                         {"money_call", iCall},
                                                         {"min_raise", iMin},
                                                         {"max_raise", iMax},
                                                         {"raise_option", options}});
    }
    // iBet is the player's whole bet as it then stands in front of him and iLeft the chips he
    // keeps: after my small blind of 50, a call is 100 with 1900 left, not 50.
    static Json Bet(int64_t iWho, const std::string& sAction, int64_t iBet, int64_t iLeft,
                    int64_t iPot = 300) {
        return Named("TXH2GCT_NTF_SHOW_BET_PL", {{"target_hst_id", iWho},
                                                 {"action", sAction},
                                                 {"money_bet", iBet},
                                                 {"money_in_table", iLeft},
                                                 {"bet_limit", 0},
                                                 {"total_pot", iPot}});
    }
    // The pots go out as JSON texts inside the list, numbered from 0 in the order given. A pot
    // with a single competitor is what the table treats as chips to be returned.
    static Json Pots(const std::vector<std::pair<int64_t, Json>>& pots) {
        Json list = Json::array();
        int id = 0;
        for (const auto& [chips, who] : pots)
            list.push_back(Json{{"pot_id", id++}, {"money_pot", chips}, {"competitors", who}}.dump());
        return Named("TXH2GCT_NTF_SHOW_POTS_PL", {{"pots", list}});
    }
    // iBack is what the player gets over every pot and iChipAfter the chips he then has, 1900 +
    // 200 = 2100 in the whole-hand test.
    struct Win {
        int64_t iWho;
        int64_t iBack;
        int64_t iChipAfter;
    };
    // A showdown: each shown player with a flush of board cards, the winnings and the pots'
    // winners ({player, chips} per pot).
    static Json Showdown(const std::vector<int64_t>& shown, const std::vector<Win>& wins,
                         const std::vector<std::vector<std::pair<int64_t, int64_t>>>& pots,
                         bool bKills = false) {
        // Records are nested as texts at more than one depth: a player's cards are a text in the
        // list, and the best hand is a text within that text. The table has to decode each layer,
        // and the test of unreadable fields damages them one by one.
        Json cards = Json::array();
        for (int64_t who : shown) {
            const Json best = {{"best_hand", "FLUSH"},
                               {"community_cards", {"2H", "5H", "9H"}},
                               {"pocket_cards", {"AH", "KH"}},
                               {"win_tie_rate", 100}};
            cards.push_back(
                Json{{"hst_id", who}, {"pocket_cards", {"AH", "KH"}}, {"best_hand", best.dump()}}.dump());
        }
        Json money = Json::array();
        // money_back carries the whole winnings while the split by pot is given apart in potList.
        // The kills flag can be raised for my own entry only.
        for (const Win& w : wins)
            money.push_back({{"hst_id", w.iWho},
                             {"money_back", w.iBack},
                             {"money_in_table", w.iChipAfter},
                             {"add_point", 0},
                             {"show_all_in_kills", bKills && w.iWho == kMe}});
        Json potList = Json::array();
        for (const auto& pot : pots) {
            Json winners = Json::array();
            for (const auto& [who, chips] : pot)
                winners.push_back(Json{{"hst_id", who}, {"money_win_back", chips}}.dump());
            potList.push_back(Json{{"winners", winners}}.dump());
        }
        return Named("TXH2GCT_NTF_SHOW_SHOWDOWN_PL",
                     {{"result", Json{{"result", 0}}.dump()},
                      {"player_pocket_cards", cards},
                      {"experiences", Json::array({{{"hst_id", kMe}, {"exp", 12}}})},
                      {"money_wins", money},
                      {"pots", potList}});
    }

    // The table view's result steps as the view runs them: each report at its time after the
    // steps start, on the manual clock. Returns the time of the end report.
    int64_t RunResultSteps(const Json& records, bool bFold, const std::string& sHand = "FLUSH") {
        // With one record that shows cards and no fold, the reports fall at 400, 1000, 2000, 2700,
        // 5700, 7100 and 27100 ms after the call, with indexes 0, 1, 7, 2, 3, 4 and 5. Tests that
        // advance the clock by fixed amounts depend on these sums.
        std::vector<std::pair<int64_t, std::pair<int, Json>>> reports;
        int64_t t = 100;
        t += bFold ? 100 : 300;
        // A record counts as showing cards only if it is no return and its first winner's card
        // list is not empty; without cards the opening step shrinks from 600 to 100 ms and reports
        // nothing.
        auto hasCards = [](const Json& r) {
            return !r.value("bIsBack", false) && r.contains("mWinPublicCards") &&
                   !r["mWinPublicCards"].empty() && !r["mWinPublicCards"][0].empty();
        };
        const size_t n = records.size();
        if (n > 0 && hasCards(records[0])) {
            reports.push_back({t, {0, Json()}});
            t += 600;
        } else {
            t += 100;
        }
        for (size_t k = 0; k < n; ++k) {
            const Json& r = records[k];
            const bool bBack = r.value("bIsBack", false);
            if (bBack) {
                t += 100;
            } else {
                // The hand type is reported again only when none of this record's winners also won
                // the record just before. A player taking the main and the side pot thus has his
                // hand named once; after a return the comparison is skipped.
                bool bShared = false;
                if (k > 0 && !records[k - 1].value("bIsBack", false))
                    for (const Json& a : r["mWinnerID"])
                        for (const Json& b : records[k - 1]["mWinnerID"]) bShared |= a == b;
                if (hasCards(r) && !bShared) reports.push_back({t, {1, {{"sHandCardsType", sHand}}}});
                t += 1000;
            }
            if (!r["mWinnerID"].empty()) reports.push_back({t, {7, Json()}});
            t += 400;
            if (!bBack) {
                t += 300;
            } else if (k + 1 < n && hasCards(records[k + 1])) {
                // A return has no cards to turn, so when the record after it does, the turn of the
                // cards is reported here, between the two, and takes 600 ms; otherwise 100 ms
                // pass.
                reports.push_back({t, {0, Json()}});
                t += 600;
            } else {
                t += 100;
            }
        }
        reports.push_back({t, {2, Json()}});
        t += 3000;
        reports.push_back({t, {3, Json()}});
        t += 1300 + 100;
        reports.push_back({t, {4, Json()}});
        t += 20000;
        reports.push_back({t, {5, Json()}});
        // The clock is read before the timers are set, because the times collected above count
        // from now and the caller needs the absolute time of the end report.
        const int64_t start = loop.getTimer();
        // Each timer below keeps its own copy of the callback, so a report still reaches the table
        // it was made for if viewReport is replaced by a later Seated.
        rt::Callback report = viewReport;
        for (const auto& [at, what] : reports) {
            // Copies, not bindings: a lambda cannot capture a structured binding in every compiler.
            const auto index = what.first;
            const auto data = what.second;
            loop.setTimeout(
                [report, index, data] {
                    report({rt::Value(int64_t{10}), rt::Value(int64_t{index}),
                            data.is_null() ? rt::Value() : rt::Value(data)});
                },
                at);
        }
        return start + t;
    }

    size_t Played(const std::string& sound) const {
        size_t n = 0;
        for (const auto& r : mixer.records())
            n += r.what == rt::MixRecord::What::Play && r.sound == sound;
        return n;
    }
    size_t Completions() { return Actions("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL").size(); }
    // Speaks for the bottom bar: kind 2 with index 1 carries a pre-selection in iOpt, and kind 4
    // carries a bet whose index is the action and whose iValue is the amount.
    void ReportBar(int64_t iKind, int64_t iIndex, const Json& data) {
        barReport({rt::Value(iKind), rt::Value(iIndex), rt::Value(data)});
    }
    // Speaks for the table view; kind 10 is a result step. Steps without data pass an empty Value,
    // as RunResultSteps does too.
    void ReportView(int64_t iKind, int64_t iIndex, const Json& data = Json()) {
        viewReport({rt::Value(iKind), rt::Value(iIndex), data.is_null() ? rt::Value() : rt::Value(data)});
    }
    // The seat record of player `id`.
    modules::poker::TXHGPlayerData& SeatOf(TXHGameUI& t, int64_t id) {
        // GetTablePlayerIndex gives -1 for a player who is not at the table, and the cast would
        // make a huge index of it, so this is for seated players only.
        return *t.g_mPlayerData[static_cast<size_t>(t.GetTablePlayerIndex(id))];
    }

    rt::Callback viewReport, barReport;
    std::vector<std::pair<int64_t, int64_t>> vibrations;  // {ms, clock}
};

// ---- the whole hand ----------------------------------------------------------------------------

TEST_F(TableHand, AWholeHandRunsFromItsStartThroughTheResultToTheNextStart) {
    auto t = Seated();
    const auto& p = *t->g_mTXHParam;
    // iGameStatus runs through the hand: 1 while waiting, 2 from the start packet, 3 once the
    // pocket cards are settled, 4, 5 and 6 for flop, turn and river, 7 at the showdown and 8 after
    // the view's end report.
    ASSERT_EQ(p.iGameStatus, 1);
    Send(StartHand());
    EXPECT_EQ(p.iGameStatus, 2);
    EXPECT_EQ(Played("TXH_SE_RoundStart"), 1u);
    EXPECT_EQ(Actions("GCT2TXH_REQ_SET_BET_STRATEGY_PL", 1).size(), 1u);
    // The request's text at the gateway, field for field in its order.
    std::string strategy;
    // The envelope's text is kept undecoded and the last match wins. Comparing parsed objects
    // would not notice a change in the order of the fields, which this check is about.
    for (const Json& env : Sent("GCT2GWY_ACTION")) {
        const std::string action = env.value("action", "");
        if (action.find("GCT2TXH_REQ_SET_BET_STRATEGY_PL") != std::string::npos) strategy = action;
    }
    EXPECT_EQ(strategy, R"({"proto":"GCT2TXH_REQ_SET_BET_STRATEGY_PL","strategy":")" + p.sBetStrategy +
                            R"(","turn_suggest_on":)" + (p.bSuggest ? "true" : "false") +
                            R"(,"turn_ai_on":false})");
    EXPECT_EQ(SeatOf(*t, kMe).iMoneyBet, 50) << "my small blind is my bet";
    EXPECT_EQ(t->g_mMyDataTmp->iChip, 1950);
    ASSERT_EQ(Calls("DNGameUI_mc.SetDealerPos").size(), 1u);
    EXPECT_EQ(Calls("DNGameUI_mc.SetDealerPos")[0].args.at(2).toInt(), SeatOf(*t, kRight).iShowIndex);

    Send(Named("TXH2GCT_NTF_SHOW_DEALING_PL"));
    const auto idle = Calls("DownUI_mc.SetIdelMenuStatus");
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].args.at(1).toInt(), 1) << "the call look";
    EXPECT_EQ(idle[0].args.at(2).toJson()["iBetChip"], 50) << "the big blind less my small blind";
    EXPECT_EQ(Calls("DNGameUI_mc.DoDealCardsAnime").size(), 1u);
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_PL",
               {{"hst_id", kMe}, {"pocket_cards", {"AH", "KH"}}, {"win_tie_rate", 55}}));
    ASSERT_EQ(Calls("DNGameUI_mc.SetMyHandCardsStatus").size(), 1u);
    EXPECT_EQ(Calls("DNGameUI_mc.SetCardPowerBar").back().args.at(1).toInt(), 55);
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    EXPECT_EQ(p.iGameStatus, 3);

    // My turn: the ring comes 0.3 s later, with the own turn's vibration.
    ViewCalls().clear();
    Send(Named("TXH2GCT_NTF_SHOW_COUNTDOWN_PL", {{"target_hst_id", kMe}}));
    Send(Turn({"FOLD", "CALL", "RAISE"}, 50, {1950, 800, 400, 300, 200}));
    const auto offer = Calls("DownUI_mc.SetGameBetFunBtnStatus");
    ASSERT_EQ(offer.size(), 1u);
    const Json o = offer[0].args.at(1).toJson();
    // The commands keep the order of the allowed actions, FOLD, CALL, RAISE, as the numbers 0, 2
    // and 1. iMyChip is the 1950 left plus the 50 already in front of me.
    EXPECT_EQ(o["iCmdList"], Json({0, 2, 1}));
    EXPECT_EQ(o["iBetChip"], 50);
    EXPECT_EQ(o["iRaiseRange"], Json({200, 1950}));
    EXPECT_EQ(o["iMyChip"], 2000) << "chips and the bet in front";
    const int64_t turnAt = loop.getTimer();
    // The same call starts and stops the ring, told apart by its first argument, so only those
    // with true are counted.
    auto ringStarts = [] {
        size_t n = 0;
        for (const auto& c : Calls("DNGameUI_mc.SetTimerLight")) n += c.args.at(0).toBool();
        return n;
    };
    // 290 ms stays just short of the 0.3 s delay and the next 20 ms cross it, at 310; ring and
    // vibration must both come in that gap.
    loop.advance(290);
    EXPECT_EQ(ringStarts(), 0u);
    EXPECT_TRUE(vibrations.empty());
    loop.advance(20);
    ASSERT_EQ(ringStarts(), 1u);
    ASSERT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(vibrations[0].first, 500);
    EXPECT_GE(vibrations[0].second - turnAt, 300);
    EXPECT_EQ(Played("TXH_SE_Action16"), 1u);

    // The bar reports a call, which goes out inside the game-server envelope.
    ReportBar(4, 2, {{"iValue", 50}});
    // A call is sent without its amount: money_bet is -1, and the 50 the bar reported does not
    // appear.
    const auto bets = Actions("GCT2TXH_NTF_BET_PL", 1);
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(bets[0]["action"], "CALL");
    EXPECT_EQ(bets[0]["money_bet"], -1);
    EXPECT_FALSE(Calls("DNGameUI_mc.SetTimerLight").back().args.at(0).toBool()) << "the ring stops";
    EXPECT_EQ(Played("TXH_SE_Btn"), 1u);

    Send(Bet(kMe, "CALL", 100, 1900, 200));
    Send(Bet(kLeft, "CHECK", 100, 1900, 200));
    EXPECT_EQ(Played("TXH_RS_1000_CHECK"), 1u) << "the seat's voice";
    Send(Pots({{200, {kMe, kLeft}}}));
    EXPECT_EQ(Calls("DNGameUI_mc.SetChipsMoveToPotAnime").back().args.at(1).toInt(), 200);
    Send(Named("TXH2GCT_NTF_SHOW_FLOP_PL", {{"flop_cards", {"2H", "5H", "9H"}}}));
    EXPECT_EQ(p.iGameStatus, 4);
    Send(Named("TXH2GCT_NTF_SHOW_TURN_PL", {{"turn_card", "3C"}}));
    EXPECT_EQ(p.iGameStatus, 5);
    Send(Named("TXH2GCT_NTF_SHOW_RIVER_PL", {{"river_card", "4D"}}));
    EXPECT_EQ(p.iGameStatus, 6);
    EXPECT_EQ(p.mTableCards, (std::vector<std::string>{"2H", "5H", "9H", "3C", "4D"}));
    const auto board = Calls("DNGameUI_mc.SetPublicCardsStatus");
    // One call for each street, with 1, 2 and 3 as the stage, while the cards pile up in
    // mTableCards from three to four to five.
    ASSERT_EQ(board.size(), 3u);
    for (int64_t i = 0; i < 3; ++i) EXPECT_EQ(board[static_cast<size_t>(i)].args.at(2).toInt(), i + 1);
    // The three card sounds are added up because the test does not depend on which of them a
    // street plays, just on one sound for each street.
    EXPECT_EQ(Played("TXH_SE_Card0") + Played("TXH_SE_Card1") + Played("TXH_SE_Card2"), 3u);

    Send(Showdown({kMe, kLeft}, {{kMe, 200, 2100}}, {{{kMe, 200}}}));
    EXPECT_EQ(p.iGameStatus, 7);
    EXPECT_EQ(Played("TXH_BGM_03"), 1u);
    ASSERT_EQ(Calls("DNGameUI_mc.SetResultAnimeProc").size(), 1u);
    const Json records = RecordsJson(p.mGameResultData);
    // One winner of one pot makes one record, and 200 in the pot less the 200 paid leaves 0 in the
    // pile.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["iOverChips"], 0);
    const Json changes = Calls("DNGameUI_mc.SetResultAnimeProc")[0].args.at(2).toJson();
    EXPECT_EQ(changes[0]["bIsMe"], true);
    EXPECT_EQ(changes[0]["iTotalWinBack"], 200);

    // Emptied so that the counts below cover the result steps alone; the click of my call, counted
    // once above, would otherwise spoil the check for no clicks at the end.
    mixer.clearRecords();
    const int64_t end = RunResultSteps(records, false);
    EXPECT_EQ(end - loop.getTimer(), 27100) << "one record: about 27 s";
    // The stops follow the reports of RunResultSteps: 1 s takes in the report at 400 ms, 2 s those
    // up to 2000, 4 s the one at 2700 and 7.2 s those at 5700 and 7100. The long wait runs from
    // there to 27100.
    loop.advance(1000);
    EXPECT_EQ(Played("TXH_SE_ShowCard"), 1u);
    EXPECT_EQ(Played("TXH_SE_Action11"), 1u);
    loop.advance(1000);
    EXPECT_EQ(Played("TXH_SE_FLUSH"), 1u) << "the winning hand's sound";
    EXPECT_EQ(Played("TXH_SE_Action19"), 1u);
    loop.advance(2000);
    EXPECT_EQ(Played("TXH_SE_Action22"), 1u);
    loop.advance(3200);
    EXPECT_EQ(Played("TXH_SE_Action26"), 1u) << "the largest win below 100 big blinds";
    // Goes to 10 ms before the end report, then 10 ms past it, so the completion and state 8 are
    // tied to that one report.
    loop.advance(end - loop.getTimer() - 10);
    EXPECT_EQ(Completions(), 0u) << "not before the view's end report";
    EXPECT_EQ(p.iGameStatus, 7);
    loop.advance(20);
    EXPECT_EQ(Actions("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL", 1).size(), 1u);
    EXPECT_EQ(p.iGameStatus, 8);
    EXPECT_EQ(Played("TXH_SE_Btn"), 0u) << "the step reports play no click";

    // The next start must go from 8 back to 2 without sending a completion of its own, hence still
    // one in all.
    Send(StartHand(true, 2100));
    EXPECT_EQ(p.iGameStatus, 2);
    EXPECT_EQ(p.sHandID, "h-1");
    EXPECT_EQ(Completions(), 1u);
    EXPECT_TRUE(ViewErrors().empty()) << ViewErrors().front();
    Leave();
}

// ---- the hand's state --------------------------------------------------------------------------

// The snapshot's seat list is read as far as the table has seats, and my record also as text.
TEST_F(TableHand, AHandStartReadsNoMoreSeatsThanTheTableHasAndRecordsAlsoAsText) {
    auto t = Seated();
    Json start = StartHand();
    Json& info = start["table_info"];
    Json& players = info["players_in_seat"];
    while (players.size() < t->g_mPlayerData.size()) players.push_back(nullptr);
    // With nulls filling the list up to the seat count, the player appended here is the first
    // entry past the last seat. He names seat 2, which must stay empty all the same.
    players.push_back(Player(2, 999));
    // My record and the first player's are turned into JSON texts; the changed coin count of 4321
    // proves that the seat was read from the text and not left from the earlier table information.
    info["self"] = info["self"].dump();
    Json left = players[0];
    left["money_in_pocket"] = 4321;
    players[0] = left.dump();
    Send(start);
    EXPECT_EQ(t->GetTablePlayerIndex(999), -1) << "the entry past the seats is not seated";
    EXPECT_EQ(t->g_mPlayerData[2]->iSeatID, -1);
    EXPECT_EQ(t->g_mPlayerData[1]->iHstID, kLeft) << "the seat's record sent as text";
    EXPECT_EQ(t->g_mPlayerData[1]->iSeatID, 1);
    EXPECT_EQ(t->g_mPlayerData[1]->iCoin, 4321);
    EXPECT_EQ(SeatOf(*t, kRight).iSeatID, 6);
    EXPECT_EQ(t->g_mMyDataTmp->iSeatID, 4);
    EXPECT_EQ(t->g_mMyDataTmp->iChip, 1950);
    EXPECT_TRUE(HasLine("entries, 1 skipped"));
    // A snapshot without my record stands me up.
    Json standing = StartHand();
    standing["table_info"].erase("self");
    Send(standing);
    EXPECT_EQ(t->g_mMyDataTmp->iSeatID, -1);
}

TEST_F(TableHand, EachPacketLeavesTheHandInItsState) {
    // iState is what the state must be straight after pkt, so a packet that is meant to change
    // nothing repeats the number before it, as the dealing notice does with 2.
    struct Step {
        Json pkt;
        int32_t iState;
    };
    const Json flop = Named("TXH2GCT_NTF_SHOW_FLOP_PL", {{"flop_cards", {"2H", "5H", "9H"}}});
    const Json settled = Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL");
    const Json fold = Showdown({}, {{kLeft, 150, 2050}}, {{{kLeft, 150}}});
    const std::vector<std::vector<Step>> roads = {
        {{StartHand(), 2}, {Named("TXH2GCT_NTF_SHOW_DEALING_PL"), 2}, {settled, 3}, {flop, 4},
         {Named("TXH2GCT_NTF_SHOW_TURN_PL", {{"turn_card", "3C"}}), 5},
         {Named("TXH2GCT_NTF_SHOW_RIVER_PL", {{"river_card", "4D"}}), 6},
         {Showdown({kMe}, {{kMe, 150, 2100}}, {{{kMe, 150}}}), 7}},
        // Everybody else folded before the flop: straight from 3 to 7.
        {{StartHand(), 2}, {settled, 3}, {fold, 7}},
        // A showdown error changes nothing.
        {{StartHand(), 2},
         {settled, 3},
         {Named("TXH2GCT_NTF_SHOW_SHOWDOWN_PL",
                {{"result", Json{{"result", 9}, {"reason", Json{{"th", "no"}}.dump()}}.dump()}}),
          3}},
    };
    for (const auto& road : roads) {
        auto t = Seated();
        for (const Step& s : road) {
            Send(s.pkt);
            EXPECT_EQ(t->g_mTXHParam->iGameStatus, s.iState) << s.pkt["proto"];
        }
        Leave();
    }
}

TEST_F(TableHand, ANewHandDuringTheResultsWaitStopsTheStepsAndSendsNoCompletion) {
    auto t = Seated();
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    Send(Showdown({kMe, kLeft}, {{kMe, 150, 2100}}, {{{kMe, 150}}}));
    const int64_t end = RunResultSteps(RecordsJson(t->g_mTXHParam->mGameResultData), false);
    // Puts the clock at 22100 of 27100 ms: the last effect step at 7100 is done and the end report
    // has not come, so only the wait is interrupted.
    loop.advance(end - loop.getTimer() - 5000);  // in the 20 s wait
    ViewCalls().clear();
    Send(StartHand());
    EXPECT_EQ(t->g_mTXHParam->iGameStatus, 2);
    EXPECT_TRUE(t->g_mTXHParam->mGameResultData.empty());
    EXPECT_EQ(Calls("DNGameUI_mc.ResetHandUI").size(), 1u) << "the view's reset stops its steps";
    EXPECT_EQ(Completions(), 0u);
    Leave();
}

TEST_F(TableHand, ATournamentsRisingBlindIsReadAgainAndNamedWithItsHalf) {
    auto t = Seated(true, 2000, "txhrace");
    ASSERT_EQ(t->g_mTXHParam->iBigBlind, 100);
    // The half of 25 is 12.5 and must keep its fraction in the name. The table's blind, name and
    // buy-in are taken again from the start packet when its big blind differs from the one held.
    Send(StartHand(true, 2000, "txhrace", 25));
    EXPECT_EQ(t->g_mTXHParam->iBigBlind, 25);
    EXPECT_EQ(t->g_mTXHParam->sBlindName, "12.5/25");
    EXPECT_EQ(t->g_mTXHParam->iBringDefMoney, 10000) << "half the maximum buy-in";
    const auto info = Calls("UpLeftUI_mc.SetGameInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].args.at(1).toString(), "12.5/25");
    EXPECT_EQ(info[0].args.at(2).toString(), "cup") << "the tournament's name";
    Send(StartHand(true, 2000, "txhrace", 25));
    EXPECT_EQ(Calls("UpLeftUI_mc.SetGameInfo").size(), 1u) << "the same blind is not read again";
    Leave();
}

TEST_F(TableHand, PocketCardsAreStoredButDrawnOnlyFromTheHandsStart) {
    // The state is set by hand and MyPokerCards called directly, so the state is all that differs
    // between the passes. Below 2 the cards go into my record and my seat's, ready for later, but
    // the view is not asked to draw them.
    for (int32_t state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        auto t = Seated();
        t->g_mTXHParam->iGameStatus = state;
        t->MyPokerCards({{"hst_id", kMe}, {"pocket_cards", {"AH", "KH"}}, {"win_tie_rate", -1}});
        EXPECT_EQ(t->g_mMyDataTmp->mHandCards, (std::vector<std::string>{"AH", "KH"}));
        EXPECT_EQ(SeatOf(*t, kMe).mHandCards, (std::vector<std::string>{"AH", "KH"}));
        EXPECT_EQ(Calls("DNGameUI_mc.SetMyHandCardsStatus").size(), state >= 2 ? 1u : 0u);
        if (state >= 2) {
            EXPECT_FALSE(Calls("DNGameUI_mc.SetCardPowerBar").back().args.at(0).toBool())
                << "a rate of -1 hides the bar";
        }
        Leave();
    }
}

TEST_F(TableHand, AStandingPlayerGetsNoStrategyRequestNoIdleMenuAndNoTurn) {
    auto t = Seated(false);
    Send(StartHand(false));
    Send(Named("TXH2GCT_NTF_SHOW_DEALING_PL"));
    // Though the offer names actions, it is not meant for someone who stands: no buttons, no idle
    // menu, no strategy request. The hand's state and the deal's animation still follow the
    // packets.
    Send(Turn({"FOLD", "CHECK"}, -1));
    EXPECT_EQ(t->g_mTXHParam->iGameStatus, 2);
    EXPECT_TRUE(Actions("GCT2TXH_REQ_SET_BET_STRATEGY_PL").empty());
    EXPECT_TRUE(Calls("DownUI_mc.SetIdelMenuStatus").empty());
    EXPECT_TRUE(Calls("DownUI_mc.SetGameBetFunBtnStatus").empty());
    EXPECT_EQ(Calls("DNGameUI_mc.DoDealCardsAnime").size(), 1u);
    Leave();
}

TEST_F(TableHand, TheCardChoiceOpensForMeAndClosesHalfASecondAfterMyCards) {
    auto t = Seated();
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_CANDIDATE_CARDS_PL",
               {{"hst_id", kLeft}, {"candidate_cards", {"2S", "3S", "4S", "5S"}}}));
    EXPECT_TRUE(Calls("SelectCardUI_mc.SetUIStatus").empty()) << "not meant for me";
    Send(Named("TXH2GCT_NTF_CANDIDATE_CARDS_PL",
               {{"hst_id", kMe}, {"candidate_cards", {"2S", "3S", "4S", "5S"}}}));
    auto panel = [] { return Calls("SelectCardUI_mc.SetUIStatus"); };
    ASSERT_EQ(panel().size(), 1u);
    EXPECT_TRUE(panel()[0].args.at(0).toBool());
    EXPECT_EQ(panel()[0].args.at(1).toJson(),
              (Json{{"mCards", {"2S", "3S", "4S", "5S"}}, {"iTime", 5}}));
    const Json cards = Named("TXH2GCT_NTF_POCKET_CARDS_PL",
                             {{"hst_id", kMe}, {"pocket_cards", {"2S", "5S"}}, {"win_tie_rate", 40}});
    Send(cards);
    // Counted from the first cards, the second notice comes at 300 ms and moves the closing from
    // 500 to 800. At 700 the panel must still be up, at 850 closed.
    loop.advance(300);
    Send(cards);  // a second notice starts the half second again
    loop.advance(400);
    EXPECT_EQ(panel().size(), 1u);
    loop.advance(150);
    ASSERT_EQ(panel().size(), 2u);
    EXPECT_FALSE(panel()[1].args.at(0).toBool());
    Leave();
}

// Opened by name, the choice shows the cards it is given, or else this hand's candidates.
TEST_F(TableHand, TheCardChoiceOpenedByNameShowsTheCardsGivenOrElseTheCandidates) {
    auto t = Seated();
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_CANDIDATE_CARDS_PL",
               {{"hst_id", kMe}, {"candidate_cards", {"2S", "3S", "4S", "5S"}}}));
    // The first call gives a proper list, the second a bare text in mCards, which is no list, so
    // the hand's own candidates are shown. The 5 s of iTime is filled in both times though neither
    // call gives it.
    t->callMethod("SetSelectCardUIStatus", {rt::Value(true), rt::Value(Json{{"mCards", {"AS", "KS"}}})});
    t->callMethod("SetSelectCardUIStatus", {rt::Value(true), rt::Value(Json{{"mCards", "AS"}})});
    const auto panel = Calls("SelectCardUI_mc.SetUIStatus");
    ASSERT_EQ(panel.size(), 3u);
    EXPECT_EQ(panel[1].args.at(1).toJson(), (Json{{"mCards", {"AS", "KS"}}, {"iTime", 5}}));
    EXPECT_EQ(panel[2].args.at(1).toJson(), (Json{{"mCards", {"2S", "3S", "4S", "5S"}}, {"iTime", 5}}));
    Leave();
}

TEST_F(TableHand, TheServersAutoPlaySwitchesTheButtonsOnlyOnAChangeAndSuggestionsWaitForTheSetting) {
    struct Case {
        bool bOn, bTimeout;
        const char* sCancel;  // the cancel button's call: "shown", "none"
    };
    auto t = Seated();
    auto& p = *t->g_mTXHParam;
    const Case cases[] = {{false, false, "none"}, {true, false, "shown"}, {true, false, "none"},
                          {true, true, "shown"},  {false, true, "hidden"}};
    // All rows run on one table, each against the state the row before left. Off when already off
    // does nothing; the third row repeats the second and does nothing either; the fourth differs
    // only in the time-out flag, and that is enough of a change to show the button again.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bOn << " " << c.bTimeout);
        ViewCalls().clear();
        Send(Named("TXH2GCT_RSP_SET_BET_STRATEGY_PL",
                   {{"turn_ai_on", c.bOn}, {"timeout_ai", c.bTimeout}}));
        EXPECT_EQ(p.bIsAIPlay, c.bOn);
        const auto cancel = Calls("DownUI_mc.SetCancelAIBtnStatus");
        if (std::string(c.sCancel) == "none") {
            EXPECT_TRUE(cancel.empty());
        } else {
            ASSERT_EQ(cancel.size(), 1u);
            EXPECT_EQ(cancel[0].args.at(0).toBool(), std::string(c.sCancel) == "shown");
        }
    }
    // A suggestion while suggestions are off is kept but not shown; with them on it is.
    for (bool bSuggest : {false, true}) {
        SCOPED_TRACE(bSuggest);
        p.bSuggest = bSuggest;
        Send(Named("TXH2GCT_NTF_SUGGEST_BET_PL", {{"suggest_action", "CALL"}, {"suggest_money", 50}}));
        EXPECT_EQ(t->g_mSuggestInfo->sAction, "CALL");
        EXPECT_EQ(t->g_mSuggestInfo->iBetChip, 50);
        ViewCalls().clear();
        Send(Turn({"FOLD", "CALL"}, 50));
        size_t shown = 0;
        for (const auto& v : Calls("DownUI_mc.SetBetSuggestStatus")) shown += v.args.at(0).toBool();
        EXPECT_EQ(shown, bSuggest ? 1u : 0u);
    }
    Leave();
}

// ---- the pre-selection -------------------------------------------------------------------------

TEST_F(TableHand, ThePreselectionSendsItsActionWhenOfferedOrLeavesTheButtons) {
    // iChoice is the row ticked in the idle menu: 0 checks or else folds, 1 only checks, 2 calls
    // and 3 goes along with anything, by check, call or all-in. -1 is no choice.
    struct Case {
        int32_t iChoice;
        Json offered;
        bool bRaiseBefore;  // another player raises before my turn
        const char* sSent;  // nullptr: the buttons
    };
    const Json cfr = {"CALL", "FOLD", "RAISE"};
    const Case cases[] = {
        {0, {"CHECK", "BET", "FOLD"}, false, "CHECK"},
        {0, cfr, false, "FOLD"},
        {1, {"CHECK", "BET"}, false, "CHECK"},
        {1, cfr, false, nullptr},
        {2, cfr, false, "CALL"},
        {2, cfr, true, nullptr},  // the raise drops a pre-selected call
        {3, cfr, true, "CALL"},   // ... but not call-any
        {3, {"FOLD", "ALLIN"}, true, "ALLIN"},
        {3, {"FOLD", "CHECK"}, false, "CHECK"},
        {-1, cfr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iChoice << " " << c.offered << " " << c.bRaiseBefore);
        auto t = Seated();
        Send(StartHand());
        Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
        ReportBar(2, 1, {{"iOpt", c.iChoice}});
        EXPECT_EQ(t->g_mTXHParam->iIdleDefCommand, c.iChoice);
        if (c.bRaiseBefore) Send(Bet(kRight, "RAISE", 400, 1600, 550));
        ViewCalls().clear();
        // The gateway keeps the actions of the earlier rows, so what this turn sends is measured
        // against the count taken just before it.
        const size_t before = Actions("GCT2TXH_NTF_BET_PL").size();
        Send(Turn(c.offered, 350));
        // Passes the ring's 0.3 s delay, so a missing ring is one that was called off and not one
        // still to come.
        loop.advance(400);
        const auto sent = Actions("GCT2TXH_NTF_BET_PL", c.sSent ? before + 1 : 0);
        const auto offers = Calls("DownUI_mc.SetGameBetFunBtnStatus");
        ASSERT_FALSE(offers.empty());
        size_t rings = 0;
        for (const auto& v : Calls("DNGameUI_mc.SetTimerLight")) rings += v.args.at(0).toBool();
        if (c.sSent) {
            ASSERT_EQ(sent.size(), before + 1);
            EXPECT_EQ(sent.back()["action"], c.sSent);
            EXPECT_EQ(sent.back()["money_bet"], -1);
            EXPECT_FALSE(offers.back().args.at(0).toBool());
            EXPECT_EQ(rings, 0u) << "no ring for a pre-selected action";
            const std::string a = c.sSent;
            const auto idle = Calls("DownUI_mc.SetIdelMenuStatus");
            if (a == "CHECK" || a == "CALL") {
                ASSERT_FALSE(idle.empty());
                EXPECT_TRUE(idle.back().args.at(0).toBool());
                EXPECT_EQ(idle.back().args.at(2).toJson()["iIdleDefComd"], -1) << "shown unmarked";
            }
        } else {
            EXPECT_EQ(sent.size(), before);
            EXPECT_TRUE(offers.back().args.at(0).toBool());
            EXPECT_EQ(rings, 1u);
        }
        // The choice is used up whether it was sent or could not be; otherwise it would act again
        // at the next turn.
        EXPECT_EQ(t->g_mTXHParam->iIdleDefCommand, -1) << "dropped at every turn";
        Leave();
    }
}

// ---- the bet request ---------------------------------------------------------------------------

TEST_F(TableHand, TheBarsBetGoesOutAsTheServerReadsIt) {
    struct Case {
        int64_t iAction, iValue;
        bool bAIPlay;
        const char* sAction;
        int64_t iMoneyBet;
        bool bIdleAgain;
    };
    // My chips are 1950 after the small blind.
    const Case cases[] = {
        {2, 1950, false, "ALLIN", -1, false},  // a call of all my chips
        {1, 1950, false, "ALLIN", -1, false},  // a raise of all my chips
        {1, 400, false, "RAISE", 400, true},   {5, 300, false, "BET", 300, true},
        {2, 50, false, "CALL", -1, true},      {0, -2, false, "FOLD", -1, false},
        {3, 0, true, "CHECK", -1, true},
    };
    size_t strategies = 0;  // every start of a hand sends one
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iAction << " " << c.iValue << " " << c.bAIPlay);
        auto t = Seated();
        Send(StartHand());
        // Each start of a hand adds a strategy request to the gateway's list, so the expected
        // number grows from row to row and is raised before it is compared.
        ASSERT_EQ(Actions("GCT2TXH_REQ_SET_BET_STRATEGY_PL", ++strategies).size(), strategies);
        t->g_mTXHParam->bIsAIPlay = c.bAIPlay;
        ViewCalls().clear();
        const size_t before = Actions("GCT2TXH_NTF_BET_PL").size();
        ReportBar(4, c.iAction, {{"iValue", c.iValue}});
        const auto sent = Actions("GCT2TXH_NTF_BET_PL", before + 1);
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back()["action"], c.sAction);
        EXPECT_EQ(sent.back()["money_bet"], c.iMoneyBet);
        // True counts as one: acting while the automatic play is on first switches it off at the
        // server, which takes one more strategy request.
        strategies += c.bAIPlay;
        const auto strategy = Actions("GCT2TXH_REQ_SET_BET_STRATEGY_PL", strategies);
        ASSERT_EQ(strategy.size(), strategies);
        if (c.bAIPlay) {
            EXPECT_EQ(strategy.back()["turn_ai_on"], false);
            // The strategy request reaches the gateway before the action.
            std::vector<std::string> order;
            // Parses the action in each envelope to get the packet names in the order of arrival;
            // the last two decide whether the server learns of the switch before the bet.
            for (const Json& env : Sent("GCT2GWY_ACTION"))
                order.push_back(Json::parse(env.value("action", "{}")).value("proto", ""));
            EXPECT_EQ(order.back(), "GCT2TXH_NTF_BET_PL");
            EXPECT_EQ(order[order.size() - 2], "GCT2TXH_REQ_SET_BET_STRATEGY_PL");
            EXPECT_EQ(Calls("DownUI_mc.SetCancelAIBtnStatus").back().args.at(1).toInt(), 1)
                << "AIClose: the cancel button greyed";
        }
        const auto idle = Calls("DownUI_mc.SetIdelMenuStatus");
        EXPECT_EQ(!idle.empty() && idle.back().args.at(0).toBool(), c.bIdleAgain);
        Leave();
    }
}

// The pots leave my idle menu shown, unmarked, while I am still in the hand with others, and
// hidden once I folded; the showdown hides it, unmarked.
TEST_F(TableHand, ThePotsShowOrHideMyIdleMenuUnmarkedAndTheShowdownHidesIt) {
    for (const bool bFolded : {false, true}) {
        SCOPED_TRACE(bFolded ? "folded" : "in the hand");
        auto t = Seated();
        Send(StartHand());
        Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
        if (bFolded) Send(Bet(kMe, "FOLD", 50, 1950, 150));
        // Writes the last idle-menu call as one text: shown or not, its look, and the ticked row.
        // A missing iIdleDefComd reads as 99, so the expected -1 has to be in the data and cannot
        // come from a field left out.
        auto last = [&] {
            const auto idle = Calls("DownUI_mc.SetIdelMenuStatus");
            if (idle.empty()) return std::string("none");
            const auto& a = idle.back().args;
            return a.at(0).toString() + " " + a.at(1).toString() + " " +
                   a.at(2).toJson().value("iIdleDefComd", Json(99)).dump();
        };
        ViewCalls().clear();
        Send(Pots({{150, {kMe, kLeft, kRight}}}));
        EXPECT_EQ(last(), bFolded ? "false 0 -1" : "true 0 -1");
        ViewCalls().clear();
        Send(Showdown({kLeft, kRight}, {{kLeft, 150, 2050}}, {{{kLeft, 150}}}));
        EXPECT_EQ(last(), "false 0 -1");
        Leave();
    }
}

TEST_F(TableHand, AShownActionIsStoredVoicedAndRedrawnFromTheRecord) {
    auto t = Seated();
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    // "BET" shown for another player is kept and voiced as a raise.
    Send(Bet(kRight, "BET", 5000000000LL, 7000000000LL, 5000000150LL));
    auto& right = SeatOf(*t, kRight);
    // The server's BET is stored as RAISE, so the record, the redrawn bet and the voice all use
    // one word. The amounts must not pass through 32 bits on their way, for which 5000000000 is
    // large enough.
    EXPECT_EQ(right.sBetAction, "RAISE");
    EXPECT_EQ(right.sFinalBetAction, "RAISE");
    EXPECT_EQ(right.iMoneyBet, 5000000000LL) << "above 2^32";
    EXPECT_EQ(right.iChip, 7000000000LL);
    // The table's bet lists go by position in the seat list, which is what GetTablePlayerIndex
    // returns, while the view's calls further down go by show index.
    const size_t at = static_cast<size_t>(t->GetTablePlayerIndex(kRight));
    EXPECT_EQ(t->g_mTableBetData->sBetStatus[at], "RAISE");
    EXPECT_EQ(t->g_mTableBetData->iBetChip[at], 5000000000LL);
    EXPECT_EQ(Played("TXH_RS_1000_RAISE"), 1u);
    EXPECT_EQ(Played("TXH_RS_1000_BET"), 0u);
    EXPECT_EQ(t->g_mTXHParam->iPlayerHighestBet, 5000000000LL);
    // The double shows no bet at all: the next shown action redraws every recorded bet at once.
    ViewCalls().clear();
    Send(Bet(kLeft, "CALL", 5000000000LL, 10, 10000000150LL));
    // Every redraw is looked through and one match is enough, because other seats may be drawn in
    // the same pass and their order does not matter.
    bool bRedrawn = false;
    for (const auto& c : Calls("DNGameUI_mc.SetPlayerChipStatus"))
        bRedrawn |= c.args.at(0).toInt() == right.iShowIndex && c.args.at(1).toString() == "RAISE" &&
                    c.args.at(2).toInt() == 5000000000LL;
    EXPECT_TRUE(bRedrawn);
    // My idle menu offers the call of the raise, capped at my chips.
    const auto idle = Calls("DownUI_mc.SetIdelMenuStatus");
    ASSERT_FALSE(idle.empty());
    Leave();
}

TEST_F(TableHand, AShortRaiseListIsNoListAndAnEmptyOneWithAllInGivesMyBetLimit) {
    struct Case {
        Json options;
        Json actions;
        Json raise;
    };
    // Lists of two and of six entries both give an empty mRaiseOpt, while five entries are passed
    // on unchanged. An empty list with ALLIN among the actions gives a single entry, my bet limit,
    // which is 0 in this hand.
    const Case cases[] = {
        {{900, 600}, {"FOLD", "RAISE"}, Json::array()},
        {{1, 2, 3, 4, 5, 6}, {"FOLD", "RAISE"}, Json::array()},
        {Json::array(), {"FOLD", "ALLIN"}, {0}},
        {{1950, 800, 400, 300, 200}, {"FOLD", "RAISE"}, {1950, 800, 400, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.dump());
        auto t = Seated();
        Send(StartHand());
        ViewCalls().clear();
        Send(Turn(c.actions, -1, c.options));
        const auto offer = Calls("DownUI_mc.SetGameBetFunBtnStatus");
        ASSERT_EQ(offer.size(), 1u);
        EXPECT_EQ(offer[0].args.at(1).toJson()["mRaiseOpt"], c.raise);
        Leave();
    }
}

// ---- pots and payout records -------------------------------------------------------------------

TEST_F(TableHand, PotsSortIntoContestedAndReturnedAndThePileSplitsAcrossTheRecords) {
    auto t = Seated();
    auto& p = *t->g_mTXHParam;
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    ViewCalls().clear();
    // Three players compete for the first pot, so it is contested; the second has kRight alone and
    // is chips to return. The total still counts both, 300 + 50 = 350.
    Send(Pots({{300, {kMe, kLeft, kRight}}, {50, {kRight}}}));
    ASSERT_EQ(p.mPotData.size(), 1u);
    EXPECT_EQ(p.mPotData[0]->iPotChips, 300);
    ASSERT_EQ(p.mPotBackData.size(), 1u);
    EXPECT_EQ(p.mPotBackData[0]->iBackChips, 50);
    EXPECT_EQ(p.mPotBackData[0]->iPlayersID, kRight);
    EXPECT_EQ(t->g_mTableBetData->iTotalPotsChip, 350);
    EXPECT_TRUE(Calls("DNGameUI_mc.SetChipsMoveToPotAnime")[0].args.at(2).toBool())
        << "the first pots of the hand pop the pile in";
    EXPECT_EQ(Played("TXH_SE_Action9"), 1u);

    // Returned chips to one player, a pot split by two: 350, then 300, then 0.
    Send(Showdown({kMe, kLeft}, {{kMe, 150, 2100}, {kLeft, 150, 2050}, {kRight, 50, 1950}},
                  {{{kMe, 150}, {kLeft, 150}}}));
    const Json records = RecordsJson(p.mGameResultData);
    // The return comes before the pot. iOverChips is the pile left after each record: 350 less 50
    // is 300, and less the 300 split between two winners it is 0.
    ASSERT_EQ(records.size(), 2u);
    const Json& back = records[0];
    EXPECT_EQ(back["bIsBack"], true);
    EXPECT_EQ(back["mWinnerID"], Json({kRight}));
    EXPECT_EQ(back["iTotalChips"], 50);
    EXPECT_EQ(back["iOverChips"], 300);
    const Json& pot = records[1];
    EXPECT_EQ(pot["bIsBack"], false);
    EXPECT_EQ(pot["mWinnerID"], Json({kMe, kLeft}));
    EXPECT_EQ(pot["mWinChip"], Json({150, 150}));
    EXPECT_EQ(pot["iTotalChips"], 300);
    EXPECT_EQ(pot["iOverChips"], 0);
    EXPECT_EQ(pot["mWinPublicCards"][0], Json({"2H", "5H", "9H"}));
    // Winners are given to the view by show index; 0 is my own place here although my seat id is
    // 4.
    EXPECT_EQ(pot["mWinnerIndex"], Json({0, SeatOf(*t, kLeft).iShowIndex}));
    EXPECT_EQ(t->g_mMyDataTmp->iChip, 2100);
    Leave();
}

TEST_F(TableHand, TheShowdownsRecordsForAFoldAReturnWhoseOwnerLeftAndLargeAmounts) {
    {
        SCOPED_TRACE("everybody else folded");
        auto t = Seated();
        Send(StartHand());
        Send(Pots({{150, {kMe, kLeft}}}));
        // No hand is shown, which is what makes this a fold round; then each seat but mine is
        // marked as showing no card.
        Send(Showdown({}, {{kMe, 150, 2100}}, {{{kMe, 150}}}));
        EXPECT_TRUE(t->g_mTXHParam->bIsFoldRound);
        const Json changes = Calls("DNGameUI_mc.SetResultAnimeProc").back().args.at(2).toJson();
        for (const Json& c : changes) EXPECT_EQ(c["bNoShowCard"], !c["bIsMe"].get<bool>()) << c;
        EXPECT_TRUE(SeatOf(*t, kLeft).bNoShowCard);
        Leave();
    }
    {
        SCOPED_TRACE("the returned chips' player left");
        auto t = Seated();
        Send(StartHand());
        Send(Pots({{300, {kMe, kLeft}}, {50, {kRight}}}));
        // The 50 in the second pot have nobody to go back to once kRight has left, so no return
        // record is made and they stay in the pile: 350 less 300 is 50.
        Send(Named("TXH2GCT_NTF_PLAYER_LEAVE_PL", {{"hst_id", kRight}, {"seat_id", 6}}));
        Send(Showdown({kMe, kLeft}, {{kMe, 300, 2300}}, {{{kMe, 300}}}));
        const Json records = RecordsJson(t->g_mTXHParam->mGameResultData);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["bIsBack"], false);
        EXPECT_EQ(records[0]["iOverChips"], 50) << "the pile ends above 0";
        Leave();
    }
    {
        SCOPED_TRACE("a side pot won by the main pot's winner");
        auto t = Seated();
        Send(StartHand());
        Send(Pots({{300, {kMe, kLeft, kRight}}, {100, {kMe, kLeft}}}));
        // My 400 come from two pots won in turn, so there are two records: the pile goes from 400
        // to 100 to 0. The last one's total is my 1950 after the blind plus both pots, 2350.
        Send(Showdown({kMe, kLeft}, {{kMe, 400, 2350}}, {{{kMe, 300}}, {{kMe, 100}}}));
        const Json records = RecordsJson(t->g_mTXHParam->mGameResultData);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0]["iOverChips"], 100);
        EXPECT_EQ(records[1]["iOverChips"], 0);
        EXPECT_EQ(records[1]["mWinnerPotTotalChip"], Json({1950 + 400}));
        Leave();
    }
    {
        SCOPED_TRACE("amounts above 2^32");
        // With 9000000000 chips at the start, 8999999950 are left after the blind, and adding the
        // pot of 12000000000 gives 20999999950; each step is above what 32 bits hold.
        auto t = Seated(true, 9000000000LL);
        Send(StartHand(true, 9000000000LL));
        Send(Pots({{12000000000LL, {kMe, kLeft}}}));
        Send(Showdown({kMe}, {{kMe, 12000000000LL, 20999999950LL}}, {{{kMe, 12000000000LL}}}));
        const Json rec = RecordsJson(t->g_mTXHParam->mGameResultData).at(0);
        EXPECT_EQ(rec["mWinChip"], Json({12000000000LL}));
        EXPECT_EQ(rec["iOverChips"], 0);
        EXPECT_EQ(rec["mWinnerPotTotalChip"], Json({8999999950LL + 12000000000LL}));
        EXPECT_EQ(t->g_mMyDataTmp->iChip, 20999999950LL);
        Leave();
    }
}

TEST_F(TableHand, TheAllInMusicStartsOnceAHand) {
    auto t = Seated();
    Send(StartHand());
    const Json reveal = Named(
        "TXH2GCT_NTF_ALLIN_PLAYER_POCKET_CARDS_PL",
        {{"allin_player_pocket_cards",
          {Json{{"hst_id", kMe}, {"pocket_cards", {"AH", "KH"}}, {"win_tie_rate", 70}}.dump(),
           Json{{"hst_id", kLeft}, {"pocket_cards", {"2C", "7C"}}, {"win_tie_rate", 30}}.dump()}}});
    // The reveal is sent twice and a showdown follows, yet the all-in music may start only once. A
    // showdown without an all-in starts the same TXH_BGM_03, so this one must notice that the
    // music is already on. The cards of both all-in players are stored and shown at the first
    // reveal.
    Send(reveal);
    EXPECT_EQ(SeatOf(*t, kLeft).mHandCards, (std::vector<std::string>{"2C", "7C"}));
    EXPECT_EQ(Calls("DNGameUI_mc.SetPlayerCardResult").size(), 2u);
    Send(reveal);
    Send(Pots({{4000, {kMe, kLeft}}}));
    EXPECT_EQ(Played("TXH_SE_Action9"), 0u) << "the pot sound is silent under the all-in music";
    Send(Showdown({kMe, kLeft}, {{kMe, 4000, 4000}}, {{{kMe, 4000}}}));
    EXPECT_EQ(Played("TXH_BGM_03"), 1u);
    Send(StartHand());
    size_t hand = 0;
    for (const auto& r : mixer.records())
        hand += r.what == rt::MixRecord::What::Play &&
                (r.sound == "TXH_BGM_01" || r.sound == "TXH_BGM_02");
    EXPECT_EQ(hand, 1u) << "the next hand plays hand music again";
    Leave();
}

// ---- the result's reports ----------------------------------------------------------------------

TEST_F(TableHand, TheOwnWinEffectFollowsTheWinInBigBlindsAndTheJackpotReplacesIt) {
    // With a big blind of 100, a win of 2900 is 29 blinds and gets no effect, 3000 is 30 and gets
    // effect 0, 6000 gets 1 and 10000 gets 2. With a jackpot the same 10000 gets 4.
    struct Case {
        int64_t iWin;
        bool bJackpot;
        int64_t iEffect;  // -1 none
    };
    const Case cases[] = {{2900, false, -1}, {3000, false, 0}, {5999, false, 0}, {6000, false, 1},
                          {10000, false, 2}, {10000, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iWin << " " << c.bJackpot);
        auto t = Seated();
        auto& p = *t->g_mTXHParam;
        Send(StartHand());
        Send(Pots({{c.iWin, {kMe, kLeft}}}));
        Send(Showdown({kMe, kLeft}, {{kMe, c.iWin, 1950 + c.iWin}}, {{{kMe, c.iWin}}}));
        // The jackpot fields are written after the showdown and before the step report, because
        // that report is what reads them. The cleared records then hold nothing but what step 4
        // causes.
        p.iJackpot = 1000000;
        p.bGetJackpot = c.bJackpot;
        p.iGotJPBonus = c.bJackpot ? 777 : 0;
        p.iGotbanners = {"同花順 bonus"};
        ViewCalls().clear();
        mixer.clearRecords();
        ReportView(10, 4);
        const auto effects = Calls("DNGameUI_mc.SetMyWinAnime");
        ASSERT_EQ(effects.size(), c.iEffect == -1 ? 0u : 1u);
        if (c.iEffect != -1) {
            EXPECT_EQ(effects[0].args.at(1).toInt(), c.iEffect);
            EXPECT_EQ(Played("TXH_SE_WinAnime" + std::to_string(c.iEffect)), 1u);
        }
        if (c.bJackpot) {
            EXPECT_EQ(effects[0].args.at(2).toInt(), 777);
            EXPECT_TRUE(effects[0].args.at(3).toBool()) << "a straight flush banner";
            // The bonus is used up by the effect: both fields are reset, so a later step 4 would
            // not show the jackpot again.
            EXPECT_EQ(p.iGotJPBonus, 0);
            EXPECT_FALSE(p.bGetJackpot);
        }
        // This sound goes by the win alone, with the line at 100 big blinds, and the jackpot does
        // not change it.
        EXPECT_EQ(Played(c.iWin < 10000 ? "TXH_SE_Action26" : "TXH_SE_Action27"), 1u);
        Leave();
    }
}

// A field the showdown's reader cannot use is one line naming the packet and the way down to
// the field, at every depth: the packet itself, a list entry, a record decoded from an entry and
// a list inside that record. The rest of the showdown is still read and shown.
TEST_F(TableHand, EachUnreadableShowdownFieldIsOneLineNamingWhereItIs) {
    constexpr const char* kShowdown = "TXH2GCT_NTF_SHOW_SHOWDOWN_PL";
    // spoil damages one field of a showdown that is otherwise good, and sLine is the path the log
    // must then give. The showdown has two players' cards, so an entry added to them gets index 2.
    struct Case {
        const char* sName;
        std::function<void(Json&)> spoil;
        std::string sLine;
    };
    const Case cases[] = {
        {"a list that is a text", [](Json& pkt) { pkt["money_wins"] = "none"; },
         std::string(kShowdown) + ": field \"money_wins\" is not an array"},
        {"an entry that is no record", [](Json& pkt) { pkt["player_pocket_cards"].push_back(7); },
         std::string(kShowdown) +
             " player_pocket_cards[2]: field \"entry\" is not an object or a JSON text"},
        {"a field of an entry's record", [](Json& pkt) { pkt["experiences"][0]["exp"] = "lots"; },
         std::string(kShowdown) +
             " experiences[0] experience: field \"exp\" is not a whole number"},
        {"a field of a record decoded from an entry's text",
         [](Json& pkt) {
             // The pot is a text in the list, so it is decoded, changed and encoded again;
             // damaging the text itself would test something else, an entry that cannot be decoded
             // at all.
             Json pot = Json::parse(pkt["pots"][0].get<std::string>());
             pot["winners"][0] = Json{{"hst_id", kMe}, {"money_win_back", "x"}}.dump();
             pkt["pots"][0] = pot.dump();
         },
         std::string(kShowdown) +
             " pots[0] pot winners[0] winner: field \"money_win_back\" is not a whole number"},
        {"an entry of a list inside an entry's record",
         [](Json& pkt) {
             Json cards = Json::parse(pkt["player_pocket_cards"][1].get<std::string>());
             cards["pocket_cards"][1] = true;
             pkt["player_pocket_cards"][1] = cards.dump();
         },
         std::string(kShowdown) +
             " player_pocket_cards[1] cards pocket_cards[1]: field \"entry\" is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        auto t = Seated();
        Send(StartHand());
        Send(Pots({{200, {kMe, kLeft}}}));
        Json pkt = Showdown({kMe, kLeft}, {{kMe, 200, 2100}}, {{{kMe, 200}}});
        c.spoil(pkt);
        root->lines.clear();
        // Taken before the packet because the view's record is not cleared here; the showdown must
        // add exactly one more call, in spite of the damaged field.
        const size_t shown = Calls("DNGameUI_mc.SetResultAnimeProc").size();
        Send(pkt);
        const auto named = std::count_if(
            root->lines.begin(), root->lines.end(),
            [&](const std::string& l) { return l.find(c.sLine) != std::string::npos; });
        EXPECT_EQ(named, 1) << c.sLine;
        EXPECT_EQ(t->g_mTXHParam->iGameStatus, 7) << "the showdown goes on";
        EXPECT_EQ(Calls("DNGameUI_mc.SetResultAnimeProc").size(), shown + 1);
        Leave();
    }
}

TEST_F(TableHand, ABustedCashTablePlayerWithoutAutomaticBuyInGetsTheBuyInBeforeTheCompletion) {
    for (bool bAuto : {false, true}) {
        SCOPED_TRACE(bAuto);
        auto t = Seated();
        t->g_mTXHParam->bAutoBuyIn = bAuto;
        Send(StartHand());
        Send(Pots({{4000, {kMe, kLeft}}}));
        Send(Showdown({kMe, kLeft}, {{kLeft, 4000, 4000}, {kMe, 0, 0}}, {{{kLeft, 4000}}}));
        const size_t before = root->lines.size();
        const size_t done = Completions();
        // The end report is given at once, without the steps before it. The order of buy-in and
        // completion is then read from the log, where the lower index came first; 0 means the line
        // was not found.
        ReportView(10, 5);
        ASSERT_EQ(Actions("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL", done + 1).size(), done + 1);
        size_t buyIn = 0, sent = 0;
        for (size_t i = before; i < root->lines.size(); ++i) {
            const std::string& l = root->lines[i];
            if (l.find("DoHandEnd : Buy In") != std::string::npos && buyIn == 0) buyIn = i;
            if (l.find("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL") != std::string::npos && sent == 0)
                sent = i;
        }
        EXPECT_EQ(buyIn != 0, !bAuto);
        if (!bAuto) {
            EXPECT_LT(buyIn, sent);
        }
        EXPECT_EQ(t->g_mTXHParam->iGameStatus, 8);
        Leave();
    }
}

}  // namespace
}  // namespace pokertest

// ---- the whole hand on the real layers ---------------------------------------------------------

namespace pokertest {
namespace {

using modules::poker::TXHGDNGameUI;
using modules::poker::TXHGDNUI;

// The same table with the module's own layers and panels in the design's places: what the hand
// draws is read from the display objects, and the result steps run on the layer's own timing.
class TableHandOnRealLayers : public TableHand {
protected:
    // The recording doubles stand registered in the place of the layer classes. The real ones they
    // saved are registered again before TableHand::SetUp, so that the views created from then on
    // are real; a class without a saved original is passed over.
    void SetUp() override {
        for (const auto& [cls, real] : doubles.saved)
            if (real) rt::ClassRegistry::add(cls, real->factory, real->clipClass);
        TableHand::SetUp();
    }
    template <class T = rt::MovieClip>
    std::shared_ptr<T> In(const std::string& layer, const std::string& path) {
        auto t = Table();
        auto holder = t ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(t->ViewAt(layer)) : nullptr;
        return holder ? holder->childAs<T>(path) : nullptr;
    }
    // Looks at the object's own visible flag and whether it is on the stage, not at the flags of
    // its parents; a child of a hidden parent can still count as shown.
    bool Shows(const std::string& layer, const std::string& path) {
        auto c = In<rt::DisplayObject>(layer, path);
        return c && c->visible() && c->stage() != nullptr;
    }
    std::string Text(const std::string& layer, const std::string& path) {
        auto txt = In<rt::TextField>(layer, path);
        return txt ? txt->text() : "<none>";
    }
    std::string Label(const std::string& layer, const std::string& path) {
        auto mc = In(layer, path);
        return mc ? mc->currentLabel() : "<none>";
    }
    // A finger on the control's middle, as a player presses it: it reaches the control only
    // where nothing covers it.
    bool Press(const std::string& layer, const std::string& path) {
        // Starts from whatever lies topmost at the control's middle and climbs its parents; only
        // if the control itself is met is the touch sent. False therefore means covered, missing
        // or off the stage, and no touch was made.
        auto c = In<rt::DisplayObject>(layer, path);
        if (!c || !c->stage()) return false;
        const rt::Rectangle box = c->getBounds(&stage);
        const double x = box.x + box.width / 2, y = box.y + box.height / 2;
        for (auto* hit = stage.hitTarget(x, y); hit; hit = hit->parent())
            if (hit == c.get()) {
                stage.touchBegin(0, x, y);
                stage.touchEnd(0, x, y);
                return true;
            }
        return false;
    }
    // Seats and chips on the layer are named by show index, not by seat id, so callers pass the
    // iShowIndex of the seat's record.
    static std::string Seat(int32_t iShow, const std::string& sTail = "") {
        return "Player" + std::to_string(iShow) + "_mc" + sTail;
    }
    static std::string Chip(int32_t iShow, const std::string& sTail = "") {
        return "Chip" + std::to_string(iShow) + "_mc" + sTail;
    }
};

TEST_F(TableHandOnRealLayers, AWholeHandIsDrawnFromTheDealerButtonToTheLastResultStep) {
    auto t = Seated();
    const auto& p = *t->g_mTXHParam;
    // The casts prove that the real classes are in place; with the doubles still registered the
    // rest of the test would not be about the drawing at all.
    auto view = std::dynamic_pointer_cast<TXHGDNGameUI>(t->ViewAt("DNGameUI_mc"));
    auto bar = std::dynamic_pointer_cast<TXHGDNUI>(t->ViewAt("DownUI_mc"));
    ASSERT_NE(view, nullptr) << "the real table layer";
    ASSERT_NE(bar, nullptr) << "the real bottom bar";
    const int32_t me = SeatOf(*t, kMe).iShowIndex;
    const int32_t left = SeatOf(*t, kLeft).iShowIndex;
    const int32_t right = SeatOf(*t, kRight).iShowIndex;
    const std::string L = "DNGameUI_mc", B = "DownUI_mc";
    for (int32_t s : {me, left, right}) EXPECT_TRUE(Shows(L, Seat(s))) << s;
    EXPECT_EQ(Text(L, Seat(left, ".Info_mc.Nickname_txt")), "p44");

    // The start: the button moves to the dealer, the blinds stand in front of their seats.
    Send(StartHand());
    loop.advance(400);
    ASSERT_TRUE(Shows(L, "Dealer_mc"));
    const auto& at = view->g_mNormalDealerPos[static_cast<size_t>(right)];
    EXPECT_DOUBLE_EQ(view->childAs<rt::MovieClip>("Dealer_mc")->x(), at[0]);
    EXPECT_DOUBLE_EQ(view->childAs<rt::MovieClip>("Dealer_mc")->y(), at[1]);
    EXPECT_TRUE(Shows(L, Chip(me)));
    EXPECT_EQ(Text(L, Chip(me, ".Chip_mc.Value_txt")), "50");
    EXPECT_EQ(Text(L, Chip(left, ".Chip_mc.Value_txt")), "100");
    EXPECT_FALSE(Shows(L, Chip(right)));

    // The deal: a pair flies to each seat, mine face up.
    Send(Named("TXH2GCT_NTF_SHOW_DEALING_PL"));
    EXPECT_TRUE(Shows(L, "PlayerTableItem_mc.TablePoker_mc")) << "the deck";
    for (int32_t s : {left, right})
        EXPECT_NE(Label(L, "PlayerTableItem_mc.HandCard" + std::to_string(s) + "_mc"), "a0") << s;
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_PL",
               {{"hst_id", kMe}, {"pocket_cards", {"AH", "KH"}}, {"win_tie_rate", 55}}));
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    loop.advance(2000);
    EXPECT_EQ(Label(L, "MyCard_mc.CardAnime_mc.HandCard0_mc"), "AH");
    EXPECT_EQ(Label(L, "MyCard_mc.CardAnime_mc.HandCard1_mc"), "KH");

    // My turn: the spotlight on my seat, the ring 0.3 s later, the bar's buttons and raise menu.
    Send(Named("TXH2GCT_NTF_SHOW_COUNTDOWN_PL", {{"target_hst_id", kMe}}));
    Send(Turn({"FOLD", "CALL", "RAISE"}, 50, {1950, 800, 400, 300, 200}));
    // The spotlight is lit with the turn packet while the ring still waits; 310 ms later the ring
    // is up and the spotlight has finished its swing.
    ASSERT_TRUE(Shows(L, "BGLight_mc"));
    EXPECT_FALSE(Shows(L, "PlayerTimer_mc"));
    loop.advance(310);
    EXPECT_DOUBLE_EQ(view->childAs<rt::MovieClip>("BGLight_mc")->rotation(),
                     modules::poker::TXHGUIInfo().mPlayerBGLightPos[static_cast<size_t>(me)])
        << "the spotlight swung to my seat";
    ASSERT_TRUE(Shows(L, "PlayerTimer_mc")) << "the ring";
    {
        // The ring stands on my seat, a little up and left of its corner.
        auto ring = view->childAs<rt::MovieClip>("PlayerTimer_mc");
        auto seat = view->childAs<rt::MovieClip>(Seat(me));
        EXPECT_NEAR(ring->x(), seat->x() - 6.1, 0.01);
        EXPECT_NEAR(ring->y(), seat->y() - 6.1, 0.01);
    }
    for (const char* btn : {"Cmd0_btn", "Cmd1_btn", "Cmd2_btn"}) EXPECT_TRUE(Shows(B, btn)) << btn;
    EXPECT_FALSE(Shows(B, "Cmd4_btn"));
    EXPECT_EQ(Text(B, "Value0_mc.Value_txt"), "50") << "the call amount";
    ASSERT_TRUE(Shows(B, "RaiseMenu_mc"));
    // The menu takes the raise list in its given order, largest first: entry 0 is 1950 and entry 2
    // is 400.
    EXPECT_EQ(Text(B, "RaiseMenu_mc.Value0_mc.Value_txt"), "1,950");
    EXPECT_EQ(Text(B, "RaiseMenu_mc.Value2_mc.Value_txt"), "400");

    // The call pressed on the bar goes out; the ring and the buttons go.
    ASSERT_TRUE(Press(B, "Cmd2_btn")) << "the call button is in reach";
    const auto bets = Actions("GCT2TXH_NTF_BET_PL", 1);
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(bets[0]["action"], "CALL");
    EXPECT_FALSE(Shows(L, "PlayerTimer_mc"));
    EXPECT_FALSE(Shows(B, "Cmd2_btn"));
    EXPECT_FALSE(Shows(B, "RaiseMenu_mc"));

    // The bets fly in and are swept into the pot.
    Send(Bet(kMe, "CALL", 100, 1900, 200));
    // The flight starts with the packet, before the clock moves. Once it has landed, the chips in
    // front of my seat read the full 100 and not the 50 added.
    EXPECT_TRUE(Shows(L, "MoveChip_mc")) << "my call flies";
    loop.advance(400);
    EXPECT_FALSE(Shows(L, "MoveChip_mc"));
    EXPECT_EQ(Text(L, Chip(me, ".Chip_mc.Value_txt")), "100");
    Send(Bet(kLeft, "CHECK", 100, 1900, 200));
    loop.advance(400);
    Send(Pots({{200, {kMe, kLeft}}}));
    EXPECT_FALSE(Shows(L, "BGLight_mc")) << "the spotlight goes with the round";
    loop.advance(800);
    EXPECT_FALSE(Shows(L, Chip(me)));
    EXPECT_FALSE(Shows(L, Chip(left)));
    ASSERT_TRUE(Shows(L, "ChipPot_mc"));
    EXPECT_EQ(Text(L, "ChipPot_mc.Chip_txt"), "200");

    // The board turns: three, then one, then one.
    Send(Named("TXH2GCT_NTF_SHOW_FLOP_PL", {{"flop_cards", {"2H", "5H", "9H"}}}));
    loop.advance(1000);
    Send(Named("TXH2GCT_NTF_SHOW_TURN_PL", {{"turn_card", "3C"}}));
    loop.advance(1000);
    Send(Named("TXH2GCT_NTF_SHOW_RIVER_PL", {{"river_card", "4D"}}));
    loop.advance(1000);
    const std::vector<std::string> board = {"2H", "5H", "9H", "3C", "4D"};
    for (size_t i = 0; i < board.size(); ++i)
        EXPECT_EQ(Label(L, "PublicCard" + std::to_string(i) + "_mc.Card_mc"), board[i]) << i;

    // The showdown runs the layer's own steps to their end; then the completion goes out.
    Send(Showdown({kMe, kLeft}, {{kMe, 200, 2100}}, {{{kMe, 200}}}));
    const int64_t shownAt = loop.getTimer();
    const std::string mine = "PlayerAnime" + std::to_string(me) + "_mc";
    bool bHighlight = false, bWinChip = false, bShownCards = false;
    // The lights and counters are up for part of the time only, so the state is sampled every 100
    // ms and each flag stays true once seen. The 40 s limit ends the loop if the completion does
    // not come.
    while (Completions() == 0 && loop.getTimer() - shownAt < 40000) {
        loop.advance(100);
        bHighlight |= Shows(L, Seat(me, ".WinLight_mc"));
        bWinChip |= Shows(L, mine + ".WinChip_mc");
        bShownCards |= Shows(L, "PlayerTableItem_mc.ShowCard" + std::to_string(left) + "_mc");
    }
    ASSERT_EQ(Completions(), 1u) << "the result steps reached their end";
    EXPECT_GT(loop.getTimer() - shownAt, 20000) << "after the result's wait";
    EXPECT_EQ(p.iGameStatus, 8);
    EXPECT_TRUE(bHighlight) << "the winner's seat lit";
    EXPECT_TRUE(bWinChip) << "the amount won counted over the winner";
    EXPECT_TRUE(bShownCards) << "the other shown hand turned face up";
    EXPECT_EQ(Text(L, "MyChip_mc.Chip_txt"), "2,100") << "my chips after the hand";
    EXPECT_TRUE(ViewErrors().empty()) << ViewErrors().front();
    EXPECT_FALSE(HasLine("ShowCardCode Error")) << "every card the hand dealt has its picture";
    EXPECT_FALSE(HasLine("ShowLabel Error")) << "every picture the layers asked for is there";
    Leave();
}

// The showdown's chip-change list reaches the real layer as the table built it, one entry per
// seat, and the table keeps none of it; a second showdown's list replaces the first.
TEST_F(TableHandOnRealLayers, TheShowdownsChipChangeListIsTheLayersAloneAndReplacedByTheNext) {
    auto t = Seated();
    const auto& p = *t->g_mTXHParam;
    auto view = std::dynamic_pointer_cast<TXHGDNGameUI>(t->ViewAt("DNGameUI_mc"));
    ASSERT_NE(view, nullptr) << "the real table layer";
    const auto me = static_cast<size_t>(SeatOf(*t, kMe).iShowIndex);
    const auto left = static_cast<size_t>(SeatOf(*t, kLeft).iShowIndex);
    Send(StartHand());
    // Two showdowns in a row, with no new hand between them, so that the second list meets the
    // first. The table's own mChipChangeList must be null after each, and the layer's must have
    // one entry for each seat, empty ones included.
    for (const int64_t won : {200, 300}) {
        SCOPED_TRACE(won);
        Send(Showdown({kMe, kLeft}, {{kMe, won, 1900 + won}}, {{{kMe, won}}}));
        EXPECT_TRUE(p.mChipChangeList.is_null()) << "the table keeps no list";
        const Json& list = view->g_mChipChangeList;
        ASSERT_EQ(list.size(), t->g_mPlayerData.size());
        EXPECT_EQ(list[me]["bIsMe"], true);
        EXPECT_EQ(list[me]["iTotalWinBack"], won);
        EXPECT_EQ(list[me]["iChip"], 1900 + won);
        EXPECT_EQ(list[me]["mHandCards"], (Json{"AH", "KH"}));
        EXPECT_EQ(list[left]["bIsMe"], false);
        EXPECT_EQ(list[left]["sHandCardsType"], "FLUSH");
    }
    Leave();
}

}  // namespace
}  // namespace pokertest

// ---- the table's social packets on the real layers and panels ----------------------------------

namespace pokertest {
namespace {

// The bar's controls take each tap once while a packet leaves them showing and none once a packet
// hides them: the idle rows through another player's call, my turn and my own call, the action
// buttons through a second turn notice and my tap.
TEST_F(TableHandOnRealLayers, TheBarsControlsTakeOneTapEachWhileShownAndNoneWhileHidden) {
    auto t = Seated();
    auto bar = std::dynamic_pointer_cast<TXHGDNUI>(t->ViewAt("DownUI_mc"));
    ASSERT_NE(bar, nullptr) << "the real bottom bar";
    // The table logs a line for each report from the bar, and the lines are counted; a listener
    // added twice would give two lines for one tap.
    auto reports = [&] {
        return std::count_if(root->lines.begin(), root->lines.end(), [](const std::string& l) {
            return l.find("Proc == DNUIFunBtnProc : ") != std::string::npos;
        });
    };
    // Taps the control `n` times (a row twice: ticked and unticked again, so no pre-selection is
    // left for the turn) and counts the bar's reports to the table.
    auto tap = [&](const std::string& path, int n) -> long {
        // The click goes straight to the control, past any hit test, so even a hidden one is given
        // it. A hidden control yields 0 only if the bar no longer answers it, and -1 means the
        // path leads nowhere, which no expectation accepts.
        auto c = bar->child(path);
        if (!c) return -1;
        const long before = reports();
        for (int i = 0; i < n; ++i) {
            rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
            c->dispatchEvent(click);
        }
        return reports() - before;
    };
    const std::string row = "IdleOpt_mc.Fun1_mc";
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_SHOW_DEALING_PL"));
    EXPECT_EQ(tap(row, 2), 2) << "the deal shows the rows";
    Send(Bet(kRight, "CALL", 100, 1900));
    EXPECT_EQ(tap(row, 2), 2) << "another player's call keeps them";
    const Json turn = Turn({"FOLD", "CALL", "RAISE"}, 50, {1950, 800, 400, 300, 200});
    Send(turn);
    EXPECT_EQ(tap(row, 2), 0) << "my turn hides them";
    // Sending the same turn again must neither remove the button's listener nor add a second one;
    // the single tap that follows has to give exactly one report and one bet.
    Send(turn);
    EXPECT_EQ(tap("Cmd2_btn", 1), 1) << "a second notice keeps the buttons";
    ASSERT_EQ(Actions("GCT2TXH_NTF_BET_PL", 1).size(), 1u);
    EXPECT_EQ(tap("Cmd2_btn", 1), 0) << "the tap hid them";
    EXPECT_EQ(tap("RaiseMenu_mc.Fun2_btn", 1), 0) << "and the raise menu";
    EXPECT_EQ(tap(row, 2), 2) << "my call brings the rows back";
    Send(Bet(kMe, "CALL", 100, 1900));
    EXPECT_EQ(tap(row, 2), 2) << "my call shown keeps them";
    EXPECT_EQ(tap("Cmd2_btn", 1), 0);
}

TEST_F(TableHandOnRealLayers, TheTablesSocialPacketsReachTheRealEffectsAndPanels) {
    // The quick-chat list comes from this language text; the part after the equals sign is the
    // phrase as it is spoken, which the talk packet below must match to be shown. It is set before
    // the table is entered.
    root->g_mLanguageObj["GameMsg1"] = "hello=good luck";
    auto t = Seated();
    auto view = std::dynamic_pointer_cast<TXHGDNGameUI>(t->ViewAt("DNGameUI_mc"));
    ASSERT_NE(view, nullptr);
    const std::string L = "DNGameUI_mc", B = "DownUI_mc";
    const int32_t left = SeatOf(*t, kLeft).iShowIndex;
    const int32_t right = SeatOf(*t, kRight).iShowIndex;
    const std::string anime = "PlayerAnime" + std::to_string(right) + "_mc";
    const Json ok = {{"result", 0}};

    // A gift to the table flies from its giver to both other seats.
    Send(Named("TXH2GCT_RSP_GIFT_PL", {{"result", ok.dump()}, {"source_hst_id", kLeft},
                                       {"target_hst_id", -1}, {"source_coin", 500},
                                       {"gift_type", 1}, {"gift_no", 2}}));
    loop.advance(100);
    auto layer = In(L, "GiftAnimeLayer_mc");
    ASSERT_TRUE(Shows(L, "GiftAnimeLayer_mc"));
    size_t flying = 0;
    // A target of -1 means the whole table. With three seated and the giver left out, two gifts
    // fly, counted as those attached to the effect layer and visible.
    for (const auto& h : view->g_mGiftAnime) flying += h && h->parent() == layer.get() && h->visible();
    EXPECT_EQ(flying, 2u);

    // An emote and a phrase of the quick-chat list show over the sender's seat; other talk not.
    Send(Named("TXH2GCT_NTF_MOOD_PL", {{"hst_id", kRight}, {"mood", 3}}));
    EXPECT_EQ(Label(L, anime + ".MoodEff_mc"), "m3");
    Send(Named("TXH2GCT_NTF_TALK_PL", {{"hst_id", kLeft}, {"talk", "not a phrase"}}));
    EXPECT_FALSE(Shows(L, "PlayerAnime" + std::to_string(left) + "_mc.MoodMsg_mc"));
    Send(Named("TXH2GCT_NTF_TALK_PL", {{"hst_id", kRight}, {"talk", "good luck"}}));
    ASSERT_TRUE(Shows(L, anime + ".MoodMsg_mc"));
    EXPECT_EQ(Text(L, anime + ".MoodMsg_mc.Msg_txt"), "good luck");

    // Holding a seat's name panel shows the real seat summary.
    auto info = In<rt::DisplayObject>(L, Seat(left, ".Info_mc"));
    ASSERT_NE(info, nullptr);
    // The seat takes touches once its picture's load has ended (here it fails: no picture host).
    for (int i = 0; i < 30 && !info->hasEventListener(rt::MouseEvent::MOUSE_DOWN); ++i) {
        // The picture's failure needs real time for the network, which pumpUntil gives, while
        // timers wait for the manual clock, which advance moves; so the two take turns, for at
        // most 30 rounds, until the seat listens.
        loop.pumpUntil([&] { return info->hasEventListener(rt::MouseEvent::MOUSE_DOWN); }, 200);
        loop.advance(1000);
    }
    ASSERT_TRUE(info->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    rt::MouseEvent down{std::string(rt::MouseEvent::MOUSE_DOWN)};
    info->dispatchEvent(down);
    // The summary is looked for after 400 ms with the finger still down; the release that follows
    // ends the hold.
    loop.advance(400);
    EXPECT_TRUE(Shows(B, "SimpleInfo_mc"));
    rt::MouseEvent up{std::string(rt::MouseEvent::MOUSE_UP)};
    info->dispatchEvent(up);
    loop.advance(400);

    // The player-info reply opens the real player card.
    Send(Named("TXH2GCT_RSP_PLAYER_INFO_PL",
               {{"hst_id", kLeft}, {"nickname", "p44"}, {"player_level", "9"},
                {"player_score", Json{{"rounds", 10}, {"all_in", 0}}.dump()}}));
    loop.advance(600);
    ASSERT_TRUE(Shows(B, "PlayerInfo_mc"));
    EXPECT_EQ(Text(B, "PlayerInfo_mc.Nickname_txt"), "p44");

    // The raid notice, then the raider button's weekly lists open the real raid panel.
    Send(Named("TXH2GCT_NTF_POT_WINNER_BOTS_PL",
               {{"total_bots", 35}, {"target_bots", 100}, {"flying_bots", Json::array()},
                {"my_bots", 3}, {"winner_banner", Json::array()}}));
    // The request goes out through the table's own method in place of a press on the raider
    // button. In the reply, a top_rank row is a plain list: its second entry fills the name and
    // its fourth, 500000, the prize.
    t->Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL();
    ASSERT_EQ(Actions("GCT2TXH_REQ_WEEKLY_POT_BOTS_PL", 1).size(), 1u);
    Send(Named("TXH2GCT_RSP_WEEKLY_POT_BOTS_PL",
               {{"this_week", {{"duration", "1/1 - 7/1"},
                               {"my_rank", "3"},
                               {"top_rank", Json::array({Json::array({1, "Somchai", 40, 500000})})}}}}));
    loop.advance(600);
    ASSERT_TRUE(Shows(B, "RaiderUI_mc"));
    EXPECT_EQ(Text(B, "RaiderUI_mc.Infor2_mc.List0_mc.Name_txt"), "Somchai");
    EXPECT_EQ(Text(B, "RaiderUI_mc.Infor2_mc.List0_mc.Prize_txt"), "500,000");
    EXPECT_TRUE(ViewErrors().empty()) << ViewErrors().front();
    Leave();
}

}  // namespace
}  // namespace pokertest

// ---- cards that are not cards ------------------------------------------------------------------

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, ACodeOutsideTheDeckIsRefusedAtReadingSoNoneIsOfferedShownOrSentBack) {
    auto t = Seated();
    const auto& p = *t->g_mTXHParam;
    const std::string B = "DownUI_mc";
    const std::vector<std::string> none;
    Send(StartHand());

    // Candidates of which none is a card open nothing to choose from.
    Send(Named("TXH2GCT_NTF_CANDIDATE_CARDS_PL",
               {{"hst_id", kMe}, {"candidate_cards", {"ZZ", "1H", "AX", "ah"}}}));
    // Of the four, "1H" has no such rank, "AX" no such suit and "ah" is in small letters, as the
    // codes are matched exactly. With nothing left the panel stays closed.
    EXPECT_FALSE(Shows(B, "SelectCardUI_mc"));
    EXPECT_TRUE(HasLine("\"ZZ\" is no card"));

    // Only the real ones are offered, and only they can be chosen and sent.
    Send(Named("TXH2GCT_NTF_CANDIDATE_CARDS_PL",
               {{"hst_id", kMe}, {"candidate_cards", {"ZZ", "AH", "", "KH"}}}));
    ASSERT_TRUE(Shows(B, "SelectCardUI_mc"));
    // The good cards close up in their order: AH moves from place 1 to 0 and KH from 3 to 1, and
    // the two clips left over are hidden.
    EXPECT_EQ(p.mChooseCardsList, (std::vector<std::string>{"AH", "KH"}));
    EXPECT_EQ(Label(B, "SelectCardUI_mc.Card0_mc"), "AH");
    EXPECT_EQ(Label(B, "SelectCardUI_mc.Card1_mc"), "KH");
    for (const char* extra : {"SelectCardUI_mc.Card2_mc", "SelectCardUI_mc.Card3_mc"})
        EXPECT_FALSE(Shows(B, extra)) << extra;
    ASSERT_TRUE(Press(B, "SelectCardUI_mc.Card0_mc"));
    ASSERT_TRUE(Press(B, "SelectCardUI_mc.Card1_mc"));
    const auto chosen = Actions("GCT2TXH_NTF_MY_POCKET_CARDS_PL", 1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["pocket_cards"], (Json{"AH", "KH"}));

    // Pocket and board cards: a code outside the deck is left out with its line.
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_PL",
               {{"hst_id", kMe}, {"pocket_cards", {"AH", "ZZ"}}, {"win_tie_rate", 40}}));
    EXPECT_EQ(t->g_mMyDataTmp->mHandCards, (std::vector<std::string>{"AH"}));
    // Three codes are sent but "10H" is refused, and the turn card is refused too, so the board
    // ends with three cards where five were dealt. The places close up, and the river's card
    // follows directly on the flop's two.
    Send(Named("TXH2GCT_NTF_SHOW_FLOP_PL", {{"flop_cards", {"2H", "10H", "9H"}}}));
    EXPECT_TRUE(HasLine("\"10H\" is no card"));
    Send(Named("TXH2GCT_NTF_SHOW_TURN_PL", {{"turn_card", "ZZ"}}));
    EXPECT_TRUE(HasLine("turn_card: \"ZZ\" is no card"));
    Send(Named("TXH2GCT_NTF_SHOW_RIVER_PL", {{"river_card", "4D"}}));
    EXPECT_EQ(p.mTableCards, (std::vector<std::string>{"2H", "9H", "4D"}));
    loop.advance(1000);
    EXPECT_FALSE(HasLine("ShowCardCode Error")) << "no clip was asked for a face it lacks";
    Leave();
}

}  // namespace
}  // namespace pokertest

// ---- what every player sees, through the controller and its real layers ------------------------

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, MyLargeCardsMakeWayAtTheShowdownAndMySmallPairIsThrownIn) {
    auto t = Seated();
    const std::string L = "DNGameUI_mc";
    const int32_t me = SeatOf(*t, kMe).iShowIndex;
    const std::string pair = "PlayerTableItem_mc.HandCard" + std::to_string(me) + "_mc";
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_SHOW_DEALING_PL"));
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_PL",
               {{"hst_id", kMe}, {"pocket_cards", {"AH", "KH"}}, {"win_tie_rate", 55}}));
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    loop.advance(2000);
    // "a0" is the label of the large cards put away, so this makes sure they are up before the
    // test looks for them to go.
    ASSERT_NE(Label(L, "MyCard_mc"), "a0") << "my large cards are up";

    Send(Showdown({kMe, kLeft}, {{kMe, 200, 2100}}, {{{kMe, 200}}}));
    bool bThrownIn = false;
    // 300 steps of 10 ms cover the first 3 s of the showdown; coarser steps could jump over the
    // short time in which the pair has the label "a4".
    for (int i = 0; i < 300; ++i) {  // the pair is thrown in for a moment only
        loop.advance(10);
        bThrownIn |= Label(L, pair) == "a4";
    }
    EXPECT_TRUE(bThrownIn) << "my small pair is thrown in as my hand shows";
    EXPECT_EQ(Label(L, "MyCard_mc"), "a0") << "my large cards put away";
    Leave();
}

TEST_F(TableHandOnRealLayers, MyChipsShowAsSoonAsTheSitReplySeatsMe) {
    Seated(false);
    EXPECT_FALSE(Shows("DNGameUI_mc", "MyChip_mc"));
    // The record comes as a JSON text in self and no table information follows, so the 1,500 on
    // display can only come from this reply.
    Send(Named("TXH2GCT_RSP_BUY_IN_THEN_SIT_PL",
               {{"result", Result(0)}, {"self", Player(4, kMe, 98000, 1500).dump()}}));
    EXPECT_TRUE(Shows("DNGameUI_mc", "MyChip_mc"));
    EXPECT_EQ(Text("DNGameUI_mc", "MyChip_mc.Chip_txt"), "1,500");
    Leave();
}

// Every sit reply that seats me plays "Sit" and starts the sit effect over my seat, also when the
// seat it names is the one the table information already gave me; one that seats nobody does not.
TEST_F(TableHandOnRealLayers, EverySitReplyThatSeatsMePlaysSitAndItsEffect) {
    for (const bool bSeatedBefore : {false, true}) {
        SCOPED_TRACE(bSeatedBefore ? "seated at that seat before" : "standing before");
        auto t = Seated(bSeatedBefore);
        auto effect = In("DNGameUI_mc", "SitEffect_mc");
        ASSERT_NE(effect, nullptr);
        // Hidden by hand first, since entering with a seat may already have shown the effect; what
        // is visible afterwards was started by the reply.
        effect->setVisible(false);
        Send(Named("TXH2GCT_RSP_BUY_IN_THEN_SIT_PL",
                   {{"result", Result(0)}, {"self", Player(4, kMe, 98000, 1500).dump()}}));
        EXPECT_EQ(t->g_mMyDataTmp->iSeatID, 4);
        EXPECT_EQ(Played("TXH_SE_Sit"), 1u);
        EXPECT_TRUE(Shows("DNGameUI_mc", "SitEffect_mc"));
        Leave();
    }
    // A granted reply whose record leaves me standing seats nobody: nothing to hear or show.
    Seated(false);
    Send(Named("TXH2GCT_RSP_BUY_IN_THEN_SIT_PL",
               {{"result", Result(0)}, {"self", Player(-1, kMe, 98000, 0, "STANDING").dump()}}));
    EXPECT_EQ(Played("TXH_SE_Sit"), 0u);
    EXPECT_FALSE(Shows("DNGameUI_mc", "SitEffect_mc"));
    Leave();
}

TEST_F(TableHandOnRealLayers, AClearedSeatHidesItsExperienceCounter) {
    auto t = Seated();
    const std::string L = "DNGameUI_mc";
    const int32_t left = SeatOf(*t, kLeft).iShowIndex;
    const std::string counter = "PlayerAnime" + std::to_string(left) + "_mc.WinExp_mc";
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    Json showdown = Showdown({kMe, kLeft}, {{kLeft, 200, 2100}}, {{{kLeft, 200}}});
    // Showdown gives its experience to me by default; here it is moved to the left player, whose
    // counter has to be running when he stands up.
    showdown["experiences"] = Json::array({{{"hst_id", kLeft}, {"exp", 30}}});
    Send(showdown);
    bool bShown = false;
    // Polls for at most 10 s and stops at the first sight of the counter, so the stand-up arrives
    // while it is still showing.
    for (int i = 0; i < 100 && !bShown; ++i) {
        loop.advance(100);
        bShown = Shows(L, counter);
    }
    ASSERT_TRUE(bShown) << "the winner's experience counts up over his seat";
    Send(Named("TXH2GCT_NTF_PLAYER_STAND_UP_PL", {{"hst_id", kLeft}}));
    auto clip = In<rt::DisplayObject>(L, counter);
    ASSERT_NE(clip, nullptr);
    // The clip's own flag is read, whether or not it is still on the stage: a counter left visible
    // inside an emptied seat would come back with the next player.
    EXPECT_FALSE(clip->visible()) << "the next player at the seat would find it";
    Leave();
}

TEST_F(TableHandOnRealLayers, TheRunningTotalsStartAtZeroEachShowdown) {
    auto t = Seated();
    const std::string L = "DNGameUI_mc";
    const int32_t me = SeatOf(*t, kMe).iShowIndex;
    const std::string total = Seat(me, ".chiptemp_mc");
    // A showdown whose steps stop, by the next hand's start, while my two pots add up.
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    // Two pots, 100 and 200, both mine, make the layer add them up in a running total over my
    // seat. The next hand starts as soon as that total is seen, so the step that would clear it
    // does not get its turn.
    Send(Showdown({kMe, kLeft}, {{kMe, 300, 2300}}, {{{kMe, 100}}, {{kMe, 200}}}));
    bool bAdding = false;
    for (int i = 0; i < 150 && !bAdding; ++i) {
        loop.advance(100);
        bAdding = Shows(L, total);
    }
    ASSERT_TRUE(bAdding) << "my pots add up over my seat";
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    // One pot of 100 can only show 100; anything carried over from the stopped showdown would make
    // it larger. The total is sampled over 15 s, and at least one sample must exist for the check
    // to mean anything.
    Send(Showdown({kMe, kLeft}, {{kMe, 100, 2100}}, {{{kMe, 100}}}));
    std::vector<std::string> shown;
    for (int i = 0; i < 150; ++i) {
        loop.advance(100);
        if (Shows(L, total)) shown.push_back(Text(L, total + ".Chip_mc.Value_txt"));
    }
    ASSERT_FALSE(shown.empty());
    for (const std::string& s : shown) EXPECT_EQ(s, "100");
    EXPECT_FALSE(Shows(L, total)) << "the winnings step clears it";
    Leave();
}

}  // namespace
}  // namespace pokertest

namespace pokertest {
namespace {

// A seat's picture served by a web server standing in for the picture host.
TEST_F(TableHandOnRealLayers, ThePlayerCardOpenedAgainShowsThePlayersOwnFace) {
    testkit::TestWebServer pictures;
    // A real PNG over a real local connection, so the picture goes the whole way from the address
    // to the bitmap. The lobby's prefix points at this server before the table is entered; with id
    // 123 the request is for /fb/123/picture.
    const auto png = testpics::makePng(116, 116, [](int, int) { return 0xff3366cc; });
    testkit::Reply face = testkit::Reply::text(std::string(png.begin(), png.end()));
    face.contentType = "image/png";
    pictures.on("/fb/123/picture", face);
    root->g_mLobbyPathList->sFBPersonalPic = pictures.url("/fb/");
    auto t = Entered();
    // Only this player gets a Facebook id; the right one has none and so loads nothing from the
    // server, which the second opening depends on.
    Json left = Player(1, kLeft);
    left["facebook_id"] = "123";
    const Json me = Player(4, kMe);
    Apply(
        Info(Config("txhpoker", 100, 200, 20000), me, Json::array({left, Player(6, kRight), me})));
    auto view = std::dynamic_pointer_cast<TXHGDNGameUI>(t->ViewAt("DNGameUI_mc"));
    ASSERT_NE(view, nullptr);
    const int32_t shown = SeatOf(*t, kLeft).iShowIndex;
    // The load runs in real time, not on the manual clock, so the loop is pumped for up to 5 s
    // until the seat holds a bitmap.
    ASSERT_TRUE(loop.pumpUntil([&] { return view->GetTablePlayerBitmap(shown) != nullptr; }, 5000))
        << "the seat's picture loaded";
    auto holder = In<rt::DisplayObjectContainer>("DownUI_mc", "PlayerInfo_mc.Image_mc.Pic_mc");
    ASSERT_NE(holder, nullptr);
    auto open = [&](int64_t id) {
        Send(Named("TXH2GCT_RSP_PLAYER_INFO_PL", {{"hst_id", id},
                                                  {"nickname", "p" + std::to_string(id)},
                                                  {"player_level", "9"},
                                                  {"player_score", Json{{"rounds", 10}}.dump()}}));
        loop.advance(600);
    };
    open(kLeft);
    ASSERT_TRUE(Shows("DownUI_mc", "PlayerInfo_mc"));
    // The count of children in the holder tells whether a picture is there: one for the left
    // player, then 0 for the right one, because the same panel is used again and the old face must
    // come off.
    EXPECT_EQ(holder->numChildren(), 1) << "his picture";
    open(kRight);
    EXPECT_EQ(Text("DownUI_mc", "PlayerInfo_mc.Nickname_txt"), "p66");
    EXPECT_EQ(holder->numChildren(), 0) << "no picture of the player before";
    Leave();
}

}  // namespace
}  // namespace pokertest

// ---- rules of the table, through the controller and its real layers ----------------------------

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, ALeaveByTheMenuCancelsTheFeeFailuresKick) {
    auto t = Seated(false, 2000, "txhrace");
    // The two timers overlap: the fee failure would leave 5 s after its packet, and the menu's own
    // leave begins at 4 s. At 5.5 s the first would have fired, and at 6.5 s the second's 2 s are
    // over.
    const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
    Send(Named("TXH2GCT_NTF_RACE_SERVICE_FEE_FAIL_PL", {{"result", Result(-1, "no fee")}}));
    loop.advance(4000);
    t->SetGameFunMenuStatus(true);
    ASSERT_TRUE(Press("UpLeftFunUI_mc", "GameFunUI_mc.Fun0_btn")) << "the menu's leave";
    ASSERT_TRUE(loop.pumpUntil([&] { return Sent("GCT2GWY_NTF_LEAVE_TABLE").size() > leaves; }));
    loop.advance(1500);  // past the fee failure's 5 s, before the leave's 2 s end
    // The condition is never true, so this only lets the gateway's messages arrive for 100 ms;
    // without it a second notice still on its way would be missed.
    loop.pumpUntil([] { return false; }, 100);
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_TABLE").size(), leaves + 1) << "one leave notice";
    loop.advance(1000);
    loop.runUntilIdle();
    EXPECT_EQ(Table(), nullptr) << "back in the lobby";
}

}  // namespace
}  // namespace pokertest

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, ATableInfoThatCannotBeDecodedIsNotAppliedAndNoSitFollows) {
    auto t = Entered();
    // Four ways to be unusable: a text that is no JSON, an empty text, a number, and a text whose
    // object is empty. The last decodes well but holds nothing to apply.
    for (const Json& unreadable : {Json("{not json"), Json(""), Json(7), Json("{}")}) {
        SCOPED_TRACE(unreadable.dump());
        Deliver({{{"proto", "GWY2GCT_RSP_TABLE_INFO"}, {"table_info", unreadable}}});
        EXPECT_FALSE(t->g_mTXHParam->bTableInfoFinish);
        // The watch must stay armed, as taking it off here would leave the table waiting for
        // information with nothing to end the wait.
        EXPECT_TRUE(root->bcWatchArmed()) << "its time-out recovers as for no reply";
    }
    EXPECT_TRUE(HasLine("No Table Info, Dropped"));
    loop.pumpUntil([] { return false; }, 100);
    EXPECT_TRUE(Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL").empty()) << "no sit from an empty record";
    // A readable one after it is applied.
    Apply(Info(Config("txhpoker", 100, 200, 20000), Standing(100000),
               Json::array({Player(1, kLeft)})));
    EXPECT_TRUE(t->g_mTXHParam->bTableInfoFinish);
    EXPECT_EQ(Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", 1).size(), 1u);
    Leave();
}

}  // namespace
}  // namespace pokertest

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, ATournamentRebuyLeavesMyAllInBadgeUncovered) {
    Seated(true, 2000, "txhrace");
    const std::string L = "DNGameUI_mc";
    Send(StartHand(true, 2000, "txhrace"));
    Send(Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"));
    // This bet takes my last chips, so the badge stands in the place of my chip display. The
    // rebuy's 3000 would bring the display back over it if the table went by the chips alone.
    Send(Bet(kMe, "ALLIN", 2000, 0, 2100));
    ASSERT_TRUE(Shows(L, "AllInStatus_mc"));
    ASSERT_FALSE(Shows(L, "MyChip_mc"));
    Send(Named("TXH2GCT_RSP_RACE_REBUYIN_PL", {{"hst_id", kMe},
                                               {"result", Result(0)},
                                               {"chips_in_table", 3000},
                                               {"balance", 40000},
                                               {"left_chances", 1}}));
    EXPECT_TRUE(Shows(L, "AllInStatus_mc"));
    EXPECT_FALSE(Shows(L, "MyChip_mc")) << "the badge is not drawn over";
    Leave();
}

}  // namespace
}  // namespace pokertest

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, PlayerIdZeroIsNoPlayerForTheDealerOrTheBlinds) {
    auto t = Seated();
    const std::string L = "DNGameUI_mc";
    Json start = StartHand();
    // Id 0 is put in for the dealer and the small blind; a search of the seats for it must not end
    // at an empty one.
    start["dealer"] = {{"target_hst_id", 0}};
    start["small_blinds"][0]["target_hst_id"] = 0;
    Send(start);
    loop.advance(400);
    EXPECT_TRUE(HasLine("No Dealer 0"));
    EXPECT_TRUE(HasLine("No Blind Player 0"));
    EXPECT_FALSE(Shows(L, "Dealer_mc")) << "the button stays off the empty seats";
    const int32_t left = SeatOf(*t, kLeft).iShowIndex;
    // Each seat but the big blind's is looked at, because the wrong chips could have landed on any
    // empty seat.
    for (int32_t i = 0; i < t->g_mTXHParam->iTablePlayersMax; ++i) {
        if (i == left) continue;
        EXPECT_FALSE(Shows(L, Chip(i))) << "no blind before seat " << i;
    }
    EXPECT_TRUE(Shows(L, Chip(left))) << "the real big blind";
    Leave();
}

}  // namespace
}  // namespace pokertest

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, TheDisposalRemovesTheJackpotTapItAdded) {
    auto t = Seated();
    auto bonus = std::dynamic_pointer_cast<rt::MovieClip>(t->ViewAt("UpUI_mc.Bonus_mc"));
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(bonus->hasEventListener("click"));
    t->DoFunUIDispose();
    EXPECT_FALSE(bonus->hasEventListener("click"));
    // No line may report a failed removal for Bonus_mc, so the tap has to be taken off in the same
    // way as it was put on.
    for (const std::string& l : root->lines)
        EXPECT_FALSE(l.find("Remove Fail") != std::string::npos &&
                     l.find("Bonus_mc") != std::string::npos)
            << l;
    Leave();
}

}  // namespace
}  // namespace pokertest

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, ARepeatedTurnNoticeKeepsTheBoardAtFiveCards) {
    auto t = Seated();
    Send(StartHand());
    Send(Named("TXH2GCT_NTF_SHOW_FLOP_PL", {{"flop_cards", {"2H", "5H", "9H"}}}));
    Send(Named("TXH2GCT_NTF_SHOW_TURN_PL", {{"turn_card", "3C"}}));
    // Turn and river are each sent twice. Were every notice appended, the board would hold seven
    // cards, and the river would land on the sixth place.
    Send(Named("TXH2GCT_NTF_SHOW_TURN_PL", {{"turn_card", "3C"}}));
    Send(Named("TXH2GCT_NTF_SHOW_RIVER_PL", {{"river_card", "4D"}}));
    Send(Named("TXH2GCT_NTF_SHOW_RIVER_PL", {{"river_card", "4D"}}));
    loop.advance(1000);
    const std::vector<std::string> board = {"2H", "5H", "9H", "3C", "4D"};
    EXPECT_EQ(t->g_mTXHParam->mTableCards, board);
    for (size_t i = 0; i < board.size(); ++i)
        EXPECT_EQ(Label("DNGameUI_mc", "PublicCard" + std::to_string(i) + "_mc.Card_mc"), board[i])
            << i;
    Leave();
}

}  // namespace
}  // namespace pokertest

namespace pokertest {
namespace {

TEST_F(TableHandOnRealLayers, AStandUpNoticeEmptiesTheSeatWhereThePlayerSat) {
    auto t = Seated();
    const std::string L = "DNGameUI_mc";
    const int32_t left = SeatOf(*t, kLeft).iShowIndex;
    const int32_t right = SeatOf(*t, kRight).iShowIndex;
    // The notice names kRight's seat for kLeft.
    Send(Named("TXH2GCT_NTF_PLAYER_STAND_UP_PL", {{"hst_id", kLeft}, {"seat_id", 6}}));
    // The seat is found by the player's id; going by the seat_id of 6 in the notice would have
    // emptied the wrong seat and left player 44 in his.
    EXPECT_EQ(t->GetTablePlayerIndex(kLeft), -1);
    ASSERT_NE(t->GetTablePlayerIndex(kRight), -1) << "who stays keeps his seat";
    EXPECT_FALSE(Shows(L, Seat(left)));
    EXPECT_TRUE(Shows(L, Seat(right)));
    EXPECT_EQ(Text(L, Seat(right, ".Info_mc.Nickname_txt")), "p66");
    Leave();
}

}  // namespace
}  // namespace pokertest

// ---- the demo world's table server -------------------------------------------------------------

namespace pokertest {
namespace {

// Nobody chooses two of the demo hand's candidate cards: the panel's countdown ends with nothing
// sent and the panel up, the demo world's server deals two candidates itself after its wait, as a
// server would, and the panel closes half a second after those cards; my turn follows.
TEST_F(TableHandOnRealLayers, TheDemoServerDealsTwoCandidatesWhenNoChoiceComes) {
    testkit::DemoTableWorld world;
    world.iGameServerID = 7000000001LL;
    world.iTableID = 42;
    world.iPlayerID = kMe;
    const auto choice = testkit::ScriptDemoTableReplies(gateway, world);
    auto t = Entered();
    ASSERT_NE(t, nullptr);
    auto& gct = *root->bc_g_mGCTParam;
    // Frames of the manual clock with the demo world stepped between them, as the demo's run does.
    auto framesUntil = [&](const std::function<bool()>& done, int64_t iMaxMs) {
        // Each round gives the network 2 ms of real time, moves the manual clock by 50 ms, pulses
        // the stage and then lets the demo server act at the new time. iMaxMs counts manual time,
        // so 5000 is 100 rounds at most.
        for (int64_t ms = 0; ms < iMaxMs; ms += 50) {
            loop.pumpUntil([] { return false; }, 2);
            loop.advance(50);
            gct.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
            choice->Step(gateway, loop.getTimer());
            if (done()) return true;
        }
        return false;
    };
    // Shown up its whole chain.
    auto shown = [&](const std::string& path) {
        auto c = In<rt::DisplayObject>("DownUI_mc", path);
        if (!c || !c->stage()) return false;
        // Shows would accept a card inside a hidden panel, so here every parent up to the stage
        // has to be visible too.
        for (const rt::DisplayObject* o = c.get(); o && o != &stage; o = o->parent())
            if (!o->visible()) return false;
        return true;
    };
    auto panelShows = [&] { return shown("SelectCardUI_mc.Card0_mc"); };
    ASSERT_TRUE(framesUntil(panelShows, 5000)) << "the choice opens";
    const int64_t opened = loop.getTimer();
    ASSERT_TRUE(choice->Waiting());
    // 6.5 s is beyond the panel's countdown of 5 s yet before the server's own deal, so the panel
    // is seen in the gap between them.
    framesUntil([&] { return loop.getTimer() - opened >= 6500; }, 7000);
    EXPECT_TRUE(panelShows()) << "the countdown's end leaves the panel";
    EXPECT_TRUE(Actions("GCT2TXH_NTF_MY_POCKET_CARDS_PL").empty()) << "nothing chosen, nothing sent";
    ASSERT_TRUE(framesUntil([&] { return !panelShows(); }, 3000))
        << "the server's deal closes the panel";
    EXPECT_FALSE(choice->Waiting());
    // The panel stays until the server's wait is over and half a second more; the extra 1500 ms
    // leaves room for that and for the 50 ms steps.
    EXPECT_LT(loop.getTimer() - opened, testkit::DemoCardChoice::kWaitMs + 1500);
    const std::vector<std::string> dealt = {"AH", "KH"};
    EXPECT_EQ(t->g_mMyDataTmp->mHandCards, dealt);
    EXPECT_EQ(Label("DNGameUI_mc", "MyCard_mc.CardAnime_mc.HandCard0_mc"), "AH");
    EXPECT_EQ(Label("DNGameUI_mc", "MyCard_mc.CardAnime_mc.HandCard1_mc"), "KH");
    EXPECT_TRUE(framesUntil([&] { return shown("Cmd2_btn"); }, 2000)) << "my turn: call";
    Leave();
}

}  // namespace
}  // namespace pokertest
