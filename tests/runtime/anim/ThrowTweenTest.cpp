/*
 * Tests throws, which carry a value onward from a release velocity and bring it to rest within
 * bounds. The ThrowPlan test samples the planned motion directly, without a loop or target. The
 * ThrowTweenTest cases run real tweens on an event loop with a manual clock, so time moves only
 * when a test advances it.
 */
#include "runtime/anim/ThrowTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A minimal target: bindMembers registers y under the name that the throws below use to address
// it.
class Strip : public rt::Object {
    RT_OBJECT(Strip, rt::Object)

public:
    double y = 0;
    static void bindMembers(rt::ClassBinder<Strip>& b) { b.field("y", &Strip::y); }
};

// The gesture lists' settings: resistance 100, 0.3 s to 2 s, overshoot 0.3 s, strong ease-out.
rt::ThrowOptions listOptions(double overshoot = 0.3) {
    rt::ThrowOptions o;
    o.resistance = 100;
    o.minDuration = 0.3;
    o.maxDuration = 2;
    o.overshoot = overshoot;
    o.ease = rt::Ease::named("strongOut");
    return o;
}

TEST(ThrowPlan, ComesToRestInsideItsBounds) {
    struct Case {
        const char* what;
        double start, velocity, lo, hi, overshoot;
        double end;          // where it must rest
        bool passesBound;    // goes beyond a bound on the way
        double minDuration;  // at least
        // Where a bound is passed, the limit is the 2 s maximum plus the 0.3 s overshoot; with
        // overshoot 0 it stays at 2.
        double maxDuration;  // at most
    } cases[] = {
        // natural rest -88.4 is inside: it stops there, after the longest allowed throw
        {"free", 0, -200, -1000, 0, 0.3, -88.41, false, 2, 2},
        {"past the bottom", -50, -2000, -100, 0, 0.3, -100, true, 0.3, 2.3},
        {"past the bottom, no overshoot", -50, -2000, -100, 0, 0, -100, false, 0.3, 2},
        {"past the top", -50, 2000, -100, 0, 0.3, 0, true, 0.3, 2.3},
        {"starts beyond the top", 40, 0, -100, 0, 0.3, 0, false, 0.3, 0.3},
        {"short list pulled down", 20, 500, 0, 0, 0.3, 0, false, 0.3, 2},
        {"resting finger", -30, 0, -100, 0, 0.3, -30, false, 0.3, 0.3},
    };
    for (const auto& c : cases) {
        rt::ThrowProp prop{"y", c.velocity, c.lo, c.hi};
        const rt::ThrowOptions options = listOptions(c.overshoot);
        const rt::ThrowPlan plan = rt::planThrow(c.start, prop, options);
        EXPECT_NEAR(plan.end, c.end, 0.01) << c.what;
        EXPECT_NEAR(plan.position(0), c.start, 1e-9) << c.what;
        EXPECT_NEAR(plan.position(plan.duration), plan.end, 1e-9) << c.what;
        EXPECT_GE(plan.duration, c.minDuration - 1e-9) << c.what;
        EXPECT_LE(plan.duration, c.maxDuration + 1e-9) << c.what;

        double farthest = 0, timeBeyond = 0;
        const double dt = 0.001;
        for (double t = 0; t <= plan.duration; t += dt) {
            const double p = plan.position(t);
            // Positive outside the bounds, negative inside: p = -110 with bounds -100..0 gives
            // max(-110, 10) = 10.
            const double out = std::max(p - c.hi, c.lo - p);
            if (out > 1e-9 && t > 0) timeBeyond += dt;
            // Counted only for throws that start inside; otherwise the starting position itself
            // would register as passing a bound.
            if (c.start >= c.lo && c.start <= c.hi) farthest = std::max(farthest, out);
        }
        EXPECT_EQ(farthest > 0.01, c.passesBound) << c.what << " went " << farthest << " beyond";
        if (c.start >= c.lo && c.start <= c.hi) {
            // Time beyond is summed in whole samples, hence the slack of two steps.
            EXPECT_LE(timeBeyond, c.overshoot + 2 * dt) << c.what;
        }
    }
}

class ThrowTweenTest : public ::testing::Test {
protected:
    // 50 frames per second makes a frame 20 ms.
    ThrowTweenTest() { loop.setFrameRate(50); }
    rt::EventLoop loop{std::make_shared<rt::ManualClock>()};
    std::shared_ptr<Strip> strip = std::make_shared<Strip>();
};

TEST_F(ThrowTweenTest, RunsOnTheFrameAndSettlesOnTheBound) {
    strip->y = -50;
    int updates = 0;
    bool done = false;
    rt::ThrowOptions o = listOptions();
    // The callbacks hold references to locals, which works because the loop is advanced only while
    // this test is running.
    o.onUpdate = [&] { ++updates; };
    o.onComplete = [&] { done = true; };
    auto t = rt::throwTween(strip, {{"y", -2000, -100, 0}}, o);
    loop.advance(200);
    EXPECT_LT(strip->y, -50);
    // duration() is in seconds. The extra 20 ms is one frame, so a frame falls after the end even
    // when the duration is not a whole number of frames.
    loop.advance(static_cast<int64_t>(t->duration() * 1000) + 20);
    EXPECT_TRUE(done);
    EXPECT_GT(updates, 5);
    EXPECT_EQ(strip->y, -100);
}

TEST_F(ThrowTweenTest, KillStopsItWhereItIsAndANewThrowReplacesIt) {
    bool firstDone = false;
    rt::ThrowOptions o = listOptions();
    o.onComplete = [&] { firstDone = true; };
    rt::throwTween(strip, {{"y", -1500, -1000, 0}}, o);
    loop.advance(100);
    rt::Tween::killTweensOf(strip.get());
    // Taken after the kill; three more seconds must neither move y nor fire onComplete.
    const double stopped = strip->y;
    loop.advance(3000);
    EXPECT_EQ(strip->y, stopped);
    EXPECT_FALSE(firstDone);

    auto first = rt::throwTween(strip, {{"y", -1500, -1000, 0}}, o);
    loop.advance(100);
    // Drives the same property of the same target, so it ends the first throw. It gets fresh
    // options without a callback, so firstDone could only be set by a throw that was cut short.
    auto second = rt::throwTween(strip, {{"y", 800, -1000, 0}}, listOptions());
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(second->isActive());
    loop.advance(3000);
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(strip->y, 0);
}

}  // namespace
