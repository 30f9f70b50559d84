/*
 * Wraps a RollingCounter as a panel: RunBonusAnime passes the value to it, ezDoRelease resets it,
 * and g_sBonusData reads back the text it shows.
 */
#include "modules/poker/zone/TXHZBonusUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZBonusUI", TXHZBonusUI);

TXHZBonusUI::TXHZBonusUI() {
    // Both switches are needed: the first covers the panel itself, the second the clips inside it.
    setMouseEnabled(false);
    setMouseChildren(false);
}

void TXHZBonusUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    g_mCounter.Reset(*this);
}

void TXHZBonusUI::RunBonusAnime(int64_t iValue, bool bAnimate) {
    g_mCounter.Show(*this, iValue, bAnimate, ezOwnerKey());
}

void TXHZBonusUI::bindMembers(rt::ClassBinder<TXHZBonusUI>& b) {
    using C = TXHZBonusUI;
    b.method("RunBonusAnime", &C::RunBonusAnime)
        .field("g_iBonusNumberMax", &C::g_iBonusNumberMax)
        .field("g_iBonusPointMax", &C::g_iBonusPointMax)
        .field("g_iBonusAnimeTime", &C::g_iBonusAnimeTime)
        .field("g_iBonusAnimeDelayTime", &C::g_iBonusAnimeDelayTime)
        .property("g_sBonusData", &C::BonusData);
}

}  // namespace modules::poker
