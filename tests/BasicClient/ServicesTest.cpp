// The core's services on a real client: the watchdog's watches and load pressure, the server-log
// reports over a loopback gateway, HTTP through the core, and the local settings store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BasicClient/BasicClient.h"
#include "GatewayHelpers.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/io/SharedObject.h"
#include "runtime/kernel/Console.h"
#include "runtime/native/Device.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the real client by overriding its hooks. Most hooks append a tagged string to one
// shared list, so a test can compare what happened and in which order with a single vector. Three
// hooks also run a function the test may set, which lets a test act from inside a hook; an empty
// function is skipped.
class ServiceClient : public bc::BasicClient {
public:
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> warnings;
    // Its result becomes the hook's result. With no function set the hook returns false, which
    // lets the watchdog's ticks go on after a process expiry.
    std::function<bool(const std::string&)> onProcessTimeout;
    std::function<void()> onLoadFinish;
    std::function<void(const rt::Json&)> onSettings;
    // The text handed out whenever the core asks for the settings to store, so changing it before
    // a save changes what is written.
    std::string settingsText = "{\"bgm\":\"3\"}";
    std::vector<rt::Json> applied;
    // 10 << 20 is 10 MiB. The MemoryInUseBytes override returns this number, so a test picks the
    // memory figure the core works with.
    int64_t memoryBytes = 10 << 20;

    using bc::BasicClient::watchRecord;

    void bcShowWarnningMsg(const std::string& s, const std::string& m) override {
        warnings.emplace_back(s, m);
    }
    void bcWatchManTimeoutProc(const std::string& k, const std::string& d) override {
        calls.push_back("timeout " + k + " " + d);
    }
    bool bcWatchProcessTimeout(const std::string& p) override {
        calls.push_back("process " + p);
        return onProcessTimeout ? onProcessTimeout(p) : false;
    }
    void bcWatchManLoadFinish() override {
        calls.push_back("finish");
        if (onLoadFinish) onLoadFinish();
    }
    void bcSetMegBoxStatus(bool show, const std::string& type, const std::string& text, int32_t,
                           const rt::Value&, bool, const rt::Callback&) override {
        // Hiding a box leaves no entry, so the last "box" entry is the last one shown.
        if (show) calls.push_back("box " + type + " " + text);
    }
    void bcRevHTTPRsp(const std::string& info, const std::string& tag) override {
        calls.push_back("rsp " + tag + " " + info);
    }
    void bcRevHTTPError(const std::string& msg) override { calls.push_back("err " + msg); }
    std::string bcMakeLocSettingData() override { return settingsText; }
    void bcSetLocSettingData(const rt::Json& m) override {
        applied.push_back(m);
        if (onSettings) onSettings(m);
    }
    void bcNetSocketClose() override { calls.push_back("closed"); }

protected:
    int64_t MemoryInUseBytes() const override { return memoryBytes; }
};

// Gives each test its own temporary folder, a clock that moves only when told to, and a client on
// a stage. Members are built in the order clock, loop, stage, client, because the loop takes the
// clock and the stage takes the loop's address; reordering the declarations would break that.
class Services : public ::testing::Test {
protected:
    Services() {
        std::string tmpl = (fs::temp_directory_path() / "core-services-XXXXXX").string();
        // mkdtemp writes the folder's final name over the six X characters, so it needs a mutable
        // buffer and not a temporary or a literal.
        dir = ::mkdtemp(tmpl.data());
        rt::Paths::setInstallRoot(dir);
        // Both roots point into the new folder before the client is built, so stored settings and
        // logs of one test cannot reach another.
        rt::Paths::setStorageRoot(dir);
        previous = rt::Console::setSink([](std::string_view) {});
        client = std::make_shared<ServiceClient>();
        stage.addChild(client);
        client->bc_g_mDebugLog->g_bOpenTrace = false;
        rt::Device::setManufacturer("RT Windows");
    }
    ~Services() override {
        // The client leaves the stage and is released while the loop and the stage still exist.
        // The old sink comes back after that, so output from the client's destruction is still
        // swallowed, and the folder goes last.
        stage.removeChild(client.get());
        client.reset();
        rt::Console::setSink(previous);
        fs::remove_all(dir);
    }
    bc::WatchMan& w() { return *client->watchRecord(); }
    bc::GCTParameter& p() { return *client->bc_g_mGCTParam; }
    // One watchdog tick.
    void tick() { loop.advance(1000); }
    void connect(testkit::TestGateway& gw) { coretest::connectCore(*client, loop, gw); }
    std::vector<rt::Json> logs(testkit::TestGateway& gw) { return coretest::reportPackets(gw); }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{960, 540, &loop};
    fs::path dir;
    rt::Console::Sink previous;
    std::shared_ptr<ServiceClient> client;
};

