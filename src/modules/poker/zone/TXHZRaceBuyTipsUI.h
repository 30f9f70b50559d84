// The prize-race ticket tips: a message on the player's tickets for the prize races and two
// buttons, the first closing it, the second leading to the coin store. It hides itself on either
// button and reports which; joining the race or opening the store is the zone controller's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHZRaceBuyTipsUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZRaceBuyTipsUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHZRaceBuyTipsUI";
    static constexpr int32_t g_iFunBtnMax = 2;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZRaceBuyTipsUI();
    static void bindMembers(rt::ClassBinder<TXHZRaceBuyTipsUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoRelease() override;  // buttons off
    void DisposeUI(std::string_view sName) override;

    // ---- showing -------------------------------------------------------------------------
    // Tip kind 0 is race type 4, 1 race type 5; entering: the check was asked on entering the
    // race's table.
    void SetUIStatus(bool bShow, const rt::Value& mFun = rt::Value(), int32_t iTip = 0,
                     bool bIntoGame = false);

    rt::Callback g_mBtnProc;

private:
    void SetListen(bool bOn);
    void onFunBtn(rt::Event& e);
    bool g_bListen = false;
};

}  // namespace modules::poker
