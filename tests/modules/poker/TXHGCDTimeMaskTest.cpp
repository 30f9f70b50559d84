// The think-time ring's mask and the panels' one-second countdown on the manual clock: the mask's
// polygon at chosen elapsed times, its phases and its finish on the loop's frames, a move that
// keeps the time; the countdown's values, restarts and stops; both stopped by their owner's
// release.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "modules/poker/table/GameAPI/TXHGCDTimeMask.h"
#include "modules/poker/table/GameAPI/TXHGTimerControl.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/Sprite.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/OwnerScope.h"

namespace {

using modules::poker::TXHGCDTimeMask;
using modules::poker::TXHGTimerControl;

// Base for the ring and the countdown tests: time moves only when a test advances the loop, so
// frames and ticks fall on exact milliseconds. The loop is built from the clock, and members are
// initialised in the order they are declared, so the clock must stay first.
struct Clock : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
};

// The ring's light clip: a drawn rectangle in a seat container, under a sibling drawn above it.
struct Ring : Clock {
    std::shared_ptr<rt::Sprite> seat = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> light = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> above = std::make_shared<rt::Sprite>();
    std::vector<rt::Json> updates;
    std::vector<std::pair<int64_t, rt::Json>> finishes;

    // Builds the seat with two children, the light and the sprite above it, so a test can see
    // where the mask is inserted. With the light at (10, 20), an 80 x 60 drawing has its centre at
    // 10 + 40 = 50 and 20 + 30 = 50. The rectangle is added to whatever the light already holds,
    // so a test that draws twice needs new sprites.
    void Draw(double width, double height) {
        light->graphics().beginFill(0x00FF00);
        light->graphics().drawRect(0, 0, width, height);
        light->graphics().endFill();
        light->setX(10);
        light->setY(20);
        seat->addChild(light);
        seat->addChild(above);
    }
    // The finish callback stores the loop's time together with the record, so a test can check
    // when the finish came even if it advanced past it in one large step.
    std::shared_ptr<TXHGCDTimeMask> Make(double width = 80, double height = 60) {
        Draw(width, height);
        return TXHGCDTimeMask::Create(light, [this](const rt::Json& r) {
            finishes.emplace_back(loop.getTimer(), r);
        });
    }
    TXHGCDTimeMask::RecordFun Collect() {
        return [this](const rt::Json& r) { updates.push_back(r); };
    }
};

// The mask's drawing as the points of its one polygon.
std::vector<rt::Point> Polygon(const TXHGCDTimeMask& mask) {
    std::vector<rt::Point> points;
    for (const auto& c : mask.MaskShape()->graphics().commands()) {
        if (c.kind == rt::GraphicsCommand::Kind::MoveTo ||
            c.kind == rt::GraphicsCommand::Kind::LineTo) {
            points.push_back({c.x, c.y});
        }
    }
    return points;
}