// ---- watchdog ----------------------------------------------------------------------------------

TEST_F(Services, AReplyWatchExpiresOnTheTickAfterItsLimitAndStopsTheTicks) {
    testkit::TestGateway gw;
    connect(gw);
    // The watch expires when its count is above the limit: 40 ticks bring it to 40 and nothing
    // happens, the 41st makes it 41 and the hook runs.
    w().iRevNormalTimeOut = 40;
    client->bcOpenWatchMan();
    client->bcDoSendPktProc({{"proto", "GCT2GWY_REQ_ZONE_LIST"}}, "Test");
    client->bcStartWatchRevPacket(true);
    EXPECT_EQ(w().sPacketName, "GCT2GWY_REQ_ZONE_LIST");
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_TRUE(client->calls.empty());
    // Each send overwrites the name, so the expiry reports the packet sent last and not the one
    // the watch was armed for. The name is read just before the deciding tick for that reason.
    const std::string lastSent = w().sPacketName;  // the 30 s keep-alive went out meanwhile
    tick();
    EXPECT_EQ(client->calls, std::vector<std::string>{"timeout RevPacket " + lastSent});
    EXPECT_FALSE(client->bcGetSocketConnected());
    // Expiry closes the connection and stops the timer as well, so no other watch can expire until
    // something starts the ticks again.
    EXPECT_FALSE(w().mWatchManTimer->running());
    // A failed end does not restart the ticks; a successful one does.
    client->bcKillWatchRevPacket(false);
    EXPECT_FALSE(w().mWatchManTimer->running());
    client->bcKillWatchRevPacket(true);
    EXPECT_TRUE(w().mWatchManTimer->running());
}

TEST_F(Services, ReconnectLimitAndReArmingWithTheNormalLimit) {
    w().iRevNormalTimeOut = 2;
    w().iReconnectTimeOut = 5;
    // The flag picks the limit: false takes iReconnectTimeOut (5), true takes iRevNormalTimeOut
    // (2).
    client->bcStartWatchRevPacket(false);
    EXPECT_EQ(w().iRevPacketTimeOut, 5);
    tick();
    tick();
    // Arming again must reset the count. Two ticks have already passed, so with a count carried
    // over the next tick would make 3 > 2 and expire at once; from 0 it takes three more ticks.
    client->bcStartWatchRevPacket(true);
    EXPECT_EQ(w().iRevPacketTimerCount, 0);
    tick();
    tick();
    EXPECT_TRUE(client->calls.empty());
    tick();
    // The text ends in a blank because no packet has been sent in this test and the packet name is
    // still empty.
    EXPECT_EQ(client->calls, std::vector<std::string>{"timeout RevPacket "});
}

TEST_F(Services, LoadFinishFiresOnceWhenBothWatchesEndedWell) {
    client->bcOpenWatchMan();
    client->bcStartWatchLoadUI("LobbyUI");
    client->bcStartWatchRevPacket(true);
    // One watch ending well is not enough: the reply watch is still armed, so the next tick must
    // not report the finish.
    client->bcKillWatchLoadUI(true);
    tick();
    EXPECT_TRUE(client->calls.empty());
    client->bcKillWatchRevPacket(true);
    // A watch the hook arms is kept.
    client->onLoadFinish = [&] { client->bcStartWatchLoadUI("GameUI"); };
    tick();
    // The second tick shows that the finish is reported once and not on every tick while nothing
    // is pending.
    tick();
    EXPECT_EQ(client->calls, std::vector<std::string>{"finish"});
    // The hook armed this watch while the tick was still being handled. Clearing the watch state
    // after the hook returns would wipe it, so the clearing has to come first.
    EXPECT_TRUE(w().bWatchLoadUITimeOut);
    EXPECT_EQ(w().sDebugLoadFileName, "GameUI");
}

