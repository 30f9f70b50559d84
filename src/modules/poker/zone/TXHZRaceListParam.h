// One tournament of the tournament zone's list, decoded from the zone server's race text (fields
// separated by "_"): its table, name, fee and card price, start, registered players, state, type
// and id. Data only: the tournament screen decides what is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modules::poker {

struct TXHZRaceListParam {
    int32_t iItemType = 0;
    std::string sZoneTableID;
    std::string sRaceName;
    int32_t iRaceFee = 0;
    int32_t iRaceCard = 0;
    std::string sRacdDate;
    std::string sRacePlayer = "0";
    int32_t iMinRacePlayer = 0;
    int32_t iTableStatus = 0;
    int32_t iRaceType = 0;
    std::string sRaceID;

    // The race text; a state of "1" reads as 3 (registered) when the id is among `mJoinRaceID`.
    static TXHZRaceListParam Decode(std::string_view sText, const std::vector<std::string>& mJoinRaceID);
    void PrintParam(const std::function<void(const std::string&)>& mDebugFun) const;
};

}  // namespace modules::poker