std::string Show(const std::vector<rt::Point>& points) {
    std::string s;
    for (const auto& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// Follows the mask from creation to disposal. It must sit directly after the light, pushing the
// sprite above up by one, and its own origin must be the centre of the light, since the polygon is
// drawn around (0, 0).
TEST_F(Ring, TheMaskMasksTheLightFromJustAboveItAtTheCentreOfItsBounds) {
    auto mask = Make();
    EXPECT_EQ(light->mask(), mask->MaskShape());
    EXPECT_EQ(seat->getChildIndex(mask.get()), seat->getChildIndex(light.get()) + 1);
    EXPECT_EQ(seat->getChildIndex(above.get()), seat->getChildIndex(mask.get()) + 1);
    EXPECT_DOUBLE_EQ(mask->x(), 50);
    EXPECT_DOUBLE_EQ(mask->y(), 50);
    EXPECT_DOUBLE_EQ(mask->HalfWidth(), 40);
    EXPECT_DOUBLE_EQ(mask->HalfHeight(), 30);
    EXPECT_FALSE(mask->mouseEnabled());
    EXPECT_FALSE(mask->running());

    // The full rectangle is checked with no time advanced, so the start itself has to draw it. It
    // runs from -40 to 40 and from -30 to 30 around the centre, which covers the whole light.
    mask->StartRun(4000, false);
    EXPECT_TRUE(mask->running());
    const rt::Rectangle full = mask->MaskShape()->graphics().bounds();
    EXPECT_DOUBLE_EQ(full.x, -40);
    EXPECT_DOUBLE_EQ(full.y, -30);
    EXPECT_DOUBLE_EQ(full.width, 80);
    EXPECT_DOUBLE_EQ(full.height, 60);

    // Disposal has to undo both links, the light's mask and the place in the seat, leaving just
    // the two children that Draw added.
    mask->Dispose("test");
    EXPECT_EQ(light->mask(), nullptr);
    EXPECT_EQ(mask->parent(), nullptr);
    EXPECT_EQ(seat->numChildren(), 2);
}

// With no clip, creation logs one line and still returns an object. Its methods can then be called
// without a check by the caller: starting and updating do nothing, and no finish is reported, even
// after the 100 ms are long over.
TEST_F(Ring, AMissingRingClipLeavesTheMaskUnattached) {
    std::vector<std::string> lines;
    auto mask = TXHGCDTimeMask::Create(nullptr, [this](const rt::Json& r) {
        finishes.emplace_back(0, r);
    }, [&lines](const std::string& s) { lines.push_back(s); });
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(mask->MaskShape(), nullptr);
    mask->StartRun(100);
    loop.advance(500);
    mask->DoUpdate();
    EXPECT_FALSE(mask->running());
    EXPECT_TRUE(finishes.empty());
}

// The visible part is the sector from the hand clockwise round to 12 o'clock.
struct PolygonCase {
    double width, height, total, elapsed;
    std::vector<rt::Point> points;
};

TEST_F(Ring, ThePolygonFollowsTheHandClockwiseFromTwelve) {
    const double t = 4000;
    const std::vector<PolygonCase> cases = {
        {80, 60, t, 0, {{0, 0}, {0, -30}, {-40, -30}, {-40, 30}, {40, 30}, {40, -30}, {0, -30}, {0, 0}}},
        {80, 60, t, t / 8, {{0, 0}, {0, -30}, {-40, -30}, {-40, 30}, {40, 30}, {40, -30}, {30, -30}, {0, 0}}},
        {80, 60, t, t / 4, {{0, 0}, {0, -30}, {-40, -30}, {-40, 30}, {40, 30}, {40, 0}, {0, 0}}},
        {80, 60, t, t / 2, {{0, 0}, {0, -30}, {-40, -30}, {-40, 30}, {0, 30}, {0, 0}}},
        {80, 60, t, 3 * t / 4, {{0, 0}, {0, -30}, {-40, -30}, {-40, 0}, {0, 0}}},
        {80, 60, t, 7 * t / 8, {{0, 0}, {0, -30}, {-30, -30}, {0, 0}}},
        // A square: at T/8 the cleared part reaches the top-right corner exactly.
        {80, 80, 8000, 1000, {{0, 0}, {0, -40}, {-40, -40}, {-40, 40}, {40, 40}, {40, -40}, {0, 0}}},
    };
    for (const auto& c : cases) {
        // New sprites for every case, because Make draws into the current light and adds it to the
        // current seat. The loop is kept, so elapsed time is measured from each case's own start.
        seat = std::make_shared<rt::Sprite>();
        light = std::make_shared<rt::Sprite>();
        auto mask = Make(c.width, c.height);
        const int64_t start = loop.getTimer();
        mask->StartRun(c.total, false);
        loop.advance(static_cast<int64_t>(c.elapsed));
        ASSERT_EQ(loop.getTimer() - start, static_cast<int64_t>(c.elapsed));
        mask->DoUpdate();
        const auto got = Polygon(*mask);
        SCOPED_TRACE("elapsed " + std::to_string(c.elapsed) + " of " + std::to_string(c.total) +
                     ": " + Show(got));
        // Stops the test before the loop below could index past the shorter list. The count
        // matters in itself: in the square case the hand lies on the corner (40, -40), which must
        // appear once, giving seven points instead of eight.
        ASSERT_EQ(got.size(), c.points.size());
        EXPECT_LE(got.size(), 8u) << "seven points and the closing one";
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.points[i].x, 1e-9) << "point " << i;
            EXPECT_NEAR(got[i].y, c.points[i].y, 1e-9) << "point " << i;
        }
        mask->Dispose("case");
    }
}

