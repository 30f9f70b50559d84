// The zone state that survives the trip to a table and back: zone type and guild war of the current
// zone, the newbie-guide state of the current game, race zone choices, jackpots, and the zone
// modules' own hand-over object. Data only; the shell owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace GameLinkData {

class ZoneParam : public rt::Object {
    RT_OBJECT(ZoneParam, rt::Object)

public:
    // Zone and newbie state back to the start; the race fields and mGameListInfo stay.
    void ResetParam();
    void PrintParam() const;

    // ---- zone ----------------------------------------------------------------------------------
    std::string sZoneTypeName;
    int32_t iZoneWarNo = -1;
    bool bGuildWarNow = false;

    // ---- newbie guide and play-now -------------------------------------------------------------
    bool bNewbieFinish = false;
    bool bNewbieGuide = false;
    std::string sPlayNowSaveData;

    // ---- jackpots ------------------------------------------------------------------------------
    int64_t iGuildBonus = 0;
    int64_t iMasterBonus = 0;
    int64_t iEQNBonus = 0;
    int64_t iEQNBonus_tiny = 0;

    // ---- race zone -----------------------------------------------------------------------------
    bool EQ_smallzone = false;
    int32_t EQ_ZoneID = 0;
    int32_t EQ_ZoneID_0 = 0;

    // ---- hand-over objects ---------------------------------------------------------------------
    rt::Json mZoneInfo = rt::Json::object();
    rt::Json mGameListInfo = rt::Json::object();

    static void bindMembers(rt::ClassBinder<ZoneParam>& b);
};

}  // namespace GameLinkData
