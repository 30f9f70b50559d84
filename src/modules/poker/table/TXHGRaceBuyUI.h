// The tournament's re-buy offer at the table (the bottom bar's `RaceBuy_mc`): the server's terms
// as the controller wrote them, with the seconds left in the tournament's 720-second re-buy
// window counted down in place of "&p4", and one or two buttons. It closes itself on any touch
// that reports; buying is the controller's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "modules/poker/table/GameAPI/TXHGTimerControl.h"

namespace modules::poker {

class TXHGRaceBuyUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGRaceBuyUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGRaceBuyUI";
    static constexpr int32_t g_iFunBtnMax = 3;
    // The tournament second at which re-buys end.
    static constexpr int32_t g_iRaceBuyEndTime = 720;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGRaceBuyUI();
    ~TXHGRaceBuyUI() override;
    static void bindMembers(rt::ClassBinder<TXHGRaceBuyUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // The buttons' and the backdrop's listeners off.
    void ezDoRelease() override;
    // Hidden, callback dropped, countdown released.
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    // Layout 0 shows Fun0_btn alone, 1 Fun1_btn and Fun2_btn; the last flag has no role here.
    // Closing leaves a running countdown to go on.
    void SetUIStatus(bool bOpen, const std::string& sMsg = "", int32_t iBtnMode = 0,
                     const rt::Value& mFun = {}, bool bSecondPage = false);
    void SetBuyLeftTime(bool bStart);

    // ---- state (read by name and by tests) ------------------------------------------------
    int32_t g_iLeftTime = 0;
    std::string g_sMsg;  // as given, "&p4" still in it
    rt::Callback g_mCallBackFun;
    std::unique_ptr<TXHGTimerControl> g_mTimerControl;

private:
    void SetBtnListen(bool bOn);
    void ShowMsg(const std::string& sMsg, bool bHtml);
    std::string MsgAt(int32_t iTime) const;
    void onFunBtnClick(rt::Event& e);
    void onPanelClick(rt::Event& e);
    void Report(int32_t iIndex, const rt::Value& mData);
};

}  // namespace modules::poker
