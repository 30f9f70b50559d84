/*
 * Drives a dice visit as a state machine: PlayDemoDice looks at diceStep, tests whether the client
 * shows what that step waits for, then presses a control or sends a gateway packet. Progress lives
 * in the shared PlayerState, so nothing blocks between frames and a step that is not ready is
 * tried again. DiceRoad runs it from the game menu to the way back; DiceAtWindowRoad enters at
 * step 4 and leaves buying and betting to the person. The texts the steps leave in PlayerState are
 * what Shortfall and Summary read later, an empty one meaning that the stage was not seen.
 */
#include "apps/player/Roads.h"

namespace pc {

// After poker, the dice game: the game menu again, the dice row, the zone list with both zones,
// the rookie zone's table list, a table joined from it, the table module and its sound bank
// loaded from the demo patch server, the snapshot, one round the demo gateway plays through its
// states, and the gateway's leave notice back to the same zone's table list.
void Player::PlayDemoDice() {
    PlayerState& w = w_;
    app::Main& root = *w.root;
    // Bound by reference, so `work` follows the client's current screen name even when a call made
    // earlier in the same step changes it.
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    // A loading status above 1 counts as still loading. Steps that act on a freshly entered screen
    // ask for this as well as for the screen itself.
    const bool settled = root.bc_g_mGCTParam->iLoadingStatus <= 1;
    // Looked up afresh at each use and not kept between frames, because the module comes and goes
    // with its screen. Null means no lobby, no zone module yet, or a module of another type, and
    // the steps take that as "wait".
    auto zone = [&]() -> std::shared_ptr<modules::dice::DCEZoneUI> {
        auto module = lobby ? std::dynamic_pointer_cast<modules::dice::DCEZone>(lobby->GetModuleRoot("ZoneUI"))
                            : nullptr;
        return module ? module->ezControllerAs<modules::dice::DCEZoneUI>() : nullptr;
    };
    // The same kind of lookup for the table, which hangs on the root's GameUI interface and not on
    // the lobby; it gives null when another game's module, or none, is there.
    auto table = [&]() -> std::shared_ptr<modules::dice::DCEGameUI> {
        auto module = std::dynamic_pointer_cast<modules::dice::DCEGame>(root.GetInterface("GameUI"));
        return module ? module->ezControllerAs<modules::dice::DCEGameUI>() : nullptr;
    };
    // Rebuilt on each call and used by index, so its order matters: 0 rolls the dice in step 4, 1
    // opens the betting in step 7, 2 goes out once betting has closed in step 10, and 3 follows
    // the table result in step 11.
    const std::vector<rt::Json> round = testkit::DemoDiceRound(w.dice);
    auto ViewShown = [](const std::shared_ptr<modules::dice::DCEGameUI>& t, std::string_view path) {
        auto v = t->ViewAt(path);
        return v && v->visible();
    };
    // At a window the person there buys and bets; the demo only waits a while for it.
    const bool person = atWindow_;
    auto send = [&](const rt::Json& pkt) { w.gateway->send(pkt.dump()); };
    // Milliseconds since the last step was completed. The waits below compare against it, both as
    // least pauses before a press and as upper limits for giving up on something.
    const int64_t since = PlayerMs() - w.diceStepAt;
    // In the cases, `return` means "not yet": the step stays and runs again on the next call, so
    // whatever stands before the return may run many times. `break` means "done" and falls to the
    // increment at the end. A case that jumps must therefore set diceStep to one less than its
    // target.
    switch (w.diceStep) {
        case 0: {
            // This step is entered again until the banners, the bank visit and the button press
            // have succeeded in that order. Each unfinished visit returns early, so the game menu
            // cannot open over it.
            if (work != "LobbyUI" || !lobby || !settled || since < 500) return;
            // Chat screens: the banner strip over the lobby first.
            if (!PlayDemoChatBanners(w.chat, *w.gateway, w.bankPeer.get(), root)) return;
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
            // Entry 1 of the games table is the dice game; the lobby road presses the row of entry
            // 0.
            const testkit::DemoGame& game = testkit::DemoGames::kGames[1];
            rt::DisplayObject* row = ChildAt(*menu, testkit::DemoGames::MenuRowPath(game));
            std::vector<rt::InteractiveObject*> armed;
            if (row) ShownButtons(*row, armed);
            // `armed` only answers whether the row holds a shown control yet; the press itself
            // goes to the row. Without the test the row could be pressed before it reacts, and the
            // step would move on with nothing opened.
            if (armed.empty() || !Press(*row)) return;
            Say("dice: demo presses the game menu's row of " + std::string(game.sName) + " (" +
                game.sGameType + ")");
            break;
        }
        case 2: {
            auto z = zone();
            // Both entries must be enabled, as the text below names index 0 as the rookie zone and
            // index 1 as the coin zone.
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
            // The data must hold at least one table, since the message below reads its first
            // entry.
            if (!z || !settled || z->g_sNowWorkName != "TableUI" || z->g_mTableListData.empty()) return;
            auto list = z->ViewAt("TableUI_mc");
            // The list has to stand at x 0, its place on the screen, before a row is tapped; any
            // other position means it is not in place yet.
            if (!list || list->x() != 0) return;
            rt::DisplayObject* row = ChildAt(*z, "TableUI_mc.UI_mc.Fun0_mc");
            // The row's own tap: the table list's background takes the stage's hit test here.
            if (!row || !row->visible()) return;
            const std::string click(rt::MouseEvent::CLICK);
            rt::MouseEvent tap(click);
            // The event goes straight to the row and no finger position is involved, so the
            // visibility test above is what keeps a hidden row from being tapped.
            row->dispatchEvent(tap);
            w.diceTableList = std::to_string(z->g_mTableListData.size()) + " tables on " +
                              std::to_string(z->g_iPageMax) + " pages";
            Say("dice: the rookie zone's table list shows " + w.diceTableList +
                "; demo taps table " + z->g_mTableListData[0].sZoneTableID);
            break;
        }
        case 4: {
            // The screen name alone is not enough: the roll is sent at the end of this step, and
            // it must find a table whose snapshot is already applied.
            auto t = table();
            if (work != "GameUI" || !t || !t->g_mDCEParam || !t->g_mDCEParam->bTableInfoFinish || !settled)
                return;
            // Chat screens: the guild chat window before the round.
            if (!PlayDemoGuildChat(w.chat, *w.gateway, root, *t)) return;
            // The count comes first because operator[] on a map would insert an empty DCEZON entry
            // just by asking for it.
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
            // The open waiting board is the visible sign that the roll packet reached the table,
            // so the step holds until it shows.
            if (!t || t->IsWaitBoardClosed()) return;
            Say("dice: the roll opened the waiting board (state " +
                std::to_string(t->g_mDCEParam->iGameStatus) + ")");
            break;
        }
        case 6: {
            // The exchange menu opened by itself; the demo buys chips with its second option.
            auto t = table();
            if (!t || ViewShown(t, "DNInfo_mc.WaitBoard_mc")) return;
            // With a person at the window the step ends once the waiting board is gone, whether or
            // not the exchange menu is open; step 7 then waits for the chips.
            if (person) break;
            if (!ViewShown(t, "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc")) return;
            rt::DisplayObject* option = ChildAt(*t, "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Fun1_btn");
            auto armed = std::dynamic_pointer_cast<rt::SimpleButton>(t->ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Fun1_btn"));
            // Press stands last because it is the only test here with an effect: it must not run
            // until the option is known to be an enabled button.
            if (!option || !armed || !armed->enabled() || !Press(*option)) return;
            const auto& options = t->g_mDCEParam->sChangeChipList;
            Say("dice: the exchange menu opened by itself; demo presses its option " +
                (options.size() > 1 ? options[1] : std::string("?")));
            break;
        }
        case 7: {
            auto t = table();
            // Betting is not opened before there are chips to bet. A person may choose not to buy,
            // so at a window the step goes on without chips after more than 20 seconds: with iChip
            // 0 it still waits at 20000 ms and passes at 20001.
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
            // The block's name is built from the bet block's number: an iBetBlock of 3 gives
            // BetControlUI_mc.BetUI_mc.TableBet3_mc. The same number indexes iMyBetList in the
            // message below.
            rt::DisplayObject* block =
                ChildAt(*t, "BetControlUI_mc.BetUI_mc.TableBet" + std::to_string(dice.iBetBlock) + "_mc");
            // The chip is pressed before the block because a bet uses the chip selected at that
            // moment. If the block is out of reach, the whole pair is tried again on the next
            // call.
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
            // Goes through everything the gateway has received and keeps the last match, so a
            // later bet replaces an earlier one in the text.
            for (const std::string& text : w.gateway->received()) {
                // Parsed without exceptions: malformed text gives a discarded value, which fails
                // is_object and is skipped.
                const rt::Json env = rt::Json::parse(text, nullptr, false);
                if (!env.is_object() || env.value("proto", "") != "GCT2GWY_SLTGAME_ACTION") continue;
                // The action travels as a JSON text inside the envelope, so it needs a second
                // parse of its own.
                const rt::Json a = rt::Json::parse(env.value("action", ""), nullptr, false);
                // A bet packet whose amounts are exactly [0] carries no stake and does not count;
                // [0,100] would.
                if (a.is_object() && a.value("proto", "") == "GCT2DCE_ACTION_BET_PL" &&
                    a.value("bet_money", rt::Json::array()) != rt::Json::array({0}))
                    bet = "blocks " + a.value("bet_type", rt::Json::array()).dump() + ", amounts " +
                          a.value("bet_money", rt::Json::array()).dump();
            }
            // A person may let the round pass without betting. Once the state has reached 2 the
            // step stops waiting for a bet and runs the next one in the same call. diceStepAt is
            // not renewed on this path, so `since` keeps counting from the start of this step.
            if (person && t && t->g_mDCEParam->iGameStatus >= 2) {
                ++w.diceStep;
                return PlayDemoDice();
            }
            // A bet seen at the gateway is only half of the proof; the step also waits for
            // iSendBetPktTimeCount to be back at -1 before it reports the echo and reads the
            // total.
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
            // The server settles the round as it sends the player his result.
            send(testkit::DemoDicePlayerResult(w.diceLobby, w.dice));
            send(round[2]);
            break;
        }
        case 11: {
            auto t = table();
            // State 3 is held for at least a second and a half before the next packet moves the
            // table on to state 4.
            if (!t || t->g_mDCEParam->iGameStatus != 3 || since < 1500) return;
            std::string dice;
            for (int32_t d : t->g_mDCEParam->iDiceData) dice += (dice.empty() ? "" : " ") + std::to_string(d);
            Say("dice: the table result is in (state 3, dice " + dice + ")");
            send(round[3]);
            break;
        }
        case 12: {
            auto t = table();
            // State 4 only starts the show. The step ends when iChangeChipStatus reaches 4, or
            // after 30 seconds whatever it says, so a stuck animation cannot hold up the road.
            if (!t || t->g_mDCEParam->iGameStatus != 4) return;
            // The result animation runs to its score before the visit ends.
            if (t->g_mDCEParam->iChangeChipStatus != 4 && since < 30000) return;
            std::string score;
            // Read from Num9 down to Num0, as the highest number is the leftmost place of the
            // score.
            for (int i = 9; i >= 0; --i) {
                auto place = t->ClipAt("DNInfo_mc.ScoreUI_mc.TotalWin_mc.Num" + std::to_string(i) + "_mc");
                const std::string label = place ? place->currentFrameLabel() : std::string();
                // Places without a clip, or with a label shorter than two characters, add nothing.
                // "np" is the thousands comma, and any other label loses its first character: n1,
                // np, n2, n5, n0 read as 1,250.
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
            // This text is set only here, after the animation, so a round that stops halfway
            // leaves it empty and Shortfall reports it.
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
            // Counts the rows that are visible among the ten places of the panel; the message sets
            // this beside the number of records held, which may differ.
            int32_t shown = 0;
            for (int i = 0; i < 10; ++i)
                if (auto row = t->ViewAt("TableControl_mc.OpenPrizeUI_mc.Info" + std::to_string(i) + "_mc"); row && row->visible())
                    ++shown;
            const std::string first = "TableControl_mc.OpenPrizeUI_mc.Info0_mc.";
            auto kind = t->ClipAt(first + "Type_mc");
            // Written again on each call until the close press succeeds, so the summary keeps the
            // panel's last look and not its first.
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
            // Shared by two visits to the menu: step 15 leads on to the win history in 16, and
            // step 17 to the leave button in 18. Both history panels must be gone first, as they
            // would lie over the menu button.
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
            // A scale below 1 means the panel is still growing, and its close button does not work
            // until then. The time test also leaves the panel open long enough to be read.
            if (!panel || !Showing(panel.get()) || panel->scaleX() < 1 || since < 1500) return;
            const std::string first = "MFunUI0_mc.GetPrizeUI_mc.Item0_mc.";
            // The plural follows the count: 1 gives "1 row", while 0 and 2 give "0 rows" and "2
            // rows".
            w.diceWins = std::to_string(t->g_mDCEParam->mGetPrizeData.size()) + " row" +
                         (t->g_mDCEParam->mGetPrizeData.size() == 1 ? "" : "s") + ", the newest " +
                         t->TextAt(first + "Time_txt") + ": bet win " + t->TextAt(first + "BetWin_txt") +
                         ", gold wheel " + t->TextAt(first + "GWRate_txt") + ", total " +
                         t->TextAt(first + "TotalWin_txt");
            rt::DisplayObject* close = ChildAt(*t, "MFunUI0_mc.GetPrizeUI_mc.Fun0_btn");
            if (!close || !Press(*close)) return;
            Say("dice: the win history shows " + w.diceWins + "; demo closes it");
            // The side step 101 rejoins the main line: 16 becomes 17 at the end, which opens the
            // menu a second time for leaving.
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
            // The message box may exist while it is hidden, so the button must be shown down to
            // the stage before it is pressed.
            if (!confirm || !Showing(confirm) || !Press(*confirm)) return;
            Say("dice: demo confirms the leave question");
            break;
        }
        case 20: {
            auto z = zone();
            // Being in the lobby again is not enough: the same zone, index 0, must show its table
            // list with data in it, which proves that the zone was entered again.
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
        // After step 20 the counter stands at 21 and further calls do nothing here.
        default:
            return;
    }
    // Reached only through `break`. The time stamp restarts the waits of the next step.
    ++w.diceStep;
    w.diceStepAt = PlayerMs();
}

namespace {

// The dice road, after poker: the zone list, the dice lobby's plug-ins (Plugins.cpp), the table
// list, a round at a table with the chat screens and the bank on the way (Chat.cpp, Bank.cpp),
// and the leave.
class DiceRoad final : public Road {
public:
    explicit DiceRoad(RoadHands& hands) : player_(hands.player), w_(hands.state) {}

    void Frame(const RoadFrame& frame) override {
        const PlayerState& w = w_;
        // What the module chain loaded; in the dice lobby, its missions and settings before the
        // table list's tap.
        if (frame.driven) player_.NoteGamePlugins();
        // Step 3 would leave the dice lobby for a table, so it is held back until the plug-in
        // steps have run past their last one. The flag is taken before the calls below, so the
        // frame that finishes the plug-ins does not play a dice step as well.
        const bool plugins = w.diceStep == 3 && w.pluginStep <= kLastPluginStep;
        const bool play = frame.driven && frame.playing;
        if (play && plugins) player_.PlayDemoDicePlugins();
        // Sound is watched from step 5 on, when the table has been reached and the roll sent.
        if (play && w.diceStep > 4) player_.NoteDiceSound();
        // The dice wait for the poker table's steps and the zone's side visits to be over, as
        // these use the same lobby and would compete for its screens.
        if (play && w.tableStep > 7 && w.zoneSide.done && !plugins) player_.PlayDemoDice();
    }

    std::string Shortfall() const override {
        const PlayerState& w = w_;
        // The checks follow the order of the road and the first gap is returned, so the message
        // names the earliest stage that failed. An empty result means that nothing is missing.
        if (w.chat.banners.empty()) return "the demo did not see the lobby's banners answered";
        if (w.diceZones.empty()) return "the demo did not see the dice zone list";
        // (The table list's tap waits for the dice lobby's missions and settings.)
        if (w.diceMissions.empty()) return "the demo did not see the dice game's mission prize claimed";
        if (w.diceSettings.empty()) return "the demo did not see the dice game's sound switched off and saved";
        if (w.diceTableList.empty()) return "the demo did not see the dice zone's table list";
        if (w.diceTable.empty()) return "the demo did not reach the dice table";
        if (w.chat.guild.empty()) return "the demo did not see the guild chat window at the dice table";
        if (w.diceBet.empty()) return "the demo did not see its dice bet reach the gateway";
        if (w.diceRound.empty()) return "the demo did not see the dice round through its states";
        if (w.diceDraws.empty() || w.diceWins.empty())
            return "the demo did not see the dice table's draw and win histories";
        if (w.diceBack.empty()) return "the demo did not come back to the dice zone's table list";
        // Asked last although the sound is noted during the round: when a stage of the road itself
        // is missing, that is the more useful thing to report.
        if (w.diceSound.empty()) return "the demo did not hear the dice round with the sound off";
        return {};
    }

    void Summary(std::vector<std::string>& lines) const override {
        const PlayerState& w = w_;
        lines.push_back("  dice zone list: " + Seen(w.diceZones));
        lines.push_back("  dice table list: " + Seen(w.diceTableList));
        std::string plugins;
        // Joins the names with "; " between them and none in front: two entries A and B become "A;
        // B".
        for (const std::string& p : w.pluginsLoaded) plugins += (plugins.empty() ? "" : "; ") + p;
        lines.push_back("  plug-ins: " + (plugins.empty() ? Mark(false) : "loaded " + plugins));
        lines.push_back("  dice missions: " + Seen(w.diceMissions));
        lines.push_back("  dice settings: " + Seen(w.diceSettings));
        lines.push_back("  dice sound: " + (w.diceSound.empty() ? Mark(false) : w.diceSound));
        lines.push_back("  dice table reached: " + (w.diceTable.empty() ? Mark(false) : w.diceTable));
        lines.push_back("  dice round: " + (w.diceRound.empty() ? Mark(false) : w.diceRound));
        // The two histories share one line, which needs both texts; with either one missing the
        // whole line is marked as not seen.
        lines.push_back("  dice histories: " +
                        (w.diceDraws.empty() || w.diceWins.empty()
                             ? Mark(false)
                             : "the draw history from the top bar (" + w.diceDraws +
                                   "), the win history from the menu (" + w.diceWins + ")"));
        lines.push_back("  dice leave: " + (w.diceBack.empty() ? Mark(false) : "back at " + w.diceBack));
        for (const std::string& line : DemoChatSummary(w.chat)) lines.push_back(line);
    }

private:
    Player& player_;
    // Const, because the road itself only reads the state for its decisions and reports; the
    // changes are made through player_.
    const PlayerState& w_;
};

// At a window the person takes the road to a dice table; the demo gateway plays its round.
class DiceAtWindowRoad final : public Road {
public:
    explicit DiceAtWindowRoad(RoadHands& hands) : player_(hands.player), w_(hands.state) {}

    void Frame(const RoadFrame& frame) override {
        if (!frame.demo || !frame.atWindow) return;
        PlayerState& w = w_;
        // The chat's banners come over the lobby once it is reached.
        if (frame.work == "LobbyUI" && w.root->bc_g_mGCTParam->iLoadingStatus <= 1)
            player_.PlayDemoChatBanners(w.chat, *w.gateway, w.bankPeer.get(), *w.root);
        // Steps 0 to 3 lead to the table, which the person does himself. After a visit the counter
        // stands at 21 and is set back to 4, so the next table he joins gets a round too. Numbers
        // from 100 up are left alone because they belong to the win history's side step.
        if (w.diceStep < 4 || (w.diceStep > 20 && w.diceStep < 100)) w.diceStep = 4;
        player_.PlayDemoDice();
    }

private:
    Player& player_;
    PlayerState& w_;
};

const RoadRegistration kDiceRoad("dice", {.frame = 600, .check = 600, .summary = 600},
                                 MakeRoad<DiceRoad>);
// Only a frame order is given, as this class overrides neither Shortfall nor Summary: nothing is
// demanded of a person's visit.
const RoadRegistration kDiceAtWindowRoad("dice at a window", {.frame = 800}, MakeRoad<DiceAtWindowRoad>);

}  // namespace

}  // namespace pc
