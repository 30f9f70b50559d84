// The settings panel at the table (`UpLeftFunUI_mc.SystemUI_mc`): five switches (vibration,
// music, sound effects, voices, automatic buy-in) and the default buy-in amount. A switch flips
// its own picture and reports; the controller changes, applies and saves the setting.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGSystemUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGSystemUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGSystemUI";
    static constexpr int32_t g_iSwitchMax = 5;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGSystemUI();
    static void bindMembers(rt::ClassBinder<TXHGSystemUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Unregisters everything and drops the callback.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    // Showing sets the switches from {bShakeEff, sBGMusic, sSoundEff, sVoice, bAutoBuyIn,
    // sBringDefMoney}: picture 1 on, picture 2 off.
    void SetUIStatus(bool bShow, const rt::Json& mData, const rt::Value& mBtnProc);

    rt::Callback g_mBtnProc;

private:
    void SetListen(bool bOn);
    void Report(int32_t iKind, int32_t iIndex);
    void onCloseClick(rt::Event& e);
    void onPanelClick(rt::Event& e);
    void onSwitchClick(rt::Event& e);
};

}  // namespace modules::poker
