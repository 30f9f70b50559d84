#include "apps/pc/PcRun.h"
#include "apps/pc/PcRunTablePanels.h"
#include "apps/pc/PcRunZone.h"
#include "apps/pc/PcRunBank.h"
#include "apps/pc/PcRunRaceCommunity.h"
#include "testkit/TestBankPeer.h"
#include "apps/pc/PcRunTableView.h"
#include "apps/pc/PcRunStore.h"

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
#include "MobileLobby/MobileLobbyUI.h"
#include "OrbAPI/MissionViewBase.h"
#include "OrbAPI/ModuleRoot.h"
#include "OrbAPI/PluginDocument.h"
#include "OrbAPI/SettingViewBase.h"
#include "OrbParam.h"
#include "app/Main.h"
#include "lobby_screens/ProfileUI.h"
#include "lobby_screens/ServiceUI.h"
#include "modules/dice/table/DCEGame.h"
#include "modules/dice/table/DCEGGoldWheel.h"
#include "modules/dice/table/DCEGameUI.h"
#include "modules/dice/zone/DCEZone.h"
#include "modules/dice/zone/DCEZoneUI.h"
#include "modules/race/table/EQGame.h"
#include "modules/race/table/MobileGame/EQCoinRoller.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/zone/EQZone.h"
#include "modules/race/zone/JP_4.h"
#include "modules/race/zone/MobileZoneEQ.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/zone/TXHZTableUI.h"
#include "modules/poker/zone/TXHZZoneListUI.h"
#include "modules/poker/zone/TXHZone.h"
#include "modules/poker/zone/TXHZoneJPRuleUI.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoRaceCommunityReplies.h"
#include "testkit/DemoRaceReplies.h"
#include "testkit/DemoSocialTalkReplies.h"
#include "apps/pc/PcRunSocialTalk.h"
#include "apps/pc/PcRunSocial.h"
#include "testkit/DemoSocialReplies.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/SimpleButton.h"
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
#include "testkit/DemoGames.h"
#include "testkit/DemoGateway.h"
#include "testkit/Liveness.h"
#include "testkit/DemoLobbyProfile.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoLobbyRewards.h"
#include "testkit/DemoModules.h"
#include "testkit/DemoPluginReplies.h"
#include "testkit/DemoPokerZoneReplies.h"
#include "testkit/DemoTablePanelsReplies.h"
// ---- chat screens
#include "apps/pc/PcRunChat.h"
#include "testkit/DemoChatReplies.h"
// ---- end of chat screens
#include "testkit/DemoTableSocialReplies.h"
#include "testkit/DemoWeb.h"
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
// How long the demo watches a released table module for any of its work: past its delayed call.
constexpr int64_t kTableWatchMs = 2500;
// How long the demo's poker table keeps the seated player before its leave notice, so that the
// seated table shows (in the window, and in a snapshot) before he is sent back.
constexpr int64_t kSeatedShowMs = 3000;
// How long the demo's table waits for its hand to be played out before it sends the player back
// anyway (a person at the window who never calls).
constexpr int64_t kHandWaitMs = 90000;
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
// The demo player's steps on the lobby's own screens: the wheel seen closed, and the last, the
// social window and its profile card seen closed.
constexpr int32_t kWheelClosedStep = 10;
constexpr int32_t kLastLobbyStep = 14;
// The lobby step of the social window's visit (its opening, up to a row's card).
constexpr int32_t kSocialWindowStep = 11;
// ---- game plug-ins: the last of the dice lobby's plug-in steps (PlayDemoDicePlugins)
constexpr int32_t kLastPluginStep = 10;
// ---- end of game plug-ins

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
    World(std::shared_ptr<rt::Clock> clock, const Options& options)
        : loop(std::move(clock)),
          stage(options.stageWidth, options.stageHeight, &loop),
          mixer(loop) {}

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
    // The demo player's next step on the login screen (see PlayDemoLogin) and in the lobby.
    int32_t loginStep = 0;
    bool menuShown = false;
    int64_t menuShownAt = -1;  // when the game menu first showed
    bool gameTapped = false;
    // The demo player's next step on the lobby's own screens and what each showed.
    int32_t lobbyStep = 0;
    std::string infoBar, checkIn, missions, wheel, profileCard;
    std::string enteredGame;  // the game whose zone list the lobby asked for
    std::string zoneList;     // what the zone module had from the gateway's zone list
    testkit::DemoLoginSettings login;
    // The demo player's way through the poker zone: its next step, when the step began, and what
    // each step saw.
    int32_t zoneStep = 0;
    int64_t zoneStepAt = 0;
    std::string zoneNotice, zoneWinners, zoneTables, zoneTouched, zoneBack;
    // Each game's zone screen the road reached, in the order reached, with the liveness check's
    // answer there: empty when the player could act, else the dead end.
    std::vector<std::pair<std::string, std::string>> liveness;
    // The poker zone's other screens after the table: the demo world's tournament and guild-war
    // zones, and the scripted player's visit of them (PcRunZone.cpp).
    testkit::DemoPokerSideWorld pokerSide;
    DemoZoneSide zoneSide;
    // The demo world's short tables (the all-in zone's touched row, the freeroll's and the guild
    // war's tables) and its part at them.
    std::vector<testkit::DemoShortTable> shortTables;
    DemoZoneWorldRun zoneWorld;
    // The demo player's table: its next step, the table module's owner key and file, when it
    // was released, and what the table reached (the table information of the demo's table).
    int32_t tableStep = 0;
    // The poker table the demo gateway plays, and when its player was first seen seated (-1:
    // not yet at this visit) and whether its leave notice went.
    testkit::DemoTableWorld pokerTable;
    // Its server's wait for the card choice of the hand dealt at the sit.
    std::shared_ptr<testkit::DemoCardChoice> cardChoice;
    int64_t seatedAt = -1;
    int64_t handDoneAt = -1;
    bool tableLeaveSent = false;
    // The demo's hand: the states the table went through, how the call went out, the result.
    std::vector<int32_t> handStates;
    std::string handCall, handResult, handDone;
    // What the table's layers drew and the social steps at the table (PcRunTableView.cpp).
    TableViewWatch tableView;
    // ---- social talk: the module's icon and channel window in the lobby (PcRunSocialTalk.cpp)
    SocialTalkWatch socialTalk;
    testkit::DemoSocialTalkWorld socialTalkWorld;
    // When the player's turn was first seen: the bar's buttons come up with the turn's offer.
    int64_t handTurnAt = -1;
    const void* tableKey = nullptr;
    std::string tableFile;
    bool tableReleased = false;
    int64_t tableReleasedAt = 0;
    std::string tableShown, tableReached, tableSeat, tableLeft, tableQuiet;
    // The dice visit after poker: its next step, when the step began, and what each step saw.
    int32_t diceStep = 0;
    testkit::DemoLobbyWorld diceLobby;
    testkit::DemoDiceWorld dice;
    int64_t diceStepAt = 0;
    std::string diceZones, diceTableList, diceTable, diceBet, diceRound, diceBack;
    // ---- game plug-ins: each game's settings and mission plug-ins as the module chain loaded
    // them; in the dice lobby the missions' claim and the settings' sound switch, and the mixer's
    // records from the save on, by which the dice round is heard.
    std::vector<std::string> pluginsLoaded;
    std::string pluginGame;
    int32_t pluginStep = 0;
    int64_t pluginStepAt = 0;
    std::string diceMissions, diceSettings, diceSound;
    size_t soundSavedAt = 0;
    // ---- end of game plug-ins
    // dice panels: what the draw and win histories showed when the player opened them
    std::string diceDraws, diceWins;
    // The race visit after dice, the same way; and the race table whose close of betting the
    // demo gateway has sent (at a window, when its countdown ends).
    int32_t raceStep = 0;
    int64_t raceStepAt = 0;
    testkit::DemoRaceWorld race;
    const void* raceStopSentFor = nullptr;
    std::string raceZones, raceTable, raceBetting, raceExchange, raceStake, raceClosed, raceBack;
    bool raceLeftDiceList = false;  // the dice table list's back pressed on the way to the menu
    std::string raceWayBack;        // how the player left the race zone screen again
    int64_t raceChipsBefore = 0;
    // Table panels: the scripted player's visit of the poker table's panels after the hand.
    DemoTablePanels tablePanels;
    // Chat screens: the banners over the lobby and the guild chat window at the dice table.
    DemoChat chat;
    // ---- bank: the demo gateway's bank peer and the visit of the bank
    std::unique_ptr<testkit::TestBankPeer> bankPeer;
    DemoBankVisit bank;
    DemoSocialVisit social;
    // ---- end of bank
    // The race table's community panels, visited during the first betting window.
    DemoRaceCommunity raceCommunity;
    // Race II: the race after the close, as the scripted player watched it frame by frame.
    const void* raceStartSentFor = nullptr;
    std::string raceOpening, raceLegs, raceFinish, raceReplay, raceSounds;
    std::vector<int32_t> raceCrossed;
    int32_t raceFreezes = 0;
    bool raceFrozen = false;
    size_t raceMixFrom = 0;
    // Race III: the round's end the demo gateway sends after the replay's freezes (the replay
    // notice, the jackpot pool, the settlement paid from the server's book), and what the reveal
    // showed; at a window the next betting window follows the reveal.
    std::shared_ptr<testkit::DemoRaceBook> raceBook;
    const void* raceReplaySentFor = nullptr;
    const void* raceResultSentFor = nullptr;
    int64_t raceResultAt = 0;
    std::string raceTickets, raceSettled;
    // What the name clips of the opening show and the replay banner showed, and auto-play turned
    // on in the window and repeated in the next.
    std::string raceOpeningPlates, raceReplayPlates, raceAutoPlay;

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
    world_ = std::make_unique<World>(clock_, options_);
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
    InstallDemoStore(w.store, options_, w.bridge, w.demoWeb ? &w.demoWeb->web() : nullptr);
    w.demoCpuMs += ThreadCpuMs() - demoFrom;
    if (!ReadSettings()) return false;
    // The demo world's login service and gateway answer the account login with the build's key.
    demoFrom = ThreadCpuMs();
    if (w.gateway) {
        testkit::DemoLoginSettings& login = w.login;
        login.sGatewayPublicKey = w.orbParam->Secrets().rsaKey.currentModulus;
        login.sClientExponent = w.orbParam->Secrets().rsaKey.currentEXP;
        // ---- bank: the service menu shows its bank button from level 3, to the scripted player
        // and to a person at a window alike.
        login.iPlayerLevelID = 3;
        // ---- end of bank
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
    lobby.iHstID = w.login.iPlayerId;
    lobby.sNickname = w.login.sNickname;
    lobby.iCoin = w.login.iCoin;
    // The road to a poker table is the poker zone's: no table is running.
    lobby.iReenterTable = -1;
    testkit::ScriptDemoLobbyReplies(*w.gateway, lobby);
    w.pokerTable.iPlayerID = w.login.iPlayerId;
    w.pokerTable.iCoin = w.login.iCoin;
    w.cardChoice = testkit::ScriptDemoTableReplies(*w.gateway, w.pokerTable);
    // Table panels: the stand-up and the second sit of the panels' visit.
    testkit::ScriptDemoTablePanelReplies(*w.gateway, w.pokerTable);
    // The table view's side show: gifts, moods, talk, the raid, the player card and weekly lists.
    testkit::ScriptDemoTableSocialReplies(*w.gateway, w.pokerTable);
    // The dice game's zones, tables and table snapshot; poker's shared names still answer poker.
    // A person bets in the table's own default window; the scripted player keeps the short one.
    if (options_.window) w.dice.iBetTime = kPersonDiceBetSeconds;
    testkit::ScriptDemoDiceReplies(*w.gateway, lobby, testkit::DemoTableWorld{}, w.dice);
    // The poker zones over the rules before them; their join starts the demo's poker table.
    testkit::ScriptDemoPokerZoneReplies(*w.gateway, w.pokerTable);
    w.diceLobby = lobby;
    // The race game's zones, grant, snapshot, betting-open and stakes; dice's and poker's stay.
    w.raceBook = testkit::ScriptDemoRaceReplies(*w.gateway, lobby, testkit::DemoTableWorld{}, {}, w.race);
    // The poker zone's tournament and guild-war zones and its vault, over every rule before them.
    w.pokerSide.races = testkit::DemoPokerRaces(w.loop.clock(), w.loop.clock().wallMs());
    testkit::ScriptDemoPokerZoneSideReplies(*w.gateway, w.pokerSide);
    w.shortTables = testkit::DemoShortTables(w.pokerSide);
    testkit::ScriptDemoShortTables(*w.gateway, w.pokerTable, w.shortTables);
    // ---- bank: the demo gateway plays the bank; its player has the demo world's password.
    w.bankPeer = std::make_unique<testkit::TestBankPeer>(*w.gateway);
    w.bankPeer->SetPlayer(w.login.iPlayerId);
    w.bankPeer->SetPassword(w.login.iPlayerId, "enter_bank", kDemoBankPassword);
    testkit::TestBankPeer::Account bankAccount;
    bankAccount.iCoin = w.login.iCoin;
    w.bankPeer->SetAccount(bankAccount);
    // The demo's friends, so "Send to friend" lists someone: the friend who invites the player and
    // offers coins, the guild's talker (a friend and a member) and the friend of the bank's offer.
    w.bankPeer->SetReceivers({{5001, "Somchai", 1}, {5006, "Malee", 3}, {5009, "DemoFriend", 1}});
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
    w.socialTalkWorld.sNickname = w.login.sNickname;
    testkit::ScriptDemoSocialTalkReplies(*w.gateway, w.socialTalkWorld);
    // The lobby's social window: friends, rank rows and the gift pool over the rules before them;
    // the invitation-code service and the friends' avatars on the demo web servers.
    testkit::ScriptDemoSocialReplies(*w.gateway);
    testkit::InstallDemoSocialWeb(*w.demoWeb,
                                  (folders_.install / "patch" / "OrbImage" / "personal_images" / "th").string());
    testkit::DemoModules::Register();
    testkit::DemoModules::onZoneListAsked = [this](const std::string& game) {
        if (!world_ || !world_->enteredGame.empty()) return;
        world_->enteredGame = game;
        Say("lobby: the game " + game + " is entered: its zone module was asked for the zone list");
    };
    testkit::DemoModules::onZoneList = [this](const std::string& game, size_t zones) {
        if (!world_ || !world_->zoneList.empty()) return;
        world_->zoneList =
            std::to_string(zones) + " zone" + (zones == 1 ? "" : "s") + " of " + game;
        Say("zone: the gateway's zone list shows " + world_->zoneList);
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

namespace {

// A control a person presses: a button, or a clip in button mode or hearing the mouse.
rt::InteractiveObject* AsButton(rt::DisplayObject& object) {
    if (auto* button = dynamic_cast<rt::SimpleButton*>(&object)) return button;
    auto* sprite = dynamic_cast<rt::Sprite*>(&object);
    if (!sprite) return nullptr;
    const bool pressable = sprite->buttonMode() ||
                           sprite->hasEventListener(rt::MouseEvent::MOUSE_UP) ||
                           sprite->hasEventListener(rt::MouseEvent::CLICK);
    return pressable ? sprite : nullptr;
}

// The shown controls below `object`, bottom first.
void ShownButtons(rt::DisplayObject& object, std::vector<rt::InteractiveObject*>& out) {
    if (!object.visible()) return;
    if (rt::InteractiveObject* button = AsButton(object)) out.push_back(button);
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object);
    if (!container) return;
    for (int32_t i = 0; i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i)) ShownButtons(*child, out);
}

bool Inside(const rt::DisplayObject* hit, const rt::DisplayObject* owner) {
    for (; hit; hit = hit->parent())
        if (hit == owner) return true;
    return false;
}

// The object at the dotted child path below `from` ("LoginFun_mc.Fun1_mc"), or null.
rt::DisplayObject* ChildAt(rt::DisplayObject& from, std::string_view path) {
    rt::DisplayObject* at = &from;
    while (at && !path.empty()) {
        const size_t dot = path.find('.');
        auto* container = dynamic_cast<rt::DisplayObjectContainer*>(at);
        const std::string name(path.substr(0, dot));
        at = container ? container->getChildByName(name).get() : nullptr;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return at;
}

// Shown, down to the stage.
bool Showing(const rt::DisplayObject* object) {
    for (; object; object = object->parent())
        if (!object->visible()) return false;
    return true;
}

// A clip its screen listens to for a finger's lift: armed.
bool Armed(rt::DisplayObject* control) {
    auto* clip = dynamic_cast<rt::Sprite*>(control);
    return clip && clip->hasEventListener(rt::MouseEvent::MOUSE_UP);
}

// The first display object named `name` below `from`, depth first.
std::shared_ptr<rt::DisplayObject> FindNamed(rt::DisplayObjectContainer& from,
                                             const std::string& name) {
    for (int32_t i = 0; i < from.numChildren(); ++i) {
        auto child = from.getChildAt(i);
        if (!child) continue;
        if (child->name() == name) return child;
        if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(child.get()))
            if (auto found = FindNamed(*c, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool PcRun::Press(rt::DisplayObject& control) {
    World& w = *world_;
    if (!control.stage() || !Showing(&control)) return false;
    // The finger goes on the control's middle, or else on the middle of a part of it (a row's
    // icon) where its middle is bare, or else on a bare place of it (a backdrop under a panel).
    std::vector<rt::DisplayObject*> parts{&control};
    for (size_t i = 0; i < parts.size(); ++i)
        if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(parts[i]))
            for (int32_t c = 0; c < container->numChildren(); ++c)
                if (auto child = container->getChildAt(c); child && child->visible())
                    parts.push_back(child.get());
    std::vector<std::pair<double, double>> spots;
    for (rt::DisplayObject* part : parts) {
        const rt::Rectangle box = part->getBounds(&w.stage);
        if (box.width > 0) spots.emplace_back(box.x + box.width / 2, box.y + box.height / 2);
    }
    const rt::Rectangle box = control.getBounds(&w.stage);
    constexpr int kGrid = 8;
    for (int i = 0; i <= kGrid && box.width > 0; ++i)
        for (int j = 0; j <= kGrid; ++j)
            spots.emplace_back(box.x + box.width * (0.02 + 0.96 * i / kGrid),
                               box.y + box.height * (0.02 + 0.96 * j / kGrid));
    for (const auto& [x, y] : spots) {
        // Only where a finger would reach the control: nothing (a loading page, a box) covers it.
        if (!Inside(w.stage.hitTarget(x, y), &control)) continue;
        constexpr int32_t kFinger = 0;
        w.stage.touchBegin(kFinger, x, y);
        w.stage.touchEnd(kFinger, x, y);
        return true;
    }
    return false;
}

bool PcRun::PressIfArmed(rt::DisplayObject* control) {
    return control && Armed(control) && Press(*control);
}

bool PcRun::PressGameMenuButton(rt::DisplayObject* infoBar) {
    rt::DisplayObject* button = infoBar ? ChildAt(*infoBar, "InfoBar_mc.Fun12_mc") : nullptr;
    return button && AsButton(*button) && Press(*button);
}

bool PcRun::TypeInto(rt::DisplayObject& field, const std::string& text) {
    if (!Press(field)) return false;
    auto* input = dynamic_cast<rt::TextField*>(world_->stage.focus());
    if (!input || input != &field) return false;
    input->receiveTextInput(text);
    return true;
}

// The demo's player on the login screen: the account route, as a person takes it. A press on the
// account button opens the account panel; the demo world's account and password are typed into
// its fields; its login button sends them. Each step waits until its control is armed and in
// reach, so nothing goes around the login screen or its controller.
void PcRun::PlayDemoLogin() {
    World& w = *world_;
    auto* controller = w.root->g_mLoginUI_mc.get();
    if (!controller || w.root->bc_g_mGCTParam->iLoadingStatus > 1) return;
    // The login view is the controller's child by the view's class name.
    rt::DisplayObject* view = ChildAt(*controller, "LoginUI");
    if (!view) {
        auto* container = dynamic_cast<rt::DisplayObjectContainer*>(controller);
        for (int32_t i = 0; container && !view && i < container->numChildren(); ++i)
            if (auto child = container->getChildAt(i); child && ChildAt(*child, "LoginFun_mc"))
                view = child.get();
    }
    if (!view) return;
    switch (w.loginStep) {
        case 0:
            if (!PressIfArmed(ChildAt(*view, "LoginFun_mc.Fun1_mc"))) return;
            Say("login: demo presses the login screen's account button");
            break;
        case 1: {
            rt::DisplayObject* account = ChildAt(*view, "OrbLoginUI_mc.Account_txt");
            rt::DisplayObject* password = ChildAt(*view, "OrbLoginUI_mc.Password_txt");
            if (!account || !password || !TypeInto(*account, w.login.sDemoAccount) ||
                !TypeInto(*password, w.login.sDemoPassword))
                return;
            // What was typed stays off every line.
            Say("login: demo types the demo world's account and password");
            break;
        }
        case 2:
            if (!PressIfArmed(ChildAt(*view, "OrbLoginUI_mc.Fun1_mc"))) return;
            Say("login: demo presses the account panel's login button");
            break;
        default:
            return;
    }
    ++w.loginStep;
}

// The demo's player in the lobby: once the game menu is shown and the demo game's row (or a part
// of it) is armed and in reach, a press on that row; the menu hands its game to the game switch.
// In the game's lobby, under its info bar, the lobby's own screens follow.
void PcRun::PlayDemoLobby() {
    World& w = *world_;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(w.root->g_mLobbyUI_mc.get());
    if (!lobby || w.root->bc_g_mGCTParam->iLoadingStatus > 1) return;
    if (w.gameTapped) {
        NotePokerZone();
        const std::shared_ptr<rt::DisplayObject> infoBar = lobby->GetLobbyUI();
        if (!w.enteredGame.empty() && infoBar && PlayDemoLobbyScreens(*infoBar) &&
            DemoStoreVisitOpen(w.store))
            PlayDemoStore(w.store, *infoBar);  // store: as a phone, after the lobby's screens
        return;
    }
    const std::shared_ptr<rt::DisplayObject> menu = lobby->GetModuleRoot("GameList");
    if (!menu || !menu->stage() || !Showing(menu.get())) return;
    if (!w.menuShown) {
        w.menuShown = true;
        w.menuShownAt = PlayerMs();
        Say("lobby: the game menu is shown");
    }
    // The login's second part (the jackpots the menu and the zone list show) is handed out a
    // step after the login; a person reads the menu before choosing, so the zone list's first
    // show has it. A login without one goes on after a while.
    if (w.root->g_mMainInfo->mLogin2.empty() && PlayerMs() - w.menuShownAt < 2000) return;
    // The social-talk module's icon and channel first, while the menu waits.
    const SocialTalkHands talkHands{[this](const std::string& l) { Say(l); }, &w.stage,
                                    w.socialTalkWorld.pongs.get(), PlayerMs()};
    if (!w.socialTalk.Frame(*w.root, talkHands)) return;
    const testkit::DemoGame& game = testkit::DemoGames::kGames[0];
    rt::DisplayObject* row = ChildAt(*menu, testkit::DemoGames::MenuRowPath(game));
    std::vector<rt::InteractiveObject*> armed;
    if (row) ShownButtons(*row, armed);
    if (armed.empty() || !Press(*row)) return;
    w.gameTapped = true;
    Say("lobby: demo presses the game menu's row of " + std::string(game.sName) + " (" +
        game.sGameType + ")");
}

namespace {

std::string TextAt(rt::DisplayObject* from, std::string_view path) {
    auto* field = dynamic_cast<rt::TextField*>(from ? ChildAt(*from, path) : nullptr);
    return field ? field->text() : std::string();
}

// The text of the first shown field named `name` below `object` that holds any, or empty.
std::string FirstText(rt::DisplayObject& object, std::string_view name) {
    if (!object.visible()) return {};
    if (auto* field = dynamic_cast<rt::TextField*>(&object);
        field && field->name() == name && !field->text().empty())
        return field->text();
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object);
    for (int32_t i = 0; container && i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i))
            if (std::string text = FirstText(*child, name); !text.empty()) return text;
    return {};
}

// The first shown object of type T below `from`, or null.
template <class T>
T* FindShown(rt::DisplayObject& from) {
    if (!from.visible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(&from)) return found;
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&from);
    for (int32_t i = 0; container && i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i))
            if (T* found = FindShown<T>(*child)) return found;
    return nullptr;
}

std::string Digits(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

}  // namespace

bool PcRun::PlayDemoLobbyScreens(rt::DisplayObject& infoBar) {
    World& w = *world_;
    app::Main& root = *w.root;
    rt::DisplayObject* menu = root.g_GiftList_mc.get();
    auto pressIn = [this](rt::DisplayObject* from, std::string_view path) {
        rt::DisplayObject* control = from ? ChildAt(*from, path) : nullptr;
        return control && AsButton(*control) && Press(*control);
    };
    auto shown = [](const std::shared_ptr<rt::DisplayObject>& panel) {
        return panel && panel->stage() && Showing(panel.get());
    };
    // A panel up, no loading page over it, and the demo world's text in it: noted and told.
    auto seeFilled = [&](const std::shared_ptr<rt::DisplayObject>& panel, const std::string& text,
                         const std::string& before, const std::string& after,
                         const std::string& what, std::string& into) {
        if (!shown(panel) || root.bc_g_mGCTParam->iLoadingStatus > 1 || text.empty()) return false;
        into = before + text + after;
        Say("lobby: " + what + " shows " + into);
        return true;
    };
    // The gift list's buttons, with the list opened first when it is closed.
    auto pressInGiftList = [&](std::string_view button, const std::string& what) {
        const rt::Value open = menu ? menu->getProperty("g_bOpen") : rt::Value(false);
        if (!(open.isBool() && open.toBool()) || !menu->stage() || !Showing(menu)) {
            if (pressIn(&infoBar, "InfoBar_mc.Fun14_mc"))
                Say("lobby: demo presses the info bar's gift-list button");
            return false;
        }
        if (!pressIn(menu, "bar_mc." + std::string(button))) return false;
        Say("lobby: demo presses the gift list's " + what + " button");
        return true;
    };
    switch (w.lobbyStep) {
        case 0: {
            if (!infoBar.stage() || !Showing(&infoBar)) return false;
            const std::string name = TextAt(&infoBar, "InfoBar_mc.Fun0_mc.Name_txt");
            const std::string coins = TextAt(&infoBar, "InfoBar_mc.Fun0_mc.Coin_txt");
            if (name != w.login.sNickname || Digits(coins) != std::to_string(w.login.iCoin))
                return false;
            w.infoBar = name + ", " + coins + " coins";
            Say("lobby: the info bar shows the player's panel: " + w.infoBar);
            break;
        }
        case 1:
            // The lobby's sign-in check may have opened the panel by itself.
            if (shown(root.g_DailyCheckin_mc)) {
                Say("lobby: the lobby's sign-in check opened the check-in panel");
                break;
            }
            if (!pressInGiftList("Fun0_mc", "check-in")) return false;
            break;
        case 2: {
            if (!shown(root.g_DailyCheckin_mc)) return false;
            const std::string first = TextAt(root.g_DailyCheckin_mc.get(), "day0.txt");
            if (first.empty()) return false;
            w.checkIn = "the week's prizes, day 1: " + first;
            Say("lobby: the check-in panel shows " + w.checkIn);
            break;
        }
        case 3:
            // Each player record has the lobby check the sign-in again, and a reply that today is
            // signed hides the panel: a record that came in just now closed it, so it is opened
            // again from the gift list.
            if (!shown(root.g_DailyCheckin_mc)) {
                Say("lobby: the lobby's next sign-in check closed the check-in panel");
                w.lobbyStep = 1;
                return false;
            }
            if (!Press(*root.g_DailyCheckin_mc)) return false;
            Say("lobby: demo closes the check-in panel");
            break;
        case 4:
            if (shown(root.g_DailyCheckin_mc) || !pressInGiftList("Fun2_mc", "missions"))
                return false;
            break;
        case 5:
            if (!seeFilled(root.g_DayMissionUI, FirstText(*root.g_DayMissionUI, "msg_txt"),
                           "the day's missions from \"", "\"", "the missions panel", w.missions))
                return false;
            break;
        case 6:
            if (!pressIn(root.g_DayMissionUI.get(), "BG_mc")) return false;
            Say("lobby: demo closes the missions panel");
            break;
        case 7:
            if (shown(root.g_DayMissionUI) || !pressInGiftList("Fun1_mc", "wheel")) return false;
            break;
        case 8:
            if (!seeFilled(root.g_LuckyRoulette, TextAt(root.g_LuckyRoulette.get(), "start_mc.txt"),
                           "the spins left: ", "", "the wheel", w.wheel))
                return false;
            break;
        case 9:
            if (!pressIn(root.g_LuckyRoulette.get(), "BG_mc")) return false;
            Say("lobby: demo closes the wheel");
            break;
        case kWheelClosedStep:
            if (shown(root.g_LuckyRoulette)) return false;
            break;
        case kSocialWindowStep:
            // The lobby's social window: the friends button, its tabs, a friend's row that opens
            // the profile card (PcRunSocial.cpp).
            if (!PlayDemoSocialOpen(w.social, infoBar)) return false;
            break;
        case 12: {
            auto* card = FindShown<lobby_screens::ProfileUI>(w.stage);
            const std::string name = card ? TextAt(card, "Profile_mc.Name_txt") : std::string();
            auto* info = dynamic_cast<rt::DisplayObjectContainer*>(
                card ? ChildAt(*card, "Profile_mc.Info_mc") : nullptr);
            auto loader = info && info->numChildren() > 0
                              ? std::dynamic_pointer_cast<bc::PicLoader>(info->getChildAt(0))
                              : nullptr;
            auto plugin = std::dynamic_pointer_cast<OrbAPI::PluginDocument>(
                loader ? loader->GetSwfControl() : nullptr);
            const std::shared_ptr<OrbAPI::EasyUI> view = plugin ? plugin->ezController() : nullptr;
            // The poker game's statistics: its level, hands and shares, and the login age.
            auto slot = [&](int32_t i) {
                return view ? TextAt(view.get(), "Info" + std::to_string(i) + "_txt") : std::string();
            };
            const std::string stats =
                slot(7).empty() ? std::string()
                                : "level " + slot(0) + ", " + slot(6) + " hands, wins " + slot(7) +
                                      ", losses " + slot(8) + ", last login " + slot(4);
            // Filled, with the game's plug-in drawn in it, and open for a press.
            rt::DisplayObject* close = card ? ChildAt(*card, "Profile_mc.Fun0_mc") : nullptr;
            if (name.empty() || stats.empty() || root.bc_g_mGCTParam->iLoadingStatus > 1 ||
                !close || !AsButton(*close))
                return false;
            w.profileCard = name + " with the game's statistics plug-in " +
                            std::string(plugin->className()) + ", loaded from " + loader->sFileName +
                            " (patched from the demo patch server): " + stats;
            Say("lobby: the profile card shows " + w.profileCard);
            break;
        }
        case 13:
            // The card's next button walks the window's list; then an invitation code and the
            // close tab (PcRunSocial.cpp).
            if (!PlayDemoSocialWalk(w.social, FindShown<lobby_screens::ProfileUI>(w.stage)))
                return false;
            break;
        case kLastLobbyStep: {
            auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
            if (FindShown<lobby_screens::ProfileUI>(w.stage) || !lobby ||
                lobby->GetNowWorkName() != "Lobby")
                return false;
            break;
        }
        default:
            return true;
    }
    ++w.lobbyStep;
    return false;
}

namespace {

std::shared_ptr<modules::poker::TXHZoneUI> PokerZoneOf(app::Main& root) {
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    auto module = lobby ? std::dynamic_pointer_cast<modules::poker::TXHZone>(lobby->GetModuleRoot("ZoneUI"))
                        : nullptr;
    return module ? module->ezControllerAs<modules::poker::TXHZoneUI>() : nullptr;
}

// The table list screen shown and still, with its rows.
modules::poker::TXHZTableUI* SettledTableList(modules::poker::TXHZoneUI& zone, int32_t iSlot) {
    auto* list = dynamic_cast<modules::poker::TXHZTableUI*>(zone.ViewAt("TableUI_mc").get());
    if (!list || zone.g_sNowWorkName != "TableUI" || zone.g_iNowZoneIndex != iSlot ||
        !Showing(list) || list->x() != 0 || list->g_mShowList.empty())
        return nullptr;
    return list;
}

}  // namespace

void PcRun::NotePokerZone() {
    World& w = *world_;
    if (!w.zoneList.empty()) return;
    auto zone = PokerZoneOf(*w.root);
    if (!zone || !zone->stage()) return;
    if (w.enteredGame.empty()) {
        for (const std::string& text : w.gateway->received()) {
            if (text.find("GCT2GWY_REQ_ZONE_LIST") == std::string::npos ||
                text.find("TXHZON") == std::string::npos)
                continue;
            w.enteredGame = "TXHZON";
            Say("lobby: the game TXHZON is entered: its zone module was asked for the zone list");
            break;
        }
        if (w.enteredGame.empty()) return;
    }
    const auto& slots = zone->g_mZoneInfoList;
    if (!slots[0].bEnabled || !slots[1].bEnabled || !slots[2].bEnabled || !slots[3].bEnabled)
        return;
    w.zoneList = "4 zones of TXHZON, the Hold'em zone " + std::to_string(slots[0].iZoneID) +
                 ", the all-in zone " + std::to_string(slots[1].iZoneID) +
                 ", the tournament zone " + std::to_string(slots[2].iZoneID) +
                 " and the guild-war zone " + std::to_string(slots[3].iZoneID);
    Say("zone: the gateway's zone list shows " + w.zoneList);
}

// The poker zone as a person walks it, each step once its control is shown, armed and in reach:
// the day's notice closed, the jackpot counter's winners panel opened and closed, the Hold'em
// zone entered, the all-in zone's tab, a suggested table touched; the table's own road follows,
// and back in the lobby the zone enters the same zone again.
void PcRun::PlayDemoZone() {
    World& w = *world_;
    app::Main& root = *w.root;
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    const bool settled = root.bc_g_mGCTParam->iLoadingStatus <= 1;
    auto zone = PokerZoneOf(root);
    // The table's road takes the zone off the stage once play now has sent its join.
    if (!zone || !zone->stage()) {
        // (The side visit's tables may take the zone's controller away for a while.)
        if (w.zoneStep < 7 || (!zone && w.zoneStep != 9)) return;
    }
    auto at = [&](std::string_view path) { return zone ? ChildAt(*zone, path) : nullptr; };
    auto armed = [](rt::DisplayObject* control) {
        return control && control->hasEventListener(rt::MouseEvent::CLICK);
    };
    switch (w.zoneStep) {
        case 0: {
            if (work != "LobbyUI" || !settled || zone->g_sNowWorkName != "ZoneList") return;
            NoteLiveness("the poker zone list");
            rt::DisplayObject* close = at("EventNotice_mc.Fun0_btn");
            // The gift list the lobby's screens left open lies over the zone: a tap beside it.
            const rt::Value open = root.g_GiftList_mc ? root.g_GiftList_mc->getProperty("g_bOpen")
                                                      : rt::Value(false);
            if (open.isBool() && open.toBool()) {
                if (rt::DisplayObject* beside = ChildAt(*root.g_GiftList_mc, "BG_mc"); beside && Press(*beside))
                    Say("lobby: demo closes the gift list with a tap beside it");
                return;
            }
            // So does the lobby's notice board: its close button.
            auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
            if (lobby && lobby->g_mNoteUI_mc && lobby->g_mNoteUI_mc->stage() &&
                Showing(lobby->g_mNoteUI_mc.get())) {
                if (rt::DisplayObject* x = ChildAt(*lobby->g_mNoteUI_mc, "Fun0_mc"); x && Press(*x))
                    Say("lobby: demo closes the lobby's notice board");
                return;
            }
            if (!close || !Showing(close) || !armed(close) || !Press(*close)) return;
            w.zoneNotice = "the day's event notice, open at the zone list's first show of the day, closed";
            Say("zone: the day's event notice is open at the zone list's first show of the day; "
                "demo closes it");
            break;
        }
        case 1: {
            rt::DisplayObject* notice = at("EventNotice_mc");
            rt::DisplayObject* bonus = at("ZoneList_mc.Bonus_mc");
            const int64_t jackpot = zone->g_mBonusCounter.LastValue();
            if ((notice && Showing(notice)) || !bonus || !armed(bonus)) return;
            if (!Press(*bonus)) return;
            // The counter is refreshed at each show of the zone only: the login's second part may
            // come after the first.
            const std::string label = TextAt(zone.get(), "ZoneList_mc.PlayNowBlind_txt");
            Say("zone: the zone list shows play now " +
                (label.empty() ? std::string("(no blind named yet)") : "at " + label) +
                " and the poker jackpot " +
                modules::poker::TXHParam::SetCoinUnitShow(jackpot) +
                " on its rolling counter; demo presses the jackpot counter");
            w.zoneWinners = "the counter pressed";
            break;
        }
        case 2: {
            auto* panel = dynamic_cast<modules::poker::TXHZoneJPRuleUI*>(at("ZoneList_mc.JPRuleUI_mc"));
            if (!panel || !Showing(panel) || !panel->Listening()) return;
            int rows = 0;
            while (!TextAt(panel, "Record_mc.List" + std::to_string(rows) + "_mc.Name_txt").empty()) ++rows;
            if (rows == 0) return;
            rt::DisplayObject* close = ChildAt(*panel, "Fun0_btn");
            if (!close || !Press(*close)) return;
            w.zoneWinners = "the counter's winners panel with " + std::to_string(rows) + " winners, the first " +
                             TextAt(panel, "Record_mc.List0_mc.Name_txt") + " with " +
                             TextAt(panel, "Record_mc.List0_mc.Score_txt");
            Say("zone: the jackpot counter opens the winners panel (GWY2GCT_RSP_MOBILE_RANK_LIST_TXH): " +
                std::to_string(rows) + " winners, the first " +
                TextAt(panel, "Record_mc.List0_mc.Name_txt") + " with " +
                TextAt(panel, "Record_mc.List0_mc.Score_txt") + " coins; demo closes it");
            break;
        }
        case 3: {
            auto* list = dynamic_cast<modules::poker::TXHZZoneListUI*>(at("ZoneList_mc"));
            rt::DisplayObject* panel = at("ZoneList_mc.JPRuleUI_mc");
            rt::DisplayObject* button = at("ZoneList_mc.List_mc.Fun0_btn");
            if (!settled || !list || !list->Listening() || (panel && panel->visible()) || !button ||
                !Press(*button))
                return;
            Say("zone: demo presses the zone list's Hold'em zone");
            break;
        }
        case 4: {
            auto* list = SettledTableList(*zone, 0);
            rt::DisplayObject* tab = at("TableUI_mc.UI_mc.ZoneTab1_mc");
            if (!settled || !list || !tab || !armed(tab)) return;
            const std::string entered = std::to_string(zone->g_iEnterZoneID);
            const size_t shown = list->g_mShowList.size();
            if (!Press(*tab)) return;
            w.zoneTables = "the Hold'em zone " + entered + ": " + std::to_string(shown) + " tables";
            Say("zone: the Hold'em zone " + entered + " is entered: its table list slides in with " +
                std::to_string(shown) +
                " tables (no suggestion mark here above 10,000 coins); demo presses the all-in "
                "zone's tab");
            break;
        }
        case 5: {
            auto* list = SettledTableList(*zone, 1);
            if (!settled || !list) return;
            auto rows = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                zone->ViewAt("TableUI_mc.UI_mc.TableList_mc.List_mc"));
            std::string blind;
            int marked = 0;
            for (size_t i = 0; rows && i < list->g_mShowList.size(); ++i) {
                auto row = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                    rows->getChildByName("TableListItem_" + std::to_string(i)));
                auto mark =
                    row ? std::dynamic_pointer_cast<rt::MovieClip>(row->getChildByName("Suggest_mc")) : nullptr;
                if (!mark || mark->currentFrame() != 2) continue;
                ++marked;
                if (blind.empty()) blind = TextAt(row.get(), "Blind_txt");
            }
            // The table comes by play now, from the zone list: the list's back button first.
            rt::DisplayObject* back = at("TableUI_mc.UI_mc.Fun0_btn");
            const int32_t entered = zone->g_iEnterZoneID;
            if (marked == 0 || !armed(back) || !Press(*back)) return;
            w.zoneTables += "; the all-in zone " + std::to_string(entered) + ": " +
                            std::to_string(list->g_mShowList.size()) +
                            " tables, the suggestion on " + std::to_string(marked) + " of " + blind;
            Say("zone: the all-in zone's table list shows " +
                std::to_string(list->g_mShowList.size()) + " tables with the suggestion on " +
                std::to_string(marked) + " tables of " + blind +
                "; demo goes back to the zone list for play now");
            break;
        }
        case 6: {
            auto* list = dynamic_cast<modules::poker::TXHZZoneListUI*>(at("ZoneList_mc"));
            rt::DisplayObject* play = at("ZoneList_mc.PlayNow_btn");
            if (!settled || zone->g_sNowWorkName != "ZoneList" || !list || !list->Listening() ||
                PlayerMs() - w.zoneStepAt < 1000 || !armed(play) || !Press(*play))
                return;
            const std::string label = TextAt(zone.get(), "ZoneList_mc.PlayNowBlind_txt");
            Say("zone: demo presses play now (" +
                (label.empty() ? std::string("no blind named yet") : "named " + label) + ")");
            break;
        }
        case 7: {
            // Play now enters the fitting zone, slides its table list in and joins its pick.
            std::string table;
            for (const std::string& text : w.gateway->received()) {
                const rt::Json p = rt::Json::parse(text, nullptr, false);
                if (p.is_object() && p.value("proto", "") == "GCT2GWY_REQ_JOIN_TABLE")
                    table = p.value("zone_table_id", "");
            }
            const rt::Json& ext = root.bc_g_mLocalSetting->mExtendParam;
            const std::string blind =
                ext.contains("sPlayNowBlindName") && ext["sPlayNowBlindName"].is_string()
                    ? ext["sPlayNowBlindName"].get<std::string>()
                    : std::string();
            if (table.empty() || zone->g_iNowZoneIndex != 1) return;
            w.zoneTouched = "table " + std::to_string(std::strtoll(table.c_str(), nullptr, 10)) +
                            " (" + blind + ") of the all-in zone " +
                            std::to_string(zone->g_iEnterZoneID) +
                            ", entered and listed by play now";
            Say("zone: play now enters the all-in zone " + std::to_string(zone->g_iEnterZoneID) +
                ", its table list slides in and it joins table " +
                std::to_string(std::strtoll(table.c_str(), nullptr, 10)) + " (" + blind +
                ") (GCT2GWY_REQ_JOIN_TABLE)");
            break;
        }
        case 8: {
            // After the table's road, back in the lobby: the zone leaves and enters its zone again.
            if (w.tableStep <= 5 || work != "LobbyUI" || !settled || !zone) return;
            auto* list = SettledTableList(*zone, 1);
            if (!list || zone->g_iClientAreaIndex != 1) return;
            w.zoneBack = "the all-in zone " + std::to_string(zone->g_iEnterZoneID) +
                         "'s table list (left and entered again, " +
                         std::to_string(list->g_mShowList.size()) +
                         " tables), the jackpot counter now at " +
                         modules::poker::TXHParam::SetCoinUnitShow(zone->g_mBonusCounter.LastValue());
            Say("zone: back in the lobby the zone enters the same zone again: " + w.zoneBack);
            break;
        }
        case 9: {
            // The zone's tournament, guild-war and vault screens (PcRunZone.cpp), then the dice
            // game; the first table's release is watched to its end before another table comes.
            // (Its tables take the zone off the stage for a while.)
            if (w.tableStep <= 7 || !PlayDemoZoneSide(w.zoneSide, zone.get(), *w.gateway, w.mixer))
                return;
            w.diceStepAt = PlayerMs();
            break;
        }
        default:
            return;
    }
    ++w.zoneStep;
    w.zoneStepAt = PlayerMs();
}

