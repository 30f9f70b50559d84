#include "apps/pc/PcRun.h"

#include "apps/pc/PcDemoWorld.h"
#include "apps/pc/PcRoot.h"
#include "apps/pc/PcRunWorld.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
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
#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"

namespace pc {

namespace {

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

}  // namespace

// ---- one run ------------------------------------------------------------------------------------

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
    if (world_->gateway) EndDemoLobbyWorld();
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

DemoWorldParts PcRun::DemoParts() {
    World& w = *world_;
    return {w.gateway.get(), w.demoWeb.get(), w.demo,         w.root.get(),
            w.orbParam.get(), w.loop,          folders_.install, options_.window,
            [this](const std::string& line) { Say(line); }};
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
        // Runs on the gateway's thread: it touches only the count and the loop's post.
        World* world = &w;
        StartDemoServers(
            folders_.install,
            folders_.temp.empty() ? std::filesystem::temp_directory_path() : folders_.temp,
            [this, world](const std::string& sent, const std::string& reply) {
                ++world->pingsAnswered;
                world->loop.post([this, sent, reply] {
                    Say("packet: the client sent " + sent + ", the gateway answered " + reply);
                });
            },
            w.gateway, w.demoWeb, w.demoCertificates);
        w.demo.gateway = w.gateway.get();
        Say("demo world up: gateway 127.0.0.1:" + std::to_string(w.gateway->port()) + ", web " +
            w.demoWeb->webHost() + ", patch " + w.demoWeb->patchHost());
    }
    InstallDemoStore(w.store, options_.phone, options_.storeLedger, w.bridge, w.demoWeb ? &w.demoWeb->web() : nullptr);
    w.demoCpuMs += ThreadCpuMs() - demoFrom;
    if (!ReadSettings()) return false;
    // The demo world's login service and gateway answer the account login with the build's key.
    demoFrom = ThreadCpuMs();
    if (w.gateway) InstallDemoLogin(DemoParts());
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
    if (w.demoWeb) InstallDemoLobbyWorld(DemoParts());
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
    // A game's zone screens are shown within the lobby's work, and the game entered first need not
    // be the last: in the lobby, the zone screen the road reached last is the one named.
    bool zoneNamed = false;
    if (!w.works.empty() && w.works.back() != "Init") {
        const std::string zone = w.player.LastZoneScreen();
        zoneNamed = WorkScreen(w.works.back()) == "the lobby" && !zone.empty();
        furthest = (zoneNamed ? zone : WorkScreen(w.works.back())) + " (work " + w.works.back() + ")";
    }
    if (w.loginShown && !lobby) furthest = "the login screen (work LoginUI)";
    if (!w.demo.enteredGame.empty() && !zoneNamed)
        furthest += " with the game " + w.demo.enteredGame + " entered";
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

}  // namespace pc
