// The classic repeating timer: a delay, a repeat count (0 repeats forever), start/stop/reset, and
// "timer" / "timerComplete" events. It schedules itself on the event loop of its thread and cancels
// what it scheduled when stopped or destroyed. An owner (a module, a screen) lets everything of
// that owner be stopped at once, as its tweens and time-outs are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"

namespace rt {

class Timer : public EventDispatcher {
    RT_OBJECT(Timer, EventDispatcher)

public:
    static constexpr std::string_view TIMER = "timer";
    static constexpr std::string_view TIMER_COMPLETE = "timerComplete";

    // lifecycle (no owner: the running code's owner, see OwnerScope)
    explicit Timer(double delayMs, int32_t repeatCount = 0, EventLoop* loop = nullptr,
                   const void* owner = nullptr);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // control
    void start();
    void stop();
    void reset();  // stops and sets currentCount to 0

    // state
    bool running() const { return running_; }
    int32_t currentCount() const { return currentCount_; }
    double delay() const { return delay_; }
    void setDelay(double ms);  // a running timer restarts its wait
    int32_t repeatCount() const { return repeatCount_; }
    void setRepeatCount(int32_t n) { repeatCount_ = n; }

    // owners (timers of this thread)
    const void* owner() const { return owner_; }
    void setOwner(const void* owner) { owner_ = owner; }
    // Stops every running timer of the owner; no "timer" event of theirs follows.
    static void stopOwned(const void* owner);
    static size_t countRunning(const void* owner);

    static void bindMembers(ClassBinder<Timer>& b);

private:
    void arm();
    void tick();

    EventLoop& loop_;
    double delay_;
    int32_t repeatCount_;
    int32_t currentCount_ = 0;
    bool running_ = false;
    EventLoop::TimerId pending_ = 0;
    const void* owner_ = nullptr;
};

}  // namespace rt
