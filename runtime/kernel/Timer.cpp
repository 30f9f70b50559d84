/*
 * Runs a repeating timer as a chain of one-shot time-outs: start() arms one, and tick() counts it
 * and arms the next until the repeat count is reached. pending_ holds the id of the time-out that
 * is waiting, or 0, and running_ says whether the chain goes on. The constructor and destructor
 * keep a per-thread list up to date, which the owner-wide calls search.
 */
#include "runtime/kernel/Timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/kernel/OwnerScope.h"

namespace rt {

namespace {

// The live timers of this thread, so that an owner's can be found.
std::vector<Timer*>& liveTimers() {
    thread_local std::vector<Timer*> timers;
    return timers;
}

}  // namespace

Timer::Timer(double delayMs, int32_t repeatCount, EventLoop* loop, const void* owner)
    : loop_(loop ? *loop : EventLoop::current()),
      delay_(delayMs),
      repeatCount_(repeatCount),
      owner_(ownerOrCurrent(owner)) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too; zero
    // passes.
    if (!(delayMs >= 0) || std::isinf(delayMs)) {
        throw Error(errors::kArgumentError, "RangeError", "The timer delay is out of range.");
    }
    // Registered last: a constructor that throws runs no destructor, so an earlier entry would
    // stay in the list and dangle.
    liveTimers().push_back(this);
}

Timer::~Timer() {
    loop_.clearTimeout(pending_);
    std::erase(liveTimers(), this);
}

void Timer::stopOwned(const void* owner) {
    if (!owner) return;
    // stop() dispatches no event, so no handler can change the list during this loop.
    for (Timer* t : liveTimers()) {
        if (t->owner_ == owner) t->stop();
    }
}

size_t Timer::countRunning(const void* owner) {
    if (!owner) return 0;
    const auto& timers = liveTimers();
    return static_cast<size_t>(std::count_if(timers.begin(), timers.end(), [owner](const Timer* t) {
        return t->owner_ == owner && t->running_;
    }));
}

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
    // Waits at least 1 ms: a delay of 0.4 rounds to 0 and is raised to 1.
    pending_ = loop_.setTimeout(
        [this] { tick(); }, std::max<int64_t>(1, static_cast<int64_t>(std::llround(delay_))), this);
}

void Timer::tick() {
    pending_ = 0;
    ++currentCount_;
    // With a repeat count of 3, the third tick sees 3 >= 3 and completes.
    bool complete = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    // Armed before the handlers run, so that a handler's stop(), reset() or start() wins.
    if (complete) {
        running_ = false;
    } else {
        arm();
    }
    // A handler may let go of the last reference to this timer: nothing of it is touched after.
    const std::weak_ptr<const void> alive = lifetime();
    dispatchEvent(TIMER);
    if (complete && !alive.expired()) dispatchEvent(TIMER_COMPLETE);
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
