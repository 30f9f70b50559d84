// The bottom bar's betting controls: the six action buttons and their two amount labels, the
// raise menu with its presets and its plus and minus steps that repeat while held, the idle
// pre-select rows, the bet-suggestion marker and the cancel-auto-play button.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "modules/poker/table/TXHGDNUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

// An offer from the controller enters at SetGameBetFunBtnStatus, which turns its command codes
// into button visibility, its presets into raise slots and its chips into g_mBetValue, the [call,
// raise] pair that later taps report. RaiseMenu opens and closes the slots, and RaiseStep moves
// g_iNowBetValue between its bounds and copies it into that pair. A tap on a command or preset
// turns the betting controls off first and then reports kind 4; steps report kind 3 and idle rows
// kind 2. Handlers find out which control was tapped by parsing the number in its name.
constexpr int32_t kFold = 0;
constexpr int32_t kRaise = 1;
constexpr int32_t kCall = 2;
constexpr int32_t kAllIn = 4;
constexpr int32_t kBet = 5;

std::string N(std::string_view prefix, int32_t i, std::string_view suffix) {
    return std::string(prefix) + std::to_string(i) + std::string(suffix);
}

// The controls' names, written out: every offer and every bet looks them up.
constexpr std::array<std::string_view, TXHGDNUI::kCmdBtnMax> kCmdBtn = {
    "Cmd0_btn", "Cmd1_btn", "Cmd2_btn", "Cmd3_btn", "Cmd4_btn", "Cmd5_btn"};
// The same names serve in two places: on the bar the first two are the call and raise labels,
// inside RaiseMenu_mc all three are the captions of slots 0 to 2.
constexpr std::array<std::string_view, 3> kValueMc = {"Value0_mc", "Value1_mc", "Value2_mc"};
constexpr std::array<std::string_view, TXHGDNUI::kRaiseBtnMax> kRaiseBtn = {
    "Fun0_btn", "Fun1_btn", "Fun2_btn", "Fun3_btn", "Fun4_btn"};
constexpr std::array<std::string_view, TXHGDNUI::kIdleOptMax> kIdleRow = {
    "IdleOpt_mc.Fun0_mc", "IdleOpt_mc.Fun1_mc", "IdleOpt_mc.Fun2_mc"};
constexpr std::string_view kIdleMenuPrefix = "IdleOpt_mc.";
using IdleRows = std::array<std::shared_ptr<rt::MovieClip>, TXHGDNUI::kIdleOptMax>;

// The idle menu's rows, each looked up once.
IdleRows RowsOf(const rt::DisplayObjectContainer* menu) {
    IdleRows rows;
    if (!menu) return rows;
    // A missing menu or row leaves a null entry, so users of the array test each row. The lookup
    // starts at the menu itself, so the table's path loses its prefix: "IdleOpt_mc.Fun1_mc"
    // becomes "Fun1_mc".
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = menu->childAs<rt::MovieClip>(kIdleRow[i].substr(kIdleMenuPrefix.size()));
    return rows;
}

// Codes 0 to 5 come from the table; another code gets a name built the same way, so 7 gives
// "Cmd7_btn".
std::string CmdName(int64_t code) {
    return code >= 0 && code < TXHGDNUI::kCmdBtnMax ? std::string(kCmdBtn[static_cast<size_t>(code)])
                                                    : N("Cmd", static_cast<int32_t>(code), "_btn");
}

// The number in an instance name such as "Cmd3_btn" or "Fun12_mc", or -1.
int32_t NameNumber(std::string_view sName, std::string_view sPrefix) {
    if (sName.substr(0, sPrefix.size()) != sPrefix) return -1;
    int32_t n = 0;
    size_t i = sPrefix.size();
    // Reads at most four digits, which keeps n far from overflow. A fifth digit then stands where
    // the underscore must be, so "Fun12345_btn" gives -1, as does a name with no digits at all.
    for (; i < sName.size() && sName[i] >= '0' && sName[i] <= '9' && i < sPrefix.size() + 4; ++i)
        n = n * 10 + (sName[i] - '0');
    return i == sPrefix.size() || i >= sName.size() || sName[i] != '_' ? -1 : n;
}

