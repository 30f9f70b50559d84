// The guild-war screen's winner bonus counter (`WinnerBonus_mc`): the rolling counter without a
// last value, so every value starts over and, animated, spins all its places. It takes no touches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "modules/poker/common/RollingCounter.h"

namespace modules::poker {

class TXHZBonusUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZBonusUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHZBonusUI";

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZBonusUI();
    static void bindMembers(rt::ClassBinder<TXHZBonusUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoRelease() override;  // blanks the counter

    // ---- the counter ---------------------------------------------------------------------
    void RunBonusAnime(int64_t iValue, bool bAnimate);

    // ---- fields read by name -------------------------------------------------------------
    int32_t g_iBonusNumberMax = RollingCounter::kPlaces;
    int32_t g_iBonusPointMax = RollingCounter::kPoints;
    double g_iBonusAnimeTime = RollingCounter::kSpinSeconds;
    double g_iBonusAnimeDelayTime = RollingCounter::kStaggerSeconds;
    std::string BonusData() const { return g_mCounter.ShownText(); }

    RollingCounter g_mCounter{{2, 9, false}};
};

}  // namespace modules::poker
