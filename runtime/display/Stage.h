// The root of the display list and the door for the host: screen size and orientation, frame
// rate, focus and soft keyboard, and the pointer, touch and key input the host (or a test)
// injects. It owns the frame pulse: each pulse runs pending first-frame entries, advances playing
// clips one frame, then broadcasts "enterFrame" and "exitFrame" to every listening display object.
// One Stage drives the pulse at a time (the most recently made one still alive).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/kernel/EventLoop.h"

namespace rt {

class Sprite;

namespace StageOrientation {
inline constexpr std::string_view DEFAULT = "default";
inline constexpr std::string_view ROTATED_LEFT = "rotatedLeft";
inline constexpr std::string_view ROTATED_RIGHT = "rotatedRight";
inline constexpr std::string_view UPSIDE_DOWN = "upsideDown";
inline constexpr std::string_view UNKNOWN = "unknown";
}  // namespace StageOrientation

namespace StageAspectRatio {
inline constexpr std::string_view PORTRAIT = "portrait";
inline constexpr std::string_view LANDSCAPE = "landscape";
inline constexpr std::string_view ANY = "any";
}  // namespace StageAspectRatio

namespace MultitouchInputMode {
inline constexpr std::string_view NONE = "none";
inline constexpr std::string_view GESTURE = "gesture";
inline constexpr std::string_view TOUCH_POINT = "touchPoint";
}  // namespace MultitouchInputMode

class Stage : public DisplayObjectContainer {
    RT_OBJECT(Stage, DisplayObjectContainer)

public:
    // Registers the frame pulse on `loop` (the thread's current loop when null).
    explicit Stage(int32_t width = 800, int32_t height = 480, EventLoop* loop = nullptr);
    ~Stage() override;
    static void bindMembers(ClassBinder<Stage>& b);
    // The Stage that drives the pulse now, or null.
    static Stage* active();
    // Expires with this stage. A stage is often a plain member that no shared pointer owns, so
    // weak_from_this cannot tell a holder that outlives it whether it is still there.
    std::weak_ptr<const void> lifeToken() const { return life_; }

    // screen
    int32_t stageWidth() const { return width_; }
    int32_t stageHeight() const { return height_; }
    // Host and tests: a new size dispatches "resize" (nothing when unchanged).
    void setStageSize(int32_t width, int32_t height);
    void setStageWidth(int32_t w) { setStageSize(w, height_); }
    void setStageHeight(int32_t h) { setStageSize(width_, h); }
    double frameRate() const;
    void setFrameRate(double fps);
    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(std::string_view v) { scaleMode_ = std::string(v); }
    const std::string& align() const { return align_; }
    void setAlign(std::string_view v) { align_ = std::string(v); }
    const std::string& quality() const { return quality_; }
    void setQuality(std::string_view v) { quality_ = std::string(v); }
    const std::string& displayState() const { return displayState_; }
    void setDisplayState(std::string_view v) { displayState_ = std::string(v); }

    // orientation
    const std::string& orientation() const { return orientation_; }
    const std::string& deviceOrientation() const { return deviceOrientation_; }
    // "orientationChanging" (cancelable) then "orientationChange"; a landscape/portrait change
    // swaps the stage size with a "resize". Returns false when cancelled or not a known name.
    bool setOrientation(std::string_view orientation);
    // The host reports the device turned: updates deviceOrientation and, with autoOrients,
    // turns the stage as setOrientation does.
    void deviceTurned(std::string_view orientation);
    bool autoOrients() const { return autoOrients_; }
    void setAutoOrients(bool v) { autoOrients_ = v; }
    const std::string& aspectRatio() const { return aspectRatio_; }
    // "landscape" or "portrait" turns the stage to fit (swapping the size); "any" keeps it.
    void setAspectRatio(std::string_view ratio);

    // focus and soft keyboard
    InteractiveObject* focus() const { return focus_.lock().get(); }
    // Dispatches "focusOut" to the old and "focusIn" to the new focus; null clears it.
    void setFocus(InteractiveObject* obj);
    const Rectangle& softKeyboardRect() const { return keyboardRect_; }
    // Host: the soft keyboard opened over `rect` / closed. Dispatched to the focus (or the stage).
    void softKeyboardActivate(const Rectangle& rect);
    void softKeyboardDeactivate();
    // True after an object asked for the keyboard, until the host activates it or focus leaves.
    bool softKeyboardRequested() const { return keyboardRequested_; }

    // pointer input (stage coordinates)
    void mouseMove(double x, double y);
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    // A press and release at one point: down, up and (over the same target) click. A second click
    // on an object with doubleClickEnabled within kDoubleClickMs is a "doubleClick" instead.
    void click(double x, double y);
    static constexpr int64_t kDoubleClickMs = 500;
    void mouseWheel(double x, double y, int32_t delta);
    double pointerX() const { return pointer_.x; }
    double pointerY() const { return pointer_.y; }
    // The input target at a stage point (null: the stage itself takes it).
    InteractiveObject* hitTarget(double x, double y);

