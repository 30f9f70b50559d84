// The dice table's player box: the coins and chips, the exchange button and the exchange menu
// inside it; and the exchange menu itself, whose option buttons pause after each use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace rt {
class Tween;
}

namespace modules::dice {

class DCEGPlayerInfoUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGPlayerInfoUI, OrbAPI::EasyUI)

public:
    DCEGPlayerInfoUI();
    static void bindMembers(rt::ClassBinder<DCEGPlayerInfoUI>& b);
    std::string ezUITag() const override { return " DCEGPlayerInfoUI"; }

    // An empty coin text leaves the coins; the chip text "-1" empties the chips.
    void SetPlayerInfo(const std::string& sNickname, const std::string& sCoin,
                       const std::string& sChip);
    bool GetPlayerChipShowStatus() const;
    // Off: the disabled look, and nothing in the box takes a touch.
    void ChangeChipBtnStatus(bool bOn);
    void DisposeUI(std::string_view sName) override;
};

class DCEGChangeCoinUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGChangeCoinUI, OrbAPI::EasyUI)

public:
    static constexpr int32_t g_iFunBtnMax = 4;
    static constexpr int64_t g_iBtnCDTimeMax = 2500;

    DCEGChangeCoinUI();
    ~DCEGChangeCoinUI() override;
    static void bindMembers(rt::ClassBinder<DCEGChangeCoinUI>& b);
    std::string ezUITag() const override { return " DCEGChangeCoinUI"; }

    void SetUIStart(const std::vector<std::string>& sOptions, std::function<void(int32_t)> mFun);
    // The close: hidden, the buttons off, the mask and the callback dropped.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    bool IsCoolingDown() const;

private:
    void SetOptionBtns(bool bOn);
    void onOptionClick(rt::Event& e);
    void onMaskClick(rt::Event& e);
    void StopCoolDown();

    std::vector<std::string> g_sOptions;
    std::function<void(int32_t)> g_mBtnFunProc;
    std::shared_ptr<rt::Tween> g_mCoolDown;
    bool g_bMaskListen = false;
};

}  // namespace modules::dice
