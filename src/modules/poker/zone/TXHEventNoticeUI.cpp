/*
 * Shows a notice that fades in, scrolls and fades out. UIStartAnime stores the callback and starts
 * the fade; its completion builds the scroller and turns the touches on. onClose reports, turns
 * the touches off and fades out, and that completion ends in ezDoRelease. Both fades drive the
 * same alpha, so each one cancels the running tween first.
 */
#include "modules/poker/zone/TXHEventNoticeUI.h"

#include "runtime/anim/Tween.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHEventNoticeUI", TXHEventNoticeUI);

TXHEventNoticeUI::TXHEventNoticeUI() {
    stop();
    // Hidden until the zone first opens it.
    setVisible(false);
}

void TXHEventNoticeUI::UIStartAnime(int32_t, const rt::Value& mFun, const rt::Json&) {
    ezPushDebugMeg("Proc == UIStartAnime" + ezUITag());
    g_mBtnFunProc = mFun.isCallback() ? mFun.toCallback() : nullptr;
    setAlpha(0);
    setVisible(true);
    rt::Tween::killTweensOf(this);
    rt::TweenOptions options;
    options.ease = rt::Ease::linear();
    // The tween can outlast the panel, and its completion holds a raw this; the expired token
    // stops it before any member is touched.
    std::weak_ptr<const void> alive = lifetime();
    options.onComplete = [this, alive] {
        if (alive.expired()) return;
        // A second opening without a release in between would still hold the previous scroller.
        ReleaseScroller();
        auto list = getChildByName("Event_mc");
        auto view = getChildByName("View_mc");
        if (list && view) {
            g_mVTweenList = std::make_unique<bc::VTweenList>(
                [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
            g_mVTweenList->ListGestureInit(
                list, nullptr, {view->x(), view->y(), view->width(), view->height()},
                [](const std::string&) {},
                rt::Json{{"iMovePauseLimit", 60},
                         {"iResistance", 100},
                         {"bBitmapMask", false},
                         {"bMouseWheel", true},
                         {"iMouseWheelLine", 10}});
        }
        // After a release, clicks have no effect until the fade-in has finished.
        SetListen(true);
    };
    rt::Tween::to(this, kFadeSeconds, {{"alpha", 1}}, std::move(options));
}

void TXHEventNoticeUI::onClose(rt::Event&) {
    if (g_mBtnFunProc) g_mBtnFunProc({rt::Value(0), rt::Value(0)});
    // Turned off before the fade-out, so a second click within those 0.3 seconds does not report
    // again.
    SetListen(false);
    rt::Tween::killTweensOf(this);
    rt::TweenOptions options;
    options.ease = rt::Ease::linear();
    std::weak_ptr<const void> alive = lifetime();
    options.onComplete = [this, alive] {
        if (!alive.expired()) ezDoRelease();
    };
    rt::Tween::to(this, kFadeSeconds, {{"alpha", 0}}, std::move(options));
}

void TXHEventNoticeUI::SetListen(bool bOn) {
    // Repeated calls with the same state do nothing, so listeners are attached once and removed
    // once.
    if (bOn == g_bListen) return;
    g_bListen = bOn;
    const rt::Listener close(this, &TXHEventNoticeUI::onClose);
    if (auto btn = std::dynamic_pointer_cast<rt::SimpleButton>(getChildByName("Fun0_btn")))
        ezSetUIBtnListen(bOn, *btn, "click", close);
    if (auto bg = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("BG_mc")))
        ezSetUIMCListen(bOn, *bg, "click", close, true);
}

void TXHEventNoticeUI::ReleaseScroller() {
    if (!g_mVTweenList) return;
    g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
}

void TXHEventNoticeUI::ezDoRelease() {
    // Goes first: a fade-in still running would otherwise complete later and turn the touches back
    // on for a hidden panel.
    rt::Tween::killTweensOf(this);
    SetListen(false);
    ReleaseScroller();
    setVisible(false);
    g_mBtnFunProc = nullptr;
}

void TXHEventNoticeUI::bindMembers(rt::ClassBinder<TXHEventNoticeUI>& b) {
    using C = TXHEventNoticeUI;
    b.method("UIStartAnime", &C::UIStartAnime, {rt::Value(), rt::Json()});
}

}  // namespace modules::poker