void PcRun::PlayDemoTable() {
    World& w = *world_;
    app::Main& root = *w.root;
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    // The table view as a player sees it, and the social steps at the table.
    if (auto table = w.tableStep >= 3 && w.tableStep <= 6 ? DemoTable() : nullptr) {
        TableViewHands hands;
        hands.press = [this](rt::DisplayObject& control) { return Press(control); };
        hands.say = [this](const std::string& line) { Say(line); };
        hands.gateway = w.gateway.get();
        hands.world = &w.pokerTable;
        hands.stage = &w.stage;
        hands.now = PlayerMs();
        w.tableView.Frame(*table, hands);
    }
    switch (w.tableStep) {
        case 0:
            // The zone's table list picked the table (PlayDemoZone).
            if (w.zoneTouched.empty()) return;
            break;
        case 1: {
            auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(root.GetInterface("GameUI"));
            auto loader =
                root.g_mGameUI_mc.count(w.enteredGame) ? root.g_mGameUI_mc[w.enteredGame] : nullptr;
            if (work != "GameUI" || !module || !module->stage() || !loader) return;
            w.tableKey = module->ezOwnerKey();
            w.tableFile = loader->sFileName;
            w.tableShown = "the module " + std::string(module->className()) + " from " +
                           w.tableFile + " (patched from the demo patch host)";
            Say("table: the table module is shown: " + w.tableShown);
            break;
        }
        case 2: {
            auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(root.GetInterface("GameUI"));
            auto table = module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
            if (!table || !table->g_mGameProtocol || !table->g_mTXHParam ||
                table->g_mGameProtocol->sPrevProtocolName != "GWY2GCT_RSP_TABLE_INFO")
                return;
            const auto& p = *table->g_mTXHParam;
            w.tableReached = "table " + std::to_string(p.iTableID) + " of game server " +
                             std::to_string(p.iGameID) +
                             " (the table information answered, the sound pack loaded from " +
                             p.sRoleSoundPath + ")";
            Say("table: the table is reached: " + w.tableReached);
            break;
        }
        case 3: {
            // The table seats the standing player by itself; the sit reply turns the seats.
            auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(root.GetInterface("GameUI"));
            auto table = module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
            if (!table || !table->g_mMyDataTmp || table->g_mMyDataTmp->iSeatID == -1) return;
            const auto& me = *table->g_mMyDataTmp;
            w.tableSeat = "seat " + std::to_string(me.iSeatID) + " with " +
                          modules::poker::TXHParam::SetCoinUnitShow(me.iChip) +
                          " chips (the first sit's default buy-in; the automatic buy-in refills "
                          "to " + modules::poker::TXHParam::SetCoinUnitShow(table->AutoBuyInValue()) +
                          ")";
            Say("table: the player sits down by himself (GCT2TXH_REQ_BUY_IN_THEN_SIT_PL): " +
                w.tableSeat);
            break;
        }
        case 4: {
            // The demo table deals a hand at once; the player calls when his turn comes, on the
            // bar's call button (or, while the bar has no button to press, by its report).
            auto table = DemoTable();
            if (!table) return;
            NoteHandState(*table);
            const auto& p = *table->g_mTXHParam;
            const int32_t mine = table->g_mMyDataTmp->iSeatID;
            if (p.iGameStatus != 3 || mine == -1 || p.iNowPlayerIndex != mine) return;
            const int64_t call = p.iPlayerHighestBet -
                                 table->g_mPlayerData[static_cast<size_t>(mine)]->iMoneyBet;
            std::shared_ptr<rt::DisplayObject> button;
            if (auto bar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                    table->ViewAt("DownUI_mc")))
                button = FindNamed(*bar, "Cmd2_btn");
            if (w.handTurnAt < 0) w.handTurnAt = PlayerMs();
            // The ring comes 0.3 s after the turn: the player sees it before he calls.
            if (!w.tableView.RingSeen() && PlayerMs() - w.handTurnAt < 1000) return;
            if (button && Press(*button)) {
                w.handCall = "the bar's call button pressed";
            } else if (PlayerMs() - w.handTurnAt < 3000) {
                return;  // the offer may not be drawn yet: try again at the next frame
            } else {
                table->callMethod("DNUIBetBtnProc",
                                  {rt::Value(int64_t{4}), rt::Value(int64_t{2}),
                                   rt::Value(rt::Json{{"iValue", call}})});
                w.handCall = "the bar's call report sent by name";
            }
            Say("table: the hand is dealt; at his turn the player calls " +
                modules::poker::TXHParam::SetCoinUnitShow(call) + " (" + w.handCall +
                ", GCT2TXH_NTF_BET_PL inside GCT2GWY_ACTION)");
            break;
        }
        case 5: {
            // The board, the showdown, the view's result steps, then the completion.
            auto table = DemoTable();
            if (!table) return;
            NoteHandState(*table);
            const auto& p = *table->g_mTXHParam;
            const int32_t mine = table->g_mMyDataTmp->iSeatID;
            if (p.iGameStatus == 7 && w.handResult.empty() && mine != -1) {
                const auto& seat = *table->g_mPlayerData[static_cast<size_t>(mine)];
                w.handResult = "won " + modules::poker::TXHParam::SetCoinUnitShow(seat.iWinPotChip) +
                               " with " + seat.sHandCardsType + ", " +
                               modules::poker::TXHParam::SetCoinUnitShow(seat.iChip) +
                               " chips after it";
            }
            bool bSent = false;
            for (const std::string& text : w.gateway->received())
                bSent |= text.find("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL") != std::string::npos;
            if (!bSent || p.iGameStatus != 8) return;
            std::string states;
            for (int32_t st : w.handStates) states += (states.empty() ? "" : " > ") + std::to_string(st);
            w.handDone = "states " + states + "; " + w.handResult +
                         "; GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL sent after the result steps";
            Say("table: the board and the showdown follow, the result is shown and the completion "
                "goes out: " + w.handDone);
            break;
        }
        case 6: {
            // The gateway's leave notice takes him back to the game's own lobby (its zone list
            // and info bar), not to the game menu of a first arrival.
            if (root.GetInterface("GameUI")) {
                // Counted while the table still stands with its return pending.
                const rt::OwnedCounts owned = rt::countOwned(w.tableKey);
                w.tableLeft = std::to_string(owned.total()) + " of its work items running (" +
                              std::to_string(owned.tweens) + " tween, " +
                              std::to_string(owned.delayedCalls) + " delayed call, " +
                              std::to_string(owned.scheduled) + " scheduled call, " +
                              std::to_string(owned.timers) + " timer)";
                return;
            }
            if (work == "GameUI" || w.tableLeft.empty()) return;
            Say("table: the gateway's leave notice (GWY2GCT_NTF_LEAVE_TABLE) takes the player back "
                "to the lobby by the shell's path (EnterToLobbyUIProc); before it the table had " +
                w.tableLeft);
            w.tableReleased = true;
            w.tableReleasedAt = PlayerMs();
            break;
        }
        case 7: {
            if (PlayerMs() - w.tableReleasedAt < kTableWatchMs) return;
            const size_t left = rt::countOwned(w.tableKey).total();
            if (left == 0) {
                w.tableQuiet = "nothing of it runs";
                Say("table module released: nothing of it runs");
            } else {
                Fail("the table module ran on after its release: " + std::to_string(left) +
                     " work items left");
            }
            // The road goes on to the dice game.
            w.diceStepAt = PlayerMs();
            break;
        }
        default:
            return;
    }
    ++w.tableStep;
}

