/*
 * Drives rt::EventLoop and rt::Timer on a manual clock and checks the calendar conversions of
 * rt::Clock. Tests book handlers, move time with loop.advance and compare what ran, in which order
 * and at which loop time, so hours of waiting would cost nothing. The Timer objects are given no
 * loop, yet they tick as the fixture's loop advances. Posted calls are the exception to advance:
 * they run through runUntilIdle or run, and may come from another thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/kernel/Kernel.h"

namespace {

// Each test gets a new fixture, so loop time starts at 0 and no handler carries over from another
// test.
struct LoopFixture : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    // Declared after the clock because members are initialized in order and the loop is built from
    // it.
    rt::EventLoop loop{clock};
};

using EventLoopTest = LoopFixture;

TEST_F(EventLoopTest, RestartedDebounceFiresOnceAfterTheLastRestart) {
    std::vector<int64_t> fired;
    rt::EventLoop::TimerId pending = 0;
    auto restart = [&] {
        // The first restart passes id 0, before any timeout exists; clearing it has to be
        // harmless.
        loop.clearTimeout(pending);
        pending = loop.setTimeout([&] { fired.push_back(loop.getTimer()); }, 1500);
    };
    for (int64_t at : {0, 1000, 2000}) {
        // Moves to an absolute time: the steps are 0, 1000 and 1000 ms.
        loop.advance(at - loop.getTimer());
        restart();
    }
    loop.advance(5000);
    // The restarts at 0, 1000 and 2000 were due at 1500, 2500 and 3500. The first two were cleared
    // in time, so only 3500 remains.
    EXPECT_EQ(fired, std::vector<int64_t>{3500});
}

TEST_F(EventLoopTest, TimeoutsFireInTimeOrderThenSchedulingOrder) {
    std::vector<std::string> order;
    loop.setTimeout([&] { order.push_back("b@20"); }, 20);
    loop.setTimeout([&] { order.push_back("a@10"); }, 10);
    loop.setTimeout([&] { order.push_back("c@20"); }, 20);
    loop.setTimeout(
        [&] {
            order.push_back("d@10");
            // Scheduled from inside a handler for the same instant: runs in this same advance.
            loop.setTimeout([&] { order.push_back("e@10+0"); }, 0);
        },
        10);
    loop.advance(25);
    // At 10 a and d run in the order they were set, and e, due at 10 + 0, still comes before the
    // two timers at 20.
    EXPECT_EQ(order, (std::vector<std::string>{"a@10", "d@10", "e@10+0", "b@20", "c@20"}));
    // Time ends where advance was told to go, not at the last timer's 20.
    EXPECT_EQ(loop.getTimer(), 25);
}

TEST_F(EventLoopTest, TimeoutCancelledByAnotherHandlerAtTheSameInstantDoesNotFire) {
    bool secondRan = false;
    rt::EventLoop::TimerId second = 0;
    // Captures the id by reference because the second timeout is set only afterwards. Both are due
    // at 100, so the second is already due when it is cleared and must still be dropped.
    loop.setTimeout([&] { loop.clearTimeout(second); }, 100);
    second = loop.setTimeout([&] { secondRan = true; }, 100);
    loop.advance(200);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(loop.isPending(second));
}

TEST_F(EventLoopTest, IntervalClearedFromItsOwnHandlerStops) {
    int ticks = 0;
    rt::EventLoop::TimerId id = 0;
    id = loop.setInterval(
        [&] {
            // Clearing from inside the tick must keep the loop from booking the next one;
            // otherwise 1000 ms would give 10 ticks.
            if (++ticks == 3) loop.clearInterval(id);
        },
        100);
    loop.advance(1000);
    EXPECT_EQ(ticks, 3);
}

TEST_F(EventLoopTest, FramePulseFollowsTheFrameRateAndItsChanges) {
    int frames = 0;
    loop.addFrameHandler([&] { ++frames; });
    loop.advance(1000);
    // The default rate is 30 frames a second. A frame length rounded up to 34 ms would give only
    // 29 here.
    EXPECT_EQ(frames, 30);
    loop.setFrameRate(10);
    loop.advance(1000);
    // The new rate adds 10 frames to the 30 already counted.
    EXPECT_EQ(frames, 40);
}

TEST_F(EventLoopTest, DeferredCallsRunAfterTheCurrentHandler) {
    std::vector<std::string> order;
    loop.setTimeout(
        [&] {
            // Deferred calls run between two timers of the same instant, not once the whole
            // instant is done.
            loop.callLater([&] { order.push_back("deferred"); });
            order.push_back("handler");
        },
        10);
    loop.setTimeout([&] { order.push_back("next timer"); }, 10);
    loop.advance(10);
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "deferred", "next timer"}));
}

// Calls posted from another thread, and one posted again from inside a posted call, all run in
// the one idle run that follows, in posting order.
TEST_F(EventLoopTest, PostedCallsRunInTheNextIdleRunWhereverTheyWerePosted) {
    std::vector<std::string> ran;
    loop.runUntilIdle();  // nothing posted yet: nothing runs
    std::thread poster([&] {
        loop.post([&] {
            ran.push_back("first");
            // Goes to the back of the queue, behind "second", which was posted before the run
            // began.
            loop.post([&] { ran.push_back("again"); });
        });
        loop.post([&] { ran.push_back("second"); });
    });
    // Joining first means that both posts are in and that reading `ran` here races with no other
    // thread; posting alone runs nothing.
    poster.join();
    EXPECT_TRUE(ran.empty());
    loop.runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "again"}));
}

// Once a posted call has run, the running loop sleeps again between its rounds: the post's mark
// is taken with the call, so nothing keeps the loop awake.
TEST_F(EventLoopTest, TheLoopSleepsAgainAfterAPostedCall) {
    // Atomic, since the loop's thread and the poster both touch these flags while run() is going.
    std::atomic<bool> ran{false};
    std::atomic<bool> slept{false};
    std::thread poster([&] {
        loop.post([&] { ran = true; });
        while (!ran) std::this_thread::yield();
        const uint64_t after = loop.wakeUps();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // A loop kept awake would not add wake-ups, so the wait is cut off after 2 seconds and
        // `slept` stays false instead of the test hanging.
        while (loop.wakeUps() < after + 2 && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        slept = loop.wakeUps() >= after + 2;
        // Posted so that quit runs on the loop's own thread. Without it run() would not return and
        // the join below would not be reached.
        loop.post([&] { loop.quit(); });
    });
    loop.run();
    poster.join();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(slept);
}

TEST_F(EventLoopTest, CancelOwnerLeavesOthersRunning) {
    int owned = 0, other = 0;
    // Only the address serves as the owner's key; the value is not used.
    int ownerTag = 0;
    loop.setTimeout([&] { ++owned; }, 10, &ownerTag);
    loop.setInterval([&] { ++owned; }, 10, &ownerTag);
    loop.addFrameHandler([&] { ++owned; }, &ownerTag);
    loop.setTimeout([&] { ++other; }, 10);
    // A timeout, an interval and a frame handler count alike, and cancelOwner takes off all three
    // kinds.
    EXPECT_EQ(loop.countOwned(&ownerTag), 3u);
    loop.cancelOwner(&ownerTag);
    EXPECT_EQ(loop.countOwned(&ownerTag), 0u);
    loop.advance(100);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(EventLoopTest, ThrowingHandlerRaisesUncaughtErrorAndTheLoopGoesOn) {
    std::vector<std::string> console;
    // The sink captures a local vector, so it is swapped back before the checks, where a failed
    // ASSERT could leave the test early.
    auto previous = rt::Console::setSink([&](std::string_view l) { console.emplace_back(l); });

    std::vector<std::string> seen;
    int prevented = 0;
    loop.uncaughtErrorEvents().addEventListener(
        rt::UncaughtErrorEvent::UNCAUGHT_ERROR, rt::Listener([&](rt::Event& e) {
            auto* u = e.as<rt::UncaughtErrorEvent>();
            // Inside a lambda a failed ASSERT leaves only the handler, not the test.
            ASSERT_NE(u, nullptr);
            seen.push_back(std::to_string(u->errorID) + " " + u->name + " " + u->message);
            if (u->errorID == 1009) {
                e.preventDefault();
                ++prevented;
            }
        }));
    bool laterRan = false;
    loop.setTimeout([] { throw rt::Error(1009, "TypeError", "null object"); }, 10);
    // An exception that is no rt::Error is reported with id 0 and the name "Error", keeping its
    // own text as the message.
    loop.setTimeout([] { throw std::runtime_error("plain"); }, 20);
    loop.setTimeout([&] { laterRan = true; }, 30);
    loop.advance(50);
    rt::Console::setSink(previous);

    EXPECT_EQ(seen, (std::vector<std::string>{"1009 TypeError null object", "0 Error plain"}));
    EXPECT_EQ(prevented, 1);
    EXPECT_TRUE(laterRan);
    // Only the error whose default was not prevented reaches the console.
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("plain"), std::string::npos);
    // The console line also names the kind of handler that threw.
    EXPECT_NE(console[0].find("at timer"), std::string::npos);
}

TEST_F(EventLoopTest, AdvanceNeedsTheManualClock) {
    rt::EventLoop real(std::make_shared<rt::RealClock>());
    // Real time can't be pushed forward, so advance throws rather than quietly doing nothing.
    EXPECT_THROW(real.advance(10), rt::Error);
}

using TimerTest = LoopFixture;

TEST_F(TimerTest, RepeatCountEndsWithTimerComplete) {
    rt::Timer t(1000, 3);
    std::vector<std::string> events;
    t.addEventListener(rt::Timer::TIMER, rt::Listener([&](rt::Event&) {
                           events.push_back("timer" + std::to_string(t.currentCount()) + "@" +
                                            std::to_string(loop.getTimer()));
                       }));
    t.addEventListener(rt::Timer::TIMER_COMPLETE,
                       rt::Listener([&](rt::Event&) { events.push_back("complete"); }));
    t.start();
    // Runs well past the third tick, so a fourth one at 4000 would show up in the list.
    loop.advance(5000);
    EXPECT_EQ(events,
              (std::vector<std::string>{"timer1@1000", "timer2@2000", "timer3@3000", "complete"}));
    EXPECT_FALSE(t.running());
}

TEST_F(TimerTest, RearmedFromInsideItsOwnTickWaitsAFullDelay) {
    rt::Timer t(1000);
    std::vector<int64_t> ticks;
    t.addEventListener(rt::Timer::TIMER, rt::Listener([&](rt::Event&) {
                           ticks.push_back(loop.getTimer());
                           if (ticks.size() == 1) {
                               // Stops the timer and sets its count to 0 while its own tick is
                               // being handled; the new delay is then counted from this moment.
                               t.reset();
                               t.setDelay(500);
                               t.start();
                           }
                       }));
    t.start();
    loop.advance(2100);
    // The first tick is at 1000, then 1000 + 500 and 1500 + 500. The next would be at 2500, past
    // the 2100 reached.
    EXPECT_EQ(ticks, (std::vector<int64_t>{1000, 1500, 2000}));
    EXPECT_EQ(t.currentCount(), 2);  // reset inside the first tick
}

TEST_F(TimerTest, DestroyedTimerCancelsItsWait) {
    int ticks = 0;
    {
        // Destroyed at 150 with its next tick booked for 200. A wait left behind in the loop would
        // call into a dead timer.
        rt::Timer t(100);
        t.addEventListener(rt::Timer::TIMER, rt::Listener([&](rt::Event&) { ++ticks; }));
        t.start();
        loop.advance(150);
    }
    loop.advance(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, AHandlerMayDropTheTimerAtItsLastTick) {
    auto t = std::make_shared<rt::Timer>(100, 2);
    int ticks = 0;
    bool completed = false;
    t->addEventListener(rt::Timer::TIMER, rt::Listener([&](rt::Event&) {
                            // This is shared_ptr's reset, not the timer's: it frees the timer
                            // while its own tick is being dispatched, so nothing may touch the
                            // timer once the handlers return.
                            if (++ticks == 2) t.reset();  // the holder lets go at the last tick
                        }));
    t->addEventListener(rt::Timer::TIMER_COMPLETE, rt::Listener([&](rt::Event&) { completed = true; }));
    t->start();
    loop.advance(500);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(t, nullptr);
    EXPECT_FALSE(completed);  // its complete event went with it
}

TEST_F(TimerTest, StoppingAnOwnerStopsOnlyItsTimers) {
    int owner = 0, other = 0;
    // A repeat count of 0 ticks without end. The owner is given at construction for two timers and
    // by setOwner for the third, and both ways must count the same.
    rt::Timer mine(100, 0, nullptr, &owner), later(100), theirs(100, 0, nullptr, &other);
    later.setOwner(&owner);
    int ticks = 0;
    for (rt::Timer* t : {&mine, &later, &theirs}) {
        t->addEventListener(rt::Timer::TIMER, rt::Listener([&](rt::Event&) { ++ticks; }));
        t->start();
    }
    EXPECT_EQ(rt::Timer::countRunning(&owner), 2u);
    loop.advance(150);
    rt::Timer::stopOwned(&owner);
    EXPECT_EQ(rt::Timer::countRunning(&owner), 0u);
    EXPECT_FALSE(mine.running());
    EXPECT_TRUE(theirs.running());
    loop.advance(1000);
    // All three tick at 100. After the stop at 150 time runs to 1150, and `theirs` ticks at 200 to
    // 1100, ten times more.
    EXPECT_EQ(ticks, 3 + 10);  // each once before the stop, then only the other owner's
    // Stopping keeps the count, unlike reset, which sets it back to 0.
    EXPECT_EQ(mine.currentCount(), 1);
}

TEST(ClockTest, CalendarFollowsTheDeviceTimeZone) {
    struct Case {
        int64_t epochMs;
        // Minutes to add to UTC: 420 turns midnight into 7:00, and -60 moves it to 23:00 of the
        // day before.
        int32_t offset;
        // Months count from 1 and weekdays from Sunday as 0, so the epoch's Thursday is 4.
        rt::LocalTime expect;
    };
    // Covers the epoch, both sides of a year's end, a leap day and a time before the epoch, where
    // the division into days has to round down rather than towards zero.
    const Case cases[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0, 0, 4}},
        {1798761600000LL, 420, {2027, 1, 1, 7, 0, 0, 0, 5}},
        {1798761600000LL - 1, 0, {2026, 12, 31, 23, 59, 59, 999, 4}},
        {1709164800000LL, 480, {2024, 2, 29, 8, 0, 0, 0, 4}},
        {-86400000LL, -60, {1969, 12, 30, 23, 0, 0, 0, 2}},
    };
    for (const auto& c : cases) {
        rt::LocalTime t = rt::Clock::toCalendar(c.epochMs, c.offset);
        // Compared as lists so that a failure prints all the fields side by side.
        EXPECT_EQ(std::vector<int32_t>({t.year, t.month, t.day, t.hours, t.minutes, t.seconds,
                                        t.milliseconds, t.weekday}),
                  std::vector<int32_t>({c.expect.year, c.expect.month, c.expect.day, c.expect.hours,
                                        c.expect.minutes, c.expect.seconds, c.expect.milliseconds,
                                        c.expect.weekday}))
            << c.epochMs << " @" << c.offset;
        // The way back with the same offset must give the exact millisecond, for negative times
        // too.
        EXPECT_EQ(rt::Clock::fromCalendar(t, c.offset), c.epochMs);
    }
}

}  // namespace
