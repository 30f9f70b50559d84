// The start-up's CPU on the main thread, from the run's start to the login screen's first showing,
// the demo world's own set-up not counted: the pc run's demo on the real clock, as the program runs
// it, without the console's debug stream, each run in a fresh process. Measured twice: as shipped,
// and with the two designed waits (the screen-fit settle and the opening's minimum time) set to
// nothing, so that what is left is the client's own work and the frames it draws while the network
// answers. The goal is at most 25 ms with the designed waits excluded.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "app/Main.h"
#include "app/MainInfo.h"
#include "apps/pc/PcRun.h"
#include "runtime/kernel/EventLoop.h"

namespace {

struct StartUp {
    double cpuMs = -1;  // negative: the login screen never showed
    uint64_t frames = 0;
    std::string lastLine;
};

StartUp startUp(bool designedWaits) {
    namespace fs = std::filesystem;
    static int serial = 0;
    const fs::path dir =
        fs::temp_directory_path() /
        ("bench-startup-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir / "caller");
    fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    StartUp result;
    std::ostringstream out;
    {
        pc::ParsedArgs parsed = pc::ParseArgs({"--demo", "--seconds", "20"});
        pc::PcRun run(parsed.options, {dir / "assets", dir / "storage", dir / "caller", dir},
                      std::make_shared<rt::RealClock>(), out);
        if (run.Start()) {
            if (!designedWaits) {
                app::Main& root = *run.Root();
                root.bc_g_mGCTParam->iMobileResizeTimeMax = 0;
                root.g_mMainInfo->iOpenUIAnimeTime = 0;
                root.bcDetectMobileSize();  // the settle's wait, asked for again at its new length
            }
            run.Loop().addFrameHandler([&run] {
                if (run.StartUpCpuMs() >= 0 || run.Done()) run.Loop().quit();
            });
            run.Loop().run();
            result.cpuMs = run.StartUpCpuMs();
            result.frames = run.Loop().frameCount();
        }
        run.Finish();
    }
    const std::string text = out.str();
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    result.lastLine = text.substr(start == std::string::npos ? 0 : start + 1,
                                  end == std::string::npos ? 0 : end - start);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return result;
}

constexpr const char* kOneRun = "--one-start-up=";

// Each start-up runs in a process of its own, this program started again for that one run, as cold
// as the program's: a second start-up in one process would find its one-time set-up done.
StartUp startUpAlone(bool designedWaits) {
    StartUp result;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string command = "'" + self.string() + "' " + kOneRun +
                                (designedWaits ? "shipped" : "no-waits") + " 2>/dev/null";
    FILE* pipe = ec ? nullptr : ::popen(command.c_str(), "r");
    if (!pipe) {
        result.lastLine = "the run's process could not be started";
        return result;
    }
    std::string text;
    char buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
    unsigned long long frames = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%lf %llu %n", &result.cpuMs, &frames, &used) >= 2) {
        result.frames = frames;
        result.lastLine = text.substr(static_cast<size_t>(used));
    } else {
        result.lastLine = "the run's process ended without a figure";
    }
    return result;
}

void BM_StartUpWithoutDesignedWaits(benchmark::State& state) {
    for (auto _ : state) {
        StartUp s = startUpAlone(false);
        if (s.cpuMs < 0) state.SkipWithError(("no login screen: " + s.lastLine).c_str());
        state.counters["cpu_ms"] = s.cpuMs;
        state.counters["frames"] = static_cast<double>(s.frames);
    }
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string list(const std::vector<double>& v) {
    std::string text;
    char one[32];
    for (double x : v) {
        std::snprintf(one, sizeof one, "%s%.1f", text.empty() ? "" : ", ", x);
        text += one;
    }
    return text;
}

}  // namespace

BENCHMARK(BM_StartUpWithoutDesignedWaits)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], kOneRun, std::strlen(kOneRun)) == 0) {
        const StartUp s = startUp(std::strcmp(argv[1] + std::strlen(kOneRun), "shipped") == 0);
        std::printf("%.6f %llu %s\n", s.cpuMs, static_cast<unsigned long long>(s.frames),
                    s.lastLine.c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Alternated, so the machine's load falls on both alike; the shipped run lasts the waits' 6.5
    // s.
    constexpr int kRuns = 7;
    std::vector<double> without, with;
    uint64_t framesWithout = 0, framesWith = 0;
    for (int i = 0; i < kRuns; ++i) {
        StartUp a = startUpAlone(false);
        StartUp b = startUpAlone(true);
        if (a.cpuMs < 0 || b.cpuMs < 0) {
            std::printf("start-up: no login screen (%s)\n", (a.cpuMs < 0 ? a : b).lastLine.c_str());
            return 1;
        }
        without.push_back(a.cpuMs);
        with.push_back(b.cpuMs);
        framesWithout = a.frames;
        framesWith = b.frames;
    }
    std::printf(
        "start-up CPU to the login screen, the designed waits excluded: %.1f ms (median of %d; "
        "goal <= 25 ms): %s; %llu frames\n",
        median(without), kRuns, list(without).c_str(),
        static_cast<unsigned long long>(framesWithout));
    std::printf(
        "start-up CPU to the login screen as shipped (the frames of the 6.5 s of designed waits "
        "counted): %.1f ms (median of %d): %s; %llu frames\n",
        median(with), kRuns, list(with).c_str(), static_cast<unsigned long long>(framesWith));
    return 0;
}
