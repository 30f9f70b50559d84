// The horizontal twin of the vertical gesture list: the same drag, throw, wheel and placing
// along x, with "HTweenListStart", "HTweenListEnd", "HTweenListLeft" and "HTweenListRight", and a
// paging option ("bMove1Slt") under which the list settles on page starts, one page per swipe;
// the page it is on stays readable in g_iMoveIndex.
#pragma once

#include <cstdint>
#include <string_view>

#include "BasicClient/TweenListCore.h"

namespace bc {

class HTweenList : public TweenListCore {
public:
    static constexpr std::string_view LIST_GESTURE_START = "HTweenListStart";
    static constexpr std::string_view LIST_GESTURE_END = "HTweenListEnd";
    static constexpr std::string_view LIST_GESTURE_LEFT = "HTweenListLeft";
    static constexpr std::string_view LIST_GESTURE_RIGHT = "HTweenListRight";

    explicit HTweenList(DebugFun mDebugFun = {})
        : TweenListCore(Axis::Horizontal,
                        {LIST_GESTURE_START, LIST_GESTURE_END, LIST_GESTURE_LEFT,
                         LIST_GESTURE_RIGHT, " HTweenList"},
                        std::move(mDebugFun)) {}

    // Attaches or detaches only the began notification of the drag.
    void SetTouchGestureBeganListener(bool bOn) { ListenBegan(bOn); }
    // The page the list is on (paging option).
    int32_t g_iMoveIndex() const { return g_iMoveIndexValue; }
};

}  // namespace bc