    // touch input: in "touchPoint" mode touch events go out, with the primary point also driving
    // the mouse events; in "none" mode a touch is only the mouse
    const std::string& multitouchInputMode() const { return inputMode_; }
    void setMultitouchInputMode(std::string_view mode) { inputMode_ = std::string(mode); }
    void touchBegin(int32_t id, double x, double y);
    void touchMove(int32_t id, double x, double y);
    void touchEnd(int32_t id, double x, double y);

    // key input: dispatched to the focus (or the stage); true when no listener prevented the
    // default (the host then does its own handling, such as closing on the back key)
    bool keyDown(uint32_t keyCode, uint32_t charCode = 0);
    bool keyUp(uint32_t keyCode, uint32_t charCode = 0);

    // drawing
    // Grows with every change to what the stage shows: an object's place, look, content or
    // children, a text, a picture's pixels, the stage's size, the focus (a field's caret). A
    // host that drew the stage at one count need not draw it again until the count moves.
    uint64_t changeCount() const;
    // A change no one object stands for (the size, the focus): the next frame is drawn whole.
    void noteChange() { wholeChangedAt_ = ++changes_; }
    // For a renderer that draws only what changed: the count without pictures' pixels, the
    // count at the last change that asks for a whole frame, and the areas of objects taken off
    // the stage since the last frame (as their frame drew them; see DisplayObject::drawRecord).
    struct Uncovered {
        Rectangle bounds;
        uint64_t frame;
    };
    uint64_t ownChangeCount() const { return changes_; }
    uint64_t wholeChangedAt() const { return wholeChangedAt_; }
    // Hands the areas over and forgets them; the renderer says which frame drew the stage.
    std::vector<Uncovered> takeUncovered(uint64_t drawnFrame) const;
    uint64_t lastDrawnFrame() const { return lastDrawnFrame_; }

    // frames
    // One frame pulse, as the event loop runs it (tests may also call it directly).
    void pulse();
    uint64_t pulseCount() const { return pulses_; }

    // Stage geometry is fixed: it is never moved or scaled by code.
    Rectangle localBounds() const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;

private:
    friend class DisplayObject;
    friend class DisplayObjectContainer;
    friend class InteractiveObject;
    friend class Sprite;

    uint64_t countChange() { return ++changes_; }
    void uncover(const Rectangle& bounds, uint64_t frame);
    void turnTo(const std::string& orientation);
    void dispatchPointer(std::string_view type, InteractiveObject* target, Point stagePt,
                         int32_t delta = 0);
    void updateOver(InteractiveObject* target, Point stagePt);
    void pressAt(Point p);
    void releaseAt(Point p);
    void dispatchClick(InteractiveObject* target, Point p);
    void moveTo(Point p);
    void dispatchTouch(std::string_view type, InteractiveObject* target, int32_t id, Point p);
    InteractiveObject* findTarget(DisplayObject& obj, const Matrix& toObj, Point stagePt,
                                  bool& hit);
    std::shared_ptr<InteractiveObject> targetOrStage(InteractiveObject* t);

    EventLoop* loop_;
    EventLoop::HandlerId frameHandler_ = 0;
    Stage* previousActive_ = nullptr;
    int32_t width_;
    int32_t height_;
    std::string scaleMode_ = "noScale";
    std::string align_ = "TL";
    std::string quality_ = "high";
    std::string displayState_ = "normal";
    std::string orientation_ = "default";
    std::string deviceOrientation_ = "default";
    std::string aspectRatio_ = "any";
    bool autoOrients_ = true;
    std::weak_ptr<InteractiveObject> focus_;
    Rectangle keyboardRect_;
    bool keyboardRequested_ = false;
    Point pointer_;
    bool buttonDown_ = false;
    std::weak_ptr<InteractiveObject> pressed_;
    std::weak_ptr<InteractiveObject> over_;
    std::weak_ptr<InteractiveObject> lastClick_;  // the stage itself when it took the click
    int64_t lastClickMs_ = 0;
    std::vector<std::weak_ptr<InteractiveObject>> overChain_;  // target first, outermost last
    std::weak_ptr<Sprite> dragging_;
    std::string inputMode_ = "none";
    std::map<int32_t, std::weak_ptr<InteractiveObject>> touches_;  // id -> begin target
    int32_t primaryTouch_ = -1;
    uint64_t pulses_ = 0;
    uint64_t changes_ = 0;
    uint64_t wholeChangedAt_ = 0;
    mutable std::vector<Uncovered> uncovered_;
    mutable uint64_t lastDrawnFrame_ = 0;
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

}  // namespace rt
