/*
 * Turns one friend entry of a list packet into a new row through SocialEntry's lenient reads, and
 * binds the row's fields for access by name.
 */
#include "MobileLobby/LobbyData/SocialData/FriendParam.h"

#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"

namespace MobileLobby::LobbyData::SocialData {

// Never returns null: a non-object entry still gives a row of zeros and empty texts. iSortNo is
// not read from the entry and stays 0.
std::shared_ptr<FriendParam> FriendParam::FromEntry(const rt::Json& entry) {
    auto row = std::make_shared<FriendParam>();
    row->iHstID = SocialEntry::Int(entry, "id");
    row->sName = SocialEntry::Text(entry, "name");
    row->iCoin = SocialEntry::Int(entry, "coin");
    row->iLevel = static_cast<int32_t>(SocialEntry::Int(entry, "lv"));
    // A "time" of -1 is stored as 130000, so sorting by minutes puts never-seen friends beyond
    // anyone seen more recently than that.
    row->iLoginTime = SocialEntry::LoginMinutes(entry);
    row->sStatus = SocialEntry::Text(entry, "game1");
    row->facebook_id = SocialEntry::Text(entry, "facebook_id");
    row->VoiceNo = SocialEntry::Text(entry, "VoiceNo");
    return row;
}

void FriendParam::bindMembers(rt::ClassBinder<FriendParam>& b) {
    b.field("iHstID", &FriendParam::iHstID)
        .field("sName", &FriendParam::sName)
        .field("iCoin", &FriendParam::iCoin)
        .field("iLevel", &FriendParam::iLevel)
        .field("iLoginTime", &FriendParam::iLoginTime)
        .field("sStatus", &FriendParam::sStatus)
        .field("iSortNo", &FriendParam::iSortNo)
        .field("facebook_id", &FriendParam::facebook_id)
        .field("VoiceNo", &FriendParam::VoiceNo);
}

}  // namespace MobileLobby::LobbyData::SocialData
