// The table's bottom bar (`DownUI_mc`): the action buttons with their raise menu and the idle
// pre-select rows, the function buttons with their cool-downs, the tournament message line with
// its stay-time countdown, the guild-war bet limit, the level-up and achievement clip and the
// input mask. The controller drives it by operation name and hears every touch through the one
// callback it hands over at set-up; the bar sends no packets. It hosts the table's pop-up panels
// as children but does not drive them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/kernel/Value.h"

namespace rt {
class SimpleButton;
}

namespace modules::poker {

class TXHParam;
class TXHGTimerControl;
class TXHGAchieveAnimeUI;

class TXHGDNUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGDNUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGDNUI";
    static constexpr int32_t kCmdBtnMax = 6;
    static constexpr int32_t kRaiseBtnMax = 5;
    static constexpr int32_t kIdleOptMax = 3;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGDNUI();
    ~TXHGDNUI() override;
    static void bindMembers(rt::ClassBinder<TXHGDNUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    // offsets [dx, dy] (-1: none), the table's record, the controller's report callback.
    void SetUIInit(const rt::Json& mOffset, rt::Value mParam, rt::Value mFun);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    void ResetHandUI();

    // ---- action buttons, raise menu, idle rows (TXHGDNUIActions.cpp) ---------------------
    void SetGameBetFunBtnStatus(bool bShow, const rt::Json& mInfo);
    void SetBtnValueStatus(const rt::Json& mValue);
    void SetRaiseMenuStatus(bool bShow, const rt::Json& mValue, const rt::Json& mShowValue);
    void SetIdelMenuStatus(bool bShow, int32_t iMode, const rt::Json& mInfo);
    void SetBetSuggestStatus(bool bShow, const rt::Json& mInfo);
    void SetCancelAIBtnStatus(bool bShow, int32_t iMode);
    // Row 1's own first-picture script: the check caption before any call amount is known.
    void ShowIdleCheckLook();

    // ---- function buttons, cool-downs, message line (TXHGDNUIFunctions.cpp) ---------------
    void SetSitAndBuyInBtnStatus(bool bShow);
    void SetRaceReBuyInBtnStatus(bool bShow);
    void ShowGuildLineBtn();
    void SetAchievementAnime(int32_t iType, const rt::Json& mData);
    void SetSendGiftCDTime();
    void ResetSendGiftBtnStatus();
    void ClearSendGiftBtnCDTime();
    void SetSendMoodCDTime();
    void ResetSendMoodBtnStatus();
    void SetRaceMessage(const std::string& sMsg, double iTime, int32_t iFrame, int32_t iSize);
    void SetStayRaceTime(const std::string& sMsg, int32_t iTime);
    void SetGuildWarLimitInfo(int64_t iChip, const std::string& sTip);
    void SetDNUIMaskStatus(bool bShow);

    // ---- state ---------------------------------------------------------------------------
    std::vector<int64_t> g_mBetValue = {0, 0};  // [call amount, raise amount]
    std::vector<int64_t> g_mRaiseValue;         // the raise menu's five values, -1: not offered
    std::vector<std::string> g_mRaiseShowValue;
    int64_t g_iNowBetValue = 0;
    int64_t g_iRaiseMax = 0;
    int32_t g_iIdelMenuOptIndex = -1;
    std::vector<double> g_mRaiseMenuBGPos = {0, 15};
    int32_t g_iFunBtnMax = 7;
    int64_t g_iOpenGiftStoreBtnTime = -2000;
    int64_t g_iOpenGiftStoreCDTimeMax = 2000;
    int32_t g_iSendGiftBtnCDTimeMax = 10;
    int32_t g_iMoodBtnCDTimeMax = 3;
    std::string g_sStayTimeMsg;

private:
    // ---- children ------------------------------------------------------------------------
    template <class T>
    std::shared_ptr<T> Child(std::string_view sPath) const {
        return childAs<T>(sPath);
    }
    std::shared_ptr<rt::SimpleButton> Btn(std::string_view sPath) const;
    std::shared_ptr<rt::MovieClip> Clip(std::string_view sPath) const;
    void Debug(const std::string& sMeg);
    const void* Owner() const;
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData = rt::Json());

    // ---- betting controls ----------------------------------------------------------------
    void HideBetButtons();
    void ShowBetValues(int64_t iCall, int64_t iRaise);
    // The raise menu with its five values (-1: not offered) and its first three captions.
    void OpenRaiseMenu(std::vector<int64_t> mValue, std::vector<std::string> mShowValue);
    void CloseRaiseMenu();
    void RaiseMenu(bool bShow);
    void SetIdleTick(int32_t iRow);
    void TickIdleRow(int32_t iRow,
                     const std::array<std::shared_ptr<rt::MovieClip>, kIdleOptMax>& rows);
    void ShowIdleCheckLookOn(rt::DisplayObjectContainer* row1);
    void RaiseStep(int32_t iBtn);
    void RaiseHoldRepeat(int32_t iBtn);
    void CancelRaiseStep();
    int64_t RaiseValue(size_t i) const;
    void onCmdBtnClick(rt::Event& e);
    void onRaiseBtnClick(rt::Event& e);
    void onRaiseBtnDown(rt::Event& e);
    void onRaiseBtnOut(rt::Event& e);
    void onIdleOptClick(rt::Event& e);

    // ---- function buttons ----------------------------------------------------------------
    void SetFunBtnListen(bool bAdd);
    void SetFunBtnCD(const std::string& sName, double iSeconds, bool bGift);
    void ShowStayTime(int64_t iTime);
    void onFunBtnClick(rt::Event& e);
    void onRaiderClick(rt::Event& e);
    void onChestClick(rt::Event& e);
    void onLimitDown(rt::Event& e);
    void onLimitUp(rt::Event& e);
    void RemoveForGood(std::string_view sName);

    // The betting controls' handlers, made once: every offer, bet and idle row passes them.
    const rt::Listener g_mCmdClick{this, &TXHGDNUI::onCmdBtnClick};
    const rt::Listener g_mRaiseClick{this, &TXHGDNUI::onRaiseBtnClick};
    const rt::Listener g_mRaiseDown{this, &TXHGDNUI::onRaiseBtnDown};
    const rt::Listener g_mRaiseOut{this, &TXHGDNUI::onRaiseBtnOut};
    const rt::Listener g_mIdleClick{this, &TXHGDNUI::onIdleOptClick};

    // The raise menu as its last close left it, until it opens again.
    std::weak_ptr<rt::DisplayObjectContainer> g_mClosedRaiseMenu;
    std::shared_ptr<TXHParam> g_mTXHParam;
    rt::Callback g_mCallBackFun;
    std::unique_ptr<TXHGTimerControl> g_mTimerControl;
    std::shared_ptr<TXHGAchieveAnimeUI> g_mAchieveAnime;
    bool g_bDisposed = false;
};

}  // namespace modules::poker
