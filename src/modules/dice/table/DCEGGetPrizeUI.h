// The dice table's own win history: the player's winning rounds, ten rows a page under up to
// three page tabs labelled with their row numbers, each row's time, dice and three wins. It opens
// at once or grows in, closes at once or fades out, and reports its presses to one callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "modules/dice/table/DCEParam.h"

namespace rt {
class Tween;
}

namespace modules::dice {

class DCEGGetPrizeUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGGetPrizeUI, OrbAPI::EasyUI)

public:
    using Proc = std::function<void(int32_t, int32_t)>;
    // Where it rests at full size, and where its growth starts at 70 %.
    static constexpr double kHomeX = 26, kHomeY = 0, kGrowX = 91, kGrowY = 47;

    DCEGGetPrizeUI();
    ~DCEGGetPrizeUI() override;
    static void bindMembers(rt::ClassBinder<DCEGGetPrizeUI>& b);
    std::string ezUITag() const override { return " DCEGGetPrizeUI"; }

    // ---- showing -------------------------------------------------------------------------
    void SetUIStart(const std::vector<DCEGGetPrizeData>& mData, bool bImmediate, Proc mFun);
    void SetUIClose(bool bImmediate = false);
    // Open or opening, and not closing.
    bool IsOpen() const { return visible() && !g_bClosing; }
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    int32_t g_iNowPage = 0;
    int32_t g_iTabCount = 0;

private:
    void SetListen(bool bAdd);
    void LayTabs();
    void SelectTab(int32_t iTab);
    void ShowPage(int32_t iPage);
    void StopTween();
    void onCloseClick(rt::Event& e);
    void onTabClick(rt::Event& e);

    std::vector<DCEGGetPrizeData> g_mData;
    Proc g_mFun;
    bool g_bListen = false;
    bool g_bClosing = false;
    std::shared_ptr<rt::Tween> g_mTween;
};

}  // namespace modules::dice
