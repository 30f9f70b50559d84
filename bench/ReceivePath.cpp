// The receive path of the gateway connection: a few kilobytes of zero-terminated table packets go
// from socket bytes (cut at each zero byte and checked as UTF-8, as the text socket does it)
// through the core's data handler into the receive queue, and the step loop hands every one to the
// shell. Beside it, nlohmann-json parses the same texts alone, and the ratios to it are printed.
// The shell row is the real shell (app::Main under the shipped build settings, with the lobby
// controller and the social-talk module loaded as the shell loads them) at the demo world's
// stand-in table package, fed packets made up here that no real table routes: it measures the
// shell's routing, not a table's handling (bench/TableReceivePath.cpp measures the real poker
// table); its goal is at most 0.8. The core alone (a shell that only counts) and the same bytes
// through a real socket from a gateway on loopback (the socket's reading and the thread hop
// included) are printed beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BasicClient/BasicClient.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "OrbParam.h"
#include "app/Main.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"
#include "runtime/kernel/Utf16.h"
#include "testkit/DemoModules.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace {

// Table-like packets made up for the stand-in table (names and shapes the real table does not
// route).
const std::vector<std::string>& tablePackets() {
    static const std::vector<std::string> packets = [] {
        std::vector<std::string> out;
        rt::Json seats = rt::Json::array();
        for (int i = 0; i < 9; ++i) {
            seats.push_back({{"seat_id", i},
                             {"hst_id", 100200300 + i},
                             {"nickname", "ผู้เล่น" + std::to_string(i)},
                             {"chips", 1234567890123LL + i},
                             {"bet", 20000 * i},
                             {"status", i % 3},
                             {"avatar", "https://img.example/avatar/" + std::to_string(i) + ".png"},
                             {"cards", {-1, -1}}});
        }
        out.push_back(rt::Json{
            {"proto", "GWY2GCT_RSP_TABLE_INFO"},
            {"result", 0},
            {"table_id", 5012},
            {"blind", {10000, 20000}},
            {"pot", {{"main", 540000}, {"side", rt::Json::array({120000, 40000})}}},
            {"seats",
             seats}}.dump());
        for (int i = 0; i < 9; ++i) {
            out.push_back(rt::Json{
                {"proto", "GWY2GCT_NTF_TXH_ACTION"},
                {"action", rt::Json{{"seat_id", i}, {"act", "raise"}, {"chips", 40000 + i}}.dump()},
                {"next_seat", (i + 1) % 9},
                {"think_time",
                 15}}.dump());
        }
        out.push_back(
            rt::Json{{"proto", "GWY2GCT_NTF_JACKPOT"}, {"type", 1}, {"jp_money", 98765432101LL}}
                .dump());
        out.push_back(rt::Json{{"proto", "SVR2CLT_RSP_PING"}, {"seq_check", 12345}}.dump());
        return out;
    }();
    return packets;
}

std::string socketBytes() {
    std::string bytes;
    for (const auto& p : tablePackets()) {
        bytes += p;
        bytes += '\0';
    }
    return bytes;
}

// A shell that handles nothing and shows nothing.
class QuietClient : public bc::BasicClient {
public:
    size_t handled = 0;
    void bcRevClientPkt(const rt::Json&) override { ++handled; }
    void bcNetSocketConnected() override {}
    void bcSetMegBoxStatus(bool, const std::string&, const std::string&, int32_t, const rt::Value&,
                           bool, const rt::Callback&) override {}
    void bcSetLoadingPage(int32_t, const std::string&) override {}
    void bcUpdateRspPingInfo(double) override {}
    rt::TextSocket& socket() { return *socketRecord()->mXMLSocket; }
};

