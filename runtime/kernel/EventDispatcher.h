// Listeners by event type, run in registration order (higher priority first), with capture, target
// and bubble phases along the chain that eventParent() gives (display objects give their parent).
// A listener added during a dispatch waits for the next one; one removed during it is skipped.
// Errors thrown by a listener pass to the caller of dispatchEvent; the event loop catches them.
#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/kernel/Event.h"
#include "runtime/kernel/Object.h"

namespace rt {

// A listener with an identity, so that adding it twice keeps one and removing finds it again.
// Bound to an object's member, the identity is (object, member); a bare function is its own.
class Listener {
public:
    using Fn = std::function<void(Event&)>;

    Listener(Fn fn);  // NOLINT: a bare function converts
    // Any callable taking an Event&, so addEventListener(type, [](rt::Event&) {...}) reads plainly.
    template <class F>
    requires(std::is_invocable_v<F&, Event&> && !std::is_same_v<std::remove_cvref_t<F>, Listener> &&
             !std::is_same_v<std::remove_cvref_t<F>, Fn>)
        Listener(F&& f)  // NOLINT: a bare function converts
        : Listener(Fn(std::forward<F>(f))) {}
    // An owner that keeps a lifetime (every rt::Object does) is watched: once it is gone, the
    // listener is refused with a console line instead of calling into freed memory.
    // The member is kept as its bytes and called through a thunk: a copy takes no memory, so
    // booking and dropping a control's listener allocates nothing for the listener itself.
    template <class C>
    Listener(C* obj, void (C::*m)(Event&))
        : owner_(obj), target_(obj), call_(&callMember<C>), member_(true) {
        static_assert(sizeof(m) <= kMemberBytes);
        std::memcpy(memberKey_.data(), &m, sizeof(m));
        if constexpr (requires {
                          { obj->lifetime() } -> std::convertible_to<std::weak_ptr<const void>>;
                      }) {
            if (obj) {
                life_ = obj->lifetime();
                watched_ = true;
            }
        }
    }

    // A listener that does not keep its owner alive: once the owner is gone it is dropped.
    template <class C>
    static Listener weak(const std::shared_ptr<C>& obj, void (C::*m)(Event&)) {
        Listener l(obj.get(), m);
        l.guard_ = std::weak_ptr<void>(std::static_pointer_cast<void>(obj));
        l.weak_ = true;
        return l;
    }
    // A bare function tied to an owner's lifetime (weak) under a key of the caller's choice.
    static Listener weak(const std::shared_ptr<void>& owner, std::string key, Fn fn);

    bool sameAs(const Listener& other) const;
    // The same listener bound the same way: the same function (a copy of one bare function, or
    // one object's member) under the same hold, so either one runs exactly as the other.
    bool sameBinding(const Listener& other) const;
    bool expired() const { return (weak_ && guard_.expired()) || ownerGone(); }
    // A watched owner is gone while the listener is still booked (its owner forgot to remove it).
    bool ownerGone() const { return watched_ && life_.expired(); }
    const void* owner() const { return owner_; }
    void operator()(Event& e) const {
        if (call_)
            call_(target_, memberKey_.data(), e);
        else
            fn_(e);
    }

private:
    static constexpr size_t kMemberBytes = 16;
    template <class C>
    static void callMember(void* obj, const unsigned char* key, Event& e) {
        void (C::*m)(Event&);
        std::memcpy(&m, key, sizeof(m));
        (static_cast<C*>(obj)->*m)(e);
    }

    Fn fn_;  // a bare function; empty for a member
    const void* owner_ = nullptr;
    std::string key_;  // a weak bare function's key
    // A member: the object it runs on, the thunk that calls it and the member's bytes (zeroed
    // beyond its size, so that equal members compare equal).
    void* target_ = nullptr;
    void (*call_)(void*, const unsigned char*, Event&) = nullptr;
    std::array<unsigned char, kMemberBytes> memberKey_{};
    uint64_t serial_ = 0;  // identity of a bare function
    std::weak_ptr<void> guard_;
    bool weak_ = false;
    std::weak_ptr<const void> life_;  // the member's owner's lifetime, when it keeps one
    bool watched_ = false;
    bool member_ = false;  // bound to an object's member: the key says which function runs
};

class EventDispatcher : public Object {
    RT_OBJECT(EventDispatcher, Object)

public:
    EventDispatcher();
    ~EventDispatcher() override;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // listeners
    void addEventListener(std::string_view type, Listener listener, bool useCapture = false,
                          int32_t priority = 0);
    void removeEventListener(std::string_view type, const Listener& listener,
                             bool useCapture = false);
    void removeEventListenersOf(const void* owner);  // every listener bound to that owner
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;
    // Whether a listener bound to anyone but `owner` (a Listener's owner()) listens for `type`.
    bool hasEventListenerBesides(std::string_view type, const void* owner) const;
    bool willTrigger(std::string_view type) const;  // here or on the propagation chain
    size_t listenerCount(std::string_view type) const;
    // Whether `listener` is the one listener of `type`, bound the same way, in the bubbling phase
    // at priority 0 and added by the running code's owner: removing it and adding it again would
    // leave this very registration.
    bool listensOnlyWith(std::string_view type, const Listener& listener) const;

    // dispatch: false when a listener prevented the default
    bool dispatchEvent(Event& event);
    // Whether an event that does (or does not) bubble, dispatched here, would run no listener at
    // all: none on this object and none in the capture phase anywhere. The caller may then skip
    // making the event.
    bool reachesNoListener(bool bubbles) const;
    bool dispatchEvent(std::string_view type, Value data = {});

    // The next object up the propagation chain (none for plain dispatchers).
    virtual EventDispatcher* eventParent() const { return nullptr; }

protected:
    // The first listener of `type` came (listening) or the last one went, in either phase.
    // Display objects keep the frame pulse's list of listeners with it; a dispatcher that is
    // being destroyed is not told.
    virtual void listeningChanged(std::string_view type, bool listening) {
        (void)type;
        (void)listening;
    }

private:
    struct Entry {
        Listener listener;
        bool useCapture;
        int32_t priority;
        bool removed = false;
        const void* runsAs = nullptr;  // the code's owner when it was added (see OwnerScope)
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    // Runs this object's listeners of the given phase; false when propagation stopped at once.
    void invokeListeners(Event& event, bool capturePhase);

    // The lists by event type. An object listens for a few types at most, so the types are found
    // by comparing names, not by hashing the name at every add, remove, check and dispatch. A
    // type whose last listener went keeps its emptied list for the next add.
    using TypeLists = std::vector<std::pair<std::string, EntryList>>;
    std::unique_ptr<TypeLists> listeners_;
};

}  // namespace rt
