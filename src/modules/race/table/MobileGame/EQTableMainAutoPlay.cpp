// Stakes that are not the player's own taps: the client's auto-play repeat of the last window's
// stakes, the server's auto-play switched on and off from the player panel, and the free-trial
// coupons with their animation and their stakes added to the cells.
#include <algorithm>
#include <exception>
#include <numeric>

#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/display/DisplayEvents.h"

namespace modules::race {

namespace {

// Parsing is strict: std::stoll alone would read "12a" as 12, so the characters used must cover
// the whole text or the result is 0. An empty text and a number out of range make stoll throw and
// also give 0, as does a null label.
int64_t LabelOf(const std::shared_ptr<rt::TextField>& t) {
    if (!t) return 0;
    try {
        size_t used = 0;
        const long long n = std::stoll(t->text(), &used);
        return used == t->text().size() ? static_cast<int64_t>(n) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// A cell array of 36 whole numbers; missing or short entries read as 0.
std::vector<int64_t> Cells(const rt::Json& a) {
    // The result has kCells entries whatever the packet held, so callers index it by k - 1 without
    // a check. Entries past the 36th are ignored.
    std::vector<int64_t> out(EQTableMain::kCells, 0);
    if (!a.is_array()) return out;
    for (size_t i = 0; i < out.size() && i < a.size(); ++i)
        if (a[i].is_number_integer()) out[i] = a[i].get<int64_t>();
    return out;
}

std::string CoinPath(int k) { return "betPanel_mc.btn" + std::to_string(k) + ".coin"; }

}  // namespace

// sendFTCEvent() asks for a coupon, and the coupon's answer plays its animation, only while this
// is 3 or more.
double EQTableMain::BetTimeLeft() const { return g_GameTimer - g_Wait4Start; }

// On the animated path the coupon's stakes reach the cells through this event: the answer handler
// starts the clip and does not call ticketFunction() itself.
void EQTableMain::BindCouponEnd() {
    addEventListener("FTC_END", rt::Listener(this, &EQTableMain::ticketAnimeEnd));
}

void EQTableMain::SetPeripheryListen(bool bAdd) {
    // A missing control throws, so the controls after it are neither armed nor released.
    // removeMouseEvent() catches this when the player leaves.
    auto listen = [&](std::string_view path, void (EQTableMain::*m)(rt::Event&)) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(At(path));
        if (!clip) throw rt::Error("no control " + std::string(path));
        ezSetUIMCListen(bAdd, *clip, rt::MouseEvent::CLICK, rt::Listener(this, m), bAdd);
    };
    listen("playerPanel_mc.autoPlay_btn", &EQTableMain::autoplayMouseEvent);
    listen("playerPanel_mc.AFS_mc", &EQTableMain::AFSopenMouseEvent);
    listen("betPanel_mc.FTC.showmsg_mc.ok_btn", &EQTableMain::sendFTCEvent);
    listen("list_mc.list_btn1", &EQTableMain::list_btn1MouseEvent);
    listen("list_mc.list_btn2", &EQTableMain::list_btn2MouseEvent);
    listen("list_mc.list_btn3", &EQTableMain::list_btn3MouseEvent);
    listen("list_mc.backBtn_mc", &EQTableMain::list_backMouseEvent);
    // The lock button and the win-record drag follow the pointer's press and release.
    auto press = [&](std::string_view path, void (EQTableMain::*m)(rt::Event&),
                     std::initializer_list<std::string_view> events) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(At(path));
        if (!clip) throw rt::Error("no control " + std::string(path));
        for (std::string_view ev : events) ezSetUIMCListen(bAdd, *clip, ev, rt::Listener(this, m), bAdd);
    };
    press("ticketList_mc.myRaceLock_Btn", &EQTableMain::myRaceLockMouseEvent,
          {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::ROLL_OUT});
    // The win records' drag starts on the row block and ends on a release anywhere over the list.
    press("list_mc.winningList.WinningList_mc", &EQTableMain::dropWinningListEvent, {rt::MouseEvent::MOUSE_DOWN});
    press("list_mc.winningList", &EQTableMain::dropWinningListEvent, {rt::MouseEvent::MOUSE_UP});
}

// ---- auto-play ---------------------------------------------------------------------------------

void EQTableMain::autoplayMouseEvent(rt::Event&) {
    auto button = Clip("playerPanel_mc.autoPlay_btn");
    auto afs = Clip("playerPanel_mc.AFS_mc");
    // AFS_mc stands on frame 1 only while the server's auto-play is off, since its start answer
    // moves it to frame 3. The player's own toggle is therefore locked while the server plays.
    if (!button || !afs || g_totalChip <= 0 || afs->currentFrame() != 1) return;
    // Frame 1 is off and frame 3 is on. Frame 2, set while the server's auto-play runs, matches
    // neither branch and changes nothing.
    if (button->currentFrame() == 1) {
        button->gotoAndStop(3);
        g_autoPlay = true;
    } else if (button->currentFrame() == 3) {
        button->gotoAndStop(1);
        g_autoPlay = false;
    }
}

// The labels on the cells are the source of the repeat: each is read, reduced by the coupon and
// then reset to "0", so the stakes cannot be collected a second time. Cell k goes into entry k -
// 1, and the answer handler writes the new labels.
void EQTableMain::autobetSend() {
    // The last window's stakes as the server confirmed them, less what a coupon paid: the coupon
    // of the round before when this window has none, else this window's own.
    const bool bAfterCoupon = g_lastTimeTacket && g_isTicket == 0;
    // Both arrays are read up to index 35, so they must hold kCells entries. Cells() pads them to
    // that length when a coupon is accepted.
    const std::vector<int64_t>& coupon = bAfterCoupon ? g_lastTicketBets : g_Ticket_bets;
    std::vector<int64_t> bets(kCells, 0);
    bool any = false;
    for (int k = 1; k <= kCells; ++k) {
        auto label = Text(CoinPath(k));
        const int64_t v = LabelOf(label);
        any = any || v != 0;
        // A label of 150 with 100 paid by the coupon repeats 50. The clamp keeps a label smaller
        // than its coupon entry from sending a negative stake.
        bets[size_t(k - 1)] = std::max<int64_t>(0, v - coupon[size_t(k - 1)]);
        if (auto cell = Cell(k)) cell->gotoAndStop(2);
        if (label) label->setText("0");
    }
    // The older coupon is taken off once only; a later window without a coupon must not subtract
    // it again.
    if (bAfterCoupon) g_lastTimeTacket = false;
    // With every label at 0 there is nothing to repeat and no request goes out.
    if (any) send_CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL(bets);
}

void EQTableMain::recv_EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    g_totalChip -= r.Int("sub_credit_money");
    changChipNumber();
    if (r.Int("result") == 1) {
        g_autoPlay = true;
        const std::vector<int64_t> stakes = Cells(r.Array("in_bet_moneys"));
        // Before this window's coupon stakes reach the cells, the server's totals already hold them.
        const bool bCouponPending = g_isTicketOK && !g_showTicketAnimeEnd;
        // While the coupon is pending, a server total of 150 with 100 from the coupon shows 50,
        // and ticketFunction() adds the 100 later to reach 150. The cell's frame goes by the full
        // total, so a cell staked only by the coupon is lit at once.
        for (int k = 1; k <= kCells; ++k) {
            const int64_t entry = stakes[size_t(k - 1)];
            const int64_t shown =
                bCouponPending ? std::max<int64_t>(0, entry - g_lastTicketBets[size_t(k - 1)]) : entry;
            if (auto label = Text(CoinPath(k))) label->setText(std::to_string(shown));
            if (auto cell = Cell(k)) cell->gotoAndStop(entry == 0 ? 2 : 1);
            g_totalCostChip += shown;
        }
        SetText("betTime_mc.timeFrameTxt", std::to_string(g_totalCostChip));
        return;
    }
    MessageShow(r.Text("reason"), 0);
    // Above any panel opened since (the player list, the rank pages), or its OK is out of reach.
    if (g_Message->parent() == this) removeChild(g_Message.get());
    addChild(g_Message);
    if (auto button = Clip("playerPanel_mc.autoPlay_btn")) {
        button->gotoAndStop(1);
        // The button stays hidden until ShowAutoButtonsAfterStake() brings it back after an
        // accepted stake.
        button->setVisible(false);
    }
    g_autoPlay = false;
    // A refused repeat leaves no stake on the table, so every cell returns to its empty frame and
    // "0".
    for (int k = 1; k <= kCells; ++k) {
        if (auto cell = Cell(k)) cell->gotoAndStop(2);
        if (auto label = Text(CoinPath(k))) label->setText("0");
    }
}

