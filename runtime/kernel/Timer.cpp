#include "runtime/kernel/Timer.h"

#include <cmath>

namespace rt {

Timer::Timer(double delayMs, int32_t repeatCount, EventLoop* loop)
    : loop_(loop ? *loop : EventLoop::current()), delay_(delayMs), repeatCount_(repeatCount) {
    if (!(delayMs >= 0) || std::isinf(delayMs)) {
        throw Error(errors::kArgumentError, "RangeError", "The timer delay is out of range.");
    }
}

Timer::~Timer() { loop_.clearTimeout(pending_); }

void Timer::start() {
    if (running_) return;
    running_ = true;
    arm();
}

void Timer::stop() {
    running_ = false;
    loop_.clearTimeout(pending_);
    pending_ = 0;
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setDelay(double ms) {
    delay_ = ms;
    if (running_) {
        loop_.clearTimeout(pending_);
        arm();
    }
}

void Timer::arm() {
    pending_ = loop_.setTimeout([this] { tick(); },
                                std::max<int64_t>(1, static_cast<int64_t>(std::llround(delay_))), this);
}

void Timer::tick() {
    pending_ = 0;
    ++currentCount_;
    bool complete = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    // Armed before the handlers run, so that a handler's stop(), reset() or start() wins.
    if (complete) {
        running_ = false;
    } else {
        arm();
    }
    dispatchEvent(TIMER);
    if (complete) dispatchEvent(TIMER_COMPLETE);
}

void Timer::bindMembers(ClassBinder<Timer>& b) {
    b.method("start", &Timer::start)
        .method("stop", &Timer::stop)
        .method("reset", &Timer::reset)
        .property("running", &Timer::running)
        .property("currentCount", &Timer::currentCount)
        .property("delay", &Timer::delay, &Timer::setDelay)
        .property("repeatCount", &Timer::repeatCount, &Timer::setRepeatCount);
}

}  // namespace rt
