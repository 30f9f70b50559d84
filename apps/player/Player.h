// The scripted player of the demo: it plays the client as a person would, one road after the
// other (the login, the lobby and its screens, the poker zone and table, the dice and race games,
// the bank, the store, the chat and social screens), acting only through its Script, and checks
// each step's sight. The program calls Frame once a frame; the player runs the listed roads
// (Road.h) in their places and keeps what they saw for the summary. It does not set up the demo
// world or own the client. Each road is one file of this folder (Login.cpp, Dice.cpp, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/player/PlayerState.h"
#include "apps/player/Road.h"
#include "apps/player/Script.h"

namespace app {
class Main;
}
namespace modules::poker {
class TXHGameUI;
class TXHZoneUI;
}  // namespace modules::poker
namespace modules::race {
class EQTableMain;
}
namespace lobby_screens {
class ProfileUI;
}
namespace rt {
class DisplayObject;
class SoundMixer;
}  // namespace rt

namespace pc {

class Player {
public:
    // `demo`: the demo world answers; `atWindow`: a person plays at a window, and the player only
    // drives the demo world's part.
    // Makes every road listed now.
    Player(Script& script, PlayerState& state, bool demo, bool atWindow);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // ---- one frame --------------------------------------------------------------------------
    // The next step of each road whose moment has come. `work` is the shell's work, `loginShown`
    // says the login screen has shown, `held` that a test holds the player.
    void Frame(const std::string& work, bool loginShown, bool held);

    // ---- what was seen ----------------------------------------------------------------------
    // Where the road past the login stopped short, or empty.
    std::string Shortfall() const;
    // The summary's lines of the roads, from the game menu on.
    std::vector<std::string> SummaryLines() const;
    // The game's zone screen the road reached last ("the race zone screen"), or empty.
    std::string LastZoneScreen() const;

    // ---- the steps of the roads of this folder, for their road files -------------------------
    // The script's hands, as each road uses them.
    void Say(const std::string& line) { script_.Say(line); }
    void Fail(std::string reason) { script_.Fail(std::move(reason)); }
    int64_t PlayerMs() const { return script_.Now(); }
    bool Press(rt::DisplayObject& control) { return script_.Press(control); }
    bool TypeInto(rt::DisplayObject& field, const std::string& text) {
        return script_.Type(field, text);
    }
    app::Main* Root() { return w_.root; }
    // A press on a control its screen listens to; false for none, or one not armed or in reach.
    bool PressIfArmed(rt::DisplayObject* control);
    // A press on the info bar's game-menu button, as a person opens the game menu from a zone
    // screen; false while the button is not shown or something covers it.
    bool PressGameMenuButton(rt::DisplayObject* infoBar);
    // The liveness check on a game's zone screen, once a screen, as the road reaches it; the
    // summary's line of what it found.
    void NoteLiveness(const std::string& sScreen);
    std::string LivenessLine() const;

