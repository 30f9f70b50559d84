/*
 * Moves a display list along one axis inside a window, by drag, throw, mouse wheel or a call from
 * code. The range comes from the list's overlap, its size beyond the window: positions run from
 * the window start minus the overlap up to the window start. A drag keeps two timed position
 * samples, and its release turns them into the speed of a throw. Motions report a Start and an End
 * to one listener, paired by a flag, and a finished throw or wheel step also reports First or Last
 * at an end of the range. ListGestureInit must come before any motion.
 */
#include "BasicClient/TweenListCore.h"

#include <algorithm>
#include <cmath>

#include "runtime/anim/ThrowTween.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"

namespace bc {

namespace {

// The key joins the object's address with a name, so killing the delayed End of one list leaves
// those of other lists alone.
rt::CallKey DelayedEndKey(const void* self) {
    return rt::CallKey{self, "DelayedEnd"};
}

uint32_t NowMs() {
    return static_cast<uint32_t>(rt::EventLoop::current().getTimer());
}

// A missing key or a value of the wrong type leaves the field as it was, so options taken in an
// earlier ListGestureInit stay in force until a later one gives them again. Numbers are not
// checked for range.
template <class T>
void TakeOption(const rt::Json& options, const char* key, T& field) {
    if (!options.is_object()) return;
    auto it = options.find(key);
    if (it == options.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->template get<bool>();
    } else {
        if (it->is_number()) field = it->template get<double>();
    }
}

}  // namespace

TweenListCore::TweenListCore(Axis axis, Names names, DebugFun debugFun)
    : g_eAxis(axis), g_mNames(names), g_mDebugFun(std::move(debugFun)) {}

TweenListCore::~TweenListCore() {
    if (!rt::EventLoop::hasCurrent()) return;
    // The delayed End and the tween callbacks capture this object, so they are cancelled before
    // its members go. Killing by owner works even when g_mList is already empty, as it is after
    // Dispose.
    rt::Tween::killDelayedCallsTo(DelayedEndKey(this));
    rt::TweenEngine::current().killOwner(this);
    ReleaseListGesture();
    // The wheel listener names this object: it must not outlive it on a layer that stays.
    if (g_bMouseWheel) ListenWheel(false);
}

void TweenListCore::Debug(const std::string& sMeg) const {
    if (g_mDebugFun) {
        g_mDebugFun(sMeg + std::string(g_mNames.tag));
    } else {
        rt::trace(sMeg + std::string(g_mNames.tag));
    }
}

// ---- binding ------------------------------------------------------------------------------------

void TweenListCore::ListGestureInit(const std::shared_ptr<rt::DisplayObject>& mList,
                                    const std::shared_ptr<rt::DisplayObject>& mGestureLayer,
                                    const std::vector<double>& mDragArea, ListenFun mListenFun,
                                    const rt::Json& mOption) {
    Debug("Proc == ListGestureInit : " + std::string(mList ? mList->name() : "null") +
          " Option : " + (mOption.is_null() ? "{}" : mOption.dump()));
    if (!mList) {
        Debug("Proc == ListGestureInit Error : no list");
        return;
    }
    // The wheel listener of an earlier binding sits on the earlier layer.
    if (g_bMouseWheel) ListenWheel(false);
    // The list is held strongly, the layer only weakly. Without a given layer the list's root
    // serves; a list that has no root yet leaves the layer empty, and then the pointer reads as 0
    // and no wheel listener is added.
    g_mList = mList;
    g_mGestureLayer = mGestureLayer;
    if (!mGestureLayer) {
        if (auto* root = mList->root()) g_mGestureLayer = root->shared_from_this();
    }
    g_mListenFun = std::move(mListenFun);

    TakeOption(mOption, "iResistance", g_iResistance);
    TakeOption(mOption, "iMaxDuration", g_iMaxDuration);
    TakeOption(mOption, "iMinDuration", g_iMinDuration);
    TakeOption(mOption, "iOverShoot", g_iOverShoot);
    TakeOption(mOption, "bMouseWheel", g_bMouseWheel);
    TakeOption(mOption, "iMouseWheelLine", g_iMouseWheelLine);
    TakeOption(mOption, "bBitmapMask", g_bBitmapMask);
    TakeOption(mOption, "iMovePauseLimit", g_iMovePauseLimit);
    TakeOption(mOption, "bBoundEffect", g_bBoundEffect);
    // The key has a Y in its name but is read for both axes.
    TakeOption(mOption, "iListMovePosYMax", g_iListMovePosMax);
    if (g_eAxis == Axis::Horizontal) TakeOption(mOption, "bMove1Slt", g_bMove1Slt);

    // This also empties g_mDragArea, so it has to run before the new area is stored.
    ReleaseListGesture();
    // The order is x, y, width, height; entries that are missing count as 0.
    const auto at = [&](size_t i) { return i < mDragArea.size() ? mDragArea[i] : 0.0; };
    g_mDragArea = rt::Rectangle{at(0), at(1), at(2), at(3)};
    if (g_bBitmapMask) {
        g_mBitmapMask = std::make_shared<rt::Shape>();
        g_mBitmapMask->graphics().beginFill(0xFFFFFF);
        g_mBitmapMask->graphics().drawRect(g_mDragArea.x, g_mDragArea.y, g_mDragArea.width,
                                           g_mDragArea.height);
        g_mBitmapMask->graphics().endFill();
        // The mask becomes a sibling of the list, so the drag area is in the parent's coordinates,
        // the same ones the list's x and y use. That is why moving the list does not carry the
        // window along.
        if (auto* parent = g_mList->parent()) parent->addChild(g_mBitmapMask);
        g_mList->setMask(g_mBitmapMask);
    }
    g_mGesture = std::make_unique<rt::PanGesture>(g_mList);
    ListenGesture(true);
    if (g_bMouseWheel) ListenWheel(true);
}

void TweenListCore::ReleaseListGesture() {
    if (g_mBitmapMask) {
        // Only a mask set by this object is taken off; one that other code has put on the list
        // since then stays.
        if (g_mList && g_mList->mask() == g_mBitmapMask) g_mList->setMask(nullptr);
        if (auto* parent = g_mBitmapMask->parent()) parent->removeChild(g_mBitmapMask.get());
        g_mBitmapMask.reset();
    }
    if (g_mGesture) {
        // The listeners are removed while the gesture still exists, since ListenGesture returns at
        // once without one.
        ListenGesture(false);
        g_mGesture->dispose();
        g_mGesture.reset();
    }
    g_mDragArea = rt::Rectangle{};
}

void TweenListCore::ListenGesture(bool bOn) {
    if (!g_mGesture) return;
    ListenBegan(bOn);
    const rt::Listener changed(this, &TweenListCore::ListGestureMove);
    const rt::Listener ended(this, &TweenListCore::ListGestureEnd);
    if (bOn) {
        g_mGesture->addEventListener(rt::GestureEvent::GESTURE_CHANGED, changed);
        g_mGesture->addEventListener(rt::GestureEvent::GESTURE_ENDED, ended);
        return;
    }
    g_mGesture->removeEventListener(rt::GestureEvent::GESTURE_CHANGED, changed);
    g_mGesture->removeEventListener(rt::GestureEvent::GESTURE_ENDED, ended);
    // Checked only after removal: a listener still found here, whoever added it, is written to the
    // debug output.
    for (auto type : {rt::GestureEvent::GESTURE_CHANGED, rt::GestureEvent::GESTURE_ENDED}) {
        if (g_mGesture->hasEventListener(type))
            Debug("Proc == Remove Listener Error : " + std::string(type));
    }
}

void TweenListCore::ListenBegan(bool bOn) {
    if (!g_mGesture) return;
    const rt::Listener began(this, &TweenListCore::ListGestureStart);
    if (bOn) {
        g_mGesture->addEventListener(rt::GestureEvent::GESTURE_BEGAN, began);
        return;
    }
    g_mGesture->removeEventListener(rt::GestureEvent::GESTURE_BEGAN, began);
    if (g_mGesture->hasEventListener(rt::GestureEvent::GESTURE_BEGAN))
        Debug("Proc == Remove Listener Error : " + std::string(rt::GestureEvent::GESTURE_BEGAN));
}

void TweenListCore::ListenWheel(bool bOn) {
    // A layer that is already gone needs no removal, so the call then does nothing. This also
    // makes it harmless in the destructor after Dispose, where g_bMouseWheel may still be true.
    const auto layer = g_mGestureLayer.lock();
    if (!layer) return;
    const rt::Listener wheel(this, &TweenListCore::onMouseWheel);
    if (bOn) {
        layer->addEventListener(rt::MouseEvent::MOUSE_WHEEL, wheel);
        return;
    }
    layer->removeEventListener(rt::MouseEvent::MOUSE_WHEEL, wheel);
    if (layer->hasEventListener(rt::MouseEvent::MOUSE_WHEEL))
        Debug("Proc == Remove Listener Error : " + std::string(rt::MouseEvent::MOUSE_WHEEL));
}

// ---- events -------------------------------------------------------------------------------------

void TweenListCore::SetListListen(Send what) {
    std::string_view text;
    switch (what) {
        case Send::Start:
            // The flag pairs the events: a Start while one is outstanding, or an End without a
            // Start, sends nothing. First and Last do not look at it.
            if (g_bHaveStartEvent) return;
            StopMotion();
            // The flag changes before the listener is called, so a call the listener makes back
            // into this object sees the new state.
            g_bHaveStartEvent = true;
            text = g_mNames.start;
            break;
        case Send::End:
            if (!g_bHaveStartEvent) return;
            // An End sent early, for example by a throw that finished, cancels the delayed one so
            // it cannot close a later Start.
            rt::Tween::killDelayedCallsTo(DelayedEndKey(this));
            g_bHaveStartEvent = false;
            text = g_mNames.end;
            break;
        case Send::First:
            text = g_mNames.first;
            break;
        case Send::Last:
            text = g_mNames.last;
            break;
    }
    if (g_mListenFun) g_mListenFun(std::string(text));
}

void TweenListCore::StopMotion() {
    // Goes by the list as target, so it covers both throws and the tweens of SetListPos.
    if (g_mList) rt::Tween::killTweensOf(g_mList.get());
    rt::Tween::killDelayedCallsTo(DelayedEndKey(this));
}

// ---- the drag and the throw ---------------------------------------------------------------------

void TweenListCore::ListGestureStart(rt::Event&) {
    SetListListen(Send::Start);
    if (!g_mList) return;
    // Both samples start at the same point, so a release before the first sample change measures
    // the whole drag.
    g_iListPosTemp1 = g_iListPosTemp2 = Pos();
    // The distance from list to pointer is kept through the drag. With the pointer at 250 and the
    // list at 40 it is 210, so a pointer at 230 asks for position 20. The layer's own origin
    // cancels out in this subtraction.
    g_iOffset = Pointer() - Pos();
    // Measured again at each drag start, because the list may have grown or shrunk since the last
    // motion.
    Overlap();
    g_iStartTimeTemp1 = g_iStartTimeTemp2 = NowMs();
}

void TweenListCore::ListGestureMove(rt::Event&) {
    if (!g_mList) return;
    const double target = Pointer() - g_iOffset;
    const uint32_t now = NowMs();
    const double top = WindowStart();
    // With a window start of 100, a window size of 300 and a list size of 800, the overlap is 500
    // and the list may lie from -400 to 100.
    const double bottom = top - g_iOverlap;
    if (target > top) {
        // With the bound effect the list follows at half the distance beyond the edge: a start of
        // 100 and a target of 140 place it at 120. Without the effect it stops at 100.
        Place(g_bBoundEffect ? (target + top) / 2 : top);
    } else if (target < bottom) {
        Place(g_bBoundEffect ? (target + bottom) / 2 : bottom);
    } else {
        Place(target);
    }
    if (g_bMove1Slt) {
        const double page = g_mDragArea.x + g_mDragArea.width;
        // The index comes from the wanted position, not the placed one: a target of -700 with
        // pages of 600 gives page 1. ListGestureEnd builds its page step on this value.
        if (page > 0) g_iMoveIndexValue = static_cast<int32_t>(std::floor(std::abs(target) / page));
    }
    RefreshMask();
    // Once the older sample is past the limit, the newer one takes its place and the current
    // position becomes the newer. The speed at release thus reflects recent movement instead of
    // the whole drag.
    if (static_cast<double>(now - g_iStartTimeTemp2) > g_iMovePauseLimit) {
        g_iStartTimeTemp2 = g_iStartTimeTemp1;
        g_iListPosTemp2 = g_iListPosTemp1;
        g_iStartTimeTemp1 = now;
        g_iListPosTemp1 = Pos();
    }
}

void TweenListCore::ListGestureEnd(rt::Event&) {
    if (!g_mList) return;
    // The time runs up to the release, not to the last move, so holding still before letting go
    // lowers the speed. Moving from 40 to 10 within 60 ms gives -30 / 0.06 = -500 per second.
    const double elapsed = static_cast<double>(NowMs() - g_iStartTimeTemp2) / 1000;
    // A release in the same millisecond as the older sample has no measurable speed.
    double velocity = elapsed > 0 ? (Pos() - g_iListPosTemp2) / elapsed : 0;
    const double top = WindowStart();
    const double bottom = top - g_iOverlap;
    double lower = bottom;
    double upper = top;
    // A move limit takes precedence over paging. At position -100 with a limit of 200 and a range
    // of -500 to 0, the throw may end between -300 and 0.
    if (g_iListMovePosMax > 0) {
        lower = std::max(Pos() - g_iListMovePosMax, bottom);
        upper = std::min(Pos() + g_iListMovePosMax, top);
    } else if (g_bMove1Slt) {
        // Paging: the list settles on a page start, one page on or back per swipe.
        const double page = g_mDragArea.x + g_mDragArea.width;
        if (velocity < 0 && page > 0) {
            // The cap keeps the index within the overlap: with an overlap of 1200 and pages of 600
            // it is 2 at most. A swipe that leaves the list at -100 has index 0, so it goes on to
            // page 1 and the lower bound becomes -600.
            g_iMoveIndexValue = std::min(g_iMoveIndexValue + 1,
                                         static_cast<int32_t>(std::floor(g_iOverlap / page)));
            lower = -(page * g_iMoveIndexValue);
            upper = 0;
            // The measured speed is replaced by a fixed one, so only the direction of the swipe
            // matters.
            velocity = -1500;
        } else if (velocity > 0) {
            g_iMoveIndexValue = std::max(g_iMoveIndexValue, 0);
            // Going back needs no step of the index, as rounding down already names the page
            // before the current position: at -700 with pages of 600 it is page 1, starting at
            // -600.
            lower = -(page * g_iMoveIndexValue);
            upper = 0;
            velocity = 35;
        }
    }
    rt::ThrowOptions options;
    options.resistance = g_iResistance;
    options.maxDuration = g_iMaxDuration;
    options.minDuration = g_iMinDuration;
    options.overshoot = g_iOverShoot;
    options.ease = rt::Ease::of(rt::EaseFamily::Quint, rt::EaseKind::Out);
    options.onUpdate = [this] { RefreshMask(); };
    options.onComplete = [this] { CheckListPos(); };
    // The callbacks capture this object; the owner lets the destructor cancel the throw together
    // with them.
    options.owner = this;
    const char* prop = g_eAxis == Axis::Vertical ? "y" : "x";
    rt::throwTween(g_mList, {rt::ThrowProp{prop, velocity, lower, upper}}, std::move(options));
    // End is sent after the minimum duration even if the throw runs longer, and a Start after that
    // stops the remaining throw. If the throw finishes first, CheckListPos sends End and this call
    // is cancelled.
    rt::Tween::delayedCall(
        g_iMinDuration, [this] { SetListListen(Send::End); }, DelayedEndKey(this), this);
}

void TweenListCore::CheckListPos() {
    // End comes before First or Last, and is skipped when the delayed call has already sent it.
    SetListListen(Send::End);
    if (!g_mList) return;
    // A list no longer than its window has an overlap of 0 and meets both conditions at the window
    // start; it reports First only.
    if (Pos() >= WindowStart()) {
        SetListListen(Send::First);
    } else if (Pos() <= WindowStart() - g_iOverlap) {
        SetListListen(Send::Last);
    }
}

void TweenListCore::onMouseWheel(rt::Event& e) {
    auto* wheel = e.as<rt::MouseEvent>();
    if (!wheel || !g_mList) return;
    // A delta of 3 with 20 per line moves the list by 60, towards its start when the delta is
    // positive.
    const double target = Pos() + wheel->delta * g_iMouseWheelLine;
    SetListListen(Send::Start);
    // Clamp uses the stored overlap, so it must be measured first.
    Overlap();
    Place(Clamp(target));
    RefreshMask();
    SetListListen(Send::End);
    // The End above has cleared the flag, so this call only adds First or Last where the list
    // reached an edge.
    CheckListPos();
}

// ---- placing by code ----------------------------------------------------------------------------

void TweenListCore::SetListPos(double iPos, double iSeconds) {
    Debug("Proc == SetListPos : " + std::to_string(iPos) + " Time : " + std::to_string(iSeconds));
    // A wanted mask that does not exist means the list is not bound at the moment, for example
    // after ReleaseListGesture.
    if (!g_mList || (g_bBitmapMask && !g_mBitmapMask)) {
        Debug("Proc == SetListPos Error : no list");
        return;
    }
    SetListListen(Send::Start);
    Overlap();
    const double target = Clamp(iPos);
    // The exact comparison works because Clamp returns either an edge or the value unchanged. A
    // list already in place sends End at once, since no tween would be there to do it.
    if (target == Pos()) {
        SetListListen(Send::End);
        return;
    }
    if (iSeconds > 0) {
        rt::TweenOptions options;
        options.ease = rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::Out);
        options.onUpdate = [this] { RefreshMask(); };
        // For a timed move End waits for the tween to complete. Unlike a throw, a move by code
        // does not report First or Last.
        options.onComplete = [this] { SetListListen(Send::End); };
        options.owner = this;
        rt::Tween::to(g_mList, iSeconds, {{g_eAxis == Axis::Vertical ? "y" : "x", target}},
                      std::move(options));
        return;
    }
    Place(target);
    RefreshMask();
    SetListListen(Send::End);
}

