// One guild-war match option as the guild-war screen offers it: its code for the match request,
// its blinds, hands per round, score at stake, time, bet limit and the players' coin limit. Read
// from the parallel lists of the guild-war zone's entry payload; it draws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/kernel/Value.h"

namespace modules::poker {

struct TXHZGuildWarOptParam {
    int32_t iMatchCode = 0;
    std::string sBlind;
    int32_t iRound = 0;
    int32_t iSorce = 0;
    int32_t iTime = 0;
    std::string sPlayerLimit;
    int64_t iBetLimit = 0;
    std::string sOptName;

    // Every field under its position number, one line each.
    void PrintParam(const std::function<void(const std::string&)>& mDebugFun) const;

    // The options of a payload: as many as `match_guild_code` has items; a shorter sister list
    // gives 0 ("" for the coin limit), a blind index without a name an empty blind.
    static std::vector<TXHZGuildWarOptParam> ReadOptions(const rt::Json& mPayload,
                                                         const std::vector<std::string>& mBlindNames);
};

}  // namespace modules::poker
