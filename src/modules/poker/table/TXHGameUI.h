// The poker table's controller: owns the table's display layers (child clips of the module's
// design, reached by instance name), the table state record, the seat records, the packet-name
// table, the sound bank and the two animation queues. It starts the table (panels closed, the
// shell's records copied, the screen fitted, the sound pack loaded, the table asked for),
// dispatches every table packet, and releases everything the module scheduled when it leaves.
// The layers and panels are reached only by operation name; it holds no typed view.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/GameAPI/TXHGAnimeSchedule.h"
#include "modules/poker/table/GameAPI/TXHGSoundControl.h"
#include "modules/poker/table/TXHGPlayerData.h"
#include "modules/poker/table/TXHGSuggestInfo.h"
#include "modules/poker/table/TXHGTableBetData.h"
#include "modules/poker/table/TXHGUIInfo.h"
#include "modules/poker/table/TXHGameProtocol.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Timer.h"

namespace modules::poker {

class TXHGameUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGameUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGameUI";
    // The sound pack's module file in the sound folder.
    static constexpr std::string_view kSoundPackFile = "GameSound.pkg";

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGameUI();
    ~TXHGameUI() override;
    static void bindMembers(rt::ClassBinder<TXHGameUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ParamInit();
    void ezDoInit() override;
    void GameUIInit();
    void UIScreenModify(double iOffsetX, double iOffsetY, bool bWideScreen);
    void DoFunUIInit(double iOffsetX, double iOffsetY);
    void DoFunUIDispose();
    void ResetHandData(bool bAll = false);
    void ResetAllGameData();
    // Runs when the controller leaves the display and at the start of its disposal; once.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override { DisposeUI(sName, false); }
    void DisposeUI(std::string_view sName, bool bSkipRelease);
    void GameDebugMsg(const std::string& sMeg);
    // Whether a line other than a "Proc" line would be read: debug mode on and a reader there.
    bool GameDebugLinesRead();
    void MarqueeDebugMsg(const std::string& sMeg);
    void DoBuildRoleSound();
    void LoadRoleSoundFinsih(const std::string& sResult);

    // ---- hooks the root passes on --------------------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void ezLeaveGameProcess() override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void ezStageActivate() override;
    void ezStageDeactivate() override;
    void ezUpdateJackpot(const rt::Json& mPktObj) override;
    void ezUpdateRspPingInfo(double iPingTime) override;
    void ezNotifyGameAction(const rt::Json& mObj) override;

    // ---- the shell's records at the table ------------------------------------------------
    void SetLobbyDataToGame();
    void SetGameDataToLobby();
    void SaveGameSetting();

    // ---- packets out and the table entry -------------------------------------------------
    void DoSendGamePktProc(const rt::Json& mInner);
    void Pkt_GCT2SRV_REQ_RECONNECT_INFO();
    void Pkt_GCT2SRV_REQ_TABLE_INFO();
    void Pkt_SRV2GCT_RSP_RECONNECT_INFO_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_RSP_TABLE_INFO(const rt::Json& mPktObj);

    // ---- leaving -------------------------------------------------------------------------
    void DoKickOutGame(const std::string& sMsg, bool bServerKick = false);
    void DoLeaveGame();
    bool GetIsMatchTableAgain();
    void Pkt_GCT2SRV_NTF_LEAVE_TABLE();
    // Once a leave has started the table asks for nothing more: only its leave notice is sent,
    // and no reply watch is armed for a request that did not go.
    void ezDoSendPktProc(const rt::Json& mPktObj, std::string_view sUIName) override;
    void ezStartWatchRevPacket(bool bNormal) override;

    // ---- sound ---------------------------------------------------------------------------
    void PlayGameSE(const std::string& sName, int32_t iVol = -1);
    void PlayBGM(const std::string& sNo, int32_t iVol = -1, bool bRepeat = false);
    void SetSoundMediaVol(bool bBGM, int32_t iCh, int32_t iVol);
    void StopSoundMedia(bool bBGM);
    void SetAllRoleSoundVol(int32_t iVol);
    // The channel an effect name plays on; "RaiderInChest" takes the next of 6 to 9.
    int32_t EffectChannel(const std::string& sName);

    // ---- seat pictures and voices ---------------------------------------------------------
    // The first seat whose player id (mode 0) or show index (mode 1) is the value, or -1.
    int32_t GetTablePlayerIndex(int64_t iValue, int32_t iMode = 0);
    // The seat's picture: its Facebook picture, its built-in avatar picture, or "Default".
    std::string SeatPicture(const TXHGPlayerData& mSeat);
    // Draws every seated seat again after a clear that keeps the pictures still right.
    void DoLoadAllPlayerPic();
    void DoLoadPlayerPic(int64_t iHstID);
    void DoUnloadPlayerPic(int64_t iHstID);
    // Drops the cached uploaded pictures of seated players missing from a snapshot's players.
    void KillLeavePlayerPicCache(const rt::Json& mPlayers);
    void PlayRoleSound(int32_t iSeat, const std::string& sName, int32_t iVol = -1);
    static void BindAvatarMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- the seat model --------------------------------------------------------------------
    // Applies a table info; update-only stops after the configuration and the bars' set-up.
    void SetGameTableInfo(const rt::Json& mInfo, bool bUpdateOnly = false);
    void BuildPlayerData(const rt::Json& mSelf, const rt::Json& mPlayers);
    // Copies a player record into the own record (target 0) or its seat's record (target 1).
    void DoSetPlayerData(const rt::Json& mRecord, int32_t iTarget);
    // Seats a player; the player himself turns the seats so that his own is at show index 0.
    void InsertTablePlayerData(const rt::Json& mRecord, bool bIsMe = true);
    // Empties the seat of {"hst_id", "seat_id"}; the player himself stands.
    void RemoveTablePlayerData(const rt::Json& mObj);
    int32_t FindTableEmptySeatIndex();
    int32_t GetTotalPlayers();
    // Redraws the hand at the turned show indexes.
    void RotationPosViewWhenISit();
    void DoDNGameUIInit(int32_t iSeatMode);
    static void BindTableMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- buy-in, sitting down and standing up ----------------------------------------------
    void Pkt_GCT2SRV_REQ_BUY_IN_THEN_SIT_PL(int64_t iMoney, int32_t iSeatID);
    void Pkt_GCT2SRV_REQ_BUY_IN_PL(int64_t iMoney);
    void Pkt_GCT2SRV_NTF_AUTO_BUY_IN(bool bOn);
    void Pkt_GCT2SRV_REQ_STAND_UP_PL();
    // The refill amount the automatic buy-in asks for: the saved level's, at most the maximum.
    int64_t AutoBuyInValue();
    // The first sit of a standing player at an ordinary table, with the table's default amount.
    void DoFirstSit();
    void SetBuyInThenSit(const rt::Json& mPktObj);
    void DoBuyIn(const rt::Json& mPktObj);
    void DoStandUp(const rt::Json& mPktObj);
    void SetPlayerSitDown(const rt::Json& mPktObj);
    void SetPlayerBuyIn(const rt::Json& mPktObj);
    void UpdateMoneyInPocket(const rt::Json& mPktObj);
    // A player leaves his seat (the stand-up and leave notices).
    void HavePlayerStandUp(const rt::Json& mPktObj);
    // The store shortcut: a confirm box with the text, or straight to the store without one.
    void CallSavePointStore(const std::string& sMsg);
    static void BindSeatMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- leaving: boxes, the gateway's notice, the change of table --------------------------
    void DoMatchTableAgain();
    void LeaveGameToMobileStore();
    // Confirmation box 0 stand up, 1 and 2 leave, 3 change table.
    void ShowLeaveGameMsgBox(int32_t iKind);
    std::string GetShowMessage(const rt::Json& mReason);
    void CloseLoadingPage();
    void Pkt_GCT2SRV_REQ_CHANGE_TABLE_PL();
    void Pkt_SRV2GCT_NTF_LEAVE_TABLE(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_RSP_CHANGE_TABLE_PL(const rt::Json& mPktObj);
    // Whether this table must be left for the tournament table an invitation chose.
    bool JudgeAutoJoinRace();
    // The end of a hand's knock-outs: the players go from their seats, and a guild-war player
    // knocked out with rounds left is offered the way out.
    void RemoveKnockedOutPlayers();
    static void BindLeaveMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- the think-time ring ----------------------------------------------------------------
    void SetPlayerThinkTime(bool bShow, int32_t iShowIndex = 0);
    // The ring's end on the seat of the record's mExtendInfo.iIndex.
    void PlayerThinkTimeFinish(const rt::Json& mRecord);

    // ---- panels, buttons and animations the start, the reset and the release use ---------
    void SetAIPlayBtnStatus(const std::string& sStatus);
    void SetSystemUIStatus(bool bOpen);
    void SetGameFunMenuStatus(bool bOpen);
    void SetTutorialUIStatus(bool bOpen);
    void SetBuyInUIStatus(bool bOpen);
    void SetNewHandGoingUIStatus(bool bOpen);
    void SetSelectCardUIStatus(bool bOpen);
    void SetJPRuleUIStatus(bool bOpen);
    void SetRaiderUIStatus(bool bOpen);
    void SetSimpleInfoUIStatus(bool bOpen, bool bQuick = false);
    void SetPlayerInfoUIStatus(bool bOpen);
    void SetMoodUIStatus(bool bOpen);
    void SetGiftUIStatus(bool bOpen);
    void SetGiftSelectUIStatus(bool bOpen);
    void SetRaceInfoUIInit(const rt::Json& mData);
    void SetRaceBuyUIStatus(bool bOpen);
    void SetRaceNoticeUIStatus(bool bOpen);
    void SetGuildScoreUIStatus(bool bOpen);
    void SetCitationAnimeStatus(bool bOpen, const rt::Json& mData = rt::Json());
    void TutorialUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void RaceInfoUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void CitationAnimeBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void UpdateAchieveAnime(bool bShow, const rt::Json& mEntry);
    void UpdateGiftAnime(bool bShow, const rt::Json& mEntry);
    void StopAchieveAnime();
    void StopGiftAnime();

    // ---- the view ------------------------------------------------------------------------
    // The layer or panel at a dotted instance path below the controller, or null.
    std::shared_ptr<rt::DisplayObject> ViewAt(std::string_view sPath) const;
    // Calls a view operation by name; a missing layer or operation is one error line.
    bool CallView(std::string_view sPath, std::string_view sOperation, const rt::Args& args = {});
    // The same with the arguments one by one: they are moved into a list the thread keeps
    // between calls, so a call makes no list and copies no argument.
    template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<rt::Value, A&&> &&
                                  ...)) bool CallView(std::string_view sPath,
                                                      std::string_view sOperation, A&&... args) {
        rt::ArgsLease lease;
        rt::Args& list = lease.args();
        (list.emplace_back(std::forward<A>(args)), ...);
        return CallView(sPath, sOperation, std::as_const(list));
    }

