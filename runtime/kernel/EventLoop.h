// The event loop runs handlers one at a time on one thread: time-outs, intervals, the frame pulse,
// deferred calls and the completions of I/O sources polled between them. Every handler runs inside
// the dispatch boundary, so an error it throws becomes an "uncaughtError" event, never a crash.
// It does not own the objects whose handlers it runs; owners cancel what they scheduled.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/kernel/Clock.h"
#include "runtime/kernel/EventDispatcher.h"

namespace rt {

// Something the loop polls between handlers (a socket service, an HTTP multi handle).
class PollSource {
public:
    virtual ~PollSource() = default;
    // Does ready work without blocking; completions are delivered from inside this call.
    virtual void poll() = 0;
    // True while work is outstanding (tests wait on it).
    virtual bool busy() const { return false; }
    // What the loop may sleep on between polls: each descriptor this source waits on now, with
    // the poll(2) events it waits for.
    struct Wait {
        int fd;
        short events;
    };
    // Adds this source's descriptors to `waits` and returns the most ms the loop may sleep before
    // polling it anyway (-1: no limit, I/O on the descriptors is all it waits for). A source that
    // cannot say keeps the default: polled every 2 ms.
    virtual int64_t addWaits(std::vector<Wait>& waits) const {
        (void)waits;
        return 2;
    }
    // True when the last poll stopped reading before it saw a descriptor empty (a read that did
    // not fill its buffer): the running loop's sleep wakes for the rest, runUntilIdle polls again.
    virtual bool mayHaveMore() const { return false; }
};

class EventLoop {
public:
    using TimerId = uint64_t;
    using HandlerId = uint64_t;

    // lifecycle
    explicit EventLoop(std::shared_ptr<Clock> clock);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The loop of this thread: the most recently made one still alive.
    static EventLoop& current();
    static bool hasCurrent();

    // clocks
    Clock& clock() { return *clock_; }
    int64_t getTimer() const { return clock_->processMs(); }
    int64_t wallMs() const { return clock_->wallMs(); }

    // time-outs and intervals; an owner (and a tag) lets "everything of this owner" be cancelled.
    // Without one, the running code's owner (OwnerScope) is taken; each function runs as the
    // owner whose code scheduled it.
    TimerId setTimeout(std::function<void()> fn, int64_t delayMs, const void* owner = nullptr,
                       std::string tag = {});
    TimerId setInterval(std::function<void()> fn, int64_t delayMs, const void* owner = nullptr,
                        std::string tag = {});
    void clearTimeout(TimerId id);
    void clearInterval(TimerId id) { clearTimeout(id); }
    bool isPending(TimerId id) const;
    void callLater(std::function<void()> fn, const void* owner = nullptr);  // after this handler
    // Cancels time-outs, intervals, deferred calls and frame handlers of the owner (all tags, or
    // one).
    void cancelOwner(const void* owner);
    void cancelTagged(const void* owner, std::string_view tag);
    size_t countOwned(const void* owner) const;

    // frames
    void setFrameRate(double fps);
    double frameRate() const { return fps_; }
    HandlerId addFrameHandler(std::function<void()> fn, const void* owner = nullptr);
    void removeFrameHandler(HandlerId id);
    uint64_t frameCount() const { return frames_; }

    // I/O sources and other threads
    void addPollSource(PollSource* source);
    void removePollSource(PollSource* source);
    void post(std::function<void()> fn);  // the one call that is safe from another thread

    // Services that live exactly as long as the loop (the tween engine): one per key, destroyed
    // first when the loop goes, while the loop can still take their cancellations.
    std::shared_ptr<void> service(const void* key) const;
    void setService(const void* key, std::shared_ptr<void> service);

    // uncaught errors
    EventDispatcher& uncaughtErrorEvents() { return uncaught_; }
    // Runs fn inside the dispatch boundary; `where` names the handler in the error's stack text.
    void invoke(std::string_view where, const std::function<void()>& fn);

    // running: run() for the real build, advance()/runUntilIdle()/pumpUntil() for tests
    void run();
    void quit() { quit_ = true; }
    // Manual clock only: fires everything due up to now + ms in time order, moving the clock to
    // each instant as it goes (time-outs due at the same instant as a frame run first).
    void advance(int64_t ms);
    // Runs deferred calls and polls the I/O sources until nothing is ready; no time passes.
    void runUntilIdle();
    // One round of run() without its sleep: deferred calls, one poll of the sources, the timers
    // due now.
    void runOnce();
    // Waits in real time (bounded) for I/O until done() holds; the manual clock does not move.
    bool pumpUntil(const std::function<bool()>& done, int64_t realMsLimit = 5000);
    // How often run() has slept and woken (idle cost is measured with it).
    uint64_t wakeUps() const { return wakeUps_.load(std::memory_order_relaxed); }

private:
    struct TimerEntry {
        std::function<void()> fn;
        int64_t due;
        int64_t interval;  // 0 for a one-shot
        const void* owner;
        std::string tag;
        uint64_t seq;
        const void* runsAs;  // the code's owner when it was scheduled (see OwnerScope)
    };
    struct FrameHandler {
        HandlerId id;
        std::function<void()> fn;
        const void* owner;
        const void* runsAs;
        bool removed = false;
    };
    struct Deferred {
        std::function<void()> fn;
        const void* owner;
        const void* runsAs;
    };

    TimerId schedule(std::function<void()> fn, int64_t delayMs, int64_t interval, const void* owner,
                     std::string tag);
    // The next instant something is due, or -1.
    int64_t nextDue() const;
    int64_t frameDue() const;
    // Fires one item due at or before `limit`; false when nothing is due.
    bool fireOne(int64_t limit);
    void firePulse();
    void runDeferred();
    void pollSources();
    void drainPosted();
    // run()'s sleep: until the earliest of `waitMs`, I/O on a source's descriptors, a source's
    // own limit and a post from another thread.
    void sleepUntilWork(int64_t waitMs);
    void raiseUncaught(int32_t id, std::string name, std::string message, std::string_view where);

    std::shared_ptr<Clock> clock_;
    EventLoop* previous_;

    std::unordered_map<TimerId, TimerEntry> timers_;
    std::multimap<std::pair<int64_t, uint64_t>, TimerId> queue_;  // (due, seq) -> id
    TimerId nextTimerId_ = 1;
    uint64_t seq_ = 0;

    double fps_ = 30.0;
    double frameBase_ = 0.0;   // ms on the process clock where the current rate began
    uint64_t frameIndex_ = 0;  // pulses since frameBase_
    double nextFrameAt_ = 0.0;
    uint64_t frames_ = 0;
    std::vector<std::shared_ptr<FrameHandler>> frameHandlers_;
    HandlerId nextHandlerId_ = 1;

    std::deque<Deferred> deferred_;
    std::vector<PollSource*> sources_;
    std::vector<PollSource*> pollSnapshot_;  // pollSources()' copy of sources_, kept
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    // Set with each post, cleared when the posts are taken: a round with none takes no lock.
    std::atomic<bool> anyPosted_{false};
    int wakeFd_ = -1;                   // written by post(), so a sleeping run() wakes for it
    std::atomic<uint64_t> wakeUps_{0};  // read from other threads by tests

    EventDispatcher uncaught_;
    bool quit_ = false;
    int reporting_ = 0;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> services_;
};

}  // namespace rt
