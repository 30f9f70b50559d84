// What the scripted player saw and where it is on each road, beside the demo world it plays
// against (its gateway's tables, zones and rounds, which the program sets up before the run). The
// roads (Player) write it and tell it in the summary. It owns nothing of the client.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/player/Bank.h"
#include "apps/player/Chat.h"
#include "apps/player/RaceCommunity.h"
#include "apps/player/Social.h"
#include "apps/player/SocialTalk.h"
#include "apps/player/Store.h"
#include "apps/player/TablePanels.h"
#include "apps/player/TableView.h"
#include "apps/player/ZoneSide.h"
#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoGateway.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoPokerZoneReplies.h"
#include "testkit/DemoRaceReplies.h"
#include "testkit/DemoSocialTalkReplies.h"
#include "testkit/TestBankPeer.h"

namespace app {
class Main;
}
namespace rt {
class EventLoop;
class SoundMixer;
class Stage;
}  // namespace rt
namespace testkit {
class TestGateway;
}

namespace pc {

struct PlayerState {
    PlayerState(rt::EventLoop& runLoop, rt::Stage& runStage, rt::SoundMixer& runMixer,
                DemoStore& runStore)
        : loop(runLoop), stage(runStage), mixer(runMixer), store(runStore) {}
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // ---- the run's, lent for its length ----------------------------------------------------
    rt::EventLoop& loop;
    rt::Stage& stage;
    rt::SoundMixer& mixer;
    DemoStore& store;  // the store's part: the operator's web and the recovery's answer
    app::Main* root = nullptr;                // the root object, once made
    testkit::TestGateway* gateway = nullptr;  // the demo world's gateway (with --demo)

    // ---- the roads ------------------------------------------------------------------------
    // The demo player's next step in the lobby.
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
    // zones, and the scripted player's visit of them (ZoneSide.cpp).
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
    // What the table's layers drew and the social steps at the table (TableView.cpp).
    TableViewWatch tableView;
    // ---- social talk: the module's icon and channel window in the lobby (SocialTalk.cpp)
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
};

}  // namespace pc