    // ---- state ---------------------------------------------------------------------------
    bool g_bIsScreenModify = false;
    bool g_bIsRelease = false;
    std::shared_ptr<TXHParam> g_mTXHParam;
    std::shared_ptr<TXHGPlayerData> g_mMyDataTmp;
    std::vector<std::shared_ptr<TXHGPlayerData>> g_mPlayerData;
    std::unique_ptr<TXHGTableBetData> g_mTableBetData;
    std::unique_ptr<TXHGUIInfo> g_mUIInfo;
    std::unique_ptr<TXHGameProtocol> g_mGameProtocol;
    std::unique_ptr<TXHGSoundControl> g_mSoundControl;
    std::unique_ptr<TXHGAnimeSchedule> g_mAchieveAnimeSchedule;
    std::unique_ptr<TXHGAnimeSchedule> g_mGiftAnimeSchedule;
    std::shared_ptr<rt::DisplayObject> g_mRaceNoticeUI_mc;
    std::shared_ptr<rt::Object> ParamObject() const { return g_mTXHParam; }
    // The table view reads my own record by name (whether I still play the hand's cards).
    std::shared_ptr<rt::Object> MyDataObject() const { return g_mMyDataTmp; }
    int32_t g_saveLights = 0;
    bool g_showAllLights = true;

