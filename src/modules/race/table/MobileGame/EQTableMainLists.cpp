// The left list panel: its three tabs (win records, horse information, race history), the
// horse sub-pages, closing by the back button or the backdrop, the two drag-scrolled lists, the
// race history and win records from the game server, and the ticket list's hold-to-view button.
#include <algorithm>
#include <cmath>

#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Geometry.h"

namespace modules::race {

namespace {

// Each limit serves both the records kept and the rows drawn, so raising one also needs as many
// numbered row fields in the design.
constexpr int kHistoryRows = 30;
constexpr int kWinRows = 50;

// A list entry as the rows show it: a text as it stands, a number in decimal.
std::string EntryText(const rt::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    // Without this test a null would reach dump() and show as the word null. What is left after
    // it, such as 1.5 or true, shows in its JSON form.
    if (v.is_null()) return "";
    return v.dump();
}

// A record that is too short, or is no array at all, reads as empty text, so callers need no size
// test of their own.
std::string EntryAt(const rt::Json& record, size_t i) {
    return record.is_array() && i < record.size() ? EntryText(record[i]) : std::string();
}

// The numeric counterpart of EntryAt: a missing position, a text or a null reads 0, which callers
// testing a field as a flag take as unset.
int64_t IntAt(const rt::Json& record, size_t i) {
    if (!record.is_array() || i >= record.size()) return 0;
    const rt::Json& v = record[i];
    // Unsigned values are kept out of this direct read, since one above the signed range would
    // wrap to a negative; they go through the range test below instead.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
    // Beyond what 64 bits hold the conversion is undefined: such a number reads 0.
    if (v.is_number()) {
        const double d = v.get<double>();
        // 9e18 lies just under the signed 64-bit limit of about 9.22e18. A fraction is cut toward
        // zero, so 12.7 reads 12.
        return std::isfinite(d) && std::fabs(d) < 9e18 ? static_cast<int64_t>(d) : 0;
    }
    return 0;
}

}  // namespace

std::string EQTableMain::HistoryOdds(int64_t iTenths) {
    // Three digits or more drop the tenth: 125 reads 12.
    if (std::to_string(iTenths).size() >= 3) return std::to_string(iTenths / 10);
    // Integer division turns -5 into 0 and loses the sign, so it is put back by hand, and llabs
    // keeps a second minus out of the tenth: -5 reads -0.5, 25 reads 2.5 and 30 reads 3.
    std::string s = (iTenths < 0 && iTenths > -10 ? "-" : "") + std::to_string(iTenths / 10);
    if (iTenths % 10) s += "." + std::to_string(std::llabs(iTenths % 10));
    return s;
}

// ---- opening, switching and closing ------------------------------------------------------------

namespace {

// Adds or removes one handler. The listener is built afresh from the table and the method at each
// call, so a removal must name the same path, event and method as the adding did. A path that
// finds no clip is passed over.
void ListenOn(EQTableMain& t, bool bAdd, std::string_view path, std::string_view event,
              void (EQTableMain::*m)(rt::Event&)) {
    auto clip = t.Clip(path);
    if (!clip) return;
    t.ezSetUIMCListen(bAdd, *clip, event, rt::Listener(&t, m), bAdd);
}

void Backdrop(EQTableMain& t, bool bAdd) {
    ListenOn(t, bAdd, "list_mc.bg_btn", rt::MouseEvent::CLICK, &EQTableMain::bg_btnMouseEvent);
}

// The three drag handlers belong to frame 6, the race history: list_btn3MouseEvent adds them, and
// the other two tabs and the backdrop remove them when they leave that frame.
void HistoryDrag(EQTableMain& t, bool bAdd) {
    for (std::string_view ev : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_MOVE})
        ListenOn(t, bAdd, "list_mc.dropRaceData_mc", ev, &EQTableMain::dropraceListEvent);
}

void SubTabs(EQTableMain& t) {
    ListenOn(t, true, "list_mc.listTop_1", rt::MouseEvent::CLICK, &EQTableMain::listTop_1MouseEvent);
    ListenOn(t, true, "list_mc.listTop_2", rt::MouseEvent::CLICK, &EQTableMain::listTop_2MouseEvent);
    ListenOn(t, true, "list_mc.listTop_3", rt::MouseEvent::CLICK, &EQTableMain::listTop_3MouseEvent);
}

// Writes the eight runners into the horse page. Fields are numbered from 1 and the arrays from 0,
// so txt_rname1 takes g_txt_rname[0].
void FillHorseRows(EQTableMain& t) {
    for (int k = 1; k <= 8; ++k) {
        const std::string n = std::to_string(k);
        if (auto name = t.Text("list_mc.txt_rname" + n)) name->setText(t.g_txt_rname[size_t(k - 1)]);
        if (auto stars = t.Clip("list_mc.star" + n)) {
            const int64_t rating = t.g_star[size_t(k - 1)];
            // The rating is used directly as a frame number; one outside the clip's frames, 0
            // included, leaves the stars as they stand.
            if (rating >= 1 && rating <= stars->totalFrames()) stars->gotoAndStop(rt::Value(rating));
        }
        if (auto placings = t.Text("list_mc.top5race" + n)) placings->setText(t.g_top5race[size_t(k - 1)]);
    }
}

// The closed panel slides open: the countdown panel steps aside, the panel at its open x.
void OpenPanel(EQTableMain& t) {
    t.betTime_mc->setX(365);
    // Open and closed x differ by 300, both shifted by the stage offset: with an offset of 20 the
    // panel stands at -20 when open and at -320 when closed.
    t.list_mc->setX(0 - t.g_moveGameStageX);
    t.g_list_open = true;
}

// Returns the panel to frame 1, so a caller that must know which tab was showing has to read
// currentFrame() before calling this.
void ClosePanel(EQTableMain& t) {
    t.list_mc->gotoAndStop(rt::Value(1));
    t.g_list_open = false;
    t.list_mc->setX(-300 - t.g_moveGameStageX);
    t.betTime_mc->setX(58 - t.g_moveGameStageX);
}

}  // namespace

