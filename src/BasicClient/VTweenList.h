// Makes a list clip scroll vertically inside a window: dragged by a finger, thrown on at the
// measured speed on release, settled inside its bounds. The screen's listener hears
// "VTweenListStart" and "VTweenListEnd" around every movement (typically to switch its item
// buttons off in between) and "VTweenListTop" / "VTweenListBottom" when the list rests at a bound.
// One object per scrollable list; the screen calls Dispose when it is released.
#pragma once

#include <string_view>

#include "BasicClient/TweenListCore.h"

namespace bc {

class VTweenList : public TweenListCore {
public:
    static constexpr std::string_view LIST_GESTURE_START = "VTweenListStart";
    static constexpr std::string_view LIST_GESTURE_END = "VTweenListEnd";
    static constexpr std::string_view LIST_GESTURE_TOP = "VTweenListTop";
    static constexpr std::string_view LIST_GESTURE_BOTTOM = "VTweenListBottom";

    // Screens pass their own debug-line operation; without one the lines go to the console.
    explicit VTweenList(DebugFun mDebugFun = {})
        : TweenListCore(Axis::Vertical,
                        {LIST_GESTURE_START, LIST_GESTURE_END, LIST_GESTURE_TOP,
                         LIST_GESTURE_BOTTOM, " VTweenList"},
                        std::move(mDebugFun)) {}
};

}  // namespace bc