TEST_F(Services, ALoadUIExpiryClosesOnceAndAProcessWatchArmedByItsHookSurvives) {
    testkit::TestGateway gw;
    connect(gw);
    w().iLoadUITimeOut = 1;
    client->bcStartWatchLoadUI("LobbyUI");
    // Both limits are 1, so both watches reach 2 > 1 on the second tick. That puts two expiries
    // into the same tick, which is the case under test.
    client->bcStartWatchProcess("Normal", 1, "Main");
    client->bcSendRspPingCheckNet();  // arms the ping watch
    client->onProcessTimeout = [&](const std::string&) {
        // Arms a new process watch from inside the expiry of the old one. The tick must have
        // finished with the old watch before it calls the hook, or it would drop the new one.
        client->bcStartWatchProcess("InviteCode", 3, "Social");
        return false;
    };
    tick();
    tick();
    EXPECT_EQ(client->calls,
              (std::vector<std::string>{"timeout LoadUI LobbyUI", "process Normal"}));
    // The ping watch was armed too, but the close caused by the load expiry takes it down, so it
    // cannot expire for a connection that is gone.
    EXPECT_FALSE(w().bWatchPingTimeOut);
    EXPECT_TRUE(w().bWatchProcessTimeOut);
    EXPECT_EQ(w().sWatchProcess, "InviteCode");
    // The process hook's false restarts the ticks.
    EXPECT_TRUE(w().mWatchManTimer->running());
    // With a limit of 3 the new watch expires on the fourth tick.
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_EQ(client->calls.back(), "process InviteCode");
}

TEST_F(Services, QueuePressureCountsOnePerTwoSecondsAndWarns) {
    w().iPackLowPowValMax = 2;
    w().iLowPowJudegMax = 1;
    p().bDebugMode = false;
    // Three waiting packets are above the limit of 2. The client is not connected, so the buffer
    // stays at three for the whole test.
    for (int i = 0; i < 3; ++i) p().sPacketBuffer.push_back({{"proto", "X"}});
    client->bcOpenWatchMan();
    tick();  // 1000 ms: not more than 2000 ms after 0
    tick();  // 2000 ms
    EXPECT_EQ(w().iPackLowPowCount, 0);
    tick();  // 3000 ms
    EXPECT_EQ(w().iPackLowPowCount, 1);
    tick();
    tick();
    EXPECT_TRUE(client->warnings.empty());
    // A sample needs more than 2000 ms since the last one. After the one at 3000 ms, the tick at
    // 5000 ms is exactly 2000 ms later and does not count, so the next sample falls at 6000 ms.
    tick();  // 6000 ms: count 2 > 1
    ASSERT_EQ(client->warnings.size(), 1u);
    EXPECT_EQ(client->warnings[0].first, "PacketOver");
    // The warning resets the count, so the pressure has to build up again before another warning.
    EXPECT_EQ(w().iPackLowPowCount, 0);
}

TEST_F(Services, MemoryReportThresholdClimbsTenPerTickAndReportsAreRateLimited) {
    testkit::TestGateway gw;
    connect(gw);
    // Debug mode holds back reports of this kind, so it must be off for the gateway to receive
    // one.
    p().bDebugMode = false;
    client->memoryBytes = 135LL << 20;
    client->bcOpenWatchMan();
    for (int i = 0; i < 5; ++i) tick();
    // The threshold goes up by ten per tick as long as the memory in use is above it. 135 MB is
    // above 130, which moves it to 140, and there it stays because 135 is below 140.
    EXPECT_EQ(p().iMemoryReport, 140);
    ASSERT_TRUE(gw.waitForReceived(loop, 1));
    // The condition is never true, so this runs the loop for the full 100 ms. A second report
    // would have time to arrive; without the wait the count of one could pass too early.
    loop.pumpUntil([] { return false; }, 100);
    auto sent = logs(gw);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0]["msg"].get<std::string>().find(
                  "== Client Info == GameName : BasicClient WorkName : BasicCient Memory : 135 FPS "
                  ": 0 BG : false Msg : Memory Over"),
              std::string::npos);
}

// ---- reports -----------------------------------------------------------------------------------