// The win records are frame 2. An open panel only changes frame, while a closed one is first moved
// into place by OpenPanel.
void EQTableMain::list_btn1MouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    Guard("list_btn1", [&] { Show("list_mc.historyPanel_mc", false); });
    if (g_list_open) {
        if (list_mc->currentFrame() == 2) return;
        // The frame is tested before gotoAndStop, because afterwards nothing tells that the
        // history with its drag handlers was showing.
        if (list_mc->currentFrame() == 6) HistoryDrag(*this, false);
        list_mc->gotoAndStop(rt::Value(2));
        Backdrop(*this, true);
        return;
    }
    OpenPanel(*this);
    Guard("list_btn1", [&] { Show("list_mc.winningList", true); });
    list_mc->gotoAndStop(rt::Value(2));
    Backdrop(*this, true);
}

// The horse information takes frames 3 to 5, one for each sub-page, and is entered at the first.
void EQTableMain::list_btn2MouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    Guard("list_btn2", [&] { Show("list_mc.historyPanel_mc", false); });
    if (g_list_open) {
        const int32_t f = list_mc->currentFrame();
        // A second press of the tab keeps the sub-page being read instead of jumping back to frame
        // 3.
        if (f >= 3 && f <= 5) return;
        if (f == 6) HistoryDrag(*this, false);
        list_mc->gotoAndStop(rt::Value(3));
    } else {
        OpenPanel(*this);
        list_mc->gotoAndStop(rt::Value(3));
    }
    Backdrop(*this, true);
    SubTabs(*this);
    FillHorseRows(*this);
}

void EQTableMain::list_btn3MouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    // Shown before the early return below, so pressing the tab while the history is already open
    // still makes its panel visible.
    Guard("list_btn3", [&] { Show("list_mc.historyPanel_mc", true); });
    if (g_list_open && list_mc->currentFrame() == 6) return;
    if (!g_list_open) OpenPanel(*this);
    list_mc->gotoAndStop(rt::Value(6));
    Backdrop(*this, true);
    HistoryDrag(*this, true);
    // The rows are written on the first opening only; once the flag is set, later openings show
    // them as they were left.
    if (!RaceHistoryOpen) {
        showRaceHistory();
        RaceHistoryOpen = true;
    }
}

void EQTableMain::listTop_1MouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    list_mc->gotoAndStop(rt::Value(3));
    // Frame 3 holds the names, stars and placings, so they are written again each time this
    // sub-page is entered; the other two sub-pages only change frame.
    FillHorseRows(*this);
}

