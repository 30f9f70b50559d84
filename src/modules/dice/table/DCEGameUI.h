// The dice table's controller: owns the table's display layers (child clips of the module's
// design, reached by instance name), the table and player records, the packet-name record, the
// two countdowns, the sound bank and the dice placer. It starts the table (panels closed, the
// shell's records copied, the screen fitted, the bank loaded, the snapshot asked for once),
// dispatches every table packet through one gate, follows the round the server announces, sends
// the player's actions in the slot-game envelope, and cancels everything the module scheduled
// when it leaves. It never decides a result: the server's packets do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "modules/dice/table/DCEGameProtocol.h"
#include "modules/dice/table/DCEParam.h"
#include "modules/dice/table/GameAPI/DCEGSoundControl.h"
#include "modules/dice/table/GameAPI/DCEGTimerControl.h"
#include "runtime/kernel/EventLoop.h"

namespace rt {
class MovieClip;
class Tween;
}

namespace modules::dice {

class DCEGGoldWheel;

// The value the player box's count-up tweens.
class DCEGCountValue : public rt::Object {
    RT_OBJECT(DCEGCountValue, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<DCEGCountValue>& b);
    double value = 0;
};

class DCEGameUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGameUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " DCEGameUI";
    // The bank's module file in the sound folder.
    static constexpr std::string_view kRoleSoundFile = "RoleSound.pkg";
    // Shown for a bank failure when the language table lacks the game's text.
    static constexpr std::string_view kSoundFailText = "音效載入失敗";

