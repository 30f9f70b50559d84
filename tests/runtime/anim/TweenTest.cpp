/*
 * Runs the tween engine on a hand-moved clock and checks the values, callbacks and live counts
 * found at exact instants. Tweens and delayed calls are created through static functions that name
 * no loop, so they run on the current EventLoop, which is the fixture's except where a test opens
 * an inner one. A test sets starting values, creates its tweens, then advances the loop and
 * compares; the advances within a test add up, so an instant is the sum of those before it.
 * Targets are written by property name, first on plain bound objects and later on sprites with a
 * child tree.
 */
#include "runtime/anim/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Owned.h"
#include "runtime/anim/ValueHolder.h"
#include "runtime/display/Sprite.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/Timer.h"

namespace {

// A stand-in for a display object: numeric and flag properties bound by name.
class Box : public rt::Object {
    RT_OBJECT(Box, rt::Object)

public:
    // These values are the start of a tween that sets nothing first: x and y run from 0, alpha
    // from 1.
    double x = 0, y = 0, alpha = 1;
    bool visible = true;
    // The strings bound here are the ones the tests put in their property lists. A field left out
    // of this list could not be reached by a tween, even though it is public.
    static void bindMembers(rt::ClassBinder<Box>& b) {
        b.field("x", &Box::x).field("y", &Box::y).field("alpha", &Box::alpha);
        b.field("visible", &Box::visible);
    }
};

// Option sets the tests use often.
rt::TweenOptions eased(const rt::Ease& e, rt::Overwrite overwrite = rt::Overwrite::Auto) {
    // The overwrite mode defaults to Auto, under which a starting tween takes shared properties
    // from older ones; pass None to let both go on writing.
    rt::TweenOptions o;
    o.ease = e;
    o.overwrite = overwrite;
    return o;
}
// The owner is only an address used as a tag to count and kill by. The tests pass the address of a
// local int, which has to outlive its use as a tag so that no other object gets the same address.
rt::TweenOptions owned(const void* owner) {
    rt::TweenOptions o;
    o.owner = owner;
    return o;
}
rt::TweenOptions onDone(std::function<void()> fn) {
    rt::TweenOptions o;
    o.onComplete = std::move(fn);
    return o;
}

// googletest builds a new fixture for each test, so values, tweens and clock time do not carry
// over. Members are destroyed in reverse order, so the fixture lets go of box and holder while the
// loop still exists.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { loop.setFrameRate(50); }  // a frame every 20 ms, so instants are exact

    rt::Ease linear = rt::Ease::linear();
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    // Declared after clock because its initializer reads that member; the other way round it would
    // copy an unconstructed pointer.
    rt::EventLoop loop{clock};
    std::shared_ptr<Box> box = std::make_shared<Box>();
    std::shared_ptr<rt::ValueHolder> holder = std::make_shared<rt::ValueHolder>();
};

TEST_F(TweenTest, DefaultEaseIsQuadraticEaseOut) {
    // No options are passed, so the ease is the engine's default and not the fixture's linear one.
    rt::Tween::to(holder, 1.0, {{"value", 100}});
    loop.advance(500);
    EXPECT_DOUBLE_EQ(holder->value, 75.0);  // 100 * (1 - 0.5^2)
    loop.advance(500);
    EXPECT_DOUBLE_EQ(holder->value, 100.0);
}

