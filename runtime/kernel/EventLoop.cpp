#include "runtime/kernel/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/OwnerScope.h"

namespace rt {

namespace {
thread_local EventLoop* t_current = nullptr;
}

EventLoop::EventLoop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)), previous_(t_current) {
    frameBase_ = static_cast<double>(clock_->processMs());
    nextFrameAt_ = frameBase_ + 1000.0 / fps_;
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    t_current = this;
}

EventLoop::~EventLoop() {
    // Services may cancel what they scheduled, so they go while the loop is whole.
    while (!services_.empty()) {
        auto last = std::move(services_.back());
        services_.pop_back();
        last.second.reset();
    }
    if (t_current == this) t_current = previous_;
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

std::shared_ptr<void> EventLoop::service(const void* key) const {
    for (const auto& [k, s] : services_) {
        if (k == key) return s;
    }
    return nullptr;
}

void EventLoop::setService(const void* key, std::shared_ptr<void> service) {
    for (auto& [k, s] : services_) {
        if (k == key) {
            s = std::move(service);
            return;
        }
    }
    services_.emplace_back(key, std::move(service));
}

EventLoop& EventLoop::current() {
    if (!t_current) throw Error(0, "Error", "no event loop on this thread");
    return *t_current;
}

bool EventLoop::hasCurrent() {
    return t_current != nullptr;
}

// ---- time-outs ---------------------------------------------------------------------------------

EventLoop::TimerId EventLoop::schedule(std::function<void()> fn, int64_t delayMs, int64_t interval,
                                       const void* owner, std::string tag) {
    if (delayMs < 0) delayMs = 0;
    const void* runsAs = currentOwner();
    if (!owner) owner = runsAs;
    TimerId id = nextTimerId_++;
    int64_t due = getTimer() + delayMs;
    uint64_t seq = seq_++;
    timers_.emplace(id,
                    TimerEntry{std::move(fn), due, interval, owner, std::move(tag), seq, runsAs});
    queue_.emplace(std::make_pair(due, seq), id);
    return id;
}

EventLoop::TimerId EventLoop::setTimeout(std::function<void()> fn, int64_t delayMs,
                                         const void* owner, std::string tag) {
    return schedule(std::move(fn), delayMs, 0, owner, std::move(tag));
}

EventLoop::TimerId EventLoop::setInterval(std::function<void()> fn, int64_t delayMs,
                                          const void* owner, std::string tag) {
    // An interval of 0 would spin; the classic runtime treats tiny delays as one frame's worth.
    int64_t interval = std::max<int64_t>(delayMs, 1);
    return schedule(std::move(fn), interval, interval, owner, std::move(tag));
}

void EventLoop::clearTimeout(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    auto range = queue_.equal_range({it->second.due, it->second.seq});
    for (auto q = range.first; q != range.second; ++q) {
        if (q->second == id) {
            queue_.erase(q);
            break;
        }
    }
    timers_.erase(it);
}

bool EventLoop::isPending(TimerId id) const {
    return timers_.count(id) != 0;
}

void EventLoop::callLater(std::function<void()> fn, const void* owner) {
    deferred_.push_back({std::move(fn), ownerOrCurrent(owner), currentOwner()});
}

void EventLoop::cancelOwner(const void* owner) {
    if (!owner) return;
    // The cancelled functions die last: what they hold may cancel more of its own as it goes.
    std::vector<std::function<void()>> dropped;
    std::vector<TimerId> ids;
    for (auto& [id, t] : timers_) {
        if (t.owner != owner) continue;
        ids.push_back(id);
        dropped.push_back(std::move(t.fn));
    }
    for (TimerId id : ids) clearTimeout(id);
    for (auto it = deferred_.begin(); it != deferred_.end();) {
        if (it->owner != owner) {
            ++it;
            continue;
        }
        dropped.push_back(std::move(it->fn));
        it = deferred_.erase(it);
    }
    for (auto& h : frameHandlers_) {
        if (h->owner == owner) h->removed = true;
    }
    std::erase_if(frameHandlers_, [](const auto& h) { return h->removed; });
}

void EventLoop::cancelTagged(const void* owner, std::string_view tag) {
    std::vector<TimerId> ids;
    for (const auto& [id, t] : timers_) {
        if (t.owner == owner && t.tag == tag) ids.push_back(id);
    }
    for (TimerId id : ids) clearTimeout(id);
}

size_t EventLoop::countOwned(const void* owner) const {
    size_t n = 0;
    for (const auto& [id, t] : timers_) n += t.owner == owner;
    for (const auto& d : deferred_) n += d.owner == owner;
    for (const auto& h : frameHandlers_) n += h->owner == owner && !h->removed;
    return n;
}

// ---- frames ------------------------------------------------------------------------------------

void EventLoop::setFrameRate(double fps) {
    if (!(fps > 0.01)) fps = 0.01;
    if (fps > 1000) fps = 1000;
    // The next pulse keeps its distance from the last one at the new rate.
    double last = frameBase_ + static_cast<double>(frameIndex_) * 1000.0 / fps_;
    fps_ = fps;
    frameBase_ = last;
    frameIndex_ = 0;
    nextFrameAt_ = std::max(last + 1000.0 / fps_, static_cast<double>(getTimer()));
}

EventLoop::HandlerId EventLoop::addFrameHandler(std::function<void()> fn, const void* owner) {
    HandlerId id = nextHandlerId_++;
    frameHandlers_.push_back(std::make_shared<FrameHandler>(
        FrameHandler{id, std::move(fn), ownerOrCurrent(owner), currentOwner()}));
    return id;
}

void EventLoop::removeFrameHandler(HandlerId id) {
    for (auto& h : frameHandlers_) {
        if (h->id == id) h->removed = true;
    }
    std::erase_if(frameHandlers_, [](const auto& h) { return h->removed; });
}

void EventLoop::firePulse() {
    ++frames_;
    // Frame instants are computed from a base, not summed, so 30 pulses fit exactly in 1000 ms.
    ++frameIndex_;
    nextFrameAt_ = frameBase_ + static_cast<double>(frameIndex_ + 1) * 1000.0 / fps_;
    // A real clock that fell far behind drops frames rather than bursting to catch up.
    if (nextFrameAt_ < static_cast<double>(getTimer())) {
        frameBase_ = static_cast<double>(getTimer());
        frameIndex_ = 0;
        nextFrameAt_ = frameBase_ + 1000.0 / fps_;
    }
    auto snapshot = frameHandlers_;
    for (const auto& h : snapshot) {
        if (h->removed) continue;
        OwnerScope scope(h->runsAs);
        invoke("enterFrame", h->fn);
        runDeferred();
    }
}

// ---- I/O ---------------------------------------------------------------------------------------

void EventLoop::addPollSource(PollSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.push_back(source);
    }
}

