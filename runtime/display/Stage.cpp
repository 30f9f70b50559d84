/*
 * Turns pointer, touch, key, orientation and frame input into events for the display tree. Pointer
 * input is hit-tested from the topmost child down, and the event goes to the target found or, when
 * there is none, to the stage itself; moves and presses first let updateOver settle what the
 * pointer is over. The primary touch also drives this pointer path. over_, pressed_, focus_,
 * dragging_ and lastClick_ are held weakly and locked on use, since a listener may drop the
 * objects they name. Frames come from the event loop through pulse, which works only for the stage
 * registered as active.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayRegistry.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"

namespace rt {

namespace {

bool isKnownOrientation(std::string_view o) {
    return o == StageOrientation::DEFAULT || o == StageOrientation::ROTATED_LEFT ||
           o == StageOrientation::ROTATED_RIGHT || o == StageOrientation::UPSIDE_DOWN;
}

bool isSideways(std::string_view o) {
    return o == StageOrientation::ROTATED_LEFT || o == StageOrientation::ROTATED_RIGHT;
}

// Gives null, not an exception, for an object no shared_ptr owns; weak_from_this allows that where
// shared_from_this would throw.
template <class T>
std::shared_ptr<T> lockOf(T* o) {
    if (!o) return nullptr;
    return std::static_pointer_cast<T>(o->weak_from_this().lock());
}

std::shared_ptr<InteractiveObject> lockInteractive(InteractiveObject* o) {
    if (!o) return nullptr;
    return std::static_pointer_cast<InteractiveObject>(o->weak_from_this().lock());
}

}  // namespace

Stage::Stage(int32_t width, int32_t height, EventLoop* loop)
    : loop_(loop ? loop : &EventLoop::current()), width_(width), height_(height) {
    stage_ = this;
    auto& r = DisplayRegistry::instance();
    previousActive_ = r.activeStage;
    r.activeStage = this;
    frameHandler_ = loop_->addFrameHandler([this] { pulse(); }, this);
}

Stage::~Stage() {
    // The handler's lambda holds this, so it has to be gone before the stage is.
    loop_->removeFrameHandler(frameHandler_);
    auto& r = DisplayRegistry::instance();
    if (r.activeStage == this) r.activeStage = previousActive_;
    // Children leave with the stage; they must not point at it any more.
    for (const auto& c : children()) c->setStageRecursive(nullptr);
}

Stage* Stage::active() {
    return DisplayRegistry::instance().activeStage;
}

void Stage::bindMembers(ClassBinder<Stage>& b) {
    // orientation, deviceOrientation and aspectRatio are bound without a setter; orientation and
    // aspect ratio change through the two methods at the end, which apply their own checks.
    b.property("stageWidth", &Stage::stageWidth, &Stage::setStageWidth)
        .property("stageHeight", &Stage::stageHeight, &Stage::setStageHeight)
        .property("frameRate", &Stage::frameRate, &Stage::setFrameRate)
        .property("scaleMode", &Stage::scaleMode, &Stage::setScaleMode)
        .property("align", &Stage::align, &Stage::setAlign)
        .property("quality", &Stage::quality, &Stage::setQuality)
        .property("displayState", &Stage::displayState, &Stage::setDisplayState)
        .property("orientation", &Stage::orientation)
        .property("deviceOrientation", &Stage::deviceOrientation)
        .property("autoOrients", &Stage::autoOrients, &Stage::setAutoOrients)
        .property("aspectRatio", &Stage::aspectRatio)
        .method("setOrientation", &Stage::setOrientation)
        .method("setAspectRatio", &Stage::setAspectRatio);
}

// ---- screen ------------------------------------------------------------------------------------

void Stage::setStageSize(int32_t width, int32_t height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    noteChange();
    Event e{std::string(Event::RESIZE)};
    dispatchEvent(e);
}

uint64_t Stage::changeCount() const {
    // Pictures do not know who shows them: any pixel written counts for every stage.
    return changes_ + BitmapData::pixelChanges();
}

void Stage::uncover(const Rectangle& bounds, uint64_t frame) {
    if (frame != lastDrawnFrame_) return;  // not drawn in the frame on screen
    // Past a few hundred areas the whole frame is as cheap to draw.
    if (uncovered_.size() >= 256) {
        uncovered_.clear();
        noteChange();
        return;
    }
    uncovered_.push_back({bounds, frame});
}

std::vector<Stage::Uncovered> Stage::takeUncovered(uint64_t drawnFrame) const {
    std::vector<Uncovered> out;
    // The swap empties the list for the next frame, and the stored number is what uncover compares
    // with, so areas last drawn in an older frame are ignored.
    out.swap(uncovered_);
    lastDrawnFrame_ = drawnFrame;
    return out;
}

double Stage::frameRate() const {
    return loop_->frameRate();
}

void Stage::setFrameRate(double fps) {
    // Zero, negative and NaN rates are ignored; 5000 becomes 1000.
    if (fps > 0) loop_->setFrameRate(std::clamp(fps, 0.01, 1000.0));
}

bool Stage::setOrientation(std::string_view orientation) {
    if (!isKnownOrientation(orientation)) return false;
    std::string after(orientation);
    StageOrientationEvent changing(std::string(StageOrientationEvent::ORIENTATION_CHANGING),
                                   orientation_, after);
    // A false result from the changing event refuses the turn. Asking for the orientation already
    // set still sends this event; if it is not refused, turnTo does nothing and the result is
    // true.
    if (!dispatchEvent(changing)) return false;
    turnTo(after);
    return true;
}

void Stage::turnTo(const std::string& after) {
    std::string before = orientation_;
    if (before == after) return;
    orientation_ = after;
    // Only a quarter turn swaps the sides: 800 by 600 becomes 600 by 800 between default and
    // rotated left, while default to upside down keeps the size. RESIZE therefore goes out before
    // ORIENTATION_CHANGE, with orientation_ already new.
    if (isSideways(before) != isSideways(after)) setStageSize(height_, width_);
    StageOrientationEvent change(std::string(StageOrientationEvent::ORIENTATION_CHANGE), before,
                                 after);
    dispatchEvent(change);
}

void Stage::deviceTurned(std::string_view orientation) {
    deviceOrientation_ = std::string(orientation);
    if (!autoOrients_ || !isKnownOrientation(orientation)) return;
    // A fixed aspect ratio admits only the orientations that keep it.
    bool landscapeNow = width_ > height_;
    // For example, an 800 by 600 stage at default asked for rotated left flips, would be portrait,
    // and is refused when the ratio is landscape.
    bool flips = isSideways(orientation) != isSideways(orientation_);
    bool wouldBeLandscape = flips ? !landscapeNow : landscapeNow;
    if (aspectRatio_ == StageAspectRatio::LANDSCAPE && !wouldBeLandscape) return;
    if (aspectRatio_ == StageAspectRatio::PORTRAIT && wouldBeLandscape) return;
    setOrientation(orientation);
}

void Stage::setAspectRatio(std::string_view ratio) {
    aspectRatio_ = std::string(ratio);
    bool landscape = width_ > height_;
    // A square stage is left alone for either ratio. Otherwise turnTo is called directly, so no
    // ORIENTATION_CHANGING is sent and listeners cannot refuse. A stage already sideways goes back
    // to default, any other turns right.
    if ((ratio == StageAspectRatio::LANDSCAPE && !landscape && width_ != height_) ||
        (ratio == StageAspectRatio::PORTRAIT && landscape)) {
        turnTo(isSideways(orientation_) ? std::string(StageOrientation::DEFAULT)
                                        : std::string(StageOrientation::ROTATED_RIGHT));
    }
}

Rectangle Stage::localBounds() const {
    return DisplayObjectContainer::localBounds();
}

bool Stage::hitTestLocal(Point local, bool shapeFlag) const {
    return DisplayObjectContainer::hitTestLocal(local, shapeFlag);
}

// ---- focus and soft keyboard -------------------------------------------------------------------

void Stage::setFocus(InteractiveObject* obj) {
    auto old = focus_.lock();
    if (old.get() == obj) return;
    auto next = lockInteractive(obj);
    if (obj && (!next || obj->stage() != this)) return;  // only objects on this stage take focus
    // The new focus is stored before any event, so a FOCUS_OUT listener that moves the focus again
    // wins: the check further down then skips FOCUS_IN for next.
    focus_ = next;
    noteChange();  // the caret moves with the focus
    if (!next) keyboardRequested_ = false;
    if (old) {
        FocusEvent out(std::string(FocusEvent::FOCUS_OUT), next.get());
        old->dispatchEvent(out);
    }
    if (next && focus_.lock() == next) {
        FocusEvent in(std::string(FocusEvent::FOCUS_IN), old.get());
        next->dispatchEvent(in);
    }
}

void Stage::softKeyboardActivate(const Rectangle& rect) {
    keyboardRect_ = rect;
    keyboardRequested_ = false;
    SoftKeyboardEvent e(std::string(SoftKeyboardEvent::ACTIVATE), rect);
    if (auto f = focus_.lock(); f && f->stage() == this)
        f->dispatchEvent(e);
    else
        dispatchEvent(e);
}

void Stage::softKeyboardDeactivate() {
    keyboardRect_ = {};
    keyboardRequested_ = false;
    SoftKeyboardEvent e(std::string(SoftKeyboardEvent::DEACTIVATE), {});
    if (auto f = focus_.lock(); f && f->stage() == this)
        f->dispatchEvent(e);
    else
        dispatchEvent(e);
}

// ---- hit testing -------------------------------------------------------------------------------

// Finds the input target under a stage point in obj's subtree. `hit` tells whether anything of
// the subtree covers the point; the result is null when what covers it takes no input itself (the
// nearest interactive ancestor then takes it). Objects that take no input let the point through.
InteractiveObject* Stage::findTarget(DisplayObject& obj, const Matrix& toStage, Point stagePt,
                                     bool& hit) {
    hit = false;
    // Scaled to nothing, it covers no point (its inverse would map every point onto its origin).
    // A mask is not hit itself: the point reaches what lies under it.
    if (!obj.visible() || obj.isMask() || !toStage.invertible()) return nullptr;
    if (const auto& m = obj.mask(); m && !m->hitTestPoint(stagePt.x, stagePt.y, true))
        return nullptr;
    Point local = toStage.inverted().apply(stagePt);

    if (!obj.isInteractive()) {
        hit = obj.hitTestLocal(local, true);
        return nullptr;
    }
    auto& io = static_cast<InteractiveObject&>(obj);
    if (!obj.isContainer()) {
        // A leaf with the mouse switched off leaves hit false, so the point goes on to what lies
        // beneath.
        if (!io.mouseEnabled() || !obj.hitTestLocal(local, true)) return nullptr;
        hit = true;
        return &io;
    }

    auto& c = static_cast<DisplayObjectContainer&>(obj);
    auto* sprite = dynamic_cast<Sprite*>(&c);
    if (sprite && sprite->hitArea()) {
        const auto& area = sprite->hitArea();
        // With a hit area set, a point outside it misses the children too, even one drawn right
        // under the pointer.
        if (!area->hitTestPoint(stagePt.x, stagePt.y, true)) return nullptr;
    }
    // Sets hit only when the container takes input; otherwise the caller sees a miss and keeps
    // looking.
    auto self = [&]() -> InteractiveObject* {
        if (!io.mouseEnabled()) return nullptr;
        hit = true;
        return &io;
    };
    const auto& kids = c.children();
    // Later children lie on top, so the walk runs from the end; i-- > 0 keeps the unsigned index
    // from wrapping.
    for (size_t i = kids.size(); i-- > 0;) {
        DisplayObject& k = *kids[i];
        bool kidHit = false;
        InteractiveObject* t = findTarget(k, k.matrix().then(toStage), stagePt, kidHit);
        if (!kidHit) continue;
        // With mouseChildren off, a button hit inside gives way to its container. The same happens
        // for a child that covers the point but takes no input, such as a Shape.
        if (t && c.mouseChildren()) {
            hit = true;
            return t;
        }
        if (InteractiveObject* s = self()) return s;
        // This container takes no input: what lies below may.
    }
    // The point has already passed the hit area test, so having one is enough here; without one,
    // the sprite's own drawing decides. A container with neither becomes a target only through its
    // children.
    if (sprite && (sprite->hitArea() || sprite->graphics().hitTest(local, true))) return self();
    return nullptr;
}

InteractiveObject* Stage::hitTarget(double x, double y) {
    bool hit = false;
    const auto& kids = children();
    for (size_t i = kids.size(); i-- > 0;) {
        // The walk starts with the children's own matrices, so x and y are in the stage's space. A
        // Shape placed straight on the stage gives a hit but no target, and the search goes on
        // below it.
        DisplayObject& k = *kids[i];
        InteractiveObject* t = findTarget(k, k.matrix(), {x, y}, hit);
        if (hit && t) return t;
    }
    return nullptr;
}

// A null result means the stage: the dispatch methods send to this when the target is null. The
// shared_ptr keeps the target alive while listeners run.
std::shared_ptr<InteractiveObject> Stage::targetOrStage(InteractiveObject* t) {
    if (t) {
        if (auto s = lockInteractive(t)) return s;
    }
    return nullptr;
}

// ---- pointer input -----------------------------------------------------------------------------

void Stage::dispatchPointer(std::string_view type, InteractiveObject* target, Point p,
                            int32_t delta) {
    // Roll events do not bubble because updateOver sends them to each object entered or left.
    bool bubbles = type != MouseEvent::ROLL_OVER && type != MouseEvent::ROLL_OUT;
    MouseEvent e(std::string(type), bubbles, false);
    e.stageX = p.x;
    e.stageY = p.y;
    e.buttonDown = buttonDown_;
    e.delta = delta;
    EventDispatcher* to = target ? static_cast<EventDispatcher*>(target) : this;
    Point local = target ? target->globalToLocal(p) : p;
    e.localX = local.x;
    e.localY = local.y;
    to->dispatchEvent(e);
}

void Stage::updateOver(InteractiveObject* target, Point p) {
    auto oldTarget = over_.lock();
    if (oldTarget.get() == target) return;
    std::vector<std::shared_ptr<InteractiveObject>> oldChain;
    for (auto& w : overChain_)
        if (auto s = w.lock()) oldChain.push_back(s);
    std::vector<std::shared_ptr<InteractiveObject>> newChain;
    for (DisplayObject* o = target; o && o != this; o = o->parent()) {
        if (o->isInteractive()) {
            if (auto s = lockInteractive(static_cast<InteractiveObject*>(o))) newChain.push_back(s);
        }
    }
    auto newTarget = lockInteractive(target);
    // Stored before any event goes out, so a listener that causes another pointer move starts from
    // the new state.
    over_ = newTarget;
    overChain_.assign(newChain.begin(), newChain.end());

    // Moving from A to B inside the same parent P sends out and roll-out to A, then over and
    // roll-over to B; P is in both chains and gets no roll event.
    auto inChain = [](const auto& chain, const InteractiveObject* o) {
        return std::any_of(chain.begin(), chain.end(), [o](const auto& s) { return s.get() == o; });
    };
    auto pressedNow = pressed_.lock();
    if (oldTarget) {
        if (auto* b = dynamic_cast<SimpleButton*>(oldTarget.get()))
            b->setLook(SimpleButton::Look::Up);
        MouseEvent out(std::string(MouseEvent::MOUSE_OUT), true, false);
        out.stageX = p.x;
        out.stageY = p.y;
        Point l = oldTarget->globalToLocal(p);
        out.localX = l.x;
        out.localY = l.y;
        out.relatedObject = newTarget.get();
        out.buttonDown = buttonDown_;
        oldTarget->dispatchEvent(out);
        for (auto& o : oldChain)
            if (!inChain(newChain, o.get())) dispatchPointer(MouseEvent::ROLL_OUT, o.get(), p);
    }
    if (newTarget) {
        if (auto* b = dynamic_cast<SimpleButton*>(newTarget.get())) {
            // A pressed button shows Down again when the pointer comes back to it. While another
            // object is held, this one stays Up; with no object held it shows Over.
            bool down = buttonDown_ && pressedNow == newTarget;
            b->setLook(down ? SimpleButton::Look::Down
                            : (buttonDown_ && pressedNow ? SimpleButton::Look::Up
                                                         : SimpleButton::Look::Over));
        }
        MouseEvent in(std::string(MouseEvent::MOUSE_OVER), true, false);
        in.stageX = p.x;
        in.stageY = p.y;
        Point l = newTarget->globalToLocal(p);
        in.localX = l.x;
        in.localY = l.y;
        in.relatedObject = oldTarget.get();
        in.buttonDown = buttonDown_;
        newTarget->dispatchEvent(in);
        // Entered objects are told from the outermost in, the reverse of the roll-out order.
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
            if (!inChain(oldChain, it->get())) dispatchPointer(MouseEvent::ROLL_OVER, it->get(), p);
    }
}

void Stage::moveTo(Point p) {
    pointer_ = p;
    // The drag comes first so that the hit test sees the sprite where it now is.
    if (auto d = dragging_.lock()) d->dragTo(p);
    auto target = targetOrStage(hitTarget(p.x, p.y));
    updateOver(target.get(), p);
    dispatchPointer(MouseEvent::MOUSE_MOVE, target.get(), p);
}

void Stage::pressAt(Point p) {
    pointer_ = p;
    auto target = targetOrStage(hitTarget(p.x, p.y));
    // Runs before buttonDown_ is set, so over and out events caused by the press itself carry the
    // button state from before it. The Down look is set afterwards and replaces the Over look a
    // button may get here.
    updateOver(target.get(), p);
    buttonDown_ = true;
    pressed_ = target;
    if (auto* b = dynamic_cast<SimpleButton*>(target.get())) b->setLook(SimpleButton::Look::Down);
    // A press moves the focus to an object that takes it, and away from any other.
    InteractiveObject* focusTo = nullptr;
    for (DisplayObject* o = target.get(); o && o != this; o = o->parent()) {
        if (o->isInteractive() && static_cast<InteractiveObject*>(o)->takesFocusOnPress()) {
            focusTo = static_cast<InteractiveObject*>(o);
            break;
        }
    }
    // The focus has moved by the time MOUSE_DOWN is sent; a press that finds no object to take it
    // clears it.
    setFocus(focusTo);
    dispatchPointer(MouseEvent::MOUSE_DOWN, target.get(), p);
}

void Stage::releaseAt(Point p) {
    pointer_ = p;
    auto target = targetOrStage(hitTarget(p.x, p.y));
    auto pressed = pressed_.lock();
    bool wasPressed = buttonDown_;
    // Cleared before MOUSE_UP, which therefore reports the button as up; the old values were
    // copied above because the click decision needs them.
    buttonDown_ = false;
    pressed_.reset();
    if (auto* b = dynamic_cast<SimpleButton*>(pressed.get()))
        b->setLook(pressed == target ? SimpleButton::Look::Over : SimpleButton::Look::Up);
    dispatchPointer(MouseEvent::MOUSE_UP, target.get(), p);
    if (!wasPressed) return;
    if (pressed && pressed == target) {
        dispatchClick(target.get(), p);
    } else if (!pressed && !target) {
        dispatchClick(nullptr, p);  // pressed and released on the bare stage
    } else if (pressed) {
        // Released on a descendant of the pressed container, the press counts neither as a click
        // nor as released outside.
        bool inside = pressed->isContainer() && target &&
                      static_cast<DisplayObjectContainer*>(pressed.get())->contains(target.get());
        if (!inside) dispatchPointer(MouseEvent::RELEASE_OUTSIDE, pressed.get(), p);
    }
}

void Stage::dispatchClick(InteractiveObject* target, Point p) {
    InteractiveObject* to = target ? target : this;
    const int64_t now = loop_->getTimer();
    auto last = lastClick_.lock();
    // The second click within kDoubleClickMs on the same object is sent as DOUBLE_CLICK in place
    // of CLICK, and only when doubleClickEnabled is set. Three quick clicks give CLICK,
    // DOUBLE_CLICK, CLICK.
    if (to->doubleClickEnabled() && last.get() == to && now - lastClickMs_ <= kDoubleClickMs) {
        lastClick_.reset();  // a third click starts a new pair
        dispatchPointer(MouseEvent::DOUBLE_CLICK, target, p);
        return;
    }
    lastClick_ = lockInteractive(to);
    lastClickMs_ = now;
    dispatchPointer(MouseEvent::CLICK, target, p);
}

void Stage::mouseMove(double x, double y) {
    moveTo({x, y});
}
void Stage::mouseDown(double x, double y) {
    pressAt({x, y});
}
void Stage::mouseUp(double x, double y) {
    releaseAt({x, y});
}

void Stage::click(double x, double y) {
    // releaseAt tests the point anew, so a MOUSE_DOWN listener that moves the target away turns
    // this into a release without CLICK.
    pressAt({x, y});
    releaseAt({x, y});
}

void Stage::mouseWheel(double x, double y, int32_t delta) {
    pointer_ = {x, y};
    auto target = targetOrStage(hitTarget(x, y));
    dispatchPointer(MouseEvent::MOUSE_WHEEL, target.get(), {x, y}, delta);
}

// ---- touch input -------------------------------------------------------------------------------

void Stage::dispatchTouch(std::string_view type, InteractiveObject* target, int32_t id, Point p) {
    TouchEvent e(std::string(type), true, false);
    e.touchPointID = id;
    // Compares with primaryTouch_, so touchBegin sets it before sending and touchEnd clears it
    // after.
    e.isPrimaryTouchPoint = id == primaryTouch_;
    e.stageX = p.x;
    e.stageY = p.y;
    Point local = target ? target->globalToLocal(p) : p;
    e.localX = local.x;
    e.localY = local.y;
    EventDispatcher* to = target ? static_cast<EventDispatcher*>(target) : this;
    to->dispatchEvent(e);
}

void Stage::touchBegin(int32_t id, double x, double y) {
    Point p{x, y};
    // A negative primaryTouch_ means none, so ids have to be zero or more. If touch 3 begins, then
    // 4, and 3 ends, 4 does not take over; the next touch to begin becomes primary.
    if (primaryTouch_ < 0) primaryTouch_ = id;
    bool primary = id == primaryTouch_;
    auto target = targetOrStage(hitTarget(x, y));
    // Recorded in every input mode, as touchMove and touchEnd ignore ids they do not find here.
    touches_[id] = target;
    if (inputMode_ == MultitouchInputMode::TOUCH_POINT)
        dispatchTouch(TouchEvent::TOUCH_BEGIN, target.get(), id, p);
    if (primary) pressAt(p);
}

void Stage::touchMove(int32_t id, double x, double y) {
    Point p{x, y};
    if (!touches_.count(id)) return;
    if (inputMode_ == MultitouchInputMode::TOUCH_POINT) {
        auto target = targetOrStage(hitTarget(x, y));
        dispatchTouch(TouchEvent::TOUCH_MOVE, target.get(), id, p);
    }
    if (id == primaryTouch_) moveTo(p);
}

void Stage::touchEnd(int32_t id, double x, double y) {
    Point p{x, y};
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    auto began = it->second.lock();
    bool beganOnStage = it->second.expired() && !began;
    touches_.erase(it);
    if (inputMode_ == MultitouchInputMode::TOUCH_POINT) {
        auto target = targetOrStage(hitTarget(x, y));
        dispatchTouch(TouchEvent::TOUCH_END, target.get(), id, p);
        if (target == began && (target || beganOnStage))
            dispatchTouch(TouchEvent::TOUCH_TAP, target.get(), id, p);
    }
    if (id == primaryTouch_) {
        releaseAt(p);
        primaryTouch_ = -1;
    }
}

// ---- keys --------------------------------------------------------------------------------------

bool Stage::keyDown(uint32_t keyCode, uint32_t charCode) {
    KeyboardEvent e(std::string(KeyboardEvent::KEY_DOWN), keyCode, charCode);
    auto f = focus_.lock();
    // Keys go to the stage when the focused object has left it, even though focus_ may still name
    // that object.
    EventDispatcher* to = f && f->stage() == this ? static_cast<EventDispatcher*>(f.get()) : this;
    return to->dispatchEvent(e);
}

bool Stage::keyUp(uint32_t keyCode, uint32_t charCode) {
    KeyboardEvent e(std::string(KeyboardEvent::KEY_UP), keyCode, charCode);
    auto f = focus_.lock();
    EventDispatcher* to = f && f->stage() == this ? static_cast<EventDispatcher*>(f.get()) : this;
    return to->dispatchEvent(e);
}

// ---- frames ------------------------------------------------------------------------------------

void Stage::pulse() {
    auto& r = DisplayRegistry::instance();
    if (r.activeStage != this) return;  // another stage drives the frames
    ++pulses_;
    ++r.pulse;
    auto runPending = [&] {
        // Loops until nothing is pending, so clips that a script adds to the pending list are run
        // in the same pass.
        while (MovieClip* c = r.takePending()) {
            auto keep = lockOf<DisplayObject>(c);
            loop_->invoke("frame script", [c] { c->runPendingEntry(); });
        }
    };

    // 1. clips made since the last pulse show their first frame; playing clips move on
    runPending();
    // Scripts may start, stop or remove clips, so the walk goes over owning copies and not the
    // registry's live list. A clip that starts playing during the walk is not part of it.
    std::vector<std::shared_ptr<DisplayObject>> clips;
    clips.reserve(r.playing().size());
    for (MovieClip* c : r.playing())
        if (auto s = c->weak_from_this().lock()) clips.push_back(std::move(s));
    for (auto& c : clips) {
        auto* clip = static_cast<MovieClip*>(c.get());
        loop_->invoke("frame script", [clip] { clip->advanceFrame(); });
    }
    runPending();  // children that entered with the new frames

    // 2. the broadcasts, to a snapshot of the listeners: the registry holds only objects that
    // listen for a frame event, so an idle screen of many objects costs only its few listeners
    auto broadcast = [&](std::string_view type) {
        std::vector<std::shared_ptr<DisplayObject>> to;
        for (DisplayObject* o : r.frameListeners()) {
            if (o != this && o->hasEventListener(type)) {
                if (auto s = o->weak_from_this().lock()) to.push_back(std::move(s));
            }
        }
        // The calls hold only addresses, small enough for std::function to keep without memory.
        if (hasEventListener(type)) {
            // The lambdas hold type and the object by address, so invoke has to run them before it
            // returns.
            loop_->invoke(type, [this, &type] { notify(*this, type); });
        }
        for (auto& o : to) {
            DisplayObject* obj = o.get();
            loop_->invoke(type, [obj, &type] { notify(*obj, type); });
        }
    };
    broadcast(Event::ENTER_FRAME);
    // Takes a new snapshot, so an object that began listening for it during ENTER_FRAME still gets
    // this one.
    broadcast(Event::EXIT_FRAME);
}

}  // namespace rt