// Updates on every frame; the finish on the first frame at or after the full time, with what was
// left.
TEST_F(Ring, UpdatesRunOnEveryFrameAndTheFinishComesOnTheFirstFrameAtOrAfterTheTime) {
    // The time left is not clamped at zero. A total of 4010 ms falls between the frames at 4000
    // and 4034, so the finish comes at 4034 and reports (4010 - 4034) / 1000 = -0.024 seconds.
    struct Case {
        double total;
        int64_t finishAt;
        double leftAtFinish;
    };
    for (const Case c : {Case{4000, 4000, 0}, Case{4010, 4034, -0.024}}) {
        SCOPED_TRACE(c.total);
        seat = std::make_shared<rt::Sprite>();
        light = std::make_shared<rt::Sprite>();
        updates.clear();
        finishes.clear();
        auto mask = Make();
        // Start on a frame instant, so that the frames fall at whole thirds of 100 ms after it.
        loop.advance(1000 - loop.getTimer() % 1000);
        const int64_t start = loop.getTimer();
        mask->StartRun(c.total, true, Collect(), 4, {{"iIndex", 0}});
        // Steps of one millisecond over the first 200 ms, so that no step can span two frames and
        // a second update within a frame would show up. A step without a new update simply was not
        // a frame.
        for (int64_t step = 0; step < 200 && finishes.empty(); ++step) {
            const size_t before = updates.size();
            loop.advance(1);
            if (updates.size() == before) continue;
            ASSERT_EQ(updates.size(), before + 1) << "one update a frame";
            const rt::Json& r = updates.back();
            EXPECT_EQ(r["mExtendInfo"], (rt::Json{{"iIndex", 0}}));
            const int64_t e = loop.getTimer() - start;
            EXPECT_NEAR(r["iLeftTime"].get<double>(), (c.total - static_cast<double>(e)) / 1000,
                        1e-9);
        }
        // The rest goes in coarser steps. The exact finish time still holds, because the callback
        // reads the loop's time at the frame itself: for a total of 4000 the last step ends at
        // 4028, yet 4000 is recorded.
        for (int i = 0; i < 200 && finishes.empty(); ++i) loop.advance(33);
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_EQ(finishes[0].first - start, c.finishAt);
        EXPECT_EQ(finishes[0].second["mExtendInfo"], (rt::Json{{"iIndex", 0}}));
        EXPECT_NEAR(finishes[0].second["iLeftTime"].get<double>(), c.leftAtFinish, 1e-9);
        EXPECT_FALSE(mask->running());
        EXPECT_TRUE(Polygon(*mask).empty()) << "the empty mask hides the whole light";
        const size_t seen = updates.size();
        loop.advance(2000);
        EXPECT_EQ(updates.size(), seen);
        EXPECT_EQ(finishes.size(), 1u);
        mask->Dispose("case");
    }
}

// Four equal quarters.
TEST_F(Ring, ThePhasesAreFourEqualQuarters) {
    auto mask = Make();
    loop.advance(1000 - loop.getTimer() % 1000);
    const int64_t start = loop.getTimer();
    mask->StartRun(4000, true, Collect(), 4, {{"iIndex", 3}});
    std::vector<std::pair<int64_t, int32_t>> phaseStarts;
    // Starts at a value that no phase uses, so the first update is recorded as a change too.
    int32_t phase = -1;
    while (finishes.empty()) {
        const size_t before = updates.size();
        loop.advance(1);
        if (updates.size() == before) continue;
        if (updates.back()["iStatus"].get<int32_t>() != phase) {
            phase = updates.back()["iStatus"].get<int32_t>();
            phaseStarts.emplace_back(loop.getTimer() - start, phase);
        }
    }
    // Frames fall on the whole milliseconds after each third of 100 ms (34, 67, 100, ...): the
    // frames at 1000 and 2000 ms still show the quarter that ends there, the last quarter begins
    // on its start.
    EXPECT_EQ(phaseStarts, (std::vector<std::pair<int64_t, int32_t>>{
                               {34, 0}, {1034, 1}, {2034, 2}, {3000, 3}}));
}