// Hands socket bytes to a client's text socket as it would read them (cut at each zero byte into
// the buffer a delivered text left, and checked as UTF-8), then runs the step that hands every
// queued packet out.
void feedSocket(bc::BasicClient& client, rt::TextSocket& socket, rt::EventLoop& loop,
                const std::string& bytes, std::string& spare) {
    size_t start = 0;
    while (true) {
        size_t zero = bytes.find('\0', start);
        if (zero == std::string::npos) break;
        std::string_view raw = std::string_view(bytes).substr(start, zero - start);
        std::string text = std::move(spare);
        text.assign(raw);
        const bool valid = rt::utf16::isValidUtf8(text);
        rt::DataEvent data(std::string(rt::DataEvent::DATA),
                           valid ? std::move(text) : rt::utf16::sanitize(text));
        data.invalidUtf8 = !valid;
        socket.dispatchEvent(data);
        spare = std::move(data.data);
        spare.clear();
        start = zero + 1;
    }
    auto& p = *client.bc_g_mGCTParam;
    p.iMainLastTime = loop.getTimer() - static_cast<int64_t>(p.sPacketBuffer.size()) * 100;
    rt::Event frame{std::string(rt::Event::ENTER_FRAME)};
    client.dispatchEvent(frame);
}

// The real shell with nothing drawn for its boxes and loading pages and no start-up road (no
// opening, network check or patching): the packets' routing is what runs.
class BenchShell : public app::Main {
public:
    using app::Main::Main;
    void bcClientStartUp() override { bc::BasicClient::bcClientStartUp(); }
    void bcSetMegBoxStatus(bool, const std::string&, const std::string&, int32_t, const rt::Value&,
                           bool, const rt::Callback&) override {}
    void bcSetLoadingPage(int32_t, const std::string& = "") override {}
    void bcAutoDoLoginProc(bool, const std::string&) override {}
    rt::TextSocket& socket() { return *socketRecord()->mXMLSocket; }
};

// The shell at a table: shipped settings, the lobby controller, and the table and social-talk
// modules read from their packed packages through the shell's own loaders.
struct ShellRig {
    ShellRig()
        : dir(std::filesystem::temp_directory_path() /
              ("receive-path-bench-" + std::to_string(::getpid()))),
          loop(std::make_shared<rt::ManualClock>()),
          stage(812, 375, &loop) {
        rt::Console::setSink([](std::string_view) {});
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "install");
        std::filesystem::create_directories(dir / "storage");
        std::filesystem::copy_file(CASINO_SOURCE_DIR "/assets/Config.txt",
                                   dir / "install" / "Config.txt");
        rt::Paths::setInstallRoot(dir / "install");
        rt::Paths::setStorageRoot(dir / "storage");
        testkit::DemoModules::Register();

        std::ifstream in(CASINO_SOURCE_DIR "/assets/build_settings.json");
        std::stringstream text;
        text << in.rdbuf();
        const rt::Json settings = OrbParam::ParseBuildSettings(text.str());
        auto orb = std::make_shared<OrbParam>();
        orb->LoadBuildSettings(settings, "Linux");
        shell = std::make_shared<BenchShell>(orb);
        stage.addChild(shell);
        loop.advance(1600);
        ready = shell->bcClientIsReady();

        // The modules come from the packed packages, as the patch server hands them out.
        const auto settingsPaths = settings.value("paths", rt::Json::object());
        bc::PicLoader::SetModuleFileExt(settingsPaths.value("sModuleFileExt", ".pkg"));
        packages = std::make_unique<testkit::PatchServer>(CASINO_BINARY_DIR "/assets/packages");
        shell->g_mLobbyPathList->sSocialTalkFileName = packages->url("/socialtalk.pkg");
        shell->LoadSocialTalkUI();
        table = std::make_shared<bc::PicLoader>();
        table->Load("TableMain", packages->url("/demo_table.pkg"), true, false, false, false, 0, 1);
        loop.pumpUntil([&] { return shell->g_mSocialTalkUI_main && table->GetSwfControl(); },
                       20000);
        loop.runUntilIdle();
        // The lobby controller and the table are on the shell's display, so they find it.
        shell->g_mGameUI_mc[orb->sGameType] = table;
        shell->addChild(table);
        shell->g_mLobbyUI_mc = std::make_shared<MobileLobby::MobileLobbyUI>();
        shell->addChild(shell->g_mLobbyUI_mc);
        ready = ready && shell->g_mSocialTalkUI_main && table->GetSwfControl();

