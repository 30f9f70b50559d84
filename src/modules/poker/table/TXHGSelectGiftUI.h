// The gift target panel: one button over each other occupied seat; a touch picks that seat for
// the chosen gift and closes the panel. No close button, no backdrop: it stays until a seat is
// picked or the controller closes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace modules::poker {

class TXHGSelectGiftUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGSelectGiftUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGSelectGiftUI";
    static constexpr int32_t g_iFunBtnMax = 8;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGSelectGiftUI();
    static void bindMembers(rt::ClassBinder<TXHGSelectGiftUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void DisposeUI(std::string_view sName) override;

    // ---- opening, closing, seats ---------------------------------------------------------
    // mInfo {iGiftType, iGiftNo, mBtnPos, mHavePlayerList}.
    void SetUIStatus(bool bShow, const rt::Json& mInfo, rt::Value mFun);
    // Button k (show index k + 1) armed and shown, or disarmed and hidden.
    void SetPlayerBtnStatus(bool bEnable, int32_t iIndex);

    // ---- state ---------------------------------------------------------------------------
    int32_t g_iGiftType = -1;
    int32_t g_iGiftNo = -1;
    rt::Json g_mPosList = rt::Json::array();

private:
    void onBtnClick(rt::Event& e);
    std::vector<bool> g_mArmed = std::vector<bool>(g_iFunBtnMax, false);
    rt::Callback g_mBtnProc;
};

}  // namespace modules::poker
