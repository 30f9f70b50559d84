// The desktop test build "pc" as one run: reads the command line, applies the build settings to
// the build record before the root object is made (so the root copies final switches), builds the
// runtime, optionally the demo world on 127.0.0.1, and the root object, runs for a bounded time (with
// the demo, the scripted player of apps/player/ plays through the run's Script) and tells the truth
// at the end: a short summary, a last line that says "ok" or why not, and the exit
// status. main() drives it on the real clock; tests drive the same path on a manual clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/pc/PcOptions.h"
#include "apps/player/Script.h"
#include "runtime/kernel/Clock.h"

namespace app {
class Main;
}
namespace testkit {
class DemoWeb;
class TestGateway;
}  // namespace testkit
namespace rt {
class DisplayObject;
class EventLoop;
class SoundMixer;
class Stage;
}  // namespace rt

namespace pc {

struct DemoWorldParts;

// ---- the window ---------------------------------------------------------------------------------

// A desktop window onto the run's stage, open while the object lives. Only the program brings an
// opener (the window library is linked into it alone), so tests and headless runs need no display.
class StageWindow {
public:
    virtual ~StageWindow() = default;
};
struct WindowSetup {
    rt::Stage& stage;
    rt::EventLoop& loop;
    bool outline = false;  // outline and name every clip, as the snapshot does with --outline
    rt::SoundMixer* mixer = nullptr;  // played through the desktop's sound device; null: silent
    std::function<void(const std::string&)> say;  // one line of the run's own (no sound device)
};
// The open window, or null with the reason in `error`.
using WindowOpener =
    std::function<std::unique_ptr<StageWindow>(const WindowSetup& setup, std::string& error)>;

// ---- one run ------------------------------------------------------------------------------------

struct Folders {
    std::filesystem::path install;  // the client's own files: Config.txt, build settings, packages
    std::filesystem::path storage;  // the device's storage root
    std::filesystem::path caller;   // the folder the command was started from
    // The run's own temporary folder (the demo's certificates and keys); empty: one is made in the
    // system's temporary folder.
    std::filesystem::path temp;
};

class PcRun final : private Script {
public:
    PcRun(Options options, Folders folders, std::shared_ptr<rt::Clock> clock, std::ostream& out,
          WindowOpener openWindow = {});
    ~PcRun();
    PcRun(const PcRun&) = delete;
    PcRun& operator=(const PcRun&) = delete;

    // Applies the build settings and makes the runtime, the demo world and the root object. False
    // when something the run needs is unusable; nothing has run then and Finish gives the reason.
    bool Start();
    rt::EventLoop& Loop();
    // The root object while the run is on (after Start, before Finish).
    app::Main* Root();
    // The run's time is up or a failure is known; the loop has been asked to quit.
    bool Done() const { return done_; }
    // The main thread's CPU from Start to the login screen's first showing, the demo world's
    // set-up not counted, in ms; negative until that screen shows.
    double StartUpCpuMs() const { return startUpCpuMs_; }

    // A stop signal came: the run ends at once and says so.
    void Stop(int signal);

    // ---- for tests that take over from the demo's player -----------------------------------
    // The demo world's gateway while the run is on (with --demo), or null: a test scripts replies
    // of its own over the world's (TestGateway::onPacket, with ruleFor to hand on the rest).
    testkit::TestGateway* DemoGatewayPeer();
    // The demo world's web and patch servers while the run is on (with --demo), or null.
    testkit::DemoWeb* DemoWebPeer();
    // The run's stage while the run is on, or null.
    rt::Stage* RunStage();
    // While held, the scripted player takes no step; the demo world goes on answering.
    void HoldPlayer(bool bHold) { playerHeld_ = bHold; }
    // A finger on the middle of `control` as the demo's player presses; false when it is not in
    // reach.
    bool PressControl(rt::DisplayObject& control) { return Press(control); }
    // `text` typed into the input field `field` after a press on it; false when it took no focus.
    bool TypeText(rt::DisplayObject& field, const std::string& text) { return Type(field, text); }

    // After the loop: the snapshot, the release of the root, the summary and the last line.
    // Returns the exit status.
    int Finish();

private:
    struct World;
    void Say(const std::string& line) override;
    void Fail(std::string reason) override;
    bool ReadSettings();
    void LoadShellPackages();
    void WatchFrame();
    // The scripted player's clock, in ms: the loop's time, but counting at most a frame and a half
    // from one frame to the next. Idle it keeps the loop's time; on a loaded machine, where frames
    // come late or are dropped, it slows with the client, so that each wait of a step (a hold
    // before a press, the time a sight may take to come, the demo's bound on its whole road) lasts
    // as many of the client's frames as it would idle, and never less of the loop's time.
    int64_t PlayerMs() const { return playerMs_; }
    void AdvancePlayerClock();
    void ShowPackage();
    bool OpenWindow();
    void FitToStage();
    void ListenToButtons(rt::DisplayObject& object);
    bool TellButtonPlace(rt::DisplayObject& screen);
    // ---- the script the scripted player acts through
    bool Press(rt::DisplayObject& control) override;
    bool Type(rt::DisplayObject& field, const std::string& text) override;
    int64_t Now() const override { return PlayerMs(); }
    void End() override;
    // What the demo world is wired into.
    DemoWorldParts DemoParts();
    bool ReachedLobby() const;
    std::string DemoShortfall() const;
    std::vector<std::string> SummaryLines() const;

    Options options_;
    Folders folders_;
    std::shared_ptr<rt::Clock> clock_;
    std::ostream& out_;
    WindowOpener openWindow_;
    std::string failure_;
    bool done_ = false;
    double startUpCpuMs_ = -1;
    int64_t playerMs_ = 0;
    int64_t playerFrameAt_ = -1;  // the loop's time at the player clock's last frame
    bool snapshotAtSaid_ = false;  // a line held the text of --snapshot-at
    std::unique_ptr<World> world_;
    bool playerHeld_ = false;
};

// The program: arguments in, exit status out. `out` takes the run's lines, `err` a bad argument.
// `openWindow` serves --window; without it --window fails with the reason.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               WindowOpener openWindow = {});

}  // namespace pc
