// The treasure-raid panel: the current chest's progress on its first page and this week's and
// last week's soldier rankings on its second. It shows what the controller hands it and reports
// its close and tab touches; the page and the week shown survive closings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace bc {
class VTweenList;
}

namespace modules::poker {

class TXHGRaiderUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGRaiderUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGRaiderUI";
    static constexpr int32_t g_iListMax = 100;
    static constexpr double g_iRankTopY = -87.35;
    static constexpr double g_iChestTopY = -152;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGRaiderUI();
    ~TXHGRaiderUI() override;
    static void bindMembers(rt::ClassBinder<TXHGRaiderUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    void SetUIStatus(bool bShow, const rt::Json& mRaider, rt::Value mFun, int64_t iMyBots,
                     const rt::Json& mWeekly);

    // ---- state ---------------------------------------------------------------------------
    int32_t g_iPage = 0;  // 0 the chest, 1 the rankings
    int32_t g_iWeek = 0;  // 0 this week, 1 last week

private:
    void Listen(bool bOn);
    void FillChest(const rt::Json& mRaider, int64_t iMyBots);
    void FillRank();
    void ShowPage();
    void BuildScroller();
    void onCloseClick(rt::Event& e);
    void onBackdropClick(rt::Event& e);
    void onTabClick(rt::Event& e);
    void onWeekClick(rt::Event& e);
    void Close();

    rt::Json g_mWeekly;
    rt::Callback g_mCallBack;
    std::unique_ptr<bc::VTweenList> g_mVTweenList;
    bool g_bListen = false;
};

}  // namespace modules::poker