    // Hand and betting
    // ---- the start of a hand and the deal --------------------------------------------------
    void Pkt_SRV2GCT_NTF_START_HAND_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_DEALING_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_CANDIDATE_CARDS_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_POCKET_CARDS_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_ALL_PLAYER_POCKET_CARDS_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_POCKET_CARDS_SETTLED_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_RSP_SET_BET_STRATEGY_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SUGGEST_BET_PL(const rt::Json& mPktObj);
    void DoStartHand(const rt::Json& mPktObj);
    void DoShowDealing();
    void DoCandidateCards(const rt::Json& mPktObj);
    // Stores my pocket cards; draws them from the hand's start on.
    void MyPokerCards(const rt::Json& mPktObj, bool bDealIn = false);
    void ShowAllPlayerCards(const rt::Json& mPktObj);
    void DealCardsFinish();
    void SetAIPlayStatus(const rt::Json& mPktObj);
    void AISuggest(const rt::Json& mPktObj);
    void Pkt_GCT2SRV_REQ_SET_BET_STRATEGY_PL(const std::string& sStrategy, bool bSuggest, bool bAIOn);
    void Pkt_GCT2SRV_NTF_MY_POCKET_CARDS_PL(const rt::Json& mCards);
    static void BindHandMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- the betting turn --------------------------------------------------------------------
    void Pkt_SRV2GCT_NTF_YOUR_TURN_TO_BET_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_COUNTDOWN_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_BET_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_ALERT_PL(const rt::Json& mPktObj);
    void PleaseToBet(const rt::Json& mPktObj);
    void DoRunTime(const rt::Json& mPktObj);
    void ShowPlayerDoBet(const rt::Json& mPktObj);
    // Sends an action (codes 0 fold .. 5 bet); the amount goes only with a raise or a bet.
    void Pkt_GCT2SRV_NTF_BET_PL(int32_t iAction, int64_t iValue = -1);
    void ShowPlayerActionAnime(const std::string& sAction, int32_t iIndex, bool bFresh,
                               bool bQuick = false, int64_t iChip = -1);
    void ModifyPlayerActionAndChip();
    // The bottom bar's betting reports: the pre-selection (kind 2) and the bet buttons (kind 4).
    void DNUIBetBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    // Takes the reports of the hand's own kinds before a layer's callback: the bar's betting
    // reports and the table view's step reports (kind 10). False leaves the report to it.
    bool HandReport(const std::string& sHandler, const rt::Args& mArgs);
    static void BindBettingMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- pots, board, showdown and the end of the hand --------------------------------------
    void Pkt_SRV2GCT_NTF_SHOW_POTS_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_ALLIN_PLAYER_POCKET_CARDS_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_FLOP_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_TURN_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_RIVER_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_BEST_HAND_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_SHOWDOWN_PL(const rt::Json& mPktObj);
    void DoShowPot(const rt::Json& mPktObj);
    void DoAllPlayerAllIn(const rt::Json& mPktObj);
    // Step 0 the flop, 1 the turn, 2 the river.
    void SetTableCards(const rt::Json& mPktObj, int32_t iStep);
    void ShowBestHandCards(const rt::Json& mPktObj);
    void SetRoundResultData(const rt::Json& mPktObj);
    void Pkt_GCT2SRV_NTF_SHOW_SHOWDOWN_COMPLETE_PL();
    // The table view's step reports (kind 10): the result's sounds and effects, the ring's cues,
    // and the end of the hand.
    void DNGameUIStepProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void ShowWinEffects();
    void DoHandEnd();
    static void BindResultMembers(rt::ClassBinder<TXHGameUI>& b);

