// The dice table's menu: four buttons (close, leave, own win history, help) that close the menu
// and report, and two switches (sound, guild line) that flip and report while the menu stays.
// A tap outside the menu closes it silently. The controller carries out what a press means.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::dice {

// What the menu sets its switches from.
struct DCEGFunMenuData {
    std::string sBGMusic;
    bool bGuildLine = true;
};

class DCEGameFunUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGameFunUI, OrbAPI::EasyUI)

public:
    using Proc = std::function<void(int32_t, int32_t)>;
    static constexpr int32_t kBtnMax = 4;
    static constexpr int32_t kOptionMax = 3;

    DCEGameFunUI();
    static void bindMembers(rt::ClassBinder<DCEGameFunUI>& b);
    std::string ezUITag() const override { return " DCEGameFunUI"; }

    void SetUIStatus(bool bShow, const DCEGFunMenuData& mData = {}, Proc mFun = nullptr);
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

private:
    void SetListen(bool bAdd);
    void onBtnClick(rt::Event& e);
    void onOptionClick(rt::Event& e);

    Proc g_mFun;
    bool g_bListen = false;
};

}  // namespace modules::dice