void TweenListCore::SetListGestureStatus(bool bOn) {
    // The mark of an outstanding Start stays: the End it waits for may still come from a throw.
    StopMotion();
    // Only the input is switched; the binding, the mask and the drag area stay, so SetListPos goes
    // on working while gestures are off.
    ListenGesture(bOn);
    if (g_bMouseWheel) ListenWheel(bOn);
}

void TweenListCore::Dispose(std::string_view sName) {
    Debug("Proc == Dispose : " + std::string(sName));
    // The order matters: stopping the motion and taking off the mask need g_mList, and removing
    // the wheel listener needs the layer, so each is cleared only after its use. The debug
    // callback goes last because the removals may still write lines.
    StopMotion();
    ReleaseListGesture();
    if (g_mList) g_mList->setCacheAsBitmap(false);
    g_mList.reset();
    if (g_bMouseWheel) ListenWheel(false);
    g_mGestureLayer.reset();
    g_mListenFun = {};
    g_mDebugFun = {};
}

// ---- along the axis -----------------------------------------------------------------------------

double TweenListCore::Pos() const {
    // Reads the list without a check, so callers make sure g_mList is set; Place and Overlap
    // expect the same.
    return g_eAxis == Axis::Vertical ? g_mList->y() : g_mList->x();
}