void EQTableMain::listTop_2MouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    list_mc->gotoAndStop(rt::Value(4));
}

void EQTableMain::listTop_3MouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    list_mc->gotoAndStop(rt::Value(5));
}

void EQTableMain::list_backMouseEvent(rt::Event&) { ClosePanel(*this); }

void EQTableMain::bg_btnMouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    Backdrop(*this, false);
    // Has to come before ClosePanel, which moves to frame 1 and would make this test fail, leaving
    // the drag handlers bound.
    if (list_mc->currentFrame() == 6) HistoryDrag(*this, false);
    ClosePanel(*this);
}

// ---- the drags ---------------------------------------------------------------------------------

void EQTableMain::dropraceListEvent(rt::Event& e) {
    auto handle = Clip("list_mc.dropRaceData_mc");
    if (!handle) return;
    if (e.type() == rt::MouseEvent::MOUSE_DOWN) {
        // A rectangle of no width pins x, so the handle moves only vertically, between -430 and 0.
        handle->startDrag(false, rt::Rectangle{handle->x(), -430, 0, 430});
    } else if (e.type() == rt::MouseEvent::MOUSE_UP) {
        handle->stopDrag();
    } else if (e.type() == rt::MouseEvent::MOUSE_MOVE) {
        // The list takes the handle's y one for one: a handle pulled to -200 puts the rows at
        // -200.
        if (auto rows = At("list_mc.historyPanel_mc.raceList")) rows->setY(handle->y());
    }
}

void EQTableMain::dropWinningListEvent(rt::Event& e) {
    auto block = Clip("list_mc.winningList.WinningList_mc");
    if (!block) return;
    if (e.type() == rt::MouseEvent::MOUSE_DOWN) {
        // Here the block itself is dragged, with no separate handle, so no move event has to be
        // passed on. Its y runs from -1085 to 0.
        block->startDrag(false, rt::Rectangle{block->x(), -1085, 0, 1085});
    } else if (e.type() == rt::MouseEvent::MOUSE_UP) {
        block->stopDrag();
    }
}

// ---- the ticket list's hold-to-view button -----------------------------------------------------

void EQTableMain::myRaceLockMouseEvent(rt::Event& e) {
    // Anything but a press counts as a release, so the list is shown only while the button is
    // held, and its title takes the opposite state.
    const bool bHeld = e.type() == rt::MouseEvent::MOUSE_DOWN;
    Guard("myRaceLock", [&] {
        Show("ticketList_mc.ticketList_mc", bHeld);
        Show("ticketList_mc.ticketList_mc.myRaceListTitle_mc", !bHeld);
        Frame("ticketList_mc.myRaceLock_Btn", rt::Value(bHeld ? 2 : 1));
    });
    g_myTicetOpen = bHeld;
}

// ---- the race history --------------------------------------------------------------------------

void EQTableMain::recv_EQN2CLT_NTF_EVENT_RECORD_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    g_record_count = r.Int("record_count");
    // The history keeps 30 races: a longer list is read only that far.
    const std::span<const rt::Json> records = r.List("records", size_t{kHistoryRows});
    // A reference into g_raceHistoryObj, so the assignments below change the stored history
    // itself.
    rt::Json& kept = g_raceHistoryObj["records"];
    // A count of 1 on top of a kept history means one new race to put in front; otherwise the
    // notice replaces the whole list, as it does when nothing is kept yet.
    if (g_record_count == 1 && kept.is_array() && !kept.empty()) {
        rt::Json history = rt::Json::array();
        if (!records.empty()) history.push_back(records[0]);
        // The newest race stands first and the oldest falls off: with 30 kept and one arriving,
        // the new one is followed by the first 29. If the notice brought no record, the kept list
        // is rebuilt unchanged.
        for (size_t i = 0; i < kept.size() && history.size() < kHistoryRows; ++i) history.push_back(kept[i]);
        kept = std::move(history);
    } else {
        kept = rt::Json::array();
        for (const rt::Json& rec : records) kept.push_back(rec);
    }
    g_listArr = kept;
    list_mc->setVisible(true);
    backHome_btn->setVisible(true);
}

