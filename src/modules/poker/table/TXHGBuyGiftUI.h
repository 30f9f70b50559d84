// The gift shop: a scrolled catalogue of 25 gifts in four types with the server's prices, the
// price lines and the send buttons (every other player, a player picked on the table, the player
// the shop was opened for). It only chooses; the controller sends the gift.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace bc {
class VTweenList;
}

namespace modules::poker {

class TXHGBuyGiftUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGBuyGiftUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGBuyGiftUI";
    static constexpr int32_t g_iListTypeMax = 4;
    static constexpr int32_t g_iSendBtnMax = 5;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGBuyGiftUI();
    ~TXHGBuyGiftUI() override;
    static void bindMembers(rt::ClassBinder<TXHGBuyGiftUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    // Closes at once (no closing animation).
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening and prices --------------------------------------------------------------
    // mInfo {iHstID, iTotalPlayer, mPriceList, bIsWeb}; the formatter is accepted, not used.
    void UIStartAnime(const rt::Json& mInfo, rt::Value mFun, rt::Value mFormat);
    void ShowBuyTotalPrice(int64_t iPrice);

    // ---- state ---------------------------------------------------------------------------
    std::vector<int32_t> g_iListItemMax = {5, 5, 5, 10};
    int64_t g_iTargetID = -2;
    int32_t g_iGiftType = -1;
    int32_t g_iGiftNo = -1;
    int64_t g_iTotalPlayer = 0;

private:
    void onFadeInEnd();
    void ArmItems(bool bOn);
    void ArmButtons(bool bOn);
    void onItemClick(rt::Event& e);
    void onBtnClick(rt::Event& e);
    void onBackdropClick(rt::Event& e);
    void onListEvent(const std::string& sType);
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    const void* Owner() const;

    std::unique_ptr<bc::VTweenList> g_mVTweenList;
    rt::Callback g_mBtnFunProc;
    bool g_bIsWeb = false;
    bool g_bItemsArmed = false;
    bool g_bBtnsArmed = false;
};

}  // namespace modules::poker