struct Reports : Services {
    // Being a member of the derived fixture, the gateway is destroyed before the base destructor
    // releases the client.
    testkit::TestGateway gw;
    void SetUp() override {
        // Connecting comes first because it produces packets and debug lines of its own; the fixed
        // values below then replace what it left in the records the reports quote.
        connect(gw);
        p().bDebugMode = false;
        p().sClientVer = "1.0.3";
        p().sPlayerID = "1001";
        p().sNickname = "Nick";
        p().sGameName = "TXH_Mobile";
        p().sReportClientVer = "1.0.3";
        p().sNowWorkName = "LobbyUI";
        p().sGameUIWorkName = "GameUI";
        // 153.5 * 1048576 is a whole number of bytes, so the cast loses nothing and the reports
        // show "Mem : 153.5".
        client->memoryBytes = static_cast<int64_t>(153.5 * 1048576);
        // Reports show the frame rate rounded, so 29.96 must appear as "FPS : 30"; cutting off the
        // decimals would give 29.
        w().iRecordFPS = 29.96;
        w().sLastDebugMeg = {"Proc == a WN : LobbyUI"};
        w().iPrevRevPacketName = {"{\"proto\":\"LAST\"}"};
        w().sPacketName = "GCT2GWY_REQ_ENTER_GAME";
    }
    std::vector<std::string> msgs(size_t n) { return coretest::awaitReportLines(loop, gw, n); }
};

TEST_F(Reports, CriticalReportSendsTwoGoldenLines) {
    // The second argument asks for the client's release after the report. With false the client
    // goes on working, so the error flag is down again afterwards.
    client->bcCriticalErrorHappend("Boom", false);
    auto m = msgs(2);
    ASSERT_EQ(m.size(), 2u);
    // The tail that both lines share. Keeping it in one place leaves the literals below with just
    // the parts in which the two lines differ.
    const std::string wrap = " Ver : 1.0.3 OS : RT Windows Rec : false SDK Ver : 20201010";
    EXPECT_EQ(m[0],
              "ID : 1001 Nickname : Nick Meg : == Critical Error == Game : MainMode_Mobile App "
              "Error !!  Game : TXH_Mobile Patch Ver : 1.0.3 Boom WorkName : LobbyUI Process :Proc "
              "== a WN : LobbyUI PrevRevPacket : {\"proto\":\"LAST\"} Packet Name : "
              "GCT2GWY_REQ_ENTER_GAME" +
                  wrap);
    EXPECT_EQ(m[1],
              "ID : 1001 Nickname : Nick Meg : == Critical Error == Game Final : MainMode_Mobile "
              "App Error !!  Game : TXH_Mobile Patch Ver : 1.0.3 Boom WorkName : LobbyUI Mem : "
              "153.5 Pkt Len : 0 Br :  FPS : 30 BG : false" +
                  wrap);
    EXPECT_EQ(logs(gw)[0]["log_level"], "LOG_LEVEL_ERR");
    EXPECT_FALSE(p().bIsErrorHappend);
    // The debug log is also stored locally, not just sent to the gateway.
    EXPECT_FALSE(bc::DebugLog::StoredEntryNames().empty());
}

TEST_F(Reports, PacketErrorInGamePairsLinesWithPacketsThenOver) {
    // This is the name SetUp gave to sGameUIWorkName, so the report counts as coming from a
    // running game, and its lines carry the round id and map version set below.
    p().sNowWorkName = "GameUI";
    p().sGameRoundID = "R9";
    p().sMapGameVer = "20201111";
    // Five process lines and three packets: the report sends one line per process line and a final
    // one, six in all. Lines four and five have no packet left to pair with and read "Over" in its
    // place.
    w().sLastDebugMeg = {"Proc == 1", "Proc == 2", "Proc == 3", "Proc == 4", "Proc == 5"};
    w().iPrevRevPacketName = {"P1", "P2", "P3"};
    client->bcPacketProcErrorHappend("Bad", false);
    auto m = msgs(6);
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[0],
              "ID : 1001 Nickname : Nick Meg : == Packet Error == Game : TXH_Mobile App Error !! "
              "GameID : R9 Bad WorkName : GameUI Process :Proc == 1 PrevRevPacket : P1 Ver : 1.0.3 "
              "20201111 OS : RT Windows Rec : false SDK Ver : 20201010");
    EXPECT_NE(m[3].find("Process :Proc == 4 PrevRevPacket : Over Ver"), std::string::npos);
    EXPECT_NE(m[4].find("Process :Proc == 5 PrevRevPacket : Over Ver"), std::string::npos);
    EXPECT_NE(m[5].find("Meg : == Packet Error == Meg Final : TXH_Mobile App Error !! GameID : R9 "
                        "Game : TXH_Mobile Patch Ver : 1.0.3 Bad WorkName : GameUI Mem : 153.5 "
                        "Pkt Len : 0 Br :  FPS : 30 BG : false"),
              std::string::npos);
}

