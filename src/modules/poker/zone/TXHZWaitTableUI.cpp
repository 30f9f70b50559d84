/*
 * Shows a waiting panel with a text, a pop-in and a one-second counter, and passes its two events
 * to the callback handed in on opening. SetUIStatus is the way in: true stores the callback, fills
 * the text, starts the tween, arms the cancel button and starts the counter, while false ends all
 * this through Close. The callback gets 1, 0 when the pop-in ends and 0, 0 on cancel. Release runs
 * Close as well, so the timer and the listener end there too.
 */
#include "modules/poker/zone/TXHZWaitTableUI.h"

#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZWaitTableUI", TXHZWaitTableUI);

namespace {
constexpr std::string_view kClick = rt::MouseEvent::CLICK;
}  // namespace

TXHZWaitTableUI::TXHZWaitTableUI() {
    stop();
    if (auto bg = childAs<rt::DisplayObjectContainer>("BG_mc")) bg->setMouseChildren(false);
    if (auto ui = childAs<rt::InteractiveObject>("UI_mc")) ui->setMouseEnabled(false);
    // Switching the mouse off on UI_mc covers that container alone, so each text inside needs its
    // own switch, and the cancel button stays clickable.
    for (std::string_view name : {"UI_mc.Info_txt", "UI_mc.Time_txt", "UI_mc.Title_txt"})
        if (auto t = childAs<rt::TextField>(name)) t->setMouseEnabled(false);
}

void TXHZWaitTableUI::ezDoInit() {
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

void TXHZWaitTableUI::UIInit(double, double) {}

void TXHZWaitTableUI::SetUIStatus(bool bShow, const std::string& sInfo, const rt::Value& mFun) {
    if (!bShow) return Close();
    g_mCallBackFun = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
    auto ui = child("UI_mc");
    // A pop-in still running from an earlier opening must stop here, or its end would report to
    // the callback just stored.
    if (ui) rt::Tween::killTweensOf(ui.get());
    if (ui) {
        ui->setScaleX(g_iPopScale);
        ui->setScaleY(g_iPopScale);
    }
    if (auto info = childAs<rt::TextField>("UI_mc.Info_txt")) info->setText(sInfo);
    if (ui) {
        rt::TweenOptions pop;
        pop.ease = rt::Ease::elastic(rt::EaseKind::Out);
        pop.owner = ezOwnerKey();
        std::weak_ptr<const void> alive = lifetime();
        pop.onComplete = [this, alive] {
            if (alive.expired()) return;
            // The local copy keeps the callback alive if it closes the panel, which clears the
            // field during the call.
            if (rt::Callback proc = g_mCallBackFun) proc({rt::Value(1), rt::Value(0)});
        };
        rt::Tween::to(ui, g_iPopSeconds, {{"scaleX", 1}, {"scaleY", 1}}, std::move(pop));
    }
    if (!g_bListen) {
        if (auto btn = childAs<rt::SimpleButton>("UI_mc.Fun0_btn"))
            ezSetUIBtnListen(true, *btn, kClick, rt::Listener(this, &TXHZWaitTableUI::onCancel));
        g_bListen = true;
    }
    SetMatchTimer(true);
}

void TXHZWaitTableUI::Close() {
    // The pop-in stops first, so nothing reports once the panel is closed.
    if (auto ui = child("UI_mc")) rt::Tween::killTweensOf(ui.get());
    g_mCallBackFun = nullptr;
    if (g_bListen) {
        if (auto btn = childAs<rt::SimpleButton>("UI_mc.Fun0_btn"))
            ezSetUIBtnListen(false, *btn, kClick, rt::Listener(this, &TXHZWaitTableUI::onCancel));
        g_bListen = false;
    }
    SetMatchTimer(false);
}

void TXHZWaitTableUI::SetMatchTimer(bool bStart) {
    if (bStart) {
        g_iMatchTimeCount = g_iMatchTimeMax;
        ShowCount();
        // Opening an open panel keeps the running timer; the count alone goes back to 60.
        if (!g_mMatchTimer) {
            g_mMatchTimer = std::make_unique<rt::Timer>(1000, 0, nullptr, ezOwnerKey());
            g_mMatchTimer->addEventListener(rt::Timer::TIMER,
                                            rt::Listener(this, &TXHZWaitTableUI::onMatchTimerProc));
            g_mMatchTimer->start();
        }
        return;
    }
    if (auto t = childAs<rt::TextField>("UI_mc.Time_txt")) t->setText("");
    if (g_mMatchTimer) {
        g_mMatchTimer->removeEventListener(rt::Timer::TIMER,
                                           rt::Listener(this, &TXHZWaitTableUI::onMatchTimerProc));
        g_mMatchTimer->stop();
        g_mMatchTimer->reset();
        g_mMatchTimer.reset();
    }
}

void TXHZWaitTableUI::onMatchTimerProc(rt::Event&) {
    // 0 is shown for one tick before the count wraps (1, 0, 60, 59), so a full round takes 61
    // ticks.
    g_iMatchTimeCount = g_iMatchTimeCount > 0 ? g_iMatchTimeCount - 1 : g_iMatchTimeMax;
    ShowCount();
}

void TXHZWaitTableUI::ShowCount() {
    if (auto t = childAs<rt::TextField>("UI_mc.Time_txt")) t->setText(std::to_string(g_iMatchTimeCount));
}

// Reports and nothing more: the panel stays open and counting until SetUIStatus(false) or a
// release closes it.
void TXHZWaitTableUI::onCancel(rt::Event&) {
    if (rt::Callback proc = g_mCallBackFun) proc({rt::Value(0), rt::Value(0)});
}

void TXHZWaitTableUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    Close();
}

void TXHZWaitTableUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

void TXHZWaitTableUI::bindMembers(rt::ClassBinder<TXHZWaitTableUI>& b) {
    using C = TXHZWaitTableUI;
    b.method("SetUIStatus", &C::SetUIStatus, {std::string(), rt::Value()})
        .method("UIInit", &C::UIInit, {-1.0, -1.0})
        .field("g_iMatchTimeCount", &C::g_iMatchTimeCount);
}

}  // namespace modules::poker
