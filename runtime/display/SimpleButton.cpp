/*
 * Keeps up to four display objects as the looks of a button and measures and hit-tests through
 * them. The constructor and the look setters go through replaceState, which unlinks an old look
 * that no other slot holds and then adopts the new one. The Stage drives setLook from its pointer
 * handling; currentState turns that choice into an object, which localBounds uses and hitTestLocal
 * falls back on.
 */
#include "runtime/display/SimpleButton.h"

#include "runtime/display/Stage.h"

namespace rt {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> upState,
                           std::shared_ptr<DisplayObject> overState,
                           std::shared_ptr<DisplayObject> downState,
                           std::shared_ptr<DisplayObject> hitTestState) {
    isButton_ = true;
    replaceState(up_, std::move(upState));
    replaceState(over_, std::move(overState));
    replaceState(down_, std::move(downState));
    replaceState(hit_, std::move(hitTestState));
}

SimpleButton::~SimpleButton() {
    for (auto* s : {&up_, &over_, &down_, &hit_}) release(*s);
}

void SimpleButton::bindMembers(ClassBinder<SimpleButton>& b) {
    b.property("enabled", &SimpleButton::enabled, &SimpleButton::setEnabled)
        .property("useHandCursor", &SimpleButton::useHandCursor, &SimpleButton::setUseHandCursor)
        .property("trackAsMenu", &SimpleButton::trackAsMenu, &SimpleButton::setTrackAsMenu)
        .property("upState", &SimpleButton::upState)
        .property("overState", &SimpleButton::overState)
        .property("downState", &SimpleButton::downState)
        .property("hitTestState", &SimpleButton::hitTestState);
}

void SimpleButton::adopt(const std::shared_ptr<DisplayObject>& s) {
    if (!s || s->up_) return;  // a look already placed elsewhere keeps its place
    // This up_ is the DisplayObject field that points to the owner; the button's own up_, which
    // holds the up look, hides it inside this class.
    s->up_ = this;
    s->setStageRecursive(stage());
}

void SimpleButton::release(const std::shared_ptr<DisplayObject>& s) {
    if (!s || s->up_ != this) return;
    for (auto* other : {&up_, &over_, &down_, &hit_}) {
        if (*other == s && other != &s) return;  // still used as another look
    }
    s->up_ = nullptr;
    s->setStageRecursive(nullptr);
}

void SimpleButton::replaceState(std::shared_ptr<DisplayObject>& slot,
                                std::shared_ptr<DisplayObject> s) {
    std::shared_ptr<DisplayObject> old = std::move(slot);
    slot = std::move(s);
    if (old != slot) markChanged();
    if (old && old != slot) {
        // The slot already holds the new look here, so only the other uses count: with A as both
        // up and over, setting up to B leaves A linked to the button because over_ still holds it.
        bool stillUsed = old == up_ || old == over_ || old == down_ || old == hit_;
        if (!stillUsed && old->up_ == this) {
            old->up_ = nullptr;
            old->setStageRecursive(nullptr);
        }
    }
    adopt(slot);
}

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> s) {
    replaceState(up_, std::move(s));
}
void SimpleButton::setOverState(std::shared_ptr<DisplayObject> s) {
    replaceState(over_, std::move(s));
}
void SimpleButton::setDownState(std::shared_ptr<DisplayObject> s) {
    replaceState(down_, std::move(s));
}
void SimpleButton::setHitTestState(std::shared_ptr<DisplayObject> s) {
    replaceState(hit_, std::move(s));
}

std::shared_ptr<DisplayObject> SimpleButton::currentState() const {
    // A missing look falls back from down to over, then to up. With only up and down set,
    // Look::Over shows up_.
    switch (look_) {
        case Look::Over:
            return over_ ? over_ : up_;
        case Look::Down:
            return down_ ? down_ : (over_ ? over_ : up_);
        default:
            return up_;
    }
}

void SimpleButton::setEnabled(bool v) {
    enabled_ = v;
    if (!v) setLook(Look::Up);
}

void SimpleButton::setLook(Look l) {
    const Look next = enabled_ ? l : Look::Up;
    if (next == look_) return;
    look_ = next;
    markChanged();
}

Rectangle SimpleButton::localBounds() const {
    auto s = currentState();
    if (!s) return {};
    Rectangle b = s->localBounds();
    // The matrix takes the look's bounds into the button's space: 0 to 10 in a look moved by 5
    // comes out as 5 to 15. Empty bounds stay a plain empty rectangle.
    return b.isEmpty() ? Rectangle{} : s->matrix().applyBounds(b);
}

bool SimpleButton::hitTestLocal(Point local, bool shapeFlag) const {
    // Without a hit look, presses land where the shown look is, so the active area can change with
    // the look.
    const auto& s = hit_ ? hit_ : currentState();
    if (!s) return false;
    return s->hitTestLocal(s->matrix().inverted().apply(local), shapeFlag);
}

std::string SimpleButton::describe() const {
    std::string out = look_ == Look::Up     ? "look=up"
                      : look_ == Look::Over ? "look=over"
                                            : "look=down";
    if (!enabled_) out += " disabled";
    return out;
}

}  // namespace rt
