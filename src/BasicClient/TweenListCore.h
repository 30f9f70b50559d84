// What the vertical and the horizontal gesture-scrolled lists share, along one axis: a list clip
// dragged by a finger inside a window, thrown on at the measured speed on release and settled
// inside its bounds, stepped by the wheel and placed by code, with four events to the screen's
// listener ("Start" and "End" filtered so that they never come twice in a row). It does not own
// the list clip or the gesture layer; Dispose lets go of both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/Gestures.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Shape.h"
#include "runtime/kernel/Event.h"
#include "runtime/kernel/Value.h"

namespace bc {

class TweenListCore {
public:
    using ListenFun = std::function<void(const std::string&)>;
    using DebugFun = std::function<void(const std::string&)>;

    virtual ~TweenListCore();
    TweenListCore(const TweenListCore&) = delete;
    TweenListCore& operator=(const TweenListCore&) = delete;

    // ---- binding -------------------------------------------------------------------------
    // `mGestureLayer` null: the display root that holds the list. `mDragArea` is the window
    // (x, y, width, height) in the list parent's coordinates. Only the options present apply.
    void ListGestureInit(const std::shared_ptr<rt::DisplayObject>& mList,
                         const std::shared_ptr<rt::DisplayObject>& mGestureLayer,
                         const std::vector<double>& mDragArea, ListenFun mListenFun = {},
                         const rt::Json& mOption = rt::Json());
    // Moves the list to `iPos`, kept inside its bounds; over `iSeconds` when above 0.
    void SetListPos(double iPos, double iSeconds = 0);
    // Suspends or resumes the reaction to touch (and to the wheel when that option is on).
    void SetListGestureStatus(bool bOn);
    // Releases everything; no event is sent.
    void Dispose(std::string_view sName);
    // Watched by the runtime: a wheel or gesture listener of this core still booked on a layer
    // once the core is gone is refused, not called.
    std::weak_ptr<const void> lifetime() const { return life_; }

    // ---- options (their keys in ListGestureInit are these names without "g_") ------------
    double g_iResistance = 100;
    double g_iMaxDuration = 2;
    double g_iMinDuration = 0.3;
    double g_iOverShoot = 0.3;
    bool g_bMouseWheel = false;
    double g_iMouseWheelLine = 1;
    bool g_bBitmapMask = false;
    double g_iMovePauseLimit = 50;
    bool g_bBoundEffect = true;
    double g_iListMovePosMax = 0;  // key "iListMovePosYMax" on both lists

protected:
    enum class Axis { Vertical, Horizontal };
    struct Names {
        std::string_view start, end, first, last;  // first: top or left; last: bottom or right
        std::string_view tag;
    };
    TweenListCore(Axis axis, Names names, DebugFun debugFun);

    // The horizontal list's paging: the window's right edge is the page width.
    bool g_bMove1Slt = false;
    int32_t g_iMoveIndexValue = 0;
    // Only the began notification, on or off.
    void ListenBegan(bool bOn);
    void Debug(const std::string& sMeg) const;

private:
    enum class Send { Start, End, First, Last };
    void SetListListen(Send what);
    void ReleaseListGesture();
    void ListenGesture(bool bOn);
    void ListenWheel(bool bOn);
    void ListGestureStart(rt::Event& e);
    void ListGestureMove(rt::Event& e);
    void ListGestureEnd(rt::Event& e);
    void onMouseWheel(rt::Event& e);
    void CheckListPos();
    void StopMotion();

    // along the axis
    double Pos() const;
    void Place(double v);
    double Pointer() const;
    double WindowStart() const;
    double WindowSize() const;
    void Overlap();
    double Clamp(double v) const;
    void RefreshMask();

    Axis g_eAxis;
    Names g_mNames;
    ListenFun g_mListenFun;
    DebugFun g_mDebugFun;
    std::shared_ptr<rt::DisplayObject> g_mList;
    rt::Rectangle g_mDragArea;
    // Held weakly: the layer is most often the screen that owns this list (a cycle otherwise).
    std::weak_ptr<rt::DisplayObject> g_mGestureLayer;
    std::shared_ptr<rt::Shape> g_mBitmapMask;
    uint32_t g_iStartTimeTemp1 = 0;
    uint32_t g_iStartTimeTemp2 = 0;
    double g_iListPosTemp1 = 0;
    double g_iListPosTemp2 = 0;
    double g_iOverlap = 0;
    double g_iOffset = 0;
    bool g_bHaveStartEvent = false;
    std::unique_ptr<rt::PanGesture> g_mGesture;
    std::shared_ptr<const void> life_ = std::make_shared<const char>('\0');
};

}  // namespace bc
