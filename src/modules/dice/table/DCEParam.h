// The dice table's plain records: the table record (settings, the running round, the bet lists and
// both histories), the player at this table, the two history rows, and where the dice lie in the
// cup. The controller owns one of each for as long as it lives; nothing else sees them. Amounts
// and ids are 64-bit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "OrbAPI/PacketReader.h"

namespace modules::dice {

struct DCEPoint {
    double x = 0;
    double y = 0;
};

// One row of the player's win history.
struct DCEGGetPrizeData {
    std::string sTime;  // "hour:minute"; a row without one is never added
    int64_t iBetWin = 0;
    int64_t iGoldWheelWin = 0;
    int64_t iTotalWin = 0;
    std::string sAwardInfo;  // "bet:goldwheel:total" for rows from the snapshot, else empty
    std::vector<int32_t> iDice;
};

// One row of the draw history.
struct DCEGOpenPrizeData {
    std::string sTime;
    int32_t iDiceMode = -1;  // 0 small, 1 big, 2 triple, 3 gold die
    int32_t iTotalPoint = 0;
    std::vector<int32_t> iDicePoint;
};

struct DCEGPlayerData {
    int64_t iHstID = 0;
    int64_t iCoin = 0;
    int64_t iChip = 0;
    int64_t iChipTmp = 0;
    std::string sNickname;
    int32_t iPlayerLevelID = 0;
};

class DCEParam {
public:
    DCEParam();

    // A new round: clears the round's results and scratch; the player's bets stay on the table
    // while any automatic play runs, and are queued to be sent again when the server's play was
    // only asked for or the client's own play runs.
    void ResetParam();
    // Every bet goes, kept ones included.
    void ResetBetParam();
    void Dispose();

    // ---- constants and settings --------------------------------------------------------------
    std::string sGameVer = "1";
    int32_t iGameCode = 0;
    int64_t iChangeChipLimit = 1000000;
    std::string sLeaveGameMsg = "確定要離開遊戲嗎?";
    int32_t iDiceMax = 3;
    int32_t iUPFunBtnMax = 3;
    int32_t iChipBtnMax = 3;
    int32_t iBetBlockMax = 29;
    int32_t iAuoBetBtnMax = 4;
    int32_t iGWLightMax = 21;
    int32_t iGameRecordMax = 30;
    int64_t iBlockBetChipMax = 10000;
    int32_t iWaitTime = 70;
    int32_t iBlockBetTimeMax = 200;
    int32_t iRealBetModeTimeLimit = 3;
    int64_t iNewbieBetMax = 150;
    int64_t iReserveCoin = 300;
    std::vector<double> iSignalMapping;
    std::vector<std::string> sChangeChipList;
    std::vector<std::string> sChipLevelList;
    std::vector<int32_t> mTablePlayersMax = {150, 30, 100};
    DCEPoint mMyChipMoveTarget{64, 276};
    DCEPoint mPlayerChipMoveTarget{235, 41};
    std::vector<int64_t> iBetChipList = {1000, 5000, 10000};

    // ---- the table and the running round -----------------------------------------------------
    int64_t iMyHstID = 0;
    int64_t iGameID = 0;
    int64_t iTableID = 0;
    std::string sRoleSoundPath;
    std::string sBGMusic;
    std::string sSoundEff;
    std::string sVoice;