        auto& p = *shell->bc_g_mGCTParam;
        p.bRspPingMode = false;  // no keep-alive traffic during the run
        p.sNowWorkName = "GameUI";
        shell->bcDoSocketConnect(false, "127.0.0.1", 9);
        rt::Event connected{std::string(rt::Event::CONNECT)};
        shell->socket().dispatchEvent(connected);
    }
    ~ShellRig() {
        stage.removeChild(shell.get());
        shell.reset();
        table.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void receive(const std::string& bytes) {
        feedSocket(*shell, shell->socket(), loop, bytes, spare);
    }

    std::filesystem::path dir;
    rt::EventLoop loop;
    rt::Stage stage;
    std::unique_ptr<testkit::PatchServer> packages;
    std::shared_ptr<BenchShell> shell;
    std::shared_ptr<bc::PicLoader> table;
    std::string spare;  // the buffer the socket keeps for its next text
    bool ready = false;
};

struct Rig {
    // Without a gateway the socket is never opened: bytes are handed to it as it would read them.
    explicit Rig(testkit::TestGateway* gateway = nullptr)
        : loop(std::make_shared<rt::ManualClock>()) {
        rt::Console::setSink([](std::string_view) {});
        client = std::make_shared<QuietClient>();
        auto& p = *client->bc_g_mGCTParam;
        p.bDebugMode = false;
        p.bRspPingMode = false;  // no keep-alive traffic during the run
        p.sNowWorkName = "GameUI";
        p.sGameUIWorkName = "GameUI";
        // As the shipped build runs: its debug log store is switched off.
        if (rt::Object* log = client->getProperty("bc_g_mDebugLog").objectPtr()) {
            log->setProperty("g_bDebugMeg", false);
        }
        if (gateway) {
            client->bcDoSocketConnect(false, "127.0.0.1", gateway->port());
            live = loop.pumpUntil([&] { return client->bcGetSocketConnected(); }) &&
                   gateway->waitForConnections(loop, 1);
            client->socket().addEventListener(rt::DataEvent::DATA, [this](rt::Event&) { ++texts; });
            return;
        }
        // The socket's listeners are registered by the connect; the connected event starts the
        // loop.
        client->bcDoSocketConnect(false, "127.0.0.1", 9);
        rt::Event connected{std::string(rt::Event::CONNECT)};
        client->socket().dispatchEvent(connected);
    }
    ~Rig() { rt::Console::setSink({}); }

    // Socket bytes to texts, texts to the queue, then the steps that hand every packet out.
    void receive(const std::string& bytes) {
        feedSocket(*client, client->socket(), loop, bytes, spare);
    }

    // The gateway writes the bytes; the loop reads them until every text has arrived.
    bool receiveLive(testkit::TestGateway& gateway, const std::string& bytes, size_t count) {
        const size_t until = texts + count;
        gateway.sendRaw(bytes);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (texts < until) {
            loop.runUntilIdle();
            if (std::chrono::steady_clock::now() > limit) return false;
        }
        step();
        return true;
    }

    void step() {
        auto& p = *client->bc_g_mGCTParam;
        p.iMainLastTime = loop.getTimer() - static_cast<int64_t>(p.sPacketBuffer.size()) * 100;
        rt::Event frame{std::string(rt::Event::ENTER_FRAME)};
        client->dispatchEvent(frame);
    }

    rt::EventLoop loop;
    std::shared_ptr<QuietClient> client;
    std::string spare;  // the buffer the socket keeps for its next text
    bool live = false;
    size_t texts = 0;  // texts the live socket has delivered
};