std::shared_ptr<modules::poker::TXHGameUI> PcRun::DemoTable() {
    auto module =
        std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(world_->root->GetInterface("GameUI"));
    auto table = module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
    return table && table->g_mTXHParam && table->g_mMyDataTmp ? table : nullptr;
}

void PcRun::NoteHandState(const modules::poker::TXHGameUI& table) {
    auto& states = world_->handStates;
    const int32_t now = table.g_mTXHParam->iGameStatus;
    if (states.empty() || states.back() != now) states.push_back(now);
}

// The demo's poker table sends its seated player back to the lobby once he has sat for a while,
// at each visit, whoever plays (the scripted player or a person at the window).
void PcRun::SendDemoTableLeave() {
    World& w = *world_;
    auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(w.root->GetInterface("GameUI"));
    auto table = module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
    if (!table) {
        w.seatedAt = -1;
        w.handDoneAt = -1;
        w.tableLeaveSent = false;
        return;
    }
    if (w.tableLeaveSent || !table->g_mMyDataTmp) return;
    // The demo world's short tables send their own leave (RunDemoZoneWorld).
    if (table->g_mTXHParam && table->g_mTXHParam->iGameID != w.pokerTable.iGameServerID) return;
    // Table panels: once the hand is done the scripted player visits the table's panels (standing
    // up and sitting again on the way) before the table is left.
    if (!options_.window && w.handDoneAt >= 0 &&
        !PlayDemoTablePanels(w.tablePanels, *w.gateway, w.pokerTable, *table))
        return;
    if (options_.window && w.handDoneAt >= 0 &&
        KeepDemoTableForPerson(w.tablePanels, *w.gateway, w.pokerTable, *table, w.handDoneAt))
        return;
    if (table->g_mMyDataTmp->iSeatID == -1) return;
    const int64_t now = PlayerMs();
    if (w.seatedAt < 0) w.seatedAt = now;
    // The hand dealt at the sit plays out first (a person at the window may let it run out).
    bool bDone = false;
    for (const std::string& text : w.gateway->received())
        bDone |= text.find("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL") != std::string::npos;
    if (!bDone && now - w.seatedAt < kHandWaitMs) return;
    if (w.handDoneAt < 0) w.handDoneAt = now;
    if (now - w.handDoneAt < kSeatedShowMs) return;
    w.gateway->send(testkit::DemoTableLeaveNotice(w.pokerTable).dump());
    w.tableLeaveSent = true;
}

