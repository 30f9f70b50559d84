// The prize popup: tells the player about a prize the server granted while the lobby is shown
// (the login prize with its coin feedback, or another prize text) with a zoom-in, and returns to
// the lobby through its one button. The lobby controller owns it, fills it, adds and removes it
// and starts its zoom-in; the popup itself only calls the controller back by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace lobby_screens {

class PrizeUI : public OrbAPI::EasyUI {
    RT_OBJECT(PrizeUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : PrizeUI";

    // ---- lifecycle -------------------------------------------------------------------------
    PrizeUI();
    ~PrizeUI() override;
    static void bindMembers(rt::ClassBinder<PrizeUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- texts and zoom-in -----------------------------------------------------------------
    void SetMsgData(int32_t iMode, const std::string& sPrize, const std::string& sCoin,
                    const std::string& sTip = "");
    void StartAnime();
    void RunAnime();

    // ---- fields read by name ---------------------------------------------------------------
    bool g_bIsScreenModify = false;
    int32_t g_iFunBtnMax = 1;
    std::string g_sPrize;
    std::string g_sMachiCoin;
    bool g_bIsRunAnime = false;

private:
    void RedoScreenFit() override;
    std::shared_ptr<rt::MovieClip> Panel() const;
    void UIScreenModify();
    // The zoom-in's wait and tween; a removal during it stops both.
    void StopZoom();
    void SetBtnListen(bool bOn);
    void onBtnClick(rt::Event& e);
};

}  // namespace lobby_screens
