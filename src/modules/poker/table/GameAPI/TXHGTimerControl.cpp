#include "modules/poker/table/GameAPI/TXHGTimerControl.h"

#include "runtime/kernel/OwnerScope.h"

namespace modules::poker {

TXHGTimerControl::TXHGTimerControl(LineFun mDebugFun, LineFun mReportFun, const void* owner)
    : timer_(std::make_unique<rt::Timer>(1000, 0, nullptr, owner)),
      g_mDebugFun(std::move(mDebugFun)),
      g_mReportFun(std::move(mReportFun)) {}

TXHGTimerControl::~TXHGTimerControl() {
    SetTimerListen(false);
    timer_->stop();
}

void TXHGTimerControl::SetTimerStatus(bool bStart, double iStartTime, int32_t iPlayerIndex,
                                      double iDelayTime, RecordFun mUpdateFun,
                                      RecordFun mFinishFun, int32_t iMode) {
    Debug("Proc == SetTimerStatus  bStart : " + std::string(bStart ? "true" : "false") +
          "  iStartTime : " + rt::Json(iStartTime).dump());
    if (g_bDisposed) return;
    g_iMode = iMode;
    g_iTimeCount = 0;
    if (bStart) {
        g_iNowTime = iStartTime;
        g_iPlayerIndex = iPlayerIndex;
        g_mUpdateFun = std::move(mUpdateFun);
        g_mFinishFun = std::move(mFinishFun);
        // Ticks run as the owner, whoever starts the countdown.
        rt::OwnerScope scope(timer_->owner());
        // A restart waits a whole period from now, not what was left of the running one.
        timer_->reset();
        timer_->setDelay(iDelayTime * 1000);
        SetTimerListen(false);
        SetTimerListen(true);
        timer_->start();
    } else {
        g_iPlayerIndex = 0;
        SetTimerListen(false);
        timer_->reset();
        g_mUpdateFun = nullptr;
        g_mFinishFun = nullptr;
    }
}

void TXHGTimerControl::onTimer(rt::Event&) {
    ++g_iTimeCount;
    timer_->reset();
    g_iNowTime -= timer_->delay() / 1000;
    const rt::Json mInfo = {{"iTime", g_iNowTime},
                            {"iPlayerIndex", g_iPlayerIndex},
                            {"iMode", g_iMode},
                            {"iTimeCount", g_iTimeCount}};
    // Copies: a callback may stop, restart or dispose the countdown.
    if (g_iNowTime >= 0) {
        // Started before the update runs, so that an update that stops or restarts the
        // countdown has the last word.
        timer_->start();
        if (RecordFun update = g_mUpdateFun) update(mInfo);
    } else {
        SetTimerListen(false);
        if (RecordFun finish = g_mFinishFun) finish(mInfo);
    }
}

void TXHGTimerControl::SetTimerListen(bool bAdd) {
    const rt::Listener listener(this, &TXHGTimerControl::onTimer);
    if (bAdd) {
        timer_->addEventListener(rt::Timer::TIMER, listener);
    } else {
        timer_->removeEventListener(rt::Timer::TIMER, listener);
    }
}

void TXHGTimerControl::Dispose(std::string_view sName) {
    Debug("Proc == Dispose  Name : " + std::string(sName));
    // The timer itself goes with this object: a panel may dispose its countdown from inside a
    // tick, while the timer is still dispatching it.
    SetTimerListen(false);
    timer_->stop();
    g_bDisposed = true;
    g_mUpdateFun = nullptr;
    g_mFinishFun = nullptr;
    g_mDebugFun = nullptr;
    g_mReportFun = nullptr;
}

void TXHGTimerControl::Debug(const std::string& sMeg) const {
    if (g_mDebugFun) g_mDebugFun(sMeg);
}

}  // namespace modules::poker