// ---- game plug-ins ------------------------------------------------------------------------------

// Each game's settings and mission plug-ins, once the lobby's module chain has loaded both.
void PcRun::NoteGamePlugins() {
    World& w = *world_;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(w.root->g_mLobbyUI_mc.get());
    const std::string game = w.root->g_mOrbParam->sGameType;
    if (!lobby || game.empty() || game == w.pluginGame) return;
    const auto setting = lobby->GetModuleRoot("SettingUI");
    const auto mission = lobby->GetModuleRoot("MissionUI");
    if (!setting || !mission) return;
    // Until the chain has loaded the new game's packages, the last game's are still there.
    const std::string settingClass(setting->className());
    for (const std::string& noted : w.pluginsLoaded)
        if (noted.rfind(settingClass + " ", 0) == 0) return;
    w.pluginGame = game;
    const std::string names = std::string(setting->className()) + " and " + std::string(mission->className()) +
                              " (" + game + ")";
    w.pluginsLoaded.push_back(names);
    Say("lobby: the module chain loaded the game's settings and mission plug-ins " + names +
        " from the demo patch server");
}

// In the dice lobby, over the zone's table list: the info bar's missions button, the claim of
// the prize that waits, the medal animation once the demo gateway's player record confirms it,
// the list's close; then the service menu's settings, the sound switched off and the leave
// button, which saves it; then the service menu closed.
void PcRun::PlayDemoDicePlugins() {
    World& w = *world_;
    app::Main& root = *w.root;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    const std::shared_ptr<rt::DisplayObject> infoBar = lobby ? lobby->GetLobbyUI() : nullptr;
    if (!lobby || !infoBar || root.bc_g_mGCTParam->iLoadingStatus > 1) return;
    const int64_t since = PlayerMs() - w.pluginStepAt;
    auto viewOf = [&](std::string_view sModule) -> std::shared_ptr<OrbAPI::EasyUI> {
        auto doc = std::dynamic_pointer_cast<OrbAPI::PluginDocument>(lobby->GetModuleRoot(sModule));
        auto view = doc ? doc->ezController() : nullptr;
        return view && view->stage() && Showing(view.get()) ? view : nullptr;
    };
    auto missions = std::dynamic_pointer_cast<OrbAPI::MissionViewBase>(viewOf("MissionUI"));
    auto settings = std::dynamic_pointer_cast<OrbAPI::SettingViewBase>(viewOf("SettingUI"));
    auto* service = FindShown<lobby_screens::ServiceUI>(w.stage);
    auto pressIn = [this](rt::DisplayObject* from, std::string_view path) {
        rt::DisplayObject* control = from ? ChildAt(*from, path) : nullptr;
        return control && AsButton(*control) && Press(*control);
    };
    // The slides of the lobby's sub-screens take half a second.
    constexpr int64_t kSlid = 800;
    auto& setting = *root.bc_g_mLocalSetting;
    switch (w.pluginStep) {
        case 0:
            if (missions) {
                Say("lobby: a prize waits: the lobby opened the dice game's missions by itself");
                break;
            }
            if (lobby->GetNowWorkName() != "Lobby" || since < 500) return;
            if (pressIn(infoBar.get(), "InfoBar_mc.Fun2_mc")) {
                Say("lobby: demo presses the info bar's missions button");
                break;
            }
            // Under the zone's table list the info bar is out of reach (see the service menu).
            if (since < 3000 || !lobby->tryCallMethod("EnterMission")) return;
            Say("lobby: the zone's table list covers the info bar; demo opens the missions through "
                "the lobby's EnterMission, as the info bar's missions button does");
            break;
        case 1:
            if (!missions || since < kSlid) return;
            break;
        case 2: {
            if (!missions || !missions->g_mMissionList.is_array()) return;
            const rt::Json& list = missions->g_mMissionList;
            for (size_t i = 0; i < list.size() && i < 8; ++i) {
                if (!list[i].is_object() || list[i].value("prize_status", -1) != 1) continue;
                if (!pressIn(missions.get(), "MissionInfoUI_mc.MissionFun_mc.Item" +
                                                 std::to_string(i) + "_mc.Fun_mc"))
                    return;
                Say("lobby: the dice game's missions (" + std::string(missions->className()) +
                    ") show step " + std::to_string(missions->g_iMissionStep) + " with " +
                    std::to_string(list.size()) + " missions; demo claims the prize of \"" +
                    list[i].value("activity_desc", "") + "\" (GCT2GWY_REQ_GET_PRIZE)");
                w.pluginStepAt = PlayerMs();
                ++w.pluginStep;
                return;
            }
            return;
        }
        case 3: {
            auto prize = missions ? missions->List()->ViewAt("PrizeUI_mc") : nullptr;
            if (!prize || !prize->visible()) return;
            // The medal's text on one line (a text field keeps its line breaks as "\r").
            std::string medal =
                TextAt(missions.get(), "MissionInfoUI_mc.PrizeUI_mc.Anime_mc.List_mc.Msg_txt");
            std::replace(medal.begin(), medal.end(), '\r', ' ');
            int32_t claimed = 0;
            for (const auto& m : missions->g_mMissionList)
                claimed += m.is_object() && m.value("prize_status", -1) == 2;
            w.diceMissions = std::string(missions->className()) + ": the prize claimed, the demo "
                             "gateway's player record confirmed it (" +
                             std::to_string(claimed) + " claimed), the medal animation for \"" +
                             medal + "\"";
            Say("lobby: the demo gateway's player record confirms the prize; the medal animation "
                "plays for \"" + medal + "\"");
            break;
        }
        case 4: {
            auto prize = missions ? missions->List()->ViewAt("PrizeUI_mc") : nullptr;
            if (!prize || prize->visible()) return;
            if (!pressIn(missions.get(), "MissionInfoUI_mc.MissionFun_mc.Fun0_mc")) return;
            Say("lobby: the medal animation is over; demo closes the missions");
            break;
        }
        case 5:
            if (missions || lobby->GetNowWorkName() != "Lobby" || since < kSlid) return;
            if (pressIn(infoBar.get(), "InfoBar_mc.Fun4_mc")) {
                Say("lobby: demo presses the info bar's service button");
                break;
            }
            // The dice zone's table list covers the whole lobby, its info bar too: the demo asks
            // the lobby for the service menu by name, as the info bar's button does.
            if (!lobby->tryCallMethod("EnterServiceUI")) return;
            Say("lobby: the zone's table list covers the info bar; demo opens the service menu "
                "through the lobby's EnterServiceUI, as the info bar's service button does");
            break;
        case 6:
            if (!service || since < kSlid || !pressIn(service, "ServiceFun_mc.Fun2_mc")) return;
            Say("lobby: demo presses the service menu's settings button");
            break;
        case 7:
            if (!settings || since < kSlid) return;
            if (!pressIn(settings.get(), "FunUI_mc.Fun1_mc")) return;
            Say("lobby: the dice game's settings (" + std::string(settings->className()) +
                ") show; demo presses the sound switch");
            break;
        case 8: {
            auto sound = settings ? settings->childAs<rt::MovieClip>("FunUI_mc.Fun1_mc") : nullptr;
            if (!sound || sound->currentFrame() != 2 || setting.sBGMusic != "0" ||
                setting.sSoundEff != "0" || setting.sVoice != "0")
                return;
            if (!pressIn(settings.get(), "FunUI_mc.Fun0_mc")) return;
            Say("lobby: the sound switch shows off (music, effects and voice at 0); demo presses "
                "the settings' leave button");
            break;
        }
        case 9: {
            // The leave button saved the record: the local save holds the game's levels.
            auto store = rt::SharedObject::getLocal("Setting");
            const rt::Json save = store ? rt::Json::parse(store->data().value("setting", std::string("{}")),
                                                          nullptr, false)
                                        : rt::Json();
            const rt::Json* levels = nullptr;
            if (save.is_object() && save.contains("mLocSetting") && save["mLocSetting"].is_object() &&
                save["mLocSetting"].contains("DCEZON"))
                levels = &save["mLocSetting"]["DCEZON"];
            if (!levels || !levels->is_object() || levels->value("sSoundEff", "") != "0" ||
                levels->value("sBGMusic", "") != "0" || settings || !service || since < kSlid)
                return;
            w.diceSettings = "DCELSettingUI: the sound switched off and saved (music, effects and "
                             "voice at 0 in the local save)";
            w.soundSavedAt = w.mixer.records().size();
            if (!pressIn(service, "ServiceFun_mc.Fun0_mc")) return;
            Say("lobby: the settings slid out, saved (the local save holds the dice game's levels "
                "at 0); demo closes the service menu");
            break;
        }
        case kLastPluginStep:
            if (service || lobby->GetNowWorkName() != "Lobby" || since < kSlid) return;
            break;
        default:
            return;
    }
    w.pluginStepAt = PlayerMs();
    ++w.pluginStep;
}