// Timeline: the delay runs from 0 to 200 ms and the tween from 200 to 600 ms. The start value is
// 20, so at 300 ms the linear value is 20 + (50 - 20) * 100 / 400 = 27.5.
TEST_F(TweenTest, DelayThenCallbacksInOrderAndLandsOnTarget) {
    std::vector<std::string> log;
    rt::TweenOptions o;
    o.delay = 0.2;
    o.ease = linear;
    // Logs the value seen at the start, which shows that the callback runs before the tween first
    // moves it. std::to_string prints six decimals, hence "20.000000" in the expected log.
    o.onStart = [&] { log.push_back("start " + std::to_string(holder->value)); };
    o.onComplete = [&] { log.push_back("complete"); };
    int updates = 0;
    o.onUpdate = [&] { ++updates; };
    holder->value = 10;
    rt::Tween::to(holder, 0.4, {{"value", 50}}, o);
    holder->value = 20;  // the start value is read when the delay ends

    // One frame short of the 200 ms delay: neither the start callback nor a write may have
    // happened yet.
    loop.advance(180);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(holder->value, 20);
    loop.advance(120);  // 300 ms: a quarter through
    EXPECT_DOUBLE_EQ(holder->value, 27.5);
    loop.advance(400);
    EXPECT_EQ(holder->value, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"start 20.000000", "complete"}));
    // The number of updates is not fixed here, only that it stops growing once the tween has
    // completed.
    const int finalUpdates = updates;
    loop.advance(200);
    EXPECT_EQ(updates, finalUpdates);
}

// The repeat count is the number of extra runs, so repeat 2 gives three runs of 200 ms. With yoyo
// the second run goes backwards: at 260 ms it is 60 / 200 = 0.3 through, so the value is 100 - 30
// = 70. Without yoyo each run starts again from 0, so 300 ms gives 50 on the way up and the end
// value is 100.
TEST_F(TweenTest, RepeatAndYoyo) {
    struct Case {
        int32_t repeat;
        bool yoyo;
        std::vector<std::pair<int64_t, double>> samples;  // ms since start -> value
    } cases[] = {
        {2, true, {{100, 50}, {260, 70}, {300, 50}, {500, 50}, {700, 100}}},
        {1, true, {{100, 50}, {300, 50}, {500, 0}}},  // an odd last run ends backwards
        {1, false, {{100, 50}, {300, 50}, {500, 100}}},
    };
    for (const auto& c : cases) {
        rt::Tween::killAll();
        holder->value = 0;
        rt::TweenOptions o;
        o.ease = linear;
        o.repeat = c.repeat;
        o.yoyo = c.yoyo;
        int completes = 0;
        o.onComplete = [&] { ++completes; };
        // The clock is not reset between cases, so the sample times are counted from here.
        const int64_t t0 = loop.getTimer();
        rt::Tween::to(holder, 0.2, {{"value", 100}}, o);
        for (const auto& [at, expected] : c.samples) {
            // Advances only by what is missing. For the sample at 260 ms after the one at 100 ms
            // that is 160 ms.
            loop.advance(t0 + at - loop.getTimer());
            EXPECT_NEAR(holder->value, expected, 1e-9) << "repeat " << c.repeat << " at " << at;
        }
        // Completion is reported once for the whole series and not once per run.
        EXPECT_EQ(completes, 1);
    }
}

// The first run takes 0 to 200 ms, the pause 200 to 300 ms and the second run 300 to 500 ms. At
// 240 ms the end value is held; without yoyo the second run then starts from 0, which gives 50 at
// 400 ms.
TEST_F(TweenTest, RepeatDelayHoldsTheEndBetweenRuns) {
    rt::TweenOptions o;
    o.ease = linear;
    o.repeat = 1;
    o.repeatDelay = 0.1;
    rt::Tween::to(holder, 0.2, {{"value", 100}}, o);
    loop.advance(240);
    EXPECT_EQ(holder->value, 100);
    loop.advance(160);  // 400 ms: half through the second run
    EXPECT_DOUBLE_EQ(holder->value, 50);
}

