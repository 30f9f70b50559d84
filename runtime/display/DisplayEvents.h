// The event families of the display list: pointer (mouse), touch, key, focus, soft keyboard and
// stage orientation. They carry the fields listeners read; the Stage fills them when it turns the
// host's input into dispatches. Type names are the classic ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/Geometry.h"
#include "runtime/kernel/Event.h"

namespace rt {

class DisplayObject;
class InteractiveObject;

class MouseEvent : public Event {
public:
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view DOUBLE_CLICK = "doubleClick";
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";
    static constexpr std::string_view MOUSE_WHEEL = "mouseWheel";
    static constexpr std::string_view RELEASE_OUTSIDE = "releaseOutside";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    double localX = 0;  // in the target's own coordinates
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    InteractiveObject* relatedObject = nullptr;  // over/out: the object left or entered
    bool buttonDown = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    int32_t delta = 0;  // wheel lines
};

class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH_BEGIN = "touchBegin";
    static constexpr std::string_view TOUCH_MOVE = "touchMove";
    static constexpr std::string_view TOUCH_END = "touchEnd";
    static constexpr std::string_view TOUCH_TAP = "touchTap";
    static constexpr std::string_view TOUCH_OVER = "touchOver";
    static constexpr std::string_view TOUCH_OUT = "touchOut";
    static constexpr std::string_view TOUCH_ROLL_OVER = "touchRollOver";
    static constexpr std::string_view TOUCH_ROLL_OUT = "touchRollOut";

    explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    int32_t touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    double sizeX = 1;
    double sizeY = 1;
    double pressure = 1;
    InteractiveObject* relatedObject = nullptr;
};

class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    KeyboardEvent(std::string type, uint32_t keyCodeValue, uint32_t charCodeValue = 0)
        : Event(std::move(type), true, true), keyCode(keyCodeValue), charCode(charCodeValue) {}

    uint32_t keyCode;
    uint32_t charCode;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
};

// Key codes the system reacts to.
namespace Keyboard {
inline constexpr uint32_t BACK = 16777238;  // the phone's back key
inline constexpr uint32_t MENU = 16777234;
inline constexpr uint32_t SEARCH = 16777247;
inline constexpr uint32_t BACKSPACE = 8;  // stands in for the back key on "pc"
inline constexpr uint32_t ENTER = 13;
inline constexpr uint32_t ESCAPE = 27;
}  // namespace Keyboard

class FocusEvent : public Event {
public:
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type, InteractiveObject* related = nullptr)
        : Event(std::move(type), true, false), relatedObject(related) {}

    InteractiveObject* relatedObject;  // focus in: the one that lost it; out: the one that gains it
};

class SoftKeyboardEvent : public Event {
public:
    static constexpr std::string_view ACTIVATE = "softKeyboardActivate";
    static constexpr std::string_view DEACTIVATE = "softKeyboardDeactivate";

    SoftKeyboardEvent(std::string type, Rectangle rect)
        : Event(std::move(type), true, false), keyboardRect(rect) {}

    Rectangle keyboardRect;  // stage coordinates; empty on deactivate
};

class StageOrientationEvent : public Event {
public:
    static constexpr std::string_view ORIENTATION_CHANGING = "orientationChanging";
    static constexpr std::string_view ORIENTATION_CHANGE = "orientationChange";

    StageOrientationEvent(std::string type, std::string before, std::string after)
        // Only the "changing" notice can be refused. The type is copied, not moved: the order in
        // which arguments are evaluated is the compiler's, so a move could empty it first.
        : Event(type, false, type == ORIENTATION_CHANGING),
          beforeOrientation(std::move(before)),
          afterOrientation(std::move(after)) {}

    std::string beforeOrientation;
    std::string afterOrientation;
};

}  // namespace rt