// Once the dice visit is over: every sound of it since the settings' save played at level 0.
void PcRun::NoteDiceSound() {
    World& w = *world_;
    if (w.diceBack.empty() || !w.diceSound.empty() || w.diceSettings.empty()) return;
    const auto& records = w.mixer.records();
    size_t plays = 0, loud = 0;
    for (size_t i = w.soundSavedAt; i < records.size(); ++i) {
        if (records[i].what != rt::MixRecord::What::Play) continue;
        ++plays;
        loud += records[i].effective > 0;
    }
    if (plays == 0) return;
    if (loud > 0) {
        // Told once: the summary then names the dice sound as not reached.
        Say("dice: " + std::to_string(loud) + " of the visit's " + std::to_string(plays) +
            " sounds played above level 0");
        w.soundSavedAt = records.size() + 1;
        w.diceSettings.clear();
        return;
    }
    w.diceSound = "the round played with the sound off, as saved: " + std::to_string(plays) +
                  " sounds, each at level 0";
    Say("dice: " + w.diceSound);
}

// ---- end of game plug-ins ---------------------------------------------------------------------

// After poker, the dice game: the game menu again, the dice row, the zone list with both zones,
// the rookie zone's table list, a table joined from it, the table module and its sound bank
// loaded from the demo patch server, the snapshot, one round the demo gateway plays through its
// states, and the gateway's leave notice back to the same zone's table list.
void PcRun::PlayDemoDice() {
    World& w = *world_;
    app::Main& root = *w.root;
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    const bool settled = root.bc_g_mGCTParam->iLoadingStatus <= 1;
    auto zone = [&]() -> std::shared_ptr<modules::dice::DCEZoneUI> {
        auto module = lobby ? std::dynamic_pointer_cast<modules::dice::DCEZone>(lobby->GetModuleRoot("ZoneUI"))
                            : nullptr;
        return module ? module->ezControllerAs<modules::dice::DCEZoneUI>() : nullptr;
    };
    auto table = [&]() -> std::shared_ptr<modules::dice::DCEGameUI> {
        auto module = std::dynamic_pointer_cast<modules::dice::DCEGame>(root.GetInterface("GameUI"));
        return module ? module->ezControllerAs<modules::dice::DCEGameUI>() : nullptr;
    };
    const std::vector<rt::Json> round = testkit::DemoDiceRound(w.diceLobby, w.dice);
    auto ViewShown = [](const std::shared_ptr<modules::dice::DCEGameUI>& t, std::string_view path) {
        auto v = t->ViewAt(path);
        return v && v->visible();
    };
    // At a window the person there buys and bets; the demo only waits a while for it.
    const bool person = options_.window;
    auto send = [&](const rt::Json& pkt) { w.gateway->send(pkt.dump()); };
    const int64_t since = PlayerMs() - w.diceStepAt;
    switch (w.diceStep) {
        case 0: {
            if (work != "LobbyUI" || !lobby || !settled || since < 500) return;
            // Chat screens: the banner strip over the lobby first.
            if (!PlayDemoChatBanners(w.chat, *w.gateway, root)) return;
            // ---- bank: the coin bank's visit from the poker zone list, where the info bar's
            // service button is in reach (the race zone's screen lies over it)
            if (w.bankPeer && !w.bank.done) {
                const std::shared_ptr<rt::DisplayObject> infoBar = lobby->GetLobbyUI();
                if (!infoBar || !PlayDemoBank(w.bank, *w.bankPeer, *infoBar)) return;
            }
            // ---- end of bank
            if (!PressGameMenuButton(lobby->GetLobbyUI().get())) return;
            Say("dice: demo presses the info bar's game-menu button");
            break;
        }
        case 1: {
            const std::shared_ptr<rt::DisplayObject> menu = lobby ? lobby->GetModuleRoot("GameList") : nullptr;
            if (!menu || !menu->stage() || !Showing(menu.get())) return;
            const testkit::DemoGame& game = testkit::DemoGames::kGames[1];
            rt::DisplayObject* row = ChildAt(*menu, testkit::DemoGames::MenuRowPath(game));
            std::vector<rt::InteractiveObject*> armed;
            if (row) ShownButtons(*row, armed);
            if (armed.empty() || !Press(*row)) return;
            Say("dice: demo presses the game menu's row of " + std::string(game.sName) + " (" +
                game.sGameType + ")");
            break;
        }
        case 2: {
            auto z = zone();
            if (!z || !settled || !z->g_mZoneInfoList[0].bEnabled || !z->g_mZoneInfoList[1].bEnabled)
                return;
            w.diceZones = "both zones, the rookie zone " + std::to_string(z->g_mZoneInfoList[0].iZoneID) +
                          " and the coin zone " + std::to_string(z->g_mZoneInfoList[1].iZoneID);
            Say("dice: the zone list has " + w.diceZones);
            NoteLiveness("the dice zone list");
            // A first visit enters the configured zone by itself; otherwise the demo taps it.
            if (z->g_sNowWorkName == "TableUI" && z->g_iClientAreaIndex == 0) {
                Say("dice: the first visit entered the rookie zone by itself");
                break;
            }
            rt::DisplayObject* tab = ChildAt(*z, "ZoneList_mc.Fun0_btn");
            if (!z->ViewAt("ZoneList_mc")->visible() || !tab || !Press(*tab)) return;
            Say("dice: demo presses the rookie zone");
            break;
        }
        case 3: {
            auto z = zone();
            if (!z || !settled || z->g_sNowWorkName != "TableUI" || z->g_mTableListData.empty()) return;
            auto list = z->ViewAt("TableUI_mc");
            if (!list || list->x() != 0) return;
            rt::DisplayObject* row = ChildAt(*z, "TableUI_mc.UI_mc.Fun0_mc");
            // The row's own tap: the table list's background takes the stage's hit test here.
            if (!row || !row->visible()) return;
            const std::string click(rt::MouseEvent::CLICK);
            rt::MouseEvent tap(click);
            row->dispatchEvent(tap);
            w.diceTableList = std::to_string(z->g_mTableListData.size()) + " tables on " +
                              std::to_string(z->g_iPageMax) + " pages";
            Say("dice: the rookie zone's table list shows " + w.diceTableList +
                "; demo taps table " + z->g_mTableListData[0].sZoneTableID);
            break;
        }
        case 4: {
            auto t = table();
            if (work != "GameUI" || !t || !t->g_mDCEParam || !t->g_mDCEParam->bTableInfoFinish || !settled)
                return;
            // Chat screens: the guild chat window before the round.
            if (!PlayDemoGuildChat(w.chat, *w.gateway, root, *t)) return;
            auto loader = root.g_mGameUI_mc.count("DCEZON") ? root.g_mGameUI_mc["DCEZON"] : nullptr;
            w.diceTable = "table " + std::to_string(t->g_mDCEParam->iTableID) + " of game server " +
                          std::to_string(t->g_mDCEParam->iGameID) + ", the module from " +
                          (loader ? loader->sFileName : std::string("?")) + ", its sound bank from " +
                          t->g_mDCEParam->sRoleSoundPath + ", the snapshot applied";
            Say("dice: the table is reached: " + w.diceTable);
            send(round[0]);
            Say("dice: the gateway rolls the dice (DCE2GCT_GAMEPLAY_ROLL_DICE_PL)");
            break;
        }
        case 5: {
            auto t = table();
            if (!t || t->IsWaitBoardClosed()) return;
            Say("dice: the roll opened the waiting board (state " +
                std::to_string(t->g_mDCEParam->iGameStatus) + ")");
            break;
        }
        case 6: {
            // The exchange menu opened by itself; the demo buys chips with its second option.
            auto t = table();
            if (!t || ViewShown(t, "DNInfo_mc.WaitBoard_mc")) return;
            if (person) break;
            if (!ViewShown(t, "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc")) return;
            rt::DisplayObject* option = ChildAt(*t, "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Fun1_btn");
            auto armed = std::dynamic_pointer_cast<rt::SimpleButton>(t->ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Fun1_btn"));
            if (!option || !armed || !armed->enabled() || !Press(*option)) return;
            const auto& options = t->g_mDCEParam->sChangeChipList;
            Say("dice: the exchange menu opened by itself; demo presses its option " +
                (options.size() > 1 ? options[1] : std::string("?")));
            break;
        }
        case 7: {
            auto t = table();
            if (!t || (t->g_mMyData->iChip <= 0 && !(person && since > 20000))) return;
            Say("dice: the demo gateway's money update (DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL) gives " +
                std::to_string(t->g_mMyData->iChip) + " chips: the player box shows " +
                t->TextAt("DNInfo_mc.PlayerInfo_mc.Chip_txt"));
            send(round[1]);
            Say("dice: the gateway opens the betting (DCE2GCT_GAMEPLAY_START2BET_PL)");
            break;
        }
        case 8: {
            auto t = table();
            if (!t || t->g_mDCEParam->iGameStatus != 1) return;
            Say("dice: betting is open with its countdown from " +
                std::to_string(t->g_mDCEParam->iBetTime) + " s");
            if (person) break;
            // A tap around the exchange menu closes it; then a chip and a block.
            if (ViewShown(t, "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc"))
                if (rt::DisplayObject* mask = ChildAt(*t, "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Mask_mc"))
                    Press(*mask);
            const testkit::DemoDiceWorld& dice = w.dice;
            rt::DisplayObject* chip = ChildAt(*t, "DNInfo_mc.Chip0_mc");
            rt::DisplayObject* block =
                ChildAt(*t, "BetControlUI_mc.BetUI_mc.TableBet" + std::to_string(dice.iBetBlock) + "_mc");
            if (!chip || !block || !Press(*chip) || !Press(*block)) return;
            Say("dice: demo chooses the chip of " + std::to_string(t->g_mDCEParam->iNowSelectChip) +
                " and taps block " + std::to_string(dice.iBetBlock) + ": " +
                std::to_string(t->g_mDCEParam->iMyBetList[static_cast<size_t>(dice.iBetBlock)]) +
                " on it, the chips show " + t->TextAt("DNInfo_mc.PlayerInfo_mc.Chip_txt"));
            break;
        }
        case 9: {
            auto t = table();
            std::string bet;
            for (const std::string& text : w.gateway->received()) {
                const rt::Json env = rt::Json::parse(text, nullptr, false);
                if (!env.is_object() || env.value("proto", "") != "GCT2GWY_SLTGAME_ACTION") continue;
                const rt::Json a = rt::Json::parse(env.value("action", ""), nullptr, false);
                if (a.is_object() && a.value("proto", "") == "GCT2DCE_ACTION_BET_PL" &&
                    a.value("bet_money", rt::Json::array()) != rt::Json::array({0}))
                    bet = "blocks " + a.value("bet_type", rt::Json::array()).dump() + ", amounts " +
                          a.value("bet_money", rt::Json::array()).dump();
            }
            if (person && t && t->g_mDCEParam->iGameStatus >= 2) {
                ++w.diceStep;
                return PlayDemoDice();
            }
            if (!t || bet.empty() || t->g_mDCEParam->iSendBetPktTimeCount != -1) return;
            w.diceBet = "the bet reached the demo gateway (GCT2DCE_ACTION_BET_PL, " + bet +
                        ") and its own echo came back (total bet " +
                        t->TextAt("DNInfo_mc.TotalBet_txt") + ")";
            Say("dice: " + w.diceBet);
            break;
        }
        case 10: {
            auto t = table();
            if (!t || t->g_mDCEParam->iGameStatus != 2) return;
            Say("dice: the countdown closed the betting (state 2)");
            send(round[2]);
            send(round[3]);
            break;
        }
        case 11: {
            auto t = table();
            if (!t || t->g_mDCEParam->iGameStatus != 3 || since < 1500) return;
            std::string dice;
            for (int32_t d : t->g_mDCEParam->iDiceData) dice += (dice.empty() ? "" : " ") + std::to_string(d);
            Say("dice: the table result is in (state 3, dice " + dice + ")");
            send(round[4]);
            break;
        }
        case 12: {
            auto t = table();
            if (!t || t->g_mDCEParam->iGameStatus != 4) return;
            // The result animation runs to its score before the visit ends.
            if (t->g_mDCEParam->iChangeChipStatus != 4 && since < 30000) return;
            std::string score;
            for (int i = 9; i >= 0; --i) {
                auto place = t->ClipAt("DNInfo_mc.ScoreUI_mc.TotalWin_mc.Num" + std::to_string(i) + "_mc");
                const std::string label = place ? place->currentFrameLabel() : std::string();
                if (label.size() > 1) score += label == "np" ? "," : label.substr(1);
            }
            auto wheel = t->GoldWheel();
            std::string leds;
            if (wheel)
                for (int32_t led : wheel->g_iBonusList) leds += (leds.empty() ? "" : ", ") + std::to_string(led);
            Say("dice: the gold wheel ran to the demo gateway's lamps (LED " + leds + ", multiplier " +
                (wheel ? std::to_string(wheel->g_iBonusRate) : std::string("?")) + ")");
            Say("dice: the result animation ran: the cup opened on the dice, the winning blocks lit, "
                "the chips swept, the player box counted up to " +
                t->TextAt("DNInfo_mc.PlayerInfo_mc.Chip_txt") + " and the score shows " + score);
            std::string dice;
            for (int32_t d : t->g_mDCEParam->iDiceData) dice += (dice.empty() ? "" : " ") + std::to_string(d);
            w.diceRound = "rolled, chips bought, a bet placed and echoed, betting with its countdown, "
                          "closed, the table result, the gold wheel, the result animation to its "
                          "score " + score + ", shown: the dice " + dice + ", a win of " +
                          std::to_string(t->g_mDCEParam->iTotalWin);
            Say("dice: the result is shown (state 4): the dice " + dice + ", a win of " +
                std::to_string(t->g_mDCEParam->iTotalWin));
            // At a window the person there opens the panels and leaves by the menu.
            if (person) w.diceStep = 19;
            break;
        }
        case 13: {
            auto t = table();
            rt::DisplayObject* draws = t ? ChildAt(*t, "TableControl_mc.Fun2_btn") : nullptr;
            if (!draws || since < 500 || !Press(*draws)) return;
            Say("dice: demo presses the top bar's draw history button");
            break;
        }
        case 14: {
            auto t = table();
            auto panel = t ? t->ViewAt("TableControl_mc.OpenPrizeUI_mc") : nullptr;
            if (!t || !panel || !Showing(panel.get())) return;
            const auto& rows = t->g_mDCEParam->mOpenPrizeData;
            int32_t shown = 0;
            for (int i = 0; i < 10; ++i)
                if (auto row = t->ViewAt("TableControl_mc.OpenPrizeUI_mc.Info" + std::to_string(i) + "_mc"); row && row->visible())
                    ++shown;
            const std::string first = "TableControl_mc.OpenPrizeUI_mc.Info0_mc.";
            auto kind = t->ClipAt(first + "Type_mc");
            w.diceDraws = std::to_string(shown) + " rows of " + std::to_string(rows.size()) +
                          ", the newest " + (rows.empty() ? std::string("?") : rows[0].sTime) +
                          " with the sum " + t->TextAt(first + "Point_txt") + " (kind picture " +
                          (kind ? std::to_string(kind->currentFrame()) : std::string("?")) + ")";
            // Open a while, as a player reads it.
            rt::DisplayObject* close = ChildAt(*t, "TableControl_mc.OpenPrizeUI_mc.Fun0_btn");
            if (!close || since < 1500 || !Press(*close)) return;
            Say("dice: the draw history shows " + w.diceDraws + "; demo closes it");
            break;
        }
        case 15:
        case 17: {
            auto t = table();
            if (!t || Showing(t->ViewAt("TableControl_mc.OpenPrizeUI_mc").get()) ||
                Showing(t->ViewAt("MFunUI0_mc.GetPrizeUI_mc").get()) || since < 300)
                return;
            rt::DisplayObject* menu = ChildAt(*t, "TableControl_mc.Fun1_btn");
            if (!menu || !Press(*menu)) return;
            Say("dice: demo opens the table's menu");
            break;
        }
        case 16: {
            auto t = table();
            auto menu = t ? t->ViewAt("TableControl_mc.GameFunUI_mc") : nullptr;
            rt::DisplayObject* wins = t ? ChildAt(*t, "TableControl_mc.GameFunUI_mc.Fun2_btn") : nullptr;
            if (!menu || !Showing(menu.get()) || !wins || !Press(*wins)) return;
            Say("dice: demo presses the menu's win history button");
            // The panel grows in; its close works once it has grown.
            w.diceStep = 100;
            break;
        }
        case 100 + 1: {
            auto t = table();
            auto panel = t ? t->ViewAt("MFunUI0_mc.GetPrizeUI_mc") : nullptr;
            if (!panel || !Showing(panel.get()) || panel->scaleX() < 1 || since < 1500) return;
            const std::string first = "MFunUI0_mc.GetPrizeUI_mc.Item0_mc.";
            w.diceWins = std::to_string(t->g_mDCEParam->mGetPrizeData.size()) + " row" +
                         (t->g_mDCEParam->mGetPrizeData.size() == 1 ? "" : "s") + ", the newest " +
                         t->TextAt(first + "Time_txt") + ": bet win " + t->TextAt(first + "BetWin_txt") +
                         ", gold wheel " + t->TextAt(first + "GWRate_txt") + ", total " +
                         t->TextAt(first + "TotalWin_txt");
            rt::DisplayObject* close = ChildAt(*t, "MFunUI0_mc.GetPrizeUI_mc.Fun0_btn");
            if (!close || !Press(*close)) return;
            Say("dice: the win history shows " + w.diceWins + "; demo closes it");
            w.diceStep = 16;
            break;
        }
        case 18: {
            auto t = table();
            auto menu = t ? t->ViewAt("TableControl_mc.GameFunUI_mc") : nullptr;
            rt::DisplayObject* leave = t ? ChildAt(*t, "TableControl_mc.GameFunUI_mc.Fun1_btn") : nullptr;
            if (!menu || !Showing(menu.get()) || !leave || since < 1000 || !Press(*leave)) return;
            Say("dice: demo presses the menu's leave button");
            break;
        }
        case 19: {
            // At a window the person answers the leave question himself.
            if (person) {
                if (work != "LobbyUI") return;
                break;
            }
            auto box = root.g_mMsgBoxUI_mc;
            rt::DisplayObject* confirm = box ? ChildAt(*box, "MsgWin_mc.Fun1_btn") : nullptr;
            if (!confirm || !Showing(confirm) || !Press(*confirm)) return;
            Say("dice: demo confirms the leave question");
            break;
        }
        case 20: {
            auto z = zone();
            if (work != "LobbyUI" || !z || !settled || z->g_sNowWorkName != "TableUI" ||
                z->g_iClientAreaIndex != 0 || z->g_mTableListData.empty())
                return;
            w.diceBack = "the rookie zone's table list again (left through the menu's leave question "
                         "and entered again)";
            Say("dice: back at " + w.diceBack);
            // The road goes on to the race game.
            w.raceStepAt = PlayerMs();
            break;
        }
        default:
            return;
    }
    ++w.diceStep;
    w.diceStepAt = PlayerMs();
}

// After dice, the race game: the game menu again, the race row, the zone screen with both zones
// and their jackpot counters, the small zone entered, the race table with its six sound modules
// from the demo patch server, the grant and snapshot, the betting window with its countdown, a
// tap staking a cell and the answer on it, the close with the ticket list, and the leave through
// the table's menu back to the zone screen; before staking, an exchange of coins for chips on
// the player panel.
void PcRun::PlayDemoRace() {
    World& w = *world_;
    app::Main& root = *w.root;
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    const bool settled = root.bc_g_mGCTParam->iLoadingStatus <= 1;
    auto zone = [&]() -> std::shared_ptr<modules::race::MobileZoneEQ> {
        auto module = lobby ? std::dynamic_pointer_cast<modules::race::EQZone>(lobby->GetModuleRoot("ZoneUI"))
                            : nullptr;
        return module ? module->ezControllerAs<modules::race::MobileZoneEQ>() : nullptr;
    };
    auto table = [&]() -> std::shared_ptr<modules::race::EQTableMain> {
        auto module = std::dynamic_pointer_cast<modules::race::EQGame>(root.GetInterface("GameUI"));
        return module ? module->ezControllerAs<modules::race::EQTableMain>() : nullptr;
    };
    // A finger on the control, or its own tap where the stage's hit test finds a cover there.
    auto tap = [&](rt::DisplayObject* control) {
        if (!control || !control->visible() || !control->stage()) return false;
        if (Press(*control)) return true;
        const std::string click(rt::MouseEvent::CLICK);
        rt::MouseEvent e(click);
        control->dispatchEvent(e);
        return true;
    };
    const int64_t since = PlayerMs() - w.raceStepAt;
    // Race II: the order the horses cross the line in and the replay's freezes, seen each frame.
    if (auto t = w.raceStep >= 9 ? table() : nullptr) {
        if (t->g_GameStatus == 2 || t->g_GameStatus == 4) {
            std::vector<std::pair<double, int32_t>> now;
            for (size_t lane = 0; lane < 8 && lane < t->g_ObjArray.size(); ++lane) {
                const int32_t horse = int32_t(lane) + 1;
                if (t->g_ObjArray[lane] && t->g_ObjArray[lane]->getX() > 12722 &&
                    std::find(w.raceCrossed.begin(), w.raceCrossed.end(), horse) == w.raceCrossed.end())
                    now.emplace_back(t->g_ObjArray[lane]->getX(), horse);
            }
            // Crossed within one frame: the one further on crossed first.
            std::sort(now.rbegin(), now.rend());
            for (const auto& [x, horse] : now) w.raceCrossed.push_back(horse);
        }
        if (t->g_GameStatus == 5 && t->g_bFreeze && !w.raceFrozen) ++w.raceFreezes;
        w.raceFrozen = t->g_bFreeze;
        // Race III: the name clips as a person sees them: the opening's eight once horse 1 is
        // presented, the replay banner's first and second at the end of each freeze's plate.
        auto plate = [&](const std::string& path) {
            auto name = t->Clip(path);
            auto number = t->Clip(path + ".rnumber");
            if (!name || !number || !Showing(name.get())) return std::string("?");
            return (name->currentLabel().empty() ? std::string("(no name)") : name->currentLabel()) + " (" +
                   std::to_string(number->currentFrame()) + ")";
        };
        if (t->g_GameStatus == 6 && t->showOP_mc->currentFrame() >= 45 && t->showOP_mc->currentFrame() < 129 &&
            w.raceOpeningPlates.empty()) {
            for (int32_t h = 8; h >= 1; --h)
                w.raceOpeningPlates += (h == 8 ? "" : ", ") + plate("showOP_mc.rname_" + std::to_string(h));
        }
        if (t->g_GameStatus == 5 && t->replay_mc->currentFrame() == 6 && w.raceReplayPlates.empty())
            w.raceReplayPlates = plate("replay_mc.rname1_mc") + " at the first freeze";
        if (t->g_GameStatus == 5 && t->replay_mc->currentFrame() == 15 &&
            w.raceReplayPlates.find(" and ") == std::string::npos && !w.raceReplayPlates.empty())
            w.raceReplayPlates += " and " + plate("replay_mc.rname2_mc") + " at the second";
    }
    switch (w.raceStep) {
        case 0: {
            if (work != "LobbyUI" || !lobby || !settled || since < 500) return;
            if (PressGameMenuButton(lobby->GetLobbyUI().get())) {
                Say("race: demo presses the info bar's game-menu button");
                break;
            }
            // The dice zone's table list covers the info bar: its back button first, once, and
            // the zone list slides in with the info bar in reach.
            auto dice = std::dynamic_pointer_cast<modules::dice::DCEZone>(lobby->GetModuleRoot("ZoneUI"));
            auto diceZone = dice ? dice->ezControllerAs<modules::dice::DCEZoneUI>() : nullptr;
            if (w.raceLeftDiceList || !diceZone) return;
            auto back = diceZone->ViewAt("TableUI_mc.UI_mc.Fun0_btn");
            if (!back || !AsButton(*back) || !Press(*back)) return;
            w.raceLeftDiceList = true;
            Say("race: demo presses the dice zone's table list's back button");
            return;
        }
        case 1: {
            const std::shared_ptr<rt::DisplayObject> menu = lobby ? lobby->GetModuleRoot("GameList") : nullptr;
            if (!menu || !menu->stage() || !Showing(menu.get())) return;
            const testkit::DemoGame& game = testkit::DemoGames::kGames[2];
            rt::DisplayObject* row = ChildAt(*menu, testkit::DemoGames::MenuRowPath(game));
            std::vector<rt::InteractiveObject*> armed;
            if (row) ShownButtons(*row, armed);
            if (armed.empty() || !Press(*row)) return;
            Say("race: demo presses the game menu's row of " + std::string(game.sName) + " (" +
                game.sGameType + ")");
            break;
        }
        case 2: {
            auto z = zone();
            if (work != "LobbyUI" || !z || !z->stage() || !settled || !z->g_ZoneID_0 || !z->g_ZoneID) return;
            // The counters have stopped on the jackpots of the gateway's notices.
            for (int32_t c = 1; c <= 2; ++c)
                for (int32_t k = 1; k <= 7; ++k)
                    if (!z->Roller(c, k) || z->Roller(c, k)->Spinning()) return;
            auto trim = [](std::string t) { return t.substr(t.find_first_not_of(' ')); };
            if (trim(z->CounterText(1)) != std::to_string(w.race.iSmallJackpot) ||
                trim(z->CounterText(2)) != std::to_string(w.race.iBigJackpot))
                return;
            w.raceZones = "the small zone " + std::to_string(z->g_ZoneID_0) + " (jackpot " +
                          trim(z->CounterText(1)) + ") and the big zone " + std::to_string(z->g_ZoneID) +
                          " (jackpot " + trim(z->CounterText(2)) + ")";
            Say("race: the zone screen shows " + w.raceZones);
            NoteLiveness("the race zone screen");
            if (!tap(ChildAt(*z, "MobileZoneUIEQ.ZoneList_mc.Zone0_mc"))) return;
            Say("race: demo presses the small zone");
            break;
        }
        case 3: {
            auto t = table();
            if (work != "GameUI" || !t || t->g_MisID != w.race.iGameServerID || t->g_GameStatus != 3 ||
                !settled)
                return;
            if (!PlayDemoRaceCommunity(w.raceCommunity, *t)) return;
            auto loader = root.g_mGameUI_mc.count("SLTEQ") ? root.g_mGameUI_mc["SLTEQ"] : nullptr;
            int32_t sounds = 0;
            for (const auto& m : t->g_mBGM) sounds += m ? 1 : 0;
            w.raceTable = "table " + std::to_string(t->g_TableID) + " of race server " +
                          std::to_string(t->g_MisID) + " in zone " +
                          std::to_string(root.g_mZoneParam->EQ_ZoneID) + ", the module from " +
                          (loader ? loader->sFileName : std::string("?")) + ", its " +
                          std::to_string(sounds) + " sound modules from " + t->g_GamePath + "BGM/";
            Say("race: the table is reached: " + w.raceTable);
            w.raceBetting = "its countdown from " + std::to_string(static_cast<int>(t->g_GameTimer)) +
                            " s, " + std::to_string(t->g_totalChip) + " chips";
            Say("race: betting is open with " + w.raceBetting);
            if (t->playerPanel_mc->currentFrame() != 1 || !tap(t->At("playerPanel_mc.exchang_btn").get())) return;
            Say("race: demo opens the player panel's exchange");
            break;
        }
        case 4: {
            auto t = table();
            auto button = t ? t->At("playerPanel_mc.changCoin_mc.exchang1000_btn") : nullptr;
            if (!t || t->playerPanel_mc->currentFrame() != 2 || !button || !button->stage()) return;
            w.raceChipsBefore = t->g_totalChip;
            // A press and a release over the button: the exchange asks on the release.
            if (!Press(*button)) {
                for (std::string_view type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP}) {
                    rt::MouseEvent e{std::string(type)};
                    button->dispatchEvent(e);
                }
            }
            Say("race: demo presses the exchange's first button (" + std::to_string(t->g_exBtn[0]) + " coins)");
            break;
        }
        case 5: {
            auto t = table();
            if (!t || t->g_totalChip == w.raceChipsBefore) return;
            w.raceExchange = std::to_string(t->g_totalChip - w.raceChipsBefore) + " coins for chips: " +
                             std::to_string(t->g_totalChip) + " chips, " +
                             t->Text("playerPanel_mc.coin_txt")->text() + " coins";
            Say("race: the gateway's answer (EQN2CLT_RSP_EXCHANGE_MONEY_PL) exchanged " + w.raceExchange);
            if (!tap(t->At("playerPanel_mc.ok_btn").get())) return;
            break;
        }
        case 6: {
            auto t = table();
            if (!t || t->playerPanel_mc->currentFrame() != 1) return;
            auto cell = t->Cell(1);
            if (!tap(cell.get())) return;
            Say("race: demo taps cell 1 (" + modules::race::EQTableMain::CellLabel(1) + ") with a " +
                std::to_string(t->g_chip) + "-chip stake");
            break;
        }
        case 7: {
            auto t = table();
            const std::string staked = t && t->Text("betPanel_mc.btn1.coin") ? t->Text("betPanel_mc.btn1.coin")->text() : "";
            if (!t || staked.empty() || staked == "0") return;
            // Race III: auto-play on, shown since the stake was taken, for the next window's repeat.
            if (!t->g_autoPlay) tap(t->At("playerPanel_mc.autoPlay_btn").get());
            if (!t->g_autoPlay) return;
            w.raceStake = "cell 1 shows " + staked + " staked, " + std::to_string(t->g_totalChip) + " chips left";
            Say("race: the gateway's answer (EQN2CLT_RSP_PLAYER_BET_PL): " + w.raceStake);
            w.gateway->send(testkit::DemoRaceStopBet().dump());
            w.raceStopSentFor = t.get();
            Say("race: the gateway closes the betting (EQN2CLT_NTF_STOP_BET_PL)");
            break;
        }
        case 8: {
            auto t = table();
            if (!t || t->betTime_mc->visible() || t->g_count < 1) return;
            w.raceClosed = "the ticket list with " + std::to_string(t->g_count) + " ticket" +
                           (t->g_count == 1 ? "" : "s");
            Say("race: betting closed with " + w.raceClosed);
            // Race II: the gateway starts the race at once, and the demo watches it run.
            w.raceMixFrom = w.mixer.records().size();
            SendDemoRaceStart(*t);
            std::string order;
            for (int32_t h : w.race.finishOrder) order += (order.empty() ? "" : " ") + std::to_string(h);
            Say("race: the gateway starts the race (EQN2CLT_NTF_START_RACE_PL), its finishing order " + order);
            break;
        }
        case 9: {
            // The opening's start countdown ends by opening the gates; the race's first leg begins.
            auto t = table();
            if (!t || t->g_GameStatus != 0 || !t->g_fences_mc) return;
            int32_t open = 0;
            for (int32_t g = 1; g <= 8; ++g)
                if (auto gate = std::dynamic_pointer_cast<rt::MovieClip>(
                        t->g_fences_mc->getChildByName("fences" + std::to_string(g))))
                    open += gate->currentFrame() == 2 ? 1 : 0;
            w.raceOpening = "the opening show, the countdown 3 2 1 GO, " + std::to_string(open) + " gates opened";
            Say("race: the opening ran: " + w.raceOpening);
            // Race III: the ticket list came with the race; the player holds its lock button to
            // read his tickets, then lets go.
            auto lock = t->At("ticketList_mc.myRaceLock_Btn");
            auto inner = t->At("ticketList_mc.ticketList_mc");
            const rt::Rectangle box = lock && lock->stage() ? lock->getBounds(&w.stage) : rt::Rectangle{};
            const double x = box.x + box.width / 2, y = box.y + box.height / 2;
            if (inner && !inner->visible() && box.width > 0 && Inside(w.stage.hitTarget(x, y), lock.get())) {
                w.stage.touchBegin(0, x, y);
                std::string tickets;
                for (int32_t slot = 1; slot <= 36 && inner->visible(); ++slot) {
                    const std::string at = "ticketList_mc.ticketList_mc.ticket_" + std::to_string(slot);
                    auto ticket = t->At(at);
                    if (!ticket || !ticket->visible()) continue;
                    auto text = [&](const std::string& part) {
                        auto f = t->Text(at + "." + part);
                        return f ? f->text() : std::string("?");
                    };
                    tickets += std::string(tickets.empty() ? "" : ", ") + text("raceNumber.raceNumber") +
                               " with " + text("coin") + " at " + text("odd");
                }
                w.stage.touchEnd(0, x, y);
                if (!tickets.empty() && !inner->visible())
                    w.raceTickets = "shown while the lock button was held in the race (" + tickets +
                                    "), hidden when let go";
                Say("race: demo holds the ticket list's lock button: " +
                    (tickets.empty() ? std::string("no tickets shown") : tickets));
            }
            break;
        }
        case 10: {
            auto t = table();
            if (!t || t->g_GameStatus != 2) return;
            // Seen a frame later than the step that ended it: the camera may have moved on.
            w.raceLegs = std::string("the first leg past camera ") + (t->g_ViewX >= 5200 ? "5200" : "?");
            Say("race: " + w.raceLegs + "; the main leg runs");
            break;
        }
        case 11: {
            auto t = table();
            if (!t || t->g_GameStatus != 4) return;
            w.raceLegs += ", the main leg to camera " + std::to_string(t->g_ViewX) + ", where it stopped";
            Say("race: the camera stopped at " + std::to_string(t->g_ViewX) + " before the finish line");
            break;
        }
        case 12: {
            auto t = table();
            if (!t || t->g_GameStatus != 5 || w.raceFreezes < 2 || t->g_bFreeze) return;
            std::string crossed;
            for (int32_t h : w.raceCrossed) crossed += (crossed.empty() ? "" : " ") + std::to_string(h);
            w.raceFinish = "the horses crossed the line as " + crossed + ", the badges show " +
                           std::to_string(t->Clip("startTime.rank1")->currentFrame() - 1) + " first and " +
                           std::to_string(t->Clip("startTime.rank2")->currentFrame() - 1) + " second";
            Say("race: the finish: " + w.raceFinish);
            w.raceReplay = std::to_string(w.raceFreezes) + " freezes, on " +
                           t->replay_mc->getProperty("rname1").toString() + " (" +
                           std::to_string(t->replay_mc->getProperty("rnumber1").toInt()) + ") and " +
                           t->replay_mc->getProperty("rname2").toString() + " (" +
                           std::to_string(t->replay_mc->getProperty("rnumber2").toInt()) + ")";
            Say("race: the replay ran with " + w.raceReplay);
            std::string music, calls;
            const auto& rec = w.mixer.records();
            for (size_t i = w.raceMixFrom; i < rec.size(); ++i) {
                if (rec[i].what != rt::MixRecord::What::Play) continue;
                const std::string& n = rec[i].sound;
                if (n.rfind("EQM", 0) == 0) music += (music.empty() ? "" : " > ") + n;
                if (n.rfind("OS", 0) == 0) calls += (calls.empty() ? "" : " > ") + n;
            }
            w.raceSounds = "the music " + music + "; the caller " + calls;
            Say("race: on the mixer's record: " + w.raceSounds);
            break;
        }
        case 13: {
            // Race III: the gateway's settlement, revealed on its timetable to the win or lose
            // sound at 9.2 s; the demo then reads what the panel and the left list show.
            auto t = table();
            if (!t || w.raceResultSentFor != t.get()) return;
            std::string ended;
            const auto& rec = w.mixer.records();
            for (size_t i = w.raceMixFrom; i < rec.size(); ++i)
                if (rec[i].what == rt::MixRecord::What::Play && (rec[i].sound == "win" || rec[i].sound == "lose"))
                    ended = rec[i].sound;
            if (ended.empty()) return;
            auto text = [&](const std::string& path) {
                auto f = t->Text(path);
                return f ? f->text() : std::string("?");
            };
            std::string rows;
            for (int32_t r = 1; r <= 8; ++r) {
                const std::string row = "g_Account.account.row" + std::to_string(r);
                auto shown = t->At(row);
                if (!shown || !shown->visible()) continue;
                rows += std::string(rows.empty() ? "" : " and ") + text(row + ".win1") + " (x" + text(row + ".odd1") +
                        ", " + text(row + ".betcoin1") + " staked, " + text(row + ".getcoin1.getcoin1") + " paid)";
            }
            // The counter's eight rollers, highest first, and the digits they roll to.
            std::string counter;
            for (int32_t i = 8; i >= 1; --i)
                if (auto r = std::dynamic_pointer_cast<modules::race::EQCoinRoller>(
                        t->At("playerPanel_mc.coin" + std::to_string(i))))
                    counter += r->num;
            const std::string list = "list_mc.winningList.WinningList_mc.";
            w.raceSettled = "the replay notice, then the panel's rows " + rows + ", the total " +
                            text("g_Account.account.getcoin10.getcoin1") + ", the chips counter rolling to " +
                            counter + ", \"" + ended + "\"; the left list's first win record " +
                            text(list + "_rank0") + " with " + text(list + "_money0") + "; the jackpot label " +
                            text("jackpot_mc.jackpot_txt");
            Say("race: the settlement showed " + w.raceSettled);
            w.gateway->send(testkit::DemoRaceStartBet(w.race).dump());
            Say("race: the gateway opens the next betting window (EQN2CLT_NTF_START_BET_PL)");
            break;
        }
        case 14: {
            // Race III: in the next window auto-play repeats the stake in one request, and the
            // server's answer stands in the cell.
            auto t = table();
            const std::string staked = t && t->Text("betPanel_mc.btn1.coin") ? t->Text("betPanel_mc.btn1.coin")->text() : "";
            if (!t || t->g_GameStatus != 3 || staked.empty() || staked == "0") return;
            std::vector<std::string> repeats;
            for (const std::string& text : w.gateway->received()) {
                const rt::Json p = rt::Json::parse(text, nullptr, false);
                const rt::Json a = p.is_object() ? rt::Json::parse(p.value("action", ""), nullptr, false) : rt::Json();
                if (!a.is_object() || a.value("proto", "") != "CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL") continue;
                std::string cells;
                const rt::Json& bets = a.contains("bets") ? a["bets"] : rt::Json();
                for (size_t k = 0; bets.is_array() && k < bets.size(); ++k)
                    if (bets[k].is_number_integer() && bets[k].get<int64_t>() != 0)
                        cells += (cells.empty() ? "cell " : ", cell ") + std::to_string(k + 1) + " with " +
                                 bets[k].dump();
                repeats.push_back(cells);
            }
            if (repeats.empty()) return;
            w.raceAutoPlay = "turned on in the betting window; the next window repeated it in " +
                             std::to_string(repeats.size()) + " request (" + repeats.back() +
                             "), the answer shows " + staked + " staked on cell 1, " +
                             std::to_string(t->g_totalChip) + " chips left";
            Say("race: auto-play " + w.raceAutoPlay);
            if (!tap(t->backHome_btn.get())) return;
            Say("race: demo opens the table's menu");
            break;
        }
        case 15: {
            auto t = table();
            if (!t || !t->backPanel_mc->visible()) return;
            if (!tap(t->At("backPanel_mc.gameOut_btn").get())) return;
            Say("race: demo presses the menu's leave button");
            break;
        }
        case 16: {
            auto t = table();
            auto ok = t ? t->At("g_Message.ok") : nullptr;
            if (!t || !t->g_Message->visible() || !ok || !tap(ok.get())) return;
            Say("race: demo confirms the leave question");
            break;
        }
        case 17: {
            auto z = zone();
            if (work != "LobbyUI" || table() || !z || !z->stage() || !settled) return;
            w.raceBack = "the race zone screen";
            Say("race: back at " + w.raceBack);
            break;
        }
        case 18: {
            // The way on from the race zone screen: the info bar's game-menu button, in reach
            // beside the zone.
            auto z = zone();
            if (work != "LobbyUI" || !z || !settled || since < 500) return;
            if (!PressGameMenuButton(lobby->GetLobbyUI().get())) {
                if (since > 5000 && w.raceWayBack.empty()) {
                    w.raceWayBack = "none: the info bar's game-menu button is out of reach";
                    Say("race: the race zone screen covers the info bar's game-menu button");
                }
                return;
            }
            Say("race: demo presses the info bar's game-menu button on the race zone screen");
            break;
        }
        case 19: {
            const std::shared_ptr<rt::DisplayObject> menu = lobby ? lobby->GetModuleRoot("GameList") : nullptr;
            if (!menu || !menu->stage() || !Showing(menu.get()) || !settled) return;
            w.raceWayBack = "the game menu, from the info bar's button";
            Say("race: the game menu is shown over the race zone screen");
            // The demo's last step: the run ends here (the bank's visit came before the dice).
            if (options_.endWithSteps && (w.bank.done || !w.bankPeer)) {
                done_ = true;
                w.loop.quit();
            }
            break;
        }
        default:
            return;
    }
    ++w.raceStep;
    w.raceStepAt = PlayerMs();
}