TEST_F(TweenTest, ZeroDurationCompletesAtItsStart) {
    bool done = false;
    rt::TweenOptions o;
    o.onComplete = [&] { done = true; };
    rt::Tween::to(box, 0, {{"x", 5}}, o);
    EXPECT_TRUE(done);  // inside the call, before any frame
    EXPECT_EQ(box->x, 5);

    done = false;
    // The same options are used again, now with a delay, so completion has to wait for the frame
    // at 100 ms: nothing is written at 80 ms, and the write and the callback have both happened
    // one frame later.
    o.delay = 0.1;
    rt::Tween::to(box, 0, {{"x", 9}}, o);
    loop.advance(80);
    EXPECT_FALSE(done);
    EXPECT_EQ(box->x, 5);
    loop.advance(20);
    EXPECT_TRUE(done);
    EXPECT_EQ(box->x, 9);

    bool deferred = false;
    rt::Tween::delayedCall(0, [&] { deferred = true; });
    EXPECT_FALSE(deferred);  // a delayed call always waits for a frame
    loop.advance(20);
    EXPECT_TRUE(deferred);
}

// A from tween takes the current value, 40, as its target and writes the given start, 0, inside
// the call, even though its delay has not run out. Motion begins at 100 ms, so 200 ms is halfway,
// 20, and 300 ms is the end.
TEST_F(TweenTest, FromShowsItsStartAtOnceAndReturnsToTheCurrentValue) {
    box->x = 40;
    rt::TweenOptions o;
    o.ease = linear;
    o.delay = 0.1;
    rt::Tween::from(box, 0.2, {{"x", 0}}, o);
    EXPECT_EQ(box->x, 0);
    loop.advance(200);
    EXPECT_DOUBLE_EQ(box->x, 20);
    loop.advance(100);
    EXPECT_EQ(box->x, 40);

    // The options still hold the 0.1 s delay, so -10 can only come from the call itself.
    rt::Tween::fromTo(box, 0.2, {{"x", -10}}, {{"x", 10}}, o);
    EXPECT_EQ(box->x, -10);
}

// The flag works at both ends of a tween. A hidden object is shown once the tween runs, and it is
// hidden again only if alpha finishes at 0; the first tween ends at alpha 1 and leaves the box
// visible.
TEST_F(TweenTest, AutoVisibleShowsAtStartAndHidesWhenAlphaEndsAtZero) {
    rt::TweenOptions o;
    o.autoVisible = true;
    box->visible = false;
    box->alpha = 0;
    rt::Tween::to(box, 0.2, {{"alpha", 1}}, o);
    loop.advance(20);
    EXPECT_TRUE(box->visible);
    loop.advance(200);
    EXPECT_TRUE(box->visible);

    rt::Tween::to(box, 0.2, {{"alpha", 0}}, o);
    // One frame before the end alpha is close to 0 but the box must still be visible. Hiding
    // belongs to the end of the tween and not to a low alpha.
    loop.advance(180);
    EXPECT_TRUE(box->visible);
    loop.advance(40);
    EXPECT_EQ(box->alpha, 0);
    EXPECT_FALSE(box->visible);
}

// Timeline of the first part: x and y start at 0 ms and reach 30 at 300 ms, where a new tween
// takes x and brings it to 0 by 800 ms. The first tween keeps y, reaches 100 at 1000 ms and still
// completes, because losing one property does not end it.
TEST_F(TweenTest, NewerTweenTakesOverOnlyTheSharedProperties) {
    rt::TweenOptions o;
    o.ease = linear;
    bool firstCompleted = false;
    o.onComplete = [&] { firstCompleted = true; };
    auto first = rt::Tween::to(box, 1.0, {{"x", 100}, {"y", 100}}, o);
    loop.advance(200);
    rt::TweenOptions later;
    later.ease = linear;
    later.delay = 2;  // a queued tween takes nothing until it starts
    rt::Tween::to(box, 0.1, {{"x", -50}}, later);
    loop.advance(100);
    EXPECT_DOUBLE_EQ(box->x, 30);

    rt::Tween::to(box, 0.5, {{"x", 0}}, eased(linear));
    loop.advance(700);  // 1000 ms: the first tween has ended, on y alone
    EXPECT_EQ(box->x, 0);
    EXPECT_EQ(box->y, 100);
    EXPECT_TRUE(firstCompleted);

    // When every property is taken, the older tween dies without completing.
    firstCompleted = false;
    // The options carry the completion callback again, so the flag would turn true if this tween
    // were allowed to finish instead of being taken over.
    first = rt::Tween::to(box, 1.0, {{"y", 0}}, o);
    loop.advance(100);
    rt::Tween::to(box, 1.0, {{"y", 50}});
    loop.advance(20);
    EXPECT_FALSE(first->isActive());
    loop.advance(2000);
    EXPECT_FALSE(firstCompleted);
    EXPECT_EQ(box->y, 50);

    // Without overwrite both keep writing; the later one in the list wins each frame.
    rt::Tween::to(box, 1.0, {{"x", 100}}, eased(linear));
    rt::Tween::to(box, 1.0, {{"x", 200}}, eased(linear, rt::Overwrite::None));
    loop.advance(1000);
    EXPECT_EQ(box->x, 200);
}

