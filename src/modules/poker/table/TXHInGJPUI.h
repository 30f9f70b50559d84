// The jackpot counter at the table (`UpUI_mc.Bonus_mc`): the jackpot balance, or the guild-war
// prize at guild-war tables, on the rolling counter's eight places. The controller feeds it, sets
// its seat lights and listens for a touch on it as a whole; the counter itself only displays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "modules/poker/common/RollingCounter.h"

namespace modules::poker {

class TXHInGJPUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHInGJPUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHInGJPUI";

    // ---- lifecycle -----------------------------------------------------------------------
    TXHInGJPUI();
    static void bindMembers(rt::ClassBinder<TXHInGJPUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Leaving the display blanks the counter; the last value stays, so the next one spins only
    // the changed places.
    void ezDoRelease() override;

    // ---- the counter ---------------------------------------------------------------------
    void InGameRunBonusAnime(int64_t iValue, bool bAnimate);

    // ---- fields read by name -------------------------------------------------------------
    int32_t g_iBonusNumberMax = RollingCounter::kPlaces;
    int32_t g_iBonusPointMax = RollingCounter::kPoints;
    double g_iBonusAnimeTime = RollingCounter::kSpinSeconds;
    double g_iBonusAnimeDelayTime = RollingCounter::kStaggerSeconds;
    int64_t PrevBonusData() const { return g_mCounter.LastValue(); }
    std::string BonusData() const { return g_mCounter.ShownText(); }

    RollingCounter g_mCounter{{2, 5, true}};
};

}  // namespace modules::poker
