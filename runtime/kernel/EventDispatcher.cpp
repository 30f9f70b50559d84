/*
 * Keeps each object's listeners by event type, highest priority first, and runs them in the
 * capture, target and bubbling phases. dispatchEvent walks the parents and calls invokeListeners
 * on each object, which works from a snapshot of shared entries. Whoever takes an entry out of a
 * list must set its removed flag, so that a running snapshot skips it, and must lower
 * g_captureListeners for a capture entry, since all dispatchers share that count. listeningChanged
 * is told when a type gets its first entry or loses its last.
 */
#include "runtime/kernel/EventDispatcher.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/OwnerScope.h"

namespace rt {

namespace {
// Starts at 1, because a serial of 0 marks a listener that is identified by its owner and key.
uint64_t nextListenerSerial() {
    static uint64_t serial = 0;
    return ++serial;
}
// Capture listeners are rare; while there are none, non-bubbling events skip building the chain.
size_t g_captureListeners = 0;

// The list of one type, or the end.
template <class Lists>
auto findType(Lists& lists, std::string_view type) {
    return std::find_if(lists.begin(), lists.end(),
                        [type](const auto& typed) { return typed.first == type; });
}
}  // namespace

// Wrapping the same function twice gives two different listeners, so removal needs the one that
// was added.
Listener::Listener(Fn fn) : fn_(std::move(fn)), serial_(nextListenerSerial()) {}

Listener Listener::weak(const std::shared_ptr<void>& owner, std::string key, Fn fn) {
    Listener l(std::move(fn));
    // Drops the serial the constructor drew, so sameAs compares owner and key: a second listener
    // with the same pair counts as a duplicate even if its function differs.
    l.serial_ = 0;
    l.owner_ = owner.get();
    l.key_ = std::move(key);
    l.guard_ = owner;
    l.weak_ = true;
    return l;
}

bool Listener::sameAs(const Listener& other) const {
    // A serial on either side decides alone; 5 against 0 is never a match.
    if (serial_ || other.serial_) return serial_ == other.serial_;
    return owner_ == other.owner_ && memberKey_ == other.memberKey_ && key_ == other.key_;
}

// Stricter than sameAs: a listener without a serial must also have a member on both sides, as a
// key alone does not prove that the functions are the same.
bool Listener::sameBinding(const Listener& other) const {
    if (!sameAs(other) || weak_ != other.weak_ || (serial_ == 0 && !(member_ && other.member_)))
        return false;
    // Neither ordered before the other means the same ownership group. The raw owner address is
    // not enough, as a new object can take the address of a freed one.
    return !guard_.owner_before(other.guard_) && !other.guard_.owner_before(guard_);
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Entries that die with this object must still come off the shared capture count.
    removeAllEventListeners();
}

void EventDispatcher::addEventListener(std::string_view type, Listener listener, bool useCapture,
                                       int32_t priority) {
    if (!listeners_) listeners_ = std::make_unique<decltype(listeners_)::element_type>();
    auto it = findType(*listeners_, type);
    if (it == listeners_->end()) {
        listeners_->emplace_back(std::string(type), EntryList{});
        it = std::prev(listeners_->end());
    }
    EntryList& list = it->second;
    // removeEventListener keeps emptied lists, so an empty list, not a missing type, tells that
    // listening starts.
    const bool first = list.empty();
    for (const auto& e : list) {
        // A duplicate in the same phase keeps its old place and priority; to change the priority,
        // remove the listener first.
        if (e->useCapture == useCapture && e->listener.sameAs(listener)) return;
    }
    auto entry = std::make_shared<Entry>(
        Entry{std::move(listener), useCapture, priority, false, currentOwner()});
    if (useCapture) ++g_captureListeners;
    // Keep registration order within a priority.
    auto pos = std::find_if(list.begin(), list.end(),
                            [priority](const auto& e) { return e->priority < priority; });
    // Priorities 5, 0, 0 with a new 3 become 5, 3, 0, 0; a new 0 goes last.
    list.insert(pos, std::move(entry));
    if (first) listeningChanged(type, true);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener,
                                          bool useCapture) {
    if (!listeners_) return;
    auto it = findType(*listeners_, type);
    if (it == listeners_->end()) return;
    EntryList& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        // The phase must match too: a capture listener is not removed by a call without
        // useCapture.
        if ((*e)->useCapture == useCapture && (*e)->listener.sameAs(listener)) {
            (*e)->removed = true;
            if (useCapture) --g_captureListeners;
            list.erase(e);
            // The type's emptied list stays, with its memory: a control's listener is dropped
            // and added again hand after hand.
            if (list.empty()) listeningChanged(type, false);
            return;
        }
    }
}