TEST_F(Ring, AMoveKeepsTheElapsedTimeAndOnlyARunningRingGoesOn) {
    auto mask = Make();
    loop.advance(1000 - loop.getTimer() % 1000);
    const int64_t start = loop.getTimer();
    mask->StartRun(4000, true, Collect(), 4, {{"iIndex", 0}});
    // 1500 ms is itself a frame instant, so the 34 ms after the move contain exactly one frame, at
    // 1534. That lies in the second quarter, 1000 to 2000, hence status 1.
    loop.advance(1500);
    light->setX(110);
    light->setY(220);
    mask->SetMaskPos(light, true);
    EXPECT_DOUBLE_EQ(mask->x(), 150);
    EXPECT_DOUBLE_EQ(mask->y(), 250);
    updates.clear();
    loop.advance(34);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["iStatus"], 1);
    EXPECT_NEAR(updates[0]["iLeftTime"].get<double>(),
                (4000.0 - static_cast<double>(loop.getTimer() - start)) / 1000, 1e-9);
    loop.advance(3000);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].first - start, 4000) << "the move did not restart the time";

    // A ring stopped early and moved stays stopped: no time-out of a turn that is over.
    mask->StartRun(4000, true, Collect(), 4, {{"iIndex", 0}});
    loop.advance(500);
    // Ending the run this way does not call the finish callback, so the count stays at the one
    // finish from the first run. The true passed to the move afterwards must not revive the ring.
    mask->DoCDTimeFinish();
    mask->SetMaskPos(light, true);
    updates.clear();
    loop.advance(6000);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_FALSE(mask->running());
}

// The first run would have ended at 2000 ms, but the restart at 1500 moves the end to 3500. The
// check at 2500 shows that the old end is gone. The final times are bounds, not exact values,
// because this start is not aligned to a frame.
TEST_F(Ring, ANewStartWhileRunningRestartsTheFullRing) {
    auto mask = Make();
    const int64_t first = loop.getTimer();
    mask->StartRun(2000, true, Collect(), 4);
    loop.advance(1500);
    const int64_t second = loop.getTimer();
    mask->StartRun(2000, true, Collect(), 4);
    loop.advance(1000);
    EXPECT_TRUE(finishes.empty()) << "the first start's end passed without a finish";
    loop.advance(1100);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_GE(finishes[0].first - second, 2000);
    EXPECT_GT(finishes[0].first - first, 3000);
}

// ---- the countdown -------------------------------------------------------------------------

struct Countdown : Clock {
    std::vector<std::string> seen;  // "update|finish at T: iTime count player mode"
    // Only the address is used, as the key under which the countdown's timers are counted. It is
    // declared before the timer, which takes it on construction.
    const int owner = 0;  // the panel's module
    TXHGTimerControl timer{{}, {}, &owner};
    int64_t t0 = 0;

    // Times are relative to t0, which each part of a test sets again. Values are dumped as JSON,
    // so the text also fixes their types: the time stays a floating-point number, as in 2.0, while
    // the count is an integer.
    TXHGTimerControl::RecordFun Note(std::string kind) {
        return [this, kind](const rt::Json& r) {
            seen.push_back(kind + " at " + std::to_string(loop.getTimer() - t0) + ": " +
                           r["iTime"].dump() + " " + r["iTimeCount"].dump() + " " +
                           r["iPlayerIndex"].dump() + " " + r["iMode"].dump());
        };
    }
    void Start(double iStartTime, int32_t iPlayerIndex = 0, double iDelayTime = 1,
               int32_t iMode = 0) {
        timer.SetTimerStatus(true, iStartTime, iPlayerIndex, iDelayTime, Note("update"),
                             Note("finish"), iMode);
    }
};

// Each tick takes one period off the time, and the first result below zero goes to the finish
// instead of an update. From 4 with a period of 2 the values are 2, 0 and -2, so the finish comes
// on the third tick, at 6000 ms. From 0 the very first tick finishes.
TEST_F(Countdown, GivesNMinusOneDownToZeroAndThenFinishesAtMinusOne) {
    struct Case {
        double start, period;
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {3, 1, {"update at 1000: 2.0 1 4 2", "update at 2000: 1.0 2 4 2", "update at 3000: 0.0 3 4 2",
                "finish at 4000: -1.0 4 4 2"}},
        {0, 1, {"finish at 1000: -1.0 1 4 2"}},
        {4, 2, {"update at 2000: 2.0 1 4 2", "update at 4000: 0.0 2 4 2",
                "finish at 6000: -2.0 3 4 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        seen.clear();
        t0 = loop.getTimer();
        Start(c.start, 4, c.period, 2);
        loop.advance(20000);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(rt::countOwned(&owner).total(), 0u) << "a finished countdown leaves nothing";
    }
}

TEST_F(Countdown, ARestartWaitsAWholePeriodWithTheNewValuesAndCountsFromOne) {
    t0 = loop.getTimer();
    Start(5, 1, 1, 0);
    loop.advance(2500);
    // Restarted halfway between two ticks. The old tick due at 3000 must not come; the next one is
    // at 2500 + 1000 = 3500, with 2 - 1 = 1 left and a count of 1.
    Start(2, 7, 1, 3);
    loop.advance(10000);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "update at 1000: 4.0 1 1 0", "update at 2000: 3.0 2 1 0",
                        "update at 3500: 1.0 1 7 3", "update at 4500: 0.0 2 7 3",
                        "finish at 5500: -1.0 3 7 3"}));
}