    std::unique_ptr<TXHGSuggestInfo> g_mSuggestInfo;

private:
    // Draws a seated record with its picture address worked out.
    void DrawSeat(const TXHGPlayerData& mSeat, const std::string& sFileName);
    // A picture address with everything it was worked out from: the same inputs give the same
    // address and verdict, so a seat drawn again at each hand start is not checked again.
    struct SeatPictureNote {
        std::string sFacebookID, sAvatarInfo, sFBPersonalPic;  // the record's and the table's
        std::string sWebIP, sPatchIP, sPathsFBPic;             // the hosts' sources
        bool bOrb = false, bPaths = false;
        std::string sAddress;
    };
    std::vector<SeatPictureNote> g_mSeatPictureNotes;
    // A language text, or the empty text when the table or the key is missing.
    std::string GameText(std::string_view sKey);
    bool HasLanguage();
    // A report callback for a layer or panel: the named handler runs as the module's code.
    rt::Value Reporter(std::string sHandler);
    // A seat's entry of the showdown's chip-change list, as the view reads it by its field names.
    static rt::Json ChipChange(const TXHGPlayerData& seat, bool bIsMe, bool bNoShowCard);
    void CloseAllPanels(bool bReleaseOrder);
    void CancelPendingLeave();
    int32_t Level(const std::string& sLevel) const;
    std::shared_ptr<rt::Object> ShellRoot() const;
    // Whether a seat id from the server may be used: -1 or a seat of the table; else one line.
    bool UsableSeatID(int64_t iSeatID, std::string_view sWhere);
    // A callback that runs `fn` as the module's code while the controller is alive and held.
    rt::Callback Guarded(std::function<void()> fn);
    // A result text that cannot be read is a failure without a reason.
    OrbAPI::PacketReader::Result ReadResultOf(OrbAPI::PacketReader& r, std::string_view sKey);
    // The seat marking rule: undimmed, folded or dimmed by the seat's state.
    void MarkSeat(size_t iIndex);

