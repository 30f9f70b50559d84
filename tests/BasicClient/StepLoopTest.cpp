/*
 * Drives a connected client's step loop by hand and checks which steps run, which packets they
 * dispatch and what an error does to both. Tests put packets straight into the client's
 * sPacketBuffer, move time through stepFrame, loop.advance or stage.pulse, then read back what the
 * recording client and the gateway saw. The step clock iMainLastTime and the buffer live in
 * bc_g_mGCTParam, which tests also edit to set up a backlog, a pause or an error mode. A
 * connection has to exist before steps run, so the fixture connects before each test body.
 */
#include <gtest/gtest.h>

#include "RecordingClient.h"

namespace coretest {
namespace {

class StepLoop : public CoreFixture {
protected:
    void SetUp() override {
        makeClient();
        connect(gateway);
    }

    // Bypasses the socket: each packet holds nothing but its proto and joins the back of the
    // buffer, so the order given is the dispatch order.
    void queue(std::initializer_list<const char*> names) {
        for (const char* n : names)
            client->bc_g_mGCTParam->sPacketBuffer.push_back(rt::Json{{"proto", n}});
    }

    // Lists the protos of packets that reached the client's packet hook, in order. A packet the
    // loop consumes itself, such as the ping reply, is absent here.
    std::vector<std::string> handled() const {
        std::vector<std::string> out;
        for (const auto& p : client->packets) out.push_back(p.value("proto", ""));
        return out;
    }