TEST_F(Countdown, AStopBetweenTicksOrFromAnUpdateEndsIt) {
    t0 = loop.getTimer();
    Start(5);
    loop.advance(1500);
    timer.SetTimerStatus(false, 0);
    EXPECT_EQ(timer.g_iPlayerIndex, 0);
    loop.advance(10000);
    EXPECT_EQ(seen, (std::vector<std::string>{"update at 1000: 4.0 1 0 0"}));

    // An update that stops the countdown gets no further tick.
    seen.clear();
    t0 = loop.getTimer();
    // The stop is made from inside the countdown's own callback, at the second tick, when 5 has
    // gone down to 3. The finish must not be called either.
    timer.SetTimerStatus(true, 5, 0, 1, [this](const rt::Json& r) {
        seen.push_back("update " + r["iTime"].dump());
        if (r["iTime"] == 3.0) timer.SetTimerStatus(false, 0);
    }, Note("finish"));
    loop.advance(10000);
    EXPECT_EQ(seen, (std::vector<std::string>{"update 4.0", "update 3.0"}));
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u) << "no timer left running";

    // A finish may start it again, and a disposed countdown stays quiet.
    seen.clear();
    t0 = loop.getTimer();
    // Restarting from the finish replaces both callbacks, so the later entries have the longer
    // form written by Note. The new run also waits a full second: update at 2000, finish at 3000.
    timer.SetTimerStatus(true, 0, 0, 1, {}, [this](const rt::Json&) {
        seen.push_back("finish at " + std::to_string(loop.getTimer() - t0));
        if (seen.size() == 1) Start(1);
    });
    loop.advance(5000);
    EXPECT_EQ(seen, (std::vector<std::string>{"finish at 1000", "update at 2000: 0.0 1 0 0",
                                              "finish at 3000: -1.0 2 0 0"}));
    Start(3);
    // Disposal is final: it ends the running countdown, and the start after it has no effect.
    timer.Dispose("test");
    seen.clear();
    Start(3);
    loop.advance(5000);
    EXPECT_TRUE(seen.empty());
}

// ---- the owner's release ---------------------------------------------------------------------

TEST_F(Ring, TheOwnersReleaseStopsTheRingAndTheCountdown) {
    const int moduleKey = 0;
    std::shared_ptr<TXHGCDTimeMask> mask;
    std::unique_ptr<TXHGTimerControl> countdown;
    int ticks = 0;
    {
        rt::OwnerScope scope(&moduleKey);
        mask = Make();
        countdown = std::make_unique<TXHGTimerControl>();
    }
    // Started from code of nobody (a shell callback), still the module's.
    mask->StartRun(4000, true, Collect(), 4);
    countdown->SetTimerStatus(true, 10, 0, 1, [&ticks](const rt::Json&) { ++ticks; });
    loop.advance(1500);
    EXPECT_GT(updates.size(), 0u);
    EXPECT_EQ(ticks, 1);
    EXPECT_GE(rt::countOwned(&moduleKey).total(), 2u);
    // The release must silence both without a last callback: no finish for the ring, which had
    // 2500 ms left, and no tick beyond the one at 1000 ms.
    rt::killOwned(&moduleKey);
    EXPECT_EQ(rt::countOwned(&moduleKey).total(), 0u);
    const size_t seen = updates.size();
    loop.advance(10000);
    EXPECT_EQ(updates.size(), seen);
    EXPECT_TRUE(finishes.empty());
    EXPECT_EQ(ticks, 1);
}

}  // namespace