TEST_F(Reports, ClocksGatesAndTheLanguageSwitches) {
    client->bcCriticalErrorHappend("one", false);
    loop.advance(3000);
    client->bcCriticalErrorHappend("two", false);    // within 5000 ms of the first
    client->bcPacketProcErrorHappend("pkt", false);  // its own clock
    loop.advance(3000);
    // 6000 ms after "one", so it passes the 5000 ms block. It also shows that the dropped "two"
    // did not stamp the clock: counted from "two" just 3000 ms would have passed, and this report
    // would be dropped as well.
    client->bcCriticalErrorHappend("three", false);
    auto m = msgs(7);
    std::string all;
    for (auto& s : m) all += s + "\n";
    EXPECT_NE(all.find(" one WorkName"), std::string::npos);
    EXPECT_EQ(all.find(" two WorkName"), std::string::npos);
    EXPECT_NE(all.find(" pkt WorkName"), std::string::npos);
    EXPECT_NE(all.find(" three WorkName"), std::string::npos);

    // Debug mode holds back all but normal errors; level 7 has no level field.
    size_t before = logs(gw).size();
    p().bDebugMode = true;
    loop.advance(10000);
    client->bcCriticalErrorHappend("dbg", false);
    client->bcNormalErrorHappend(7, "normal", "Store");
    // Two reports were made and the total may grow by just one: the normal error arrives and the
    // critical one is held back.
    ASSERT_TRUE(loop.pumpUntil([&] { return logs(gw).size() == before + 1; }));
    auto last = logs(gw).back();
    EXPECT_FALSE(last.contains("log_level"));
    EXPECT_NE(last["msg"].get<std::string>().find(
                  "== Normal Error == Meg : Store normal WorkName : LobbyUI"),
              std::string::npos);

    // Values arrive as text, and lists use "=" between entries. The first list contains this
    // client's 1.0.3, which switches bReportDebugPkt off. "abc" is no number and becomes 0, "7.9"
    // is cut to 7, and "1009=2030" becomes two entries.
    client->bcUpdeteLangData({{"BCParam0", "0.9=1.0.3"},
                              {"BCParam1", "abc"},
                              {"BCParam3", "7.9"},
                              {"BCParam5", "1009=2030"},
                              {"BCParam2", "1"}});
    EXPECT_FALSE(p().bReportDebugPkt);
    EXPECT_EQ(p().iReportLogBlockTime, 0);
    EXPECT_EQ(p().iRecoverNetFPS, 7);
    EXPECT_TRUE(p().bRecoverLowFPSNet);
    EXPECT_EQ(p().sIgnoreUncaughtError, (std::vector<std::string>{"1009", "2030"}));
    // With the keys absent, the settings behave differently: bReportDebugPkt goes back to true,
    // while iRecoverNetFPS keeps the 7 it had.
    client->bcUpdeteLangData(rt::Json::object());
    EXPECT_TRUE(p().bReportDebugPkt);
    EXPECT_EQ(p().iRecoverNetFPS, 7);
}

TEST_F(Reports, AReleasingReportWhileDisconnectedStillShowsTheBoxAndSavesTheLog) {
    gw.closeClient();
    // The client learns of the close only while the loop runs, so the test waits until it sees
    // itself as disconnected.
    ASSERT_TRUE(loop.pumpUntil([&] { return !client->bcGetSocketConnected(); }));
    client->bcCriticalErrorHappend("Load Config Error : app:/Config.txt", true);
    ASSERT_FALSE(client->calls.empty());
    EXPECT_EQ(client->calls.back(),
              "box Release " + client->bc_g_mSystemMegObj["LOAD_DATA_ERROR"].get<std::string>() +
                  " Load Config Error : app:/Config.txt");
    // After a releasing report the flag stays up, unlike after a report that lets the client
    // continue.
    EXPECT_TRUE(p().bIsErrorHappend);
    EXPECT_FALSE(bc::DebugLog::StoredEntryNames().empty());
}