void PcRun::SendDemoRaceStopBet() {
    World& w = *world_;
    auto module = std::dynamic_pointer_cast<modules::race::EQGame>(w.root->GetInterface("GameUI"));
    auto t = module ? module->ezControllerAs<modules::race::EQTableMain>() : nullptr;
    if (!t) return;
    // Race III: the round's end. The replay notice and the jackpot pool as the replay begins, the
    // settlement once its two freezes are over (or 8 s in); at a window the next betting window
    // 12 s after the settlement, and the round's sends start again.
    if (t->g_GameStatus == 5 && w.raceStartSentFor == t.get()) {
        if (w.raceReplaySentFor != t.get()) {
            w.gateway->send(testkit::DemoRaceReplayNotice().dump());
            w.gateway->send(testkit::DemoRaceJackpot(w.race).dump());
            w.raceReplaySentFor = t.get();
        } else if (w.raceResultSentFor != t.get() && !t->g_bFreeze && (t->g_one >= 4 || t->g_Wait4Start > 8)) {
            w.gateway->send(testkit::DemoRaceResult(w.race, *w.raceBook).dump());
            w.raceResultSentFor = t.get();
            w.raceResultAt = PlayerMs();
        } else if (options_.window && w.raceResultSentFor == t.get() && PlayerMs() - w.raceResultAt > 12000) {
            w.gateway->send(testkit::DemoRaceStartBet(w.race).dump());
            w.raceStopSentFor = w.raceStartSentFor = w.raceReplaySentFor = w.raceResultSentFor = nullptr;
        }
        return;
    }
    if (t->g_GameStatus != 3 || !t->g_end) return;
    if (w.raceStopSentFor != t.get()) {
        w.gateway->send(testkit::DemoRaceStopBet().dump());
        w.raceStopSentFor = t.get();
        return;
    }
    // Race II: the race follows the close (a person at the window watches it).
    if (!t->betTime_mc->visible()) SendDemoRaceStart(*t);
}

