// The tournament zone's screen: the races of the coming twelve hours with their state, price,
// prize total and start; a race's prize table; the results of finished races with the player's
// picture and the first ten places; and the server's time of day as a running clock. It decides
// what is listed and which buttons a race offers; every request is the zone controller's, which
// it asks through its one report callback.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"
#include "modules/poker/zone/TXHGTimerControl.h"
#include "modules/poker/zone/TXHZRaceListParam.h"
#include "modules/poker/zone/TXHZRaceRankParam.h"

namespace rt {
class ApplicationDomain;
}

namespace modules::poker {

class TXHZRaceUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZRaceUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHZRaceUI";
    static constexpr int32_t g_iFunBtnMax = 1;
    static constexpr int32_t g_iZoneTabMax = 3;
    static constexpr int32_t g_iListTabMax = 2;
    static constexpr int32_t g_iTableListItemBtnMax = 4;
    static constexpr int32_t g_iRacePrizeMax = 10;
    static constexpr int32_t g_iRaceInfoUIBtnMax = 4;
    static constexpr int32_t g_iRankInfoUIBtnMax = 1;
    static constexpr double g_iPicWidth = 41;
    static constexpr int32_t g_iWindowHours = 12;
    static constexpr int64_t g_iDaySeconds = 86400;
    static constexpr int32_t g_iResyncTicks = 21600;
    static constexpr int32_t g_iResyncSpread = 600;
    static constexpr int32_t g_iClockCountdown = 90000;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZRaceUI();
    ~TXHZRaceUI() override;
    static void bindMembers(rt::ClassBinder<TXHZRaceUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    void UIInit(double iOffsetX = -1, double iOffsetY = -1);
    void SetUIBtnProc(const rt::Value& mFun);

    // ---- data from the controller --------------------------------------------------------
    void SetZoneListData(int32_t iZoneIndex, int64_t iCoins, const rt::Json& mPayload);
    void SetTableListData(const rt::Json& mPkt);
    void SetRankData(const rt::Json& mList);
    void SetRegisterStatus(bool bRegister, const std::string& sRaceID);
    void UpdateServerTime(int64_t iSeconds);
    void RemovePic(int32_t iIndex, bool bDispose = false);

    // ---- for tests: the clock's random draw ---------------------------------------------
    void SetRandomSeed(uint64_t iSeed) { g_mRandom.seed(iSeed); }

    // ---- state read by name --------------------------------------------------------------
    std::vector<TXHZRaceListParam> g_mTableListData;
    std::vector<TXHZRaceRankParam> g_mRankListData;
    // The list shown: a copy of the races (tab 0) or of the results (tab 1).
    std::vector<TXHZRaceListParam> g_mShowRaceList;
    std::vector<TXHZRaceRankParam> g_mShowRankList;
    // Row clips by list position; rows outside the window are built but not placed.
    std::vector<std::shared_ptr<rt::DisplayObject>> g_mTableListItem;
    std::map<int32_t, std::shared_ptr<bc::PicLoader>> g_mPicLoader;
    std::vector<std::string> g_mJoinRaceID;
    std::map<int32_t, rt::Json> g_mRacePrizeNameList;
    std::map<int32_t, rt::Json> g_mRacePrizeList;
    std::map<int32_t, int64_t> g_mRaceTotalPrize;
    std::vector<std::string> g_mRaceUIString;
    int32_t g_iListTabIndex = -1;
    int32_t g_iRankInfoIndex = -1;
    std::string g_sRaceInfoID;  // the race the information panel shows
    int64_t g_iServerTime = 0;
    int32_t g_iDoUpdateServerCount = 0;
    int32_t g_iDoUpdateServerTime = 0;
    std::unique_ptr<zone::TXHGTimerControl> g_mTimerControl;
    rt::Callback g_mCallBackFun;

private:
    std::shared_ptr<rt::DisplayObject> Child(std::string_view sPath) const;
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData = rt::Json());
    void SelectListTab(int32_t iTab);
    void SetFunListen(bool bOn);
    void BuildShowTableList(int32_t iTab);
    void ShowTableListItems();
    void RemoveTableListItems();
    void FillRaceRow(const std::shared_ptr<rt::DisplayObject>& row, const TXHZRaceListParam& rec);
    void FillRankRow(const std::shared_ptr<rt::DisplayObject>& row, const TXHZRaceRankParam& rec);
    void SetRowListen(bool bOn);
    void SetTableListGesture();
    void ReleaseGesture();
    void SetRaceInfoUIStatus(bool bOpen, int32_t iIndex = -1);
    int32_t RaceInfoRow() const;  // the shown race's row now, -1 when it is gone or none shows
    void SetRankInfoUIStatus(bool bOpen, int32_t iIndex = -1);
    std::string EntryPriceText(const TXHZRaceListParam& rec) const;
    rt::Json ButtonData(int32_t k, const TXHZRaceListParam& rec) const;
    void LoadPlayerPic(int32_t iIndex);
    void LoadProcFinish(int32_t iIndex, bool bOk);
    void TimeCtrlUpdate();
    void TimeCtrlFinish();
    void ShowServerTime();
    void StopClock();
    void onFunBtn(rt::Event& e);
    void onZoneTab(rt::Event& e);
    void onListTab(rt::Event& e);
    void onRowBtn(rt::Event& e);
    void onRankRow(rt::Event& e);
    void onRaceInfoBtn(rt::Event& e);
    void onRankInfoBtn(rt::Event& e);
    void onPicComplete(rt::Event& e);
    void onPicFailed(rt::Event& e);

    std::weak_ptr<rt::ApplicationDomain> domain_;
    std::unique_ptr<bc::VTweenList> g_mVTweenList;
    std::mt19937_64 g_mRandom{std::random_device{}()};
    double iRowHeight_ = 0;
    bool bFunListen_ = false;
    bool bRowListen_ = false;
    bool bRaceInfoListen_ = false;
    bool bRankInfoListen_ = false;
};

}  // namespace modules::poker