// Falls back when j is no object, the key is absent or its value is not a number, so callers may
// pass an unchecked record.
int64_t Int(const rt::Json& j, std::string_view key, int64_t fallback = 0) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int64_t>() : fallback;
}

// An entry that is not a number becomes 0 instead of being dropped, because callers read these
// lists by position.
std::vector<int64_t> Ints(const rt::Json& j) {
    std::vector<int64_t> out;
    if (!j.is_array()) return out;
    for (const rt::Json& v : j) out.push_back(v.is_number() ? v.get<int64_t>() : 0);
    return out;
}

// The numbers of an object's list field, read in place; none when absent or no list.
std::vector<int64_t> IntsAt(const rt::Json& obj, std::string_view key) {
    const auto it = obj.find(key);
    return it != obj.end() ? Ints(*it) : std::vector<int64_t>{};
}

// currentTarget is the control the listener sits on, not a child that was touched inside it. If it
// is no display object the name is empty, NameNumber gives -1 and the handlers return.
std::string NameOf(const rt::Event& e) {
    auto* d = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    return d ? d->name() : std::string();
}

// A control that is hidden and listens for none of the events is off already: turning it off
// again would change nothing, so the listener book is not asked.
bool AlreadyOff(const rt::DisplayObject& ctl, std::initializer_list<std::string_view> events) {
    if (ctl.visible()) return false;
    for (std::string_view evt : events)
        if (ctl.hasEventListener(evt)) return false;
    return true;
}

void SetLabel(rt::DisplayObjectContainer* holder, const std::string& sText) {
    if (!holder) return;
    if (auto txt = holder->childAs<rt::TextField>("Value_txt")) txt->setText(sText);
}

}  // namespace

// ---- the action buttons ------------------------------------------------------------------------

