// The poker zone's controller: keeps every zone state (chosen, selected and current slot, the
// entered zone, the flags of the automatic actions), shows one of its screens at a time by work
// name, handles the zone's packets, picks tables and hands a granted table to the shell. Its
// screens and panels are child clips of the module's design, reached by instance name and called
// by operation name only; it holds no typed screen. Not for drawing: the screens draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/SoundMedia.h"
#include "OrbAPI/EasyUI.h"
#include "modules/poker/common/RollingCounter.h"
#include "modules/poker/zone/TXHZTableListParam.h"
#include "modules/poker/zone/TXHZoneProtocol.h"
#include "runtime/kernel/EventLoop.h"

namespace modules::poker {

// One of the four fixed zone slots, rebuilt from every zone list.
struct TXHZoneSlot {
    bool bEnabled = false;
    std::string sZoneName;
    int32_t iZoneID = -1;
    bool bWarStatus = false;
};

class TXHZoneUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZoneUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kUIName = " UI : TXHZoneUI";
    static constexpr uint32_t kBackKey = 16777238;
    static constexpr uint32_t kBackspace = 8;

    // ---- lifecycle (show, hide, disposal) ------------------------------------------------
    TXHZoneUI();
    ~TXHZoneUI() override;
    static void bindMembers(rt::ClassBinder<TXHZoneUI>& b);
    std::string ezUITag() const override { return g_sUIName; }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    void UIScreenModify();

    // ---- hooks the root passes on --------------------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void ezStageActivate() override;
    void ezStageDeactivate() override;
    void ezUpdateJackpot(const rt::Json& mPktObj) override;
    void ezDoGetZoneList(bool bOnlyUpdate = false) override;
    int32_t ezGetClientAreaIndex() override;
    void ezResetSelectZone(bool bClearArea = false) override;
    void ezZoneErrorBackToLobby(int32_t iZoneID) override;
    void ezNotifyZoneAction(const rt::Json& mObj) override;
    void ezMatchTableAgainProc() override;
    void ezUpdateRaceInfo(std::string_view sInfo) override;

    // ---- screens and navigation ----------------------------------------------------------
    void SetUIVisibleStatus(const std::string& sName, bool bShow);
    void ChangeUIPosAnime(const std::string& sTarget, const std::string& sOther, bool bBack);
    void ShowPrevZoneUI();
    void ShowNowZoneUI();
    void SetZoneListStatus(bool bShow);
    void SetTableUIStatus(bool bShow);
    void SetRaceUIStatus(bool bShow);
    void SetGuildWarUIStatus(bool bShow);
    void SetWaitTableUIStatus(bool bShow);
    void SetJPRuleUIStatus(bool bShow, int32_t iPage = 0, const rt::Json& mData = rt::Json());
    void SetEventNoticeUIStatus(bool bShow);
    void OpenRealTimeRank(int32_t iSlot);
    // The guild rank page of the player's guild, or "" when it would leave the web host.
    std::string RealTimeRankUrl();
    void ShowPlayNowBlind();
    void SetJPAndDisplay(bool bAnime = true);
    void PlayNowEvent();

