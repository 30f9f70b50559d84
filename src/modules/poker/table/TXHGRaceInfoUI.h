// The tournament info box of the table's upper layer (`UpUI_mc.RaceInfo_mc`): the player's
// rank and the prize pool, and, while a finger is down on it, the prize tip. The whole box is
// one touch target; the controller fills it and hides the total-pot label while the tip shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGRaceInfoUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGRaceInfoUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGRaceInfoUI";

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGRaceInfoUI();
    static void bindMembers(rt::ClassBinder<TXHGRaceInfoUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Tweens off, listeners and callback dropped.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- filling -------------------------------------------------------------------------
    // {sRank, sPrize, sTip, bIsWeb}; may come any number of times.
    void SetUIData(const rt::Json& mData, const rt::Value& mFun = {});

    // ---- state (read by name and by tests) ------------------------------------------------
    bool g_bIsWeb = false;
    rt::Callback g_mCallBackFun;

private:
    void SetTipLines(const std::string& sTip);
    void onBoxDown(rt::Event& e);
    void onBoxLeave(rt::Event& e);
    void ShowTip(bool bShow, int32_t iIndex);
    bool g_bPressed = false;
};

}  // namespace modules::poker