void TXHGDNUI::SetGameBetFunBtnStatus(bool bShow, const rt::Json& mInfo) {
    if (!bShow || !mInfo.is_object()) {
        if (bShow) Debug("Proc == SetGameBetFunBtnStatus Error : No Info");
        HideBetButtons();
        return;
    }
    // The offer's lists are read where they are, not copied out first.
    const std::vector<int64_t> cmds = IntsAt(mInfo, "iCmdList");
    const std::vector<int64_t> range = IntsAt(mInfo, "iRaiseRange");
    const std::vector<int64_t> opts = IntsAt(mInfo, "mRaiseOpt");
    const int64_t bet = Int(mInfo, "iBetChip");
    // The upper end of the raise range caps the presets; without a two-entry range the player's
    // own chips do.
    const int64_t limit = range.size() >= 2 ? range[1] : Int(mInfo, "iMyChip");
    const int64_t bigBlind = g_mTXHParam ? g_mTXHParam->iBigBlind : 0;
    auto allowed = [&](int64_t code) {
        return std::find(cmds.begin(), cmds.end(), code) != cmds.end();
    };
    const bool raising = allowed(kBet) || allowed(kRaise);

    // Each button is looked up once and set once to what the offer shows: the offered codes,
    // less raise or bet (whichever the other one stands for) and all-in while the menu is open.
    std::array<std::shared_ptr<rt::SimpleButton>, kCmdBtnMax> btns;
    for (int32_t i = 0; i < kCmdBtnMax; ++i) {
        btns[static_cast<size_t>(i)] = Btn(kCmdBtn[static_cast<size_t>(i)]);
        if (!btns[static_cast<size_t>(i)]) continue;
        bool shown = allowed(i);
        // Bet wins if both codes are offered. With codes {0, 1, 2, 4} raising is true through
        // kRaise, so buttons 0, 1 and 2 show while all-in is left to slot 0 of the raise menu.
        if (raising && (i == kAllIn || i == (allowed(kBet) ? kRaise : kBet))) shown = false;
        btns[static_cast<size_t>(i)]->setVisible(shown);
    }
    // A code beyond the six names a button of its own.
    for (int64_t code : cmds)
        if (code < 0 || code >= kCmdBtnMax)
            if (auto btn = Btn(CmdName(code))) btn->setVisible(true);

    std::vector<int64_t> values;
    std::vector<std::string> labels;
    values.reserve(opts.size());
    labels.reserve(opts.size());
    for (size_t i = 0; i < opts.size(); ++i) {
        // The plus step's own value: one big blind above the smallest raise.
        const int64_t opt = i == 3 && opts.size() > 4 ? opts[4] + bigBlind : opts[i];
        // An amount above the limit turns into -1 but keeps its slot, as the slot number decides
        // which button it belongs to. With a smallest raise of 200, a big blind of 100 and a limit
        // of 250, slot 3 would be 300 and becomes -1, so the plus button stays off.
        values.push_back(limit >= opt ? opt : -1);
        labels.push_back(TXHParam::SetCoinUnitShow(opt));
    }
    // Starting from zero drops the last turn's amounts. Without a call in the offer the call entry
    // stays 0 and ShowBetValues hides its label.
    g_mBetValue = {0, 0};
    for (const char* label : {"Value0_mc", "Value1_mc"})
        if (auto l = child(label)) l->setVisible(false);
    if (allowed(kCall)) g_mBetValue = {bet, bet};

    if (raising) {
        // In a five-entry list the last one is the smallest raise, the same amount OpenRaiseMenu
        // puts in g_iNowBetValue. It must be read before the vectors are moved away below.
        g_mBetValue[1] = values.empty() ? 0 : values.back();
        g_iRaiseMax = range.size() >= 2 ? range[1] : limit;
        OpenRaiseMenu(std::move(values), std::move(labels));
    } else {
        // With no raise on offer the first entry, the all-in preset, is the amount behind the
        // all-in button; an empty list gives 0.
        g_mBetValue[1] = values.empty() ? 0 : values.front();
        // The all-in tap bounds its amount by this turn's limit, never a past turn's raise.
        g_iRaiseMax = limit;
        CloseRaiseMenu();
        if (auto bg = child("CmdBG_mc")) bg->setVisible(true);
    }
    ShowBetValues(g_mBetValue[0], g_mBetValue[1]);
    const rt::Listener& click = g_mCmdClick;
    for (const auto& btn : btns)
        if (btn) ezSetUIBtnListen(true, *btn, rt::MouseEvent::CLICK, click);
}

// Serves both the offer's end and the player's own tap. g_mBetValue and g_iRaiseMax are left
// alone, so onCmdBtnClick can still read its amount after calling this.
void TXHGDNUI::HideBetButtons() {
    for (const char* label : {"Value0_mc", "Value1_mc"})
        if (auto l = child(label)) l->setVisible(false);
    CloseRaiseMenu();
    if (auto bg = child("CmdBG_mc")) bg->setVisible(false);
    const rt::Listener& click = g_mCmdClick;
    for (int32_t i = 0; i < kCmdBtnMax; ++i) {
        auto btn = Btn(kCmdBtn[static_cast<size_t>(i)]);
        if (btn && !AlreadyOff(*btn, {rt::MouseEvent::CLICK}))
            ezSetUIBtnListen(false, *btn, rt::MouseEvent::CLICK, click, false, true);
    }
}

void TXHGDNUI::onCmdBtnClick(rt::Event& e) {
    int32_t code = NameNumber(NameOf(e), "Cmd");
    if (code < 0 || code >= kCmdBtnMax) return;
    // The controls go off before the report, so whatever the callback sets on the bar is not
    // undone afterwards. It also stops a second tap on the same offer.
    HideBetButtons();
    int64_t amount = 0;
    if (code == kFold) {
        // Fold is sent as -2, which keeps it apart from the 0 that code 3 reports by matching none
        // of the branches.
        amount = -2;
    } else if (code == kCall) {
        amount = g_mBetValue[0];
    } else if (code == kRaise || code == kAllIn || code == kBet) {
        amount = g_mBetValue[1];
        // Raising to the largest raise is all-in.
        if (amount >= g_iRaiseMax) {
            // Example: with a largest raise of 1000, a raise button standing at 1000 is reported
            // as code 4 with 1000, while 900 keeps its own code.
            amount = g_iRaiseMax;
            g_mBetValue[1] = amount;
            ShowBetValues(g_mBetValue[0], g_mBetValue[1]);
            code = kAllIn;
        }
    }
    Report(4, code, {{"iValue", amount}});
}

