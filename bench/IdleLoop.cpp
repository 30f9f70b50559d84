// One idle second of the real event loop at 30 fps: a frame handler with nothing to do and a
// connected gateway socket that receives nothing. It prints how often the loop's thread went to
// sleep and woke (its voluntary context switches) and the CPU time the thread used; the goal is
// at most the frame rate plus 5 wake-ups a second.
// Then the lobby at rest: the pc run's demo on the manual clock logs in, plays the lobby's real
// screens and a table and comes back to the lobby; frames then go by with nothing to do. It prints
// the CPU time of one such frame on the loop's thread; the goal is at most 0.1 ms.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "app/Main.h"
#include "apps/pc/PcRun.h"
#include "runtime/display/DisplayRegistry.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/TextSocket.h"
#include "testkit/TestGateway.h"

namespace {

constexpr double kFps = 30;

// The calling thread's voluntary context switches so far.
long voluntarySwitches() {
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    }
    return -1;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Idle {
    long wakeUps = 0;
    double cpuMs = 0;
    uint64_t frames = 0;
    bool connected = false;
};

Idle idleSecond() {
    testkit::TestGateway gateway;
    rt::EventLoop loop(std::make_shared<rt::RealClock>());
    loop.setFrameRate(kFps);
    loop.addFrameHandler([] {});
    rt::TextSocket socket(&loop);
    Idle idle;
    socket.addEventListener(rt::Event::CONNECT, [&](rt::Event&) {
        idle.connected = true;
        loop.quit();
    });
    socket.connect("127.0.0.1", gateway.port());
    loop.setTimeout([&] { loop.quit(); }, 3000);
    loop.run();  // until connected
    const uint64_t frames = loop.frameCount();
    const long switches = voluntarySwitches();
    const double cpu = threadCpuMs();
    loop.setTimeout([&] { loop.quit(); }, 1000);
    loop.run();
    idle.wakeUps = voluntarySwitches() - switches;
    idle.cpuMs = threadCpuMs() - cpu;
    idle.frames = loop.frameCount() - frames;
    return idle;
}

void BM_IdleSecond(benchmark::State& state) {
    for (auto _ : state) {
        Idle idle = idleSecond();
        if (!idle.connected) state.SkipWithError("no connection to the gateway");
        state.counters["wake_ups"] = static_cast<double>(idle.wakeUps);
        state.counters["cpu_ms"] = idle.cpuMs;
        state.counters["frames"] = static_cast<double>(idle.frames);
    }
}

struct LobbyIdle {
    bool reached = false;
    std::string work;  // the shell's work while the frames were measured
    std::string lastLine;
    double medianMs = 0;  // CPU per frame, the median of the measured seconds
    double meanMs = 0;
    uint64_t frames = 0;
    size_t objects = 0;  // live display objects
};

LobbyIdle idleLobby(int seconds) {
    namespace fs = std::filesystem;
    static int serial = 0;
    const fs::path dir = fs::temp_directory_path() / ("bench-lobby-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir / "caller");
    fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    LobbyIdle idle;
    std::ostringstream out;
    {
        pc::ParsedArgs parsed = pc::ParseArgs({"--demo"});
        // At rest the client pings as its configuration says, not every second as the demo does.
        parsed.options.pingSeconds = 0;
        pc::PcRun run(parsed.options, {dir / "assets", dir / "storage", dir / "caller", {}},
                      std::make_shared<rt::ManualClock>(), out);
        if (run.Start()) {
            // The demo's road, as the pc run's tests drive it: the peers answer in real time.
            const int steps = static_cast<int>(parsed.options.seconds * 1000 / 50) + 2;
            for (int i = 0; i < steps && !run.Done(); ++i) {
                run.Loop().advance(50);
                run.Loop().pumpUntil([&] { return run.Done(); }, 10);
            }
            rt::EventLoop& loop = run.Loop();
            if (app::Main* root = run.Root()) idle.work = root->bc_g_mGCTParam->sNowWorkName;
            // A few quiet seconds first: what the demo's last steps started settles.
            for (int i = 0; i < 3; ++i) {
                loop.advance(1000);
                loop.pumpUntil([] { return false; }, 5);
            }
            std::vector<double> perFrame;
            const uint64_t firstFrame = loop.frameCount();
            double total = 0;
            for (int i = 0; i < seconds; ++i) {
                const uint64_t frames = loop.frameCount();
                const double cpu = threadCpuMs();
                loop.advance(1000);
                const double spent = threadCpuMs() - cpu;
                total += spent;
                const uint64_t n = loop.frameCount() - frames;
                if (n) perFrame.push_back(spent / static_cast<double>(n));
                // Answers to what the second sent (a ping) arrive in real time.
                loop.pumpUntil([] { return false; }, 5);
            }
            idle.frames = loop.frameCount() - firstFrame;
            if (idle.frames) idle.meanMs = total / static_cast<double>(idle.frames);
            if (!perFrame.empty()) {
                std::sort(perFrame.begin(), perFrame.end());
                idle.medianMs = perFrame[perFrame.size() / 2];
            }
            for (const rt::DisplayObject* o : rt::DisplayRegistry::instance().objects())
                idle.objects += o != nullptr;
        }
        run.Finish();
    }
    const std::string text = out.str();
    idle.reached = text.find("pc: ok") != std::string::npos && idle.work == "LobbyUI";
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    idle.lastLine = text.substr(start == std::string::npos ? 0 : start + 1,
                                end == std::string::npos ? 0 : end - start);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return idle;
}

void BM_IdleLobbyFrame(benchmark::State& state) {
    for (auto _ : state) {
        LobbyIdle idle = idleLobby(10);
        if (!idle.reached) state.SkipWithError("the demo did not come back to the lobby");
        state.counters["frame_cpu_ms"] = idle.medianMs;
        state.counters["frames"] = static_cast<double>(idle.frames);
        state.counters["objects"] = static_cast<double>(idle.objects);
    }
}

}  // namespace

BENCHMARK(BM_IdleSecond)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleLobbyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Idle idle = idleSecond();
    std::printf(
        "idle second at %.0f fps: %ld wake-ups (goal <= %.0f), %.2f ms CPU on the loop's thread, "
        "%llu frames%s\n",
        kFps, idle.wakeUps, kFps + 5, idle.cpuMs, static_cast<unsigned long long>(idle.frames),
        idle.connected ? "" : " (no connection)");
    LobbyIdle lobby = idleLobby(20);
    std::printf(
        "idle lobby frame: %.4f ms CPU (median of 20 s; mean %.4f ms, goal <= 0.1 ms) over %zu "
        "display objects, %llu frames%s\n",
        lobby.medianMs, lobby.meanMs, lobby.objects, static_cast<unsigned long long>(lobby.frames),
        lobby.reached
            ? ""
            : (" (the demo did not come back to the lobby: " + lobby.lastLine + ")").c_str());
    benchmark::Shutdown();
    return 0;
}
