/*
 * Runs a recording client against a loopback gateway and checks how packets are cut, filtered,
 * queued, logged and sent. The gateway writes bytes or packets, the test pumps the event loop
 * until the queue holds the expected number, and then reads the client's records. Arrival and
 * handling are separate stages: arrival parses, records and queues, while frame steps hand packets
 * to the client, except at a low frame rate in the game. Several tests close and reopen the
 * connection to see what is carried over.
 */
#include <gtest/gtest.h>

#include "RecordingClient.h"

namespace coretest {
namespace {

// A client connected to the loopback gateway, with the shell's packet lists registered.
class Connection : public CoreFixture {
protected:
    void SetUp() override {
        auto c = makeClient();
        // Both lists are filled before connecting, so the first packet to arrive already meets
        // them.
        for (auto name : {"GWY2GCT_NTF_CHAT", "GWY2GCT_NTF_JACKPOT"}) c->bcAddDontLogPkt(name);
        for (auto name : {"GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN", "GWY2GCT_RSP_LOGIN"})
            c->bcAddDisconnectPacket(name);
        connect(gateway);
        // Waiting for the client's ping shows that its packets reach the gateway before a test
        // body starts.
        ASSERT_TRUE(gateway.expectPacket(loop, "CLT2SVR_REQ_PING").has_value());
    }

    // Names of the waiting packets in queue order; a packet without the field would show up as an
    // empty string.
    std::vector<std::string> protos() const {
        std::vector<std::string> out;
        for (const auto& p : client->bc_g_mGCTParam->sPacketBuffer)
            out.push_back(p.value("proto", ""));
        return out;
    }

