// The bet panel: the 36 cells and their numbering, the chip bar, the eight group buttons, the
// out-of-chips prompt, the server's answers on the cells, and the table's one list of control
// listeners, armed at the end of start-up and taken off when the player leaves.
#include <exception>

#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/display/DisplayEvents.h"

namespace modules::race {

namespace {

// The number after `prefix` in a control's name, or 0.
int32_t NumberAfter(const rt::Event& e, std::string_view prefix) {
    // currentTarget is the control the listener was put on, so a hit on a child clip still gives
    // the control's own name.
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!target) return 0;
    const std::string& name = target->name();
    if (name.rfind(prefix, 0) != 0) return 0;
    try {
        size_t used = 0;
        const int n = std::stoi(name.substr(prefix.size()), &used);
        // "btn12" with prefix "btn" gives 12, while "btn12x" gives 0 because not all the
        // characters after the prefix were used.
        return used == name.size() - prefix.size() ? n : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// A label of "0", a missing label and an unreadable one all give 0, which the callers take as no
// stake on the cell.
int64_t Label(const std::shared_ptr<rt::TextField>& t) {
    if (!t) return 0;
    try {
        size_t used = 0;
        const long long n = std::stoll(t->text(), &used);
        return used == t->text().size() ? static_cast<int64_t>(n) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// ---- numbering ---------------------------------------------------------------------------------

std::string EQTableMain::CellLabel(int32_t iCell) {
    // Cells 1 to 8 carry a single number and cells 9 to 36 a pair. Any other cell falls through to
    // "0-0".
    if (iCell >= 1 && iCell <= 8) return std::to_string(iCell);
    return changeTicket(iCell);
}

// Pairs are counted in order of the lower number, then the higher: cell 9 is 1-2, cell 15 is 1-8,
// cell 16 is 2-3 and cell 36 is 7-8. GroupCells() walks the same order, so the two loops must
// change together.
std::string EQTableMain::changeTicket(int32_t iCell) {
    int32_t cell = 9;
    for (int32_t d = 1; d <= 7; ++d) {
        for (int32_t s = d + 1; s <= 8; ++s, ++cell) {
            if (cell == iCell) return std::to_string(d) + "-" + std::to_string(s);
        }
    }
    return "0-0";
}

// Group 1 takes the pairs starting with 1, cells 9 to 15. Groups 2 to 8 take the pairs whose
// higher number is the group: group 3 gives cells 10 (1-3) and 16 (2-3), and group 2 only cell 9.
// Any other group gives an empty list.
std::vector<int32_t> EQTableMain::GroupCells(int32_t iGroup) {
    std::vector<int32_t> out;
    int32_t cell = 9;
    for (int32_t d = 1; d <= 7; ++d) {
        for (int32_t s = d + 1; s <= 8; ++s, ++cell) {
            if ((iGroup == 1 && d == 1) || (iGroup >= 2 && iGroup <= 8 && s == iGroup)) out.push_back(cell);
        }
    }
    return out;
}

// ---- set-up and listeners ----------------------------------------------------------------------

void EQTableMain::init() {
    Guard("init Cells", [&] {
        for (int32_t k = 1; k <= kCells; ++k) {
            const std::string at = "betPanel_mc.btn" + std::to_string(k);
            Cell(k)->gotoAndStop(2);
            SetText(at + ".raceNumber_mc.raceNumber", CellLabel(k));
            // The numbers in a pair have one digit each, so the first character of the label is
            // the whole lower number.
            const int32_t lower = k <= 8 ? k : std::stoi(CellLabel(k).substr(0, 1));
            // Single cells use frames 9 to 16 and pairs the frame of their lower number: cell 3
            // gets frame 11, and cell 16, labelled 2-3, gets frame 2.
            Frame(at + ".raceColor", rt::Value(k <= 8 ? 8 + k : lower));
            Frame(at + ".raceNumber_mc", rt::Value(lower == 1 ? 1 : 2));
        }
    });
    Guard("init Listen", [&] { addMouseEvent(); });
    ClearHandOverPause();
}

// One list serves both arming and release, so a control added here is also taken off when the
// player leaves. The first missing control throws and the rest of the list is left as it was.
void EQTableMain::SetControlListen(bool bAdd) {
    auto listen = [&](std::string_view path, std::string_view event, void (EQTableMain::*m)(rt::Event&)) {
        auto clip = Clip(path);
        if (!clip) throw rt::Error("no control " + std::string(path));
        ezSetUIMCListen(bAdd, *clip, event, rt::Listener(this, m), bAdd);
    };
    const std::string_view click = rt::MouseEvent::CLICK;
    for (int k = 1; k <= kCells; ++k)
        listen("betPanel_mc.btn" + std::to_string(k), click, &EQTableMain::betMouseEvent);
    for (int g = 1; g <= 8; ++g) {
        const std::string at = "betPanel_mc.betAll_" + std::to_string(g);
        for (std::string_view ev : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP,
                                    rt::MouseEvent::ROLL_OVER, rt::MouseEvent::ROLL_OUT})
            listen(at, ev, &EQTableMain::betall_MouseEvent);
        listen(at, click, &EQTableMain::betAllMouseEvent);
    }
    for (int c = 1; c <= 5; ++c)
        listen("betChip_mc.bet" + std::to_string(c), click, &EQTableMain::betChipMouseEvent);
    listen("backHome_btn", click, &EQTableMain::backHomeMouseEvent);
    listen("backPanel_mc.gameOut_btn", click, &EQTableMain::gameOutMouseEvent);
    listen("backPanel_mc.gameClose_btn", click, &EQTableMain::gameCloseMouseEvent);
    listen("backPanel_mc.close_btn", click, &EQTableMain::setCloseBtnMouseEvent);
    listen("backPanel_mc.bg_mc", click, &EQTableMain::setCloseBtnMouseEvent);
    listen("backPanel_mc.soundICON_mc", click, &EQTableMain::soundICONMouseEvent);
    for (const char* b : {"g_Message.ok", "g_Message.cannel"})
        listen(b, click, &EQTableMain::showmessageMouseEvent);
    listen("playerPanel_mc.exchang_btn", click, &EQTableMain::exMouseEvent);
    listen("playerPanel_mc.ok_btn", click, &EQTableMain::okClickMouseEvent);
    listen("playerPanel_mc.betOut_mc", click, &EQTableMain::OutClick);
    for (const char* b : {"exchang1000_btn", "exchang10000_btn", "exchang50000_btn", "exchang200000_btn",
                          "exchang1000000_btn"})
        for (std::string_view ev : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, click})
            listen("playerPanel_mc.changCoin_mc." + std::string(b), ev, &EQTableMain::exCoinMouseEvent);
    // The out-of-chips prompt's buttons stay armed after the clean-up: the prompt may be up.
    if (bAdd) {
        for (const char* b : {"g_Message.gotoGameList_btn", "g_Message.x_btn", "g_Message.gold_btn"})
            listen(b, click, &EQTableMain::showmessageMouseEvent);
    }
    SetPeripheryListen(bAdd);  // auto-play, coupon prompt, left list
    SetCommunityListen(bAdd);  // the menu's community buttons, the guild chat button
    // Reached only when no control was missing, so the flag changes after a complete pass and not
    // after a broken one.
    g_bListening = bAdd;
}

void EQTableMain::addMouseEvent() {
    SetControlListen(true);
    for (int k = 1; k <= kCells; ++k) SetText("betPanel_mc.btn" + std::to_string(k) + ".coin", "0");
}

void EQTableMain::removeMouseEvent() {
    try {
        SetControlListen(false);
    } catch (const std::exception&) {
        // A failure ends the removal silently; the leave goes on.
    }
    // This stands outside the try so that the labels are reset even when the removal stopped
    // partway.
    for (int k = 1; k <= kCells; ++k) {
        if (auto t = Text("betPanel_mc.btn" + std::to_string(k) + ".coin")) t->setText("0");
    }
}

// ---- chips -------------------------------------------------------------------------------------

void EQTableMain::betChipMouseEvent(rt::Event& e) {
    const int32_t n = NumberAfter(e, "bet");
    if (n >= 1 && n <= 5) SelectChip(n);
}

// n must be 1 to 5, since it indexes g_chipBtn without a check; betChipMouseEvent() tests it
// first.
void EQTableMain::SelectChip(int32_t n) {
    PlaySound(bgm02_mc, "EQE02");
    const bool small = SmallZone();
    // The chip clips hold two pairs of frames: 3 and 4 for the small zone, 1 and 2 for the others,
    // the higher of each pair being the selected look.
    for (int i = 1; i <= 5; ++i)
        Frame("betChip_mc.bet" + std::to_string(i), rt::Value(i == n ? (small ? 4 : 2) : (small ? 3 : 1)));
    g_chip = g_chipBtn[static_cast<size_t>(n - 1)];
}

// ---- stakes ------------------------------------------------------------------------------------

bool EQTableMain::OutOfChips(int64_t iLimit) {
    // Both conditions must hold. With a limit of 50, 40 chips and 500 coins, the result is false
    // and the stake is still sent, leaving the decision to the server.
    if (!(g_totalChip < iLimit && g_coin <= 300)) return false;
    auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
    const std::string cls = player ? player->sId_level : std::string();
    for (const char* c : {"simple", "experience", "loyal", "pay_D", "paid_user"})
        if (cls == c) MessageShow(LangText("GameMsg13"), 3);
    // The two groups of player levels get different texts and a different second argument, 3 or 4.
    // A level in neither list, or no player record, shows no message, yet the result is still true
    // and the stake is stopped.
    for (const char* c : {"pay_C", "pay_B", "pay_A", "pay_VIP"})
        if (cls == c) MessageShow(LangText("GameMsg14"), 4);
    return true;
}

void EQTableMain::betMouseEvent(rt::Event& e) {
    const int32_t k = NumberAfter(e, "btn");
    auto cell = Cell(k);
    if (!cell) return;
    // The stake is read before the frame changes, so that a stopped tap can put the cell back:
    // frame 1 with a stake, frame 2 without.
    const bool staked = Label(Text("betPanel_mc.btn" + std::to_string(k) + ".coin")) != 0;
    // Frame 4 is a passing state for a staked cell. The server's answer ends it, whether the stake
    // was accepted or refused.
    if (staked) cell->gotoAndStop(4);
    PlaySound(bgm02_mc, "EQE03");
    if (OutOfChips(SmallZone() ? 5 : 50)) {
        cell->gotoAndStop(staked ? 1 : 2);
        return;
    }
    // Nothing is taken from the chips here; the totals and the label move only when the answer
    // arrives.
    send_CLT2EQN_REQ_PLAYER_BET_PL(k, g_chip);
}

// Only the button's look and sound are handled here. The stake itself is sent on the click, by
// betAllMouseEvent(). Rolling out resets the frame, as no release may follow on the button.
void EQTableMain::betall_MouseEvent(rt::Event& e) {
    auto* target = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!target) return;
    if (e.type() == rt::MouseEvent::MOUSE_DOWN) {
        PlaySound(bgm02_mc, "EQE03");
        target->gotoAndStop(2);
    } else if (e.type() == rt::MouseEvent::MOUSE_UP || e.type() == rt::MouseEvent::ROLL_OUT) {
        target->gotoAndStop(1);
    }
}

void EQTableMain::betAllMouseEvent(rt::Event& e) {
    const int32_t g = NumberAfter(e, "betAll_");
    if (g < 1 || g > 8) return;
    // All 36 entries are cleared first, so the group tapped before leaves nothing behind. Group 3
    // with a chip of 100 then sets entries 9 and 15.
    g_betCoin.assign(kCells, 0);
    for (int32_t cell : GroupCells(g)) g_betCoin[static_cast<size_t>(cell - 1)] = g_chip;
    // The limit is 5 whatever the zone, unlike the single-cell tap, which asks for 50 outside the
    // small zone.
    if (OutOfChips(5)) return;
    send_CLT2EQN_REQ_PLAYER_BETALL_PL(g_betCoin);
}

void EQTableMain::ShowAutoButtonsAfterStake() {
    Show("playerPanel_mc.autoPlay_btn", true);
    // The server's auto-play is not offered while a coupon is in use.
    if (g_isTicket == 0) Show("playerPanel_mc.AFS_mc", true);
    autoPlaybtnB = true;
}

void EQTableMain::recv_CLT2EQN_REQ_PLAYER_BET_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    const std::optional<int64_t> item = r.Id("bet_item");
    // The cell number comes from the server and picks the controls used below, so a missing or
    // out-of-range one drops the answer.
    if (!item || *item < 1 || *item > kCells) return;
    const int32_t k = static_cast<int32_t>(*item);
    auto label = Text("betPanel_mc.btn" + std::to_string(k) + ".coin");
    if (r.Int("result") == 1) {
        // in_bet_money replaces the label, being the cell's whole stake, while sub_credit_money is
        // the amount taken this time and is moved from the chips to the running total.
        label->setText(std::to_string(r.Int("in_bet_money")));
        const int64_t taken = r.Int("sub_credit_money");
        g_totalChip -= taken;
        g_totalCostChip += taken;
        SetText("betTime_mc.timeFrameTxt", std::to_string(g_totalCostChip));
        Cell(k)->gotoAndStop(1);
        changChipNumber();
        ShowAutoButtonsAfterStake();
        return;
    }
    const std::string reason = r.Text("reason");
    MessageTop(reason);
    Clip("g_Message.ok")->setVisible(true);
    for (const char* b : {"g_Message.x_btn", "g_Message.gold_btn", "g_Message.gotoGameList_btn"})
        Show(b, false);
    // The label was not touched by the refusal, so it still tells which frame the cell had before
    // the tap moved it to frame 4.
    Cell(k)->gotoAndStop(Label(label) != 0 ? 1 : 2);
}

void EQTableMain::recv_EQN2CLT_RSP_PLAYER_BETALL_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    if (r.Int("result") == 1) {
        const int64_t taken = r.Int("sub_credit_money");
        g_totalChip -= taken;
        g_totalCostChip += taken;
        SetText("betTime_mc.timeFrameTxt", std::to_string(g_totalCostChip));
        changChipNumber();
        const rt::Json& stakes = r.Array("in_bet_moneys");
        // The loop ends at the shorter of the two, so a short array leaves the remaining cells as
        // they are.
        for (int k = 1; k <= kCells && static_cast<size_t>(k) <= stakes.size(); ++k) {
            const rt::Json& v = stakes[static_cast<size_t>(k - 1)];
            const int64_t stake = v.is_number_integer() ? v.get<int64_t>() : 0;
            // A zero entry is skipped and does not clear the cell's label or frame.
            if (stake == 0) continue;
            SetText("betPanel_mc.btn" + std::to_string(k) + ".coin", std::to_string(stake));
            Cell(k)->gotoAndStop(1);
        }
        ShowAutoButtonsAfterStake();
        return;
    }
    g_messageStatus = 0;
    MessageTop(r.Text("reason"));
    Clip("g_Message.ok")->setVisible(true);
    for (const char* b : {"g_Message.x_btn", "g_Message.gold_btn", "g_Message.gotoGameList_btn"})
        Show(b, false);
    for (int k = 1; k <= kCells; ++k) {
        // Only cells without a stake go to the empty frame; staked ones keep their look after a
        // refusal.
        if (Label(Text("betPanel_mc.btn" + std::to_string(k) + ".coin")) == 0) Cell(k)->gotoAndStop(2);
    }
}

// ---- the sound icon ----------------------------------------------------------------------------

void EQTableMain::soundICONMouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    auto icon = Clip("backPanel_mc.soundICON_mc");
    // Frame 2 is the muted icon. A tap there returns to frame 1 with volume 3, and a tap on frame
    // 1 mutes with volume 0.
    const bool off = icon->currentFrame() == 2;
    icon->gotoAndStop(off ? 1 : 2);
    g_soundVolume = off ? 3 : 0;
    SetAllVolume(g_soundVolume);
    // The event's name carries the new volume, SOUND_3 or SOUND_0, so a listener has to register
    // for both.
    rt::Event changed(off ? "SOUND_3" : "SOUND_0", true);
    dispatchEvent(changed);
}

}  // namespace modules::race