void PcRun::SendDemoRaceStart(const modules::race::EQTableMain& table) {
    World& w = *world_;
    if (w.raceStartSentFor == &table) return;
    w.gateway->send(testkit::DemoRaceStartRace(w.race).dump());
    w.raceStartSentFor = &table;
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
    w.pokerSide.serverSeconds->store(today.hours * 3600 + today.minutes * 60 + today.seconds);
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
    // Headless, the demo plays the player (unless a test holds him); at a window the person does.
    const bool playing = options_.demo && !options_.window && !playerHeld_;
    if (playing && w.loginShown && work == "LoginUI") PlayDemoLogin();
    if (playing && work == "LobbyUI") PlayDemoLobby();
    // The zone's road waits for a phone's store visit (PcRunStore.cpp). The gift list and the
    // zone's event notice lie over the info bar's friends button: the zone's first step closes
    // them before the social window's visit.
    const bool zoneRoad = w.lobbyStep > kLastLobbyStep && !DemoStoreVisitOpen(w.store);
    const bool noticeFirst = w.lobbyStep == kSocialWindowStep && w.zoneStep == 0;
    if (playing && (zoneRoad || noticeFirst)) PlayDemoZone();
    if (playing && zoneRoad) PlayDemoTable();
    // Before the login screen there is no table, lobby or gateway packet for the demo's world to
    // answer: its driver starts with the login screen, and costs the start-up nothing.
    const bool driven = options_.demo && w.loginShown;
    if (driven) SendDemoTableLeave();
    // A hand whose candidate cards nobody chooses is dealt by the server after its wait.
    if (driven && w.cardChoice) w.cardChoice->Step(*w.gateway, w.loop.getTimer());
    if (driven) RunDemoZoneWorld(w.zoneWorld, *w.gateway, w.pokerSide, w.shortTables);
    // ---- game plug-ins: what the module chain loaded; in the dice lobby, its missions and
    // settings before the table list's tap
    if (driven) NoteGamePlugins();
    const bool plugins = w.diceStep == 3 && w.pluginStep <= kLastPluginStep;
    if (driven && playing && plugins) PlayDemoDicePlugins();
    if (driven && playing && w.diceStep > 4) NoteDiceSound();
    // ---- end of game plug-ins
    if (driven && playing && w.tableStep > 7 && w.zoneSide.done && !plugins) PlayDemoDice();
    if (driven && playing && w.diceStep > 20 && w.diceStep < 100) PlayDemoRace();
    if (driven) SendDemoRaceStopBet();
    // At a window the person takes the road to a dice table; the demo gateway plays its round.
    if (options_.demo && options_.window) {
        // ---- chat screens: at a window the banners come over the lobby once it is reached.
        if (work == "LobbyUI" && w.root->bc_g_mGCTParam->iLoadingStatus <= 1)
            PlayDemoChatBanners(w.chat, *w.gateway, *w.root);
        // ---- end of chat screens
        if (w.diceStep < 4 || (w.diceStep > 20 && w.diceStep < 100)) w.diceStep = 4;
        PlayDemoDice();
    }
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
    if (!w.menuShown) return "the demo did not reach the lobby's game menu";
    if (w.enteredGame.empty()) return "the demo did not enter a game";
    if (w.infoBar.empty()) return "the demo did not see the info bar's player panel";
    if (w.checkIn.empty()) return "the demo did not see the check-in panel filled";
    if (w.missions.empty()) return "the demo did not see the missions panel filled";
    if (w.wheel.empty()) return "the demo did not see the wheel filled";
    if (w.lobbyStep <= kWheelClosedStep) return "the demo did not close the wheel";
    if (w.profileCard.empty()) return "the demo did not see the profile card filled";
    if (w.lobbyStep <= kLastLobbyStep) return "the demo did not close the profile card";
    if (w.zoneList.empty()) return "the demo did not see the game's zone list";
    if (w.zoneNotice.empty()) return "the demo did not close the zone's daily notice";
    if (w.zoneStep <= 2) return "the demo did not see the zone's jackpot winners panel";
    if (w.zoneTouched.empty()) return "the demo did not reach a table by the zone's play now";
    if (w.tableShown.empty()) return "the demo did not see the table module shown";
    if (w.tableReached.empty()) return "the demo did not reach the table";
    if (w.tableSeat.empty()) return "the demo did not see the player seated";
    if (w.handDone.empty()) return "the demo did not see the hand played out at the table";
    if (w.tableLeft.empty() || !w.tableReleased) return "the demo did not leave the table";
    if (w.tableQuiet.empty()) return "the demo did not see the table module released";
    if (w.zoneBack.empty()) return "the demo did not see the zone enter the same zone again";
    if (!w.zoneSide.done)
        return "the demo did not finish the poker zone's tournament, guild-war and vault visit";
    // ---- chat screens
    if (w.chat.banners.empty()) return "the demo did not see the lobby's banners answered";
    // ---- end of chat screens
    if (w.diceZones.empty()) return "the demo did not see the dice zone list";
    // (The table list's tap waits for the dice lobby's missions and settings.)
    if (w.diceMissions.empty()) return "the demo did not see the dice game's mission prize claimed";
    if (w.diceSettings.empty()) return "the demo did not see the dice game's sound switched off and saved";
    if (w.diceTableList.empty()) return "the demo did not see the dice zone's table list";
    if (w.diceTable.empty()) return "the demo did not reach the dice table";
    // ---- chat screens
    if (w.chat.guild.empty()) return "the demo did not see the guild chat window at the dice table";
    // ---- end of chat screens
    if (w.diceBet.empty()) return "the demo did not see its dice bet reach the gateway";
    if (w.diceRound.empty()) return "the demo did not see the dice round through its states";
    if (w.diceDraws.empty() || w.diceWins.empty())
        return "the demo did not see the dice table's draw and win histories";
    if (w.diceBack.empty()) return "the demo did not come back to the dice zone's table list";
    if (w.diceSound.empty()) return "the demo did not hear the dice round with the sound off";
    if (w.raceZones.empty()) return "the demo did not see the race zone screen";
    if (w.raceTable.empty()) return "the demo did not reach the race table";
    if (w.raceExchange.empty()) return "the demo did not see its race exchange answered";
    if (w.raceStake.empty()) return "the demo did not see its race stake answered";
    if (w.raceClosed.empty()) return "the demo did not see the race betting closed";
    if (w.raceOpening.empty()) return "the demo did not see the race's opening countdown";
    if (w.raceFinish.empty() || w.raceReplay.empty()) return "the demo did not see the race's finish and replay";
    if (w.raceSettled.empty()) return "the demo did not see the race's settlement";
    if (w.raceAutoPlay.empty()) return "the demo did not see auto-play repeat its race stake";
    if (w.raceBack.empty()) return "the demo did not come back to the race zone screen";
    if (w.raceWayBack.rfind("the game menu", 0) != 0)
        return "the demo found no way from the race zone screen to the game menu";
    // ---- bank
    if (w.bankPeer && !w.bank.done) return "the demo did not visit the coin bank";
    // ---- end of bank
    return {};
}

