// The dice table's activity dialogs: the prize dialog, which tells the player of an activity
// prize by its tier, and the bet-record dialog, which shows the player's bet record with its
// rule and a bar that grows to the record's share of the bar's unit. Each reports its one button
// to a callback; the controller plays the sound and hides the layer's mask.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace rt {
class Tween;
}

namespace modules::dice {

class DCEGCountValue;

class DCEGActivityPrizeUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGActivityPrizeUI, OrbAPI::EasyUI)

public:
    using Proc = std::function<void(int32_t, int32_t)>;
    DCEGActivityPrizeUI();
    static void bindMembers(rt::ClassBinder<DCEGActivityPrizeUI>& b);
    std::string ezUITag() const override { return " DCEGActivityPrizeUI"; }

    // Tier 0 to 2 picks the text and picture; kind 1 is the coin zone's wording.
    void SetUIStatus(bool bShow, int32_t iTier = 0, const std::string& sPrize = "",
                     int32_t iKind = 0, Proc mFun = nullptr);
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

private:
    void SetListen(bool bAdd);
    void onBtnClick(rt::Event& e);

    Proc g_mFun;
    bool g_bListen = false;
};

class DCEGActivityRuleUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGActivityRuleUI, OrbAPI::EasyUI)

public:
    using Proc = std::function<void(int32_t, int32_t)>;
    DCEGActivityRuleUI();
    ~DCEGActivityRuleUI() override;
    static void bindMembers(rt::ClassBinder<DCEGActivityRuleUI>& b);
    std::string ezUITag() const override { return " DCEGActivityRuleUI"; }

    // `sText` is the display text, "&", the value; `iCode` the game code times 100 plus the kind.
    void SetUIStatus(bool bShow, const std::string& sText = "", int32_t iCode = 0,
                     Proc mFun = nullptr);
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    // The bar unit of a game code.
    static int64_t BarUnit(int32_t iGameCode);
    // The level frame (0 to 10) of a bar scale.
    static int32_t BarLevel(double iScale);

private:
    void SetListen(bool bAdd);
    void StopGrowth();
    void ShowBar(double iScale);
    void onBtnClick(rt::Event& e);

    Proc g_mFun;
    bool g_bListen = false;
    std::shared_ptr<rt::Tween> g_mGrowth;
    std::shared_ptr<DCEGCountValue> g_mScale;
};

}  // namespace modules::dice