void EventDispatcher::removeEventListenersOf(const void* owner) {
    if (!listeners_) return;
    // Types are told only after the walk, from copied names, since listeningChanged may change the
    // lists and break the iterator.
    std::vector<std::string> gone;
    for (auto it = listeners_->begin(); it != listeners_->end();) {
        EntryList& list = it->second;
        // A list emptied before was told of already.
        if (list.empty()) {
            ++it;
            continue;
        }
        std::erase_if(list, [owner](const auto& e) {
            if (e->listener.owner() != owner) return false;
            e->removed = true;
            if (e->useCapture) --g_captureListeners;
            return true;
        });
        if (list.empty()) {
            gone.push_back(it->first);
            it = listeners_->erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& type : gone) listeningChanged(type, false);
}

void EventDispatcher::removeAllEventListeners() {
    if (!listeners_) return;
    // Taken out first, so listeningChanged finds this object without listeners and may add new
    // ones without disturbing the loops.
    auto gone = std::move(listeners_);
    for (auto& [type, list] : *gone) {
        for (auto& e : list) {
            e->removed = true;
            if (e->useCapture) --g_captureListeners;
        }
    }
    for (const auto& [type, list] : *gone)
        if (!list.empty()) listeningChanged(type, false);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    // Either phase counts: one look-up for both.
    if (!listeners_) return false;
    auto it = findType(*listeners_, type);
    if (it == listeners_->end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const auto& e) { return !e->listener.expired(); });
}

bool EventDispatcher::hasEventListenerBesides(std::string_view type, const void* owner) const {
    if (!listeners_) return false;
    auto it = findType(*listeners_, type);
    if (it == listeners_->end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [owner](const auto& e) {
        return !e->removed && !e->listener.expired() && e->listener.owner() != owner;
    });
}

// A parent's listener counts whatever its phase, so true does not promise that a non-bubbling
// event will reach it.
bool EventDispatcher::willTrigger(std::string_view type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent()) {
        if (d->hasEventListener(type)) return true;
    }
    return false;
}

// Includes expired listeners not yet dropped, which hasEventListener leaves out.
size_t EventDispatcher::listenerCount(std::string_view type) const {
    if (!listeners_) return 0;
    auto it = findType(*listeners_, type);
    return it == listeners_->end() ? 0 : it->second.size();
}

