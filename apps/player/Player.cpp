#include "apps/player/Roads.h"

namespace pc {

bool Player::PressIfArmed(rt::DisplayObject* control) {
    return control && Armed(control) && Press(*control);
}

bool Player::PressGameMenuButton(rt::DisplayObject* infoBar) {
    rt::DisplayObject* button = infoBar ? ChildAt(*infoBar, "InfoBar_mc.Fun12_mc") : nullptr;
    return button && AsButton(*button) && Press(*button);
}

void Player::Frame(const std::string& work, bool loginShown, bool held) {
    PlayerState& w = w_;
    // Headless, the demo plays the player (unless a test holds him); at a window the person does.
    const bool playing = demo_ && !atWindow_ && !held;
    if (playing && loginShown && work == "LoginUI") PlayDemoLogin();
    if (playing && work == "LobbyUI") PlayDemoLobby();
    // The zone's road waits for a phone's store visit (Store.cpp). The gift list and the
    // zone's event notice lie over the info bar's friends button: the zone's first step closes
    // them before the social window's visit.
    const bool zoneRoad = w.lobbyStep > kLastLobbyStep && !DemoStoreVisitOpen(w.store);
    const bool noticeFirst = w.lobbyStep == kSocialWindowStep && w.zoneStep == 0;
    if (playing && (zoneRoad || noticeFirst)) PlayDemoZone();
    if (playing && zoneRoad) PlayDemoTable();
    // Before the login screen there is no table, lobby or gateway packet for the demo's world to
    // answer: its driver starts with the login screen, and costs the start-up nothing.
    const bool driven = demo_ && loginShown;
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
    if (demo_ && atWindow_) {
        // ---- chat screens: at a window the banners come over the lobby once it is reached.
        if (work == "LobbyUI" && w.root->bc_g_mGCTParam->iLoadingStatus <= 1)
            PlayDemoChatBanners(w.chat, *w.gateway, *w.root);
        // ---- end of chat screens
        if (w.diceStep < 4 || (w.diceStep > 20 && w.diceStep < 100)) w.diceStep = 4;
        PlayDemoDice();
    }
}

std::string Player::Shortfall() const {
    const PlayerState& w = w_;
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

void Player::NoteLiveness(const std::string& sScreen) {
    PlayerState& w = w_;
    for (const auto& seen : w.liveness)
        if (seen.first == sScreen) return;
    const testkit::Liveness live = testkit::CheckLiveness(*w.root, w.stage);
    w.liveness.emplace_back(sScreen, live.canAct ? std::string() : live.why);
    if (!live.canAct) Say("liveness: " + sScreen + ": " + live.why);
}

std::string Player::LivenessLine() const {
    const PlayerState& w = w_;
    if (w.liveness.empty()) return "  liveness: no game's zone screen was visited";
    std::string dead, screens;
    for (const auto& [screen, why] : w.liveness) {
        screens += (screens.empty() ? "" : ", ") + screen;
        if (!why.empty()) dead += (dead.empty() ? "" : "; ") + screen + ": " + why;
    }
    if (dead.empty()) return "  liveness: every visited screen can be acted on (" + screens + ")";
    return "  liveness: dead ends: " + dead;
}

std::vector<std::string> Player::SummaryLines() const {
    const PlayerState& w = w_;
    auto mark = [](bool done) { return done ? std::string("done") : std::string("not reached"); };
    std::vector<std::string> lines;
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
    // ---- table view: what the layers drew, the social steps (TableView.cpp)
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
    return lines;
}

}  // namespace pc