    testkit::TestGateway gateway;
};

TEST_F(Connection, CutsTheStreamAtEveryZeroByte) {
    using namespace std::string_literals;
    // Two messages in one write, then one split over two writes.
    gateway.sendRaw(R"({"proto":"A"})"s + '\0' + R"({"proto":"B"})"s + '\0' + R"({"pro)");
    // Completes the message begun in the previous write. The half left after the second zero byte
    // must be kept until this one arrives, or packet C would be lost.
    gateway.sendRaw(R"(to":"C","n":1})"s + '\0');
    ASSERT_TRUE(queued(3));
    EXPECT_EQ(protos(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(client->bc_g_mGCTParam->sPacketBuffer[2]["n"], 1);
    EXPECT_TRUE(client->packets.empty());  // nothing is handled on arrival
}

TEST_F(Connection, DropsBadInputAndStaysUp) {
    using namespace std::string_literals;
    // The last two entries aren't valid UTF-8: the byte 0xFF can't occur in it, and 0xC3 needs a
    // continuation byte, which 0x28 is not. The entries from "[1,2]" to "null" are valid JSON but
    // not objects.
    const std::string bad[] = {""s,
                               "not json",
                               "[1,2]",
                               "5",
                               "null",
                               R"({"x":1})",
                               R"({"proto":5})",
                               "\xff\xfe{\"proto\":\"Q\"}"s,
                               "{\"proto\":\"\xc3\x28\"}"s};
    // Each text gets its own zero byte, so the empty one goes out as a lone terminator and counts
    // as an empty packet.
    for (const auto& text : bad) gateway.sendRaw(text + '\0');
    // Too deep to copy or write back safely.
    gateway.sendRaw(R"({"proto":"D","x":)" + std::string(100000, '[') + std::string(100000, ']') +
                    "}" + '\0');
    // The good packet goes last. The stream keeps its order, so once this one is queued the bad
    // ones before it have been dealt with and the counts below are final.
    gateway.send(R"({"proto":"OK"})");
    ASSERT_TRUE(queued(1));
    EXPECT_EQ(protos(), (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(client->bcGetSocketConnected());
    EXPECT_EQ(shownCount("Rev == OnNetData : Empty Packet"), 1u);
    EXPECT_EQ(shownCount("Rev == OnNetData : Not UTF-8"), 2u);
    EXPECT_GE(shownCount("Rev == OnNetData : JSON Error"), 2u);
    EXPECT_GE(shownCount("Rev == OnNetData : No proto"), 4u);
    EXPECT_TRUE(client->boxes.empty());
    EXPECT_TRUE(client->reports.empty());
}

TEST_F(Connection, KeepsTheLastFiveTextsOutsideTheListsAndMarksDisconnectsOnArrival) {
    for (int i = 0; i < 7; ++i) gateway.send(R"({"proto":"P)" + std::to_string(i) + R"("})");
    gateway.send(R"({"proto":"GWY2GCT_NTF_CHAT","t":"hi"})");
    ASSERT_TRUE(queued(8));
    const auto& ring = client->watchRecord()->iPrevRevPacketName;
    ASSERT_EQ(ring.size(), 5u);
    // Seven packets P0 to P6 went into a ring of five, so P0 and P1 fell out. The chat packet was
    // queued as the eighth but is on the don't-log list, so P6 is still the newest.
    EXPECT_EQ(ring.front(), R"({"proto":"P2"})");
    EXPECT_EQ(ring.back(), R"({"proto":"P6"})");

    EXPECT_FALSE(client->bc_g_mGCTParam->bSpecialError);
    gateway.send(R"({"proto":"GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN"})");
    ASSERT_TRUE(queued(9));
    EXPECT_TRUE(client->bc_g_mGCTParam->bSpecialError);  // before any step ran
    EXPECT_EQ(client->NewestRingText(), R"({"proto":"GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN"})");

    // While a report is under way nothing is recorded.
    client->bc_g_mGCTParam->bIsErrorHappend = true;
    gateway.send(R"({"proto":"P9"})");
    ASSERT_TRUE(queued(10));
    EXPECT_EQ(client->NewestRingText(), R"({"proto":"GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN"})");
}

TEST_F(Connection, TheLoginReplyIsQueuedButLoggedByNameOnly) {
    const std::string reply =
        R"({"proto":"GWY2GCT_RSP_LOGIN","result":0,"payload":"{\"session_key\":\"SECRET-SK\"}"})";
    gateway.send(reply);
    ASSERT_TRUE(queued(1));
    // The login reply is on the disconnect list too, so its arrival sets the flag just as a kick
    // does.
    EXPECT_TRUE(client->bc_g_mGCTParam->bSpecialError);
    // The reply carries a session key, so its text must stay out of the ring as well as out of
    // both logs.
    EXPECT_TRUE(client->watchRecord()->iPrevRevPacketName.empty());
    EXPECT_EQ(shownCount("SECRET-SK") + consoleCount("SECRET-SK"), 0u);
    EXPECT_EQ(shownCount("ms GWY2GCT_RSP_LOGIN UI : BasicClient"), 1u);
    stepFrame(1);
    ASSERT_EQ(client->packets.size(), 1u);
    // The handler gets the payload whole. It is a JSON text inside a string, so parsing the packet
    // removes one level of escaping and leaves the inner text.
    EXPECT_EQ(client->packets[0]["payload"], R"({"session_key":"SECRET-SK"})");

    // The login request is written by its name, the other credentials masked.
    client->bcDoSendPktProc(rt::Json{{"proto", "GCT2GWY_REQ_LOGIN"}, {"one_time_pass", "OTP-1"}},
                            "Login");
    auto sent = gateway.expectPacket(loop, "GCT2GWY_REQ_LOGIN");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ((*sent)["one_time_pass"], "OTP-1");  // the wire carries it
    EXPECT_EQ(shownCount("OTP-1") + consoleCount("OTP-1"), 0u);
    EXPECT_EQ(shownCount("Proc == bcDoSocketSend : GCT2GWY_REQ_LOGIN UI"), 1u);
    EXPECT_EQ(client->watchRecord()->sPacketName, "GCT2GWY_REQ_LOGIN");
}

TEST_F(Connection, StopsSendingAfterTheToleratedFailures) {
    // A reference to the live record, so every check below reads the current count.
    auto& n = *client->socketRecord();
    // A success after four failures starts the count again.
    client->failWrites = 4;
    // Each of these sends uses up one of the four planned write failures; the fifth send is the
    // one that succeeds.
    for (int i = 0; i < 4; ++i) client->bcDoSocketSend("F");
    EXPECT_EQ(n.iSendPktErrCnt, 4);
    client->bcDoSocketSend(R"({"proto":"OK1"})");
    EXPECT_EQ(n.iSendPktErrCnt, 0);
    // Five failures are counted; the sixth stops sending.
    client->failWrites = 6;
    for (int i = 0; i < 5; ++i) client->bcDoSocketSend("F");
    EXPECT_EQ(n.iSendPktErrCnt, 5);
    EXPECT_FALSE(n.bSendPktError);
    client->bcDoSocketSend("F");
    // The sixth failure in a row sets the flag, and from then on sends are dropped before the
    // write.
    EXPECT_TRUE(n.bSendPktError);
    client->bcDoSocketSend(R"({"proto":"DROPPED"})");
    EXPECT_EQ(client->failWrites, 0);  // the dropped send never reached the socket
    EXPECT_TRUE(client->boxes.empty());
    EXPECT_TRUE(gateway.expectPacket(loop, "OK1").has_value());
    // A missing packet can only be shown by waiting a while, here with a limit of 200; OK1 was
    // received first, so the gateway was still reading.
    EXPECT_FALSE(gateway.expectPacket(loop, "DROPPED", 200).has_value());
}

TEST_F(Connection, ASendWithoutAConnectionShowsOneReloginBox) {
    client->bc_g_mGCTParam->bDebugMode = false;
    client->bcDoSocketClose(false, false);
    client->bcDoSendPktProc(rt::Json{{"proto", "X1"}}, "Test");
    client->bcDoSendPktProc(rt::Json{{"proto", "X2"}}, "Test");
    // The second send fails in the same way but adds neither a box nor a page change.
    ASSERT_EQ(client->boxes.size(), 1u);
    EXPECT_EQ(client->boxes[0].type, "Relogin");
    EXPECT_EQ(client->boxes[0].text, "客戶端網路發生瞬斷異常，請重新登入。");
    EXPECT_EQ(client->pages, (std::vector<int32_t>{2}));
    // A new connection clears the stop; with loading page 2 up a failure shows nothing.
    connect(gateway);
    client->bcDoSocketClose(false, false);
    client->bcDoSocketSend("Y");
    EXPECT_EQ(client->boxes.size(), 1u);
}

TEST_F(Connection, OnlyTheGatewaysCloseRaisesTheHook) {
    client->bcDoSocketClose(false, false);
    ASSERT_TRUE(gateway.waitForClientClosed(loop));
    // Lets callbacks still pending run, so that the missing hook isn't just a late one.
    loop.runUntilIdle();
    EXPECT_FALSE(client->called("bcNetSocketClose"));
    connect(gateway);
    gateway.closeClient();
    ASSERT_TRUE(loop.pumpUntil([&] { return client->called("bcNetSocketClose"); }));
    // Counted, because called() would also be true if the hook had run twice.
    int closes = 0;
    for (const auto& c : client->calls) closes += c == "bcNetSocketClose";
    EXPECT_EQ(closes, 1);
}

TEST_F(Connection, AConnectClearsWhatTheLastConnectionLeft) {
    gateway.send(R"({"proto":"OLD"})");
    ASSERT_TRUE(queued(1));
    client->bc_g_mGCTParam->sPrevWorkName = {"LoginUI"};
    client->bcDoSocketClose(false, false);
    // An empty address, or the port -1, keeps the stored pair.
    client->bcDoSocketConnect(false, "", gateway.port() + 1);
    EXPECT_EQ(client->socketRecord()->iProxyPort, gateway.port());
    // Checked before the loop is pumped again: the clearing happens inside the connect call, not
    // when the connection is up.
    EXPECT_TRUE(client->bc_g_mGCTParam->sPacketBuffer.empty());
    EXPECT_TRUE(client->bc_g_mGCTParam->sPrevWorkName.empty());
    EXPECT_TRUE(client->watchRecord()->iPrevRevPacketName.empty());
    EXPECT_TRUE(client->watchRecord()->sPacketName.empty());
    ASSERT_TRUE(loop.pumpUntil([&] { return client->bcGetSocketConnected(); }));
    // Frames that would hand over a waiting packet find none, so OLD doesn't leak into the new
    // connection.
    stepFrame(3);
    EXPECT_TRUE(client->packets.empty());
}

TEST_F(Connection, AtALowFrameRateInTheGameEachArrivalAlsoRunsADispatch) {
    auto& p = *client->bc_g_mGCTParam;
    p.bRecoverLowFPSNet = true;
    p.sGameUIWorkName = "GameUI";
    // The dispatch on arrival needs the current work name to equal the game's; a low frame rate
    // alone isn't enough.
    p.sNowWorkName = "LobbyUI";
    p.iRecordFPS = 5;
    gateway.send(R"({"proto":"L1"})");
    ASSERT_TRUE(queued(1));
    EXPECT_TRUE(client->packets.empty());  // outside the game the queue waits for the steps
    p.sNowWorkName = "GameUI";
    gateway.send(R"({"proto":"G1"})");
    ASSERT_TRUE(loop.pumpUntil([&] { return client->packets.size() == 1; }));
    EXPECT_EQ(client->packets[0]["proto"], "L1");  // the head of the queue, not the arrival
    // In the background the limit is 12; above it arrivals only queue.
    p.bIsBackgroundMode = true;
    // The limit is inclusive: at 12 the arrival of G2 dispatches G1, while at 13 G3 is only
    // queued. Four arrivals less two dispatches leave G2 and G3 waiting.
    p.iRecordFPS = 12;
    gateway.send(R"({"proto":"G2"})");
    ASSERT_TRUE(loop.pumpUntil([&] { return client->packets.size() == 2; }));
    p.iRecordFPS = 13;
    gateway.send(R"({"proto":"G3"})");
    ASSERT_TRUE(queued(2));
    EXPECT_EQ(client->packets.size(), 2u);
}

TEST_F(Connection, AFailedConnectShowsTheReloginBox) {
    // A gateway that has stopped listening supplies a port on which a connect is expected to fail.
    testkit::TestGateway closed;
    closed.stopListening();
    client->bcDoSocketClose(false, false);
    client->bcDoSocketConnect(false, "127.0.0.1", closed.port());
    ASSERT_TRUE(loop.pumpUntil([&] { return !client->boxes.empty(); }));
    EXPECT_EQ(client->boxes[0].type, "Relogin");
    EXPECT_EQ(client->boxes[0].text, "伺服器連線失敗。(錯誤代碼：I/O錯誤)");
    EXPECT_EQ(client->pages.back(), 2);
}

}  // namespace
}  // namespace coretest