void EventLoop::removePollSource(PollSource* source) {
    std::erase(sources_, source);
}

void EventLoop::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
    anyPosted_.store(true, std::memory_order_release);
    if (wakeFd_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof one);
    }
}

void EventLoop::drainPosted() {
    if (!anyPosted_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        batch.swap(posted_);
        anyPosted_.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : batch) {
        invoke("posted", fn);
        runDeferred();
    }
}

void EventLoop::pollSources() {
    drainPosted();
    // A source may add or remove sources as it runs: the list is copied, into a buffer kept from
    // one round to the next (a poll inside a poll copies into one of its own).
    std::vector<PollSource*> snapshot;
    snapshot.swap(pollSnapshot_);
    snapshot.assign(sources_.begin(), sources_.end());
    for (PollSource* s : snapshot) {
        if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) continue;
        invoke("io", [s] { s->poll(); });
        runDeferred();
    }
    snapshot.clear();
    if (snapshot.capacity() > pollSnapshot_.capacity()) pollSnapshot_.swap(snapshot);
}

// ---- errors ------------------------------------------------------------------------------------

void EventLoop::invoke(std::string_view where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Error& e) {
        raiseUncaught(e.errorID(), e.name(), e.message(), where);
    } catch (const std::exception& e) {
        raiseUncaught(0, "Error", e.what(), where);
    } catch (...) {
        raiseUncaught(0, "Error", "unknown error", where);
    }
}

void EventLoop::raiseUncaught(int32_t id, std::string name, std::string message,
                              std::string_view where) {
    std::string stack = name + ": " + message + "\n\tat " + std::string(where);
    if (reporting_ > 0) {
        // An error inside an uncaught-error listener is written, never raised again.
        trace(stack);
        return;
    }
    UncaughtErrorEvent ev(id, std::move(name), std::move(message), stack);
    ++reporting_;
    bool runDefault = true;
    try {
        runDefault = uncaught_.dispatchEvent(ev);
    } catch (const std::exception& e) {
        trace(std::string("Error in uncaughtError listener: ") + e.what());
    } catch (...) {
        trace("Error in uncaughtError listener");
    }
    --reporting_;
    if (runDefault) {
        trace(id ? "Error #" + std::to_string(id) + ": " + stack : stack);
    }
}

// ---- running -----------------------------------------------------------------------------------

void EventLoop::runDeferred() {
    while (!deferred_.empty()) {
        Deferred d = std::move(deferred_.front());
        deferred_.pop_front();
        OwnerScope scope(d.runsAs);
        invoke("deferred", d.fn);
    }
}

int64_t EventLoop::frameDue() const {
    // A hair of tolerance keeps 1000/30 * 30 from rounding up past 1000.
    return static_cast<int64_t>(std::ceil(nextFrameAt_ - 1e-6));
}

