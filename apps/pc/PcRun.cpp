#include "apps/pc/PcRun.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include <time.h>
#include <unistd.h>

#include "BasicClient/PicLoader.h"
#include "OrbParam.h"
#include "app/Main.h"
#include "apps/player/Controls.h"
#include "apps/player/Player.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/io/SharedObject.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/media/Sound.h"
#include "runtime/native/Device.h"
#include "runtime/native/NativeBridge.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/Navigation.h"
#include "runtime/net/URLLoader.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/Loader.h"
#include "runtime/package/PackageReader.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoChatReplies.h"
#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoGames.h"
#include "testkit/DemoGateway.h"
#include "testkit/DemoLobbyProfile.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoLobbyRewards.h"
#include "testkit/DemoModules.h"
#include "testkit/DemoPluginReplies.h"
#include "testkit/DemoPokerZoneReplies.h"
#include "testkit/DemoRaceCommunityReplies.h"
#include "testkit/DemoRaceReplies.h"
#include "testkit/DemoSocialReplies.h"
#include "testkit/DemoSocialTalkReplies.h"
#include "testkit/DemoTablePanelsReplies.h"
#include "testkit/DemoTableSocialReplies.h"
#include "testkit/DemoWeb.h"
#include "testkit/TestBankPeer.h"
#include "testkit/TestCertificates.h"
#include "testkit/TestGateway.h"

