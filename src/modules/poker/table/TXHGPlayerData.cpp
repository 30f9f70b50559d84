/*
 * Implements two plain records, TXHGPlayerData and TXHGAvatarData: their resets, the splitting of
 * the avatar text and the binding of members to names. A player reset has two depths, one for the
 * values of a hand and one that also forgets who the player is. iShowIndex and iGuildWarPoint keep
 * their values through both.
 */
#include "modules/poker/table/TXHGPlayerData.h"

#include "modules/poker/table/TXHGAvatarData.h"

namespace modules::poker {

void TXHGPlayerData::ResetParam(bool bAll) {
    mHandCards.clear();
    mBestPublicCards.clear();
    mBestHandCards.clear();
    iBlindsStatus = -1;
    iBlindsChip = 0;
    iWinEXP = 0;
    iWinPotChip = 0;
    iWinRacePrize = 0;
    iWinRaceCard = 0;
    iWinRaceNo = 0;
    iMoneyBet = 0;
    iWinTieRate = 0;
    sHandCardsType.clear();
    // The actions go back to the word "NONE", not to an empty text, so a test for "no action" has
    // to compare with that word.
    sBetAction = "NONE";
    sFinalBetAction = "NONE";
    bNoShowCard = false;
    // Fields above this line are cleared on each reset, those below just with bAll. A new field
    // belongs above if it lasts for one hand, and below if it describes the player or the seat.
    if (!bAll) return;
    iHstID = 0;
    iCoin = 0;
    iChip = 0;
    iBetLimit = 0;
    iChipTmp = 0;
    sNickname.clear();
    sGuildName.clear();
    sFacebookID.clear();
    sLevel.clear();
    sAvatarInfo.clear();
    sGender.clear();
    sStatus.clear();
    iGuildID = -1;
    sRoleSoundID = "1000";
    iPicType = 3;
    // The seat, guild and previous index go to -1, while iHstID goes to 0, so a test for an unset
    // value differs by field.
    iSeatID = -1;
    iPrevShowIndex = -1;
    bIsBeBan = false;
    bIsBeAdd = false;
}

// Returns one piece of the dash-separated avatar text, counted from 0. For "a-b--d", 1 gives "b",
// 2 gives an empty text and 3 gives "d"; 4 is past the end and gives an empty text as well, so a
// caller cannot tell an empty piece from a missing one.
std::string TXHGPlayerData::GetAvatarParam(int32_t iIndex) const {
    if (iIndex < 0 || sAvatarInfo.empty()) return {};
    size_t start = 0;
    for (int32_t i = 0;; ++i) {
        const size_t dash = sAvatarInfo.find('-', start);
        if (i == iIndex) {
            return sAvatarInfo.substr(start,
                                      dash == std::string::npos ? std::string::npos : dash - start);
        }
        if (dash == std::string::npos) return {};
        // With a trailing dash, start becomes equal to the size, which find and substr still
        // accept; the last piece is then empty.
        start = dash + 1;
    }
}

void TXHGPlayerData::bindMembers(rt::ClassBinder<TXHGPlayerData>& b) {
    using C = TXHGPlayerData;
    // The false is the default for bAll, so a call by name without an argument resets the hand and
    // keeps the player.
    b.method("ResetParam", &C::ResetParam, {false})
        .method("GetAvatarParam", &C::GetAvatarParam)
        .field("iHstID", &C::iHstID)
        .field("iCoin", &C::iCoin)
        .field("iChip", &C::iChip)
        .field("iChipTmp", &C::iChipTmp)
        .field("iBetLimit", &C::iBetLimit)
        .field("sNickname", &C::sNickname)
        .field("iGuildID", &C::iGuildID)
        .field("sGuildName", &C::sGuildName)
        .field("sFacebookID", &C::sFacebookID)
        .field("sLevel", &C::sLevel)
        .field("sAvatarInfo", &C::sAvatarInfo)
        .field("sGender", &C::sGender)
        .field("sRoleSoundID", &C::sRoleSoundID)
        .field("iPicType", &C::iPicType)
        .field("iSeatID", &C::iSeatID)
        .field("sStatus", &C::sStatus)
        .field("iMoneyBet", &C::iMoneyBet)
        .field("sBetAction", &C::sBetAction)
        .field("sFinalBetAction", &C::sFinalBetAction)
        .field("iShowIndex", &C::iShowIndex)
        .field("iPrevShowIndex", &C::iPrevShowIndex)
        .field("iWinTieRate", &C::iWinTieRate)
        .field("sHandCardsType", &C::sHandCardsType)
        .field("iBlindsStatus", &C::iBlindsStatus)
        .field("iBlindsChip", &C::iBlindsChip)
        .field("iWinEXP", &C::iWinEXP)
        .field("iWinPotChip", &C::iWinPotChip)
        .field("iWinRacePrize", &C::iWinRacePrize)
        .field("iWinRaceCard", &C::iWinRaceCard)
        .field("iWinRaceNo", &C::iWinRaceNo)
        .field("bIsBeBan", &C::bIsBeBan)
        .field("bIsBeAdd", &C::bIsBeAdd)
        .field("bNoShowCard", &C::bNoShowCard)
        .field("iGuildWarPoint", &C::iGuildWarPoint)
        .field("mHandCards", &C::mHandCards)
        .field("mBestPublicCards", &C::mBestPublicCards)
        .field("mBestHandCards", &C::mBestHandCards);
}

void TXHGAvatarData::ResetParam() {
    // Unlike the player record, an unset ID is -1 here, and the file name falls back to "Default"
    // instead of an empty text.
    iHstID = -1;
    sFileName = "Default";
    sRoleSoundID.clear();
    sStatus.clear();
    sNickname.clear();
    bIsMe = false;
}

void TXHGAvatarData::bindMembers(rt::ClassBinder<TXHGAvatarData>& b) {
    using C = TXHGAvatarData;
    b.method("ResetParam", &C::ResetParam)
        .field("iHstID", &C::iHstID)
        .field("sFileName", &C::sFileName)
        .field("sRoleSoundID", &C::sRoleSoundID)
        .field("sStatus", &C::sStatus)
        .field("sNickname", &C::sNickname)
        .field("bIsMe", &C::bIsMe);
}

}  // namespace modules::poker
