#include "runtime/display/DisplayObject.h"

#include <array>
#include <atomic>
#include <cmath>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/DisplayRegistry.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
// Changes of display objects on any thread, counted for DisplayObject::changedWithinAt.
std::atomic<uint64_t> changes{0};
}  // namespace

void collectSubtree(DisplayObject& root, std::vector<std::shared_ptr<DisplayObject>>& out) {
    size_t start = out.size();
    if (auto self = root.weak_from_this().lock())
        out.push_back(std::move(self));
    else
        return;
    // Breadth-by-index walk: each object appears after its parent.
    for (size_t i = start; i < out.size(); ++i) {
        DisplayObject* o = out[i].get();
        if (o->isContainer()) {
            for (const auto& c : static_cast<DisplayObjectContainer*>(o)->children())
                out.push_back(c);
        } else if (auto* b = o->isButton() ? static_cast<SimpleButton*>(o) : nullptr) {
            const std::shared_ptr<DisplayObject>* looks[] = {&b->upState(), &b->overState(),
                                                             &b->downState(), &b->hitTestState()};
            for (size_t k = 0; k < 4; ++k) {
                const auto& s = *looks[k];
                bool seen = false;
                for (size_t m = 0; m < k; ++m) seen = seen || *looks[m] == s;
                if (s && !seen && s->up_ == b) out.push_back(s);
            }
        }
    }
}

void notify(DisplayObject& obj, std::string_view type) {
    // Most objects placed or removed hear nothing of it: no event is made for no one.
    if (obj.reachesNoListener(false)) return;
    Event e{std::string(type)};
    obj.dispatchEvent(e);
}

namespace {

constexpr std::string_view kTreeTypes[] = {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE,
                                           Event::REMOVED_FROM_STAGE};

// How many display objects of this thread listen for each of kTreeTypes.
std::array<uint32_t, 4>& treeListeners() {
    thread_local std::array<uint32_t, 4> counts{};
    return counts;
}

int treeTypeIndex(std::string_view type) {
    for (int i = 0; i < 4; ++i)
        if (type == kTreeTypes[i]) return i;
    return -1;
}

}  // namespace

DisplayObject::DisplayObject() {
    DisplayRegistry::instance().addObject(this);
}

DisplayObject::~DisplayObject() {
    // A dispatcher being destroyed is not told its listeners went.
    for (size_t i = 0; treeTypes_ && i < 4; ++i) {
        uint32_t& n = treeListeners()[i];
        if ((treeTypes_ >> i) & 1u && n) --n;
    }
    if (mask_) mask_->maskOwner_ = nullptr;
    if (DisplayRegistry::alive()) DisplayRegistry::instance().removeObject(this);
}

bool DisplayObject::anyListensFor(std::string_view type) {
    const int i = treeTypeIndex(type);
    return i < 0 || treeListeners()[static_cast<size_t>(i)] > 0;
}

void DisplayObject::listeningChanged(std::string_view type, bool listening) {
    if (const int i = treeTypeIndex(type); i >= 0) {
        const auto bit = static_cast<uint8_t>(1u << i);
        if (listening != ((treeTypes_ & bit) != 0)) {
            treeTypes_ = static_cast<uint8_t>(treeTypes_ ^ bit);
            uint32_t& n = treeListeners()[static_cast<size_t>(i)];
            n = listening ? n + 1 : (n ? n - 1 : 0);
        }
        return;
    }
    uint8_t bit = 0;
    if (type == Event::ENTER_FRAME) bit = 1;
    if (type == Event::EXIT_FRAME) bit = 2;
    if (!bit) return;
    frameTypes_ = static_cast<uint8_t>(listening ? frameTypes_ | bit : frameTypes_ & ~bit);
    DisplayRegistry::instance().setFrameListener(this, frameTypes_ != 0);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m == mask_ || m.get() == this) return;
    if (mask_) {
        mask_->maskOwner_ = nullptr;
        // Let go, it draws again where it stands (when it stands on the list).
        mask_->markChanged();
    }
    if (m) {
        if (DisplayObject* before = m->maskOwner_) {
            before->mask_.reset();
            before->markChanged();
        }
        m->maskOwner_ = this;
    }
    mask_ = std::move(m);
    markChanged();
}

uint64_t DisplayObject::changeSerial() {
    return changes.load(std::memory_order_relaxed);
}

void DisplayObject::markChanged() {
    markShownChange(this, this);
}