// True when the type's single entry is what adding this listener now, at priority 0 and outside
// capture, would produce, down to the owner it runs as.
bool EventDispatcher::listensOnlyWith(std::string_view type, const Listener& listener) const {
    if (!listeners_) return false;
    auto it = findType(*listeners_, type);
    if (it == listeners_->end() || it->second.size() != 1) return false;
    const Entry& e = *it->second.front();
    return !e.useCapture && e.priority == 0 && !e.removed && e.runsAs == currentOwner() &&
           !e.listener.expired() && e.listener.sameBinding(listener);
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
    if (!listeners_) return;
    auto it = findType(*listeners_, event.type());
    if (it == listeners_->end()) return;
    // Listeners may add or remove listeners while they run: they run from a copy of the list.
    // Most types have a listener or two, copied without taking memory.
    constexpr size_t kInline = 4;
    const EntryList& list = it->second;
    std::array<std::shared_ptr<Entry>, kInline> few;
    EntryList many;
    std::span<const std::shared_ptr<Entry>> snapshot;
    if (list.size() <= kInline) {
        std::copy(list.begin(), list.end(), few.begin());
        snapshot = {few.data(), list.size()};
    } else {
        many = list;
        snapshot = many;
    }
    // A listener may let go of the last reference to this object: then nothing of it is touched.
    const std::weak_ptr<const void> alive = lifetime();
    bool sawExpired = false;
    // If A removes B, B is skipped by its flag; if A adds C, C is not in the snapshot and waits
    // for the next dispatch. The snapshot also keeps the entries alive if this object goes.
    for (const auto& e : snapshot) {
        if (alive.expired()) return;
        if (e->removed || e->useCapture != capturePhase) continue;
        if (e->listener.expired()) {
            if (e->listener.ownerGone())
                trace("EventDispatcher: a \"" + event.type() +
                      "\" listener whose owner is gone is refused");
            sawExpired = true;
            continue;
        }
        // Set before each call, because a listener may send the same event elsewhere, which
        // changes it.
        event.currentTarget_ = this;
        // The listener runs under the owner that was current when it was added, not the one
        // dispatching now.
        OwnerScope scope(e->runsAs);
        e->listener(event);
        // Only stopImmediatePropagation ends this list; after stopPropagation the object's other
        // listeners still run. Breaking out, not returning, keeps the clean-up below.
        if (event.stoppedNow_) break;
    }
    if (alive.expired()) return;
    if (sawExpired && listeners_) {
        // Looked up again, as the listeners that ran may have added or erased types and made the
        // first iterator invalid.
        auto again = findType(*listeners_, event.type());
        if (again != listeners_->end()) {
            const size_t dropped = std::erase_if(again->second, [](const auto& e) {
                if (!e->listener.expired()) return false;
                e->removed = true;
                if (e->useCapture) --g_captureListeners;
                return true;
            });
            if (dropped && again->second.empty()) {
                listeners_->erase(again);
                listeningChanged(event.type(), false);
            }
        }
    }
}

// A null listeners_ is the test, so an object whose lists were merely emptied takes the full path.
bool EventDispatcher::reachesNoListener(bool bubbles) const {
    return !listeners_ && !bubbles && g_captureListeners == 0;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Lets an event be sent again. The prevented flag is not reset, so an event once prevented
    // keeps returning false.
    event.stopped_ = event.stoppedNow_ = false;
    // A plain event to an object that never had a listener, with no capture listener anywhere,
    // runs nothing: it needs neither the chain nor the lifetimes (most display notifications).
    if (reachesNoListener(event.bubbles())) {
        event.phase_ = EventPhase::None;
        event.currentTarget_ = nullptr;
        return !event.isDefaultPrevented();
    }

    // Parent first, root last, each with its lifetime: a listener may release the target or a
    // parent (a button that closes its own screen), and what is gone hears nothing more.
    std::vector<std::pair<EventDispatcher*, std::weak_ptr<const void>>> chain;
    // Non-bubbling events need the chain too when capture listeners exist, since a parent's
    // capture listener hears them on the way down.
    if (event.bubbles() || g_captureListeners > 0) {
        for (EventDispatcher* p = eventParent(); p; p = p->eventParent())
            chain.emplace_back(p, p->lifetime());
    }
    const std::weak_ptr<const void> self = lifetime();

    if (g_captureListeners > 0) {
        event.phase_ = EventPhase::Capturing;
        // Walks from the root down: for a button in a panel on a stage, the stage, then the panel.
        // Bubbling later goes panel, then stage.
        for (auto it = chain.rbegin(); it != chain.rend() && !event.stopped_; ++it) {
            if (!it->second.expired()) it->first->invokeListeners(event, true);
        }
    }
    if (!event.stopped_ && !self.expired()) {
        event.phase_ = EventPhase::AtTarget;
        // Capture listeners on the target itself do not run; they hear only events sent to objects
        // below it.
        invokeListeners(event, false);
    }
    if (event.bubbles()) {
        event.phase_ = EventPhase::Bubbling;
        for (const auto& [p, life] : chain) {
            if (event.stopped_) break;
            if (!life.expired()) p->invokeListeners(event, false);
        }
    }
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
    return !event.isDefaultPrevented();
}

// The event neither bubbles nor can be cancelled, so preventDefault has no effect and the result
// is true.
bool EventDispatcher::dispatchEvent(std::string_view type, Value data) {
    Event e(std::string(type), false, false, std::move(data));
    return dispatchEvent(e);
}

}  // namespace rt
