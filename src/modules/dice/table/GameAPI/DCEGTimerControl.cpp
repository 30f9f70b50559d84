/*
 * Counts down in whole seconds on a one-shot timer that is started again after each tick.
 * SetTimerStatus stores the count, the callbacks and the starting time; OnTick subtracts the time
 * passed and calls the update callback, or the finish callback once the count is below zero. A
 * stop, restart or Dispose may come from inside a callback, so the state is settled before either
 * one is called.
 */
#include "modules/dice/table/GameAPI/DCEGTimerControl.h"

#include <cmath>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"

namespace modules::dice {

namespace {
constexpr const char* kTag = "[DCEGTimerControl] ";
}

DCEGTimerControl::DCEGTimerControl(DebugLog fnDebug)
    : fnDebug_(std::move(fnDebug)), timer_(std::make_unique<rt::Timer>(1000.0, 1)) {
    // One shot per arm: the tick re-arms it, so each interval counts from the end of the last
    // tick's handling.
    timer_->addEventListener(rt::Timer::TIMER, [this](rt::Event&) {
        // Ignores a tick that still arrives after a stop.
        if (bListening_) OnTick();
    });
    Debug("new");
}

DCEGTimerControl::~DCEGTimerControl() {
    if (timer_) timer_->stop();
}

int64_t DCEGTimerControl::Now() const { return rt::EventLoop::current().getTimer(); }

void DCEGTimerControl::Debug(const std::string& sLine) const {
    if (fnDebug_)
        fnDebug_(kTag + sLine);
    else
        rt::trace(kTag + sLine);
}

void DCEGTimerControl::SetTimerStatus(bool bStart, int64_t iStartSec, int32_t iPlayerIndex,
                                      double dTickSec, Callback fnUpdate, Callback fnFinish,
                                      int32_t iMode) {
    Debug("SetTimerStatus(" + std::string(bStart ? "true" : "false") + ", " +
          std::to_string(iStartSec) + ", " + std::to_string(iPlayerIndex) + ", " +
          std::to_string(dTickSec) + ", " + std::to_string(iMode) + ")");
    // After Dispose there is no timer, and both starts and stops are ignored.
    if (!timer_) return;
    iMode_ = iMode;
    if (bStart) {
        iTime_ = iStartSec;
        iPlayerIndex_ = iPlayerIndex;
        fnUpdate_ = std::move(fnUpdate);
        fnFinish_ = std::move(fnFinish);
        // Time is measured from this start, so a pause before it is not charged to the new count.
        iPrevTickMs_ = Now();
        timer_->reset();
        timer_->setDelay(dTickSec * 1000.0);
        bListening_ = true;
        timer_->start();
    } else {
        // iTime_ is left alone, so GetNowRunTime still gives the last count after a stop.
        iPlayerIndex_ = 0;
        bListening_ = false;
        timer_->reset();
        fnUpdate_ = {};
        fnFinish_ = {};
    }
}

void DCEGTimerControl::OnTick() {
    timer_->reset();
    const int64_t now = Now();
    // Whole seconds only, with the rest dropped: a tick 3700 ms after the last one takes a count
    // of 10 to 7. A tick after 990 ms gives 0 here and takes off 1.
    const int64_t elapsed = (now - iPrevTickMs_) / 1000;
    iPrevTickMs_ = now;
    iTime_ -= elapsed > 0 ? elapsed : 1;
    const Tick tick{iTime_, iPlayerIndex_, iMode_};
    // Zero is still an update. Started at 2 with punctual ticks, the updates carry 1 and 0, and
    // the next tick finishes with -1; a late tick can finish lower still.
    if (iTime_ >= 0) {
        // Re-armed before the callback so a stop or restart inside it has the last word.
        timer_->start();
        if (fnUpdate_) {
            // Called through a copy, because the callback may stop or restart the countdown and so
            // replace fnUpdate_ while it runs.
            Callback fn = fnUpdate_;
            fn(tick);
        }
    } else {
        bListening_ = false;
        if (fnFinish_) {
            Callback fn = fnFinish_;
            fn(tick);
        }
    }
}

void DCEGTimerControl::SetDebugTimeStart() {
    Debug("SetDebugTimeStart");
    iDebugStartMs_ = Now();
}

int64_t DCEGTimerControl::GetDebugTime() const {
    Debug("GetDebugTime");
    // 1499 ms gives 1 and 1500 ms gives 2. Without an earlier SetDebugTimeStart the time counts
    // from the clock's zero.
    return static_cast<int64_t>(std::llround(static_cast<double>(Now() - iDebugStartMs_) / 1000.0));
}

void DCEGTimerControl::Dispose(const std::string& sCaller) {
    Debug("Dispose(" + sCaller + ")");
    bListening_ = false;
    if (timer_) {
        timer_->stop();
        timer_.reset();
    }
    fnUpdate_ = {};
    fnFinish_ = {};
    // Later debug lines go to rt::trace instead.
    fnDebug_ = {};
}

}  // namespace modules::dice