// ---- server auto-play --------------------------------------------------------------------------

void EQTableMain::AFSopenMouseEvent(rt::Event&) {
    // Stopping needs no chips, starting does. Neither branch touches g_AFS_open: the flag and the
    // buttons change when the server's answer arrives.
    if (g_AFS_open) {
        send_EQN2CLT_RSP_STOP_AFS_PL();
    } else if (g_totalChip > 0) {
        send_CLT2EQN_REQ_START_AFS_PL();
    }
}

void EQTableMain::recv_EQN2CLT_RSP_START_AFS_PL(const rt::Json&) {
    // Leaving frame 1 here is what makes autoplayMouseEvent() ignore taps until the stop answer
    // puts the clip back.
    Frame("playerPanel_mc.AFS_mc", rt::Value(3));
    Frame("playerPanel_mc.autoPlay_btn", rt::Value(2));
    g_autoPlay = true;
    g_AFS_open = true;
    MessageShow(LangText("GameMsg10"), 0);
}

void EQTableMain::recv_EQN2CLT_RSP_STOP_AFS_PL(const rt::Json&) {
    Frame("playerPanel_mc.AFS_mc", rt::Value(1));
    Frame("playerPanel_mc.autoPlay_btn", rt::Value(1));
    g_autoPlay = false;
    g_AFS_open = false;
}

