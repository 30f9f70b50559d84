/*
 * Turns mouse events on a display object into pan, swipe and drag gestures. The base class waits
 * for a press on the target, follows moves and the release until tracking stops, and passes each
 * stage position with its time to the subclass's pressed, moved and released. Those steps drive
 * the state and report through send. Handlers run inside send and may disable or dispose the
 * gesture, so state is set before sending and send's result is checked before an ended gesture
 * returns to idle.
 */
#include "runtime/anim/Gestures.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"

namespace rt {

namespace {

Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

}  // namespace

// ---- Gesture ----------------------------------------------------------------------------------

Gesture::Gesture(const std::shared_ptr<DisplayObject>& target) : target_(target) {
    // A null target leaves the gesture without a press listener, so it never starts.
    if (target) target->addEventListener(MouseEvent::MOUSE_DOWN, Listener(this, &Gesture::onDown));
}

Gesture::~Gesture() {
    dispose();
}

// Switching off in mid-gesture drops it without an ended event. The press listener stays on the
// target, and onDown ignores presses until the gesture is enabled again.
void Gesture::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) {
        stopTracking();
        state_ = State::Idle;
    }
}

void Gesture::dispose() {
    if (disposed_) return;
    stopTracking();
    if (auto t = target_.lock()) {
        t->removeEventListener(MouseEvent::MOUSE_DOWN, Listener(this, &Gesture::onDown));
    }
    disposed_ = true;
    state_ = State::Idle;
}

int64_t Gesture::now() {
    return EventLoop::current().getTimer();
}

void Gesture::onDown(Event& e) {
    auto* me = e.as<MouseEvent>();
    auto target = target_.lock();
    // A further press while one is tracked is ignored, so source_ keeps naming the dispatcher that
    // holds the current listeners.
    if (!me || !target || disposed_ || !enabled_ || tracking_) return;
    // Moves and the release are followed over the whole stage, so a finger that leaves the
    // target keeps the gesture going.
    // The stage need not be owned by a shared pointer: its life token guards the listeners.
    EventDispatcher* source = target.get();
    std::weak_ptr<const void> life = target;
    if (Stage* st = target->stage()) {
        source = st;
        life = st->lifeToken();
    }
    source->addEventListener(MouseEvent::MOUSE_MOVE, Listener(this, &Gesture::onMove));
    source->addEventListener(MouseEvent::MOUSE_UP, Listener(this, &Gesture::onUp));
    // The source and the flag must be stored before pressed() runs, because a drag sends its began
    // event from there and a handler that disposes the gesture needs stopTracking to find these
    // listeners.
    source_ = source;
    sourceLife_ = life;
    tracking_ = true;
    location_ = {me->stageX, me->stageY};
    pressed(location_, now());
}

void Gesture::onMove(Event& e) {
    auto* me = e.as<MouseEvent>();
    if (!me || !tracking_) return;
    location_ = {me->stageX, me->stageY};
    moved(location_, now());
}

void Gesture::onUp(Event& e) {
    auto* me = e.as<MouseEvent>();
    if (!me || !tracking_) return;
    location_ = {me->stageX, me->stageY};
    // Tracking ends before the subclass reports, so handlers of the final event already find the
    // move and release listeners gone.
    stopTracking();
    released(location_, now());
}

void Gesture::stopTracking() {
    if (!tracking_) return;
    tracking_ = false;
    // source_ is a raw pointer, so it is used only while its life token holds; once the source is
    // gone, its listeners need no removal.
    if (source_ && !sourceLife_.expired()) {
        source_->removeEventListener(MouseEvent::MOUSE_MOVE, Listener(this, &Gesture::onMove));
        source_->removeEventListener(MouseEvent::MOUSE_UP, Listener(this, &Gesture::onUp));
    }
    source_ = nullptr;
    sourceLife_.reset();
}

// Returns false when a handler disabled or disposed the gesture during the dispatch. Local
// coordinates are filled in only while the target lives.
bool Gesture::send(std::string_view type, Point offset, Point velocity) {
    GestureEvent ev{std::string(type)};
    ev.stageX = location_.x;
    ev.stageY = location_.y;
    if (auto t = target_.lock()) {
        const Point local = t->globalToLocal(location_);
        ev.localX = local.x;
        ev.localY = local.y;
    }
    ev.offsetX = offset.x;
    ev.offsetY = offset.y;
    ev.velocityX = velocity.x;
    ev.velocityY = velocity.y;
    dispatchEvent(ev);
    return !disposed_ && enabled_;
}

// ---- PanGesture -------------------------------------------------------------------------------

void PanGesture::pressed(Point at, int64_t ms) {
    press_ = last_ = at;
    newer_ = older_ = {at, ms};
    setState(State::Possible);
}

