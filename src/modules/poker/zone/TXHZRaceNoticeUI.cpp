#include "modules/poker/zone/TXHZRaceNoticeUI.h"

#include "modules/poker/zone/TXHGTimerControl.h"
#include "runtime/anim/Tween.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZRaceNoticeUI", TXHZRaceNoticeUI);

void TXHZRaceNoticeUI::bindMembers(rt::ClassBinder<TXHZRaceNoticeUI>&) {}

void TXHZRaceNoticeUI::ezDoInit() {
    EasyUI::ezDoInit();
    setAlpha(0);
    setX(g_iStartX);
    setY(g_iStartY);
    setScaleX(g_iStartScale);
    setScaleY(g_iStartScale);
    MakeTimer();
}

void TXHZRaceNoticeUI::MakeTimer() {
    if (g_mTimerControl) return;
    // No debug function: the zone's countdown writes to the trace output.
    g_mTimerControl = std::make_unique<zone::TXHGTimerControl>(nullptr, nullptr, ezOwnerKey());
}

void TXHZRaceNoticeUI::Entrance() {
    rt::Tween::killTweensOf(this);
    // Every opening grows it again from half size, fully opaque at once.
    setAlpha(1);
    setX(g_iStartX);
    setY(g_iStartY);
    setScaleX(g_iStartScale);
    setScaleY(g_iStartScale);
    setVisible(true);
    rt::TweenOptions grow;
    grow.ease = rt::Ease::elastic(rt::EaseKind::Out);
    grow.owner = ezOwnerKey();
    grow.onComplete = [this] { SetBtnListen(true); };
    rt::Tween::to(this, g_iEntranceSeconds, {{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}}, grow);
}

}  // namespace modules::poker