    rt::EventLoop::TimerId g_iKickTimer = 0;
    rt::EventLoop::TimerId g_iLeaveTimer = 0;
    // A leave has started: the table waits for the shell's return and sends nothing more.
    bool g_bIsLeaving = false;
    // Hand and betting: the pending close of the card-choice panel.
    rt::EventLoop::TimerId g_iSelectCardTimer = 0;

    // HUD and panels
public:
    // ---- the permanent layers' reports -----------------------------------------------------
    // The table view: seat touches (1, n), name boxes (2, 0..2); the result steps' and the
    // ring's reports (10, n) go on to the hand's `DNGameUIStepProc` (kind 10 plays no click).
    void DNGameUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    // The bottom bar: the HUD buttons (0, n), the raise steps (3, n) and the tournament
    // stay-time report (5, 0) here, each with its click; the idle pre-selection (2, n) and the
    // bet buttons (4, action) go on to the betting turn's `DNUIBetBtnProc`, which clicks itself.
    void DNUIFunBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void UPLUIFunBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void UPRUIFunBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    // The tap on the jackpot counter: the winners list is asked for.
    void onJPUIClick();
    // The counter's tap listener: one member, so the disposal removes the listener it added.
    void onJPUITap(rt::Event& e);
    // Seated: the own record holds a seat.
    bool HudSeated() const;

