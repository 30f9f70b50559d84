#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "RecordingClient.h"

namespace coretest {
namespace {

class KeepAlive : public CoreFixture {
protected:
    void SetUp() override {
        makeClient();
        loop.advance(5000);  // connect a while after start, so the first ping's "seq" is 5000
    }

    size_t pingsSent() {
        loop.pumpUntil([] { return false; }, 50);  // let the bytes arrive
        auto texts = gateway.received();
        return static_cast<size_t>(std::count_if(
            texts.begin(), texts.end(),
            [](const std::string& t) { return t.find("CLT2SVR_REQ_PING") != std::string::npos; }));
    }

    size_t plainPings() {
        loop.pumpUntil([] { return false; }, 50);
        auto texts = gateway.received();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), std::string("PING")));
    }

    // A reply echoing `seq`, handled by a step at the current time.
    void reply(int64_t seq) {
        size_t before = client->bc_g_mGCTParam->sPacketBuffer.size();
        gateway.send(rt::Json{{"proto", "SVR2CLT_RSP_PING"}, {"seq_check", seq}}.dump());
        ASSERT_TRUE(queued(before + 1));
        stepFrame(1);
    }

    testkit::TestGateway gateway;
};

TEST_F(KeepAlive, EchoModePingsAtConnectAndEveryThirtySeconds) {
    connect(gateway);
    EXPECT_EQ(pingsSent(), 1u);
    auto first = gateway.expectPacket(loop, "CLT2SVR_REQ_PING");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ((*first)["seq"], 5000);
    EXPECT_TRUE(client->watchRecord()->bWatchPingTimeOut);
    loop.advance(29990);
    EXPECT_EQ(pingsSent(), 1u);  // unanswered, yet the next waits for its interval
    loop.advance(50);
    EXPECT_EQ(pingsSent(), 2u);
    auto second = gateway.expectPacket(loop, "CLT2SVR_REQ_PING");
    ASSERT_TRUE(second.has_value());
    EXPECT_GE((*second)["seq"].get<int64_t>(), 35000);
    loop.advance(30000);
    EXPECT_EQ(pingsSent(), 3u);
}

TEST_F(KeepAlive, ARepliesTimeCountsUntilItsStepAndEndsTheWatch) {
    connect(gateway);
    loop.advance(250);
    reply(5000);
    EXPECT_EQ(client->pings, (std::vector<double>{250}));
    EXPECT_FALSE(client->watchRecord()->bWatchPingTimeOut);
    // A reply to an older ping counts as 30000 and leaves the watch armed.
    client->bcSendRspPingCheckNet();
    EXPECT_TRUE(client->watchRecord()->bWatchPingTimeOut);
    reply(5000);
    EXPECT_EQ(client->pings.back(), 30000);
    EXPECT_TRUE(client->watchRecord()->bWatchPingTimeOut);
    // While the main-loop checks pause, a reply only ends the watch.
    client->bc_g_mGCTParam->bPauseMainLoopCheck = true;
    reply(client->socketRecord()->iPingTimerCount);
    EXPECT_EQ(client->pings.size(), 2u);
    EXPECT_FALSE(client->watchRecord()->bWatchPingTimeOut);
    // Pings are not answered here, and nothing reached the shell's packet hook.
    EXPECT_TRUE(client->packets.empty());
}

// One frame of 40,000 keys (430 KB, far under the frame limit) is read in time linear in its
// keys: it reaches the shell promptly and the ping reply behind it is still handled.
TEST_F(KeepAlive, AFrameOfManyKeysDoesNotHoldUpThePingReplyBehindIt) {
    connect(gateway);
    ASSERT_TRUE(gateway.expectPacket(loop, "CLT2SVR_REQ_PING"));
    std::string many = R"({"proto":"SVR2CLT_NTF_MANY")";
    for (int i = 0; i < 40000; ++i)
        many += ",\"key" + std::to_string(i) + "\":" + std::to_string(i);
    many += "}";
    const size_t before = client->bc_g_mGCTParam->sPacketBuffer.size();
    const auto start = std::chrono::steady_clock::now();
    gateway.send(many);
    gateway.send(rt::Json{{"proto", "SVR2CLT_RSP_PING"}, {"seq_check", 5000}}.dump());
    ASSERT_TRUE(loop.pumpUntil(
        [&] { return client->bc_g_mGCTParam->sPacketBuffer.size() >= before + 2; }, 3000));
    stepFrame(2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_EQ(client->packets.size(), 1u);
    EXPECT_EQ(client->packets[0].size(), 40001u);
    EXPECT_EQ(client->packets[0]["key39999"], 39999);
    EXPECT_EQ(client->pings.size(), 1u);
    EXPECT_FALSE(client->watchRecord()->bWatchPingTimeOut);
}

TEST_F(KeepAlive, DebugModeWarnsOfASuddenRise) {
    struct Case {
        int first, second;
        size_t warnings;
    } cases[] = {{200, 1300, 1}, {1300, 200, 1}, {200, 900, 0}};
    // {1300, 200}: the first sample alone rises 1300 from 0, the second falls.
    connect(gateway);
    for (const auto& k : cases) {
        client->warnings.clear();
        client->socketRecord()->iRecordRspPing = 0;
        for (int ms : {k.first, k.second}) {
            client->bcSendRspPingCheckNet();
            int64_t seq = client->socketRecord()->iPingTimerCount;
            loop.advance(ms);
            reply(seq);
        }
        EXPECT_EQ(client->warnings.size(), k.warnings) << k.first << " " << k.second;
        for (const auto& w : client->warnings) EXPECT_EQ(w.first, "BlowPing");
    }
}

TEST_F(KeepAlive, PlainModeSendsPingOnlyAfterAQuietInterval) {
    client->bc_g_mGCTParam->bRspPingMode = false;
    connect(gateway);
    EXPECT_EQ(pingsSent(), 0u);
    client->bcSendRspPingCheckNet();
    EXPECT_EQ(pingsSent(), 0u);
    // A packet every 10 s keeps the line busy: no PING.
    for (int i = 0; i < 4; ++i) {
        client->bcDoSendPktProc(rt::Json{{"proto", "BUSY"}}, "Test");
        loop.advance(10000);
    }
    EXPECT_EQ(plainPings(), 0u);
    // The last send was at 35000: the PING goes at 65000, the next at 95000.
    loop.advance(15000);  // 60000
    EXPECT_EQ(plainPings(), 0u);
    loop.advance(5100);
    EXPECT_EQ(plainPings(), 1u);
    EXPECT_EQ(client->watchRecord()->sPacketName, "BUSY");  // the bare ping is not a packet name
    loop.advance(30000);
    EXPECT_EQ(plainPings(), 2u);
    EXPECT_FALSE(client->watchRecord()->bWatchPingTimeOut);
}

}  // namespace
}  // namespace coretest