TEST_F(Reports, ByNameReportsWithoutTheFlagDoNotReleaseTheClient) {
    // Calls through the base type go by method name with a list of arguments, so the omitted
    // release flag has to get its default from the registration of the method and not from the C++
    // declaration.
    rt::Object& core = *client;
    const size_t callsBefore = client->calls.size();
    EXPECT_NO_THROW(core.callMethod("bcCriticalErrorHappend", {"Boom"}));
    EXPECT_NO_THROW(core.callMethod("bcPacketProcErrorHappend", {"Bad"}));
    std::string all;
    for (auto& s : msgs(4)) all += s + "\n";
    EXPECT_NE(all.find("== Critical Error == Game Final"), std::string::npos);
    EXPECT_NE(all.find("== Packet Error == Meg Final"), std::string::npos);
    // No release: no box, the connection stays and recording goes on.
    EXPECT_EQ(client->calls.size(), callsBefore);
    EXPECT_TRUE(client->bcGetSocketConnected());
    EXPECT_FALSE(p().bIsErrorHappend);
    // Each report stamped its own clock, and the stamps are readable by name.
    rt::Object& gct = p();
    EXPECT_DOUBLE_EQ(gct.getProperty("iCriticalErrorT1").toDouble(), p().iCriticalErrorT1);
    EXPECT_DOUBLE_EQ(gct.getProperty("iPacketProcErrorT1").toDouble(), p().iPacketProcErrorT1);
    // No info report was made, so this clock still holds -5000. Such a start value lets a first
    // report at time 0 through a 5000 ms block.
    EXPECT_DOUBLE_EQ(gct.getProperty("iInfoReportT1").toDouble(), -5000);
    EXPECT_GT(p().iCriticalErrorT1, -5000);
}

// The release closes the connection right after the lines are sent, so the close must wait until
// the lines are written out. The packet report is the harder case with its six lines.
TEST_F(Reports, AReleasingReportOnALiveConnectionArrivesWholeBeforeTheClose) {
    w().sLastDebugMeg = {"Proc == 1", "Proc == 2", "Proc == 3", "Proc == 4", "Proc == 5"};
    struct Case {
        const char* name;
        std::function<void()> report;
        size_t lines;
        const char* last;
    } cases[] = {
        {"critical", [&] { client->bcCriticalErrorHappend("Boom", true); }, 2,
         "== Critical Error == Game Final : "},
        {"packet", [&] { client->bcPacketProcErrorHappend("Bad", true); }, 6,
         "== Packet Error == Meg Final : "},
    };
    for (const auto& c : cases) {
        // The first case ends with the connection closed, so the second needs a new one. The
        // gateway keeps the earlier lines, which is why the count starts from "before".
        if (!client->bcGetSocketConnected()) connect(gw);
        const size_t before = logs(gw).size();
        c.report();
        EXPECT_FALSE(client->bcGetSocketConnected()) << c.name;
        // rfind with position 0 matches at the start of the text only, which makes this a prefix
        // test.
        EXPECT_EQ(client->calls.back().rfind("box Release ", 0), 0u) << c.name;
        // The gateway reads every line before it sees the connection end.
        ASSERT_TRUE(gw.waitForClientClosed(loop)) << c.name;
        // Read without further waiting: once the gateway has seen the end of the connection, no
        // line can still be on its way.
        auto m = coretest::reportLines(gw);
        ASSERT_EQ(m.size(), before + c.lines) << c.name;
        EXPECT_NE(m.back().find(c.last), std::string::npos) << c.name;
    }
}

TEST_F(Reports, CredentialsInAReportAreMasked) {
    client->bcCriticalErrorHappend("{\"one_time_pass\":\"s3cret\"}", false);
    // The text given to the report is repeated in both of its lines, so both have to be masked.
    auto m = msgs(2);
    for (auto& s : m) EXPECT_EQ(s.find("s3cret"), std::string::npos) << s;
}