    // ---- the table's own pop-up panels --------------------------------------------------------
    // Free to leave: standing, out of the hand, alone, folded, busted or past the showdown.
    bool IsFreeToLeave() const;
    // The all-in lock: seated and all in while the hand runs (states 2 to 6).
    bool IsAllInLock() const;
    void SetSelectCardUIStatus(bool bOpen, const rt::Json& mData);
    void SetJPRuleUIStatus(bool bOpen, int32_t iPage, const rt::Json& mList);
    void SetRaiderUIStatus(bool bOpen, const rt::Json& mWeekly);
    void SetRaceNoticeUIStatus(bool bOpen, const rt::Json& mData);
    void SetGuildScoreUIStatus(bool bOpen, const rt::Json& mData);
    void GameFunMenuBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void SystemUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void BuyInUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void NewHandGoingUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void SelectCardUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void JPRuleUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void RaiderUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void RaceNoticeUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void GuildScoreUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    static void BindHudMembers(rt::ClassBinder<TXHGameUI>& b);
    static void BindPanelMembers(rt::ClassBinder<TXHGameUI>& b);

private:
    // The own seat's record while seated, else null.
    std::shared_ptr<TXHGPlayerData> OwnSeatRecord() const;
    // An operation of another of the table's features, by name; absent, one debug line.
    bool CallFeatureByName(std::string_view sOperation, const rt::Args& args = {});
    // The money formatter the panels take.
    rt::Value CoinFormatter();
    void ShowTableBox(std::string_view sKey);

