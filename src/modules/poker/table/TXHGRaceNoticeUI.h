// The notice that a tournament is about to start, at an ordinary table (the controller makes it
// on the first notice and puts it into `UPFunUI_mc.RaceNoticeLayer_mc`): the message, the seconds
// left, a join and a close button. It slides in, counts down, reports a button with the race's
// table id and fades out; joining the race is the controller's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "modules/poker/table/GameAPI/TXHGTimerControl.h"

namespace modules::poker {

class TXHGRaceNoticeUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGRaceNoticeUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGRaceNoticeUI";
    static constexpr int32_t g_iFunBtnMax = 2;
    // Where the notice rests once slid in.
    static constexpr double g_iShownY = 50;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGRaceNoticeUI();
    static void bindMembers(rt::ClassBinder<TXHGRaceNoticeUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    // Joining the display: transparent, just above the layer, with a countdown.
    void ezDoInit() override;
    // Tweens off, countdown stopped and disposed, buttons off, callback dropped.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening -------------------------------------------------------------------------
    // Opens with {sMsg, iTime, iTableID}; a missing record does nothing.
    void UIInit(const rt::Json& mData, const rt::Value& mCallBackFun);

    // ---- fields read by name -------------------------------------------------------------
    // The table id of the last notice with a countdown.
    std::string g_sRaceTableID = "0";
    rt::Callback g_mCallBackFun;
    std::unique_ptr<TXHGTimerControl> g_mTimerControl;

protected:
    // The countdown object, made when there is none.
    virtual void MakeTimer();
    // The slide in once the content is set; the buttons take touches at its end.
    virtual void Entrance();
    void SetBtnListen(bool bOn);

private:
    void CloseNotice();
    void onFunBtnClick(rt::Event& e);
};

}  // namespace modules::poker
