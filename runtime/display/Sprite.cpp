/*
 * Adds dragging to a container and joins its own drawing with its children for bounds and hit
 * tests. startDrag records the sprite in the stage's dragging_ slot, the stage calls dragTo on
 * pointer moves, and stopDrag clears both sides.
 */
#include "runtime/display/Sprite.h"

#include <algorithm>

#include "runtime/display/Stage.h"

namespace rt {

Sprite::~Sprite() = default;

void Sprite::bindMembers(ClassBinder<Sprite>& b) {
    b.property("buttonMode", &Sprite::buttonMode, &Sprite::setButtonMode)
        .property("useHandCursor", &Sprite::useHandCursor, &Sprite::setUseHandCursor)
        .method("stopDrag", &Sprite::stopDrag)
        .variadic("startDrag", [](Sprite& s, const Args& a) {
            bool lock = !a.empty() && a[0].toBool();
            std::optional<Rectangle> r;
            // The rectangle counts only when all four numbers follow the lock flag; with fewer
            // arguments the drag is unbounded.
            if (a.size() >= 5)
                r = Rectangle{a[1].toDouble(), a[2].toDouble(), a[3].toDouble(), a[4].toDouble()};
            s.startDrag(lock, r);
            return Value();
        });
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    Stage* s = stage();
    if (!s) return;
    if (auto other = s->dragging_.lock(); other && other.get() != this) other->stopDrag();
    dragging_ = true;
    dragBounds_ = bounds;
    Point local = parent() ? parent()->globalToLocal({s->pointerX(), s->pointerY()})
                           : Point{s->pointerX(), s->pointerY()};
    // The offset keeps the grabbed spot under the pointer: a sprite at x 50 grabbed at 60 gets
    // -10, so a pointer at 75 puts it at 65.
    dragOffset_ = lockCenter ? Point{0, 0} : Point{x() - local.x, y() - local.y};
    s->dragging_ = std::static_pointer_cast<Sprite>(shared_from_this());
}

void Sprite::stopDrag() {
    if (!dragging_) return;
    dragging_ = false;
    if (Stage* s = stage(); s && s->dragging_.lock().get() == this) s->dragging_.reset();
}

void Sprite::dragTo(Point stagePoint) {
    if (!dragging_) return;
    Point local = parent() ? parent()->globalToLocal(stagePoint) : stagePoint;
    double nx = local.x + dragOffset_.x, ny = local.y + dragOffset_.y;
    if (dragBounds_) {
        const Rectangle& r = *dragBounds_;
        // std::clamp needs low <= high, and a negative width swaps the edges: x 100 with width -40
        // gives 60 to 100.
        nx = std::clamp(nx, std::min(r.x, r.right()), std::max(r.x, r.right()));
        ny = std::clamp(ny, std::min(r.y, r.bottom()), std::max(r.y, r.bottom()));
    }
    setX(nx);
    setY(ny);
}

Rectangle Sprite::localBounds() const {
    Rectangle own = graphics_.bounds();
    return own.unite(DisplayObjectContainer::localBounds());
}

bool Sprite::hitTestLocal(Point local, bool shapeFlag) const {
    if (graphics_.hitTest(local, shapeFlag)) return true;
    return DisplayObjectContainer::hitTestLocal(local, shapeFlag);
}

}  // namespace rt