void PanGesture::moved(Point at, int64_t ms) {
    if (state() == State::Possible) {
        const Point d = minus(at, press_);
        if (std::hypot(d.x, d.y) < threshold) return;
        setState(State::Began);
        // The began event carries the whole way from the press, later ones only the step since the
        // last. With a threshold of 10, moves to x = 6, 12 and 15 send nothing, 12 and 3.
        // Restarting the samples here keeps the wait before the threshold out of the velocity.
        last_ = at;
        newer_ = older_ = {at, ms};
        send(GestureEvent::GESTURE_BEGAN, d);
        return;
    }
    if (state() != State::Began && state() != State::Changed) return;
    setState(State::Changed);
    const Point d = minus(at, last_);
    last_ = at;
    // Two samples leapfrog so that older_ stays recent. With an interval of 20 and a start at 0
    // ms, a move at 25 makes the pair 0 and 25, and one at 30 makes it 25 and 30; a release at 35
    // then measures from 25.
    if (ms - older_.ms > static_cast<int64_t>(sampleInterval)) {
        older_ = newer_;
        newer_ = {at, ms};
    }
    send(GestureEvent::GESTURE_CHANGED, d);
}

void PanGesture::released(Point at, int64_t ms) {
    if (state() != State::Began && state() != State::Changed) {
        setState(State::Idle);  // a tap: no pan
        return;
    }
    // Stage units per second since the older sample: 12 units in 40 ms give 300. A finger resting
    // before release lengthens the time and lowers the result; zero elapsed time skips the
    // division.
    const double seconds = static_cast<double>(ms - older_.ms) / 1000.0;
    Point velocity;
    if (seconds > 0) {
        velocity = {(at.x - older_.at.x) / seconds, (at.y - older_.at.y) / seconds};
    }
    setState(State::Ended);
    // When send returns false, the handler's call has already set the state to idle.
    if (send(GestureEvent::GESTURE_ENDED, {}, velocity)) setState(State::Idle);
}

// ---- SwipeGesture -----------------------------------------------------------------------------

void SwipeGesture::pressed(Point at, int64_t ms) {
    press_ = at;
    pressMs_ = ms;
    setState(State::Possible);
}

// Recognition happens during the move, not at release, and Ended then blocks a second report in
// the same press. Too much time fails the whole press, but too little distance or speed leaves it
// possible for a later move.
void SwipeGesture::moved(Point at, int64_t ms) {
    if (state() != State::Possible) return;
    const int64_t elapsed = ms - pressMs_;
    if (elapsed > maxDuration) {
        setState(State::Failed);
        return;
    }
    const Point d = minus(at, press_);
    // The longer axis decides the direction, a tie counting as horizontal; travel on the other
    // axis is left out of the reported offset.
    const bool horizontal = std::abs(d.x) >= std::abs(d.y);
    const double distance = horizontal ? std::abs(d.x) : std::abs(d.y);
    const uint32_t dir = horizontal ? (d.x > 0 ? Right : Left) : (d.y > 0 ? Down : Up);
    if (!(direction & dir) || distance < minOffset) return;
    // Average speed since the press: 60 units in 100 ms give 600 per second. Counting at least 1
    // ms avoids dividing by zero.
    const double speed = distance / static_cast<double>(std::max<int64_t>(elapsed, 1)) * 1000.0;
    if (speed < minVelocity) return;
    setState(State::Ended);
    send(GestureEvent::GESTURE_RECOGNIZED, horizontal ? Point{d.x, 0} : Point{0, d.y});
}

void SwipeGesture::released(Point, int64_t) {
    setState(State::Idle);
}

// ---- DragGesture ------------------------------------------------------------------------------

Point DragGesture::place(Point stagePoint) {
    DisplayObject* t = target();
    if (!t) return stagePoint;
    DisplayObject* parent = t->parent();
    return parent ? parent->globalToLocal(stagePoint) : stagePoint;
}

void DragGesture::pressed(Point at, int64_t) {
    DisplayObject* t = target();
    if (!t) return;
    // Remembers where the target was gripped. A target at x = 100 pressed at 130 keeps 30, so a
    // pointer at 150 puts it at 120 instead of making its origin jump to the pointer.
    grab_ = minus(place(at), Point{t->x(), t->y()});
    last_ = at;
    setState(State::Began);
    send(GestureEvent::GESTURE_BEGAN, {});
}

void DragGesture::moved(Point at, int64_t) {
    DisplayObject* t = target();
    if (!t || (state() != State::Began && state() != State::Changed)) return;
    Point p = minus(place(at), grab_);
    // Limits the target's x and y, not its visible edges, in the parent's space. std::clamp needs
    // low <= high, so the max pins the target to left or top when the bounds are inverted.
    if (bounds) {
        p.x = std::clamp(p.x, bounds->left(), std::max(bounds->left(), bounds->right()));
        p.y = std::clamp(p.y, bounds->top(), std::max(bounds->top(), bounds->bottom()));
    }
    t->setX(p.x);
    t->setY(p.y);
    // The offset is the pointer's step in stage units, reported in full even where the bounds held
    // the target back.
    const Point d = minus(at, last_);
    last_ = at;
    setState(State::Changed);
    send(GestureEvent::GESTURE_CHANGED, d);
}

// The release point does not move the target; it stays where the last move put it.
void DragGesture::released(Point, int64_t) {
    if (state() != State::Began && state() != State::Changed) return;
    setState(State::Ended);
    if (send(GestureEvent::GESTURE_ENDED, {})) setState(State::Idle);
}

}  // namespace rt