    // Social and rewards ----------------------------------------------------------------------
public:
    // ---- talk, moods, the mute list, player cards and gifts ------------------------------------
    void Pkt_GCT2SRV_NTF_TALK_PL(const std::string& sMsg);
    void Pkt_GCT2SRV_NTF_MOOD_PL(int32_t iMood);
    void Pkt_GCT2SRV_NTF_BAN_TALK_PL(int64_t iHstID, bool bEnable);
    void Pkt_GCT2SRV_REQ_GIFT_STORE_INFO_PL(int64_t iHstID, const std::string& sNickname);
    void Pkt_GCT2SRV_NTF_GIFT_PL(int64_t iHstID, int32_t iGiftType, int32_t iGiftNo);
    void Pkt_GCT2SRV_REQ_PLAYER_INFO_PL(int64_t iHstID);
    void Pkt_GCT2SRV_NTF_ADD_FRIEND_PL();
    void Pkt_GCT2SRV_NTF_CHAT(const std::string& sNickname);
    void Pkt_GCT2SRV_NTF_FB_WALL(const rt::Json& mHandID, const rt::Json& mDaPei);
    void DoTalkMsg(const rt::Json& mPktObj);
    void DoShowMood(const rt::Json& mPktObj);
    void DoShowTone(const rt::Json& mPktObj);
    void ShowPlayerRecord(const rt::Json& mPktObj);
    void closeAbnormalActionTip();
    void Pkt_SRV2GCT_NTF_TALK_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_MOOD_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_TONE_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_RSP_GIFT_STORE_INFO_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_GIFT_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_RSP_PLAYER_INFO_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_PLAYER_ADD_FRIEND_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_FB_WALL_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_RSP_MEDAL_LIST(const rt::Json& mPktObj);
    // The panels' opens with their records (the one-flag forms above only close).
    void SetPlayerInfoUIStatus(bool bOpen, const rt::Json& mInfo);
    void SetGiftUIStatus(bool bOpen, const rt::Json& mData);
    void SetGiftSelectUIStatus(bool bOpen, const rt::Json& mGift);
    void SetBanlistStatus(int64_t iHstID, bool bBan);
    void PlayerInfoUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void MoodUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void GiftUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void GiftSelectUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    static void BindSocialMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- jackpot, raider bots, treasure chest, level-up and achievements ----------------------
    void SetJPBonusData(int64_t iAmount, bool bAnime);
    void showJPPlayerLights();
    void DisplayRaiderButton();
    void SetRaiderStatus(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_COMMUNITY_LIST();
    void Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH(const rt::Json& mPktObj);
    void Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL();
    void Pkt_TXH2GCT_RSP_WEEKLY_POT_BOTS_PL(const rt::Json& mPktObj);
    void DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL(const rt::Json& mPktObj);
    void TresureTimer(rt::Event& e);
    void GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL();
    void GCT2GWY_REQ_GAME2_DBAINFO_ACTION(const std::string& sPayload);
    void DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL(const rt::Json& mPktObj);
    void TurnCoinInChestDisplay(int64_t iCoins);
    void Pkt_SRV2GCT_NTF_SHOW_JP_BALANCE_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_PLAYER_GOT_JP_PL(const rt::Json& mPktObj);
    void Pkt_TXH2GCT_NTF_POT_WINNER_BOTS_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_LEVEL_UP_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_ACHIEVEMENT_PL(const rt::Json& mPktObj);
    static void BindRewardMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- tournament play and its panels ------------------------------------------------------
    void SetRaceBuyUIStatus(bool bOpen, const std::string& sText, int32_t iMode = 0);
    void RaceBuyUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    void SetAutoJoinRaceTableID(const std::string& sTableID);
    void SetRaceInfo(const rt::Json& mPktObj);
    void WinRacePrize(const rt::Json& mPktObj);
    void Pkt_GCT2SRV_REQ_RACE_REBUYIN_PL(int64_t iCoins);
    void Pkt_SRV2GCT_NTF_RACE_INFO_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_RACE_WINNER_PRIZE_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_PLAYER_ELIMINATE(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_FINAL_TABLE_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_MERGE_TABLE_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_BALANCE_TABLE_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_RACE_SERVICE_FEE_FAIL_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_RSP_RACE_REBUYIN_PL(const rt::Json& mPktObj);
    void Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE(const rt::Json& mPktObj);
    // Accepted and logged; nothing is shown.
    void Pkt_SRV2GCT_NTF_RACE_SERVICE_FEE_SUCCESS_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SURVIVED_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_STOP_SURVIVED_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_CONGRATS_WINNER_PL(const rt::Json& mPktObj);
    static void BindRaceMembers(rt::ClassBinder<TXHGameUI>& b);

    // ---- guild war ---------------------------------------------------------------------------
    void SetGuildWarInfo(const rt::Json& mPktObj);
    void SetGuildWarResult(const rt::Json& mPktObj);
    void ShowGuildWarPoint(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_GUILD_RACE_INFO_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_GUILD_WINNER_PRIZE_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_SHOW_ADD_POINT_PL(const rt::Json& mPktObj);
    static void BindGuildMembers(rt::ClassBinder<TXHGameUI>& b);

    // The chest's one-second timer (null when stopped) and the seconds until it opens.
    std::shared_ptr<rt::Timer> g_timeTreasure;
    int32_t g_countdown = 0;

private:
    // Stops and drops the chest timer; starts a new one when seconds are left.
    void RestartTreasureTimer();
    void ShowTreasureTime();
    // Whether I hold a seat; a request that needs one writes `sWhere` as its error line.
    bool IsSeated(std::string_view sWhere);
    // The money formatter the panels show amounts with.
    static rt::Value MoneyFormatter();
    rt::EventLoop::TimerId g_iRaiderResetTimer = 0;
    // My chips after a re-buy: into the running result, or onto my seat's label.
    void RefreshMyRaceChips();
    // A coloured-text template ("text=colour") with its "#0"/"#1" as markup and its "&pN" filled.
    std::string ColouredText(std::string_view sKey, const std::map<int, std::string>& mValues);
    rt::EventLoop::TimerId g_iFeeLeaveTimer = 0;
    rt::EventLoop::TimerId g_iTipCloseTimer = 0;
};

}  // namespace modules::poker
