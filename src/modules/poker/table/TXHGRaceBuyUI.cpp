/*
 * Shows the re-buy offer, counts its seconds down inside the message and reports a touch through
 * the callback given on opening. SetUIStatus looks up the clock among its parents, writes the text
 * and chooses the buttons, then SetBuyLeftTime runs the timer, whose ticks write the text again.
 * g_sMsg keeps the place holder because each tick builds the shown text from it.
 */
#include "modules/poker/table/TXHGRaceBuyUI.h"

#include <algorithm>
#include <cmath>

#include "modules/poker/table/TXHParam.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGRaceBuyUI", TXHGRaceBuyUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kTimePlace = "&p4";

std::string FunName(int32_t i) { return "Fun" + std::to_string(i) + "_btn"; }

std::string ReplaceAll(std::string s, std::string_view from, const std::string& to) {
    // Searching goes on behind the inserted text, so a replacement that holds the searched text is
    // not replaced again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

}  // namespace

TXHGRaceBuyUI::TXHGRaceBuyUI() {
    stop();
    if (auto msg = childAs<rt::TextField>("Msg_txt")) msg->setMouseEnabled(false);
    // The box is touched as a whole, so a touch on it is never the backdrop's.
    if (auto bg = childAs<rt::MovieClip>("BG_mc")) bg->setMouseChildren(false);
    g_mTimerControl = std::make_unique<TXHGTimerControl>(
        [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); }, nullptr, ezOwnerKey());
}

TXHGRaceBuyUI::~TXHGRaceBuyUI() = default;

void TXHGRaceBuyUI::bindMembers(rt::ClassBinder<TXHGRaceBuyUI>& b) {
    using C = TXHGRaceBuyUI;
    b.method("SetUIStatus", &C::SetUIStatus, {"", int64_t{0}, rt::Value(), false})
        .method("SetBuyLeftTime", &C::SetBuyLeftTime)
        .field("g_iLeftTime", &C::g_iLeftTime)
        .field("g_sMsg", &C::g_sMsg);
}

void TXHGRaceBuyUI::ezDoInit() { ezPushDebugMeg("Proc == ezDoInit" + ezUITag()); }

void TXHGRaceBuyUI::ezDoRelease() { SetBtnListen(false); }

void TXHGRaceBuyUI::DisposeUI(std::string_view sName) {
    // The timer's ticks call back into this panel, so it is released before the base takes the
    // panel down.
    SetUIStatus(false);
    g_mCallBackFun = nullptr;
    if (g_mTimerControl) {
        g_mTimerControl->Dispose(ezUITag());
        g_mTimerControl.reset();
    }
    EasyUI::DisposeUI(sName);
}

// ---- opening and closing -----------------------------------------------------------------------

void TXHGRaceBuyUI::SetUIStatus(bool bOpen, const std::string& sMsg, int32_t iBtnMode,
                                const rt::Value& mFun, bool) {
    // The callback is kept on closing: the touch handlers close first and report through it
    // afterwards.
    if (!bOpen) {
        setVisible(false);
        SetBtnListen(false);
        return;
    }
    setVisible(true);
    // The tournament clock is the top-right bar's, a sibling of the bar that holds the offer.
    double clock = 0;
    bool bClock = false;
    const TXHParam* param = nullptr;
    // Climbs until both the clock and the table's parameters are found or the parents run out. The
    // nearest holder of each wins.
    for (auto* p = parent(); p && (!bClock || !param); p = p->parent()) {
        if (auto bar = p->child("UpRightUI_mc"); bar && !bClock && bar->hasProperty("g_iRaceTime")) {
            clock = bar->getProperty("g_iRaceTime").toDouble();
            bClock = true;
        }
        if (!param) param = dynamic_cast<const TXHParam*>(p->getProperty("g_mTXHParam").objectPtr());
    }
    const bool bIsBeenOut = param && param->bIsBeenOut;
    if (!bClock) ezPushDebugMeg("Proc == SetUIStatus : No Race Time" + ezUITag());
    // At clock 700.4 the 19.6 seconds left become 19. At 725 the result is -5: the text shows 0
    // and the countdown is not started. Without a clock the full 720 are shown.
    const double left = std::floor(g_iRaceBuyEndTime - clock);
    // Past the window the offer shows 0 and counts nothing.
    g_iLeftTime = static_cast<int32_t>(std::max(0.0, left));
    g_sMsg = sMsg;
    gotoAndStop(rt::Value(int64_t{1}));
    // Anything that is no callback clears the one from an earlier opening.
    g_mCallBackFun = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
    // A player who is out sees the place holder until the first tick.
    const std::string shown = bIsBeenOut ? g_sMsg : MsgAt(g_iLeftTime);
    // The opening text is set as HTML only when it holds "color="; the ticks always set it as
    // HTML.
    ShowMsg(shown, shown.find("color=") != std::string::npos);
    auto show = [this](int32_t i, bool bShow) {
        if (auto btn = child(FunName(i))) btn->setVisible(bShow);
    };
    // Any other mode leaves the buttons as they were.
    if (iBtnMode == 0) {
        show(0, true);
        show(1, false);
        show(2, false);
    } else if (iBtnMode == 1) {
        show(0, false);
        show(1, true);
        show(2, true);
    }
    SetBtnListen(true);
    SetBuyLeftTime(left >= 0);
}