void DisplayObject::markShownChange(const DisplayObject* changed, const DisplayObject* from) {
    // Shown or not, on a stage or off: everything on the way up holds the change (a mask's owner
    // holds its mask), so that a part of the tree hidden or taken off, changed and put back, is
    // not taken for the part drawn before.
    const uint64_t serial = changes.fetch_add(1, std::memory_order_relaxed) + 1;
    if (changed) changed->changedWithinAt_ = serial;
    {
        const DisplayObject* w = from;
        for (int hops = 0; w && hops < 4096; ++hops, w = w->maskOwner_ ? w->maskOwner_ : w->up_)
            w->changedWithinAt_ = serial;
    }
    // Up to the stage: nothing under a hidden or fully clear object shows, so a loading page's
    // spinner turning while the page is hidden draws nothing. A mask clips whether it is shown
    // or not, on the list or off it: its change shows where the object it masks does. The hops
    // are bounded, as a mask may lie inside what it masks.
    constexpr size_t kOwners = 4;
    const DisplayObject* owners[kOwners];
    size_t masked = 0;
    const DisplayObject* o = from;
    for (int hops = 0; o && hops < 4096; ++hops) {
        if (o->maskOwner_) {
            o = o->maskOwner_;
            if (masked < kOwners) owners[masked] = o;
            ++masked;
            continue;
        }
        if (!o->visible_ || o->alpha_ <= 0) return;
        if (o == o->stage_) {
            Stage* stage = o->stage_;
            // Masks within masks beyond a few: the renderer is told to draw everything.
            if (masked > kOwners) {
                stage->noteChange();
                return;
            }
            const uint64_t at = stage->countChange();
            if (changed) changed->changedAt_ = at;
            for (size_t i = 0; i < masked; ++i) owners[i]->changedAt_ = at;
            return;
        }
        o = o->up_;
    }
}

void DisplayObject::uncoverDrawn() {
    if (stage_ && drawRecord_.frame) stage_->uncover(drawRecord_.bounds, drawRecord_.frame);
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    // Shown or hidden, the change shows if its parent does (or, for a mask, its owner).
    markShownChange(this, maskOwner_ ? this : up_);
}

void DisplayObject::setAlpha(double v) {
    if (alpha_ == v) return;
    alpha_ = v;
    markShownChange(this, maskOwner_ ? this : up_);
}

void DisplayObject::setName(std::string_view n) {
    if (name_ == n) return;
    if (up_ && up_->isContainer()) static_cast<const DisplayObjectContainer*>(up_)->forgetNames();
    name_ = std::string(n);
    markChanged();  // a clip's outline shows its name
}

void DisplayObject::setFilters(std::vector<BitmapFilter> f) {
    if (f == filters_) return;
    filters_ = std::move(f);
    markChanged();
}

void DisplayObject::setBlendMode(std::string_view m) {
    if (blendMode_ == m) return;
    blendMode_ = std::string(m);
    markChanged();
}

void DisplayObject::bindMembers(ClassBinder<DisplayObject>& b) {
    b.property("name", &DisplayObject::name, &DisplayObject::setName)
        .property("x", &DisplayObject::x, &DisplayObject::setX)
        .property("y", &DisplayObject::y, &DisplayObject::setY)
        .property("scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX)
        .property("scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY)
        .property("rotation", &DisplayObject::rotation, &DisplayObject::setRotation)
        .property("alpha", &DisplayObject::alpha, &DisplayObject::setAlpha)
        .property("visible", &DisplayObject::visible, &DisplayObject::setVisible)
        .property("width", &DisplayObject::width, &DisplayObject::setWidth)
        .property("height", &DisplayObject::height, &DisplayObject::setHeight)
        .property("cacheAsBitmap", &DisplayObject::cacheAsBitmap, &DisplayObject::setCacheAsBitmap)
        .property("blendMode", &DisplayObject::blendMode, &DisplayObject::setBlendMode)
        .property("mouseX", &DisplayObject::mouseX)
        .property("mouseY", &DisplayObject::mouseY)
        .property("parent", &DisplayObject::parent)
        .property("stage", &DisplayObject::stage)
        .property("root", &DisplayObject::root);
}

DisplayObjectContainer* DisplayObject::parent() const {
    return up_ && up_->isContainer_ ? static_cast<DisplayObjectContainer*>(up_) : nullptr;
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->up_ && o->up_ != stage_) o = o->up_;
    if (o == stage_) return stage_;
    return const_cast<DisplayObject*>(o);
}

EventDispatcher* DisplayObject::eventParent() const {
    return up_;
}

void DisplayObject::setRotation(double deg) {
    if (!std::isfinite(deg)) return;
    deg = std::fmod(deg, 360.0);
    if (deg > 180)
        deg -= 360;
    else if (deg < -180)
        deg += 360;
    changeTo(rotation_, deg);
}

void DisplayObject::setMatrix(const Matrix& m) {
    changeTo(x_, m.tx);
    changeTo(y_, m.ty);
    changeTo(scaleX_, std::sqrt(m.a * m.a + m.b * m.b));
    double sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.a * m.d - m.b * m.c < 0) sy = -sy;
    changeTo(scaleY_, sy);
    changeTo(rotation_, std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846);
}

