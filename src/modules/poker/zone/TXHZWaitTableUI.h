// The guild-war waiting panel over the guild-war screen: it pops in with the chosen option's
// match information, counts 60 down to 0 and from 60 again while the server looks for a table,
// reports when its pop-in ends and offers a cancel button. The leave request and the music are
// the zone controller's; the panel sends nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Timer.h"

namespace modules::poker {

class TXHZWaitTableUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZWaitTableUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHZWaitTableUI";
    static constexpr int32_t g_iFunBtnMax = 1;
    static constexpr int32_t g_iMatchTimeMax = 60;
    static constexpr double g_iPopSeconds = 0.5;
    static constexpr double g_iPopScale = 0.7;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZWaitTableUI();
    static void bindMembers(rt::ClassBinder<TXHZWaitTableUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    void ezDoRelease() override;  // closes the panel
    void DisposeUI(std::string_view sName) override;
    // The controller moves the panel's parts itself.
    void UIInit(double iOffsetX = -1, double iOffsetY = -1);

    // ---- opening and closing -------------------------------------------------------------
    void SetUIStatus(bool bShow, const std::string& sInfo = "", const rt::Value& mFun = rt::Value());

    // ---- state read by name --------------------------------------------------------------
    rt::Callback g_mCallBackFun;
    int32_t g_iMatchTimeCount = 0;
    std::unique_ptr<rt::Timer> g_mMatchTimer;

private:
    void Close();
    void SetMatchTimer(bool bStart);
    void onMatchTimerProc(rt::Event& e);
    void onCancel(rt::Event& e);
    void ShowCount();
    bool g_bListen = false;
};

}  // namespace modules::poker