namespace pc {

namespace {

constexpr double kMaxSeconds = 86400;
// The demo ends with its player's last step; its road (the opening's five seconds, the language
// file, the patch list and the patch screen to the login screen, then the login, the lobby, the
// game's patch and modules, the entry into the game, the lobby's screens, a poker table with one
// hand, whose result the table shows for its 20 s wait, a dice round and a race table to its close
// of betting) takes about a hundred seconds with the table's panels, effects and the dice lobby's
// plug-ins, and the race with its replay about forty more (its timetable is fixed: a 9.7 s
// opening, 22.3 s of race, 6 s of finish, then the replay). The bound is on the player's clock
// (PlayerMs), which slows with the client's frames on a loaded machine; a run that has not
// finished by it stopped short.
constexpr double kDemoSeconds = 240;
// The dice table's own betting seconds until the server names others: a person's betting window.
constexpr int32_t kPersonDiceBetSeconds = 15;
// The client's own screens, carried in its install folder as the app carries its own library.
// Each is built when a name of it is first asked for, with those before it: the shell makes the
// chat's views at its start, so they come before the lobby's (no name is in both).
constexpr const char* kShellPackages[] = {"main_shell",    "login",         "patch_ui",
                                          "lobby_rewards", "chat_screens",  "lobby_infobar",
                                          "lobby_profile", "lobby_bank",    "lobby_store",
                                          "lobby_social"};
constexpr int32_t kMaxPingSeconds = 3600;
constexpr int32_t kMinStageSide = 100;
constexpr int32_t kMaxStageSide = 8192;

struct OptionInfo {
    std::string_view name, value, help;
};
constexpr OptionInfo kOptions[] = {
    {"--demo", "", "start the demo world on 127.0.0.1 (gateway, web, patch) and connect to it"},
    {"--seconds", "S",
     "run for S seconds, above 0 and at most 86400 (default 6; with --demo until its last step)"},
    {"--stage", "WxH",
     "the stage's size in pixels, each 100 to 8192 (default 960x540), as a phone's screen"},
    {"--ping-seconds", "N",
     "keep-alive interval in whole seconds, 1 to 3600 (default Config.txt's; 1 with --demo)"},
    {"--package", "NAME", "show the clip package NAME above the root object"},
    {"--snapshot", "FILE",
     "write a PNG of the stage at the end; relative to the current folder, which must exist"},
    {"--snapshot-at", "TEXT",
     "with --snapshot: end the run and take the picture when it first prints a line holding TEXT"},
    {"--outline", "", "in the snapshot, draw a green box and the name of every clip"},
    {"--verbose", "", "print the client's whole debug stream as well"},
    {"--window", "",
     "show the stage in a window: the mouse is touch, Escape the back key, Backspace backspace; "
     "runs until the window is closed unless --seconds is given"},
    {"--mute", "", "with --window, play no sound"},
    {"--phone", "OS",
     "run the client as an android phone or an ios phone (iPhone) over the phone-service fakes"},
    {"--storage", "DIR", "keep the device's storage in DIR, across runs (default: the program's; "
                         "a new one per demo run)"},
    {"--store-ledger", "FILE",
     "with --demo, the store operator keeps its ledger of credited purchases in FILE"},
    {"--help", "", "print this list and exit"},
};

const OptionInfo* FindOption(std::string_view name) {
    for (const OptionInfo& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

// A decimal number only: an optional sign, digits and an optional fraction ("2", "2.5", ".5");
// no blanks, exponents, hexadecimal, "inf" or "nan".
std::optional<double> ParseNumber(const std::string& text) {
    const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (size_t i = sign; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    // from_chars takes a minus but no plus.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return v;
}

// The CPU time this thread has used since it began, in ms (sleeps and waits cost none).
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string Millis(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

// "WxH", each a whole number.
std::optional<std::pair<int32_t, int32_t>> ParseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return std::nullopt;
    auto whole = [](std::string_view part) -> std::optional<int32_t> {
        if (part.empty() || part.size() > 6) return std::nullopt;
        int32_t v = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const auto w = whole(std::string_view(text).substr(0, x));
    const auto h = whole(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

std::optional<int32_t> ParseWhole(const std::string& text) {
    int32_t v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (!text.empty() && text[0] == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != last) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return kMaxPingSeconds + 1;
    return v;
}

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

// The demo gateway echoes each keep-alive's send time, as the real gateway does.
void ScriptDemoGateway(testkit::TestGateway& gateway,
                       const std::function<void(const std::string&, const std::string&)>& seen) {
    gateway.onPacket("CLT2SVR_REQ_PING", [seen](const rt::Json& packet) {
        rt::Json reply = {{"proto", "SVR2CLT_RSP_PING"}, {"seq_check", packet.value("seq", 0)}};
        seen(packet.value("proto", ""), reply["proto"].get<std::string>());
        return std::vector<std::string>{reply.dump()};
    });
}

// The demo servers take free ports, so every environment's web and patch hosts are pointed at
// them in place of the fixed demo ports the file names.
void PointHostsAtDemo(rt::Json& settings, const testkit::DemoWeb& demo) {
    auto hostPort = [](std::string url) {
        const size_t scheme = url.find("://");
        return scheme == std::string::npos ? url : url.substr(scheme + 3);
    };
    const std::string web = hostPort(demo.webHost());
    const std::string patch = hostPort(demo.patchHost());
    auto hosts = settings.find("hosts");
    if (hosts == settings.end() || !hosts->is_object()) return;
    for (auto& [env, roles] : hosts->items()) {
        if (!roles.is_object()) continue;
        roles["web"] = {{"wan", web}, {"lan", web}};
        roles["patch"] = {{"wan", patch}, {"lan", patch}};
    }
    // ---- chat screens: the emoticons come from one host in every environment; the demo's
    // patch host stands in for it.
    if (auto paths = settings.find("paths"); paths != settings.end() && paths->is_object())
        (*paths)["sChatFaceHost"] = patch + testkit::DemoWeb::kPatchPrefix;
    // ---- end of chat screens
}

// Empty when a file can be made in `folder` (made first when missing), else why not.
std::string WritableFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec.message();
    const std::filesystem::path probe = folder / ".pc-write-check";
    {
        std::ofstream file(probe, std::ios::binary | std::ios::trunc);
        if (!(file << "x") || !file.flush()) return "no file can be made in it";
    }
    std::filesystem::remove(probe, ec);
    return {};
}

// The first key the run needs that the settings lack (dotted, as "hosts.OL.web.wan"), or empty:
// the environment's web and patch hosts and the keys of the login and of signed web requests.
// Without them the start-up would only fail later, far from the cause.
std::string LackingSetting(const rt::Json& settings, const std::string& env) {
    auto text = [&settings](const std::vector<std::string>& path) {
        const rt::Json* at = &settings;
        for (const std::string& key : path) {
            if (!at->is_object()) return false;
            auto it = at->find(key);
            if (it == at->end()) return false;
            at = &*it;
        }
        return at->is_string() && !at->get<std::string>().empty();
    };
    const std::vector<std::vector<std::string>> needed = {
        {"hosts", env, "web", "wan"},
        {"hosts", env, "patch", "wan"},
        {"secrets", "sWebSignSalt"},
        {"secrets", "sLoginHandshakeSalt"},
        {"secrets", "rsaKey", "currentModulus"},
        {"secrets", "rsaKey", "currentEXP"},
    };
    for (const auto& path : needed) {
        if (text(path)) continue;
        std::string dotted;
        for (const std::string& key : path) dotted += (dotted.empty() ? "" : ".") + key;
        return dotted;
    }
    return {};
}

// The pc build's root: the shell's root object, with what the run reports on in view.
class PcRoot : public app::Main {
public:
    PcRoot(std::shared_ptr<OrbParam> orbParam, std::function<void(const std::string&)> echo)
        : app::Main(std::move(orbParam)), echo_(std::move(echo)) {}

    void bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                           int32_t iBtnMode, const rt::Value& mData, bool bQuickClose,
                           const rt::Callback& fn) override {
        if (bShow) {
            ++boxesShown;
            if (onBox) onBox(sType, sMeg);
        }
        app::Main::bcSetMegBoxStatus(bShow, sType, sMeg, iBtnMode, mData, bQuickClose, fn);
    }
    // With --verbose every line reaches the console, also when the build's log echoes none.
    // Every line also shows which work the start-up is in, however briefly it stays there.
    void bcShowDebugMeg(const std::string& sMeg) override {
        app::Main::bcShowDebugMeg(sMeg);
        const auto& log = bc_g_mDebugLog;
        if (echo_ && !(log && log->g_bDebugMeg && log->g_bOpenTrace)) echo_(sMeg);
        // A patch file the storage did not take: the downloader's reason names the file's path.
        constexpr std::string_view kPatchFail = "Proc == PatchFileFail : ";
        constexpr std::string_view kWriteError = "\u5BEB\u6A94\u932F\u8AA4 = ";  // "write error"
        if (onStorageFault && sMeg.find(kPatchFail) != std::string::npos) {
            const size_t at = sMeg.find(kWriteError);
            const size_t end = sMeg.find("&2=");
            if (at != std::string::npos && end != std::string::npos && end > at)
                onStorageFault(sMeg.substr(at + kWriteError.size(), end - at - kWriteError.size()));
        }
        NoteWork();
        if (onLine) onLine(sMeg);
    }
    bool DebugViewReadsLines() const override { return true; }
    // Every debug line, in order (the store's part of the run watches the recovery's answer).
    std::function<void(const std::string&)> onLine;
    void NoteWork() {
        const std::string& work = bc_g_mGCTParam ? bc_g_mGCTParam->sNowWorkName : lastWork_;
        if (work == lastWork_) return;
        lastWork_ = work;
        if (onWork && !work.empty()) onWork(work);
    }

    int boxesShown = 0;
    std::function<void(const std::string&)> onWork;
    std::function<void(const std::string&, const std::string&)> onBox;
    std::function<void(const std::string&)> onStorageFault;

private:
    std::function<void(const std::string&)> echo_;
    std::string lastWork_;
};

}  // namespace

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
    ParsedArgs r;
    Options& o = r.options;
    bool secondsGiven = false;
    auto bad = [&r](std::string line) {
        r.error = std::move(line);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionInfo* info = FindOption(a);
        if (!info) return bad("unknown option " + a + " (pc --help lists the options)");
        std::string value;
        if (!info->value.empty()) {
            // A following option is not a value: "--seconds --demo" lacks its number.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
                return bad("option " + a + " needs a value " + std::string(info->value));
            value = args[++i];
        }
        if (a == "--seconds") {
            std::optional<double> v = ParseNumber(value);
            if (!v) return bad("option --seconds: " + value + " is not a number");
            if (!std::isfinite(*v) || *v <= 0 || *v > kMaxSeconds)
                return bad("option --seconds: " + value + " is out of range (above 0, at most " +
                           std::to_string(static_cast<int>(kMaxSeconds)) + ")");
            o.seconds = *v;
            secondsGiven = true;
        } else if (a == "--ping-seconds") {
            std::optional<int32_t> v = ParseWhole(value);
            if (!v) return bad("option --ping-seconds: " + value + " is not a whole number");
            if (*v < 1 || *v > kMaxPingSeconds)
                return bad("option --ping-seconds: " + value + " is out of range (1 to " +
                           std::to_string(kMaxPingSeconds) + ")");
            o.pingSeconds = *v;
        } else if (a == "--stage") {
            const auto size = ParseSize(value);
            if (!size) return bad("option --stage: " + value + " is not a size WxH (as 812x375)");
            if (size->first < kMinStageSide || size->first > kMaxStageSide ||
                size->second < kMinStageSide || size->second > kMaxStageSide)
                return bad("option --stage: " + value + " is out of range (each side " +
                           std::to_string(kMinStageSide) + " to " + std::to_string(kMaxStageSide) +
                           ")");
            o.stageWidth = size->first;
            o.stageHeight = size->second;
        } else if (a == "--snapshot") {
            o.snapshot = value;
        } else if (a == "--snapshot-at") {
            o.snapshotAt = value;
        } else if (a == "--package") {
            o.package = value;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--outline") {
            o.outline = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--phone") {
            if (value != "android" && value != "ios")
                return bad("option --phone: " + value + " is not android or ios");
            o.phone = value;
        } else if (a == "--storage") {
            o.storage = value;
        } else if (a == "--store-ledger") {
            o.storeLedger = value;
        }
    }
    if (!o.snapshotAt.empty() && o.snapshot.empty())
        return bad("option --snapshot-at needs --snapshot FILE, the picture it takes");
    o.secondsGiven = secondsGiven;
    // The demo shows a few pings within its few seconds.
    if (o.demo && o.pingSeconds == 0) o.pingSeconds = 1;
    if (o.demo && !secondsGiven) {
        o.seconds = kDemoSeconds;
        o.endWithSteps = !o.window;
    }
    // A person at the window decides when the run ends.
    if (o.window && !secondsGiven) o.seconds = kMaxSeconds;
    return r;
}

std::string HelpText() {
    std::string text = "usage: pc [options]\n";
    for (const OptionInfo& o : kOptions) {
        std::string head = "  " + std::string(o.name);
        if (!o.value.empty()) head += " " + std::string(o.value);
        head.resize(std::max<size_t>(head.size() + 1, 22), ' ');
        text += head + std::string(o.help) + "\n";
    }
    return text;
}

// ---- one run ------------------------------------------------------------------------------------

struct PcRun::World {
    World(std::shared_ptr<rt::Clock> clock, const Options& options, Script& script)
        : loop(std::move(clock)),
          stage(options.stageWidth, options.stageHeight, &loop),
          mixer(loop),
          demo(loop, stage, mixer, store),
          player(script, demo, options.demo, options.window) {}

    rt::EventLoop loop;
    rt::Stage stage;
    rt::SoundMixer mixer;
    rt::NativeBridge bridge;
    rt::Console::Sink previousSink;
    rt::Json settings = rt::Json::object();
    std::shared_ptr<OrbParam> orbParam = std::make_shared<OrbParam>();
    std::filesystem::path snapshot;

    // The demo world; the gateway's thread ends before the loop it posts to and the count it
    // keeps.
    std::atomic<int> pingsAnswered{0};
    std::unique_ptr<testkit::TestGateway> gateway;
    std::unique_ptr<testkit::DemoWeb> demoWeb;
    DemoStore store;  // the store's part: the operator's web and the recovery's answer
    std::filesystem::path demoCertificates;  // the demo's own authority, trusted for this run

    std::shared_ptr<PcRoot> root;
    std::shared_ptr<rt::Loader> shown;
    std::string packageAddress;

    bool ready = false;
    bool exited = false;  // the application exited (the window was closed)
    bool packageShown = false;
    // The start-up's works as they went by, and what the patch screen wrote.
    std::vector<std::string> works;
    bool loginShown = false;
    double startCpuMs = 0;  // the main thread's CPU when the run started
    double demoCpuMs = 0;   // the main thread's CPU spent setting up the demo world
    // Says why a shell package could not be read, when one is built after start-up.
    std::shared_ptr<std::function<void(const std::string&)>> packageReport;
    bool buttonTold = false;
    int32_t patchedVersion = 0;
    // The scripted player's roads, and the demo world it plays against.
    PlayerState demo;
    Player player;

    // Last, so that it closes before anything it draws goes.
    std::unique_ptr<StageWindow> window;
};

PcRun::PcRun(Options options, Folders folders, std::shared_ptr<rt::Clock> clock, std::ostream& out,
             WindowOpener openWindow)
    : options_(std::move(options)),
      folders_(std::move(folders)),
      clock_(std::move(clock)),
      out_(out),
      openWindow_(std::move(openWindow)) {}

PcRun::~PcRun() {
    if (!world_) return;
    rt::Application::current().setExitHandler(nullptr);
    rt::BitmapData::setDrawHandler({});
    if (world_->gateway) {
        testkit::DemoModules::onZoneListAsked = nullptr;
        testkit::DemoModules::onZoneList = nullptr;
    }
    world_->window.reset();
    if (world_->root && world_->root->parent()) world_->stage.removeChild(world_->root.get());
    // The console stays quiet until the last of the run's objects is gone.
    rt::Console::Sink previous = world_->previousSink;
    const std::filesystem::path certificates = world_->demoCertificates;
    world_.reset();
    rt::Console::setSink(previous);
    if (!certificates.empty()) {
        rt::URLLoader::setExtraCaFile({});
        std::error_code ec;
        std::filesystem::remove_all(certificates, ec);
    }
}

void PcRun::Say(const std::string& line) {
    out_ << "pc: " << line << "\n" << std::flush;
    // The picture asked for at a line: the run ends where the line was said, as --seconds ends it.
    if (!options_.snapshotAt.empty() && !snapshotAtSaid_ && !done_ &&
        line.find(options_.snapshotAt) != std::string::npos) {
        snapshotAtSaid_ = true;
        done_ = true;
        if (world_) world_->loop.quit();
    }
}

testkit::TestGateway* PcRun::DemoGatewayPeer() {
    return world_ ? world_->gateway.get() : nullptr;
}

testkit::DemoWeb* PcRun::DemoWebPeer() {
    return world_ ? world_->demoWeb.get() : nullptr;
}

rt::Stage* PcRun::RunStage() {
    return world_ ? &world_->stage : nullptr;
}

void PcRun::Stop(int signal) {
    Fail(std::string("stopped by ") + (signal == SIGINT ? "SIGINT (Ctrl-C)" : "SIGTERM"));
}

void PcRun::Fail(std::string reason) {
    if (failure_.empty()) failure_ = std::move(reason);
    done_ = true;
    if (world_) world_->loop.quit();
}

rt::EventLoop& PcRun::Loop() {
    return world_->loop;
}

app::Main* PcRun::Root() {
    return world_ ? world_->root.get() : nullptr;
}

bool PcRun::ReadSettings() {
    const std::filesystem::path file = folders_.install / "build_settings.json";
    const std::string unusable = "the build settings file " + file.string() + " is unusable";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(unusable + " (it cannot be read)");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto note = [&why](std::string_view l) {
        if (why.empty()) why = std::string(l);
    };
    world_->settings = OrbParam::ParseBuildSettings(text.str(), note);
    if (!why.empty()) {
        Fail(unusable + " (it is not a JSON object)");
        return false;
    }
    // Looked for in the file as written, before the demo's hosts go in.
    const rt::Json written = world_->settings;
    if (world_->demoWeb) PointHostsAtDemo(world_->settings, *world_->demoWeb);
    // The record is final before the root object copies its switches.
    if (!world_->orbParam->LoadBuildSettings(world_->settings, rt::Device::os(), note)) {
        Fail(unusable + " (" + why + ")");
        return false;
    }
    if (const std::string lacking = LackingSetting(written, world_->orbParam->sActiveEnv);
        !lacking.empty()) {
        Fail(unusable + " (it lacks " + lacking + ")");
        return false;
    }
    const OrbParam& p = *world_->orbParam;
    Say("build settings read: environment " + p.sActiveEnv + ", web host " + p.sWebIP +
        ", patch host " + p.sPatchIP + (p.bDebugLog ? ", debug log on" : ", debug log off"));
    return true;
}

bool PcRun::Start() {
    const double startCpuMs = ThreadCpuMs();
    Script& script = *this;
    world_ = std::make_unique<World>(clock_, options_, script);
    World& w = *world_;
    w.startCpuMs = startCpuMs;
    // The run's own lines are what a person follows; the debug stream only when asked for.
    w.previousSink =
        rt::Console::setSink(options_.verbose ? rt::Console::Sink([this](std::string_view l) {
            out_ << l << "\n" << std::flush;
        })
                                              : rt::Console::Sink([](std::string_view) {}));

    rt::Paths::setInstallRoot(folders_.install);
    // The desktop's root is the folder that holds the program's folder, as on a desktop install.
    rt::Paths::setDesktopRoot(folders_.install.parent_path().parent_path());
    rt::Paths::setStorageRoot(folders_.storage);
    rt::Device::setPlatform(options_.phone == "android" ? rt::Device::Platform::Android
                            : options_.phone == "ios"   ? rt::Device::Platform::Ios
                                                        : rt::Device::Platform::Pc);
    rt::Navigation::setPrintToConsole(true);
    w.stage.setFrameRate(30);
    // Pictures drawn from the display list (a card's slide snapshot) are painted as the stage is,
    // not sampled pixel by pixel.
    rt::installBitmapDrawHandler();
    rt::FakeServices::installAll(w.bridge);

    // The device's storage takes the patch files, the settings and the keychain: a folder that
    // cannot be written stops the run at once, named, instead of a patch bar that never moves.
    if (std::string why = WritableFolder(folders_.storage); !why.empty()) {
        Fail("the storage folder " + folders_.storage.string() + " cannot be written (" + why +
             ")");
        return false;
    }
    // A snapshot goes where the caller said; its folder must be there already.
    if (!options_.snapshot.empty()) {
        w.snapshot = folders_.caller / options_.snapshot;
        const std::filesystem::path folder = w.snapshot.parent_path();
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            Fail("the snapshot failed: there is no folder " + folder.string());
            return false;
        }
    }

    LoadShellPackages();
    // The demo world's set-up runs on this thread: its cost is counted apart from the client's.
    double demoFrom = ThreadCpuMs();
    if (options_.demo) {
        w.gateway = std::make_unique<testkit::TestGateway>();
        w.demo.gateway = w.gateway.get();
        // Runs on the gateway's thread: it touches only the count and the loop's post.
        World* world = &w;
        ScriptDemoGateway(
            *w.gateway, [this, world](const std::string& sent, const std::string& reply) {
                ++world->pingsAnswered;
                world->loop.post([this, sent, reply] {
                    Say("packet: the client sent " + sent + ", the gateway answered " + reply);
                });
            });
        // The client speaks https only; the demo's servers carry a certificate of the run's own
        // authority, which this run alone trusts.
        static std::atomic<int> serial{0};
        const std::filesystem::path temp =
            folders_.temp.empty() ? std::filesystem::temp_directory_path() : folders_.temp;
        w.demoCertificates =
            temp / ("pc-demo-tls-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        const testkit::TestCertificates certs =
            testkit::TestCertificates::make(w.demoCertificates, {"localhost"});
        rt::URLLoader::setExtraCaFile(certs.caFile);
        w.demoWeb =
            std::make_unique<testkit::DemoWeb>(folders_.install / "packages", certs.serverFiles());
        Say("demo world up: gateway 127.0.0.1:" + std::to_string(w.gateway->port()) + ", web " +
            w.demoWeb->webHost() + ", patch " + w.demoWeb->patchHost());
    }
    InstallDemoStore(w.store, options_.phone, options_.storeLedger, w.bridge, w.demoWeb ? &w.demoWeb->web() : nullptr);
    w.demoCpuMs += ThreadCpuMs() - demoFrom;
    if (!ReadSettings()) return false;
    // The demo world's login service and gateway answer the account login with the build's key.
    demoFrom = ThreadCpuMs();
    if (w.gateway) {
        testkit::DemoLoginSettings& login = w.demo.login;
        login.sGatewayPublicKey = w.orbParam->Secrets().rsaKey.currentModulus;
        login.sClientExponent = w.orbParam->Secrets().rsaKey.currentEXP;
        // ---- bank: the service menu shows its bank button from level 3, to the scripted player
        // and to a person at a window alike.
        login.iPlayerLevelID = 3;
        // ---- end of bank
        // One balance for the whole world: the lobby, dice and race servers share it.
        login.wallet = std::make_shared<testkit::DemoWallet>(login.iCoin);
        testkit::DemoGateway::InstallLogin(w.demoWeb->web(), *w.gateway, login);
    }
    w.demoCpuMs += ThreadCpuMs() - demoFrom;

    auto echo = options_.verbose ? std::function<void(const std::string&)>(
                                       [this](const std::string& l) { out_ << l << "\n"; })
                                 : std::function<void(const std::string&)>();
    w.root = std::make_shared<PcRoot>(w.orbParam, echo);
    // A box on the screen is a word to the person there; the console says it too.
    w.root->onBox = [this](const std::string& type, const std::string& text) {
        // One console line, also for a box of several lines.
        std::string line = text;
        for (size_t at = line.find_first_of("\r\n"); at != std::string::npos;
             at = line.find_first_of("\r\n", at))
            line.replace(at, 1, " / ");
        Say("message box " + type + ": " + line);
    };
    w.root->onStorageFault = [this](const std::string& why) {
        Say("patch: a file could not be written into the storage folder " +
            folders_.storage.string() + ": " + why);
    };
    w.store.root = w.root.get();
    w.demo.root = w.root.get();
    w.root->onLine = [this](const std::string& line) { NoteDemoStoreLine(world_->store, line); };
    w.root->onWork = [this](const std::string& work) {
        world_->works.push_back(work);
        Say("work: " + work);
    };
    demoFrom = ThreadCpuMs();
    if (w.demoWeb) InstallDemoLobbyWorld();
    w.demoCpuMs += ThreadCpuMs() - demoFrom;
    w.stage.addChild(w.root);
    // A phone's screen settles after its turn before the design is fitted; a window has its
    // size from the first frame, so the start runs at once and the opening shows then.
    if (options_.window) {
        w.root->bc_g_mGCTParam->iMobileResizeTimeMax = 0;
        w.root->bcDetectMobileSize();
    }
    Say("client core starting: reading Config.txt");
    if (!options_.package.empty()) ShowPackage();

    w.stage.addEventListener(rt::Event::RESIZE, [this](rt::Event&) { FitToStage(); });
    w.loop.addFrameHandler([this] { WatchFrame(); });
    if (!options_.endWithSteps) {
        w.loop.setTimeout(
            [this] {
                done_ = true;
                world_->loop.quit();
            },
            static_cast<int64_t>(options_.seconds * 1000));
    }
    // Closing the window exits the application, which ends the run.
    rt::Application::current().setExitHandler([this](int32_t code) {
        world_->exited = true;
        Say("the application exited (code " + std::to_string(code) + ")");
        done_ = true;
        world_->loop.quit();
    });
    if (options_.window && !OpenWindow()) return false;
    return true;
}

// The demo world's lobby, in one place: the lobby files of the patch list (with the demo game
// menu), the demo games' files on the patch host, the gateway's answers to the lobby's packets
// and the demo module classes. Further demo-world installs for the lobby belong here, after
// these, since a later rule for a packet replaces an earlier one.
void PcRun::InstallDemoLobbyWorld() {
    World& w = *world_;
    const std::filesystem::path packages = folders_.install / "packages";
    const std::filesystem::path languageZip =
        folders_.install / "patch" / testkit::DemoWeb::kLobbyFolder / "LangMsgIOS.zip";
    w.demoWeb->ServeLobbyStartUp(languageZip, w.root->bc_g_mGCTParam->sClientVer,
                                 w.orbParam->sGameTypeWeb,
                                 testkit::DemoGames::LobbyPatchFiles(packages));
    // The client's own module folder: the demo patch host lays the games out as the client reads.
    const std::string& moduleFolder = w.orbParam->sGameSWFPath;
    const std::filesystem::path pokerLanguageZip =
        folders_.install / "patch" / "TXH" / "TH" / "IosLangMsg.zip";
    const std::filesystem::path diceLanguageZip =
        folders_.install / "patch" / "TRIDIE" / "TH" / "IosLangMsg.zip";
    const std::filesystem::path raceLanguageZip =
        folders_.install / "patch" / "IOSEQNTW" / "TH" / "IosLangMsg.zip";
    testkit::DemoGames::Serve(*w.demoWeb, packages, languageZip, moduleFolder, pokerLanguageZip,
                              diceLanguageZip, raceLanguageZip);
    // The lobby's entry packets are answered for the player who logged in.
    testkit::DemoLobbyWorld lobby;
    lobby.iHstID = w.demo.login.iPlayerId;
    lobby.sNickname = w.demo.login.sNickname;
    lobby.iCoin = w.demo.login.iCoin;
    lobby.wallet = w.demo.login.wallet;
    // The road to a poker table is the poker zone's: no table is running.
    lobby.iReenterTable = -1;
    testkit::ScriptDemoLobbyReplies(*w.gateway, lobby);
    w.demo.pokerTable.iPlayerID = w.demo.login.iPlayerId;
    w.demo.pokerTable.iCoin = w.demo.login.iCoin;
    w.demo.pokerTable.wallet = w.demo.login.wallet;
    w.demo.cardChoice = testkit::ScriptDemoTableReplies(*w.gateway, w.demo.pokerTable);
    // Table panels: the stand-up and the second sit of the panels' visit.
    testkit::ScriptDemoTablePanelReplies(*w.gateway, w.demo.pokerTable);
    // The table view's side show: gifts, moods, talk, the raid, the player card and weekly lists.
    testkit::ScriptDemoTableSocialReplies(*w.gateway, w.demo.pokerTable);
    // The dice game's zones, tables and table snapshot; poker's shared names still answer poker.
    // A person bets in the table's own default window; the scripted player keeps the short one.
    if (options_.window) w.demo.dice.iBetTime = kPersonDiceBetSeconds;
    testkit::ScriptDemoDiceReplies(*w.gateway, lobby, testkit::DemoTableWorld{}, w.demo.dice);
    // The poker zones over the rules before them; their join starts the demo's poker table.
    testkit::ScriptDemoPokerZoneReplies(*w.gateway, w.demo.pokerTable);
    w.demo.diceLobby = lobby;
    // The race game's zones, grant, snapshot, betting-open and stakes; dice's and poker's stay.
    w.demo.raceBook = testkit::ScriptDemoRaceReplies(*w.gateway, lobby, testkit::DemoTableWorld{}, {}, w.demo.race);
    // The poker zone's tournament and guild-war zones and its vault, over every rule before them.
    w.demo.pokerSide.races = testkit::DemoPokerRaces(w.loop.clock(), w.loop.clock().wallMs());
    testkit::ScriptDemoPokerZoneSideReplies(*w.gateway, w.demo.pokerSide);
    w.demo.shortTables = testkit::DemoShortTables(w.demo.pokerSide);
    testkit::ScriptDemoShortTables(*w.gateway, w.demo.pokerTable, w.demo.shortTables);
    // ---- bank: the demo gateway plays the bank; its player has the demo world's password.
    w.demo.bankPeer = std::make_unique<testkit::TestBankPeer>(*w.gateway);
    w.demo.bankPeer->SetPlayer(w.demo.login.iPlayerId);
    w.demo.bankPeer->SetPassword(w.demo.login.iPlayerId, "enter_bank", kDemoBankPassword);
    testkit::TestBankPeer::Account bankAccount;
    bankAccount.iCoin = w.demo.login.iCoin;
    bankAccount.wallet = w.demo.login.wallet;
    w.demo.bankPeer->SetAccount(bankAccount);
    // The demo's friends, so "Send to friend" lists someone: the friend who invites the player and
    // offers coins, the guild's talker (a friend and a member) and the friend of the bank's offer.
    w.demo.bankPeer->SetReceivers({{5001, "Somchai", 1}, {5006, "Malee", 3}, {5009, "DemoFriend", 1}});
    // ---- end of bank
    testkit::InstallDemoLobbyRewards(*w.demoWeb, *w.gateway);
    testkit::InstallDemoLobbyProfile(*w.demoWeb);
    // The race table's community: the zone's players, the rank boards, the invitation code.
    testkit::ScriptDemoRaceCommunityReplies(*w.gateway, *w.demoWeb);
    // The dice lobby's mission prize, over the lobby's player record.
    testkit::ScriptDemoMissionPrize(*w.gateway, lobby);
    // Chat screens: the guild's history pages and the emoticons its lines show.
    testkit::ScriptDemoChatReplies(*w.gateway);
    for (const char* face : {"f1.pkg", "f2.pkg", "f3.pkg"})
        w.demoWeb->ServePatchFile(std::string(testkit::DemoWeb::kPatchPrefix) + "VAZider/" + face,
                                  folders_.install / "patch" / "VAZider" / face, "image/png");
    // The chat service behind the relay envelope, over whatever the envelope answered before.
    w.demo.socialTalkWorld.sNickname = w.demo.login.sNickname;
    testkit::ScriptDemoSocialTalkReplies(*w.gateway, w.demo.socialTalkWorld);
    // The lobby's social window: friends, rank rows and the gift pool over the rules before them;
    // the invitation-code service and the friends' avatars on the demo web servers.
    testkit::ScriptDemoSocialReplies(*w.gateway);
    testkit::InstallDemoSocialWeb(*w.demoWeb,
                                  (folders_.install / "patch" / "OrbImage" / "personal_images" / "th").string());
    testkit::DemoModules::Register();
    testkit::DemoModules::onZoneListAsked = [this](const std::string& game) {
        if (!world_ || !world_->demo.enteredGame.empty()) return;
        world_->demo.enteredGame = game;
        Say("lobby: the game " + game + " is entered: its zone module was asked for the zone list");
    };
    testkit::DemoModules::onZoneList = [this](const std::string& game, size_t zones) {
        if (!world_ || !world_->demo.zoneList.empty()) return;
        world_->demo.zoneList =
            std::to_string(zones) + " zone" + (zones == 1 ? "" : "s") + " of " + game;
        Say("zone: the gateway's zone list shows " + world_->demo.zoneList);
    };
}

// The client fits its screens to the stage at start-up (a phone's screen keeps its size). A
// desktop window can be resized later: the design is then fitted to the new stage afresh and
// each screen fits itself to it, as it would have at a start on a stage of that size.
void PcRun::FitToStage() {
    World& w = *world_;
    if (!w.root) return;
    w.root->FitScreensToStage(w.stage.stageWidth(), w.stage.stageHeight());
}

bool PcRun::OpenWindow() {
    World& w = *world_;
    if (!openWindow_) {
        Fail("the window failed: this program was built without the window library");
        return false;
    }
    std::string error;
    WindowSetup setup{w.stage, w.loop, options_.outline, options_.mute ? nullptr : &w.mixer,
                      [this](const std::string& line) { Say(line); }};
    w.window = openWindow_(setup, error);
    if (!w.window) {
        Fail("the window failed: " + error);
        return false;
    }
    // What the person at the window did, as the stage heard it.
    // While an input field has the focus a key is typing into it (a password too): the line names
    // the field, never the key.
    w.stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) {
        auto* field = dynamic_cast<rt::TextField*>(world_->stage.focus());
        if (field && field->type() == rt::TextFieldType::INPUT)
            Say("key down in the input field " + field->name());
        else
            Say("key down: " + std::to_string(e.as<rt::KeyboardEvent>()->keyCode));
    });
    w.stage.addEventListener(rt::Event::RESIZE, [this](rt::Event&) {
        Say("screen size: " + std::to_string(world_->stage.stageWidth()) + " x " +
            std::to_string(world_->stage.stageHeight()));
    });
    Say("window open: " + std::to_string(w.stage.stageWidth()) + " x " +
        std::to_string(w.stage.stageHeight()));
    return true;
}

void PcRun::ShowPackage() {
    World& w = *world_;
    // The package is data only: its symbols become display objects (or registered classes).
    w.shown = std::make_shared<rt::Loader>();
    w.shown->setName("PackageView");
    const std::string file = options_.package + ".pkg";
    w.packageAddress = w.demoWeb ? w.demoWeb->patchHost() + testkit::DemoWeb::kPatchPrefix + file
                                 : "app:/packages/" + file;
    auto& info = w.shown->contentLoaderInfo();
    info.addEventListener(rt::Event::COMPLETE, [this](rt::Event&) {
        world_->packageShown = true;
        if (auto content = world_->shown->content()) ListenToButtons(*content);
        Say("screen shown: the package " + options_.package + " from " + world_->packageAddress);
    });
    auto failed = [this](rt::Event& e) {
        Fail("the package failed: " + options_.package + " from " + world_->packageAddress + ": " +
             e.as<rt::ErrorEvent>()->text);
    };
    info.addEventListener(rt::ErrorEvent::IO_ERROR, failed);
    info.addEventListener(rt::ErrorEvent::SECURITY_ERROR, failed);
    // While the demo's player plays the client the package is a view above it, not a cover: the
    // presses reach the client's screens through it.
    if (options_.demo && !options_.window) {
        w.shown->setMouseEnabled(false);
        w.shown->setMouseChildren(false);
    }
    w.stage.addChild(w.shown);
    w.shown->load(rt::URLRequest(w.packageAddress));
}

void PcRun::LoadShellPackages() {
    // A package is built when a screen first asks for one of its names: the login screen needs
    // only a few of them. What cannot be read is said by the run that reads it, while it lasts.
    world_->packageReport = std::make_shared<std::function<void(const std::string&)>>(
        [this](const std::string& line) { Say(line); });
    const std::weak_ptr<std::function<void(const std::string&)>> report = world_->packageReport;
    for (const char* name : kShellPackages) {
        const std::filesystem::path file =
            folders_.install / "packages" / (std::string(name) + ".pkg");
        std::ifstream in(file, std::ios::binary);
        auto bytes = std::make_shared<const std::vector<uint8_t>>(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The manifest read for the names is kept for the build, which so unpacks it once.
        std::shared_ptr<rt::PackageReader::Manifest> manifest;
        if (auto read = rt::PackageReader::readManifest(*bytes))
            manifest = std::make_shared<rt::PackageReader::Manifest>(std::move(*read));
        auto add = [bytes, manifest, file, report](rt::ApplicationDomain& domain) {
            try {
                // A name already defined keeps its first definition, so a second run adds
                // nothing.
                domain.addPackage(manifest ? rt::PackageReader::readPacked(*bytes, *manifest)
                                           : rt::PackageReader::readPacked(*bytes));
            } catch (const std::exception& e) {
                if (auto say = report.lock())
                    (*say)("the client's screens " + file.string() + " could not be read: " +
                           e.what());
            }
        };
        auto& application = *rt::ApplicationDomain::application();
        if (manifest)
            application.addPackageWhenNeeded(std::move(manifest->names), std::move(add));
        else
            add(application);  // says at once why it cannot be read
    }
}

bool PcRun::Press(rt::DisplayObject& control) {
    return PressOn(world_->stage, control);
}

bool PcRun::Type(rt::DisplayObject& field, const std::string& text) {
    return TypeOn(world_->stage, field, text);
}

void PcRun::End() {
    if (!options_.endWithSteps) return;
    done_ = true;
    world_->loop.quit();
}









void PcRun::ListenToButtons(rt::DisplayObject& object) {
    if (auto* button = AsButton(object)) {
        const std::string name = button->name();
        button->addEventListener(rt::MouseEvent::CLICK,
                                 [this, name](rt::Event&) { Say("clicked the button " + name); });
    }
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object);
    if (!container) return;
    for (int32_t i = 0; i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i)) ListenToButtons(*child);
}

// Where a person finds a button of the screen in the window, and the colour the client draws
// there, so that a look at the window can be checked against what the client drew.
bool PcRun::TellButtonPlace(rt::DisplayObject& screen) {
    World& w = *world_;
    std::vector<rt::InteractiveObject*> buttons;
    ShownButtons(screen, buttons);
    // The topmost control whose middle a press would reach.
    rt::InteractiveObject* button = nullptr;
    int32_t x = 0, y = 0;
    for (auto it = buttons.rbegin(); it != buttons.rend() && !button; ++it) {
        const rt::Rectangle box = (*it)->getBounds(&w.stage);
        x = static_cast<int32_t>(box.x + box.width / 2);
        y = static_cast<int32_t>(box.y + box.height / 2);
        if (box.width > 0 && Inside(w.stage.hitTarget(x, y), *it)) button = *it;
    }
    // The screen arms its controls once it is up; a later frame looks again.
    if (!button) return false;
    rt::RenderOptions look;
    look.clipBoxes = options_.outline;
    auto picture = rt::renderToBitmap(w.stage, static_cast<int32_t>(w.stage.stageWidth()),
                                      static_cast<int32_t>(w.stage.stageHeight()), look);
    char colour[16];
    std::snprintf(colour, sizeof colour, "0x%06x", picture ? picture->getPixel(x, y) : 0u);
    Say("button " + button->name() + " at " + std::to_string(x) + " " + std::to_string(y) +
        " drawn in " + colour);
    return true;
}

void PcRun::AdvancePlayerClock() {
    const int64_t now = world_->loop.getTimer();
    const double framePeriod = 1000.0 / std::max(world_->loop.frameRate(), 1.0);
    const auto mostPerFrame = static_cast<int64_t>(std::ceil(1.5 * framePeriod));
    if (playerFrameAt_ >= 0) playerMs_ += std::clamp<int64_t>(now - playerFrameAt_, 0, mostPerFrame);
    playerFrameAt_ = now;
}

void PcRun::WatchFrame() {
    World& w = *world_;
    AdvancePlayerClock();
    if (done_ || !w.root) return;
    // The demo's own length is bounded on the player's clock (the --seconds a caller gives is the
    // loop's time, which it asked for).
    if (options_.endWithSteps && static_cast<double>(PlayerMs()) >= options_.seconds * 1000) {
        done_ = true;
        w.loop.quit();
        return;
    }
    if (!w.ready) {
        if (w.root->bcClientIsReady()) {
            w.ready = true;
            Say("client core started: Config.txt applied");
            if (options_.pingSeconds > 0)
                Say("keep-alive every " + std::to_string(options_.pingSeconds) +
                    " s (--ping-seconds), in place of Config.txt's " +
                    std::to_string(w.root->bc_g_mGCTParam->iPingTimerMax) + " s");
        } else if (w.root->boxesShown > 0) {
            const auto& p = *w.root->bc_g_mGCTParam;
            Fail("the configuration could not be read from " + p.sGamePath + p.sConfigName);
            return;
        }
    }
    // The interval the command line asked for holds over the configuration's, also when a
    // re-login applies the configuration again.
    if (w.ready && options_.pingSeconds > 0)
        w.root->bc_g_mGCTParam->iPingTimerMax = options_.pingSeconds;
    w.root->NoteWork();
    // The demo world's server clock is the device's time of day.
    const rt::LocalTime today = w.loop.clock().localTime();
    w.demo.pokerSide.serverSeconds->store(today.hours * 3600 + today.minutes * 60 + today.seconds);
    const std::string& work = w.root->bc_g_mGCTParam->sNowWorkName;
    const int32_t patched = w.root->g_mMainInfo->iPatchVer;
    if (patched != w.patchedVersion) {
        w.patchedVersion = patched;
        Say("patch: the lobby files of version " + std::to_string(patched) + " are written");
    }
    if (!w.loginShown && work == "LoginUI" && w.root->g_mLoginUI_mc &&
        w.root->g_mLoginUI_mc->stage()) {
        w.loginShown = true;
        Say("screen shown: the login screen");
        // What the start-up costs this thread. Sleeping costs nothing, but the frames drawn
        // while the client waits (the network, the screen-fit settle, the opening's minimum
        // time) are counted. Before the run is the program's loading (its libraries and their
        // set-up); the demo world's set-up is the demo's, not the client's.
        const double cpu = ThreadCpuMs();
        const double run = cpu - w.startCpuMs;
        startUpCpuMs_ = run - w.demoCpuMs;
        if (options_.verbose) {
            Say("start-up: the main thread's CPU to the login screen is " + Millis(cpu) +
                " ms since it began, " + Millis(run) + " ms in this run, of which " +
                Millis(w.demoCpuMs) + " ms the demo world's set-up: the client's own " +
                Millis(startUpCpuMs_) + " ms in " + std::to_string(w.loop.frameCount()) +
                " frames");
        }
        if (options_.window) ListenToButtons(*w.root->g_mLoginUI_mc);
    }
    // The scripted player's next steps and the demo world's part (apps/player/): headless it plays
    // (unless a test holds him); at a window the person does.
    w.player.Frame(work, w.loginShown, playerHeld_);
    // Once no loading page covers it, the window shows the login screen itself.
    if (options_.window && w.loginShown && !w.buttonTold &&
        w.root->bc_g_mGCTParam->iLoadingStatus <= 1 && w.root->g_mLoginUI_mc) {
        w.buttonTold = TellButtonPlace(*w.root->g_mLoginUI_mc);
    }
}

namespace {

// What a person sees in each work of the start-up.
std::string WorkScreen(const std::string& work) {
    if (work == "Init") return "the opening";
    if (work == "PatchUI") return "the patch screen";
    if (work == "LoginUI") return "the login screen";
    if (work == "LobbyUI" || work == "BackLobbyUI" || work == "PatchBackLobbyUI")
        return "the lobby";
    if (work == "GameUI") return "a game table";
    return "the start-up's checks";
}

}  // namespace

// A lobby work after the login screen: the login went through.
bool PcRun::ReachedLobby() const {
    const auto& works = world_->works;
    auto login = std::find(works.begin(), works.end(), "LoginUI");
    return login != works.end() && std::any_of(login, works.end(), [](const std::string& work) {
               return WorkScreen(work) == "the lobby";
           });
}

// Where the demo's road stopped short, or empty. At a window the person there plays from the
// login screen on, as far as they like.
std::string PcRun::DemoShortfall() const {
    const World& w = *world_;
    if (!w.loginShown) return "the demo did not reach the login screen";
    if (options_.window) return {};
    if (!ReachedLobby()) return "the demo did not log in";
    return w.player.Shortfall();
}

std::vector<std::string> PcRun::SummaryLines() const {
    const World& w = *world_;
    auto mark = [](bool done) { return done ? std::string("done") : std::string("not reached"); };
    std::vector<std::string> lines;
    std::string furthest;
    lines.push_back("  start-up: " + mark(w.ready) + " (Config.txt read, the client core started)");
    if (w.ready) furthest = "the client core's start-up";
    std::string works;
    for (const std::string& work : w.works) works += (works.empty() ? "" : " > ") + work;
    lines.push_back("  works: " + (works.empty() ? std::string("none") : works));
    const bool lobby = ReachedLobby();
    if (options_.demo) {
        lines.push_back("  patch: " + mark(w.patchedVersion > 0) + " (the demo's lobby files)");
        lines.push_back("  login screen: " + mark(w.loginShown) + " (the demo's public note)");
        lines.push_back("  login: " + mark(lobby) + " (the account route, the demo account)");
        for (const std::string& line : w.player.SummaryLines()) lines.push_back(line);
    }
    if (!w.works.empty() && w.works.back() != "Init")
        furthest = WorkScreen(w.works.back()) + " (work " + w.works.back() + ")";
    if (w.loginShown && !lobby) furthest = "the login screen (work LoginUI)";
    if (!w.demo.enteredGame.empty()) furthest += " with the game " + w.demo.enteredGame + " entered";
    if (!options_.package.empty()) {
        lines.push_back("  screen: " + mark(w.packageShown) + " (the package " + options_.package +
                        ")");
        if (w.packageShown && furthest.rfind("the login", 0) != 0)
            furthest = "the package " + options_.package + " shown";
    }
    lines.push_back("  furthest screen reached: " + (furthest.empty() ? "none" : furthest));
    return lines;
}

int PcRun::Finish() {
    if (!world_ || !world_->root) {
        Say("failed: " + failure_);
        return kExitFailed;
    }
    World& w = *world_;
    if (w.window) {
        w.window.reset();
        Say("window closed");
    }
    // A picture asked for at a line of the start-up stops the run before the configuration is
    // read, as asked.
    if (failure_.empty() && !w.ready && !snapshotAtSaid_)
        failure_ = w.exited
                       ? std::string("the application exited before the configuration was read")
                       : "the configuration could not be read within " +
                             std::to_string(static_cast<int>(std::ceil(options_.seconds))) + " s";
    // A demo cut short by the time the caller asked for did what was asked: it says where it
    // stopped. Run to its own length, a demo that stops short failed.
    std::string cutShort;
    if (failure_.empty() && options_.demo) {
        std::string shortfall = DemoShortfall();
        if (!shortfall.empty() && (options_.secondsGiven || snapshotAtSaid_) && !w.exited)
            cutShort = std::move(shortfall);
        else
            failure_ = std::move(shortfall);
    }
    if (failure_.empty() && !options_.package.empty() && !w.packageShown)
        failure_ = "the package failed: " + options_.package + " was not shown in time";
    if (!options_.snapshotAt.empty() && !snapshotAtSaid_) {
        // No picture of another moment in its place.
        if (failure_.empty())
            failure_ = "the snapshot failed: no line held \"" + options_.snapshotAt + "\"";
    } else if (!w.snapshot.empty()) {
        rt::RenderOptions look;
        look.clipBoxes = options_.outline;
        std::string error;
        if (rt::writeStageSnapshot(w.stage, w.snapshot, &error, look)) {
            Say("snapshot written to " + w.snapshot.string() +
                (options_.outline ? " (clips outlined)" : ""));
        } else if (failure_.empty()) {
            failure_ = "the snapshot failed: " + error;
        }
    }
    if (w.shown) {
        w.shown->unloadAndStop();
        w.stage.removeChild(w.shown.get());
    }
    w.root->bcDisposeUI();
    w.stage.removeChild(w.root.get());

    Say("summary after " + std::to_string(w.loop.frameCount()) + " frames:");
    for (const std::string& line : SummaryLines()) Say(line);
    if (!failure_.empty()) {
        Say("failed: " + failure_);
        return kExitFailed;
    }
    if (!cutShort.empty() && snapshotAtSaid_) {
        Say("stopped at the line holding \"" + options_.snapshotAt + "\" as --snapshot-at asked (" +
            cutShort + " by then; without --snapshot-at it runs to its end)");
    } else if (!cutShort.empty()) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", options_.seconds);
        Say(std::string("stopped after ") + seconds + " s as --seconds asked (" + cutShort +
            " by then; without --seconds it runs to its end)");
    }
    Say("ok");
    return kExitOk;
}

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