TEST_F(Reports, WithNoLogOrViewReadingAReportStillQuotesTheLastLinesMasked) {
    // With this off the client's debug text is not collected, as the last check confirms. The
    // short list for reports has to be filled regardless.
    client->bc_g_mDebugLog->g_bDebugMeg = false;
    w().sLastDebugMeg.clear();
    w().iPrevRevPacketName.clear();
    gw.send(R"({"proto":"GWY2GCT_NTF_BANK","session_key":"PKT-SECRET","n":1})");
    ASSERT_TRUE(loop.pumpUntil([&] { return !w().iPrevRevPacketName.empty(); }));
    // Six steps and the login line make seven process lines, and the list keeps five: steps 2 to 5
    // and the login. The "UI ==" line does not count, so m[0] quotes step 2 and m[4] the login.
    for (int i = 0; i < 6; ++i) client->bcPushDebugMeg("Proc == step " + std::to_string(i));
    client->bcPushDebugMeg(R"(Proc == login {"password":"LINE-SECRET"})");
    client->bcPushDebugMeg("UI == not a process line");
    client->bcPacketProcErrorHappend("Bad", false);
    auto m = msgs(6);
    ASSERT_EQ(m.size(), 6u);
    // The single packet received goes with the oldest line kept, and its session key is already
    // masked.
    EXPECT_NE(m[0].find("Process :Proc == step 2 WN : LobbyUI PrevRevPacket : "
                        R"({"proto":"GWY2GCT_NTF_BANK","session_key":"***","n":1} Ver)"),
              std::string::npos)
        << m[0];
    EXPECT_NE(m[3].find("Process :Proc == step 5 WN : LobbyUI PrevRevPacket : Over"),
              std::string::npos)
        << m[3];
    EXPECT_NE(m[4].find(R"(Process :Proc == login {"password":"***"} WN : LobbyUI PrevRevPacket)"),
              std::string::npos)
        << m[4];
    for (auto& s : m) EXPECT_EQ(s.find("SECRET"), std::string::npos) << s;
    EXPECT_TRUE(client->bc_g_mDebugLog->g_sDebugClientMeg.empty());
}

TEST_F(Reports, ALongLineKeptOnlyForAReportIsCutAndItsSecretMasked) {
    client->bc_g_mDebugLog->g_bDebugMeg = false;
    w().sLastDebugMeg.clear();
    client->bcPushDebugMeg("Proc == big " + std::string(6000, 'a'));
    // The cut removes the closing quote of the password, so the masking must also work on a value
    // that never ends.
    client->bcPushDebugMeg(R"(Proc == login {"password":")" + std::string(6000, 's') + "\"}");
    ASSERT_EQ(w().sLastDebugMeg.size(), 2u);
    // "Proc == big " is 12 bytes, and with 6000 letters that gives the 6012 in the note: it states
    // the full length, not the length kept.
    EXPECT_NE(w().sLastDebugMeg[0].find("[cut, 6012 bytes in all]"), std::string::npos);
    // The limit is 4096 bytes; the rest leaves room for the note and the work name added at the
    // end.
    for (auto& kept : w().sLastDebugMeg) EXPECT_LT(kept.size(), 4200u);
    client->bcPacketProcErrorHappend("Bad", false);
    // The secret was cut short with the line; the masking still covers what is left of it.
    for (auto& line : msgs(3)) EXPECT_EQ(line.find("sssssss"), std::string::npos) << line;
}

TEST_F(Services, AnUnreadListenListStillGivesAReportItsProcessLines) {
    client->bc_g_mDebugLog->g_bDebugMeg = false;
    p().sNowWorkName = "LobbyUI";
    client->bcSetListenList(true, nullptr, "tick", "Timer");
    // An entry is printed as text, "&" and event name. This one starts with "Proc " and therefore
    // counts as a process line, while "Timer&tick" and the heading lines do not.
    client->bcSetListenList(true, nullptr, "done", "Proc step");
    w().sLastDebugMeg.clear();
    client->bcPrintListenList(" UI : X");
    EXPECT_EQ(w().sLastDebugMeg, (std::vector<std::string>{"Proc step&done WN : LobbyUI"}));
}

// ---- HTTP through the core ---------------------------------------------------------------------

TEST_F(Services, HttpAnswersAndFailuresReachTheHooksAfterStartUp) {
    testkit::TestWebServer web;
    web.on("/sign", testkit::Reply::text("{\"result\":0}"));
    web.on("/fail", testkit::Reply::text("", 500));
    client->bcDetectMobileSize();
    loop.advance(1600);  // the fit and the start register the HTTP listeners
    // Start-up may leave entries of its own in the list, and the checks below go by position.
    client->calls.clear();
    client->bcSendHTTPReq(web.url("/sign"), "a=1", 0, "Lobby", "SignIn");
    // The first answer is awaited before the second request goes out, so the order of the two
    // entries is certain.
    ASSERT_TRUE(loop.pumpUntil([&] { return !client->calls.empty(); }));
    client->bcSendHTTPReq(web.url("/fail"), "", 1, "Lobby", "GCT2WEB_REQ_INVITE_CODE");
    ASSERT_TRUE(loop.pumpUntil([&] { return client->calls.size() == 2; }));
    EXPECT_EQ(client->calls[0], "rsp SignIn {\"result\":0}");
    // The hook gets one string: the request's tag, "&", and then the details of the failure.
    EXPECT_TRUE(client->calls[1].starts_with("err GCT2WEB_REQ_INVITE_CODE&")) << client->calls[1];
    EXPECT_TRUE(client->hasMethod("bcSendHTTPReq"));
}