// Redraws the labels only. The stored g_mBetValue does not change, so a tap still reports the
// offer's amounts. Anything but an array of two or more entries counts as {0, 0} and hides both
// labels.
void TXHGDNUI::SetBtnValueStatus(const rt::Json& mValue) {
    const std::vector<int64_t> pair =
        mValue.is_array() && mValue.size() >= 2 ? Ints(mValue) : std::vector<int64_t>{0, 0};
    ShowBetValues(pair[0], pair[1]);
}

void TXHGDNUI::ShowBetValues(int64_t iCall, int64_t iRaise) {
    const int64_t pair[2] = {iCall, iRaise};
    for (size_t i = 0; i < 2; ++i) {
        auto holder = Child<rt::DisplayObjectContainer>(kValueMc[i]);
        if (!holder) continue;
        SetLabel(holder.get(), TXHParam::SetCoinUnitShow(pair[i]));
        // Zero and negative amounts, such as the -1 of a preset that is not offered, hide the
        // label.
        holder->setVisible(pair[i] > 0);
    }
}

// ---- the raise menu ----------------------------------------------------------------------------

int64_t TXHGDNUI::RaiseValue(size_t i) const {
    // A slot past the end reads as not offered, which covers the time before the first offer, when
    // the list is empty.
    return i < g_mRaiseValue.size() ? g_mRaiseValue[i] : -1;
}

// The controller's direct way to the menu, with ready values and captions. It bypasses the limit
// check of SetGameBetFunBtnStatus, so the caller marks slots that are not offered with -1 itself.
void TXHGDNUI::SetRaiseMenuStatus(bool bShow, const rt::Json& mValue, const rt::Json& mShowValue) {
    if (!bShow) {
        CloseRaiseMenu();
        return;
    }
    std::vector<std::string> shown;
    if (mShowValue.is_array()) {
        // A caption that is not a string becomes an empty one, so the captions after it keep their
        // slots.
        for (const rt::Json& v : mShowValue)
            shown.push_back(v.is_string() ? v.get<std::string>() : std::string());
    }
    OpenRaiseMenu(Ints(mValue), std::move(shown));
}

void TXHGDNUI::OpenRaiseMenu(std::vector<int64_t> mValue, std::vector<std::string> mShowValue) {
    g_mRaiseValue = std::move(mValue);
    // Both lists are brought to exactly five entries, since RaiseMenu indexes the captions without
    // a check. Short lists gain -1 or empty text, longer ones are cut.
    g_mRaiseValue.resize(kRaiseBtnMax, -1);
    mShowValue.resize(kRaiseBtnMax);
    g_mRaiseShowValue = std::move(mShowValue);
    // Stepping starts from slot 4, the smallest raise, whatever amount an earlier turn had
    // reached.
    g_iNowBetValue = RaiseValue(4);
    RaiseMenu(true);
}

void TXHGDNUI::CloseRaiseMenu() {
    RaiseMenu(false);
}

