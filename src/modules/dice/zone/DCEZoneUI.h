// The dice zone's controller: the zone list (the rookie and the coin zone, found by name in the
// server's list) and the entered zone's table list, five rows a page. It asks the gateway for the
// zones, enters the tapped zone, lists its tables, joins the tapped table, and at the gateway's
// start notice writes the table's ids into the shared records and hands over to the shell. Back
// from a table it leaves and enters the same zone again by itself, so the player lands on the
// same table list. It keeps its fields across the trips off the stage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "modules/dice/zone/ZoneData/DCEZoneProtocol.h"
#include "runtime/kernel/EventLoop.h"

namespace rt {
// Only the names are declared, which is enough for the shared_ptr to the gesture below; code that
// calls into either class has to include its header.
class TransformGesture;
class MovieClip;
}

namespace modules::dice {

// Requests (GCT2GWY in the name) take their values as plain arguments, while answers and notices
// (GWY2GCT, ZON2GCT) take the received packet as one JSON object.
class DCEZoneUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEZoneUI, OrbAPI::EasyUI)

public:
    // A default slot is disabled and has the ID -1, so an unfilled slot can be told from a filled
    // one by either field.
    struct ZoneSlot {
        bool bEnabled = false;
        int32_t iZoneID = -1;
    };
    static constexpr int32_t g_iZoneTabMax = 2;
    static constexpr int32_t g_iTableUIBtnMax = 4;
    static constexpr int32_t g_iTableMax = 5;
    // The number of tables asked for and the number of rows on screen are separate constants with
    // the same value, 5. Changing one alone makes a page of data and a page of rows differ in
    // length.
    static constexpr int32_t g_iReqTableCount = 5;
    static constexpr int32_t g_iUpdateTableTime = 5;
    static constexpr int32_t g_iRetryEnterZoneMax = 1;
    static constexpr std::string_view g_sZoneDevice = "MOBILE";
    static constexpr std::string_view kClosedZoneText = "此區未開放";

    // ---- lifecycle -----------------------------------------------------------------------
    DCEZoneUI();
    ~DCEZoneUI() override;
    static void bindMembers(rt::ClassBinder<DCEZoneUI>& b);
    // The leading space keeps the tag apart from the text it is appended to.
    std::string ezUITag() const override { return " DCEZoneUI"; }
    void ParamInit();
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    void UIScreenModify();

    // ---- the lobby's hooks ---------------------------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void ezStageActivate() override;
    void ezStageDeactivate() override;
    // Default arguments follow the static type of the caller, so a call through an EasyUI pointer
    // uses the default declared there, not this one.
    void ezDoGetZoneList(bool bOnlyUpdate = false) override;
    // Gives -1 until an area has been set.
    int32_t ezGetClientAreaIndex() override { return g_iClientAreaIndex; }
    void ezResetSelectZone(bool bClearArea = false) override;
    void ezZoneErrorBackToLobby(int32_t iZoneID) override;
    void ezNotifyZoneAction(const rt::Json& mObj) override;

    // ---- packets -------------------------------------------------------------------------
    void Pkt_GCT2GWY_REQ_ZONE_LIST();
    void Pkt_GWY2GCT_RSP_ZONE_LIST(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_ENTER_ZONE(int32_t iZoneID);
    void Pkt_GWY2GCT_RSP_ENTER_ZONE(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_NTF_LEAVE_ZONE();
    // The coin amount is 64-bit, unlike the zone and the page; narrowing it on the way would cut
    // large amounts.
    void Pkt_GCT2GWY_REQ_TABLE_LIST(int32_t iZoneID, int64_t iCoin, int32_t iPage);
    void Pkt_ZON2GCT_RSP_TABLE_LIST_PL(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_JOIN_TABLE(const std::string& sTableID);
    void Pkt_ZON2GCT_RSP_JOIN_TABLE_PL(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_MATCH_TABLE(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_START_TABLE(const rt::Json& mPktObj);
    void Pkt_ZON2GCT_NTF_JP_TIP_PL(const rt::Json& mPktObj);

    // ---- screens -------------------------------------------------------------------------
    void SetUIVisibleStatus(const std::string& sName, bool bShow);
    void SetTableUIStatus(bool bOn);
    void UpdateZoneList(const rt::Json& mList);
    void DoEnterZone(int32_t iSlot);
    void AutoEnterNewbieZone(int32_t iMode);
    void SetTableList(const rt::Json& mPktObj);
    void SetPageTableListData(int32_t iPage);
    void SetTableBtnListen(bool bOn, int32_t iCount = 0);
    bool CheckPlayableTable(const std::string& sTableID) const;
    void CheckTableListBtnStatus();
    void ChangeUIPosAnime(bool bBack);
    void LeaveTableList(bool bSound);
    void onZoneListBtnClick(int32_t iSlot);
    void onZoneBtnClick(int32_t iIndex);
    void onTableBtnClick(int32_t iRow);
    void onListMoveBegan(double iOffsetX);
    void onListMoveEnd();
    void GoPage(int32_t iPage);
    void onZoneTabEvent(rt::Event& e);
    void onZoneBtnEvent(rt::Event& e);
    void onRowEvent(rt::Event& e);

    // ---- the view ------------------------------------------------------------------------
    std::shared_ptr<rt::DisplayObject> ViewAt(std::string_view sPath) const;
    std::string TextAt(std::string_view sPath) const;

    // ---- state ---------------------------------------------------------------------------
    std::string g_sNowWorkName = "ZoneList";
    // For this and the next three fields -1 means nothing chosen yet, so test for it before using
    // one as an index into the two-entry lists below.
    int32_t g_iNowZoneIndex = -1;
    int32_t g_iSelectZoneIndex = -1;
    int32_t g_iEnterZoneID = -1;
    int32_t g_iClientAreaIndex = -1;
    bool g_bBackiOSZoneProc = false;
    bool g_bDoUpdateZoneList = false;
    int32_t g_iRetryEnterZoneCnt = 0;
    // Table IDs are text, here as in DCEZTableListParam and the join request; the starting value
    // is the string "0", not an empty string.
    std::string g_sAutoTableID = "0";
    int32_t g_iNowPage = 0;
    // Starts at 1 while g_iNowPage starts at 0, so before a list arrives there is one page and it
    // is the current one.
    int32_t g_iPageMax = 1;
    int32_t g_iAutoNewbieZoneIndex = 0;
    int32_t g_iGameCode = 0;
    bool g_bIsScreenModify = false;
    // Position ties the lists together: index 0 is DCEZON:ROOKIE here and dcerookie in
    // g_sZoneTypeNameList, index 1 is DCEZON:COIN and dcecoin. Reordering one list alone would
    // pair a zone with the other's type name.
    std::vector<std::string> g_sZoneCheckNameList = {"DCEZON:ROOKIE", "DCEZON:COIN"};
    // Holds the same names as the list above but is const, so it keeps them if that one is changed
    // at run time.
    const std::vector<std::string> g_sZoneCheckNameListTH = {"DCEZON:ROOKIE", "DCEZON:COIN"};
    const std::vector<std::string> g_sZoneTypeNameList = {"dcerookie", "dcecoin"};
    const std::vector<int32_t> g_mTablePlayerMax = {150, 30, 100};
    // Two default slots from the start, so indexes 0 and 1 are valid before a zone list arrives.
    // The literal 2 has to stay in step with g_iZoneTabMax.
    std::vector<ZoneSlot> g_mZoneInfoList = std::vector<ZoneSlot>(2);
    std::vector<DCEZTableListParam> g_mTableListData;
    // A double in spite of its prefix, like the offset onListMoveBegan takes.
    double g_iListDirectPosX = 0;
    // Null until an object is assigned, and owned by this controller alone.
    std::unique_ptr<DCEZoneProtocol> g_mZoneProtocol;

private:
    std::string LangText(std::string_view sKey);
    void Mirror();
    void ShowReason(const rt::Json& mReasonTexts, int32_t iBtnMode = 0);
    void Box(const std::string& sType, const std::string& sText, int32_t iBtnMode = 0);
    void SaveSetting();
    void SetZoneTabListen(bool bAdd);
    void SetZoneBtnListen(bool bAdd);
    void PlayButtonSound();
    void SetListPageGesture(bool bOn);
    void CancelReEnter();
    void CancelRefresh();
    bool bFirstPlayPending();
    void ShowTableListAtOnce();

    std::shared_ptr<rt::TransformGesture> g_mGesture;
    // The two timers have separate IDs, so that one can be cancelled while the other keeps
    // running.
    rt::EventLoop::TimerId g_iReEnterTimer = 0;
    rt::EventLoop::TimerId g_iRefreshTimer = 0;
};

}  // namespace modules::dice
