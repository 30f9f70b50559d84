// One idle second of the real event loop at 30 fps: a frame handler with nothing to do and a
// connected gateway socket that receives nothing. It prints how often the loop's thread went to
// sleep and woke (its voluntary context switches) and the CPU time the thread used; the goal is
// at most the frame rate plus 5 wake-ups a second.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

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

}  // namespace

BENCHMARK(BM_IdleSecond)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Idle idle = idleSecond();
    std::printf(
        "idle second at %.0f fps: %ld wake-ups (goal <= %.0f), %.2f ms CPU on the loop's thread, "
        "%llu frames%s\n",
        kFps, idle.wakeUps, kFps + 5, idle.cpuMs, static_cast<unsigned long long>(idle.frames),
        idle.connected ? "" : " (no connection)");
    benchmark::Shutdown();
    return 0;
}