void TXHGDNUI::RaiseMenu(bool bShow) {
    auto menu = Child<rt::DisplayObjectContainer>("RaiseMenu_mc");
    auto bg = child("RaiseMenuBG_mc");
    rt::TweenOptions slide;
    slide.ease = rt::Ease::linear();
    slide.owner = Owner();
    if (bShow) {
        if (bg) {
            // A slide-out from a close moments ago may still be running, and its completion would
            // hide the backdrop that is now opening. The new slide then runs from x 15 and alpha 0
            // to x 0 and alpha 1.
            rt::Tween::killTweensOf(bg.get());
            bg->setX(g_mRaiseMenuBGPos[1]);
            bg->setAlpha(0);
            bg->setVisible(true);
            rt::Tween::to(bg, 0.3, {{"x", g_mRaiseMenuBGPos[0]}, {"alpha", 1}}, slide);
        }
    } else {
        // Comes before the early return below, so a held plus or minus button stops stepping even
        // when the menu is already closed.
        CancelRaiseStep();
        // Hidden since the last close: its controls are all off and hidden already, so every
        // bet and hand reset that closes it again has nothing to do.
        if (menu && !menu->visible() && g_mClosedRaiseMenu.lock() == menu) return;
        // The slide-out runs only from an open menu. The backdrop is first put in its fully open
        // place, because a close during the opening slide would otherwise start from halfway.
        if (menu && menu->visible() && bg) {
            rt::Tween::killTweensOf(bg.get());
            bg->setX(g_mRaiseMenuBGPos[0]);
            bg->setAlpha(1);
            // The completion holds the backdrop weakly, so the callback does not keep it alive and
            // does nothing once it is gone.
            std::weak_ptr<rt::DisplayObject> weak = bg;
            slide.onComplete = [weak] {
                if (auto b = weak.lock()) b->setVisible(false);
            };
            rt::Tween::to(bg, 0.3, {{"x", g_mRaiseMenuBGPos[1]}, {"alpha", 0}}, slide);
        }
    }
    if (!menu) return;
    const rt::Listener& click = g_mRaiseClick;
    const rt::Listener& down = g_mRaiseDown;
    const rt::Listener& out = g_mRaiseOut;
    for (int32_t i = 0; i < kRaiseBtnMax; ++i) {
        auto btn = menu->childAs<rt::SimpleButton>(kRaiseBtn[static_cast<size_t>(i)]);
        if (bShow && i < 3)
            SetLabel(menu->childAs<rt::DisplayObjectContainer>(kValueMc[static_cast<size_t>(i)]).get(),
                     g_mRaiseShowValue[static_cast<size_t>(i)]);
        if (!btn) continue;
        // Opening the menu does not light every button: a slot at -1 is switched off here, also
        // when the previous turn had left it on.
        const bool on = bShow && RaiseValue(static_cast<size_t>(i)) >= 0;
        if (!on && AlreadyOff(*btn, {rt::MouseEvent::CLICK, rt::MouseEvent::MOUSE_DOWN,
                                     rt::MouseEvent::MOUSE_OUT}))
            continue;
        ezSetUIBtnListen(on, *btn, rt::MouseEvent::CLICK, click, false, true);
        // Slots 3 and 4 are plus and minus and also listen for press and slide-off, which drive
        // the repeat. The presets need the click alone.
        if (i >= 3) {
            ezSetUIBtnListen(on, *btn, rt::MouseEvent::MOUSE_DOWN, down);
            ezSetUIBtnListen(on, *btn, rt::MouseEvent::MOUSE_OUT, out);
        }
    }
    for (int32_t i = 0; i < 3; ++i)
        if (auto l = menu->child(kValueMc[static_cast<size_t>(i)])) l->setVisible(bShow);
    menu->setVisible(bShow);
    // Remembers which menu object was closed, not just that one was. If the child is ever another
    // object, the comparison fails and its controls are gone through again.
    g_mClosedRaiseMenu = bShow ? std::weak_ptr<rt::DisplayObjectContainer>() : menu;
}

