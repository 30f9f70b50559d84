// The desktop test build "pc" as one run: reads the command line, applies the build settings to
// the build record before the root object is made (so the root copies final switches), builds the
// runtime, optionally the demo world on 127.0.0.1, and the root object, runs for a bounded time and
// tells the truth at the end: a short summary, a last line that says "ok" or why not, and the exit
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

#include "runtime/kernel/Clock.h"

namespace app {
class Main;
}
namespace modules::poker {
class TXHGameUI;
class TXHZoneUI;
}
namespace testkit {
class DemoWeb;
class TestGateway;
struct DemoTableWorld;
struct DemoPokerSideWorld;
struct DemoShortTable;
class TestBankPeer;
}  // namespace testkit
namespace modules::race {
class EQTableMain;
}
namespace lobby_screens {
class ProfileUI;
}
namespace rt {
class DisplayObject;
class EventLoop;
class SoundMixer;
class Stage;
}  // namespace rt

namespace pc {

// ---- the command line ---------------------------------------------------------------------------

struct Options {
    double seconds = 6.0;
    bool demo = false;
    int32_t pingSeconds = 0;  // 0: the configuration's interval
    std::string snapshot;     // PNG of the stage at the end of the run; empty for none
    // With a snapshot: the run ends (and its picture is taken) when it first says a line that
    // holds this text; empty: at the run's own end.
    std::string snapshotAt;
    std::string package;      // a clip package to show above the root object; empty for none
    bool outline = false;     // the snapshot outlines and names every clip
    bool verbose = false;     // the client's whole debug stream on the console
    bool window = false;      // show the stage in a window; without --seconds it runs until closed
    bool mute = false;        // the window plays no sound
    bool help = false;
    bool secondsGiven = false;  // --seconds was given: the run ends then, wherever it is
    int32_t stageWidth = 960;   // the stage's size in pixels (--stage WxH)
    int32_t stageHeight = 540;
    // The demo without --seconds: the run ends once its player's last step is done (`seconds`
    // is then the bound on the whole road).
    bool endWithSteps = false;
    // ---- store: the client runs as this phone over the phone-service fakes ("" the desktop);
    // a storage folder kept across runs (empty: the default); the demo operator's ledger file.
    std::string phone;
    std::string storage;
    std::string storeLedger;
    // ---- end of store
};

// The options, or the one line that says which argument is wrong and why.
struct ParsedArgs {
    Options options;
    std::string error;
};
ParsedArgs ParseArgs(const std::vector<std::string>& args);
// One line per option.
std::string HelpText();

// Exit statuses: 0 the run did what was asked, 1 it did not (the last line says why), 2 a bad
// argument (nothing started).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArgument = 2;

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

struct DemoTablePanels;  // the table panels' visit (PcRunTablePanels.h)
struct DemoZoneSide;     // the poker zone's other screens (PcRunZone.h)
struct DemoShortVisit;   // a round at one of the zone's short tables (PcRunZone.h)
struct DemoZoneWorldRun; // the demo world's part at the zone's tables (PcRunZone.h)
struct DemoChat;         // the chat screens' visit (PcRunChat.h)
struct DemoBankVisit;    // the coin bank's visit (PcRunBank.h)
struct DemoStore;        // the store's part of a phone run (PcRunStore.h)
struct DemoSocialVisit;  // the lobby's social window's visit (PcRunSocial.h)
struct DemoRaceCommunity;  // the race table's community visit (PcRunRaceCommunity.h)

class PcRun {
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
    bool TypeText(rt::DisplayObject& field, const std::string& text) { return TypeInto(field, text); }

