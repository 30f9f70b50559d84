// Touch gestures recognised from the pointer input the Stage dispatches: a pan (began once the
// finger has moved past a threshold, then changed, then ended with the release velocity), the
// transform gesture of one finger (the same movement reported as offsets), a swipe, and a drag
// that moves its target within bounds. A gesture listens to presses on its target (or anything
// inside it) and follows the pointer over the whole stage until the release.
// It does not own its target; disposing (or destroying) the gesture takes all its listeners off.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/kernel/Event.h"
#include "runtime/kernel/EventDispatcher.h"

namespace rt {

class Stage;

class GestureEvent : public Event {
public:
    static constexpr std::string_view GESTURE_BEGAN = "gestureBegan";
    static constexpr std::string_view GESTURE_CHANGED = "gestureChanged";
    static constexpr std::string_view GESTURE_ENDED = "gestureEnded";
    static constexpr std::string_view GESTURE_RECOGNIZED = "gestureRecognized";  // swipes

    explicit GestureEvent(std::string type) : Event(std::move(type)) {}

    double stageX = 0;  // the pointer
    double stageY = 0;
    double localX = 0;  // the pointer in the target's coordinates
    double localY = 0;
    // began: the movement since the press; changed: since the previous event; ended: 0;
    // recognized (swipe): the movement along the swipe's direction.
    double offsetX = 0;
    double offsetY = 0;
    double velocityX = 0;  // pixels per second at the release (ended)
    double velocityY = 0;
};

class Gesture : public EventDispatcher {
    RT_OBJECT(Gesture, EventDispatcher)

public:
    enum class State { Idle, Possible, Began, Changed, Ended, Failed };

    explicit Gesture(const std::shared_ptr<DisplayObject>& target);
    ~Gesture() override;

    DisplayObject* target() const { return target_.lock().get(); }
    State state() const { return state_; }
    bool enabled() const { return enabled_; }
    // Off: a gesture in progress is dropped without further events, and presses are ignored.
    void setEnabled(bool on);
    // Takes every listener off the target and the stage; the gesture reports nothing more.
    void dispose();
    Point location() const { return location_; }  // the pointer in stage coordinates

protected:
    // The subclasses' recognisers; times in ms on the loop's clock, points in stage coordinates.
    virtual void pressed(Point at, int64_t ms) = 0;
    virtual void moved(Point at, int64_t ms) = 0;
    virtual void released(Point at, int64_t ms) = 0;

    void setState(State s) { state_ = s; }
    // Sends a gesture event with the pointer's place filled in; false once the gesture was
    // disposed or disabled by a listener.
    bool send(std::string_view type, Point offset, Point velocity = {});
    static int64_t now();

private:
    void onDown(Event& e);
    void onMove(Event& e);
    void onUp(Event& e);
    void stopTracking();

    std::weak_ptr<DisplayObject> target_;
    // What moves and the release are followed on while a press lasts (the stage, or the target
    // off the stage), and whether it still exists.
    EventDispatcher* source_ = nullptr;
    std::weak_ptr<const void> sourceLife_;
    State state_ = State::Idle;
    bool enabled_ = true;
    bool disposed_ = false;
    bool tracking_ = false;
    Point location_;
};

// A one-finger movement: began once it has moved `threshold` pixels from the press, changed on
// every move after, ended at the release with the velocity measured from the older of two
// samples taken at least `sampleInterval` ms apart (a finger that rested gives a low velocity).
class PanGesture : public Gesture {
    RT_OBJECT(PanGesture, Gesture)

public:
    static constexpr double kDefaultThreshold = 10;
    explicit PanGesture(const std::shared_ptr<DisplayObject>& target) : Gesture(target) {}

    double threshold = kDefaultThreshold;
    double sampleInterval = 50;

protected:
    void pressed(Point at, int64_t ms) override;
    void moved(Point at, int64_t ms) override;
    void released(Point at, int64_t ms) override;

private:
    struct Sample {
        Point at;
        int64_t ms = 0;
    };
    Point press_;
    Point last_;
    Sample newer_;
    Sample older_;
};

// The transform gesture as one finger makes it: the movement reported as offsets, with the
// pan's threshold and events. (Scale and rotation need two fingers and are not recognised.)
class TransformGesture : public PanGesture {
    RT_OBJECT(TransformGesture, PanGesture)

public:
    explicit TransformGesture(const std::shared_ptr<DisplayObject>& target) : PanGesture(target) {}
};

// A quick stroke: recognised once the finger has gone `minOffset` pixels along one axis within
// `maxDuration` ms of the press, at `minVelocity` pixels per second or more.
class SwipeGesture : public Gesture {
    RT_OBJECT(SwipeGesture, Gesture)

public:
    enum Direction : uint32_t {
        Right = 1,
        Left = 2,
        Up = 4,
        Down = 8,
        Horizontal = 3,
        Vertical = 12,
        Any = 15
    };
    explicit SwipeGesture(const std::shared_ptr<DisplayObject>& target) : Gesture(target) {}

    uint32_t direction = Any;
    double minOffset = 50;
    double minVelocity = 300;
    int64_t maxDuration = 500;

protected:
    void pressed(Point at, int64_t ms) override;
    void moved(Point at, int64_t ms) override;
    void released(Point at, int64_t ms) override;

private:
    Point press_;
    int64_t pressMs_ = 0;
};

// Moves its target with the finger from the press on, keeping its position inside `bounds` (in
// the parent's coordinates) when given; began at the press, changed on moves, ended at release.
class DragGesture : public Gesture {
    RT_OBJECT(DragGesture, Gesture)

public:
    explicit DragGesture(const std::shared_ptr<DisplayObject>& target,
                         std::optional<Rectangle> dragBounds = std::nullopt)
        : Gesture(target), bounds(dragBounds) {}

    std::optional<Rectangle> bounds;

protected:
    void pressed(Point at, int64_t ms) override;
    void moved(Point at, int64_t ms) override;
    void released(Point at, int64_t ms) override;

private:
    Point place(Point stagePoint);
    Point grab_;  // pointer minus position, in the parent's coordinates
    Point last_;
};

}  // namespace rt
