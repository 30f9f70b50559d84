/*
 * Keeps a container's ordered child list in step with each child's up_ and stage_ links. The add
 * methods end in insertChild, which links the child before its listeners hear of it; the remove
 * methods end in removeChild, which tells listeners first and unlinks afterwards. Listeners may
 * change the tree while they run, so code after a dispatch checks the links again. Moves within
 * the list only reorder it and send no events. Lookup by name scans the list or uses a hash index
 * of child positions, which is why changes to the list call forgetNames.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/display/DisplayRegistry.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/NameHash.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/Error.h"

namespace rt {

namespace {

[[noreturn]] void notAChild() {
    throw Error(errors::kArgumentError, "ArgumentError",
                "The supplied DisplayObject must be a child of the caller.");
}

[[noreturn]] void outOfRange() {
    throw Error(2006, "RangeError", "The supplied index is out of bounds.");
}

// "added" goes to the moved object (and bubbles); "addedToStage" to every object of its subtree,
// parent first, when it arrived on a stage.
void notifyAdded(DisplayObject& child) {
    // With no listener on the way up, the bubbling event would reach no one.
    if (DisplayObject::anyListensFor(Event::ADDED) && child.willTrigger(Event::ADDED)) {
        Event added{std::string(Event::ADDED), true};
        child.dispatchEvent(added);
    }
    // Read after the dispatch above: if a listener took the child off again, the stage is null and
    // no "addedToStage" follows.
    Stage* stage = child.stage();
    if (!stage || !DisplayObject::anyListensFor(Event::ADDED_TO_STAGE)) return;
    // A shape or a label is its whole subtree: no list to snapshot.
    if (!child.isContainer() && !child.isButton()) {
        notify(child, Event::ADDED_TO_STAGE);
        return;
    }
    // The snapshot holds its objects, so listeners may rearrange or release parts of the tree
    // during the loop.
    std::vector<std::shared_ptr<DisplayObject>> subtree;
    collectSubtree(child, subtree);
    for (auto& o : subtree) {
        // A listener may have taken part of the subtree off the stage meanwhile.
        if (o->stage() == stage) notify(*o, Event::ADDED_TO_STAGE);
    }
}

// Runs while the child is still linked, so "removed" bubbles through the old parent and listeners
// still see the parent and stage.
void notifyRemoved(DisplayObject& child) {
    if (DisplayObject::anyListensFor(Event::REMOVED) && child.willTrigger(Event::REMOVED)) {
        Event removed{std::string(Event::REMOVED), true};
        child.dispatchEvent(removed);
    }
    Stage* stage = child.stage();
    if (!stage || !DisplayObject::anyListensFor(Event::REMOVED_FROM_STAGE)) return;
    if (!child.isContainer() && !child.isButton()) {
        notify(child, Event::REMOVED_FROM_STAGE);
        return;
    }
    std::vector<std::shared_ptr<DisplayObject>> subtree;
    collectSubtree(child, subtree);
    for (auto& o : subtree) {
        // Skips what an earlier listener has already taken off this stage.
        if (o->stage() == stage) notify(*o, Event::REMOVED_FROM_STAGE);
    }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children outlive a destroyed parent only if someone else holds them; they are orphans then.
    for (auto& c : children_) {
        // up_ is a plain pointer and would dangle in a child that outlives this container.
        // children_ still holds the objects here, so setStageRecursive can walk the whole subtree.
        if (c->up_ == this) {
            c->up_ = nullptr;
            c->setStageRecursive(nullptr);
        }
    }
}

void DisplayObjectContainer::bindMembers(ClassBinder<DisplayObjectContainer>& b) {
    b.property("numChildren", &DisplayObjectContainer::numChildren)
        .property("mouseChildren", &DisplayObjectContainer::mouseChildren,
                  &DisplayObjectContainer::setMouseChildren)
        .property("tabChildren", &DisplayObjectContainer::tabChildren,
                  &DisplayObjectContainer::setTabChildren)
        .method("addChild", &DisplayObjectContainer::addChild)
        .method("addChildAt", &DisplayObjectContainer::addChildAt)
        .method("removeChild", &DisplayObjectContainer::removeChild)
        .method("removeChildAt", &DisplayObjectContainer::removeChildAt)
        .method("removeChildren", &DisplayObjectContainer::removeChildren, {0, 0x7fffffff})
        .method("getChildAt", &DisplayObjectContainer::getChildAt)
        .method("getChildByName", &DisplayObjectContainer::getChildByName)
        .method("getChildIndex", &DisplayObjectContainer::getChildIndex)
        .method("setChildIndex", &DisplayObjectContainer::setChildIndex)
        .method("contains", &DisplayObjectContainer::contains)
        .method("child", &DisplayObjectContainer::child)
        .method("stopAllMovieClips", &DisplayObjectContainer::stopAllMovieClips);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(
    std::shared_ptr<DisplayObject> child) {
    if (!child)
        throw Error(errors::kNullReference, "TypeError", "Parameter child must be non-null.");
    DisplayObject* up = child->up_;
    // Detaching comes before numChildren() is read. Re-adding one of three children leaves two, so
    // it goes in at index 2; a count taken earlier would give 3, which addChildAt refuses once the
    // child is out.
    if (up && up->isContainer()) {
        static_cast<DisplayObjectContainer*>(up)->removeChild(child.get());
    }
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(
    std::shared_ptr<DisplayObject> child, int32_t index) {
    if (!child)
        throw Error(errors::kNullReference, "TypeError", "Parameter child must be non-null.");
    // Walks from this container to the top of its tree. A loop in the up_ links would keep walks
    // such as contains and concatenatedMatrix from ending.
    for (const DisplayObject* a = this; a; a = a->up_) {
        if (a == child.get()) {
            throw Error(2150, "ArgumentError",
                        "An object cannot be added as a child of itself or one of its children.");
        }
    }
    if (DisplayObject* up = child->up_; up && up->isContainer()) {
        static_cast<DisplayObjectContainer*>(up)->removeChild(child.get());
    }
    // The index refers to the list without the child. When one of three children moves within this
    // container, 0 to 2 are valid and 2 puts it last.
    if (index < 0 || index > numChildren()) outOfRange();
    insertChild(child, static_cast<size_t>(index));
    return child;
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, size_t index) {
    index = std::min(index, children_.size());
    // The list gets a copy of the pointer, so the parameter keeps the object alive even if a
    // listener removes it during notifyAdded.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    forgetNames();
    // Both links are set before markShownChange, which follows up_ to find the stage, and before
    // the listeners run.
    child->up_ = this;
    if (stage_) child->setStageRecursive(stage_);
    markShownChange(child.get(), child.get());
    notifyAdded(*child);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    if (!child || child->up_ != this) notAChild();
    // The list may hold the last reference; this one keeps the object alive through the listeners
    // and the erase, and is handed to the caller.
    std::shared_ptr<DisplayObject> keep = const_cast<DisplayObject*>(child)->shared_from_this();
    notifyRemoved(*keep);
    // The listeners may have moved it already; then it is no longer ours to detach.
    if (keep->up_ != this) return keep;
    // Searched for only now, as listeners may have shifted the positions.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    forgetNames();
    // Must come before the stage is cleared, because uncoverDrawn needs stage_ to report the area.
    keep->uncoverDrawn();
    keep->up_ = nullptr;
    // The child is already unlinked, so the change is counted from this container upwards.
    markShownChange(nullptr, this);
    if (keep->stage_) {
        Stage* s = keep->stage_;
        // Focus on the child or on anything below it is dropped. contains climbs from the focused
        // object to the child, so the link cut above doesn't matter.
        if (InteractiveObject* f = s->focus();
            f &&
            (f == keep.get() || (keep->isContainer() &&
                                 static_cast<DisplayObjectContainer*>(keep.get())->contains(f)))) {
            s->focus_.reset();
        }
        keep->setStageRecursive(nullptr);
    }
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int32_t index) {
    if (index < 0 || index >= numChildren()) outOfRange();
    return removeChild(children_[static_cast<size_t>(index)].get());
}

void DisplayObjectContainer::removeChildren(int32_t beginIndex, int32_t endIndex) {
    if (children_.empty()) return;
    // endIndex is inclusive and cut to the last child: with four children, 1 to 9 removes indices
    // 1, 2 and 3. The bound 0x7fffffff thus reaches the end of any list.
    endIndex = std::min(endIndex, numChildren() - 1);
    if (beginIndex < 0 || beginIndex > endIndex) outOfRange();
    std::vector<std::shared_ptr<DisplayObject>> doomed(children_.begin() + beginIndex,
                                                       children_.begin() + endIndex + 1);
    for (auto& c : doomed) {
        // A listener for an earlier removal may have moved this one away, and removeChild would
        // then throw.
        if (c->up_ == this) removeChild(c.get());
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int32_t index) const {
    // Unlike removeChildAt, a bad index gives null here instead of an error.
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

namespace {
// Shorter lists are scanned; an index pays only over long ones looked up repeatedly.
constexpr size_t kIndexedChildren = 16;
constexpr uint32_t kLookupsBeforeIndex = 4;

}  // namespace

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    // The counter advances only for long lists without an index; the lookup that brings it to
    // kLookupsBeforeIndex builds one.
    if (children_.size() >= kIndexedChildren &&
        (!nameIndex_.empty() || ++lookupsSinceChange_ >= kLookupsBeforeIndex))
        return indexedChild(name);
    for (const auto& c : children_) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

// Builds an open-addressed table with linear probing. Its size is a power of two, so the mask can
// wrap positions, and at least twice the child count, so a probe always meets an empty slot: 40
// children get 128 slots. A slot stores the position plus one, leaving 0 to mean empty.
void DisplayObjectContainer::indexNames() const {
    size_t slots = 32;
    while (slots < children_.size() * 2) slots *= 2;
    nameIndex_.assign(slots, NameSlot{0, 0});
    const size_t mask = slots - 1;
    for (size_t i = 0; i < children_.size(); ++i) {
        const std::string& name = children_[i]->name();
        const uint32_t h = nameHash(name);
        for (size_t at = h & mask;; at = (at + 1) & mask) {
            NameSlot& slot = nameIndex_[at];
            if (slot.at == 0) {
                slot = {h, static_cast<uint32_t>(i + 1)};
                break;
            }
            // The first child of a name is the one found, as the scan finds it.
            if (slot.hash == h && children_[slot.at - 1]->name() == name) break;
        }
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::indexedChild(std::string_view name) const {
    if (nameIndex_.empty()) indexNames();
    const uint32_t h = nameHash(name);
    const size_t mask = nameIndex_.size() - 1;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        const NameSlot& slot = nameIndex_[at];
        // Probing follows the same path as indexNames, so an empty slot proves the name absent.
        if (slot.at == 0) return nullptr;
        if (slot.hash == h) {
            const auto& c = children_[slot.at - 1];
            // Different names can share a hash, so the name itself decides.
            if (c->name() == name) return c;
        }
    }
}

int32_t DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int32_t>(i);
    }
    notAChild();
}

// The index is the child's final position: moving A to 2 in A, B, C, D erases it first and gives
// B, C, A, D.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int32_t index) {
    int32_t from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) outOfRange();
    if (from == index) return;
    auto keep = children_[static_cast<size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    forgetNames();
    markShownChange(keep.get(), keep.get());
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int32_t a, int32_t b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) outOfRange();
    if (a == b) return;
    std::swap(children_[static_cast<size_t>(a)], children_[static_cast<size_t>(b)]);
    forgetNames();
    // Both children changed depth, so both are marked.
    markShownChange(children_[static_cast<size_t>(a)].get(), children_[static_cast<size_t>(a)].get());
    markShownChange(children_[static_cast<size_t>(b)].get(), children_[static_cast<size_t>(b)].get());
}

// A container contains itself; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* other) const {
    for (const DisplayObject* o = other; o; o = o->up_) {
        if (o == this) return true;
    }
    return false;
}

// Follows names separated by dots: "menu.ok" finds "menu" here, then "ok" inside it. A part that
// is missing, or that has parts after it but is no container, gives null.
std::shared_ptr<DisplayObject> DisplayObjectContainer::child(std::string_view path) const {
    const DisplayObjectContainer* at = this;
    std::shared_ptr<DisplayObject> found;
    while (true) {
        size_t dot = path.find('.');
        std::string_view part = path.substr(0, dot);
        if (!at) return nullptr;
        found = at->getChildByName(part);
        if (!found) return nullptr;
        if (dot == std::string_view::npos) return found;
        path.remove_prefix(dot + 1);
        at = found->isContainer() ? static_cast<const DisplayObjectContainer*>(found.get())
                                  : nullptr;
    }
}

void DisplayObjectContainer::stopAllMovieClips() {
    std::vector<std::shared_ptr<DisplayObject>> all;
    collectSubtree(*this, all);
    // collectSubtree yields nothing when no shared pointer holds this container, so it is stopped
    // directly and its children are collected one by one.
    if (all.empty()) {
        if (auto* self = dynamic_cast<MovieClip*>(this)) self->stop();
        for (auto& c : children_) collectSubtree(*c, all);
    }
    for (auto& o : all) {
        if (auto* clip = dynamic_cast<MovieClip*>(o.get())) clip->stop();
    }
}

Rectangle DisplayObjectContainer::localBounds() const {
    Rectangle r;
    for (const auto& c : children_) {
        Rectangle cb = c->localBounds();
        // Empty children are skipped so that their position doesn't stretch the union. Hidden
        // children still count.
        if (cb.isEmpty()) continue;
        r = r.unite(c->matrix().applyBounds(cb));
    }
    return r;
}

bool DisplayObjectContainer::hitTestLocal(Point local, bool shapeFlag) const {
    for (const auto& c : children_) {
        // Hidden children are passed over only in a shape test; a bounds test still hits them.
        if (shapeFlag && !c->visible()) continue;
        if (c->isMask()) continue;                // a mask only clips what it masks
        if (!c->matrix().invertible()) continue;  // scaled to nothing: no area to hit
        if (const auto& m = c->mask()) {
            // The mask may stand elsewhere in the tree, so it is tested in stage coordinates.
            Point g = localToGlobal(local);
            if (!m->hitTestPoint(g.x, g.y, true)) continue;
        }
        // The inverse takes the point into the child's coordinates: for an unscaled, unrotated
        // child at x 10, 15 becomes 5.
        Point p = c->matrix().inverted().apply(local);
        if (c->hitTestLocal(p, shapeFlag)) return true;
    }
    return false;
}

}  // namespace rt
