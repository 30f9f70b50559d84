// The zone list's treasure-vault panel: the vault page (number, prize, the soldiers sent against
// the target as a bar, the players who took part, the player's own count, the last winner's
// banner) and the list page (this and last week's top lists). It is filled from the last vault
// notice and the weekly reply the zone controller hands it, reports its taps and closes itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHZRaiderUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZRaiderUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHZRaiderUI";
    static constexpr int32_t g_iListMax = 100;
    static constexpr double g_iInfor1Y = -152;
    static constexpr double g_iInfor2Y = -87.35;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZRaiderUI();
    ~TXHZRaiderUI() override;
    static void bindMembers(rt::ClassBinder<TXHZRaiderUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- showing -------------------------------------------------------------------------
    void SetUIStatus(bool bShow, const rt::Json& mVault = rt::Json(), const rt::Value& mFun = rt::Value(),
                     int32_t iMyBots = 0, const rt::Json& mWeekly = rt::Json());

    // ---- state read by name --------------------------------------------------------------
    int32_t g_iPage = 0;      // 0 vault, 1 lists
    int32_t g_iWeekPage = 0;  // 0 this week, 1 last week
    rt::Callback g_mCallBackFun;
    rt::Json g_mWeekly;
    bool g_bListen = false;

private:
    void SetListen(bool bOn);
    void FillVault(const rt::Json& mVault, int32_t iMyBots);
    void ShowList();
    void ShowPage(int32_t iPage);
    void RebuildGesture();
    void ReleaseGesture();
    void Report();
    void onClose(rt::Event& e);
    void onSelf(rt::Event& e);
    void onTab(rt::Event& e);
    void onArrow(rt::Event& e);
    std::unique_ptr<bc::VTweenList> g_mVTweenList;
    // Set when the zone module comes back on the stage with the panel still showing.
    bool g_bWasOpen = false;
};

}  // namespace modules::poker
