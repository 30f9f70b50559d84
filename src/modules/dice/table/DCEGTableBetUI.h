// The dice table's bet panel: 29 tap areas over the table picture. A tap on a block reports
// (0, its number) to the controller; the controller decides whether the bet stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace modules::dice {

class DCEGTableBetUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGTableBetUI, OrbAPI::EasyUI)

public:
    static constexpr int32_t kBlockMax = 29;

    DCEGTableBetUI();
    static void bindMembers(rt::ClassBinder<DCEGTableBetUI>& b);
    std::string ezUITag() const override { return " DCEGTableBetUI"; }

    // Blocks from `iCount` on are hidden (a narrower table picture then shows).
    void SetUIInit(int32_t iCount, rt::Callback mFun);
    void SetUIBetMode(int32_t iMode);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    int32_t g_iBlockCount = kBlockMax;

private:
    void onPanelClick(rt::Event& e);
    void SetTapListen(bool bAdd);

    rt::Callback g_mBtnFunProc;
    bool g_bListening = false;
};

}  // namespace modules::dice