void TXHGDNUI::onRaiseBtnClick(rt::Event& e) {
    const int32_t i = NameNumber(NameOf(e), "Fun");
    if (i < 0 || i >= kRaiseBtnMax) return;
    if (i >= 3) {
        // The pending repeat goes first, then the release itself counts as one step. A short tap
        // therefore gives one step, and a hold of about 1.35 seconds gives four repeats, at 1.0,
        // 1.1, 1.2 and 1.3, plus the one for the click.
        CancelRaiseStep();
        RaiseStep(i);
        return;
    }
    const int64_t value = RaiseValue(static_cast<size_t>(i));
    g_mBetValue[1] = value;
    // Whether the amount is a bet or a raise is read off the bet button, so this must happen
    // before HideBetButtons switches that button off.
    auto betBtn = Btn("Cmd5_btn");
    const int32_t code = betBtn && betBtn->visible() ? kBet : kRaise;
    HideBetButtons();
    Report(4, code, {{"iValue", value}});
}

void TXHGDNUI::onRaiseBtnDown(rt::Event& e) {
    const int32_t i = NameNumber(NameOf(e), "Fun");
    if (i < 3 || i >= kRaiseBtnMax) return;
    // Drops the timer of an earlier press, so two repeat chains never run side by side. The first
    // repeat comes after one second, the next ones every tenth.
    CancelRaiseStep();
    rt::Tween::delayedCall(
        1.0, [this, i] { RaiseHoldRepeat(i); }, {this, "RaiseStep"}, Owner());
}

void TXHGDNUI::onRaiseBtnOut(rt::Event&) {
    CancelRaiseStep();
}

// Each run books the next, also when the amount already sits at its bound. The chain ends only
// through CancelRaiseStep, which works because both the first delay and the repeats use the same
// "RaiseStep" key.
void TXHGDNUI::RaiseHoldRepeat(int32_t iBtn) {
    RaiseStep(iBtn);
    rt::Tween::delayedCall(
        0.1, [this, iBtn] { RaiseHoldRepeat(iBtn); }, {this, "RaiseStep"}, Owner());
}

void TXHGDNUI::CancelRaiseStep() {
    rt::Tween::killDelayedCallsTo({this, "RaiseStep"});
}

void TXHGDNUI::RaiseStep(int32_t iBtn) {
    const int64_t bigBlind = g_mTXHParam ? g_mTXHParam->iBigBlind : 0;
    if (iBtn == 3) {
        // Without the all-in preset (the stack is beyond the largest raise) the largest raise
        // bounds the step, so the amount never becomes the preset's -1.
        const int64_t top = RaiseValue(0) >= 0 ? RaiseValue(0) : g_iRaiseMax;
        // Example with a big blind of 100 and a top of 1000: 950 goes to 1000, not 1050, and
        // further steps stay there. Without the table's record the big blind is 0 and the amount
        // does not move.
        g_iNowBetValue = std::min(g_iNowBetValue + bigBlind, top);
    } else {
        // The lower bound is the smallest raise in slot 4: with 200 there, 250 goes to 200 and not
        // to 150.
        g_iNowBetValue = std::max(g_iNowBetValue - bigBlind, RaiseValue(4));
    }
    // The raise button reports g_mBetValue[1], so the stepped amount has to be copied there to
    // count.
    g_mBetValue[1] = g_iNowBetValue;
    Report(3, iBtn);
    ShowBetValues(g_mBetValue[0], g_mBetValue[1]);
}

// ---- the idle pre-select rows ------------------------------------------------------------------

void TXHGDNUI::ShowIdleCheckLook() {
    ShowIdleCheckLookOn(Child<rt::DisplayObjectContainer>("IdleOpt_mc.Fun1_mc").get());
}

void TXHGDNUI::ShowIdleCheckLookOn(rt::DisplayObjectContainer* row1) {
    if (!row1) return;
    if (auto c = row1->child("Opt0_mc")) c->setVisible(true);
    if (auto c = row1->child("Opt1_mc")) c->setVisible(false);
}

