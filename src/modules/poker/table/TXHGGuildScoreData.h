// One row of the guild-war result board: who, rank, points, coins, experience, score and the
// picture to show. A plain record built by the controller from the war's result and handed to
// the board as data; it knows nothing of the board.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/Value.h"

namespace modules::poker {

struct TXHGGuildScoreData {
    // Keeps the avatar text and takes its item 19 as the avatar code (kept when it is missing).
    void MakeRoleSoundID(const std::string& sAvatar);
    // The row as the board reads it.
    rt::Json ToJson() const;

    int64_t iHstID = 0;
    std::string sNickname;
    bool bDisconnect = false;
    int32_t iRank = -1;
    std::string sCoin;
    int64_t iEXP = 0;
    int64_t iScore = 0;
    int64_t iGWPoint = 0;
    std::string sAvatarInfo;
    std::string sRoleSoundID = "1000";
    int32_t iPicType = 3;
    std::string sPicUrl;
};

}  // namespace modules::poker
