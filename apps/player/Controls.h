// How the scripted player finds and touches what the client shows: controls a person presses, a
// finger put where nothing covers them, text typed into a field, and looks at shown texts. Plain
// functions over the display list; they decide nothing about any road.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {
class DisplayObject;
class InteractiveObject;
class Stage;
}  // namespace rt

namespace pc {

// ---- controls -------------------------------------------------------------------------------
// A control a person presses: a button, or a clip in button mode or hearing the mouse; or null.
rt::InteractiveObject* AsButton(rt::DisplayObject& object);
// The shown controls below `object`, bottom first.
void ShownButtons(rt::DisplayObject& object, std::vector<rt::InteractiveObject*>& out);
// `hit` is `owner` or below it.
bool Inside(const rt::DisplayObject* hit, const rt::DisplayObject* owner);
// A clip its screen listens to for a finger's lift.
bool Armed(rt::DisplayObject* control);

// ---- finding --------------------------------------------------------------------------------
// The object at the dotted child path below `from` ("LoginFun_mc.Fun1_mc"), or null.
rt::DisplayObject* ChildAt(rt::DisplayObject& from, std::string_view path);
// Shown, down to the stage.
bool Showing(const rt::DisplayObject* object);
// The first display object named `name` below `from`, depth first.
std::shared_ptr<rt::DisplayObject> FindNamed(rt::DisplayObjectContainer& from,
                                             const std::string& name);
// The first shown object of type T below `from`, or null.
template <class T>
T* FindShown(rt::DisplayObject& from) {
    if (!from.visible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(&from)) return found;
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&from);
    for (int32_t i = 0; container && i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i))
            if (T* found = FindShown<T>(*child)) return found;
    return nullptr;
}

// ---- texts ----------------------------------------------------------------------------------
// The text of the field at the dotted path below `from`, or empty.
std::string TextAt(rt::DisplayObject* from, std::string_view path);
// The text of the first shown field named `name` below `object` that holds any, or empty.
std::string FirstText(rt::DisplayObject& object, std::string_view name);
// The digits of `text`, in order.
std::string Digits(std::string_view text);

// ---- touching -------------------------------------------------------------------------------
// A finger on the middle of `control` (or of a part of it, or a bare place of it) where nothing
// covers it; false when it is not shown or not in reach.
bool PressOn(rt::Stage& stage, rt::DisplayObject& control);
// A press on `field`, then `text` typed into it; false when it took no focus.
bool TypeOn(rt::Stage& stage, rt::DisplayObject& field, const std::string& text);

}  // namespace pc