// Mode 0 gives row 1 its check look, mode 1 its call look with the amount; another mode leaves the
// look as it is. The look has to be set before the tick, since TickIdleRow marks whichever look is
// visible.
void TXHGDNUI::SetIdelMenuStatus(bool bShow, int32_t iMode, const rt::Json& mInfo) {
    // The menu and its rows are looked up once for the whole update.
    auto menu = Child<rt::DisplayObjectContainer>("IdleOpt_mc");
    const IdleRows rows = RowsOf(menu.get());
    rt::MovieClip* row1 = rows[1].get();
    auto value = row1 ? row1->childAs<rt::DisplayObjectContainer>("Value_mc") : nullptr;
    if (iMode == 0) {
        SetLabel(value.get(), "");
        if (value) value->setVisible(false);
        ShowIdleCheckLookOn(row1);
    } else if (iMode == 1) {
        SetLabel(value.get(), TXHParam::SetCoinUnitShow(Int(mInfo, "iBetChip")));
        if (value) value->setVisible(true);
        if (row1) {
            if (auto c = row1->child("Opt0_mc")) c->setVisible(false);
            if (auto c = row1->child("Opt1_mc")) c->setVisible(true);
        }
    }
    // Without an info object the present tick stays. An object without iIdleDefComd reads as -1
    // and clears the tick in all rows.
    if (mInfo.is_object()) {
        const int64_t command = Int(mInfo, "iIdleDefComd", -1);
        // Commands 1 and 2 share row 1, being its check and call looks, so command 3 falls on row
        // 2. onIdleOptClick maps rows back to the same numbers.
        TickIdleRow(command == 0 ? 0 : command == 1 || command == 2 ? 1 : command == 3 ? 2 : -1,
                    rows);
    }
    const rt::Listener& click = g_mIdleClick;
    for (const auto& row : rows) {
        if (!row) continue;
        if (bShow) {
            // A row on already (hand cursor, this one listener) stays as it is.
            if (row->buttonMode() && row->listensOnlyWith(rt::MouseEvent::CLICK, click)) continue;
        } else if (!row->buttonMode() && !row->hasEventListener(rt::MouseEvent::CLICK)) {
            // A row already off (no hand cursor, no listener) has nothing to turn off.
            continue;
        }
        ezSetUIMCListen(bShow, *row, rt::MouseEvent::CLICK, click, true);
    }
    if (menu) menu->setVisible(bShow);
}

void TXHGDNUI::SetIdleTick(int32_t iRow) {
    auto menu = Child<rt::DisplayObjectContainer>("IdleOpt_mc");
    const IdleRows rows = RowsOf(menu.get());
    TickIdleRow(iRow, rows);
}

void TXHGDNUI::TickIdleRow(int32_t iRow,
                           const std::array<std::shared_ptr<rt::MovieClip>, kIdleOptMax>& rows) {
    // The index is stored even if the rows are missing, and -1 matches no row, so it unticks them
    // all. Frame 2 is ticked, frame 1 is not.
    g_iIdelMenuOptIndex = iRow;
    for (int32_t r = 0; r < kIdleOptMax; ++r) {
        const int32_t frame = r == iRow ? 2 : 1;
        rt::MovieClip* row = rows[static_cast<size_t>(r)].get();
        if (!row) continue;
        if (r != 1) {
            if (auto tick = row->childAs<rt::MovieClip>("Opt_mc"))
                tick->gotoAndStop(rt::Value(frame));
            continue;
        }
        // Row 1 ticks whichever of its two looks shows.
        for (const char* look : {"Opt0_mc", "Opt1_mc"}) {
            // The hidden look is put back to frame 1, so a later switch between check and call
            // does not bring up an old tick.
            auto tick = row->childAs<rt::MovieClip>(look);
            if (tick) tick->gotoAndStop(rt::Value(tick->visible() ? frame : 1));
        }
    }
}