// ---- local settings ----------------------------------------------------------------------------

TEST_F(Services, SettingsAreWrittenOnFirstStartAndRestoredAfterARestart) {
    // Nothing is stored yet, so loading writes the current settings and does not pass them to the
    // hook.
    client->bcLoadLocalSetting("Setting");
    EXPECT_TRUE(client->applied.empty());
    // A new client in a new process finds the stored text.
    auto store = rt::SharedObject::getLocal("Setting");
    EXPECT_EQ(store->data()["setting"], "{\"bgm\":\"3\"}");
    // A store stays the same object as long as someone holds it. Letting go makes the next access
    // open it anew, as after a restart.
    store.reset();
    client->settingsText = "{\"bgm\":\"0\"}";
    client->bcSaveLocalSetting("Setting");
    client->bcLoadLocalSetting("Setting");
    ASSERT_EQ(client->applied.size(), 1u);
    EXPECT_EQ(client->applied[0]["bgm"], "0");
}

TEST_F(Services, UnreadableOrNonJsonSettingsAreClearedAndNullIsPassedOn) {
    {
        auto store = rt::SharedObject::getLocal("Setting");
        store->data()["setting"] = "not json {";
        store->flush();
    }
    client->bcLoadLocalSetting("Setting");
    // Text that does not parse never reaches the hook, and its key is removed so that the next
    // load starts over.
    EXPECT_TRUE(client->applied.empty());
    EXPECT_FALSE(rt::SharedObject::getLocal("Setting")->data().contains("setting"));
    client->bcLoadLocalSetting("Setting");  // writes what is in memory, as on a first start
    EXPECT_EQ(rt::SharedObject::getLocal("Setting")->data()["setting"], "{\"bgm\":\"3\"}");

    auto held = rt::SharedObject::getLocal("Setting");  // the same store while it is held
    // "null" is valid JSON, unlike the text above, so it is handed to the hook as a null value. No
    // flush is needed, because the load gets the same object that is held here.
    held->data()["setting"] = "null";
    client->onSettings = [&](const rt::Json&) {
        client->settingsText = "{\"nested\":1}";
        // Saves while the load is still running. The load must not write or clear anything after
        // the hook returns, or the nested save would be lost.
        client->bcSaveLocalSetting("Setting");
    };
    client->bcLoadLocalSetting("Setting");
    ASSERT_EQ(client->applied.size(), 1u);
    EXPECT_TRUE(client->applied[0].is_null());
    EXPECT_EQ(rt::SharedObject::getLocal("Setting")->data()["setting"], "{\"nested\":1}");
}

TEST_F(Services, ACorruptStoreFileIsClearedAndASaveOverItKeepsTrying) {
    fs::create_directories(dir / ".shared");
    {
        std::FILE* f = std::fopen((dir / ".shared" / "Broken.json").c_str(), "wb");
        // The escape ends at "g", which is no hex digit, so the file holds one control byte and
        // seven letters: the 8 bytes checked below.
        std::fputs("\x01garbage", f);
        std::fclose(f);
    }
    client->bcSaveLocalSetting("Broken");  // refused every time: the old bytes stay
    EXPECT_EQ(fs::file_size(dir / ".shared" / "Broken.json"), 8u);
    // Loading is what removes the broken file. The load after it finds nothing stored and writes
    // the current settings, as on a first start.
    client->bcLoadLocalSetting("Broken");
    EXPECT_FALSE(fs::exists(dir / ".shared" / "Broken.json"));
    client->bcLoadLocalSetting("Broken");
    EXPECT_EQ(rt::SharedObject::getLocal("Broken")->data()["setting"], "{\"bgm\":\"3\"}");
}

}  // namespace
