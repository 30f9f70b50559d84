// The candidate card choice: four cards dealt to the player, two of them kept within a countdown.
// Touches raise and lower cards; the second raised card, or the countdown's end with at least
// one raised, is the final report. The controller sends the choice; the panel sends nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace modules::poker {

class TXHGTimerControl;

class TXHGSelectCardUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGSelectCardUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGSelectCardUI";
    static constexpr int32_t g_iCardsMax = 4;
    static constexpr int32_t g_iSelectCardsMax = 2;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGSelectCardUI();
    ~TXHGSelectCardUI() override;
    static void bindMembers(rt::ClassBinder<TXHGSelectCardUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    // mInfo {mCards, iTime}; mFun the report callback.
    void SetUIStatus(bool bShow, const rt::Json& mInfo, rt::Value mFun);

    // ---- state ---------------------------------------------------------------------------
    std::vector<std::string> g_mAllCards;
    std::vector<std::string> g_mSelectCards;
    double g_iCardDefPosY = 0;

private:
    void ArmCards(bool bOn);
    void ArmCard(int32_t k, bool bOn);
    void RedrawChoice();
    void Finish(bool bTimeout);
    void onCardClick(rt::Event& e);
    void onTick(const rt::Json& mInfo);
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    const void* Owner() const;

    std::unique_ptr<TXHGTimerControl> g_mTimerControl;
    rt::Callback g_mBtnProc;
    std::vector<bool> g_mArmed = std::vector<bool>(g_iCardsMax, false);
};

}  // namespace modules::poker