    // ---- report handlers of the screens --------------------------------------------------
    void ZoneListUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void TableUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void RaceUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void GuildWarUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void WaitTableUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    // The treasure-vault, jackpot-rules and event panels: the button sound only.
    void PanelBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);

    // ---- zone list and entry -------------------------------------------------------------
    void DoEnterZone(int32_t iSlot);
    void Pkt_GCT2GWY_REQ_ZONE_LIST();
    void Pkt_GCT2GWY_REQ_ENTER_ZONE(int32_t iZoneID);
    void Pkt_GCT2GWY_NTF_LEAVE_ZONE(bool bReset = true);
    void Pkt_GWY2GCT_RSP_ZONE_LIST(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_ENTER_ZONE(const rt::Json& mPktObj);

    // ---- table list, picks, join, match and the hand-over --------------------------------
    void Pkt_GCT2GWY_REQ_TABLE_LIST(int32_t iZoneID, int32_t iLevel);
    void Pkt_GCT2GWY_REQ_JOIN_TABLE(const std::string& sTableID);
    void Pkt_GCT2GWY_REQ_MATCH_TABLE(int32_t iZoneID, int32_t iMatchCode);
    void Pkt_GCT2GWY_REQ_COMMUNITY_LIST();
    void Pkt_ZON2GCT_RSP_TABLE_LIST_PL(const rt::Json& mPktObj);
    void Pkt_ZON2GCT_RSP_JOIN_TABLE_PL(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_MATCH_TABLE(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_START_TABLE(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH(const rt::Json& mPktObj);
    // The table picks on the table list screen's list (rule A, B and D).
    std::shared_ptr<TXHZTableListParam> AutoSeatPick(int32_t iSuggest);
    std::shared_ptr<TXHZTableListParam> PlayNowPick(int32_t iReady, int32_t iSuggest);

    // ---- tournaments, guild-war waiting and side data ------------------------------------
    // The envelopes for the servers behind the gateway.
    void SendZonePayloadPkt(const rt::Json& mPkt);
    void Pkt_GCT2GWY_ACTION_XYZ(int32_t iKind);
    void Pkt_GCT2ZON_REQ_TXH_RACE_REGISTER_PL(const std::string& sRaceID);
    void Pkt_GCT2ZON_REQ_TXH_RACE_QUIT_PL(const std::string& sRaceID, const std::string& sRaceName);
    void Pkt_GCT2ZON_REQ_SERVERTIME_PL();
    void Pkt_GCT2GWY_REQ_RACE_RANK();
    void Pkt_GCT2GWY_REQ_LEAVE_WAITTABLE();
    void Pkt_ZON2GCT_RSP_TXH_RACE_REGISTER_PL(const rt::Json& mPktObj);
    void Pkt_ZON2GCT_RSP_TXH_RACE_QUIT_PL(const rt::Json& mPktObj);
    void Pkt_ZON2GCT_RSP_SERVERTIME_PL(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_RACE_RANK(const rt::Json& mPktObj);
    void Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE(const rt::Json& mPktObj);
    void Pkt_TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_LEAVE_WAITTABLE(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_ZONE_WAR_STATUS(const rt::Json& mPktObj);
    void Pkt_ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL(const rt::Json& mPktObj);
    void Pkt_TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY(const rt::Json& mPktObj);
    void Pkt_TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY(const rt::Json& mPktObj);
    // The automatic tournament join: 0 start, 1 zone entered, 2 cancel.
    void DoAutoJoinRaceProc(int32_t iStep);
    void SetRaiderUIStatus(bool bShow, const rt::Json& mData = rt::Json());
    void SetRaceBuyTipsUIStatus(bool bShow, const rt::Json& mData = rt::Json(), int32_t iTip = 0);
    void SetRaceNoticeUIStatus(bool bShow, const rt::Json& mData = rt::Json());
    void RaceBuyTipsUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void RaceNoticeUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    // A role-sound file as a storage address, or "" when the folders lead outside the storage root.
    std::string RoleSoundFile(std::string_view sFile);

    // ---- the view ------------------------------------------------------------------------
    std::shared_ptr<rt::DisplayObject> ViewAt(std::string_view sPath) const;
    bool CallView(std::string_view sPath, std::string_view sOperation, const rt::Args& args = {});
    // The table list screen's list object, or null when the screen has none.
    std::shared_ptr<TXHZTableList> TableListData() const;

    // ---- state ---------------------------------------------------------------------------
    std::string g_sUIName = std::string(kUIName);
    std::string g_sNowWorkName = "ZoneList";
    int32_t g_iClientAreaIndex = -1;
    int32_t g_iSelectZoneIndex = -1;
    int32_t g_iNowZoneIndex = -1;
    int32_t g_iEnterZoneID = -1;
    std::vector<TXHZoneSlot> g_mZoneInfoList = std::vector<TXHZoneSlot>(4);
    std::vector<std::string> g_sZoneCheckNameList = {"TXHZON:POKER", "TXHZON:POKER2",
                                                     "TXHZON:RACE", "TXHZON:GUILD"};
    std::vector<std::string> g_sZoneTypeNameList = {"txhpoker", "txhallin", "txhrace",
                                                    "txhguild"};
    int32_t g_iTableListLevel = -1;
    bool g_bDoUpdateZoneList = false;
    bool g_bBackiOSZoneProc = false;
    bool g_bIntoZoneFirst = false;
    // The silent first entry is out: the next entry reply answers it, and no later one.
    bool g_bSilentEntryPending = false;
    int32_t g_iSilentEntryZoneID = -1;
    int32_t g_iRetryEnterZoneCnt = 0;
    int32_t g_iRetryEnterZoneMax = 1;
    bool g_bPlayNowEvent = false;
    bool g_bAutoRaceintoPokerReady = false;
    int32_t g_iEnterZoneBlind = -1;
    int32_t g_iMatchPlayIndex = -1;
    int32_t g_iMatchTableAgainTimeMax = 2500;
    std::string g_sGuildMatchInfo;
    std::string g_sZoneDevice = "MOBILE";
    bool g_bDoAutoJoinRace = false;
    std::string g_sRaceTableID = "0";
    rt::Json g_Raiderinfo = false;
    std::string g_sGuildRankUrl = "/rank/sb/realtime/pokerGuild/index.html?";
    // Tournament flow: the ticket check, the quit message and the made-in-code notice.
    int32_t g_iAutoRaceDelayTimerMax = 5000;
    int32_t g_iRaceTypeTip = 0;
    bool g_bRaceintoGame = false;
    std::string g_iRaceIDValue;
    rt::Json g_oMsgValue = rt::Json::object();
    std::string g_sCancelRaceName;
    std::shared_ptr<rt::DisplayObject> g_mRaceNoticeUI_mc;
    // The bounded wait for the ticket reply after a prize-race registration.
    rt::EventLoop::TimerId g_iRaceTicketWaitTimerID = 0;
    // The zone list's jackpot counter: it keeps the last balance shown, so only changed places spin.
    RollingCounter g_mBonusCounter{{2, 5, true}};
    bool g_bIsScreenModify = false;
    std::string g_sTodayDate;
    std::vector<std::string> g_mErrorLogList;
    std::unique_ptr<TXHZoneProtocol> g_mTXHZoneProtocol;
    std::unique_ptr<bc::SoundMedia> g_mSEPlayer;
    std::unique_ptr<bc::SoundMedia> g_mBGMPlayer;
    // The one delay timer (repeated match; the tournament auto-join shares it), the delayed
    // re-entry, and the bounded wait for the start-table notice.
    rt::EventLoop::TimerId g_iAutoRaceDelayTimerID = 0;
    rt::EventLoop::TimerId g_iReEnterZoneTimerID = 0;
    rt::EventLoop::TimerId g_iStartTableWaitTimerID = 0;
    // Play now's table list is under the reply watch (its loading page waits for it).
    bool g_bPlayNowListWatched = false;

private:
    void ZoneDebugMsg(const std::string& sMeg);
    std::string ZoneText(std::string_view sKey);
    bool HasLanguage();
    rt::Value Reporter(std::string sHandler);
    void PlayBtnSound();
    void AddErrorLog(int32_t iMarker);
    std::string ErrorTrail() const;
    bool IsTestEnv();
    // The test environments' box for a packet handler's error or a send without a zone.
    void TestEnvBox(const std::string& sMeg);
    void NoZoneBox(std::string_view sPacket);
    void SetChosenSlot(int32_t iSlot);
    void WriteZoneInfo(std::string_view sKey, const rt::Json& mValue);
    rt::Json ZoneInfo(std::string_view sKey);
    void SaveSetting();
    void CallLobby(std::string_view sMethod, const rt::Args& args = {});
    void CallShell(std::string_view sMethod, const rt::Args& args = {});
    std::string GateWayLang();
    int64_t PlayCoin();
    // The language text of a failure reply's nested reason ("reason", then its own "reason").
    std::string NestedReason(const rt::Json& mPktObj);
    void CancelDelayTimer();
    void CancelReEnter();
    void CancelStartTableWait();
    void StartTableWait();
    void BackToZoneScreenSlideEnd(const std::string& sOther);
    void BackFromZoneScreen(int32_t iMarker);
    void SameSlotEnter(int32_t iIndex);
    void ReturnFromTable();
    // The zone list shown again after a failure, every zone screen hidden, the selection reset.
    void ShowZoneListAfterError();
    // The zone list taking touches again after a failed entry from it.
    void ReArmZoneList();
    // A failure that leaves no zone screen shown (the return from a table shows none while an
    // automatic join is pending) shows the chosen slot's screen, or the zone list.
    void ShowAZoneScreen();
    // Ends the reply watch play now armed for its table list, if it is still out.
    void EndPlayNowListWatch();
    void RepeatMatch();
    void SendJoinForPick(const std::shared_ptr<TXHZTableListParam>& mPick);
    void SoundVolumes(bool bMute);
    void StartAutoRaceDelay();
    void CancelRaceTicketWait();
    void StartRaceTicketWait();
    int64_t ReplyTimeOutMs();
    void OpenCoinStore();
};

}  // namespace modules::poker
