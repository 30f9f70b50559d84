#include "runtime/anim/Gestures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Display.h"
#include "runtime/kernel/Kernel.h"

namespace {

// A stage on the manual clock with a list sprite (0, 0, 200 x 300) holding one row.
class GestureTest : public ::testing::Test {
protected:
    GestureTest() {
        stage->addChild(list);
        list->graphics().beginFill(0x336699);
        list->graphics().drawRect(0, 0, 200, 300);
        list->graphics().endFill();
        row->graphics().beginFill(0xFFFFFF);
        row->graphics().drawRect(0, 80, 200, 40);
        row->graphics().endFill();
        list->addChild(row);
    }

    // Records each gesture event as "type offsetX,offsetY".
    void record(rt::Gesture& g) {
        for (auto type : {rt::GestureEvent::GESTURE_BEGAN, rt::GestureEvent::GESTURE_CHANGED,
                          rt::GestureEvent::GESTURE_ENDED, rt::GestureEvent::GESTURE_RECOGNIZED}) {
            g.addEventListener(
                type, rt::Listener([this](rt::Event& e) {
                    auto* ge = e.as<rt::GestureEvent>();
                    log.push_back(e.type() + " " + fmt(ge->offsetX) + "," + fmt(ge->offsetY));
                    last = *ge;
                }));
        }
    }
    static std::string fmt(double v) { return std::to_string(static_cast<int>(v)); }
    void wait(int64_t ms) { loop.advance(ms); }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::Sprite> list = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> row = std::make_shared<rt::Sprite>();
    std::vector<std::string> log;
    rt::GestureEvent last{"none"};
};

using Log = std::vector<std::string>;

TEST_F(GestureTest, PanBeginsPastTheThresholdAndMeasuresVelocityFromTheOlderSample) {
    rt::PanGesture pan(list);
    record(pan);
    stage->mouseDown(100, 100);  // on the row inside the list
    stage->mouseMove(100, 105);
    EXPECT_TRUE(log.empty());  // within the threshold: could still be a tap
    stage->mouseMove(100, 115);
    wait(20);
    stage->mouseMove(100, 140);
    wait(40);
    stage->mouseMove(300, 170);  // off the list: still followed
    wait(40);
    stage->mouseMove(300, 200);
    stage->mouseUp(300, 200);
    EXPECT_EQ(log, (Log{"gestureBegan 0,15", "gestureChanged 0,25", "gestureChanged 200,30",
                        "gestureChanged 0,30", "gestureEnded 0,0"}));
    // Samples shift every 50 ms or more: (170 at 60 ms) is the older one at the release at 100 ms.
    EXPECT_DOUBLE_EQ(last.velocityY, 750);
    EXPECT_DOUBLE_EQ(last.stageX, 300);
    EXPECT_EQ(pan.state(), rt::Gesture::State::Idle);
}

// A stage that no shared pointer owns (a plain member, as in the pc program) is followed too, and a
// gesture that outlives it lets go without touching it.
TEST_F(GestureTest, PanFollowsAStageThatNoSharedPointerOwns) {
    auto plain = std::make_unique<rt::Stage>(480, 320, &loop);
    stage->removeChild(list.get());
    plain->addChild(list);
    rt::PanGesture pan(list);
    record(pan);
    plain->mouseDown(100, 100);
    plain->mouseMove(100, 115);
    plain->mouseMove(300, 170);  // off the list
    plain->mouseUp(300, 170);
    EXPECT_EQ(log, (Log{"gestureBegan 0,15", "gestureChanged 200,55", "gestureEnded 0,0"}));
    EXPECT_EQ(pan.state(), rt::Gesture::State::Idle);
    plain->mouseDown(100, 100);  // held while the stage goes away
    plain.reset();
    pan.dispose();
}

TEST_F(GestureTest, RestingFingerGivesALowVelocityAndATapNoPan) {
    rt::PanGesture pan(list);
    record(pan);
    stage->click(50, 50);
    EXPECT_TRUE(log.empty());

    stage->mouseDown(50, 50);
    stage->mouseMove(50, 80);
    wait(60);
    stage->mouseMove(50, 110);
    wait(500);
    stage->mouseUp(50, 110);
    ASSERT_EQ(log.back(), "gestureEnded 0,0");
    EXPECT_NEAR(last.velocityY, 30 / 0.56, 1e-9);
}

TEST_F(GestureTest, DisposedOrDisabledGestureReportsNothing) {
    auto pan = std::make_unique<rt::PanGesture>(list);
    record(*pan);
    stage->mouseDown(50, 50);
    stage->mouseMove(50, 80);
    pan->dispose();
    stage->mouseMove(50, 120);
    stage->mouseUp(50, 120);
    EXPECT_EQ(log, Log{"gestureBegan 0,30"});
    EXPECT_FALSE(list->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_MOVE));

