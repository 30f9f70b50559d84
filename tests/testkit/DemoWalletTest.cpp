/*
 * Checks that the coins spent, won and returned at the demo poker, dice and race tables, in bank
 * transfers and by a mission prize all move one shared balance, which the lobby's player record
 * then shows. The fixture creates one wallet of 500,000 coins and hands it to the rule sets, then
 * talks to the gateway over a socket as a client would. A test sends a packet through a helper,
 * reads the answer out of a growing list and compares it with the lobby's coins. GoogleTest builds
 * a new fixture for each test, so balances add up within a test but do not carry into the next.
 * Within a test the order of steps matters, because each expected number follows from the ones
 * before it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/kernel/Kernel.h"
#include "runtime/net/TextSocket.h"
#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoPluginReplies.h"
#include "testkit/DemoPokerZoneReplies.h"
#include "testkit/DemoRaceReplies.h"
#include "testkit/DemoTablePanelsReplies.h"
#include "testkit/TestBankPeer.h"
#include "testkit/TestGateway.h"

namespace {

// The demo gateway's lobby, poker table, dice, race and bank rules on one wallet, installed in the
// pc run's order, and a client on 127.0.0.1 that sends packets and reads the answers.
struct DemoWalletTest : ::testing::Test {
    static constexpr int64_t kShortServer = 6;  // an ordinary table whose hand is short
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    testkit::TestGateway gateway;
    rt::TextSocket socket;
    std::vector<rt::Json> answers;
    // Index of the first answer not yet looked at. It lives across calls, so an answer that one
    // Ask has passed over or returned is not seen by a later one.
    size_t read = 0;
    // The fixture keeps these worlds because the tests need them after SetUp: for the server ids
    // they address, and as arguments when they call the result and leave functions directly.
    testkit::DemoTableWorld poker;
    testkit::DemoDiceWorld diceWorld;
    testkit::DemoRaceWorld race;
    // Holds the stakes placed at the race table. The rules write to it and DemoRaceResult settles
    // from it, so a test must pass this same book.
    std::shared_ptr<testkit::DemoRaceBook> raceBook;
    std::unique_ptr<testkit::TestBankPeer> bank;

    // The wallet pointer is put into the lobby, the poker world and the bank account before each
    // is handed over, so all of them change the same balance. A rule set given a wallet of its own
    // would leave LobbyCoins unchanged after an exchange.
    void SetUp() override {
        testkit::DemoLobbyWorld lobby;
        lobby.iCoin = 500000;
        lobby.wallet = std::make_shared<testkit::DemoWallet>(lobby.iCoin);
        testkit::ScriptDemoLobbyReplies(gateway, lobby);
        poker.iCoin = lobby.iCoin;
        poker.wallet = lobby.wallet;
        testkit::ScriptDemoTableReplies(gateway, poker);
        testkit::ScriptDemoTablePanelReplies(gateway, poker);
        testkit::ScriptDemoDiceReplies(gateway, lobby, poker, diceWorld);
        // The table world passed here is a default one, not `poker`, so the race gets the shared
        // wallet through `lobby`.
        raceBook = testkit::ScriptDemoRaceReplies(gateway, lobby, testkit::DemoTableWorld{}, {}, race);
        bank = std::make_unique<testkit::TestBankPeer>(gateway);
        testkit::TestBankPeer::Account account;
        // The guild fund is a plain number of the bank account, apart from the wallet. That is why
        // a transfer can change one and leave the other.
        account.iGuildCoin = 70000;
        account.wallet = lobby.wallet;
        bank->SetAccount(account);
        testkit::ScriptDemoMissionPrize(gateway, lobby);
        testkit::DemoShortTable other;
        other.iGameServerID = kShortServer;
        other.others = {{2, "Malee"}, {5, "Somchai"}};
        testkit::ScriptDemoShortTables(gateway, poker, {other});
        // Each text that arrives is parsed and appended in order of arrival. Ask relies on that
        // order and on nothing being removed from the list.
        socket.addEventListener(rt::DataEvent::DATA, rt::Listener([this](rt::Event& e) {
                                    answers.push_back(rt::Json::parse(e.as<rt::DataEvent>()->data));
                                }));
        socket.connect("127.0.0.1", gateway.port());
        // A failed assertion here ends SetUp and GoogleTest then skips the test body, so no test
        // runs on an unconnected socket.
        ASSERT_TRUE(loop.pumpUntil([&] { return socket.connected(); }));
    }

    // Sends `packet` and returns the first answer named `proto` that follows.
    std::optional<rt::Json> Ask(const rt::Json& packet, const std::string& proto) {
        // The scan goes on from `read` inside the pump's condition, so answers are examined as
        // they come in. On a match the loop still advances `read` before it sees that `found` is
        // set, which uses the match up; asking twice for the same name therefore needs two
        // answers.
        socket.send(packet.dump());
        std::optional<rt::Json> found;
        loop.pumpUntil([&] {
            for (; !found && read < answers.size(); ++read)
                if (answers[read].value("proto", "") == proto) found = answers[read];
            return found.has_value();
        });
        // Empty when the pump ended without a match. Callers assert on it before they dereference
        // it.
        return found;
    }
    // Reads the balance the way a client does, by asking for the player record, rather than
    // looking into the wallet. No answer or a record without coins gives -1, which no test expects
    // as a balance.
    int64_t LobbyCoins() {
        const auto record = Ask({{"proto", "GCT2GWY_REQ_PLAYERINFO"}}, "DBA2GCT_RSP_PLAYERINFO_PL");
        return record ? record->value("coin", int64_t{-1}) : -1;
    }
    std::optional<rt::Json> DiceExchange(int64_t iMoney) {
        // The table's action travels as JSON text inside the outer packet, hence the dump; the
        // outer packet only names the server it is meant for.
        const rt::Json action = {{"proto", "GCT2DCE_ACTION_EXCHANGE_PL"}, {"money", iMoney}};
        return Ask({{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", testkit::DemoDiceWorld{}.iGameServerID},
                    {"action", action.dump()}},
                   "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL");
    }
    // Sends `packet` and pumps until the gateway has taken it (for notices without an answer).
    void Tell(const rt::Json& packet) {
        // The count is taken before the send, so that the wait ends on a packet received after
        // this point and not on an earlier one.
        const size_t before = gateway.receivedCount();
        socket.send(packet.dump());
        loop.pumpUntil([&] { return gateway.receivedCount() > before; });
    }
    std::optional<rt::Json> PokerAction(const rt::Json& action, const std::string& proto) {
        return Ask({{"proto", "GCT2GWY_ACTION"}, {"gms_id", poker.iGameServerID}, {"action", action.dump()}},
                   proto);
    }
    // Always asks for seat 4, which the tests on added chips look for in the replies.
    std::optional<rt::Json> BuyIn(int64_t iChips) {
        return PokerAction({{"proto", "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL"}, {"money_buy_in", iChips}, {"seat_id", 4}},
                           "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL");
    }
    std::optional<rt::Json> AddChips(int64_t iChips, int64_t iServer = 0) {
        const rt::Json action = {{"proto", "GCT2TXH_REQ_BUY_IN_PL"}, {"money_buy_in", iChips}};
        // A server id of 0 means the fixture's own poker table; another id reaches one of the
        // short tables.
        return Ask({{"proto", "GCT2GWY_ACTION"}, {"gms_id", iServer ? iServer : poker.iGameServerID},
                    {"action", action.dump()}},
                   "TXH2GCT_RSP_BUY_IN_PL");
    }
    // The reply carries `self` as JSON text, so it is parsed a second time. A reply without it
    // falls back to an empty object and gives -1, which cannot be mistaken for an empty seat's 0.
    static int64_t InTable(const rt::Json& reply) {
        return rt::Json::parse(reply.value("self", "{}")).value("money_in_table", int64_t{-1});
    }
    // For answers that bring a completion. A NO brings none, so it has to go through Tell instead.
    std::optional<rt::Json> AnswerOffer(const std::string& sAnswer, const std::string& sSeq) {
        return Ask({{"proto", "GCT2GWY_RSP_RECEIVE_COIN"}, {"answer", sAnswer}, {"seq_check", sSeq}},
                   "BNK2GCT_NTF_TRANSFER_COMPLETE_PL");
    }
    // The coins still outside the table as the poker server reports them, to be compared with what
    // the lobby says.
    static int64_t Pocket(const rt::Json& reply) {
        return rt::Json::parse(reply.value("self", "{}")).value("money_in_pocket", int64_t{-1});
    }
    // The poker table and the bank report success as 0. A missing result reads as 1, so an
    // incomplete reply does not pass for a success.
    static int32_t Result(const rt::Json& reply) {
        return rt::Json::parse(reply.value("result", "{}")).value("result", 1);
    }
    // The demo hand to its showdown: two of the candidates kept, then his call; his chips after it.
    int64_t PlayTheHand() {
        // Waiting for the notice of his turn keeps the call from being sent before the card choice
        // has been answered. The notice's content is not used.
        PokerAction({{"proto", "GCT2TXH_NTF_MY_POCKET_CARDS_PL"}, {"pocket_cards", {"AH", "KH"}}},
                    "TXH2GCT_NTF_YOUR_TURN_TO_BET_PL");
        const auto showdown = PokerAction({{"proto", "GCT2TXH_NTF_BET_PL"}, {"action", "CALL"}, {"money_bet", 50}},
                                          "TXH2GCT_NTF_SHOW_SHOWDOWN_PL");
        if (!showdown) return -1;
        // The winners' list gives the chips each winner holds after the pot. If he is not in it
        // the result is -1, so a lost hand fails the caller's comparison.
        for (const rt::Json& win : showdown->value("money_wins", rt::Json::array()))
            if (win.value("hst_id", int64_t{0}) == poker.iPlayerID) return win.value("money_in_table", int64_t{-1});
        return -1;
    }
    // The caller names the answer to wait for, because a transfer that goes through is reported by
    // the bank's completion and a refused one by the gateway's own response.
    std::optional<rt::Json> SendCoin(const std::string& sKind, int64_t iAmount, const std::string& proto) {
        return Ask({{"proto", "GCT2GWY_REQ_SEND_COIN"}, {"remit_type", sKind}, {"coin_transfer", iAmount}}, proto);
    }
    std::optional<rt::Json> RaceAction(const rt::Json& action, const std::string& proto) {
        return Ask({{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", race.iGameServerID}, {"action", action.dump()}},
                   proto);
    }
    std::optional<rt::Json> RaceExchange(int64_t iMoney) {
        const rt::Json action = {{"proto", "CLT2EQN_REQ_EXCHANGE_MONEY_PL"}, {"wanna_money", iMoney}};
        return Ask({{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", race.iGameServerID},
                    {"action", action.dump()}},
                   "EQN2CLT_RSP_EXCHANGE_MONEY_PL");
    }
};

// Follows one balance through two games: 500,000 less 5,000 at the dice is 495,000, and less 100
// at the race is 494,900. The second game must start from what the first one left.
TEST_F(DemoWalletTest, ExchangesAtTheDiceAndRaceTablesReachTheLobbysPlayerRecord) {
    EXPECT_EQ(LobbyCoins(), 500000);
    const auto dice = DiceExchange(5000);
    ASSERT_TRUE(dice);
    EXPECT_EQ(dice->value("outside_money", int64_t{-1}), 495000);
    EXPECT_EQ(LobbyCoins(), 495000);
    // The race server starts from what the dice server left, and holds no chips before he buys
    // some: its table shows that.
    const auto table = Ask({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", race.iGameServerID}},
                           "EQN2GCT_RSP_TABLEINFO_PL");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value("money", int64_t{-1}), 495000);
    EXPECT_EQ(table->value("credit_money", int64_t{-1}), 0);
    const auto horses = RaceExchange(100);
    ASSERT_TRUE(horses);
    // The race server answers 1 for done and -1 for refused, unlike the poker table and the bank,
    // where 0 is success.
    EXPECT_EQ(horses->value("result", 0), 1);
    EXPECT_EQ(horses->value("credit_money", int64_t{-1}), 100);
    EXPECT_EQ(horses->value("money", int64_t{-1}), 494900);
    EXPECT_EQ(LobbyCoins(), 494900);
}

// Tries both sides of the limit. With 100,000 coins left, 100,001 is refused by either game and
// exactly 100,000 is accepted.
TEST_F(DemoWalletTest, AnExchangeTheCoinsDoNotCoverLeavesTheBalanceWholeAndTheWholeBalanceCanGo) {
    ASSERT_TRUE(RaceExchange(400000));
    EXPECT_EQ(LobbyCoins(), 100000);
    const auto horses = RaceExchange(100001);
    ASSERT_TRUE(horses);
    EXPECT_EQ(horses->value("result", 0), -1);
    const auto dice = DiceExchange(100001);
    ASSERT_TRUE(dice);
    // For the dice the refusal is read from the amounts: the coins outside are still 100,000 and
    // the chips still 0.
    EXPECT_EQ(dice->value("outside_money", int64_t{-1}), 100000);
    EXPECT_EQ(dice->value("money", int64_t{-1}), 0);
    EXPECT_EQ(LobbyCoins(), 100000);
    const auto all = DiceExchange(100000);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->value("money", int64_t{-1}), 100000);
    EXPECT_EQ(LobbyCoins(), 0);
}

// Chips turn back into coins in three ways here: by standing up, by his own leave packet and by
// the table's leave notice. Each must pay the chips held at that moment, and pay them once.
TEST_F(DemoWalletTest, APokerBuyInTakesTheCoinsAndStandingUpOrLeavingCashesTheChipsWon) {
    const auto sat = BuyIn(20000);
    ASSERT_TRUE(sat);
    EXPECT_EQ(Result(*sat), 0);
    EXPECT_EQ(Pocket(*sat), 480000);
    EXPECT_EQ(LobbyCoins(), 480000);
    // He wins the pot: 20,000 chips become 20,100, and standing up turns them into coins.
    EXPECT_EQ(PlayTheHand(), 20100);
    const auto up = PokerAction({{"proto", "GCT2TXH_REQ_STAND_UP_PL"}}, "TXH2GCT_RSP_STAND_UP_PL");
    ASSERT_TRUE(up);
    // 480,000 coins left after the buy-in plus the 20,100 chips make 500,100, so the 100 won
    // reaches the wallet along with the stake.
    EXPECT_EQ(up->value("money_in_pocket", int64_t{-1}), 500100);
    EXPECT_EQ(LobbyCoins(), 500100);
    // He sits again and leaves by his own notice, then by the table's: each time the chips come back.
    const auto again = BuyIn(8000);
    ASSERT_TRUE(again);
    EXPECT_EQ(Pocket(*again), 492100);
    EXPECT_EQ(LobbyCoins(), 492100);
    Tell({{"proto", "GCT2GWY_NTF_LEAVE_TABLE"}, {"reserve", 0}});
    EXPECT_EQ(LobbyCoins(), 500100);
    ASSERT_TRUE(BuyIn(8000));
    // Called directly, without a packet from the client. Building the table's notice is itself
    // what cashes the chips, so a caller must expect the wallet to change.
    testkit::DemoTableLeaveNotice(poker);
    EXPECT_EQ(LobbyCoins(), 500100);
    // Nothing is left at the seat: a second leave pays nothing.
    Tell({{"proto", "GCT2GWY_NTF_LEAVE_TABLE"}, {"reserve", 0}});
    EXPECT_EQ(LobbyCoins(), 500100);
}

TEST_F(DemoWalletTest, ABuyInTheCoinsCannotCoverIsRefusedAsCoinsShort) {
    ASSERT_TRUE(RaceExchange(490000));
    // The table tells him the coins he has, from which the client picks his first buy-in.
    const auto info = Ask({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", poker.iGameServerID}, {"table_id", 1}},
                          "GWY2GCT_RSP_TABLE_INFO");
    ASSERT_TRUE(info);
    // Here `self` is an object inside the parsed table information, whereas the buy-in replies
    // carry it as text of its own; that is why Pocket cannot be used.
    EXPECT_EQ(rt::Json::parse(info->value("table_info", "{}"))["self"].value("money_in_pocket", int64_t{-1}), 10000);
    // 10,001 is one coin too many, and 20,000 is the most this table lets him bring. Both fail for
    // lack of coins, and neither attempt may take any of the 10,000.
    for (const int64_t chips : {int64_t{10001}, int64_t{20000}}) {
        const auto refused = BuyIn(chips);
        ASSERT_TRUE(refused);
        EXPECT_EQ(Result(*refused), testkit::kDemoNotEnoughCoins) << chips;
        EXPECT_EQ(Pocket(*refused), 10000) << chips;
        EXPECT_EQ(LobbyCoins(), 10000) << chips;
    }
    // Refused, he holds no chips at the table: leaving pays nothing; the whole balance can go.
    Tell({{"proto", "GCT2GWY_NTF_LEAVE_TABLE"}, {"reserve", 0}});
    EXPECT_EQ(LobbyCoins(), 10000);
    const auto all = BuyIn(10000);
    ASSERT_TRUE(all);
    EXPECT_EQ(Result(*all), 0);
    EXPECT_EQ(LobbyCoins(), 0);
}

// Plays a dice round from exchange to departure: 5,000 coins become chips, all of them are staked,
// and only what the round leaves is paid back.
TEST_F(DemoWalletTest, LeavingTheDiceTableCashesTheChipsTheRoundLeftHim) {
    ASSERT_TRUE(DiceExchange(5000));
    // His bets as the echo totals them: the last chip of the 5,000 can go, no more.
    struct Bet {
        std::vector<int64_t> blocks, amounts;
        int64_t iTotal;
    };
    // The bets build on one another. 100 and 30 make 130, a further 4,870 makes 5,000, and the
    // last bet of 1 exceeds the chips, so the total stays at 5,000.
    for (const Bet& b : {Bet{{diceWorld.iBetBlock, 7}, {diceWorld.iBet, 30}, 130}, Bet{{7}, {4870}, 5000},
                         Bet{{diceWorld.iBetBlock}, {1}, 5000}}) {
        const rt::Json bet = {{"proto", "GCT2DCE_ACTION_BET_PL"}, {"game_index", diceWorld.iHand},
                              {"bet_type", b.blocks}, {"bet_money", b.amounts}};
        const auto echo = Ask(
            {{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", diceWorld.iGameServerID}, {"action", bet.dump()}},
            "DCE2GCT_GAMEPLAY_BET_PL");
        ASSERT_TRUE(echo);
        EXPECT_EQ(echo->value("bet_total", int64_t{-1}), b.iTotal);
        // Placing bets does not lower the reported chips. They stay at 5,000 until the round's
        // result settles the stakes.
        EXPECT_EQ(echo->value("money", int64_t{-1}), 5000);
    }
    // The round his block wins: +100 on it, -4,900 on the other; the result says so before he goes.
    const rt::Json result = testkit::DemoDicePlayerResult(testkit::DemoLobbyWorld{}, diceWorld);
    // The winning block returns its stake and as much again, 200 for the 100 staked. The other
    // 4,900 are lost, so 200 is also all he holds.
    EXPECT_EQ(result.value("win_total", int64_t{-1}), 2 * diceWorld.iBet);
    EXPECT_EQ(result.value("money", int64_t{-1}), 200);
    // The settlement changes only the chips at the table. The 200 reach the wallet with the leave
    // packet below, which makes 495,200.
    EXPECT_EQ(LobbyCoins(), 495000);
    Tell({{"proto", "GCT2GWY_NTF_LEAVE_TABLE"}, {"reserve", 0}});
    EXPECT_EQ(LobbyCoins(), 495200);
    // Back at the table he holds nothing there.
    const auto table = Ask({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", diceWorld.iGameServerID}},
                           "DCE2GCT_RSP_TABLE_INFO_PL");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value("money", int64_t{-1}), 0);
    EXPECT_EQ(table->value("outside_money", int64_t{-1}), 495200);
}

// Asking for the result settles the round, so what comes after must count from the settled chips
// and not pay the same bets again.
TEST_F(DemoWalletTest, TheDiceRoundIsSettledAtItsResultSoAnExchangeAfterItReportsTheSettledChips) {
    ASSERT_TRUE(DiceExchange(1000));
    const rt::Json bet = {{"proto", "GCT2DCE_ACTION_BET_PL"}, {"game_index", diceWorld.iHand},
                          {"bet_type", {diceWorld.iBetBlock, 7}}, {"bet_money", {300, 500}}};
    ASSERT_TRUE(Ask({{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", diceWorld.iGameServerID}, {"action", bet.dump()}},
                    "DCE2GCT_GAMEPLAY_BET_PL"));
    // +300 on his block, -500 on the other: 800 chips after the round, and the result says so once.
    const rt::Json result = testkit::DemoDicePlayerResult(testkit::DemoLobbyWorld{}, diceWorld);
    // The 300 on his block come back doubled. With the 200 chips he never staked that makes 800.
    EXPECT_EQ(result.value("win_total", int64_t{-1}), 600);
    EXPECT_EQ(result.value("money", int64_t{-1}), 800);
    const auto bought = DiceExchange(200);
    ASSERT_TRUE(bought);
    // 800 settled chips plus the 200 bought make 1,000. The coins are 500,000 less both exchanges
    // of 1,000 and 200, which is 498,800.
    EXPECT_EQ(bought->value("money", int64_t{-1}), 1000);
    EXPECT_EQ(bought->value("outside_money", int64_t{-1}), 498800);
    const rt::Json again = testkit::DemoDicePlayerResult(testkit::DemoLobbyWorld{}, diceWorld);
    // The first result used up the bets, so a second one finds nothing to win and leaves the chips
    // as they are.
    EXPECT_EQ(again.value("win_total", int64_t{-1}), 0);
    EXPECT_EQ(again.value("money", int64_t{-1}), 1000);
    // The leave pays the settled chips alone.
    Tell({{"proto", "GCT2GWY_NTF_LEAVE_TABLE"}, {"reserve", 0}});
    EXPECT_EQ(LobbyCoins(), 499800);
}

TEST_F(DemoWalletTest, TheRaceTablesChipsAreTheCoinsExchangedAndLeavingCashesThemWithTheirWinnings) {
    // Returns the server's result, or 0 when no answer came. As 0 is neither the 1 of a taken
    // stake nor the -1 of a refusal, silence fails both kinds of check.
    auto stake = [&](int64_t iMoney) {
        const auto answer = RaceAction({{"proto", "CLT2EQN_REQ_PLAYER_BET_PL"}, {"bet_money", iMoney}, {"bet_item", 1}},
                                       "EQN2CLT_RSP_PLAYER_BET_PL");
        return answer ? answer->value("result", 0) : 0;
    };
    // Before any exchange he holds no chips to stake.
    EXPECT_EQ(stake(5), -1);
    const auto bought = RaceExchange(100);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->value("credit_money", int64_t{-1}), 100);
    ASSERT_EQ(stake(5), 1);
    // Horse 1 wins at x3: the 5 staked pays 15, so 110 chips are at the table; a second
    // settlement finds no stakes left to pay.
    const rt::Json result = testkit::DemoRaceResult(race, *raceBook);
    // 100 chips less the 5 staked plus the 15 paid make 110.
    EXPECT_EQ(result.value("newest_credit_money", int64_t{-1}), 110);
    const rt::Json winner = result.value("bet_payoffs", rt::Json::array()).at(0);
    EXPECT_EQ(winner, rt::Json::array({1, 5, 30, 0, 15, 0, 0}));
    EXPECT_EQ(testkit::DemoRaceResult(race, *raceBook).value("newest_credit_money", int64_t{-1}), 110);
    // The winnings are still chips, so the lobby shows only the 100 coins taken by the exchange.
    // Leaving adds the 110 chips and gives 500,010.
    EXPECT_EQ(LobbyCoins(), 499900);
    // The 100 coins paid come back with the 10 won.
    Tell({{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", race.iGameServerID},
          {"action", rt::Json{{"proto", "CLT2EQN_NTF_LEAVE_TABLE_PL"}, {"hst_id", 1001}}.dump()}});
    EXPECT_EQ(LobbyCoins(), 500010);
    const auto table = Ask({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", race.iGameServerID}},
                           "EQN2GCT_RSP_TABLEINFO_PL");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value("credit_money", int64_t{-1}), 0);
    EXPECT_EQ(table->value("money", int64_t{-1}), 500010);
}

TEST_F(DemoWalletTest, AutoPlaysRepeatAtTheRaceIsTakenWholeOrRefusedWhole) {
    ASSERT_TRUE(RaceExchange(100));
    // Builds the list of stakes, one entry per cell. Cells are counted from 1, so cell 9 is stored
    // at index 8. Amounts are JSON values so that a case can put in text instead of a number, and
    // `iCount` lets a case send a list of the wrong length.
    auto bets = [](std::initializer_list<std::pair<size_t, rt::Json>> cells, size_t iCount = 36) {
        rt::Json list = rt::Json::array();
        for (size_t k = 0; k < iCount; ++k) list.push_back(0);
        for (const auto& [cell, amount] : cells) list[cell - 1] = amount;
        return list;
    };
    struct Case {
        const char* sWhat;
        rt::Json bets;
        int32_t iResult;
        int64_t iTaken;  // sub_credit_money
        int64_t iChipsAfter;  // the table information's chips afterwards
    };
    // The cases share one stock of chips and depend on their order. The first takes 50 of the 100,
    // the refused ones must leave the other 50 alone, and the last takes exactly those. In the
    // negative case 60 and -20 add up to 40, which the chips would cover, so checking the sum
    // alone would let it through.
    for (const Case& c : {Case{"two cells the chips cover", bets({{1, 30}, {9, 20}}), 1, 50, 50},
                          Case{"one more than the chips", bets({{1, 30}, {2, 21}}), -1, 0, 50},
                          Case{"a negative stake", bets({{1, 60}, {2, -20}}), -1, 0, 50},
                          Case{"a stake that is not a number", bets({{1, "5"}}), -1, 0, 50},
                          Case{"no stake at all", bets({}), -1, 0, 50},
                          Case{"35 cells", bets({{1, 5}}, 35), -1, 0, 50},
                          Case{"exactly the chips left", bets({{1, 50}}), 1, 50, 0}}) {
        const auto answer = RaceAction({{"proto", "CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL"}, {"bets", c.bets}},
                                       "EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL");
        ASSERT_TRUE(answer) << c.sWhat;
        EXPECT_EQ(answer->value("result", 0), c.iResult) << c.sWhat;
        // A refusal must report 0 taken, even where some cells of the list could have been paid
        // for.
        EXPECT_EQ(answer->value("sub_credit_money", int64_t{-1}), c.iTaken) << c.sWhat;
        const auto table = Ask({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", race.iGameServerID}},
                               "EQN2GCT_RSP_TABLEINFO_PL");
        ASSERT_TRUE(table) << c.sWhat;
        EXPECT_EQ(table->value("credit_money", int64_t{-1}), c.iChipsAfter) << c.sWhat;
    }
    // The stakes of both repeats stand on their cells: horse 1 pays 80 x3, the pair 1-2 nothing.
    const rt::Json result = testkit::DemoRaceResult(race, *raceBook);
    // The 30 and the 50 on horse 1 come from two separate repeats and add up to 80, which pays
    // 240. No chips were left beside the stakes, so 240 is the whole amount.
    EXPECT_EQ(result.value("newest_credit_money", int64_t{-1}), 240);
}

TEST_F(DemoWalletTest, TheBanksTransfersMoveTheLobbysCoinsAndTheGuildFundStaysApart) {
    // What a table took is what the bank reports.
    ASSERT_TRUE(DiceExchange(5000));
    // The bank account was given the wallet and no coin amount of its own, so this figure shows
    // that it reports the shared balance.
    EXPECT_EQ(bank->GetAccount().iCoin, 495000);
    struct Case {
        const char* sKind;
        int64_t iAmount;
        int64_t iCoins;  // the completion's and the lobby's coins after it
        int64_t iGuild;
    };
    // Each case starts from the balances the one before it left. A guild deposit moves 30,000 from
    // the coins to the fund and a withdrawal moves 20,000 back, while a payment to a member comes
    // out of the fund alone: 80,000 becomes 75,000 and the coins stay at 470,000.
    for (const Case& c : {Case{"send_to_friend", 15000, 480000, 70000}, Case{"send_to_guild", 30000, 450000, 100000},
                          Case{"withdraw_from_guild", 20000, 470000, 80000}, Case{"send_to_member", 5000, 470000, 75000}}) {
        const auto done = SendCoin(c.sKind, c.iAmount, "BNK2GCT_NTF_TRANSFER_COMPLETE_PL");
        ASSERT_TRUE(done) << c.sKind;
        EXPECT_EQ(done->value("coin_balance", int64_t{-1}), c.iCoins) << c.sKind;
        EXPECT_EQ(done->value("guild_balance", int64_t{-1}), c.iGuild) << c.sKind;
        EXPECT_EQ(LobbyCoins(), c.iCoins) << c.sKind;
    }
    // A transfer the coins do not cover is refused and leaves them; one of all of them goes.
    const auto refused = SendCoin("send_to_friend", 470001, "GWY2GCT_RSP_SEND_COIN");
    ASSERT_TRUE(refused);
    EXPECT_EQ(rt::Json::parse(refused->value("result", "{}")).value("result", 0), -1);
    EXPECT_EQ(LobbyCoins(), 470000);
    const auto all = SendCoin("send_to_friend", 470000, "BNK2GCT_NTF_TRANSFER_COMPLETE_PL");
    ASSERT_TRUE(all);
    EXPECT_EQ(LobbyCoins(), 0);
    // A friend's coins taken in come into the same wallet.
    const std::string seq = bank->SendOffer("DemoFriend", 10000, 9500);
    const auto taken = Ask({{"proto", "GCT2GWY_RSP_RECEIVE_COIN"}, {"answer", "YES"}, {"seq_check", seq}},
                           "BNK2GCT_NTF_TRANSFER_COMPLETE_PL");
    ASSERT_TRUE(taken);
    // The offer was for 10,000 with 9,500 net, and the net amount is what reaches the wallet.
    EXPECT_EQ(taken->value("coin_balance", int64_t{-1}), 9500);
    EXPECT_EQ(LobbyCoins(), 9500);
}

TEST_F(DemoWalletTest, AFriendsOfferCreditsTheCoinsOnceAndOnlyWhileTheBankHoldsIt) {
    // Each case a fresh offer of 19,000 net; the answers in turn, each YES with the completion's
    // result (a NO is answered with nothing, so the YES after it meets the next completion).
    struct Answer {
        const char* sAnswer;
        int32_t iResult;  // of the completion a YES brings
    };
    struct Case {
        const char* sName;
        bool bMade;   // the bank made the offer (else its seq is one it never sent)
        bool bLapse;  // the bank's time for it runs out before any answer
        std::vector<Answer> answers;
        int64_t iCredited;
    };
    // The lapse first: its time starts at the clock's 0.
    const std::vector<Case> cases = {
        {"lapsed", true, true, {{"YES", -1}}, 0},
        {"accepted", true, false, {{"YES", 0}}, 19000},
        {"declined, then accepted", true, false, {{"NO", 0}, {"YES", -1}}, 0},
        {"accepted twice", true, false, {{"YES", 0}, {"YES", -1}}, 19000},
        {"never made", false, false, {{"YES", -1}}, 0},
    };
    // The expected balance is carried from case to case: 500,000 after the lapse, 519,000 after
    // the first acceptance and 538,000 after the offer accepted twice.
    int64_t coins = 500000;
    int64_t now = 0;
    for (const Case& c : cases) {
        const std::string seq = c.bMade ? bank->SendOffer("Somchai", 20000, 19000) : "BANK-SEQ-404";
        bank->Step(now);
        if (c.bLapse) {
            // Checks both sides of the time limit: one millisecond before it the offer is still
            // pending, and at the limit itself it is gone.
            bank->Step(now + testkit::TestBankPeer::kOfferMs - 1);
            EXPECT_EQ(bank->PendingOffers(), 1u) << c.sName << ": lapsed early";
            bank->Step(now + testkit::TestBankPeer::kOfferMs);
        }
        // Moves past the times the lapse case has stepped to, so the bank's time does not run
        // backwards when the next case begins.
        now += 2 * testkit::TestBankPeer::kOfferMs;
        for (const Answer& a : c.answers) {
            if (std::string(a.sAnswer) == "NO") {
                // Sent with Tell because a refusal has no completion to wait for.
                Tell({{"proto", "GCT2GWY_RSP_RECEIVE_COIN"}, {"answer", "NO"}, {"seq_check", seq}});
                continue;
            }
            const auto done = AnswerOffer(a.sAnswer, seq);
            ASSERT_TRUE(done) << c.sName;
            EXPECT_EQ(Result(*done), a.iResult) << c.sName;
            // The balance is compared only for an accepted offer; the lobby check after the
            // answers covers the refused ones.
            if (a.iResult == 0) {
                EXPECT_EQ(done->value("coin_balance", int64_t{-1}), coins + c.iCredited) << c.sName;
            }
        }
        coins += c.iCredited;
        // However an offer ends, by acceptance, refusal or lapse, the bank must no longer hold it;
        // for the one never made there is nothing to hold.
        EXPECT_EQ(bank->PendingOffers(), 0u) << c.sName;
        EXPECT_EQ(LobbyCoins(), coins) << c.sName;
    }
}

// The limit applies to the chips at the seat after the addition, not to each addition by itself.
TEST_F(DemoWalletTest, ChipsAddedAtTheSeatTakeTheCoinsUpToTheTablesMaximumBuyIn) {
    const int64_t max = testkit::DemoMaxBuyIn(poker);
    ASSERT_EQ(max, 20000);
    // Standing, he has no seat to add chips to.
    const auto standing = AddChips(1000);
    ASSERT_TRUE(standing);
    EXPECT_EQ(Result(*standing), testkit::kDemoBuyInRefused);
    EXPECT_EQ(LobbyCoins(), 500000);
    ASSERT_TRUE(BuyIn(2000));
    struct Case {
        int64_t iAdd;
        int32_t iResult;
        int64_t iChips;  // at the seat after it
        int64_t iCoins;
    };
    // He starts from 2,000 chips. Adding 3,000 makes 5,000, so 15,001 is one too many and 15,000
    // fills the seat to 20,000 exactly. An addition of 0 is refused as well, and no refusal may
    // move chips or coins.
    for (const Case& c : {Case{3000, 0, 5000, 495000}, Case{max - 5000 + 1, testkit::kDemoBuyInRefused, 5000, 495000},
                          Case{0, testkit::kDemoBuyInRefused, 5000, 495000}, Case{max - 5000, 0, max, 480000},
                          Case{1, testkit::kDemoBuyInRefused, max, 480000}}) {
        const auto reply = AddChips(c.iAdd);
        ASSERT_TRUE(reply) << c.iAdd;
        EXPECT_EQ(Result(*reply), c.iResult) << c.iAdd;
        EXPECT_EQ(InTable(*reply), c.iChips) << c.iAdd;
        EXPECT_EQ(Pocket(*reply), c.iCoins) << c.iAdd;
        // The seat number must be present in refused replies too, as this check runs for each
        // case.
        EXPECT_EQ(rt::Json::parse(reply->value("self", "{}")).value("seat_id", -9), 4) << c.iAdd;
        EXPECT_EQ(LobbyCoins(), c.iCoins) << c.iAdd;
    }
    // Standing up cashes every chip he brought, those added too.
    ASSERT_TRUE(PokerAction({{"proto", "GCT2TXH_REQ_STAND_UP_PL"}}, "TXH2GCT_RSP_STAND_UP_PL"));
    EXPECT_EQ(LobbyCoins(), 500000);
    // Once he has stood up he is refused again, just as he was before he sat down.
    const auto after = AddChips(1000);
    ASSERT_TRUE(after);
    EXPECT_EQ(Result(*after), testkit::kDemoBuyInRefused);
}

TEST_F(DemoWalletTest, ChipsTheCoinsCannotCoverAreRefusedAsCoinsShort) {
    ASSERT_TRUE(RaceExchange(490000));
    ASSERT_TRUE(BuyIn(2000));
    EXPECT_EQ(LobbyCoins(), 8000);
    // 2,000 chips and 8,001 more would still be well below the table's 20,000, so only the lack of
    // coins can be the reason, and the result code must say so.
    const auto refused = AddChips(8001);
    ASSERT_TRUE(refused);
    EXPECT_EQ(Result(*refused), testkit::kDemoNotEnoughCoins);
    EXPECT_NE(rt::Json::parse(refused->value("result", "{}")).value("reason", ""), "");
    EXPECT_EQ(InTable(*refused), 2000);
    EXPECT_EQ(LobbyCoins(), 8000);
    const auto all = AddChips(8000);
    ASSERT_TRUE(all);
    EXPECT_EQ(Result(*all), 0);
    EXPECT_EQ(InTable(*all), 10000);
    EXPECT_EQ(LobbyCoins(), 0);
    Tell({{"proto", "GCT2GWY_NTF_LEAVE_TABLE"}, {"reserve", 0}});
    // Both the 2,000 of the buy-in and the 8,000 added come back.
    EXPECT_EQ(LobbyCoins(), 10000);
}

TEST_F(DemoWalletTest, AMissionPrizeIsPaidIntoTheCoinsOnce) {
    const rt::Json claim = {{"proto", "GCT2GWY_REQ_GET_PRIZE"}, {"activity_id", testkit::DemoMissionWorld{}.iActivityID}};
    // The same claim is sent twice. The first adds 500 to the 500,000; the second is still
    // answered with a player record, but its coins are unchanged.
    for (const int64_t coins : {int64_t{500500}, int64_t{500500}}) {
        const auto record = Ask(claim, "DBA2GCT_RSP_PLAYERINFO_PL");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->value("coin", int64_t{-1}), coins);
    }
    EXPECT_EQ(LobbyCoins(), 500500);
}

TEST_F(DemoWalletTest, AnotherTablesBuyInAndWinComeBackWithItsLeaveNotice) {
    ASSERT_TRUE(Ask({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", kShortServer}, {"table_id", 2}},
                    "GWY2GCT_RSP_TABLE_INFO"));
    // PokerAction addresses the fixture's own table, so actions for this other server need a
    // helper with its id.
    auto at = [&](const rt::Json& action, const std::string& proto) {
        return Ask({{"proto", "GCT2GWY_ACTION"}, {"gms_id", kShortServer}, {"action", action.dump()}}, proto);
    };
    const auto sat = at({{"proto", "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL"}, {"money_buy_in", 80000}, {"seat_id", 0}},
                        "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL");
    ASSERT_TRUE(sat);
    EXPECT_EQ(Pocket(*sat), 420000);
    EXPECT_EQ(LobbyCoins(), 420000);
    // His raise of 800 takes the blinds: 80,400 chips, which the table's leave notice returns.
    ASSERT_TRUE(at({{"proto", "GCT2TXH_NTF_BET_PL"}, {"action", "RAISE"}, {"money_bet", 800}},
                   "TXH2GCT_NTF_SHOW_SHOWDOWN_PL"));
    // The copy shares the wallet, since it copies the pointer. Only the table id is changed, to
    // the 2 he asked for above, so the notice is for that table.
    testkit::DemoTableWorld table = poker;
    table.iTableID = 2;
    testkit::DemoTableLeaveNotice(table);
    // 420,000 coins plus the 80,400 chips: the buy-in comes back with the 400 won.
    EXPECT_EQ(LobbyCoins(), 500400);
}

TEST_F(DemoWalletTest, AnotherTableTakesChipsAddedUpToItsOwnMaximum) {
    ASSERT_TRUE(Ask({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", kShortServer}, {"table_id", 2}},
                    "GWY2GCT_RSP_TABLE_INFO"));
    ASSERT_TRUE(Ask({{"proto", "GCT2GWY_ACTION"}, {"gms_id", kShortServer},
                     {"action", rt::Json{{"proto", "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL"}, {"money_buy_in", 60000}, {"seat_id", 0}}
                                    .dump()}},
                    "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"));
    // Its big blind is 400: 80,000 at most, not the demo table's 20,000.
    const auto added = AddChips(20000, kShortServer);
    ASSERT_TRUE(added);
    // 60,000 and 20,000 meet the limit exactly, which is 200 times this table's big blind of 400.
    EXPECT_EQ(Result(*added), 0);
    EXPECT_EQ(InTable(*added), 80000);
    EXPECT_EQ(LobbyCoins(), 420000);
    const auto past = AddChips(1, kShortServer);
    ASSERT_TRUE(past);
    // With 420,000 coins left he could pay for one more chip, so the refusal must name the limit
    // and not a lack of coins.
    EXPECT_EQ(Result(*past), testkit::kDemoBuyInRefused);
    EXPECT_EQ(LobbyCoins(), 420000);
}

}  // namespace
