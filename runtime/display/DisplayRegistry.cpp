/*
 * Tracks live display objects, frame listeners, playing clips and clips waiting for a first frame
 * as plain pointers that own nothing. Objects carry their own slot or serial, so leaving a list
 * needs no full scan. Lists whose order matters leave null holes and are packed later; the playing
 * list swaps its last entry into the gap. Every move must write the new slot back into the moved
 * object, or a later removal would hit the wrong entry.
 */
#include "runtime/display/DisplayRegistry.h"

#include <algorithm>

#include "runtime/display/MovieClip.h"

namespace rt {

namespace {
constexpr size_t kNoSlot = static_cast<size_t>(-1);
// Plain data: never destroyed, so it still reads after the registry's own end.
thread_local bool tRegistryGone = false;
}

DisplayRegistry& DisplayRegistry::instance() {
    thread_local DisplayRegistry registry;
    return registry;
}

DisplayRegistry::~DisplayRegistry() { tRegistryGone = true; }

bool DisplayRegistry::alive() { return !tRegistryGone; }

void DisplayRegistry::addObject(DisplayObject* o) {
    o->registrySlot_ = objects_.size();
    o->createdSerial_ = ++created_;
    objects_.push_back(o);
}

// The listener list goes first: its binary search reads the serials of the objects it holds, so a
// destroyed one must not stay there.
void DisplayRegistry::removeObject(DisplayObject* o) {
    setFrameListener(o, false);
    size_t slot = o->registrySlot_;
    // The slot must still hold this object, so a second removal finds null and counts no second
    // hole.
    if (slot < objects_.size() && objects_[slot] == o) {
        objects_[slot] = nullptr;
        ++holes_;
    }
    // With 65 holes, 100 entries are packed (130 > 100) but 200 are not.
    if (holes_ > 64 && holes_ * 2 > objects_.size()) compact();
}

void DisplayRegistry::compact() {
    size_t out = 0;
    for (DisplayObject* o : objects_) {
        if (!o) continue;
        o->registrySlot_ = out;
        objects_[out++] = o;
    }
    objects_.resize(out);
    holes_ = 0;
}

void DisplayRegistry::setFrameListener(DisplayObject* o, bool listening) {
    if (listening == o->inFrameListeners_) return;
    o->inFrameListeners_ = listening;
    // Serials only grow, so inserting at the lower bound gives creation order however late the
    // listening starts.
    auto at = std::lower_bound(
        frameListeners_.begin(), frameListeners_.end(), o->createdSerial_,
        [](const DisplayObject* d, uint64_t serial) { return d->createdSerial_ < serial; });
    if (listening) {
        frameListeners_.insert(at, o);
    } else if (at != frameListeners_.end() && *at == o) {
        frameListeners_.erase(at);
    }
}

void DisplayRegistry::setPlaying(MovieClip* c, bool on) {
    size_t& slot = c->playingSlot_;
    if (on == (slot != kNoSlot)) return;
    if (on) {
        slot = playing_.size();
        playing_.push_back(c);
        return;
    }
    MovieClip* last = playing_.back();
    // When the clip is itself the last one this writes it onto itself, so its slot is cleared only
    // after the pop.
    playing_[slot] = last;
    last->playingSlot_ = slot;
    playing_.pop_back();
    slot = kNoSlot;
}

// Pending clips keep their creation order, so a first frame runs in the order clips were made.
void DisplayRegistry::setPending(MovieClip* c, bool on) {
    size_t& slot = c->pendingSlot_;
    if (on == (slot != kNoSlot)) return;
    if (on) {
        slot = pending_.size();
        pending_.push_back(c);
        return;
    }
    pending_[slot] = nullptr;
    slot = kNoSlot;
    ++pendingHoles_;
    // In [A, B, C], B leaving makes one hole; A leaving then moves the head past both to C, with
    // no holes left.
    while (pendingHead_ < pending_.size() && !pending_[pendingHead_]) {
        ++pendingHead_;
        --pendingHoles_;
    }
    if (pendingHead_ == pending_.size()) {
        pending_.clear();
        pendingHead_ = 0;
        pendingHoles_ = 0;
    } else if (pendingHead_ + pendingHoles_ > 64 &&
               (pendingHead_ + pendingHoles_) * 2 > pending_.size()) {
        compactPending();
    }
}

void DisplayRegistry::compactPending() {
    size_t out = 0;
    for (size_t i = pendingHead_; i < pending_.size(); ++i) {
        MovieClip* c = pending_[i];
        if (!c) continue;
        c->pendingSlot_ = out;
        pending_[out++] = c;
    }
    pending_.resize(out);
    pendingHead_ = 0;
    pendingHoles_ = 0;
}

MovieClip* DisplayRegistry::takePending() {
    if (pendingHead_ >= pending_.size()) return nullptr;
    MovieClip* c = pending_[pendingHead_];
    setPending(c, false);
    return c;
}

}  // namespace rt