void TXHGDNUI::onIdleOptClick(rt::Event& e) {
    if (!g_mCallBackFun) return;
    const int32_t r = NameNumber(NameOf(e), "Fun");
    if (r < 0 || r >= kIdleOptMax) return;
    const std::string row = std::string(kIdleRow[static_cast<size_t>(r)]) + ".";
    auto look = Clip(row + "Opt0_mc");
    const bool checkLook = look && look->visible();
    const int32_t rowOption = r == 0 ? 0 : r == 2 ? 3 : checkLook ? 1 : 2;
    int32_t option = rowOption;
    // A tap on another row moves the tick there; a tap on the current row toggles it. The index
    // stays on the row after unticking, so three taps on row 1 in its call look report 2, -1 and
    // 2.
    if (r != g_iIdelMenuOptIndex) {
        SetIdleTick(r);
    } else {
        auto tick = r == 1 ? Clip(row + (checkLook ? "Opt0_mc" : "Opt1_mc")) : Clip(row + "Opt_mc");
        const bool ticked = tick && tick->currentFrame() == 2;
        if (tick) tick->gotoAndStop(rt::Value(ticked ? 1 : 2));
        option = ticked ? -1 : rowOption;
    }
    Report(2, r, {{"iOpt", option}});
}

// ---- the suggestion marker and the cancel-auto-play button -------------------------------------

void TXHGDNUI::SetBetSuggestStatus(bool bShow, const rt::Json& mInfo) {
    auto marker = Clip("BetSuggest_mc");
    if (!marker) return;
    marker->gotoAndStop(rt::Value(1));
    if (bShow) {
        if (!mInfo.is_object()) return;
        const bool ai = mInfo.value("bIsAI", false);
        marker->gotoAndPlay(rt::Value(ai ? "ai_0" : "ai_1"));
        const std::string action = mInfo.value("sAction", std::string());
        auto menu = child("RaiseMenu_mc");
        const bool menuOpen = menu && menu->visible();
        auto placeOn = [&](const std::string& path) {
            auto target = child(path);
            if (!target) return;
            double x = target->x();
            double y = target->y();
            // A button inside the raise menu has coordinates relative to the menu, while the
            // marker sits on the bar. With the menu at (300, 40) and the button at (20, 10) the
            // marker goes to (320, 50).
            if (path.rfind("RaiseMenu_mc.", 0) == 0 && menu) {
                x += menu->x();
                y += menu->y();
            }
            marker->setX(x);
            marker->setY(y);
        };
        if (action == "FOLD") {
            placeOn("Cmd0_btn");
        } else if (action == "CHECK" || action == "CALL") {
            placeOn("Cmd3_btn");
        } else if (action == "ALLIN") {
            // An offer that opens the raise menu hides the all-in button, so the marker goes to
            // the menu's slot 0 instead.
            placeOn(menuOpen ? "RaiseMenu_mc.Fun0_btn" : "Cmd4_btn");
        } else if (action == "BET") {
            placeOn("Cmd5_btn");
        } else if (action == "RAISE") {
            if (!menuOpen) {
                placeOn("Cmd1_btn");
            } else {
                const int64_t amount = Int(mInfo, "iBetChip");
                int32_t found = -1;
                // The first slot with this exact amount wins. With slots {1000, 600, 400, 300,
                // 200}, 400 finds slot 2 and marks its preset; 200 finds slot 4, a step button,
                // and marks the raise button instead.
                for (int32_t i = 0; i < kRaiseBtnMax && found < 0; ++i)
                    if (RaiseValue(static_cast<size_t>(i)) == amount) found = i;
                if (found < 0) {
                    Debug("Proc == SetBetSuggestStatus Error : No Value " + std::to_string(amount));
                } else {
                    placeOn(found < 3 ? "RaiseMenu_mc." + N("Fun", found, "_btn") : "Cmd1_btn");
                }
            }
        }
    }
    marker->setVisible(bShow);
}

void TXHGDNUI::SetCancelAIBtnStatus(bool bShow, int32_t iMode) {
    auto btn = Btn("Fun6_btn");
    if (!btn) return;
    btn->setAlpha(1);
    if (bShow) {
        // Mode 1 shows the button at half strength and deaf to touches; other modes make it
        // active. Hiding leaves these two flags alone, as the next show sets them again.
        const bool active = iMode != 1;
        if (!active) btn->setAlpha(0.5);
        btn->setEnabled(active);
        btn->setMouseEnabled(active);
    }
    btn->setVisible(bShow);
}

}  // namespace modules::poker
