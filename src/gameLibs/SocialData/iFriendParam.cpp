#include "gameLibs/SocialData/iFriendParam.h"

#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"

namespace gameLibs::SocialData {

using MobileLobby::LobbyData::SocialData::SocialEntry;

std::shared_ptr<iFriendParam> iFriendParam::FromEntry(const rt::Json& entry) {
    auto row = std::make_shared<iFriendParam>();
    row->iHstID = SocialEntry::Int(entry, "id");
    row->sName = SocialEntry::Text(entry, "name");
    row->iCoin = SocialEntry::Int(entry, "coin");
    row->iLevel = static_cast<int32_t>(SocialEntry::Int(entry, "lv"));
    row->iLoginTime = SocialEntry::LoginMinutes(entry);
    row->sStatus = SocialEntry::Text(entry, "game1");
    row->VoiceNo = static_cast<int32_t>(SocialEntry::Int(entry, "VoiceNo"));
    row->pic_type = static_cast<int32_t>(SocialEntry::Int(entry, "pic_type"));
    row->facebook_id = SocialEntry::Text(entry, "facebook_id");
    return row;
}

void iFriendParam::bindMembers(rt::ClassBinder<iFriendParam>& b) {
    b.field("iHstID", &iFriendParam::iHstID)
        .field("sName", &iFriendParam::sName)
        .field("iCoin", &iFriendParam::iCoin)
        .field("iLevel", &iFriendParam::iLevel)
        .field("iLoginTime", &iFriendParam::iLoginTime)
        .field("sStatus", &iFriendParam::sStatus)
        .field("iSortNo", &iFriendParam::iSortNo)
        .field("VoiceNo", &iFriendParam::VoiceNo)
        .field("pic_type", &iFriendParam::pic_type)
        .field("facebook_id", &iFriendParam::facebook_id);
}

}  // namespace gameLibs::SocialData
