#include "apps/player/Roads.h"

namespace pc {

void Player::PlayDemoTable() {
    PlayerState& w = w_;
    app::Main& root = *w.root;
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    // The table view as a player sees it, and the social steps at the table.
    if (auto table = w.tableStep >= 3 && w.tableStep <= 6 ? DemoTable() : nullptr) {
        TableViewHands hands;
        hands.press = [this](rt::DisplayObject& control) { return Press(control); };
        hands.say = [this](const std::string& line) { Say(line); };
        hands.gateway = w.gateway;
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

std::shared_ptr<modules::poker::TXHGameUI> Player::DemoTable() {
    auto module =
        std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(w_.root->GetInterface("GameUI"));
    auto table = module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
    return table && table->g_mTXHParam && table->g_mMyDataTmp ? table : nullptr;
}

void Player::NoteHandState(const modules::poker::TXHGameUI& table) {
    auto& states = w_.handStates;
    const int32_t now = table.g_mTXHParam->iGameStatus;
    if (states.empty() || states.back() != now) states.push_back(now);
}

// The demo's poker table sends its seated player back to the lobby once he has sat for a while,
// at each visit, whoever plays (the scripted player or a person at the window).
void Player::SendDemoTableLeave() {
    PlayerState& w = w_;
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
    if (!atWindow_ && w.handDoneAt >= 0 &&
        !PlayDemoTablePanels(w.tablePanels, *w.gateway, w.pokerTable, *table))
        return;
    if (atWindow_ && w.handDoneAt >= 0 &&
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

namespace {

// The poker table's road, after the zone's pick: the table module, the seat, the hand, the
// table's panels and what its layers drew (TablePanels.cpp, TableView.cpp), the leave and the
// module's release; and the demo world's part at the table.
class PokerTableRoad final : public Road {
public:
    explicit PokerTableRoad(RoadHands& hands) : player_(hands.player), w_(hands.state) {}

    void Frame(const RoadFrame& frame) override {
        PlayerState& w = w_;
        if (frame.playing && ZoneRoadOpen(w)) player_.PlayDemoTable();
        if (frame.driven) player_.SendDemoTableLeave();
        // A hand whose candidate cards nobody chooses is dealt by the server after its wait.
        if (frame.driven && w.cardChoice) w.cardChoice->Step(*w.gateway, w.loop.getTimer());
    }

    std::string Shortfall() const override {
        const PlayerState& w = w_;
        if (w.tableShown.empty()) return "the demo did not see the table module shown";
        if (w.tableReached.empty()) return "the demo did not reach the table";
        if (w.tableSeat.empty()) return "the demo did not see the player seated";
        if (w.handDone.empty()) return "the demo did not see the hand played out at the table";
        if (w.tableLeft.empty() || !w.tableReleased) return "the demo did not leave the table";
        if (w.tableQuiet.empty()) return "the demo did not see the table module released";
        return {};
    }

    void Summary(std::vector<std::string>& lines) const override {
        const PlayerState& w = w_;
        lines.push_back("  table module: " + Seen(w.tableShown));
        lines.push_back("  table reached: " +
                        (w.tableReached.empty() ? Mark(false) : w.tableReached));
        lines.push_back("  table seat: " + (w.tableSeat.empty() ? Mark(false) : w.tableSeat));
        lines.push_back("  table hand: " + (w.handDone.empty() ? Mark(false) : w.handDone));
        for (const std::string& line : DemoTablePanelsSummary(w.tablePanels)) lines.push_back(line);
        const std::string drawn = w.tableView.HandDrawn();
        lines.push_back("  table view: " + (drawn.empty() ? Mark(false) : drawn));
        for (const std::string& line : w.tableView.SocialLines()) lines.push_back("  " + line);
        lines.push_back("  table left: " + (w.tableLeft.empty() || !w.tableReleased
                                                ? Mark(false)
                                                : "on the gateway's leave notice by the shell's "
                                                  "path, with " + w.tableLeft));
        lines.push_back("  table module released: " +
                        (w.tableQuiet.empty() ? Mark(false) : w.tableQuiet));
    }

private:
    Player& player_;
    PlayerState& w_;
};

const RoadRegistration kPokerTableRoad("poker table", {.frame = 400, .check = 400, .summary = 400},
                                       MakeRoad<PokerTableRoad>);

}  // namespace

}  // namespace pc