int64_t EventLoop::nextDue() const {
    int64_t frame = frameDue();
    if (queue_.empty()) return frame;
    return std::min(queue_.begin()->first.first, frame);
}

bool EventLoop::fireOne(int64_t limit) {
    int64_t frame = frameDue();
    bool timerDue = !queue_.empty() && queue_.begin()->first.first <= limit;
    bool frameIsDue = frame <= limit;
    if (!timerDue && !frameIsDue) return false;

    if (timerDue && (!frameIsDue || queue_.begin()->first.first <= frame)) {
        auto q = queue_.begin();
        TimerId id = q->second;
        int64_t due = q->first.first;
        queue_.erase(q);
        auto it = timers_.find(id);
        if (it == timers_.end()) return true;
        if (clock_->isManual()) static_cast<ManualClock&>(*clock_).setProcessMs(due);
        std::function<void()> fn;
        OwnerScope scope(it->second.runsAs);
        if (it->second.interval > 0) {
            // Re-queue first, so that clearing the interval from inside its handler works.
            fn = it->second.fn;
            it->second.due = due + it->second.interval;
            it->second.seq = seq_++;
            queue_.emplace(std::make_pair(it->second.due, it->second.seq), id);
        } else {
            fn = std::move(it->second.fn);
            timers_.erase(it);
        }
        invoke("timer " + std::to_string(id), fn);
        runDeferred();
        return true;
    }
    if (clock_->isManual()) static_cast<ManualClock&>(*clock_).setProcessMs(frame);
    firePulse();
    return true;
}

void EventLoop::advance(int64_t ms) {
    if (!clock_->isManual()) throw Error(0, "Error", "advance() needs the manual clock");
    auto& manual = static_cast<ManualClock&>(*clock_);
    const int64_t target = manual.processMs() + std::max<int64_t>(ms, 0);
    runDeferred();
    pollSources();
    while (fireOne(target)) pollSources();
    manual.setProcessMs(target);
    runDeferred();
    pollSources();
}

void EventLoop::runUntilIdle() {
    // Sources report their completions inside poll(); a few rounds let chained work settle.
    for (int round = 0; round < 64; ++round) {
        runDeferred();
        pollSources();
        while (fireOne(getTimer())) {
        }
        if (deferred_.empty() && !anyPosted_.load(std::memory_order_acquire) &&
            std::none_of(sources_.begin(), sources_.end(),
                         [](const PollSource* s) { return s->mayHaveMore(); }))
            break;
    }
}

void EventLoop::runOnce() {
    runDeferred();
    pollSources();
    // Only what is due now: a frame that takes longer than the frame period would otherwise
    // find the next frame due at once, again and again, and the sources would never be polled.
    const int64_t now = getTimer();
    while (!quit_ && fireOne(now)) {
    }
}

bool EventLoop::pumpUntil(const std::function<bool()>& done, int64_t realMsLimit) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        runDeferred();
        pollSources();
        while (fireOne(getTimer())) {
        }
        if (done()) return true;
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - start)
                         .count();
        if (spent >= realMsLimit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void EventLoop::run() {
    quit_ = false;
    while (!quit_) {
        // One poll of the sources a wake-up: what a handler below starts on a socket shows as
        // I/O the sleep wakes for (a write in flight waits for POLLOUT), so it is not polled
        // again before the loop has slept.
        runOnce();
        if (quit_) break;
        sleepUntilWork(nextDue() - getTimer());
    }
}

void EventLoop::sleepUntilWork(int64_t waitMs) {
    if (!deferred_.empty() || anyPosted_.load(std::memory_order_acquire)) return;
    // Kept from one sleep to the next: a loop sleeps once a frame, and needs no allocation to.
    thread_local std::vector<PollSource::Wait> waits;
    thread_local std::vector<pollfd> fds;
    waits.clear();
    fds.clear();
    for (PollSource* s : sources_) {
        const int64_t limit = s->addWaits(waits);
        if (limit >= 0) waitMs = std::min(waitMs, limit);
    }
    if (waitMs <= 0) return;
    if (wakeFd_ >= 0) fds.push_back({wakeFd_, POLLIN, 0});
    for (const auto& w : waits) fds.push_back({w.fd, w.events, 0});
    // The process clock counts whole ms, so a wait of the difference never ends before the due
    // instant.
    wakeUps_.fetch_add(1, std::memory_order_relaxed);
    const int ready =
        ::poll(fds.data(), fds.size(), static_cast<int>(std::min<int64_t>(waitMs, 60000)));
    // The wake counter is cleared only when a post marked it; an idle frame makes no read.
    if (ready > 0 && wakeFd_ >= 0 && (fds[0].revents & POLLIN)) {
        uint64_t count = 0;
        [[maybe_unused]] ssize_t read = ::read(wakeFd_, &count, sizeof count);
    }
}

}  // namespace rt