void PcRun::NoteLiveness(const std::string& sScreen) {
    World& w = *world_;
    for (const auto& seen : w.liveness)
        if (seen.first == sScreen) return;
    const testkit::Liveness live = testkit::CheckLiveness(*w.root, w.stage);
    w.liveness.emplace_back(sScreen, live.canAct ? std::string() : live.why);
    if (!live.canAct) Say("liveness: " + sScreen + ": " + live.why);
}

std::string PcRun::LivenessLine() const {
    const World& w = *world_;
    if (w.liveness.empty()) return "  liveness: no game's zone screen was visited";
    std::string dead, screens;
    for (const auto& [screen, why] : w.liveness) {
        screens += (screens.empty() ? "" : ", ") + screen;
        if (!why.empty()) dead += (dead.empty() ? "" : "; ") + screen + ": " + why;
    }
    if (dead.empty()) return "  liveness: every visited screen can be acted on (" + screens + ")";
    return "  liveness: dead ends: " + dead;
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
        lines.push_back("  game menu: " + mark(w.menuShown) + " (the game row pressed)");
        for (const std::string& line : w.socialTalk.SummaryLines()) lines.push_back(line);
        lines.push_back(
            "  game: " + (w.enteredGame.empty() ? mark(false) : "entered " + w.enteredGame) +
            " (its modules loaded, the game list asked, the zone list asked)");
        lines.push_back(DemoStoreSummary(w.store));
        for (const std::string& line : DemoStorePurchaseSummary(w.store)) lines.push_back(line);
        auto seen = [&mark](const std::string& what) {
            return what.empty() ? mark(false) : "shown (" + what + ")";
        };
        lines.push_back("  info bar: " + seen(w.infoBar));
        lines.push_back("  check-in: " + seen(w.checkIn));
        lines.push_back("  missions: " + seen(w.missions));
        lines.push_back("  wheel: " + seen(w.wheel));
        lines.push_back("  profile card: " + seen(w.profileCard));
        // ---- social window
        for (const std::string& line : DemoSocialSummary(w.social)) lines.push_back(line);
        // ---- end of social window
        lines.push_back("  zone list: " + seen(w.zoneList));
        lines.push_back("  zone notice: " + (w.zoneNotice.empty() ? mark(false) : w.zoneNotice));
        lines.push_back("  zone jackpot: " + seen(w.zoneStep > 2 ? w.zoneWinners : std::string()));
        lines.push_back("  zone table lists: " + seen(w.zoneTouched.empty() ? std::string() : w.zoneTables));
        lines.push_back("  zone play now: " +
                        (w.zoneTouched.empty() ? mark(false) : w.zoneTouched));
        lines.push_back("  table module: " + seen(w.tableShown));
        lines.push_back("  table reached: " +
                        (w.tableReached.empty() ? mark(false) : w.tableReached));
        lines.push_back("  table seat: " + (w.tableSeat.empty() ? mark(false) : w.tableSeat));
        lines.push_back("  table hand: " + (w.handDone.empty() ? mark(false) : w.handDone));
        for (const std::string& line : DemoTablePanelsSummary(w.tablePanels)) lines.push_back(line);
        // ---- table view: what the layers drew, the social steps (PcRunTableView.cpp)
        const std::string drawn = w.tableView.HandDrawn();
        lines.push_back("  table view: " + (drawn.empty() ? mark(false) : drawn));
        for (const std::string& line : w.tableView.SocialLines()) lines.push_back("  " + line);
        lines.push_back("  table left: " + (w.tableLeft.empty() || !w.tableReleased
                                                ? mark(false)
                                                : "on the gateway's leave notice by the shell's "
                                                  "path, with " + w.tableLeft));
        lines.push_back("  table module released: " +
                        (w.tableQuiet.empty() ? mark(false) : w.tableQuiet));
        lines.push_back("  zone return: " + (w.zoneBack.empty() ? mark(false) : "back at " + w.zoneBack));
        for (const std::string& line : DemoZoneSideSummary(w.zoneSide)) lines.push_back(line);
        lines.push_back("  dice zone list: " + seen(w.diceZones));
        lines.push_back("  dice table list: " + seen(w.diceTableList));
        // ---- game plug-ins
        std::string plugins;
        for (const std::string& p : w.pluginsLoaded) plugins += (plugins.empty() ? "" : "; ") + p;
        lines.push_back("  plug-ins: " + (plugins.empty() ? mark(false) : "loaded " + plugins));
        lines.push_back("  dice missions: " + seen(w.diceMissions));
        lines.push_back("  dice settings: " + seen(w.diceSettings));
        lines.push_back("  dice sound: " + (w.diceSound.empty() ? mark(false) : w.diceSound));
        // ---- end of game plug-ins
        lines.push_back("  dice table reached: " + (w.diceTable.empty() ? mark(false) : w.diceTable));
        lines.push_back("  dice round: " + (w.diceRound.empty() ? mark(false) : w.diceRound));
        lines.push_back("  dice histories: " +
                        (w.diceDraws.empty() || w.diceWins.empty()
                             ? mark(false)
                             : "the draw history from the top bar (" + w.diceDraws +
                                   "), the win history from the menu (" + w.diceWins + ")"));
        lines.push_back("  dice leave: " + (w.diceBack.empty() ? mark(false) : "back at " + w.diceBack));
        // ---- chat screens
        for (const std::string& line : DemoChatSummary(w.chat)) lines.push_back(line);
        // ---- end of chat screens
        lines.push_back("  race zones: " + seen(w.raceZones));
        lines.push_back("  race table reached: " + (w.raceTable.empty() ? mark(false) : w.raceTable));
        lines.push_back("  race betting: " + (w.raceBetting.empty() ? mark(false) : "open with " + w.raceBetting));
        lines.push_back("  race exchange: " + (w.raceExchange.empty() ? mark(false) : w.raceExchange));
        lines.push_back("  race stake: " + (w.raceStake.empty() ? mark(false) : w.raceStake));
        lines.push_back("  race close: " + (w.raceClosed.empty() ? mark(false) : w.raceClosed));
        lines.push_back("  race opening: " + (w.raceOpening.empty() ? mark(false) : w.raceOpening));
        lines.push_back("  race legs: " + (w.raceLegs.empty() ? mark(false) : w.raceLegs));
        lines.push_back("  race finish: " + (w.raceFinish.empty() ? mark(false) : w.raceFinish));
        lines.push_back("  race replay: " + (w.raceReplay.empty() ? mark(false) : w.raceReplay));
        lines.push_back("  race sounds: " + (w.raceSounds.empty() ? mark(false) : w.raceSounds));
        lines.push_back("  race tickets: " + (w.raceTickets.empty() ? mark(false) : w.raceTickets));
        lines.push_back("  race settlement: " + (w.raceSettled.empty() ? mark(false) : w.raceSettled));
        lines.push_back("  race name plates: " +
                        (w.raceOpeningPlates.empty() || w.raceReplayPlates.empty()
                             ? mark(false)
                             : "the opening show presented " + w.raceOpeningPlates + "; the replay banner " +
                                   w.raceReplayPlates));
        lines.push_back("  race auto-play: " + (w.raceAutoPlay.empty() ? mark(false) : w.raceAutoPlay));
        lines.push_back("  race leave: " + (w.raceBack.empty() ? mark(false) : "through the table's menu, back at " + w.raceBack));
        lines.push_back("  race zone way on: " + (w.raceWayBack.empty() ? mark(false) : w.raceWayBack));
        // ---- bank
        for (const std::string& line : DemoBankSummary(w.bank)) lines.push_back(line);
        // ---- end of bank
        for (const std::string& line : DemoRaceCommunitySummary(w.raceCommunity)) lines.push_back(line);
        lines.push_back(LivenessLine());
    }
    if (!w.works.empty() && w.works.back() != "Init")
        furthest = WorkScreen(w.works.back()) + " (work " + w.works.back() + ")";
    if (w.loginShown && !lobby) furthest = "the login screen (work LoginUI)";
    if (!w.enteredGame.empty()) furthest += " with the game " + w.enteredGame + " entered";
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
