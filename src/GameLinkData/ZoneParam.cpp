/*
 * Resets, prints and binds a plain record of zone values. It checks nothing and tells nobody of a
 * change, so readers see whatever was written last.
 */
#include "GameLinkData/ZoneParam.h"

#include "runtime/kernel/Console.h"

namespace GameLinkData {

// Besides the race fields, iEQNBonus and iEQNBonus_tiny also keep their values; of the jackpots
// only the guild and master ones return to 0.
void ZoneParam::ResetParam() {
    sPlayNowSaveData.clear();
    iGuildBonus = iMasterBonus = 0;
    bNewbieFinish = bNewbieGuide = false;
    sZoneTypeName.clear();
    // The start value is -1, as in the header, so that 0 stays distinct from "not set".
    iZoneWarNo = -1;
    bGuildWarNow = false;
    // An empty object, not null, so readers find the same kind of value as after construction.
    mZoneInfo = rt::Json::object();
}

void ZoneParam::PrintParam() const {
    // Returns std::string, not a literal, so that its result joins the + chain.
    auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
    rt::trace("Proc == sZoneTypeName=" + sZoneTypeName +
              " iZoneWarNo=" + std::to_string(iZoneWarNo) + " bGuildWarNow=" + flag(bGuildWarNow) +
              " bNewbieFinish=" + flag(bNewbieFinish) + " bNewbieGuide=" + flag(bNewbieGuide) +
              " EQ_ZoneID=" + std::to_string(EQ_ZoneID) + " mZoneInfo=" + mZoneInfo.dump() +
              " : ZoneParam");
}

// A new field needs its own entry here to be bound, and a decision whether ResetParam clears it.
void ZoneParam::bindMembers(rt::ClassBinder<ZoneParam>& b) {
    b.field("sZoneTypeName", &ZoneParam::sZoneTypeName)
        .field("iZoneWarNo", &ZoneParam::iZoneWarNo)
        .field("bGuildWarNow", &ZoneParam::bGuildWarNow)
        .field("bNewbieFinish", &ZoneParam::bNewbieFinish)
        .field("bNewbieGuide", &ZoneParam::bNewbieGuide)
        .field("sPlayNowSaveData", &ZoneParam::sPlayNowSaveData)
        .field("iGuildBonus", &ZoneParam::iGuildBonus)
        .field("iMasterBonus", &ZoneParam::iMasterBonus)
        .field("iEQNBonus", &ZoneParam::iEQNBonus)
        .field("iEQNBonus_tiny", &ZoneParam::iEQNBonus_tiny)
        .field("EQ_smallzone", &ZoneParam::EQ_smallzone)
        .field("EQ_ZoneID", &ZoneParam::EQ_ZoneID)
        .field("EQ_ZoneID_0", &ZoneParam::EQ_ZoneID_0)
        .field("mZoneInfo", &ZoneParam::mZoneInfo)
        .field("mGameListInfo", &ZoneParam::mGameListInfo);
    b.method("ResetParam", &ZoneParam::ResetParam).method("PrintParam", &ZoneParam::PrintParam);
}

}  // namespace GameLinkData