    int32_t iGameNowStep = 0;
    int32_t iGameStepMax = 80;
    double iGameStepTimer = 0.3;
    int64_t iBlockBetTime1 = -200;  // lets the first tap through
    int64_t iBlockBetTime2 = 0;
    int64_t iHandID = -1;  // no round until the snapshot
    int32_t iBetTime = 15;
    int32_t iTablePlayers = 0;
    bool bHaveSendTableInfo = false;
    bool bTableInfoFinish = false;
    bool bStageDeactivate = false;
    int32_t iGameStatus = 0;
    std::string sRoundTime;
    int64_t iNowSelectChip = -1;
    int32_t iGoldWheelRate = 0;
    int64_t iGoldWheelTotalWin = 0;
    int64_t iJackpot = 0;
    int32_t iAutoMode = 0;
    int32_t iAutoBtnMode = 0;
    int32_t iClientAutoCount = 0;
    int64_t iTotalBet = 0;
    int64_t iTotalWin = 0;
    bool bSendCancelAuto = false;
    bool bHaveSendExchange = false;
    bool bHavePersonalInfo = false;
    int64_t iUpadteChipTmp = -1;
    int64_t iUpdateCoinTmp = -1;
    int32_t iChangeChipStatus = 0;
    int64_t iTotalSecBetChip = 0;
    bool bNeedUpdateOpenPrizeRecord = false;
    double iNowLeftBetTime = 0;
    bool bNeverExchangeChip = true;
    bool bIsReservedMode = false;
    int64_t iActivityPrize = 0;
    int64_t iBetRecord = -1;
    int64_t iBarValue = 0;
    int64_t iRuleBarValue = 0;
    bool bReceivePersonalInfoPkt = false;
    bool bFirstReceiveMyBetPkt = false;
    int32_t iSendBetPktTimeCount = -1;
    DCEPoint mTableMyChipPos;
    DCEPoint mTablePlayerChipPos;

    // ---- per block (0..28) unless said -------------------------------------------------------
    std::vector<int64_t> iSecBetList;
    std::vector<int64_t> iMyBetList;
    std::vector<int64_t> iMyWinList;
    std::vector<int64_t> iTotalBetList;
    std::vector<int32_t> iGoldWheelBonusList;  // lit blocks, in the server's order
    std::vector<int64_t> iGoldWheelWinList;
    std::vector<int32_t> iDiceData;            // the third is the gold die, 0 when gold
    std::vector<std::vector<double>> iDiceSideAndPosInfo;  // per die [face variant, x, y]
    std::vector<int32_t> iWinBlock;
    std::vector<DCEGGetPrizeData> mGetPrizeTmpData;
    std::vector<DCEGOpenPrizeData> mOpenPrizeData;
    std::vector<DCEGGetPrizeData> mGetPrizeData;
    std::vector<int64_t> iWinChipAnimeStartVal;
};

// ---- history rows --------------------------------------------------------------------------------
// "month:day:hour:minute:second" -> "hour:minute"; empty stays empty.
std::string DCEHistoryTime(const std::string& sServerTime);
// 2 triple, else 3 gold die (third 0), else 0 small (4..10), else 1 big (11..17), else -1.
int32_t DCEDiceMode(const std::vector<int32_t>& dice);
DCEGOpenPrizeData DCEMakeOpenPrize(const std::string& sServerTime, const std::vector<int32_t>& dice);

// The most history rows the panels reach (three pages of ten): a longer list is read that far.
inline constexpr size_t kHistoryRowsShown = 30;
// The draw history of a packet (`draw_times`, `draw_dice`), row by row; a row whose dice are not
// a list reads as no dice, with the reader's debug line.
std::vector<DCEGOpenPrizeData> DCEReadOpenPrizeList(OrbAPI::PacketReader& rd);
// The win history of the snapshot (`award_times`, `award_dice`, `award_win_money`,
// `award_gw_money`); rows without a time are left out.
std::vector<DCEGGetPrizeData> DCEReadGetPrizeList(OrbAPI::PacketReader& rd);
// Puts `row` in front, keeping at most `iMax` rows; a row without a time is not added.
void DCEAddGetPrizeRow(std::vector<DCEGGetPrizeData>& list, DCEGGetPrizeData row, int32_t iMax);

// ---- the dice in the cup -------------------------------------------------------------------------
class DCEDiceAction {
public:
    using Log = std::function<void(const std::string&)>;
    // `fnRandom` gives a uniform number in [0, 1); the table's shared random source by default.
    explicit DCEDiceAction(Log fnDebug = {}, Log fnReport = {}, std::function<double()> fnRandom = {});

    // [face variant 0..2, x, y] of one of the die's four resting spots.
    std::vector<double> GetDiceSideAndPos(int32_t iDice);
    void Dispose(const std::string& sCaller);

    static constexpr int32_t kFaceCount = 3;
    static constexpr int32_t kSpotCount = 4;

private:
    int32_t RandomRange(int32_t iMin, int32_t iMax);

    Log fnDebug_;
    Log fnReport_;
    std::function<double()> fnRandom_;
    std::vector<std::vector<DCEPoint>> mSpots_;
};

}  // namespace modules::dice