// Draws g_listArr into rows numbered from 1. By position, a record holds two runner numbers, two
// flags, a multiplier, the win odds and the list of pair odds.
void EQTableMain::showRaceHistory() {
    auto rows = At("list_mc.historyPanel_mc.raceList");
    if (!rows || !g_listArr.is_array()) return;
    const size_t n = std::min<size_t>(kHistoryRows, g_listArr.size());
    for (size_t r = 1; r <= n; ++r) {
        const rt::Json& rec = g_listArr[r - 1];
        if (!rec.is_array() || rec.size() < 7) continue;  // a gap leaves its row
        const std::string k = std::to_string(r);
        auto text = [&](const char* f, const std::string& s) {
            if (auto t = std::dynamic_pointer_cast<rt::TextField>(At(f + k, rows.get()))) t->setText(s);
        };
        auto gold = std::dynamic_pointer_cast<rt::MovieClip>(At("gold" + k, rows.get()));
        const std::string first = EntryAt(rec, 0);
        const std::string win = HistoryOdds(IntAt(rec, 5));
        const rt::Json& pairs = rec[6];
        const std::string pair1 = HistoryOdds(IntAt(pairs, 0));
        // Field 2 selects the layout: at 0 the row shows both runners and one pair odds, otherwise
        // a single runner and seven pair odds.
        if (IntAt(rec, 2) == 0) {
            text("win", first + "-" + EntryAt(rec, 1));
            if (IntAt(rec, 3) == 0) {
                if (gold) gold->setVisible(false);
                text("odd", win);
                text("dodd", pair1);
            } else {
                // With runners 3 and 5, field 3 set, multiplier 2, win odds 45 and first pair odds
                // 125, the row reads 3-5, 4.5 x2 and 12 x2.
                const std::string mult = " x" + EntryAt(rec, 4);
                if (gold) {
                    gold->gotoAndStop(rt::Value(2));
                    gold->setVisible(true);
                }
                text("odd", win + mult);
                text("dodd", pair1 + mult);
            }
        } else {
            if (gold) {
                gold->gotoAndStop(rt::Value(1));
                gold->setVisible(true);
            }
            text("win", "-" + first);
            text("odd", win);
            std::string all;
            // Seven values are joined by commas; positions the list lacks read 0, so the text
            // still has seven parts.
            for (size_t i = 0; i < 7; ++i) all += (i ? "," : "") + HistoryOdds(IntAt(pairs, i));
            text("dodd", all);
        }
    }
}

// ---- the win records ---------------------------------------------------------------------------

void EQTableMain::DrawWinRows() {
    // The count is held to the array's real size as well as the row limit, so g_winListNum cannot
    // lead the loop past the end.
    const int32_t n = std::min<int32_t>({g_winListNum, kWinRows, static_cast<int32_t>(g_winningListArr.size())});
    for (int32_t i = 0; i < n; ++i) {
        const rt::Json& rec = g_winningListArr[size_t(i)];
        const std::string at = "list_mc.winningList.WinningList_mc.";
        const std::string k = std::to_string(i);
        if (auto t = Text(at + "_time" + k)) t->setText(EntryAt(rec, 0));
        // Position 1 of the record is not shown, so the fields do not follow the record one for
        // one.
        if (auto t = Text(at + "_rank" + k)) t->setText(EntryAt(rec, 2));
        if (auto t = Text(at + "_special" + k + ".txt")) t->setText(EntryAt(rec, 3));
        if (auto t = Text(at + "_money" + k)) t->setText(EntryAt(rec, 4));
    }
}

void EQTableMain::recv_EQN2CLT_NTF_PRIZE_REC_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    // The win list holds 50 records: a longer list is read only that far.
    g_winningListArr = rt::Json::array();
    // Unlike the race history, each notice replaces the win records whole, with nothing carried
    // over from the list before.
    for (const rt::Json& rec : r.List("prize_recs", size_t{kWinRows})) g_winningListArr.push_back(rec);
    g_winListNum = std::min<int32_t>(kWinRows, static_cast<int32_t>(g_winningListArr.size()));
    for (int32_t i = 0; i < g_winListNum; ++i) {
        // The field names count from 0 but the player sees numbers from 1, so _index0 reads 1.
        if (auto t = Text("list_mc.winningList.WinningList_mc._index" + std::to_string(i)))
            t->setText(std::to_string(i + 1));
    }
    DrawWinRows();
}

}  // namespace modules::race