    log.clear();
    rt::TransformGesture transform(list);
    record(transform);
    transform.setEnabled(false);
    stage->mouseDown(50, 50);
    stage->mouseMove(50, 120);
    transform.setEnabled(true);
    stage->mouseMove(50, 200);
    stage->mouseUp(50, 200);
    EXPECT_TRUE(log.empty());
    {
        rt::PanGesture shortLived(list);  // destroyed while following a press
        stage->mouseDown(50, 50);
    }
    stage->mouseMove(50, 100);  // its listeners are gone with it
    stage->mouseUp(50, 100);
}

TEST_F(GestureTest, SwipeNeedsDistanceSpeedAndDirection) {
    struct Case {
        uint32_t direction;
        int64_t after;
        double toX, toY;
        Log expected;
    } cases[] = {
        {rt::SwipeGesture::Any, 100, 130, 55, {"gestureRecognized 80,0"}},
        {rt::SwipeGesture::Any, 100, 45, -10, {"gestureRecognized 0,-60"}},
        {rt::SwipeGesture::Vertical, 100, 130, 55, {}},  // horizontal stroke
        {rt::SwipeGesture::Any, 400, 110, 50, {}},       // too slow
        {rt::SwipeGesture::Any, 100, 80, 50, {}},        // too short
    };
    for (const auto& c : cases) {
        log.clear();
        rt::SwipeGesture swipe(list);
        swipe.direction = c.direction;
        record(swipe);
        stage->mouseDown(50, 50);
        wait(c.after);
        stage->mouseMove(c.toX, c.toY);
        stage->mouseUp(c.toX, c.toY);
        EXPECT_EQ(log, c.expected) << c.toX << "," << c.toY << " after " << c.after;
    }
}

TEST_F(GestureTest, DragKeepsTheTargetInsideItsBounds) {
    auto panel = std::make_shared<rt::Sprite>();
    panel->setX(250);
    stage->addChild(panel);
    auto strip = std::make_shared<rt::Sprite>();
    strip->graphics().beginFill(0);
    strip->graphics().drawRect(0, 0, 100, 500);
    strip->graphics().endFill();
    panel->addChild(strip);
    // x held at 0, y between -430 and 0 (in the panel's coordinates)
    rt::DragGesture drag(strip, rt::Rectangle{0, -430, 0, 430});
    record(drag);
    stage->mouseDown(300, 100);
    struct Step {
        double toX, toY, x, y;
    } steps[] = {{340, 40, 0, -60}, {300, -500, 0, -430}, {300, 400, 0, 0}};
    for (const auto& s : steps) {
        stage->mouseMove(s.toX, s.toY);
        EXPECT_EQ(strip->x(), s.x);
        EXPECT_EQ(strip->y(), s.y);
    }
    stage->mouseUp(300, 400);
    EXPECT_EQ(log.front(), "gestureBegan 0,0");
    EXPECT_EQ(log.back(), "gestureEnded 0,0");
    stage->mouseMove(300, 0);
    EXPECT_EQ(strip->y(), 0);  // released: no longer follows
}

}  // namespace