// Builds the same mixture of tweens, delayed calls and a loop time-out for each case, removes part
// of it in one way, and checks what still happens. The count callback is attached in five places,
// so callsLeft is 5 minus the calls that the kill removed.
TEST_F(TweenTest, KillingByObjectFunctionOwnerAndAll) {
    auto other = std::make_shared<Box>();
    int owner = 0, someoneElse = 0;
    int calls = 0;
    auto count = [&calls] { ++calls; };
    // A key is an object address plus a name. These two share the address, so killing by keyA must
    // leave the call under keyB alone.
    const rt::CallKey keyA{&owner, "refresh"};
    const rt::CallKey keyB{&owner, "close"};

    // Each case runs for 1100 ms in all, longer than anything created here, so whatever survives a
    // kill has fired before the next set-up resets the counter.
    auto setUp = [&] {
        rt::Tween::killAll();
        calls = 0;
        box->x = other->x = 0;
        rt::Tween::to(box, 1.0, {{"x", 100}}, owned(&owner));
        // With no properties the tween moves nothing and shares nothing with the one above, so it
        // does not take x over. It still counts as a tween of box and dies when box's tweens are
        // killed.
        rt::Tween::to(box, 0.5, {}, onDone(count));  // a wait bound to the box
        rt::Tween::to(other, 1.0, {{"x", 100}}, owned(&someoneElse));
        // The first two calls share keyA but only the first has an owner. Killing by key removes
        // both, 5 - 2 = 3; killing by owner removes just the first one, together with the box
        // tween and the time-out, 5 - 2 = 3.
        rt::Tween::delayedCall(0.5, count, keyA, &owner);
        rt::Tween::delayedCall(0.5, count, keyA);
        rt::Tween::delayedCall(0.5, count, keyB);
        loop.setTimeout(count, 500, &owner);
    };

    struct Case {
        const char* what;
        std::function<void()> kill;
        bool boxMoves, otherMoves;
        int callsLeft;
    } cases[] = {
        {"object", [&] { rt::Tween::killTweensOf(box.get()); }, false, true, 4},
        {"function", [&] { rt::Tween::killDelayedCallsTo(keyA); }, true, true, 3},
        {"owner", [&] { rt::killOwned(&owner); }, false, true, 3},
        {"all", [&] { rt::Tween::killAll(); }, false, false, 1},  // the loop's time-out stays
    };
    for (const auto& c : cases) {
        setUp();
        loop.advance(100);
        c.kill();
        loop.advance(1000);
        EXPECT_EQ(box->x == 100, c.boxMoves) << c.what;
        EXPECT_EQ(other->x == 100, c.otherMoves) << c.what;
        EXPECT_EQ(calls, c.callsLeft) << c.what;
    }
}

