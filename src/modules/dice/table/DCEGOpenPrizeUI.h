// The dice table's draw history: the dice of past rounds, ten rows a page under three page tabs,
// each row's sum, kind and dice pictures. It shows the list it is given and reports its presses
// to one callback; it never asks the server for anything.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "modules/dice/table/DCEParam.h"

namespace modules::dice {

class DCEGOpenPrizeUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGOpenPrizeUI, OrbAPI::EasyUI)

public:
    using Proc = std::function<void(int32_t, int32_t)>;
    DCEGOpenPrizeUI();
    static void bindMembers(rt::ClassBinder<DCEGOpenPrizeUI>& b);
    std::string ezUITag() const override { return " DCEGOpenPrizeUI"; }

    // ---- showing -------------------------------------------------------------------------
    void SetUIStart(const std::vector<DCEGOpenPrizeData>& mData, Proc mFun);
    void SetUIClose();
    // Only while shown: the new list, the current page filled again.
    void UpadteUIData(const std::vector<DCEGOpenPrizeData>& mData);
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    int32_t g_iNowPage = 0;
    int32_t g_iPageMax = 1;

private:
    void SetListen(bool bAdd);
    void ShowPage(int32_t iPage);
    void SelectTab(int32_t iTab);
    void onCloseClick(rt::Event& e);
    void onTabClick(rt::Event& e);

    std::vector<DCEGOpenPrizeData> g_mData;
    Proc g_mFun;
    bool g_bListen = false;
};

}  // namespace modules::dice
