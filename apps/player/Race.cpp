/*
 * Plays the race game through from the lobby and back in a scripted demo, while also standing in
 * for the server that closes bets, starts races and settles them. PlayDemoRace is a state machine
 * called once a frame: it looks at what the screen shows, acts through the controls, and moves
 * w.raceStep on only when the expected result is visible. SendDemoRaceStopBet and
 * SendDemoRaceStart send the server's side through w.gateway, and the raceXxxSentFor marks they
 * share with the steps keep a notice from going out twice. RaceRoad runs both from Frame, then
 * judges and prints the run from the texts the steps left in PlayerState. An empty text there
 * means that moment was not seen.
 */
#include "apps/player/Roads.h"

namespace pc {

// After dice, the race game: the game menu again, the race row, the zone screen with both zones
// and their jackpot counters, the small zone entered, the race table with its six sound modules
// from the demo patch server, the grant and snapshot, the betting window with its countdown, a
// tap staking a cell and the answer on it, the close with the ticket list, and the leave through
// the table's menu back to the zone screen; before staking, an exchange of coins for chips on
// the player panel.
void Player::PlayDemoRace() {
    // Nothing here waits or blocks. What has to survive to the next frame lives in w, and the
    // pointers below are looked up afresh on each call because the lobby and the table come and go
    // between steps.
    PlayerState& w = w_;
    app::Main& root = *w.root;
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    // Null when the lobby is not the expected type, so steps test lobby, or a zone() result that
    // implies it, before using it.
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    // Gates the steps that follow a change of screen, so nothing is pressed while iLoadingStatus
    // is above 1.
    const bool settled = root.bc_g_mGCTParam->iLoadingStatus <= 1;
    // Gives the zone screen's controller, or null when the lobby, the module or the controller is
    // absent. Callers treat null as not there yet and try again on the next frame.
    auto zone = [&]() -> std::shared_ptr<modules::race::MobileZoneEQ> {
        auto module = lobby ? std::dynamic_pointer_cast<modules::race::EQZone>(lobby->GetModuleRoot("ZoneUI"))
                            : nullptr;
        return module ? module->ezControllerAs<modules::race::MobileZoneEQ>() : nullptr;
    };
    // Gives the race table's controller, or null while another game or no game is loaded. Step 17
    // relies on that null as the sign that the table is gone.
    auto table = [&]() -> std::shared_ptr<modules::race::EQTableMain> {
        auto module = std::dynamic_pointer_cast<modules::race::EQGame>(root.GetInterface("GameUI"));
        return module ? module->ezControllerAs<modules::race::EQTableMain>() : nullptr;
    };
    // A finger on the control, or its own tap where the stage's hit test finds a cover there.
    auto tap = [&](rt::DisplayObject* control) {
        // False means the control could not be tapped yet, and callers return so that the same
        // step is tried again. True means only that a press or click was delivered; whether it had
        // an effect is left for the next step to check on screen.
        if (!control || !control->visible() || !control->stage()) return false;
        if (Press(*control)) return true;
        const std::string click(rt::MouseEvent::CLICK);
        rt::MouseEvent e(click);
        control->dispatchEvent(e);
        return true;
    };
    // Milliseconds since the last step was completed. Steps 0 and 18 use it to let the screen rest
    // for half a second before they press, and step 18 also to notice that it has been stuck for
    // five seconds.
    const int64_t since = PlayerMs() - w.raceStepAt;
    // Race II: the order the horses cross the line in and the replay's freezes, seen each frame.
    if (auto t = w.raceStep >= 9 ? table() : nullptr) {
        // The g_GameStatus values as the steps use them: 3 is the betting window, 6 the opening
        // show, 0 the first leg, 2 the main leg, 4 the camera stopped before the line, and 5 the
        // replay. Crossings can happen in 2 and in 4, so both are watched.
        if (t->g_GameStatus == 2 || t->g_GameStatus == 4) {
            std::vector<std::pair<double, int32_t>> now;
            for (size_t lane = 0; lane < 8 && lane < t->g_ObjArray.size(); ++lane) {
                // Horses are numbered from 1 while the array counts from 0, so lane 0 is horse 1.
                // The search in raceCrossed keeps a horse that stays beyond the line from being
                // added again on later frames.
                const int32_t horse = int32_t(lane) + 1;
                if (t->g_ObjArray[lane] && t->g_ObjArray[lane]->getX() > 12722 &&
                    std::find(w.raceCrossed.begin(), w.raceCrossed.end(), horse) == w.raceCrossed.end())
                    now.emplace_back(t->g_ObjArray[lane]->getX(), horse);
            }
            // Crossed within one frame: the one further on crossed first.
            std::sort(now.rbegin(), now.rend());
            // With horse 3 at x 12730 and horse 5 at 12741 in the same frame, 5 is appended before
            // 3. At an equal x the pair's second member decides, and the higher horse number goes
            // first.
            for (const auto& [x, horse] : now) w.raceCrossed.push_back(horse);
        }
        // Counts the start of a freeze, not its length: a freeze lasting 40 frames adds one,
        // because raceFrozen holds the previous frame's value. The update on the next line must
        // therefore come after this test.
        if (t->g_GameStatus == 5 && t->g_bFreeze && !w.raceFrozen) ++w.raceFreezes;
        w.raceFrozen = t->g_bFreeze;
        // Race III: the name clips as a person sees them: the opening's eight once horse 1 is
        // presented, the replay banner's first and second at the end of each freeze's plate.
        auto plate = [&](const std::string& path) {
            // Reads one name plate as its label and number frame, for instance "(no name) (3)"
            // when the label is empty. A plate that is missing or not showing gives "?".
            auto name = t->Clip(path);
            auto number = t->Clip(path + ".rnumber");
            if (!name || !number || !Showing(name.get())) return std::string("?");
            return (name->currentLabel().empty() ? std::string("(no name)") : name->currentLabel()) + " (" +
                   std::to_string(number->currentFrame()) + ")";
        };
        if (t->g_GameStatus == 6 && t->showOP_mc->currentFrame() >= 45 && t->showOP_mc->currentFrame() < 129 &&
            w.raceOpeningPlates.empty()) {
            // Taken once, from horse 8 down to horse 1. Even if plates read "?" the text is no
            // longer empty, so a later frame does not replace it.
            for (int32_t h = 8; h >= 1; --h)
                w.raceOpeningPlates += (h == 8 ? "" : ", ") + plate("showOP_mc.rname_" + std::to_string(h));
        }
        // Tests one exact frame of the banner, so the plate is read at that moment or not at all.
        // The second plate, at frame 15, is added only if this first one was caught, and the
        // search for " and " stops it from being added again while the banner stands on that
        // frame.
        if (t->g_GameStatus == 5 && t->replay_mc->currentFrame() == 6 && w.raceReplayPlates.empty())
            w.raceReplayPlates = plate("replay_mc.rname1_mc") + " at the first freeze";
        if (t->g_GameStatus == 5 && t->replay_mc->currentFrame() == 15 &&
            w.raceReplayPlates.find(" and ") == std::string::npos && !w.raceReplayPlates.empty())
            w.raceReplayPlates += " and " + plate("replay_mc.rname2_mc") + " at the second";
    }
    // In every case, break means the step is done and leads to the increment after the switch,
    // while return leaves raceStep alone so the same case runs again next frame. A step must
    // therefore tolerate being entered many times before its conditions hold.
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
            // The back button is pressed once only. After that this return repeats until the info
            // bar's button can be pressed at the top of the case, which is what ends the step.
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
            // Collects the buttons visible inside the row. With no row the list stays empty, so
            // the test below also keeps a null row from being dereferenced.
            if (row) ShownButtons(*row, armed);
            if (armed.empty() || !Press(*row)) return;
            Say("race: demo presses the game menu's row of " + std::string(game.sName) + " (" +
                game.sGameType + ")");
            break;
        }
        case 2: {
            auto z = zone();
            // Both zone numbers must be known before the screen counts as ready: g_ZoneID_0 is the
            // small zone and g_ZoneID the big one, matching counters 1 and 2 below.
            if (work != "LobbyUI" || !z || !z->stage() || !settled || !z->g_ZoneID_0 || !z->g_ZoneID) return;
            // The counters have stopped on the jackpots of the gateway's notices.
            for (int32_t c = 1; c <= 2; ++c)
                for (int32_t k = 1; k <= 7; ++k)
                    if (!z->Roller(c, k) || z->Roller(c, k)->Spinning()) return;
            // The counter text can carry leading blanks, which would make it differ from the plain
            // number it is compared with: "  12345" becomes "12345".
            auto trim = [](std::string t) { return t.substr(t.find_first_not_of(' ')); };
            if (trim(z->CounterText(1)) != std::to_string(w.race.iSmallJackpot) ||
                trim(z->CounterText(2)) != std::to_string(w.race.iBigJackpot))
                return;
            // Composed only after both counters agree with the jackpots in w.race, so a text in
            // raceZones also proves that the jackpot notices reached the screen.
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
            // Besides the betting status, the table's g_MisID must match the demo's own race
            // server, so a table of some other server does not satisfy the step.
            if (work != "GameUI" || !t || t->g_MisID != w.race.iGameServerID || t->g_GameStatus != 3 ||
                !settled)
                return;
            // Runs over several frames, with its progress in w.raceCommunity, and the race script
            // waits here until it reports true.
            if (!PlayDemoRaceCommunity(w.raceCommunity, *t)) return;
            // The count comes first because indexing a map with a missing key would insert an
            // empty entry into the root's list of game modules.
            auto loader = root.g_mGameUI_mc.count("SLTEQ") ? root.g_mGameUI_mc["SLTEQ"] : nullptr;
            int32_t sounds = 0;
            // Counts only the sound modules that are really there; empty slots in g_mBGM do not
            // add to the figure in the report.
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
            // He holds no chips at a first visit: the panel is open already, calling for an exchange.
            if (t->playerPanel_mc->currentFrame() != 1) {
                // Frame 1 of the player panel is its plain state, and another frame means the
                // exchange is open. Tapping the exchange button is then skipped, and step 4 finds
                // the panel as it needs it.
                Say("race: the player panel's exchange is open, calling for chips");
                break;
            }
            if (!tap(t->At("playerPanel_mc.exchang_btn").get())) return;
            Say("race: demo opens the player panel's exchange");
            break;
        }
        case 4: {
            auto t = table();
            auto button = t ? t->At("playerPanel_mc.changCoin_mc.exchang1000_btn") : nullptr;
            if (!t || t->playerPanel_mc->currentFrame() == 1 || !button || !button->stage()) return;
            // Must be stored before the press. Step 5 recognises the answer only by g_totalChip
            // differing from this value, so a later reading could already include the exchange and
            // leave step 5 waiting.
            w.raceChipsBefore = t->g_totalChip;
            // A press and a release over the button: the exchange asks on the release.
            if (!Press(*button)) {
                // Used when Press reports failure. Both events go straight to the button, down
                // before up, because a release alone is not a full press.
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
            // Waits for the total to move rather than for a message, so the step checks what the
            // table made of the answer. Going from 0 to 1000 chips gives an amount of 1000.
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
            // The confirm button of step 5 has to bring the panel back to frame 1 before a cell is
            // tapped.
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
            // The cell's own text is the proof that the stake was accepted: empty or "0" means no
            // answer has arrived yet.
            if (!t || staked.empty() || staked == "0") return;
            // Race III: auto-play on, shown since the stake was taken, for the next window's repeat.
            if (!t->g_autoPlay) tap(t->At("playerPanel_mc.autoPlay_btn").get());
            // The flag is read again right after the tap. If it is still off the step ends here
            // for this frame, so betting is never closed by this step before auto-play is on, and
            // step 14 depends on that.
            if (!t->g_autoPlay) return;
            w.raceStake = "cell 1 shows " + staked + " staked, " + std::to_string(t->g_totalChip) + " chips left";
            Say("race: the gateway's answer (EQN2CLT_RSP_PLAYER_BET_PL): " + w.raceStake);
            w.gateway->send(testkit::DemoRaceStopBet().dump());
            // Tells SendDemoRaceStopBet, which runs later in the same frame, that this table has
            // had its close, so it does not send a second one.
            w.raceStopSentFor = t.get();
            Say("race: the gateway closes the betting (EQN2CLT_NTF_STOP_BET_PL)");
            break;
        }
        case 8: {
            auto t = table();
            // Two signs are needed: the countdown is hidden and at least one ticket is listed. The
            // stake from step 6 is what puts a ticket there.
            if (!t || t->betTime_mc->visible() || t->g_count < 1) return;
            w.raceClosed = "the ticket list with " + std::to_string(t->g_count) + " ticket" +
                           (t->g_count == 1 ? "" : "s");
            Say("race: betting closed with " + w.raceClosed);
            // Race II: the gateway starts the race at once, and the demo watches it run.
            w.raceMixFrom = w.mixer.records().size();
            // Sent through the shared method because SendDemoRaceStopBet may have started this
            // race already; the mark then makes this call do nothing. The mixer position is taken
            // first, so sounds set off by the notice fall inside the range that steps 12 and 13
            // search.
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
            // A gate standing on frame 2 counts as open. The number is reported, not required, so
            // fewer than eight shows in the text but does not hold up the step.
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
            // The box is in stage coordinates, since the touch is given to the stage and not to
            // the button. A left edge of 100 and a width of 40 give a centre of 120.
            const rt::Rectangle box = lock && lock->stage() ? lock->getBounds(&w.stage) : rt::Rectangle{};
            const double x = box.x + box.width / 2, y = box.y + box.height / 2;
            // The touch is made only if the list is hidden, the button has a size, and the stage's
            // hit test at its centre lands inside the button. Otherwise the reading is skipped and
            // the step still completes.
            if (inner && !inner->visible() && box.width > 0 && Inside(w.stage.hitTarget(x, y), lock.get())) {
                w.stage.touchBegin(0, x, y);
                std::string tickets;
                // The list shows only while the button is held, so its slots are read between
                // touchBegin and touchEnd. If the touch did not bring it up, the loop ends at once
                // with no tickets.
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
                // Reached however the loop ends, so the finger is not left down. The text is kept
                // only if tickets were read and the list is hidden again, which checks both halves
                // of the button's behaviour.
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
            // Appends to the text begun in step 10, so the two steps must keep their order.
            w.raceLegs += ", the main leg to camera " + std::to_string(t->g_ViewX) + ", where it stopped";
            Say("race: the camera stopped at " + std::to_string(t->g_ViewX) + " before the finish line");
            break;
        }
        case 12: {
            auto t = table();
            // Waits for the second freeze to be over, not merely begun. By then both replay plates
            // have had their frames and the caller's sounds up to that point are on the record.
            if (!t || t->g_GameStatus != 5 || w.raceFreezes < 2 || t->g_bFreeze) return;
            std::string crossed;
            for (int32_t h : w.raceCrossed) crossed += (crossed.empty() ? "" : " ") + std::to_string(h);
            // The badge clips stand one frame beyond the horse's number, so frame 4 reads as horse
            // 3.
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
            // Starts from the position noted before the race, which leaves out sounds of the
            // betting window and earlier. Only records of a sound being played are used, and the
            // name's prefix sorts them: "EQM" for music, "OS" for the caller.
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
            // The settlement comes from SendDemoRaceStopBet and not from this step. Until its mark
            // names this table, a win or lose sound would have nothing to do with the result.
            if (!t || w.raceResultSentFor != t.get()) return;
            std::string ended;
            const auto& rec = w.mixer.records();
            for (size_t i = w.raceMixFrom; i < rec.size(); ++i)
                if (rec[i].what == rt::MixRecord::What::Play && (rec[i].sound == "win" || rec[i].sound == "lose"))
                    ended = rec[i].sound;
            // That sound closes the reveal, so rows read before it could be incomplete. If several
            // were played since the race began, the last one is kept.
            if (ended.empty()) return;
            auto text = [&](const std::string& path) {
                auto f = t->Text(path);
                return f ? f->text() : std::string("?");
            };
            std::string rows;
            for (int32_t r = 1; r <= 8; ++r) {
                const std::string row = "g_Account.account.row" + std::to_string(r);
                auto shown = t->At(row);
                // Rows not in use stay hidden and are passed over, so a race with two winning bets
                // gives two entries joined by "and".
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
            // Opens the window that step 14 needs. The four SentFor marks are left on this table,
            // so SendDemoRaceStopBet neither closes that window nor starts another race while the
            // demo is checking auto-play and leaving.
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
            // Searches the messages the gateway has received, because the screen alone cannot show
            // whether the stake was repeated in one request or several.
            for (const std::string& text : w.gateway->received()) {
                const rt::Json p = rt::Json::parse(text, nullptr, false);
                // The action is itself JSON held as text inside the outer message, hence the
                // second parse. Parsing is told not to throw, so text that is not JSON yields a
                // value that is no object and the message is passed over.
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
            // The number of requests is part of the text, so a stake sent more than once can be
            // seen in the summary. The cells come from the latest request.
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
            // The menu opens some time after the tap of step 14, and its leave button is tried
            // only once the panel is visible.
            if (!t || !t->backPanel_mc->visible()) return;
            if (!tap(t->At("backPanel_mc.gameOut_btn").get())) return;
            Say("race: demo presses the menu's leave button");
            break;
        }
        case 16: {
            auto t = table();
            auto ok = t ? t->At("g_Message.ok") : nullptr;
            // Leaving takes a second confirmation. The message box must be visible first, since
            // its button may be found while the box is still hidden.
            if (!t || !t->g_Message->visible() || !ok || !tap(ok.get())) return;
            Say("race: demo confirms the leave question");
            break;
        }
        case 17: {
            auto z = zone();
            // The lobby being current is not enough: the table's controller must also be gone and
            // the zone screen back on the stage.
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
            // The lobby needs no test of its own here, because zone() gives a controller only when
            // there is a lobby.
            if (!PressGameMenuButton(lobby->GetLobbyUI().get())) {
                if (since > 5000 && w.raceWayBack.empty()) {
                    // Written once after five seconds, yet the step keeps trying. If the button
                    // comes into reach later, step 19 replaces this text; if not, Shortfall
                    // reports the missing way back.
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
            // The race road's last step (the player ends the run once every road is done).
            break;
        }
        default:
            // Once the last step is done raceStep stays at 20, so the increment below is not
            // reached again and Done keeps its answer.
            return;
    }
    ++w.raceStep;
    // Restarts the clock behind "since", so each step's waiting time counts from the end of the
    // step before.
    w.raceStepAt = PlayerMs();
}

void Player::SendDemoRaceStopBet() {
    // Acts as the server for whichever table is open, looking at the table's state on each call
    // and sending at most one stage of the round. The marks hold a table's address and are only
    // compared here, so a different table object begins with no notices sent.
    PlayerState& w = w_;
    auto module = std::dynamic_pointer_cast<modules::race::EQGame>(w.root->GetInterface("GameUI"));
    auto t = module ? module->ezControllerAs<modules::race::EQTableMain>() : nullptr;
    if (!t) return;
    // Race III: the round's end. The replay notice and the jackpot pool as the replay begins, the
    // settlement once its two freezes are over (or 8 s in); at a window the next betting window
    // 12 s after the settlement, and the round's sends start again.
    if (t->g_GameStatus == 5 && w.raceStartSentFor == t.get()) {
        // The stages form a chain, so one call does one of them: first the notice with the
        // jackpot, on a later frame the settlement, and then the next window. The settlement waits
        // until no freeze is on, which keeps it from cutting into the replay.
        if (w.raceReplaySentFor != t.get()) {
            w.gateway->send(testkit::DemoRaceReplayNotice().dump());
            w.gateway->send(testkit::DemoRaceJackpot(w.race).dump());
            w.raceReplaySentFor = t.get();
        } else if (w.raceResultSentFor != t.get() && !t->g_bFreeze && (t->g_one >= 4 || t->g_Wait4Start > 8)) {
            w.gateway->send(testkit::DemoRaceResult(w.race, *w.raceBook).dump());
            w.raceResultSentFor = t.get();
            // Starts the 12-second wait in the branch below, which gives the settlement time to be
            // shown before the table is cleared for new bets.
            w.raceResultAt = PlayerMs();
        } else if (atWindow_ && w.raceResultSentFor == t.get() && PlayerMs() - w.raceResultAt > 12000) {
            w.gateway->send(testkit::DemoRaceStartBet(w.race).dump());
            // All four are cleared together. A mark left behind would make the next round skip
            // that notice, and the table would stop at that stage.
            w.raceStopSentFor = w.raceStartSentFor = w.raceReplaySentFor = w.raceResultSentFor = nullptr;
        }
        return;
    }
    // Outside the replay there is work only in a betting window whose g_end is set; the opening
    // and both legs of the race run without further notices from here.
    if (t->g_GameStatus != 3 || !t->g_end) return;
    if (w.raceStopSentFor != t.get()) {
        w.gateway->send(testkit::DemoRaceStopBet().dump());
        w.raceStopSentFor = t.get();
        // Returns so that the race does not start on the same call as the close. Later calls wait
        // until the table has hidden its countdown.
        return;
    }
    // Race II: the race follows the close (a person at the window watches it).
    if (!t->betTime_mc->visible()) SendDemoRaceStart(*t);
}

void Player::SendDemoRaceStart(const modules::race::EQTableMain& table) {
    PlayerState& w = w_;
    // Makes the call harmless to repeat, which both callers rely on: step 8 of the demo and the
    // per-frame SendDemoRaceStopBet can reach it for the same race.
    if (w.raceStartSentFor == &table) return;
    w.gateway->send(testkit::DemoRaceStartRace(w.race).dump());
    w.raceStartSentFor = &table;
}

namespace {

// The race road's last step (PlayDemoRace).
constexpr int32_t kLastRaceStep = 19;

// The race road, after dice: the zone screen, a table's betting, stake and close, the race, its
// replay and settlement, auto-play, and the way back; and the demo world's close of betting.
class RaceRoad final : public Road {
public:
    // Sees the player's state through a const reference, so changes to it go through the player's
    // own methods. Both references must stay valid as long as the road exists.
    explicit RaceRoad(RoadHands& hands) : player_(hands.player), w_(hands.state) {}

    void Frame(const RoadFrame& frame) override {
        const PlayerState& w = w_;
        // The race script waits for the dice road and runs only while diceStep is from 21 to 99.
        // It comes before the server's part, so marks set by a step are already in force for the
        // call below.
        if (frame.driven && frame.playing && w.diceStep > 20 && w.diceStep < 100) player_.PlayDemoRace();
        // Needs only a driven run, without the playing and dice conditions, so an open table still
        // gets its notices when the script itself is not running.
        if (frame.driven) player_.SendDemoRaceStopBet();
    }

    // Past its last step: the game menu seen over the race zone screen.
    bool Done() const override { return w_.raceStep > kLastRaceStep; }

    // Gives the first missing moment in the order the steps run, since a step that stalls leaves
    // the later texts empty as well. An empty string means nothing is missing. Legs, sounds,
    // tickets and name plates are not tested here and show only in the summary.
    std::string Shortfall() const override {
        const PlayerState& w = w_;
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
        // Tests how the text begins, because step 18 may have filled it with "none: ..." and so a
        // check for empty would take that failure as a success.
        if (w.raceWayBack.rfind("the game menu", 0) != 0)
            return "the demo found no way from the race zone screen to the game menu";
        return {};
    }

    // Prints a line for every stage even when the run stopped early, so the last line with a text
    // shows how far the demo came.
    void Summary(std::vector<std::string>& lines) const override {
        const PlayerState& w = w_;
        auto told = [](const std::string& what) { return what.empty() ? Mark(false) : what; };
        lines.push_back("  race zones: " + Seen(w.raceZones));
        lines.push_back("  race table reached: " + told(w.raceTable));
        lines.push_back("  race betting: " + (w.raceBetting.empty() ? Mark(false) : "open with " + w.raceBetting));
        lines.push_back("  race exchange: " + told(w.raceExchange));
        lines.push_back("  race stake: " + told(w.raceStake));
        lines.push_back("  race close: " + told(w.raceClosed));
        lines.push_back("  race opening: " + told(w.raceOpening));
        lines.push_back("  race legs: " + told(w.raceLegs));
        lines.push_back("  race finish: " + told(w.raceFinish));
        lines.push_back("  race replay: " + told(w.raceReplay));
        lines.push_back("  race sounds: " + told(w.raceSounds));
        lines.push_back("  race tickets: " + told(w.raceTickets));
        lines.push_back("  race settlement: " + told(w.raceSettled));
        // Needs both halves: the opening's plates and at least the first of the replay's. If
        // either is missing, the line is marked as not seen.
        lines.push_back("  race name plates: " +
                        (w.raceOpeningPlates.empty() || w.raceReplayPlates.empty()
                             ? Mark(false)
                             : "the opening show presented " + w.raceOpeningPlates +
                                   "; the replay banner " + w.raceReplayPlates));
        lines.push_back("  race auto-play: " + told(w.raceAutoPlay));
        lines.push_back("  race leave: " + (w.raceBack.empty() ? Mark(false) : "through the table's menu, back at " + w.raceBack));
        lines.push_back("  race zone way on: " + told(w.raceWayBack));
    }

private:
    Player& player_;
    const PlayerState& w_;
};

// A namespace-scope object whose construction registers the road under the name "race", so no
// other code here has to refer to the class.
const RoadRegistration kRaceRoad("race", {.frame = 700, .check = 700, .summary = 700},
                                 MakeRoad<RaceRoad>);

}  // namespace

}  // namespace pc
