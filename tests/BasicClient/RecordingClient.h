// A recording shell for the core's tests: it subclasses the core, overrides the shell's hooks to
// note the call, and can be told to throw from the packet hook or the step hook, or to fail socket
// writes. The report operations are the core's own: reports reach the gateway as they would.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BasicClient/BasicClient.h"
#include "GatewayHelpers.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "testkit/TestGateway.h"

namespace coretest {

// One `bcSetMegBoxStatus` call. The value, the flag and the callback passed with it are not kept.
struct Box {
    bool show;
    std::string type;
    std::string text;
    int32_t buttons;
};

// Tests read the recorded lists after running the loop, or set the `on...` functions to act inside
// a hook. What such a function throws leaves the hook and reaches the core.
class RecordingClient : public bc::BasicClient {
public:
    std::vector<std::string> calls;  // hook names in call order
    std::vector<rt::Json> packets;   // bcRevClientPkt
    std::vector<Box> boxes;
    std::vector<int32_t> pages;
    std::vector<double> pings;
    std::vector<std::string> shown;  // bcShowDebugMeg
    std::vector<std::pair<std::string, std::string>> warnings;
    std::vector<rt::Json> fps;
    int mainLoops = 0;
    std::function<void(const rt::Json&)> onPacket;
    std::function<void()> onMainLoop;
    std::function<void()> onStartUp;
    // Counts down with each refused write: with 2, two writes throw and the third goes out.
    int failWrites = 0;  // the next n socket writes throw

    using bc::BasicClient::NewestRingText;
    using bc::BasicClient::socketRecord;
    using bc::BasicClient::watchRecord;

    void bcRevFPSInfo(const rt::Json& m) override { fps.push_back(m); }
    void bcShowWarnningMsg(const std::string& s, const std::string& m) override {
        warnings.emplace_back(s, m);
    }
    void bcClientInit() override { calls.push_back("bcClientInit"); }
    void bcClientRelease() override { calls.push_back("bcClientRelease"); }
    void bcDoMainLoop(double step) override {
        // Counted before the callback runs, so a step that throws is counted too.
        ++mainLoops;
        // The step is in seconds: 0.1 is the 100 ms that `stepFrame` reckons with.
        EXPECT_DOUBLE_EQ(step, 0.1);
        if (onMainLoop) onMainLoop();
    }
    void bcSetLoadingPage(int32_t page, const std::string&) override {
        pages.push_back(page);
        // The override replaces the shell's page change, so the page is also put into the shared
        // state for whoever reads `iLoadingStatus`.
        bc_g_mGCTParam->iLoadingStatus = page;
    }
    void bcSetMegBoxStatus(bool show, const std::string& type, const std::string& text,
                           int32_t buttons, const rt::Value&, bool, const rt::Callback&) override {
        boxes.push_back({show, type, text, buttons});
    }
    void bcAutoDoLoginProc(bool, const std::string&) override {
        calls.push_back("bcAutoDoLoginProc");
    }
    void bcWatchManTimeoutProc(const std::string& k, const std::string&) override {
        calls.push_back("bcWatchManTimeoutProc " + k);
    }
    bool bcWatchProcessTimeout(const std::string&) override { return false; }
    void bcShowDebugMeg(const std::string& line) override { shown.push_back(line); }
    bool DebugViewReadsLines() const override { return true; }
    void bcSetGCTConfigData(const rt::Json&) override { calls.push_back("bcSetGCTConfigData"); }
    void bcWatchManLoadFinish() override { calls.push_back("bcWatchManLoadFinish"); }
    void bcNetSocketClose() override { calls.push_back("bcNetSocketClose"); }
    void bcNetSocketConnected() override { calls.push_back("bcNetSocketConnected"); }
    void bcRevClientPkt(const rt::Json& p) override {
        // Stored before the callback, so a packet whose handling throws is still in the list.
        packets.push_back(p);
        if (onPacket) onPacket(p);
    }
    void bcUpdateRspPingInfo(double ms) override { pings.push_back(ms); }
    std::string bcMakeLocSettingData() override { return "{}"; }
    void bcSetLocSettingData(const rt::Json&) override {}
    void bcClientStartUp() override {
        calls.push_back("bcClientStartUp");
        if (onStartUp) onStartUp();
    }
    void bcRevHTTPRsp(const std::string&, const std::string&) override {}
    void bcRevHTTPError(const std::string&) override {}

