/*
 * Fills the seat layouts, clears the per-hand part of the table record and presents the record to
 * readers by name. Most members are bound directly, but the pots, the returned bets and the
 * showdown results are held as shared records, so small functions turn them into data or a list
 * object at each read. The five-seat layout is a copy made from the nine-seat one, so it follows a
 * change there only when RebuildRaceSeatPos runs again.
 */
#include "modules/poker/table/TXHParam.h"

#include "BasicClient/GameOperation.h"

namespace modules::poker {

namespace {

// The nine seats of the 480 x 320 design, by show index; the table view's seat clips replace
// them at start-up.
const std::vector<TXHParam::SeatPos> kNineSeats = {{206, 209}, {88, 209},  {7, 145},
                                                   {22, 50},   {118, 10},  {294, 10},
                                                   {389, 50},  {405, 145}, {322, 209}};

}  // namespace

// The rebuild sits in the body because it needs both the nine positions and mRaceSeatIndex, and
// all members are initialised by then. mPlayerSeatPos starts empty.
TXHParam::TXHParam() : mNormalPlayerSeatPos(kNineSeats) { RebuildRaceSeatPos(); }

// With the starting values, indexes 0, 2, 4, 5 and 7 pick {206, 209}, {7, 145}, {118, 10}, {294,
// 10} and {405, 145}. Call it after changing mNormalPlayerSeatPos or mRaceSeatIndex, since the
// positions are copied.
void TXHParam::RebuildRaceSeatPos() {
    // Without this a second call would append, giving ten positions instead of five.
    mRacePlayerSeatPos.clear();
    for (int32_t i : mRaceSeatIndex) {
        // An index outside the list is skipped without a gap, so later seats move up: {0, 9, 4}
        // with nine seats gives two positions, and seat 4 lands in place 1.
        if (i >= 0 && static_cast<size_t>(i) < mNormalPlayerSeatPos.size())
            mRacePlayerSeatPos.push_back(mNormalPlayerSeatPos[static_cast<size_t>(i)]);
    }
}

// Each member goes back to its initial value from the header. The jackpot balance in iJackpot is
// not part of the hand and stays, as do sHandID and mChipChangeList.
void TXHParam::ResetParam() {
    // -1 means no player; 0 would read as a real index.
    iNowPlayerIndex = -1;
    iDealPlayerIndex = -1;
    mTableCards.clear();
    mChooseCardsList.clear();
    mRaceOutPlayerIndex.clear();
    // An empty array rather than a null value, so readers still find a list.
    mCachePlayerPktList = rt::Json::array();
    iGotJPChip = 0;
    iGotJPBonus = 0;
    iPlayerHighestBet = 0;
    bIsFoldRound = false;
    bIsKillsAnime = false;
    bGetJackpot = false;
}

// Builds a fresh array in the order of mPotData, empty when there are no pots. Changing the result
// does not touch the records. Entries must not be null, since each is dereferenced unchecked.
rt::Json TXHParam::PotDataList() const {
    rt::Json out = rt::Json::array();
    for (const auto& pot : mPotData) {
        // These keys are what readers by name look up, so they must keep their spelling.
        out.push_back({{"iPotChips", pot->iPotChips},
                       {"iPotID", pot->iPotID},
                       {"mContributorsID", pot->mContributorsID}});
    }
    return out;
}

// Works like PotDataList, with one object per returned bet: the chips, the player they go back to
// and the pot they came from. The same rule against null entries holds.
rt::Json TXHParam::PotBackDataList() const {
    rt::Json out = rt::Json::array();
    for (const auto& back : mPotBackData) {
        out.push_back({{"iBackChips", back->iBackChips},
                       {"iPlayersID", back->iPlayersID},
                       {"iPotID", back->iPotID}});
    }
    return out;
}

// Makes a new list object at each read, so two reads give different lists over the same records. A
// record emptied through one list is therefore empty in the other and in mGameResultData.
rt::Value TXHParam::GameResultList() const {
    auto list = std::make_shared<TXHGResultList>();
    list->mRecords = mGameResultData;
    // Cast to the base type so the Value holds it as an object; the Value then shares ownership
    // and keeps the list alive after this function returns.
    return rt::Value(std::static_pointer_cast<rt::Object>(std::move(list)));
}

// The amount goes to the formatter as decimal text: 1234567 becomes "1,234,567".
std::string TXHParam::SetCoinUnitShow(int64_t iAmount) {
    return bc::GameOperation::SetBounsFormat(std::to_string(iAmount), ",");
}

void TXHParam::bindMembers(rt::ClassBinder<TXHParam>& b) {
    using C = TXHParam;
    // The strings are the names other layers use, so renaming a C++ member must leave its string
    // unchanged. A write by name to mNormalPlayerSeatPos or mRaceSeatIndex goes straight to the
    // member and does not rebuild mRacePlayerSeatPos; RebuildRaceSeatPos is not bound, so C++ code
    // has to call it.
    b.method("ResetParam", &C::ResetParam)
        .method("Dispose", &C::Dispose)
        .variadic("SetCoinUnitShow",
                  [](C&, const rt::Args& a) {
                      // A call without an argument formats 0. The function is static, so the
                      // instance is not needed.
                      return rt::Value(SetCoinUnitShow(a.empty() ? 0 : a[0].toInt()));
                  })
        .field("iGameCode", &C::iGameCode)
        .field("bIsWeb", &C::bIsWeb)
        .field("bTraceLog", &C::bTraceLog)
        .field("iMyHstID", &C::iMyHstID)
        .field("iGameID", &C::iGameID)
        .field("iTableID", &C::iTableID)
        .field("bReconnectTable", &C::bReconnectTable)
        .field("sZoneName", &C::sZoneName)
        .field("iZoneID", &C::iZoneID)
        .field("iRaceID", &C::iRaceID)
        .field("sRaceName", &C::sRaceName)
        .field("sTableType", &C::sTableType)
        .field("iMatchType", &C::iMatchType)
        .field("iBigBlind", &C::iBigBlind)
        .field("iBuyInMax", &C::iBuyInMax)
        .field("iBuyInMin", &C::iBuyInMin)
        .field("iFixedBuyIn", &C::iFixedBuyIn)
        .field("iThinkTime", &C::iThinkTime)
        .field("iPocketCards", &C::iPocketCards)
        .field("sRaiseLimit", &C::sRaiseLimit)
        .field("iRacePlayerNumber", &C::iRacePlayerNumber)
        .field("sBlindName", &C::sBlindName)
        .field("mBigBlindList", &C::mBigBlindList)
        .field("mBlindNameList", &C::mBlindNameList)
        .field("iNormalPlayersMax", &C::iNormalPlayersMax)
        .field("iGuildWarPlayersMax", &C::iGuildWarPlayersMax)
        .field("iTablePlayersMax", &C::iTablePlayersMax)
        .field("mNormalPlayerSeatPos", &C::mNormalPlayerSeatPos)
        .field("mRaceSeatIndex", &C::mRaceSeatIndex)
        .field("mRacePlayerSeatPos", &C::mRacePlayerSeatPos)
        .field("mPlayerSeatPos", &C::mPlayerSeatPos)
        .field("iGameStatus", &C::iGameStatus)
        .field("bHaveSendTableInfo", &C::bHaveSendTableInfo)
        .field("bTableInfoFinish", &C::bTableInfoFinish)
        .field("bFirstSitProc", &C::bFirstSitProc)
        .field("iDealPlayerIndex", &C::iDealPlayerIndex)
        .field("iNowPlayerIndex", &C::iNowPlayerIndex)
        .field("iPlayerHighestBet", &C::iPlayerHighestBet)
        .field("iIdleDefCommand", &C::iIdleDefCommand)
        .field("mTableCards", &C::mTableCards)
        .property("mPotData", &C::PotDataList)
        .property("mPotBackData", &C::PotBackDataList)
        .property("mGameResultData", &C::GameResultList)
        .field("mChooseCardsList", &C::mChooseCardsList)
        .field("mCachePlayerPktList", &C::mCachePlayerPktList)
        .field("mRaceOutPlayerIndex", &C::mRaceOutPlayerIndex)
        .field("bIsFoldRound", &C::bIsFoldRound)
        .field("bIsKillsAnime", &C::bIsKillsAnime)
        .field("iJackpot", &C::iJackpot)
        .field("bGetJackpot", &C::bGetJackpot)
        .field("iGotJPChip", &C::iGotJPChip)
        .field("iGotJPBonus", &C::iGotJPBonus)
        .field("iGotbanners", &C::iGotbanners)
        .field("sHandID", &C::sHandID)
        .field("iRaceSeq", &C::iRaceSeq)
        .field("iBringDefMoney", &C::iBringDefMoney)
        .field("bIsAutoBuyStandSit", &C::bIsAutoBuyStandSit)
        .field("iIsAutoBuyInValue", &C::iIsAutoBuyInValue)
        .field("bStageDeactivate", &C::bStageDeactivate)
        .field("iBGMStatus", &C::iBGMStatus)
        .field("sBGMusic", &C::sBGMusic)
        .field("sSoundEff", &C::sSoundEff)
        .field("sVoice", &C::sVoice)
        .field("bShakeEff", &C::bShakeEff)
        .field("bSuggest", &C::bSuggest)
        .field("bAutoBuyIn", &C::bAutoBuyIn)
        .field("sBetStrategy", &C::sBetStrategy)
        .field("bIsAIPlay", &C::bIsAIPlay)
        .field("bIsTimeoutAI", &C::bIsTimeoutAI)
        .field("bRaceAutoBuyChip", &C::bRaceAutoBuyChip)
        .field("iRaceBuyInCoinLimit", &C::iRaceBuyInCoinLimit)
        .field("iRaceBuyInChipLimit", &C::iRaceBuyInChipLimit)
        .field("iRaceBuyInCount", &C::iRaceBuyInCount)
        .field("bIsBeenOut", &C::bIsBeenOut)
        .field("iRaceTotalPlayer", &C::iRaceTotalPlayer)
        .field("sNowGuildRound", &C::sNowGuildRound)
        .field("sGuildRoundMax", &C::sGuildRoundMax)
        .field("bRaiderBOTPlay", &C::bRaiderBOTPlay)
        .field("iPlayerRaiderCount", &C::iPlayerRaiderCount)
        .field("iPlayerRaiderCountForAnime", &C::iPlayerRaiderCountForAnime)
        .field("iRaiderSoundChNo", &C::iRaiderSoundChNo)
        .field("bRaiderAlreadyGet", &C::bRaiderAlreadyGet)
        .field("mRaiderObj", &C::mRaiderObj)
        .field("sLeaveGameMsg", &C::sLeaveGameMsg)
        .field("iRoleChStart", &C::iRoleChStart)
        .field("iSelectCardTime", &C::iSelectCardTime)
        .field("mMyWinAnimeRate", &C::mMyWinAnimeRate)
        .field("mCardsTypeName", &C::mCardsTypeName)
        .field("iSignalMapping", &C::iSignalMapping)
        .field("aBanList", &C::aBanList)
        .field("bIsGiftCD", &C::bIsGiftCD)
        .field("sRoleSoundPath", &C::sRoleSoundPath)
        .field("sGameSoundPath", &C::sGameSoundPath)
        .field("sOrbAvatarPic", &C::sOrbAvatarPic)
        .field("sFBPersonalPic", &C::sFBPersonalPic);
}

}  // namespace modules::poker
