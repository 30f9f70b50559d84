// The dice countdown on the manual clock: what it reports over time, how late ticks catch up, stops
// and restarts, and that the owner's release cancels it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/dice/table/GameAPI/DCEGTimerControl.h"
#include "runtime/anim/Owned.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/OwnerScope.h"

namespace {

using modules::dice::DCEGTimerControl;

struct Countdown : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::vector<std::string> log;
    std::vector<int64_t> updates;
    std::vector<int64_t> finishes;
    std::vector<int64_t> finishAtMs;
    DCEGTimerControl timer{[this](const std::string& s) { log.push_back(s); }};

    void Start(int64_t iStart, double dTick) {
        timer.SetTimerStatus(
            true, iStart, 0, dTick, [this](const DCEGTimerControl::Tick& t) { updates.push_back(t.iTime); },
            [this](const DCEGTimerControl::Tick& t) {
                finishes.push_back(t.iTime);
                finishAtMs.push_back(loop.getTimer());
            });
    }
    static std::vector<int64_t> Down(int64_t from, int64_t to) {
        std::vector<int64_t> v;
        for (int64_t i = from; i >= to; --i) v.push_back(i);
        return v;
    }
};

TEST_F(Countdown, ReportsEachValueThenFinishesOnce) {
    struct Case {
        int64_t iStart;
        double dTick;
        int64_t iFinishMs;  // when the finish comes
    };
    // 0.93 s ticks take off one each (less than a whole second passes): the 16th tick finishes.
    const Case cases[] = {{15, 0.93, 16 * 930}, {5, 1.0, 6000}, {0, 1.0, 1000}};
    for (const Case& c : cases) {
        updates.clear();
        finishes.clear();
        finishAtMs.clear();
        const int64_t t0 = loop.getTimer();
        Start(c.iStart, c.dTick);
        loop.advance(c.iFinishMs - 1);
        EXPECT_TRUE(finishes.empty()) << c.iStart;
        loop.advance(1);
        const auto want = c.iStart > 0 ? Down(c.iStart - 1, 0) : std::vector<int64_t>{};
        EXPECT_EQ(updates, want) << c.iStart;
        ASSERT_EQ(finishes, std::vector<int64_t>{-1}) << c.iStart;
        EXPECT_EQ(finishAtMs[0] - t0, c.iFinishMs) << c.iStart;
        EXPECT_EQ(timer.GetNowRunTime(), -1);
        loop.advance(10000);  // nothing after the finish
        EXPECT_EQ(updates, want) << c.iStart;
        EXPECT_EQ(finishes.size(), 1u) << c.iStart;
    }
}

TEST_F(Countdown, ALateTickTakesOffTheWholeSecondsAtOnce) {
    Start(2, 1.0);
    clock->setProcessMs(3400);  // held up: the tick comes 3.4 s after the start
    loop.advance(0);
    EXPECT_TRUE(updates.empty());  // 1 and 0 are never reported
    EXPECT_EQ(finishes, std::vector<int64_t>{-1});

    Start(10, 1.0);
    clock->setProcessMs(loop.getTimer() + 3400);
    loop.advance(0);
    EXPECT_EQ(updates, std::vector<int64_t>{7});
    loop.advance(1000);  // the next interval counts from the late tick
    EXPECT_EQ(updates, (std::vector<int64_t>{7, 6}));
}

TEST_F(Countdown, StopAndRestart) {
    // A stop inside the update: later ticks report nothing, the count stays.
    timer.SetTimerStatus(true, 5, 0, 1.0, [this](const DCEGTimerControl::Tick& t) {
        updates.push_back(t.iTime);
        if (t.iTime == 3) timer.SetTimerStatus(false, 0);
    });
    loop.advance(10000);
    EXPECT_EQ(updates, (std::vector<int64_t>{4, 3}));
    EXPECT_EQ(timer.GetNowRunTime(), 3);

    // A stop between ticks, then ticks that were due: nothing.
    updates.clear();
    Start(5, 1.0);
    loop.advance(1000);
    timer.SetTimerStatus(false, 0);
    loop.advance(10000);
    EXPECT_EQ(updates, std::vector<int64_t>{4});
    EXPECT_TRUE(finishes.empty());

    // A restart while running starts from the new count on the new interval.
    updates.clear();
    Start(5, 1.0);
    loop.advance(1500);
    Start(3, 0.93);
    loop.advance(930);
    EXPECT_EQ(updates, (std::vector<int64_t>{4, 2}));
    loop.advance(3 * 930);
    EXPECT_EQ(updates, (std::vector<int64_t>{4, 2, 1, 0}));
    EXPECT_EQ(finishes, std::vector<int64_t>{-1});
}

TEST_F(Countdown, StopwatchRoundsTheCountdownDoesNot) {
    timer.SetDebugTimeStart();
    Start(10, 1.0);
    loop.advance(2500);
    EXPECT_EQ(timer.GetDebugTime(), 3);
    EXPECT_EQ(timer.GetNowRunTime(), 8);
    EXPECT_FALSE(log.empty());
}

TEST_F(Countdown, DisposeEndsIt) {
    Start(5, 1.0);
    timer.Dispose("test");
    loop.advance(10000);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(finishes.empty());
    timer.SetTimerStatus(true, 3);  // cannot run again
    loop.advance(10000);
    EXPECT_TRUE(timer.IsDisposed());
}

TEST(CountdownOwner, TheOwnersReleaseCancelsIt) {
    rt::EventLoop loop(std::make_shared<rt::ManualClock>());
    int owner = 0;
    std::vector<int64_t> seen;
    std::unique_ptr<DCEGTimerControl> timer;
    {
        rt::OwnerScope scope(&owner);
        timer = std::make_unique<DCEGTimerControl>();
        timer->SetTimerStatus(
            true, 15, 0, 0.93, [&](const DCEGTimerControl::Tick& t) { seen.push_back(t.iTime); },
            [&](const DCEGTimerControl::Tick& t) { seen.push_back(t.iTime); });
    }
    loop.advance(930);
    EXPECT_EQ(seen, std::vector<int64_t>{14});
    EXPECT_GT(rt::countOwned(&owner).total(), 0u);
    rt::killOwned(&owner);
    loop.advance(60000);
    EXPECT_EQ(seen, std::vector<int64_t>{14});
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u);
}

}  // namespace