// The three keys differ in member or in object. Killing the key for box and x must leave box with
// y and holder with value, so two of the three calls run.
TEST_F(TweenTest, DelayedCallsToAMemberAreFoundByObjectAndMember) {
    int calls = 0;
    rt::Tween::delayedCall(
        0.1, [&] { ++calls; }, rt::CallKey::member(box.get(), &Box::x));
    rt::Tween::delayedCall(
        0.1, [&] { ++calls; }, rt::CallKey::member(box.get(), &Box::y));
    rt::Tween::delayedCall(
        0.1, [&] { ++calls; }, rt::CallKey::member(holder.get(), &rt::ValueHolder::value));
    rt::Tween::killDelayedCallsTo(rt::CallKey::member(box.get(), &Box::x));
    loop.advance(200);
    EXPECT_EQ(calls, 2);
}

// Four kinds of work carry the owner: a tween, a delayed call, a loop time-out and a timer. The
// holder tween and the second timer carry none and must not be counted or stopped.
TEST_F(TweenTest, OwnerReportCountsWhatIsStillAlive) {
    int owner = 0;
    rt::Tween::to(box, 1.0, {{"x", 1}}, owned(&owner));
    rt::Tween::delayedCall(
        2.0, [] {}, {}, &owner);
    loop.setTimeout([] {}, 3000, &owner);
    rt::Tween::to(holder, 1.0, {{"value", 1}});
    // A repeat count of 0 keeps a timer going: both are still running at 1500 ms, after three
    // periods of 500 ms.
    rt::Timer timer(500, 0, &loop, &owner), shellTimer(500, 0, &loop);
    timer.start();
    shellTimer.start();
    rt::OwnedCounts c = rt::countOwned(&owner);
    EXPECT_EQ(c.tweens, 1u);
    EXPECT_EQ(c.delayedCalls, 1u);
    EXPECT_EQ(c.scheduled, 1u);
    EXPECT_EQ(c.timers, 1u);
    loop.advance(1500);  // the tween has finished
    // The one-second tween is over. The delayed call at 2 s, the time-out at 3 s and the timer are
    // left, which makes 3.
    EXPECT_EQ(rt::countOwned(&owner).total(), 3u);
    rt::killOwned(&owner);
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u);
    EXPECT_FALSE(timer.running());
    EXPECT_TRUE(shellTimer.running());
}

// Paused time does not count for tweens or delayed calls. After 200 ms, a pause of 1000 ms and
// another 100 ms, both have lived 300 ms: the value is 100 * 300 / 400 = 75, and the call set for
// 0.3 s has just run.
TEST_F(TweenTest, PauseAllStopsTheClockOfEveryTweenAndCall) {
    rt::Tween::to(holder, 0.4, {{"value", 100}}, eased(linear));
    bool called = false;
    rt::Tween::delayedCall(0.3, [&] { called = true; });
    loop.advance(200);
    rt::Tween::pauseAll();
    loop.advance(1000);
    EXPECT_DOUBLE_EQ(holder->value, 50);
    EXPECT_FALSE(called);
    rt::Tween::resumeAll();
    loop.advance(100);
    EXPECT_DOUBLE_EQ(holder->value, 75);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, TweenDiesWithItsTargetAndEngineWithItsLoop) {
    auto doomed = std::make_shared<Box>();
    bool completed = false;
    auto t = rt::Tween::to(doomed, 0.5, {{"x", 10}}, onDone([&] { completed = true; }));
    loop.advance(100);
    // Drops the last strong reference. If the tween kept its target alive it would finish at 500
    // ms and set completed.
    doomed.reset();
    loop.advance(1000);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t->isActive());

    std::shared_ptr<rt::Tween> orphan;
    {
        // A newly built loop becomes the current one, so the tween below belongs to it. It has a
        // clock of its own, and advancing it leaves the outer loop's time unchanged.
        rt::EventLoop inner(std::make_shared<rt::ManualClock>());
        orphan = rt::Tween::to(holder, 1.0, {{"value", 5}});
        inner.advance(100);
    }
    orphan->pause();  // its engine is gone with the loop: harmless
    orphan->kill();
    // A zero duration writes the value inside the call, so the result can be checked without
    // advancing the outer loop.
    rt::Tween::to(holder, 0, {{"value", 7}});  // the outer loop's engine is current again
    EXPECT_EQ(holder->value, 7);
}

