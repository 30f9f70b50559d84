/*
 * Turns one rank entry of a list packet into a new row, with zeros and empty texts for whatever
 * the entry lacks.
 */
#include "MobileLobby/LobbyData/SocialData/RankParam.h"

#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"

namespace MobileLobby::LobbyData::SocialData {

std::shared_ptr<RankParam> RankParam::FromEntry(const rt::Json& entry) {
    auto row = std::make_shared<RankParam>();
    row->iHstID = SocialEntry::Int(entry, "id");
    row->sName = SocialEntry::Text(entry, "name");
    row->iCoin = SocialEntry::Int(entry, "coin");
    row->iScore = static_cast<int32_t>(SocialEntry::Int(entry, "score"));
    // Level comes from "level" and stays text, whereas friend and guild rows read a number from
    // "lv".
    row->sLevel = SocialEntry::Text(entry, "level");
    // Kept as text without the LoginMinutes rule, so -1 is not replaced here.
    row->sTime = SocialEntry::Text(entry, "time");
    return row;
}

void RankParam::bindMembers(rt::ClassBinder<RankParam>& b) {
    b.field("iHstID", &RankParam::iHstID)
        .field("sName", &RankParam::sName)
        .field("iCoin", &RankParam::iCoin)
        .field("iScore", &RankParam::iScore)
        .field("sLevel", &RankParam::sLevel)
        .field("sTime", &RankParam::sTime);
}

}  // namespace MobileLobby::LobbyData::SocialData
