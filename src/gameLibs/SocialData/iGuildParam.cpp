#include "gameLibs/SocialData/iGuildParam.h"

#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"

namespace gameLibs::SocialData {

using MobileLobby::LobbyData::SocialData::SocialEntry;

std::shared_ptr<iGuildParam> iGuildParam::FromEntry(const rt::Json& entry) {
    auto row = std::make_shared<iGuildParam>();
    row->iHstID = SocialEntry::Int(entry, "id");
    row->sName = SocialEntry::Text(entry, "name");
    row->iCoin = SocialEntry::Int(entry, "coin");
    row->iLevel = static_cast<int32_t>(SocialEntry::Int(entry, "lv"));
    row->sPostName = SocialEntry::Text(entry, "post");
    row->iLoginTime = SocialEntry::LoginMinutes(entry);
    row->sStatus = SocialEntry::Text(entry, "game1");
    row->VoiceNo = static_cast<int32_t>(SocialEntry::Int(entry, "VoiceNo"));
    row->pic_type = static_cast<int32_t>(SocialEntry::Int(entry, "pic_type"));
    row->facebook_id = SocialEntry::Text(entry, "facebook_id");
    return row;
}

void iGuildParam::bindMembers(rt::ClassBinder<iGuildParam>& b) {
    b.field("iHstID", &iGuildParam::iHstID)
        .field("sName", &iGuildParam::sName)
        .field("iCoin", &iGuildParam::iCoin)
        .field("iLevel", &iGuildParam::iLevel)
        .field("sPostName", &iGuildParam::sPostName)
        .field("iLoginTime", &iGuildParam::iLoginTime)
        .field("sStatus", &iGuildParam::sStatus)
        .field("iSortNo", &iGuildParam::iSortNo)
        .field("VoiceNo", &iGuildParam::VoiceNo)
        .field("pic_type", &iGuildParam::pic_type)
        .field("facebook_id", &iGuildParam::facebook_id);
}

}  // namespace gameLibs::SocialData