void TweenListCore::Place(double v) {
    if (g_eAxis == Axis::Vertical) {
        g_mList->setY(v);
    } else {
        g_mList->setX(v);
    }
}

double TweenListCore::Pointer() const {
    const auto layer = g_mGestureLayer.lock();
    if (!layer) return 0;
    return g_eAxis == Axis::Vertical ? layer->mouseY() : layer->mouseX();
}

// The largest position the list rests at, where its start meets the window's start.
double TweenListCore::WindowStart() const {
    return g_eAxis == Axis::Vertical ? g_mDragArea.y : g_mDragArea.x;
}

double TweenListCore::WindowSize() const {
    return g_eAxis == Axis::Vertical ? g_mDragArea.height : g_mDragArea.width;
}

void TweenListCore::Overlap() {
    const double size = g_eAxis == Axis::Vertical ? g_mList->height() : g_mList->width();
    // A list shorter than its window gives 0 instead of a negative overlap, which pins it to the
    // window start. It also keeps the lower bound in Clamp from passing the upper one, which
    // std::clamp does not allow.
    g_iOverlap = std::max(0.0, size - WindowSize());
}

double TweenListCore::Clamp(double v) const {
    return std::clamp(v, WindowStart() - g_iOverlap, WindowStart());
}

void TweenListCore::RefreshMask() {
    // The window does not move with the list: the mask only has to stay on it.
    if (g_mBitmapMask && g_mList && g_mList->mask() != g_mBitmapMask)
        g_mList->setMask(g_mBitmapMask);
}

}  // namespace bc
