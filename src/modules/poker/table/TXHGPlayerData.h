// One seat's player at the poker table: who sits there, money, the seat's state in the hand and
// its result. The controller keeps one per seat and one for the player himself, seated or not.
// A plain record read by name by the view; it knows nothing of the table's flow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/kernel/Object.h"

namespace modules::poker {

class TXHGPlayerData : public rt::Object {
    RT_OBJECT(TXHGPlayerData, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHGPlayerData>& b);

    // The hand's part always; with `bAll` also the occupant. The show index and the guild-war
    // points are never reset.
    void ResetParam(bool bAll = false);
    // Item `iIndex` of the avatar text split at "-", or the empty text.
    std::string GetAvatarParam(int32_t iIndex) const;

    int64_t iHstID = 0;
    int64_t iCoin = 0;
    int64_t iChip = 0;
    int64_t iChipTmp = 0;
    int64_t iBetLimit = 0;
    std::string sNickname;
    int64_t iGuildID = -1;
    std::string sGuildName;
    std::string sFacebookID;
    std::string sLevel;
    std::string sAvatarInfo;
    std::string sGender;
    std::string sRoleSoundID = "1000";
    int32_t iPicType = 3;
    int32_t iSeatID = -1;
    std::string sStatus;
    int64_t iMoneyBet = 0;
    std::string sBetAction = "NONE";
    std::string sFinalBetAction = "NONE";
    int32_t iShowIndex = -1;
    int32_t iPrevShowIndex = -1;
    int32_t iWinTieRate = 0;
    std::string sHandCardsType;
    int32_t iBlindsStatus = -1;
    int64_t iBlindsChip = 0;
    int64_t iWinEXP = 0;
    int64_t iWinPotChip = 0;
    int64_t iWinRacePrize = 0;
    int64_t iWinRaceCard = 0;
    int32_t iWinRaceNo = 0;
    bool bIsBeBan = false;
    bool bIsBeAdd = false;
    bool bNoShowCard = false;
    int64_t iGuildWarPoint = 0;
    std::vector<std::string> mHandCards;
    std::vector<std::string> mBestPublicCards;
    std::vector<std::string> mBestHandCards;
};

}  // namespace modules::poker
