// The buy-in panel (`DownUI_mc.BuyInUI_mc`): the player picks how many coins to bring to the
// table, between its minimum and maximum in steps of ten big blinds, and whether chips are bought
// again automatically. It only chooses and reports; the controller opens and closes it and sends
// the buy-in packets. The level it keeps in the saved settings is the number of steps above the
// minimum.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "modules/poker/table/TXHGUIInfo.h"

namespace modules::poker {

class TXHGBuyInUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGBuyInUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGBuyInUI";
    // The level the maximum button sets, whatever the table's range.
    static constexpr int32_t kMaxButtonLevel = 7;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGBuyInUI();
    static void bindMembers(rt::ClassBinder<TXHGBuyInUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // The closing half of SetUIStatus(false): listeners off, any drag ended, hidden.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    // With `bOpen` opens with the record {iCoin, sBlind, iMin, iMax, iBring, bAutoBuyIn,
    // iBigBlind}, the report callback and the coin formatter; without it closes.
    void SetUIStatus(bool bOpen, const rt::Json& mData, const rt::Value& mBtnProc,
                     const rt::Value& mCoinShowFun);

    // ---- the slider ----------------------------------------------------------------------
    // The amount and level for the knob at `iPosX`, shown with the filled bar.
    void UpdateSliderInfo(double iPosX, double iBtnWidth);

    // ---- fields read by name -------------------------------------------------------------
    int32_t g_iUsedBlindlevel = kMaxButtonLevel;
    int64_t g_mBuyInValue = 0;
    int64_t g_mBigBlind = 0;
    std::array<int64_t, 2> g_mBuyInRange = {0, 0};
    rt::Callback g_mCoinShowFun;
    rt::Callback g_mBtnProc;
    std::unique_ptr<TXHGUIInfo> g_mUIInfo = std::make_unique<TXHGUIInfo>();

private:
    void SetListen(bool bOn);
    void StopDrag();
    std::string CoinText(int64_t iAmount);
    rt::Json ReportRecord();
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void SaveLevel();
    void SetKnobX(double iPosX);
    std::shared_ptr<rt::MovieClip> Slider(std::string_view sName) const;

    void onFunBtnClick(rt::Event& e);
    void onPanelClick(rt::Event& e);
    void onTickClick(rt::Event& e);
    void onKnobDown(rt::Event& e);
    void onKnobRelease(rt::Event& e);
    void onDragFrame(rt::Event& e);

    bool bShown_ = false;
    bool bDragging_ = false;
};

}  // namespace modules::poker