double DisplayObject::width() const {
    return matrix().applyBounds(localBounds()).width;
}

double DisplayObject::height() const {
    return matrix().applyBounds(localBounds()).height;
}

void DisplayObject::setWidth(double v) {
    double w = localBounds().width;
    if (w <= 0 || !std::isfinite(v)) return;
    changeTo(scaleX_, v / w);
}

void DisplayObject::setHeight(double v) {
    double h = localBounds().height;
    if (h <= 0 || !std::isfinite(v)) return;
    changeTo(scaleY_, v / h);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = up_; p; p = p->up_) m = m.then(p->matrix());
    return m;
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m = concatenatedMatrix();
    if (space) m = m.then(space->concatenatedMatrix().inverted());
    Rectangle local = localBounds();
    if (local.isEmpty()) {
        Point o = m.apply({local.x, local.y});
        return {o.x, o.y, 0, 0};
    }
    return m.applyBounds(local);
}

double DisplayObject::mouseX() const {
    Stage* s = stage_ ? stage_ : Stage::active();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).x : 0;
}

double DisplayObject::mouseY() const {
    Stage* s = stage_ ? stage_ : Stage::active();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).y : 0;
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(nullptr).contains(x, y);
    // Scaled to nothing, it covers no point (its inverse would map every point onto its origin).
    const Matrix m = concatenatedMatrix();
    if (!m.invertible()) return false;
    return hitTestLocal(m.inverted().apply({x, y}), true);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

Rectangle DisplayObject::localBounds() const {
    return {};
}

bool DisplayObject::hitTestLocal(Point, bool) const {
    return false;
}

void DisplayObject::setStageRecursive(Stage* s) {
    // What an object that no shared pointer holds (any more) holds is left as it is, as by the
    // notification walks, which reach only held objects.
    if (weak_from_this().expired()) {
        stage_ = s;
        return;
    }
    // The objects of collectSubtree, by address: nothing runs while the stage is set, so none
    // needs holding, and the walk takes no memory once the thread's list has grown.
    thread_local std::vector<DisplayObject*> todo;
    const size_t base = todo.size();
    todo.push_back(this);
    while (todo.size() > base) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        o->stage_ = s;
        if (o->isContainer()) {
            for (const auto& c : static_cast<DisplayObjectContainer*>(o)->children())
                todo.push_back(c.get());
        } else if (auto* b = o->isButton() ? static_cast<SimpleButton*>(o) : nullptr) {
            const std::shared_ptr<DisplayObject>* looks[] = {&b->upState(), &b->overState(),
                                                             &b->downState(), &b->hitTestState()};
            for (size_t k = 0; k < 4; ++k) {
                const auto& look = *looks[k];
                bool seen = false;
                for (size_t m = 0; m < k; ++m) seen = seen || *looks[m] == look;
                if (look && !seen && look->up_ == b) todo.push_back(look.get());
            }
        }
    }
}

bool InteractiveObject::requestSoftKeyboard() {
    Stage* s = stage();
    if (!s) return false;
    s->setFocus(this);
    if (!needsSoftKeyboard_) return false;
    s->keyboardRequested_ = true;
    return true;
}

void InteractiveObject::bindMembers(ClassBinder<InteractiveObject>& b) {
    b.property("mouseEnabled", &InteractiveObject::mouseEnabled,
               &InteractiveObject::setMouseEnabled)
        .property("doubleClickEnabled", &InteractiveObject::doubleClickEnabled,
                  &InteractiveObject::setDoubleClickEnabled)
        .property("tabEnabled", &InteractiveObject::tabEnabled, &InteractiveObject::setTabEnabled)
        .property("tabIndex", &InteractiveObject::tabIndex, &InteractiveObject::setTabIndex)
        .property("needsSoftKeyboard", &InteractiveObject::needsSoftKeyboard,
                  &InteractiveObject::setNeedsSoftKeyboard)
        .method("requestSoftKeyboard", &InteractiveObject::requestSoftKeyboard);
}

}  // namespace rt
