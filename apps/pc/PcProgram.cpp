#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

#include <signal.h>
#include <stdlib.h>

#include "apps/pc/PcRun.h"
#include "runtime/kernel/EventLoop.h"

namespace pc {

namespace {

// Ctrl-C (SIGINT) and SIGTERM while the program runs: noted, so that the loop ends the run and
// its temporary folder and keys are removed before the program exits.
volatile std::sig_atomic_t g_caughtSignal = 0;
extern "C" void NoteStopSignal(int signal) {
    g_caughtSignal = signal;
}
class StopSignals {
public:
    StopSignals() {
        g_caughtSignal = 0;
        struct sigaction action {};
        action.sa_handler = NoteStopSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &action, &old_[i]);
    }
    ~StopSignals() {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &old_[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static int Caught() { return g_caughtSignal; }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM};
    struct sigaction old_[std::size(kSignals)]{};
};

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               WindowOpener openWindow) {
    const ParsedArgs parsed = ParseArgs(args);
    if (!parsed.error.empty()) {
        err << "pc: " << parsed.error << "\n";
        return kExitBadArgument;
    }
    if (parsed.options.help) {
        out << HelpText();
        return kExitOk;
    }
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path exeDir = exe.parent_path();
    Folders folders{exeDir / "assets", exeDir / "storage", std::filesystem::current_path(ec), {}};
    // Each demo world is new, so each demo run starts on a device of its own: a temporary folder
    // of the run's own holds its empty storage (no login of an earlier or a parallel run logs in
    // by itself) and its certificates and keys, and goes when the run ends.
    std::filesystem::path runFolder;
    if (!parsed.options.storage.empty()) folders.storage = folders.caller / parsed.options.storage;
    if (parsed.options.demo) {
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "pc-demo-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            out << "pc: failed: no temporary folder could be made in "
                << std::filesystem::temp_directory_path(ec).string() << "\n";
            return kExitFailed;
        }
        runFolder = pattern;
        if (parsed.options.storage.empty()) folders.storage = runFolder / "storage";
        folders.temp = runFolder;
    }
    const StopSignals stop;
    int status = kExitFailed;
    {
        PcRun run(parsed.options, folders, std::make_shared<rt::RealClock>(), out,
                  std::move(openWindow));
        // A line said while the run starts may already have ended it (--snapshot-at).
        if (run.Start() && !run.Done()) {
            run.Loop().addFrameHandler([&run] {
                if (const int signal = StopSignals::Caught()) run.Stop(signal);
            });
            run.Loop().run();
        }
        status = run.Finish();
    }
    if (!runFolder.empty()) std::filesystem::remove_all(runFolder, ec);
    if (const int signal = StopSignals::Caught()) return 128 + signal;
    return status;
}

}  // namespace pc