    // ---- lifecycle -----------------------------------------------------------------------
    DCEGameUI();
    ~DCEGameUI() override;
    static void bindMembers(rt::ClassBinder<DCEGameUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ParamInit();
    void ezDoInit() override;
    void GameUIInit();
    void UIScreenModify(double iOffsetX, double iOffsetY, bool bWideScreen);
    void SetLobbyDataToGame();
    void SetFunBtnListen(bool bAdd);
    // Runs when the controller leaves the display and at the start of its disposal; once.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    void GameDebugMsg(const std::string& sMeg);
    void MarqueeDebugMsg(const std::string& sMeg);

    // ---- hooks the root passes on --------------------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void ezLeaveGameProcess() override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void ezStageActivate() override;
    void ezStageDeactivate() override;
    void ezUpdateJackpot(const rt::Json& mPktObj) override;
    void ezUpdateRspPingInfo(double iPingTime) override;
    void ezNotifyGameAction(const rt::Json& mObj) override;
    // Nothing at all while the gift dialog shows, neither a new box nor a close.
    void ezSetMegBoxStatus(bool bShow, std::string_view sType, std::string_view sMeg,
                           int32_t iBtnMode, const rt::Value& mData = {}, bool bQuickClose = false,
                           rt::Callback mFun = nullptr) override;

    // ---- packets out ---------------------------------------------------------------------
    void DoSendGamePktProc(const rt::Json& mAction);
    void CloseLoadingPage();
    void SaveGameSetting();
    void Pkt_GCT2SRV_REQ_TABLE_INFO();
    void Pkt_GCT2SRV_NTF_LEAVE_TABLE();
    void Pkt_GCT2SRV_ACTION_EXCHANGE_PL(int64_t iMoney);
    void Pkt_GCT2SRV_ACTION_BET_SYNC();
    void Pkt_GCT2SRV_ACTION_AUTO_PL(int32_t iOnOff);
    void Pkt_GCT2SRV_ACTION_QUERY_DRAW_HISTORY_PL();

    // ---- the round -----------------------------------------------------------------------
    void Pkt_SRV2GCT_RSP_TABLE_INFO(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_GAMEPLAY_ROLL_DICE_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_GAMEPLAY_START2BET_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_GAMEPLAY_NONE_BET_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_GAMEPLAY_PLAYER_RESULT_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_GAMEPLAY_GAME_RESULT_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_GAMEPLAY_SHOW_RESULT_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_NTF_LEAVE_TABLE(const rt::Json& mPktObj);
    void SetGameTableInfo(const rt::Json& mPktObj);
    void GameRollDice();
    void GameStartBet(const rt::Json& mPktObj);
    void NobodyBet(const rt::Json& mPktObj);
    void SetPersonalResult(const rt::Json& mPktObj);
    void SetGameResult(const rt::Json& mPktObj);
    void ShowGameResult(const rt::Json& mPktObj);
    void ModifyNoPersonalPktError(int32_t iMode);

    // ---- countdowns and the wait board ---------------------------------------------------
    void SetPlayerBetTime(bool bStart);
    void PlayerBetTimeUpdate(int64_t iTime);
    void PlayerBetTimeFinish();
    void ShowPlayerBetTime(int64_t iTime);
    void SetPlayerWaitTime(bool bStart);
    void PlayerWaitTimeUpdate(int64_t iTime);
    void PlayerWaitTimeFinish();
    void ShowPlayerWaitTime(int64_t iTime);
    void CloseWaitBoard(bool bStopTime = true);
    // The board opening one second from now (the reserved mode's own echo).
    void DelayCloseWaitBoard();
    bool IsWaitBoardClosed();

    // ---- the step clock of the round's animations -----------------------------------------
    void RunGameAnime(int32_t iStep, int32_t iStepMax);
    void StopGameAnime();
    void GameAnimeStep();
    // One step's action; it sets the delay before the next.
    void DoGameAnimeStep(int32_t iStep);

    // ---- what the result steps draw ------------------------------------------------------
    void SetDiceCupAnimeStatus(bool bShow, const std::string& sLabel,
                               const std::vector<int32_t>& iPoints, bool bAnimate = false);
    void SetDiceStatus(const std::vector<int32_t>& iPoints);
    void SetDiceResultStatus(bool bShow, int32_t iThird = 0, const std::vector<int32_t>& iWin = {});
    void ShowAllTableWinBlock();
    void SetTableWinBlockStatus(bool bShow, int32_t iBlock, bool bGlow = false);
    void SetTableGoldIconStatus(bool bShow, int32_t iBlock, int32_t iMode = 0);
    void ShowWinGWAnime(bool bHigh);
    void SetTableWinnerChipStatus(bool bShow, int32_t iBlock, int64_t iAmount, int64_t iMine = 0);
    // These return the delay in seconds that their step waits.
    double SetWinnerChipInTableStatus(bool bShow, bool bFade = false);
    double PlayersChipMoveAnime(bool bStart);
    double ShowMyWinChipInTable(bool bAnimate);
    double MyChipMoveAnime(bool bStart);
    void SetGetJPAnimeStatus(bool bShow);
    void SetPlayerInfoWinChipAnime(bool bShow, double iFrom, double iTo, double iSeconds = 1);
    void AddPlayerInfoChipNumber();
    void SetTotalWinChip(bool bShow, int64_t iAmount = 0, bool bAnimate = false);
    void SetScoreUIStatus(bool bShow);
    void ResetTableAllItemStatus();

    // ---- the gold wheel ------------------------------------------------------------------
    // Mode 0 the idle run, 1 the run to the round's lamps, 2 the decorative run.
    void SetGoldWheelAnime(bool bRun, int32_t iMode, const std::vector<int32_t>& iLamps,
                           int32_t iRate = 0);
    void GoldWheelAnimeProc(int32_t iKind, int32_t iStep);
    std::vector<int32_t> SwitchGWListToTableBetPos(int32_t iLamp);
    void SetGoldWheelJPAime(bool bShow);
    void SetGoldWheelWinAime(bool bShow);
    void SetGoldWheelEffectAnime(const std::string& sLabel);
    std::shared_ptr<DCEGGoldWheel> GoldWheel() const;

    // ---- leaving -------------------------------------------------------------------------
    void DoKickOutGame(const std::string& sMsg, bool bServerKick = false);
    void DoLeaveGame();
    void SendGamePktDebugLog(const std::string& sMeg);
    void SendRecoverPing();

    // ---- what the round needs of the table's displays --------------------------------------
    void ResetHandData();
    void SetPlayerInfo(const std::string& sNickname, const std::string& sCoin,
                       const std::string& sChip);
    void ShowMyMoney();
    void SetAutoBtnStatus(int32_t iStatus, bool bShow = true);
    void SetTableInfoUIData(int64_t iPlayers, int64_t iTableNo, int64_t iGoldDice,
                            int64_t iTriple);
    void SetTotalBetMsg(int64_t iTotal);
    int64_t GetTotalBetChip() const;
    bool HasMyBet() const;
    void SetJackpotValue(int64_t iValue, bool bAnimate = true);
    void SetJPBonusData(double iValue, bool bAnimate);
    void SetBonusJPAnimeStatus(bool bShow, int64_t iAmount = -1);
    void BonusJPAnimeCallProc(int32_t iKind, int32_t iStep);
    void Pkt_SRV2GCT_GAMEPLAY_JP_EXTRA_PL(const rt::Json& mPktObj);
    void SetExchangeBtnStatus(bool bEnabled);
    void SetChangeChipUIStatus(bool bOpen);
    void SetJPBonusUIStatus(bool bOpen);
    void NobodyBetAnime(int32_t iMode);

    // ---- the table's panels ----------------------------------------------------------------
    void SetGameFunUIStatus(bool bShow);
    void GameFunUIBtnProc(int32_t iKind, int32_t iIndex);
    void SetOpenPrizeUIStatus(bool bShow, bool bImmediate = false);
    void SetOpenPrizeUIBtnProc(int32_t iKind, int32_t iIndex);
    void UpdateOpenPrizeUIData();
    void SetGetPrizeUIStatus(bool bShow, bool bImmediate = false);
    void SetGetPrizeUIBtnProc(int32_t iKind, int32_t iIndex);
    void SetGame2GiftMsgUIStatus(bool bShow, bool bImmediate = false);
    void SetGame2GiftMsgUIBtnProc(int32_t iKind, int32_t iIndex);
    void SetActivityPrizeUIStatus(bool bShow, int32_t iTier = 0, const std::string& sPrize = "");
    void SetActivityPrizeUIBtnProc(int32_t iKind, int32_t iIndex);
    void SetActivityRuleUIStatus(bool bShow, const std::string& sText = "");
    void ActivityRuleUIBtnProc(int32_t iKind, int32_t iIndex);
    // The dialogs of MFunUI0_mc open now; their mask shows while any is open.
    const std::vector<std::string>& OpenDialogs() const { return g_sOpenDialogs; }

    // ---- histories and notices ---------------------------------------------------------------
    // Each replaces its history whole, or leaves it as it was when a row cannot be built.
    bool SetOpenPrizeRecord(const rt::Json& mPktObj);
    bool SetGetPrizeRecord(const rt::Json& mPktObj);
    // One line when the server's history in `sKey` is longer than the panels reach.
    void NoteLongHistory(const rt::Json& mPktObj, std::string_view sKey);
    std::string GetRoundTimeInfo(int32_t iMode);
    void Pkt_SRV2GCT_GAMEPLAY_DRAW_HISTORY_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_GAMEPLAY_SYS_MSG_PL(const rt::Json& mPktObj);
    void SetGameSystemMsg(const std::string& sMsg);
    void Pkt_SRV2GCT_NTF_ACTIVITY_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_RSP_MULTIPLE_INFO_PL(const rt::Json& mPktObj);

    // ---- the shake ---------------------------------------------------------------------------
    // `iTimes` runs of 6 px up and left from where it rests, then back; `mFun` after the last run.
    void TweenShakeEff(const std::shared_ptr<rt::DisplayObject>& mObj, int32_t iTimes = 0,
                       std::function<void(const std::vector<rt::Value>&)> mFun = nullptr,
                       const std::vector<rt::Value>& mArgs = {});

    // ---- betting -------------------------------------------------------------------------
    void onChipBtnClick(int32_t iIndex);
    void SetNowSelectChip(int32_t iIndex);
    void SetTableBetUIInit();
    void SetTableBetUIMode(int32_t iMode);
    void SetTableBetBlockProc(int32_t iKind, int32_t iBlock);
    void DoTableBetProc(int32_t iBlock);
    void DoSendPlayerBets(int32_t iAuto = 0);
    void Pkt_GCT2SRV_ACTION_BET_PL(const std::vector<int32_t>& iBlocks,
                                   const std::vector<int64_t>& iAmounts, int32_t iAutoBet);
    void Pkt_SRV2GCT_GAMEPLAY_BET_PL(const rt::Json& mPktObj);
    void Pkt_SRV2GCT_GAMEPLAY_BET_LAG_PL(const rt::Json& mPktObj);
    void SetPlayerBetData(const rt::Json& mPktObj);
    void SetPlayerBetLag(const rt::Json& mPktObj);
    std::string GetChipsLevel(int64_t iAmount) const;
    void SetTablePlayerChipStatus(bool bShow, int32_t iBlock, int64_t iTotal, int64_t iMine = 0,
                                  bool bShowMine = false);
    void SetTableMyChipStatus(bool bShow, int32_t iBlock, int64_t iAmount, bool bAnimate = false);
    // One block's stack from the table total and the player's own amount.
    void SetBlockChip(int32_t iBlock);
    void DrawAllBlocks();
    bool CheckAllBlockHaveBet() const;
    bool CheckAllBlockHaveSecBet() const;

    // ---- exchange and auto-play -------------------------------------------------------------
    void DoExchangeBet(int32_t iOption);
    void Pkt_SRV2GCT_GAMEPLAY_UPDATE_MONEY_PL(const rt::Json& mPktObj);
    void UpdatePlayerMoney(const rt::Json& mPktObj);
    // Stops a running count-up of the player box.
    void StopMoneyCountUp();
    void SetChangeChipUIBtnProc(int32_t iOption);
    void onAutoBtnClick(int32_t iBtn);
    void Pkt_SRV2GCT_GAMEPLAY_AUTO_PL(const rt::Json& mPktObj);
    void SetAutoBetStatus(const rt::Json& mPktObj);
    // The auto-play step of the betting start; `bSameRound` when the snapshot told this round.
    void DoAutoReBet(bool bSameRound);

    // ---- sound ---------------------------------------------------------------------------
    void DoBuildRoleSound();
    void LoadRoleSoundFinsih(const std::string& sResult);
    void PlayGameSE(const std::string& sName, int32_t iVol = -1);
    void PlayRoleSound(const std::string& sName, int32_t iVol = -1);
    void PlayBGM(const std::string& sName, int32_t iVol, bool bRepeat = false);
    void SetSoundMediaVol(bool bBGM, int32_t iCh, int32_t iVol);
    void SetRoleSoundVol(int32_t iVol);
    void StopSoundMedia(bool bBGM);
    // Every channel the table uses (music, effects 1 to 5, voice 0) at one level.
    void SetAllSoundLevel(int32_t iMusic, int32_t iEffect, int32_t iVoice);
    // The channel of an effect's short name; names the table does not list play on 0.
    static int32_t EffectChannel(std::string_view sName);

    // ---- the view ------------------------------------------------------------------------
    // The layer or clip at a dotted instance path below the controller, or null.
    std::shared_ptr<rt::DisplayObject> ViewAt(std::string_view sPath) const;
    std::shared_ptr<rt::MovieClip> ClipAt(std::string_view sPath) const;
    void SetText(std::string_view sPath, const std::string& sText);
    std::string TextAt(std::string_view sPath) const;

    // ---- state ---------------------------------------------------------------------------
    bool g_bIsScreenModify = false;
    bool g_bIsRelease = false;
    std::unique_ptr<DCEParam> g_mDCEParam;
    std::unique_ptr<DCEGPlayerData> g_mMyData;
    std::unique_ptr<DCEGameProtocol> g_mGameProtocol;
    std::unique_ptr<DCEGTimerControl> g_mBetTimer;
    std::unique_ptr<DCEGTimerControl> g_mWaitTimer;
    std::unique_ptr<DCEGSoundControl> g_mSoundControl;
    std::unique_ptr<DCEDiceAction> g_mDiceAction;
    // The result step machine's clock.
    std::shared_ptr<rt::MovieClip> g_mStepClock;
    // The player box's count-up.
    std::shared_ptr<rt::Tween> g_mCountUp;
    std::shared_ptr<DCEGCountValue> g_mCountValue;
    // The last progress line of the own-result handling, for the report lines.
    std::string g_sPersonalProcLine;

private:
    std::string GameText(std::string_view sKey);
    bool HasLanguage();
    int32_t Level(const std::string& sLevel) const;
    // Runs a timer or loader callback as the module's code, with the controller kept alive
    // through a leave that releases it inside the call.
    std::function<void()> Guarded(std::function<void()> fn);
    void CancelTimers();
    void KickRound(int32_t iCode);
    // The first echo of a round while the server plays for the player.
    void FirstAutoBetEcho(bool bOwn, int64_t iBetTotal, int64_t iMoney);

    rt::EventLoop::TimerId g_iWaitBoardTimer = 0;
    rt::EventLoop::TimerId g_iStepTimer = 0;
    // Clock times (ms) of the betting start and of the last bet sent, for the late-bet report.
    int64_t g_iBetStartAt = 0;
    int64_t g_iLastBetSendAt = -1;
    // Gives the auto-play buttons back when the server does not answer a request.
    std::shared_ptr<rt::Tween> g_mAutoFallback;
    double g_iScoreHomeY = 0;
    bool g_bScoreHomeKept = false;
    // The table's panels and notices.
    void SetDialogOpen(const std::string& sName, bool bOpen);
    std::vector<std::string> g_sOpenDialogs;
    std::shared_ptr<rt::Tween> g_mBetBarGrowth;
    std::shared_ptr<DCEGCountValue> g_mBetBarScale;
};

}  // namespace modules::dice