void BM_ReceivePath(benchmark::State& state) {
    Rig rig;
    const std::string bytes = socketBytes();
    for (auto _ : state) {
        rig.receive(bytes);
        benchmark::DoNotOptimize(rig.client->handled);
    }
    if (!rig.client->bc_g_mGCTParam->sPacketBuffer.empty())
        state.SkipWithError("packets left queued");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ShellReceivePath(benchmark::State& state) {
    ShellRig rig;
    if (!rig.ready) {
        state.SkipWithError("the shell or its modules did not start");
        return;
    }
    const std::string bytes = socketBytes();
    for (auto _ : state) rig.receive(bytes);
    if (!rig.shell->bc_g_mGCTParam->sPacketBuffer.empty())
        state.SkipWithError("packets left queued");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ParseOnly(benchmark::State& state) {
    const auto& packets = tablePackets();
    size_t size = 0;
    for (const auto& p : packets) size += p.size() + 1;
    for (auto _ : state) {
        for (const auto& p : packets) {
            rt::Json j = rt::Json::parse(p);
            benchmark::DoNotOptimize(j);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// Times the four in alternating chunks, so a busy machine slows them alike, and prints the ratios
// to the parse alone.
void reportRatio() {
    using Clock = std::chrono::steady_clock;
    constexpr int kChunks = 40;
    constexpr int kRounds = 50;
    Rig rig;
    testkit::TestGateway gateway;
    Rig liveRig(&gateway);
    ShellRig shellRig;  // made last: its loop is the one the shell's code runs on
    const std::string bytes = socketBytes();
    const size_t count = tablePackets().size();
    bool live = liveRig.live;
    double receiveNs = 0;
    double parseNs = 0;
    double liveNs = 0;
    double shellNs = 0;
    for (int c = 0; c < kChunks; ++c) {
        auto s0 = Clock::now();
        for (int i = 0; shellRig.ready && i < kRounds; ++i) shellRig.receive(bytes);
        shellNs += std::chrono::duration<double, std::nano>(Clock::now() - s0).count();
        auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) rig.receive(bytes);
        auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            for (const auto& p : tablePackets()) {
                rt::Json j = rt::Json::parse(p);
                benchmark::DoNotOptimize(j);
            }
        }
        auto t2 = Clock::now();
        for (int i = 0; live && i < kRounds; ++i) live = liveRig.receiveLive(gateway, bytes, count);
        auto t3 = Clock::now();
        receiveNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        parseNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        liveNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    const double rounds = kChunks * kRounds;
    std::printf("%zu bytes, %zu packets; JSON parse alone: %.0f ns\n", bytes.size(), count,
                parseNs / rounds);
    if (shellRig.ready && shellRig.shell->bc_g_mGCTParam->sPacketBuffer.empty()) {
        std::printf(
            "receive path through the shell at the stand-in table (demo_table package, made-up "
            "packets; shipped settings, lobby and social-talk modules): %.0f ns; ratio %.2f "
            "(goal <= 0.8)\n",
            shellNs / rounds, shellNs / parseNs);
    } else {
        std::printf(
            "receive path through the shell at the stand-in table: failed (modules not loaded or "
            "packets left)\n");
    }
    std::printf("receive path to the core's hand-off: %.0f ns; ratio %.2f\n", receiveNs / rounds,
                receiveNs / parseNs);
    if (live && liveRig.client->bc_g_mGCTParam->sPacketBuffer.empty()) {
        std::printf("receive path through a loopback socket: %.0f ns; ratio %.2f\n",
                    liveNs / rounds, liveNs / parseNs);
    } else {
        std::printf(
            "receive path through a loopback socket: failed (texts lost or not handed out)\n");
    }
}

}  // namespace

BENCHMARK(BM_ReceivePath);
BENCHMARK(BM_ShellReceivePath);
BENCHMARK(BM_ParseOnly);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    reportRatio();
    benchmark::Shutdown();
    return 0;
}