    // Compares whole entries: a watch time-out is stored with its key, so it is found only as
    // "bcWatchManTimeoutProc " plus that key.
    bool called(const std::string& name) const {
        for (const auto& c : calls)
            if (c == name) return true;
        return false;
    }

protected:
    void SocketWrite(std::string_view text) override {
        // The throw comes before the core's own write, so nothing of a refused text reaches the
        // socket.
        if (failWrites > 0) {
            --failWrites;
            throw rt::Error(2002, "IOError", "write failed");
        }
        bc::BasicClient::SocketWrite(text);
    }
};

// A manual clock, its loop, a stage of 960 x 540, an install folder and the console's lines.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        static int serial = 0;
        // The process id keeps parallel test runs apart, and the serial keeps the fixtures within
        // one process apart.
        dir = std::filesystem::temp_directory_path() /
              ("core-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        // An earlier process with the same id may have left a folder behind; its files must not be
        // read as this test's.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The install and storage roots are set for the whole process, so this comes before any
        // client is made.
        rt::Paths::setInstallRoot(dir);
        rt::Paths::setStorageRoot(dir);
        previousSink =
            rt::Console::setSink([this](std::string_view l) { console.emplace_back(l); });
    }
    ~CoreFixture() override {
        // The client goes first, while the sink, the stage and the loop it may use are still in
        // place.
        dropClient();
        // The sink set in the constructor captures this fixture and must not outlive it.
        rt::Console::setSink(previousSink);
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void dropClient() {
        if (client && client->parent()) stage.removeChild(client.get());
        client.reset();
    }

    // A new client on the stage (an earlier one is taken off first).
    std::shared_ptr<RecordingClient> makeClient() {
        dropClient();
        client = std::make_shared<RecordingClient>();
        stage.addChild(client);
        return client;
    }

    void writeConfig(const std::string& text) {
        std::FILE* f = std::fopen((dir / "Config.txt").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    // Needs `makeClient` first, as the client pointer is dereferenced.
    void connect(testkit::TestGateway& gw) { connectCore(*client, loop, gw); }

    // Waits until `n` packets are queued.
    bool queued(size_t n) {
        return loop.pumpUntil([&] { return client->bc_g_mGCTParam->sPacketBuffer.size() >= n; });
    }

    // One frame whose steps run exactly `steps` times from now.
    void stepFrame(int steps) {
        // For 3 steps the last step is put 250 ms back, midway between two whole steps, so the
        // count does not hang on a boundary. For 0 it lies 50 ms ahead and no step is due.
        client->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - (steps * 100 - 50);
        stage.pulse();
    }

    // Debug lines that passed the debug mode (what the shell's debug hook saw) containing `word`.
    size_t shownCount(std::string_view word) const {
        size_t n = 0;
        if (client)
            for (const auto& l : client->shown)
                if (l.find(word) != std::string::npos) ++n;
        return n;
    }

    // Covers the fixture's whole life, so lines from an earlier client count as well.
    size_t consoleCount(std::string_view word) const {
        size_t n = 0;
        for (const auto& l : console)
            if (l.find(word) != std::string::npos) ++n;
        return n;
    }

    // The order of these members matters: the loop takes the clock and the stage takes the loop's
    // address. They are destroyed in reverse, the client before all of them.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{960, 540, &loop};
    std::filesystem::path dir;
    std::vector<std::string> console;
    rt::Console::Sink previousSink;
    std::shared_ptr<RecordingClient> client;
};

// The adjacent pieces join into one JSON object, so each piece but the last has to end with its
// comma.
inline constexpr const char* kShippedConfig =
    R"({"Con0":false,"Con1":true,"Con2":false,"Con3":true,"Con4":"127.0.0.1","Con5":30,"Con6":8401,)"
    R"("Con7":5,"Con8":5,"Con9":40,"Con10":40,"Con11":120,"Con12":10,"Con13":26,"Con14":1,"Con15":5,)"
    R"("Con16":true,"Con17":30,"Con18":20,"Con19":false})";

}  // namespace coretest
