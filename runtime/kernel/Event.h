// An event as the runtime dispatches it: a type, the target it was sent to, the object whose
// listeners run now, a phase, the flags that steer propagation, and optional data. Families with
// their own fields (pointer, key, I/O errors) derive from it.
#pragma once

#include <string>
#include <string_view>

#include "runtime/kernel/Value.h"

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false, Value data = {})
        : type_(std::move(type)),
          bubbles_(bubbles),
          cancelable_(cancelable),
          data_(std::move(data)) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }
    const Value& data() const { return data_; }
    void setData(Value v) { data_ = std::move(v); }

    // propagation
    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    void preventDefault() {
        if (cancelable_) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }

    // Downcast to an event family; null when the event is of another family.
    template <class E>
    E* as() {
        return dynamic_cast<E*>(this);
    }

    // Common type names.
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view EXIT_FRAME = "exitFrame";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view CONNECT = "connect";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view CANCEL = "cancel";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view INIT = "init";
    static constexpr std::string_view UNLOAD = "unload";
    static constexpr std::string_view SOUND_COMPLETE = "soundComplete";

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    Value data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::None;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
};

// The error that reached the dispatch boundary without being caught.
class UncaughtErrorEvent : public Event {
public:
    static constexpr std::string_view UNCAUGHT_ERROR = "uncaughtError";
    UncaughtErrorEvent(int32_t id, std::string errorName, std::string text, std::string where)
        : Event(std::string(UNCAUGHT_ERROR), false, true),
          errorID(id),
          name(std::move(errorName)),
          message(std::move(text)),
          stack(std::move(where)) {}

    int32_t errorID;
    std::string name;
    std::string message;
    std::string stack;  // where the runtime caught it ("at timer 12", "at enterFrame")
};

}  // namespace rt