// The callback throws when the box tween ends at 100 ms. The error must go to the loop's event and
// not out of advance, and the holder tween, which has 100 ms left, must still reach its target.
TEST_F(TweenTest, FailingCallbackIsReportedAndOthersGoOn) {
    std::vector<std::string> errors;
    loop.uncaughtErrorEvents().addEventListener(
        "uncaughtError", rt::Listener([&](rt::Event& e) {
            errors.push_back(e.as<rt::UncaughtErrorEvent>()->message);
            e.preventDefault();
        }));
    rt::Tween::to(box, 0.1, {{"x", 1}}, onDone([] { throw rt::Error("boom"); }));
    rt::Tween::to(holder, 0.2, {{"value", 1}});
    loop.advance(300);
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_EQ(holder->value, 1);
}

// A sprite starts with scale 1, so halfway to 2 is 1.5. Alpha ends at 0 with autoVisible set, so
// the clip is visible at the halfway point and hidden at the end.
TEST_F(TweenTest, MovesDisplayObjectsThroughTheirBoundNames) {
    auto clip = std::make_shared<rt::Sprite>();
    rt::TweenOptions o = eased(linear);
    o.autoVisible = true;
    rt::Tween::to(clip, 0.2, {{"x", 100}, {"scaleX", 2}, {"rotation", 90}, {"alpha", 0}}, o);
    loop.advance(100);
    EXPECT_DOUBLE_EQ(clip->x(), 50);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1.5);
    EXPECT_TRUE(clip->visible());
    loop.advance(100);
    EXPECT_EQ(clip->rotation(), 90);
    EXPECT_EQ(clip->alpha(), 0);
    EXPECT_FALSE(clip->visible());
}

// The kill reaches the given object and its descendants at any depth: icon is a child of panel and
// not of module itself. Killed halfway, the sprites keep the value they had, 10 * 100 / 200 = 5,
// while shell, which is outside the tree, runs on to 10.
TEST_F(TweenTest, KillInsideASubtreeLeavesTheRestRunning) {
    auto module = std::make_shared<rt::Sprite>();
    auto panel = std::make_shared<rt::Sprite>();
    auto icon = std::make_shared<rt::Sprite>();
    auto shell = std::make_shared<rt::Sprite>();
    module->addChild(panel);
    panel->addChild(icon);
    bool waited = false;
    for (auto& s : {module, panel, icon, shell}) rt::Tween::to(s, 0.2, {{"x", 10}}, eased(linear));
    // A wait without properties on a nested child. It is due at 150 ms, so the kill at 100 ms has
    // to remove it too.
    rt::Tween::to(icon, 0.15, {}, onDone([&] { waited = true; }));
    loop.advance(100);
    rt::Tween::killTweensInside(module.get());
    loop.advance(200);
    EXPECT_EQ(module->x(), 5);
    EXPECT_EQ(icon->x(), 5);
    EXPECT_FALSE(waited);
    EXPECT_EQ(shell->x(), 10);
}

TEST_F(TweenTest, DisplayObjectGivenByPointerIsStillWatched) {
    auto clip = std::make_shared<rt::Sprite>();
    auto t = rt::Tween::to(clip.get(), 0.5, {{"x", 10}});  // as code tweening `this` does
    loop.advance(100);
    // The tween has 400 ms left here, so being inactive afterwards means that it noticed the
    // object's death and did not merely run out. Without that it would write through a dangling
    // pointer.
    clip.reset();
    loop.advance(100);
    EXPECT_FALSE(t->isActive());
}

}  // namespace