// ---- coupons -----------------------------------------------------------------------------------

void EQTableMain::recv_EQN2CLT_RSP_START_USE_TICKET_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    if (r.Int("isTicket") != 1) {
        MessageShow("體驗券使用失敗", 0);
        // The prompt is shown again after a refusal, so its ok button can be tapped once more.
        Show("betPanel_mc.FTC.showmsg_mc", true);
        return;
    }
    g_isTicket = 1;
    g_Ticket_bets = Cells(r.Array("Ticket_bets"));
    // This copy is what autobetSend() subtracts in a window where g_isTicket is 0 again, and what
    // the auto-play answer subtracts while the animation runs.
    g_lastTicketBets = g_Ticket_bets;
    g_treatTickets = r.Int("treat_ticket");
    Show("betPanel_mc.FTC.showmsg_mc", false);
    g_isTicketOK = true;
    g_lastTimeTacket = true;
    // With less than 3 left there is no waiting for the animation, and the stakes go straight onto
    // the cells. Otherwise the mark stays up until ticketAnimeEnd() hides it.
    if (BetTimeLeft() >= 3) {
        Clip("betPanel_mc.FTC")->gotoAndPlay(rt::Value(2));
        Show("betPanel_mc.FTC.mark", true);
    } else {
        ticketFunction();
    }
}

void EQTableMain::sendFTCEvent(rt::Event&) {
    if (BetTimeLeft() >= 3) send_CLT2EQN_REQ_START_USE_TICKET_PL();
}

void EQTableMain::ticketAnimeEnd(rt::Event&) {
    ticketFunction();
    Guard("ticketAnimeEnd", [&] { Show("betPanel_mc.FTC.mark", false); });
}

// The coupon's stakes are added to what the labels and the total already show, so this must run
// once for each coupon; a second run would count them twice.
void EQTableMain::ticketFunction() {
    if (g_isTicket == 1) {
        // The int64_t start value makes the whole sum 64-bit; a plain 0 would add up in int.
        g_totalCostChip += std::accumulate(g_Ticket_bets.begin(), g_Ticket_bets.end(), int64_t{0});
        SetText("betTime_mc.timeFrameTxt", std::to_string(g_totalCostChip));
    }
    // From here the auto-play answer shows the server's totals in full, because the labels now
    // include the coupon.
    g_showTicketAnimeEnd = true;
    Guard("ticketFunction", [&] { SetText("betPanel_mc.FTC.count_txt", std::to_string(g_treatTickets)); });
    for (int k = 1; k <= kCells; ++k) {
        const int64_t stake = g_Ticket_bets[size_t(k - 1)];
        if (stake == 0) continue;
        auto label = Text(CoinPath(k));
        // A label of 50 with a coupon stake of 100 becomes 150; an unreadable label counts as 0.
        if (label) label->setText(std::to_string(stake + LabelOf(label)));
        if (auto cell = Cell(k)) cell->gotoAndStop(1);
    }
}

}  // namespace modules::race
