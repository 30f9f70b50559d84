#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/kernel/Kernel.h"
#include "runtime/net/TextSocket.h"
#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoPluginReplies.h"
#include "testkit/DemoRaceReplies.h"
#include "testkit/TestGateway.h"

namespace {

// The demo gateway's lobby, dice and race rules on one wallet, installed in the pc run's order,
// and a client on 127.0.0.1 that sends packets and reads the answers.
struct DemoWalletTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    testkit::TestGateway gateway;
    rt::TextSocket socket;
    std::vector<rt::Json> answers;
    size_t read = 0;
    testkit::DemoRaceWorld race;

    void SetUp() override {
        testkit::DemoLobbyWorld lobby;
        lobby.iCoin = 500000;
        lobby.wallet = std::make_shared<testkit::DemoWallet>(lobby.iCoin);
        testkit::ScriptDemoLobbyReplies(gateway, lobby);
        testkit::ScriptDemoDiceReplies(gateway, lobby, testkit::DemoTableWorld{});
        testkit::ScriptDemoRaceReplies(gateway, lobby, testkit::DemoTableWorld{}, {}, race);
        testkit::ScriptDemoMissionPrize(gateway, lobby);
        socket.addEventListener(rt::DataEvent::DATA, rt::Listener([this](rt::Event& e) {
                                    answers.push_back(rt::Json::parse(e.as<rt::DataEvent>()->data));
                                }));
        socket.connect("127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return socket.connected(); }));
    }

    // Sends `packet` and returns the first answer named `proto` that follows.
    std::optional<rt::Json> Ask(const rt::Json& packet, const std::string& proto) {
        socket.send(packet.dump());
        std::optional<rt::Json> found;
        loop.pumpUntil([&] {
            for (; !found && read < answers.size(); ++read)
                if (answers[read].value("proto", "") == proto) found = answers[read];
            return found.has_value();
        });
        return found;
    }
    int64_t LobbyCoins() {
        const auto record = Ask({{"proto", "GCT2GWY_REQ_PLAYERINFO"}}, "DBA2GCT_RSP_PLAYERINFO_PL");
        return record ? record->value("coin", int64_t{-1}) : -1;
    }
    std::optional<rt::Json> DiceExchange(int64_t iMoney) {
        const rt::Json action = {{"proto", "GCT2DCE_ACTION_EXCHANGE_PL"}, {"money", iMoney}};
        return Ask({{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", testkit::DemoDiceWorld{}.iGameServerID},
                    {"action", action.dump()}},
                   "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL");
    }
    std::optional<rt::Json> RaceExchange(int64_t iMoney) {
        const rt::Json action = {{"proto", "CLT2EQN_REQ_EXCHANGE_MONEY_PL"}, {"wanna_money", iMoney}};
        return Ask({{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", race.iGameServerID},
                    {"action", action.dump()}},
                   "EQN2CLT_RSP_EXCHANGE_MONEY_PL");
    }
};

TEST_F(DemoWalletTest, ExchangesAtTheDiceAndRaceTablesReachTheLobbysPlayerRecord) {
    EXPECT_EQ(LobbyCoins(), 500000);
    const auto dice = DiceExchange(5000);
    ASSERT_TRUE(dice);
    EXPECT_EQ(dice->value("outside_money", int64_t{-1}), 495000);
    EXPECT_EQ(LobbyCoins(), 495000);
    // The race server starts from what the dice server left, and its table shows that.
    const auto table = Ask({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", race.iGameServerID}},
                           "EQN2GCT_RSP_TABLEINFO_PL");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value("money", int64_t{-1}), 495000);
    const auto horses = RaceExchange(100);
    ASSERT_TRUE(horses);
    EXPECT_EQ(horses->value("result", 0), 1);
    EXPECT_EQ(horses->value("money", int64_t{-1}), 494900);
    EXPECT_EQ(LobbyCoins(), 494900);
}

TEST_F(DemoWalletTest, AnExchangeTheCoinsDoNotCoverLeavesTheBalanceWholeAndTheWholeBalanceCanGo) {
    ASSERT_TRUE(RaceExchange(400000));
    EXPECT_EQ(LobbyCoins(), 100000);
    const auto horses = RaceExchange(100001);
    ASSERT_TRUE(horses);
    EXPECT_EQ(horses->value("result", 0), -1);
    const auto dice = DiceExchange(100001);
    ASSERT_TRUE(dice);
    EXPECT_EQ(dice->value("outside_money", int64_t{-1}), 100000);
    EXPECT_EQ(dice->value("money", int64_t{-1}), 0);
    EXPECT_EQ(LobbyCoins(), 100000);
    const auto all = DiceExchange(100000);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->value("money", int64_t{-1}), 100000);
    EXPECT_EQ(LobbyCoins(), 0);
}

}  // namespace
