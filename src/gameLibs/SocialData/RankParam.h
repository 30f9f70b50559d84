// One row of a rank board of the social-talk module. Amounts are kept as display texts grouped by
// threes; bet_money is set only when the entry carries it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/kernel/Object.h"

namespace gameLibs::SocialData {

class RankParam : public rt::Object {
    RT_OBJECT(RankParam, rt::Object)

public:
    // ---- fields ------------------------------------------------------------------------
    int64_t iHstID = 0;
    std::string sName;
    std::string iCoin = "0";
    int32_t iScore = 0;
    std::string sLevel;
    std::string sTime;
    std::string bet_money = "0";

    // Fills a row from one list entry of the packet.
    static std::shared_ptr<RankParam> FromEntry(const rt::Json& entry);

    static void bindMembers(rt::ClassBinder<RankParam>& b);
};

}  // namespace gameLibs::SocialData
