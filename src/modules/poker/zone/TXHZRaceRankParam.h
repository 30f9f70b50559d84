// One finished tournament of the results page: the player shown on its row (id, nickname,
// picture type, Facebook id, avatar code, prize), the race's name, start, entrants and duration,
// and its places sorted by number. Data only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/kernel/Value.h"

namespace modules::poker {

struct TXHZRaceRankParam {
    int32_t iItemType = 1;
    int64_t iHstID = 0;
    std::string sNickname;
    int32_t iPicType = 0;
    std::string sFacebookID;
    std::string sRaceName;
    std::string sRaceTime;
    std::string sAvatar;
    int64_t iPrize = 0;
    int32_t iSignIn = 0;
    std::string sTakeTime;
    rt::Json mRank = rt::Json::array();

    // A record of the results reply; a missing or mistyped field reads as its empty value.
    static TXHZRaceRankParam FromJson(const rt::Json& mData);
    void PrintParam(const std::function<void(const std::string&)>& mDebugFun) const;
};

}  // namespace modules::poker
