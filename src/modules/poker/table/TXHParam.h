// The poker table's state and settings record: the table as the server last described it, the
// phase of the hand, the per-hand scratch lists, the seat layouts, the player's table settings
// and a few constants. The controller makes one and hands it by reference to the view layers,
// which read it by name. Nothing in it is saved; the settings are copied in and written back by
// the controller. Ids and amounts are 64-bit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/poker/table/TXHGPotBackData.h"
#include "modules/poker/table/TXHGPotData.h"
#include "modules/poker/table/TXHGResultData.h"
#include "runtime/kernel/Object.h"

namespace modules::poker {

class TXHParam : public rt::Object {
    RT_OBJECT(TXHParam, rt::Object)

public:
    using SeatPos = std::vector<double>;  // [x, y]

    TXHParam();
    static void bindMembers(rt::ClassBinder<TXHParam>& b);

    // ---- operations ----------------------------------------------------------------------
    // The per-hand reset: turn and dealer, board, candidates, eliminations and held sit-downs,
    // the jackpot marks of the hand. Configuration, settings, phase, pots and results stay.
    void ResetParam();
    // An amount as the table shows it: digits grouped in threes with ",".
    static std::string SetCoinUnitShow(int64_t iAmount);
    void Dispose() {}

    // ---- the table -----------------------------------------------------------------------
    int32_t iGameCode = 2;
    bool bIsWeb = false;
    bool bTraceLog = false;
    int64_t iMyHstID = 0;
    int64_t iGameID = 0;
    int64_t iTableID = 0;
    bool bReconnectTable = false;
    std::string sZoneName;
    int64_t iZoneID = -1;
    int64_t iRaceID = -1;
    std::string sRaceName;
    std::string sTableType;
    int32_t iMatchType = -1;
    int64_t iBigBlind = 0;
    int64_t iBuyInMax = 0;
    int64_t iBuyInMin = 0;
    int64_t iFixedBuyIn = -1;
    int32_t iThinkTime = -1;
    int32_t iPocketCards = 0;
    std::string sRaiseLimit;
    int32_t iRacePlayerNumber = -1;
    std::string sBlindName;
    std::vector<std::string> mBigBlindList;
    std::vector<std::string> mBlindNameList;

    // ---- seat layout ---------------------------------------------------------------------
    int32_t iNormalPlayersMax = 9;
    int32_t iGuildWarPlayersMax = 5;
    int32_t iTablePlayersMax = 9;
    std::vector<SeatPos> mNormalPlayerSeatPos;
    std::vector<int32_t> mRaceSeatIndex = {0, 2, 4, 5, 7};
    std::vector<SeatPos> mRacePlayerSeatPos;
    std::vector<SeatPos> mPlayerSeatPos;
    // The five-seat positions, always taken from the nine in the order of mRaceSeatIndex.
    void RebuildRaceSeatPos();

    // ---- the hand ------------------------------------------------------------------------
    int32_t iGameStatus = 0;
    bool bHaveSendTableInfo = false;
    bool bTableInfoFinish = false;
    bool bFirstSitProc = true;
    int32_t iDealPlayerIndex = -1;
    int32_t iNowPlayerIndex = -1;
    int64_t iPlayerHighestBet = 0;
    int32_t iIdleDefCommand = -1;
    std::vector<std::string> mTableCards;
    std::vector<std::shared_ptr<TXHGPotData>> mPotData;
    std::vector<std::shared_ptr<TXHGPotBackData>> mPotBackData;
    // The pot records as data, for those that read them by name.
    rt::Json PotDataList() const;
    rt::Json PotBackDataList() const;
    // The showdown's payout records in payout order; by name they read as one list value whose
    // records are these very objects (the view empties each as it pays it).
    std::vector<std::shared_ptr<TXHGResultData>> mGameResultData;
    rt::Value GameResultList() const;
    // The showdown's chip-change list while the table hands it to the view: the view takes this
    // tree for its result show instead of a copy. Empty between showdowns.
    rt::Json mChipChangeList;
    std::vector<std::string> mChooseCardsList;
    rt::Json mCachePlayerPktList = rt::Json::array();
    std::vector<int32_t> mRaceOutPlayerIndex;
    bool bIsFoldRound = false;
    bool bIsKillsAnime = false;
    int64_t iJackpot = 0;
    bool bGetJackpot = false;
    int64_t iGotJPChip = 0;
    int64_t iGotJPBonus = 0;
    std::vector<std::string> iGotbanners;
    std::string sHandID;
    int64_t iRaceSeq = -1;
    int64_t iBringDefMoney = 0;
    bool bIsAutoBuyStandSit = false;
    int64_t iIsAutoBuyInValue = 0;
    bool bStageDeactivate = false;
    int32_t iBGMStatus = -1;

    // ---- settings ------------------------------------------------------------------------
    std::string sBGMusic;
    std::string sSoundEff;
    std::string sVoice;
    bool bShakeEff = true;
    bool bSuggest = true;
    bool bAutoBuyIn = true;

    // ---- betting assistant ---------------------------------------------------------------
    std::string sBetStrategy = "OBJECTIVE";
    bool bIsAIPlay = false;
    bool bIsTimeoutAI = false;

    // ---- tournament and guild war --------------------------------------------------------
    bool bRaceAutoBuyChip = false;
    int64_t iRaceBuyInCoinLimit = 1000;
    int64_t iRaceBuyInChipLimit = 1000;
    int32_t iRaceBuyInCount = 0;
    bool bIsBeenOut = false;
    int32_t iRaceTotalPlayer = 0;
    std::string sNowGuildRound;
    std::string sGuildRoundMax;

    // ---- raider bots ---------------------------------------------------------------------
    bool bRaiderBOTPlay = false;
    int32_t iPlayerRaiderCount = 0;
    int32_t iPlayerRaiderCountForAnime = 0;
    int32_t iRaiderSoundChNo = 6;
    bool bRaiderAlreadyGet = false;
    rt::Json mRaiderObj = rt::Json::object();

    // ---- other ---------------------------------------------------------------------------
    std::string sLeaveGameMsg = "確定要離開遊戲嗎?";
    int32_t iRoleChStart = 6;
    int32_t iSelectCardTime = 5;
    std::vector<int32_t> mMyWinAnimeRate = {30, 60, 100};
    rt::Json mCardsTypeName = rt::Json::object();
    std::vector<double> iSignalMapping;
    std::vector<int64_t> aBanList;
    bool bIsGiftCD = false;
    std::string sRoleSoundPath;
    std::string sGameSoundPath;
    std::string sOrbAvatarPic;
    std::string sFBPersonalPic;
};

}  // namespace modules::poker
