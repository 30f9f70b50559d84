/*
 * Puts the rolling counter on the display as a clip callable by name: values go straight to
 * g_mCounter, which does the drawing on this clip and keeps the last value.
 */
#include "modules/poker/table/TXHInGJPUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHInGJPUI", TXHInGJPUI);

TXHInGJPUI::TXHInGJPUI() {
    // One touch target: the seat lights and digits under the finger report as the counter.
    setMouseChildren(false);
}

void TXHInGJPUI::ezDoInit() {
    EasyUI::ezDoInit();
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

void TXHInGJPUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    // Runs after the base release and needs this clip, because the counter clears pictures that
    // belong to it.
    g_mCounter.Reset(*this);
}

void TXHInGJPUI::InGameRunBonusAnime(int64_t iValue, bool bAnimate) {
    g_mCounter.Show(*this, iValue, bAnimate, ezOwnerKey());
}

void TXHInGJPUI::bindMembers(rt::ClassBinder<TXHInGJPUI>& b) {
    using C = TXHInGJPUI;
    // The two properties ask the counter at each read, so no copy can go stale.
    b.method("InGameRunBonusAnime", &C::InGameRunBonusAnime)
        .field("g_iBonusNumberMax", &C::g_iBonusNumberMax)
        .field("g_iBonusPointMax", &C::g_iBonusPointMax)
        .field("g_iBonusAnimeTime", &C::g_iBonusAnimeTime)
        .field("g_iBonusAnimeDelayTime", &C::g_iBonusAnimeDelayTime)
        .property("g_iPrevBonusData", &C::PrevBonusData)
        .property("g_sBonusData", &C::BonusData);
}

}  // namespace modules::poker