    // ---- lobby (Lobby.cpp): the game menu's row, then the lobby's own screens
    void PlayDemoLobby();
    // ---- lobby screens (LobbyScreens.cpp): the info bar's panel, then the gift list's
    // check-in, missions and wheel, each opened, seen filled and closed. True once all are done.
    bool PlayDemoLobbyScreens(rt::DisplayObject& infoBar);
    // ---- poker zone (PokerZone.cpp): after the lobby's screens, the day's notice closed, the
    // jackpot's winners panel, a zone entered, its table list, a table touched; after the table,
    // the same zone entered again.
    void PlayDemoZone();
    // Once the game is entered: the poker zone's list request and the zones it shows, told.
    void NotePokerZone();
    // ---- poker table (PokerTable.cpp): after the zone's pick, the table module loaded from the
    // demo patch host, the leave by the shell's path, and a look that nothing of it runs on.
    void PlayDemoTable();
    void SendDemoTableLeave();
    // The poker table's controller while the table module is shown, or null.
    std::shared_ptr<modules::poker::TXHGameUI> DemoTable();
    // Keeps the hand's state when it differs from the last one kept.
    void NoteHandState(const modules::poker::TXHGameUI& table);
    // ---- table panels (TablePanels.cpp): after the hand, the table's panels one by one; true
    // once the visit is over and the table may be left.
    bool PlayDemoTablePanels(DemoTablePanels& d, testkit::TestGateway& gateway,
                             const testkit::DemoTableWorld& world, modules::poker::TXHGameUI& table);
    // Table panels at a window: true while the person stays at the table after the hand (he
    // leaves by the table menu); meanwhile the demo world invites him to a tournament, then turns
    // the table into a tournament table and into a guild-war table, on a timetable.
    bool KeepDemoTableForPerson(DemoTablePanels& d, testkit::TestGateway& gateway,
                                const testkit::DemoTableWorld& world,
                                modules::poker::TXHGameUI& table, int64_t iHandDoneAt);
    // ---- the zone's other screens (ZoneSide.cpp): after the zone's return, a row touched and a
    // round at its table, then the zone's tournament, guild-war and vault screens with a round at
    // each match table; true once the visit is over. The zone may be gone while a table shows.
    bool PlayDemoZoneSide(DemoZoneSide& d, modules::poker::TXHZoneUI* zone,
                          testkit::TestGateway& gateway, const rt::SoundMixer& mixer);
    // A round at the demo world's short table on game server `iGameServerID`; true once the
    // player is back in the lobby.
    bool PlayDemoShortTable(DemoShortVisit& v, int64_t iGameServerID,
                            testkit::TestGateway& gateway);
    // The demo world's part at the zone's tables, at each frame.
    void RunDemoZoneWorld(DemoZoneWorldRun& run, testkit::TestGateway& gateway,
                          const testkit::DemoPokerSideWorld& side,
                          const std::vector<testkit::DemoShortTable>& tables);
    // ---- bank (Bank.cpp): from the poker zone list, the coin bank entered by the info bar's
    // service button and the service menu's bank button, the password typed on the bank peer's
    // layout, the command page seen, the way back; true once the visit is over.
    bool PlayDemoBank(DemoBankVisit& d, testkit::TestBankPeer& peer, rt::DisplayObject& infoBar);
    // ---- store (Store.cpp): as a phone, once the lobby's recovery has answered, the store
    // opened by the info bar's deposit button, a row bought and credited, the store closed; true
    // once the visit is over.
    bool PlayDemoStore(DemoStore& s, rt::DisplayObject& infoBar);
    // ---- chat screens (Chat.cpp): the banner strip over the lobby before the dice game, the
    // guild chat window at the dice table before its round; true once each visit is over. The
    // coin question is the bank's own offer (none without a bank).
    bool PlayDemoChatBanners(DemoChat& d, testkit::TestGateway& gateway, testkit::TestBankPeer* bank,
                             app::Main& root);
    bool PlayDemoGuildChat(DemoChat& d, testkit::TestGateway& gateway, app::Main& root,
                           rt::DisplayObject& table);
    // ---- social window (Social.cpp): in the lobby after the wheel, the window opened by the
    // friends button, its tabs, a row's card (true once the row is tapped), then the card's walk,
    // an invitation code and the close (true once the window is gone).
    bool PlayDemoSocialOpen(DemoSocialVisit& d, rt::DisplayObject& infoBar);
    bool PlayDemoSocialWalk(DemoSocialVisit& d, lobby_screens::ProfileUI* card);
    // ---- game plug-ins (Plugins.cpp): the settings and mission plug-ins the module chain
    // loaded for each game; the dice lobby's missions (a prize claimed) and settings (the sound
    // off and saved) before its table list's tap; the dice visit's sounds heard at level 0 after
    // the save.
    void NoteGamePlugins();
    void PlayDemoDicePlugins();
    void NoteDiceSound();
    // ---- dice (Dice.cpp): after poker, the game menu again, the dice zone list, a table joined
    // from its table list, one round, and the leave back to the table list.
    void PlayDemoDice();
    // ---- race (Race.cpp): after dice, the game menu again, the race row, the zone screen with
    // both zones and their counters, the small zone entered, the table with its six sound
    // modules, the betting-open, a stake and its answer, the close with the ticket list, the race
    // and its replay, the ticket list held open, the settlement's reveal, and the leave through
    // the table's menu back to the zone screen.
    void PlayDemoRace();
    // The demo gateway closes a race table's betting once its countdown has run out (at a window;
    // the scripted player has it closed after its stake), and ends the round after the replay:
    // its notice, the jackpot pool, the settlement, and at a window the next betting window.
    void SendDemoRaceStopBet();
    // The demo gateway's race start for that table, once.
    void SendDemoRaceStart(const modules::race::EQTableMain& table);
    // ---- race community (RaceCommunity.cpp): the race table's community panels during a
    // betting window; true once the visit is over.
    bool PlayDemoRaceCommunity(DemoRaceCommunity& d, modules::race::EQTableMain& table);

private:
    Script& script_;
    PlayerState& w_;
    const bool demo_;
    const bool atWindow_;
    // The listed roads, made once, and each order of them.
    std::vector<std::unique_ptr<Road>> roads_;
    std::vector<Road*> frameOrder_, checkOrder_, summaryOrder_;
    bool ended_ = false;  // every road was done and the run was told so
};

}  // namespace pc