    // After the loop: the snapshot, the release of the root, the summary and the last line.
    // Returns the exit status.
    int Finish();

private:
    struct World;
    void Say(const std::string& line);
    void Fail(std::string reason);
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
    // The demo's player: a finger on the middle of a control that is shown and in reach, and
    // text typed into an input field after a tap on it. False when the control is not in reach.
    bool Press(rt::DisplayObject& control);
    // A press on a control its screen listens to; false for none, or one not armed or in reach.
    bool PressIfArmed(rt::DisplayObject* control);
    // A press on the info bar's game-menu button, as a person opens the game menu from a zone
    // screen; false while the button is not shown or something covers it.
    bool PressGameMenuButton(rt::DisplayObject* infoBar);
    bool TypeInto(rt::DisplayObject& field, const std::string& text);
    void PlayDemoLogin();
    void PlayDemoLobby();
    // The lobby's own screens in the game's lobby: the info bar's panel, then the gift list's
    // check-in, missions and wheel, each opened, seen filled and closed. True once all are done.
    bool PlayDemoLobbyScreens(rt::DisplayObject& infoBar);
    // After the lobby's screens, the poker zone: the day's notice closed, the jackpot's winners
    // panel, a zone entered, its table list, a table touched; after the table, the same zone
    // entered again.
    void PlayDemoZone();
    // Once the game is entered: the poker zone's list request and the zones it shows, told.
    void NotePokerZone();
    // After the zone's pick: the table module loaded from the demo patch host, the leave by the
    // shell's path, and a look that nothing of it runs on.
    void PlayDemoTable();
    void SendDemoTableLeave();
    // The poker table's controller while the table module is shown, or null.
    std::shared_ptr<modules::poker::TXHGameUI> DemoTable();
    // Keeps the hand's state when it differs from the last one kept.
    void NoteHandState(const modules::poker::TXHGameUI& table);
    // Table panels: after the hand, the table's panels one by one (PcRunTablePanels.cpp); true
    // once the visit is over and the table may be left.
    bool PlayDemoTablePanels(DemoTablePanels& d, testkit::TestGateway& gateway,
                             const testkit::DemoTableWorld& world, modules::poker::TXHGameUI& table);
    // After the zone's return: a row touched and a round at its table, then the zone's
    // tournament, guild-war and vault screens with a round at each match table (PcRunZone.cpp);
    // true once the visit is over. The zone may be gone while a table shows.
    bool PlayDemoZoneSide(DemoZoneSide& d, modules::poker::TXHZoneUI* zone,
                          testkit::TestGateway& gateway, const rt::SoundMixer& mixer);
    // A round at the demo world's short table on game server `iGameServerID` (PcRunZone.cpp);
    // true once the player is back in the lobby.
    bool PlayDemoShortTable(DemoShortVisit& v, int64_t iGameServerID,
                            testkit::TestGateway& gateway);
    // The demo world's part at the zone's tables, at each frame (PcRunZone.cpp).
    void RunDemoZoneWorld(DemoZoneWorldRun& run, testkit::TestGateway& gateway,
                          const testkit::DemoPokerSideWorld& side,
                          const std::vector<testkit::DemoShortTable>& tables);
    // ---- bank: from the poker zone list, the coin bank entered by the info bar's service button
    // and the service menu's bank button, the password typed on the bank peer's layout, the
    // command page seen, the way back (PcRunBank.cpp); true once the visit is over.
    bool PlayDemoBank(DemoBankVisit& d, testkit::TestBankPeer& peer, rt::DisplayObject& infoBar);
    // ---- end of bank
    // ---- store: as a phone, once the lobby's recovery has answered, the store opened by the info
    // bar's deposit button, a row bought and credited, the store closed (PcRunStore.cpp); true
    // once the visit is over.
    bool PlayDemoStore(DemoStore& s, rt::DisplayObject& infoBar);
    // ---- end of store
    // The race table's community panels during a betting window (PcRunRaceCommunity.cpp); true
    // once the visit is over.
    bool PlayDemoRaceCommunity(DemoRaceCommunity& d, modules::race::EQTableMain& table);
    // Table panels at a window: true while the person stays at the table after the hand (he
    // leaves by the table menu); meanwhile the demo world invites him to a tournament, then turns
    // the table into a tournament table and into a guild-war table, on a timetable.
    bool KeepDemoTableForPerson(DemoTablePanels& d, testkit::TestGateway& gateway,
                                const testkit::DemoTableWorld& world,
                                modules::poker::TXHGameUI& table, int64_t iHandDoneAt);
    void PlayDemoDice();
    // ---- chat screens (PcRunChat.cpp): the banner strip over the lobby before the dice game,
    // the guild chat window at the dice table before its round; true once each visit is over.
    bool PlayDemoChatBanners(DemoChat& d, testkit::TestGateway& gateway, app::Main& root);
    bool PlayDemoGuildChat(DemoChat& d, testkit::TestGateway& gateway, app::Main& root,
                           rt::DisplayObject& table);
    // ---- end of chat screens
    // ---- social window (PcRunSocial.cpp): in the lobby after the wheel, the window opened by
    // the friends button, its tabs, a row's card (true once the row is tapped), then the card's
    // walk, an invitation code and the close (true once the window is gone).
    bool PlayDemoSocialOpen(DemoSocialVisit& d, rt::DisplayObject& infoBar);
    bool PlayDemoSocialWalk(DemoSocialVisit& d, lobby_screens::ProfileUI* card);
    // ---- end of social window
    // ---- game plug-ins: the settings and mission plug-ins the module chain loaded for each
    // game; the dice lobby's missions (a prize claimed) and settings (the sound off and saved)
    // before its table list's tap; the dice visit's sounds heard at level 0 after the save.
    void NoteGamePlugins();
    void PlayDemoDicePlugins();
    void NoteDiceSound();
    // ---- end of game plug-ins
    // After dice, the race game: the game menu again, the race row, the zone screen with both
    // zones and their counters, the small zone entered, the table with its six sound modules, the
    // betting-open, a stake and its answer, the close with the ticket list, the race and its
    // replay, the ticket list held open, the settlement's reveal, and the leave through the
    // table's menu back to the zone screen.
    void PlayDemoRace();
    // The demo gateway closes a race table's betting once its countdown has run out (at a window;
    // the scripted player has it closed after its stake), and ends the round after the replay:
    // its notice, the jackpot pool, the settlement, and at a window the next betting window.
    void SendDemoRaceStopBet();
    // The demo gateway's race start for that table, once.
    void SendDemoRaceStart(const modules::race::EQTableMain& table);
    void InstallDemoLobbyWorld();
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
    // The liveness check on a game's zone screen, once a screen, as the road reaches it; the
    // summary's line of what it found.
    void NoteLiveness(const std::string& sScreen);
    std::string LivenessLine() const;
    std::unique_ptr<World> world_;
    bool playerHeld_ = false;
};

// The program: arguments in, exit status out. `out` takes the run's lines, `err` a bad argument.
// `openWindow` serves --window; without it --window fails with the reason.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               WindowOpener openWindow = {});

}  // namespace pc