    testkit::TestGateway gateway;
};

TEST_F(StepLoop, CatchesUpInWholeStepsOfATenthOfASecond) {
    loop.advance(12340);
    auto& p = *client->bc_g_mGCTParam;
    p.iMainLastTime = 12000;
    client->mainLoops = 0;
    stage.pulse();
    // A step runs while the step clock is behind the timer. From 12000 with the timer at 12340,
    // steps start at 12000, 12100, 12200 and 12300, and the clock ends at 12400, slightly ahead of
    // real time.
    EXPECT_EQ(client->mainLoops, 4);
    EXPECT_EQ(p.iMainLastTime, 12400);
    // By name the step clock is in seconds; inside it stays in whole ms.
    EXPECT_DOUBLE_EQ(p.getProperty("iMainLastTime").toDouble(), 12.4);
    // A frame after a long stall runs every step it is behind, one packet each.
    queue({"A", "B", "C"});
    // Moves the clock back from 12400 to 2400, so one pulse owes 100 steps before it reaches 12400
    // again. The three packets use the first three steps and the others find the buffer empty.
    p.iMainLastTime -= 10000;
    client->mainLoops = 0;
    stage.pulse();
    EXPECT_EQ(client->mainLoops, 100);
    EXPECT_EQ(handled(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(StepLoop, HandsOutOnePacketPerStepAndKeepsThePingReply) {
    queue({"A", "SVR2CLT_RSP_PING", "B", "C"});
    stepFrame(1);
    EXPECT_EQ(handled(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(client->bc_g_mGCTParam->sPacketBuffer.size(), 3u);
    stepFrame(2);  // the ping reply takes a step of its own and goes no further
    EXPECT_EQ(handled(), (std::vector<std::string>{"A", "B"}));
    stepFrame(5);
    EXPECT_EQ(handled(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(StepLoop, WaitsWhileAModuleLoads) {
    queue({"A"});
    client->bc_g_mGCTParam->bNowLoadUI = true;
    client->mainLoops = 0;
    stepFrame(3);
    // Steps keep running and counting during the load; only packet dispatch is held back, so A
    // stays in the buffer until the flag drops.
    EXPECT_EQ(client->mainLoops, 3);
    EXPECT_TRUE(client->packets.empty());
    client->bc_g_mGCTParam->bNowLoadUI = false;
    stepFrame(1);
    EXPECT_EQ(handled(), (std::vector<std::string>{"A"}));
}

TEST_F(StepLoop, AFailingHandlerPausesDispatchAndReleases) {
    // Outside debug mode the client catches the handler's error and reports it itself, which is
    // the path checked here.
    client->bc_g_mGCTParam->bDebugMode = false;
    client->onPacket = [](const rt::Json& p) {
        if (p["proto"] == "B") throw rt::Error(1009, "TypeError", "null object");
    };
    queue({"A", "B", "C"});
    stepFrame(3);
    // B counts as handled because it is recorded before the hook throws. It has also left the
    // buffer by then, so only C remains and B is not dispatched again.
    EXPECT_EQ(handled(), (std::vector<std::string>{"A", "B"}));
    const auto& p = *client->bc_g_mGCTParam;
    EXPECT_TRUE(p.bPausePktRun);
    ASSERT_EQ(p.sPacketBuffer.size(), 1u);
    EXPECT_EQ(p.sPacketBuffer.front()["proto"], "C");
    // The whole report reaches the gateway before the close: entry lines, then the final one.
    ASSERT_TRUE(gateway.waitForClientClosed(loop));
    auto lines = reportLines(gateway);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.back().find(R"(== Packet Error == Meg Final : )"), std::string::npos);
    EXPECT_NE(lines.back().find(R"(Now Packet : {"proto":"B"} Error Message :null object)"),
              std::string::npos);
    // The report holds one line for each entry in sLastDebugMeg plus the final line.
    EXPECT_EQ(lines.size(), client->watchRecord()->sLastDebugMeg.size() + 1);
    ASSERT_EQ(client->boxes.size(), 1u);
    EXPECT_EQ(client->boxes[0].type, "Release");
    EXPECT_EQ(client->boxes[0].text,
              client->bc_g_mSystemMegObj["LOAD_DATA_ERROR"].get<std::string>());
    EXPECT_EQ(client->pages, (std::vector<int32_t>{2}));
    EXPECT_FALSE(client->bcGetSocketConnected());
    EXPECT_FALSE(client->watchRecord()->bWatchPingTimeOut);

    // While paused, a step that finds a packet waiting ends the reply and ping watches.
    client->watchRecord()->bWatchPacketTimeOut = true;
    // The failure has already cleared this flag, so it is set again by hand; finding it false
    // afterwards then shows that the paused step cleared it.
    client->watchRecord()->bWatchPingTimeOut = true;
    stepFrame(1);
    EXPECT_FALSE(client->watchRecord()->bWatchPacketTimeOut);
    EXPECT_FALSE(client->watchRecord()->bWatchPingTimeOut);
    EXPECT_EQ(handled().size(), 2u);
}

TEST_F(StepLoop, AFailingStepHookStopsTheFrameWithoutAdvancingTheClock) {
    client->bc_g_mGCTParam->bDebugMode = false;
    int calls = 0;
    client->onMainLoop = [&] {
        if (++calls == 2) throw rt::Error(2007, "TypeError", "bad step");
    };
    // At 450 ms behind, five steps are due. The first moves the clock to 350 behind; the second
    // throws before its own 100 ms are added, and the remaining three do not run in this frame.
    client->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 450;
    stage.pulse();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(client->bc_g_mGCTParam->iMainLastTime, loop.getTimer() - 350);
    ASSERT_TRUE(gateway.waitForClientClosed(loop));
    auto lines = reportLines(gateway);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("== Packet Error == Meg Final : "), std::string::npos);
    EXPECT_NE(lines.back().find(" Main Loop Error ID : 2007 Error Message :bad step WorkName : "),
              std::string::npos)
        << lines.back();
    ASSERT_EQ(client->boxes.size(), 1u);
    EXPECT_EQ(client->boxes[0].type, "Release");
    EXPECT_FALSE(client->bcGetSocketConnected());
}

TEST_F(StepLoop, MeasuresTheFrameRateAboutOnceASecond) {
    loop.advance(1000);  // the first window begins at process time 0
    ASSERT_EQ(client->fps.size(), 1u);
    EXPECT_NEAR(client->fps[0]["iFPS"].get<double>(), 30.0, 1.0);
    std::string mem = client->fps[0]["sMemory"].get<std::string>();
    EXPECT_EQ(mem.substr(mem.size() - 3), "(M)");
    // The point sits seven characters from the end, which means three decimals before "(M)", as in
    // "12.345(M)".
    EXPECT_EQ(mem[mem.size() - 7], '.');
    EXPECT_EQ(client->bc_g_mGCTParam->iRecordFPS, client->fps[0]["iFPS"].get<double>());
    // With the check paused, three more seconds add no measurement, so the count stays at one.
    client->bc_g_mGCTParam->bPauseMainLoopCheck = true;
    loop.advance(3000);
    EXPECT_EQ(client->fps.size(), 1u);
}

TEST_F(StepLoop, AResetStopsTheLoopUntilTheNextConnection) {
    client->bcResetBasicClientParam();
    EXPECT_TRUE(client->bcGetSocketConnected());  // the socket is left alone
    // The step clock is set to the current time, so no backlog from before the reset is left to
    // catch up.
    EXPECT_EQ(client->bc_g_mGCTParam->iMainLastTime, loop.getTimer());
    EXPECT_EQ(client->socketRecord()->iProxyPort, 0);
    client->mainLoops = 0;
    loop.advance(1000);
    EXPECT_EQ(client->mainLoops, 0);
    // The reset leaves the old socket open, so it is closed here before the new connection that
    // restarts the loop.
    client->bcDoSocketClose(false, false);
    connect(gateway);
    loop.advance(1000);
    // One second at 100 ms a step gives at least ten steps.
    EXPECT_GE(client->mainLoops, 10);
}

TEST_F(StepLoop, UncaughtErrorsAreReportedAndSuppressedAfterConnecting) {
    // Debug mode (the test default) leaves them to the runtime.
    loop.invoke("test", [] { throw rt::Error(1009, "TypeError", "first"); });
    EXPECT_EQ(consoleCount("Error #1009"), 1u);

    client->bc_g_mGCTParam->bDebugMode = false;
    client->bcDoSocketClose(false, false);
    connect(gateway);
    // Drops the console line left by the first error, so the later count of zero speaks for the
    // second error alone.
    console.clear();
    loop.invoke("test", [] { throw rt::Error(1009, "TypeError", "second"); });
    auto lines = awaitReportLines(loop, gateway, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(
        lines.back().find(" UncaughtError A : ID = 1009 FPS = 0 Name = TypeError Msg = second"),
        std::string::npos)
        << lines.back();
    for (const auto& l : lines) EXPECT_EQ(l.find("Msg = first"), std::string::npos) << l;
    EXPECT_EQ(consoleCount("Error #1009"), 0u);
    EXPECT_TRUE(client->boxes.empty());
    EXPECT_TRUE(client->bcGetSocketConnected());
    // Errors are ignored by ID, given as text. The clock then moves past the report block time, so
    // a missing third report is due to this list and not to the block.
    client->bc_g_mGCTParam->sIgnoreUncaughtError = {"1009"};
    loop.advance(client->bc_g_mGCTParam->iReportLogBlockTime);  // past the report clock
    loop.invoke("test", [] { throw rt::Error(1009, "TypeError", "third"); });
    EXPECT_EQ(awaitReportLines(loop, gateway, lines.size()).size(), lines.size());
}

}  // namespace
}  // namespace coretest