void TXHGRaceBuyUI::SetBuyLeftTime(bool bStart) {
    if (!g_mTimerControl) return;
    // A false flag stops the timer; a window already past and the countdown's own end both come
    // this way.
    if (!bStart || g_iLeftTime < 0) {
        g_mTimerControl->SetTimerStatus(false, 0);
        return;
    }
    g_mTimerControl->SetTimerStatus(
        true, g_iLeftTime, 0, 1,
        [this](const rt::Json& tick) {
            // A tick without "iTime" counts as 0, and fractions are cut off.
            g_iLeftTime = static_cast<int32_t>(tick.value("iTime", 0.0));
            ShowMsg(MsgAt(g_iLeftTime), true);
        },
        [this](const rt::Json&) { SetBuyLeftTime(false); });
}

std::string TXHGRaceBuyUI::MsgAt(int32_t iTime) const {
    return ReplaceAll(g_sMsg, kTimePlace, std::to_string(iTime));
}

void TXHGRaceBuyUI::ShowMsg(const std::string& sMsg, bool bHtml) {
    auto msg = childAs<rt::TextField>("Msg_txt");
    if (!msg) return;
    if (bHtml) {
        msg->setHtmlText(sMsg);
    } else {
        msg->setText(sMsg);
    }
}

// ---- touches -----------------------------------------------------------------------------------

void TXHGRaceBuyUI::SetBtnListen(bool bOn) {
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (auto btn = childAs<rt::SimpleButton>(FunName(i)))
            ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHGRaceBuyUI::onFunBtnClick));
    }
    ezSetUIMCListen(bOn, *this, kClick, rt::Listener(this, &TXHGRaceBuyUI::onPanelClick));
}

void TXHGRaceBuyUI::onFunBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (btn->name() != FunName(i)) continue;
        // Closed before reporting, so a receiver that opens the offer again from inside the
        // callback does not have it hidden right after.
        SetUIStatus(false);
        Report(i, rt::Value(rt::Json::object()));
        return;
    }
}

void TXHGRaceBuyUI::onPanelClick(rt::Event& e) {
    // Only the backdrop itself closes the offer: its box, text and buttons are children.
    if (e.target() != this) return;
    SetUIStatus(false);
    // The same index as Fun0_btn, but with an empty value where a button sends an empty record.
    Report(0, rt::Value());
}

void TXHGRaceBuyUI::Report(int32_t iIndex, const rt::Value& mData) {
    // The copy keeps the callback alive if the receiver opens the offer again and so replaces
    // g_mCallBackFun during the call.
    if (rt::Callback proc = g_mCallBackFun) proc({rt::Value(int64_t{0}), rt::Value(int64_t{iIndex}), mData});
}

}  // namespace modules::poker
