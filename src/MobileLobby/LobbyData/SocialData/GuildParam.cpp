/*
 * Turns one guild entry of a list packet into a new member row, using the same SocialEntry reads
 * and the same keys for shared values as a friend row, plus the title under "post".
 */
#include "MobileLobby/LobbyData/SocialData/GuildParam.h"

#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"

namespace MobileLobby::LobbyData::SocialData {

// Always returns a row, even for a non-object entry; iSortNo keeps its default of 0.
std::shared_ptr<GuildParam> GuildParam::FromEntry(const rt::Json& entry) {
    auto row = std::make_shared<GuildParam>();
    row->iHstID = SocialEntry::Int(entry, "id");
    row->sName = SocialEntry::Text(entry, "name");
    row->iCoin = SocialEntry::Int(entry, "coin");
    row->iLevel = static_cast<int32_t>(SocialEntry::Int(entry, "lv"));
    row->sPostName = SocialEntry::Text(entry, "post");
    row->iLoginTime = SocialEntry::LoginMinutes(entry);
    row->sStatus = SocialEntry::Text(entry, "game1");
    return row;
}

// Binds all the field names a friend row has, plus sPostName, so code reading rows by name can
// treat both kinds alike.
void GuildParam::bindMembers(rt::ClassBinder<GuildParam>& b) {
    b.field("iHstID", &GuildParam::iHstID)
        .field("sName", &GuildParam::sName)
        .field("iCoin", &GuildParam::iCoin)
        .field("iLevel", &GuildParam::iLevel)
        .field("sPostName", &GuildParam::sPostName)
        .field("iLoginTime", &GuildParam::iLoginTime)
        .field("sStatus", &GuildParam::sStatus)
        .field("iSortNo", &GuildParam::iSortNo)
        .field("facebook_id", &GuildParam::facebook_id)
        .field("VoiceNo", &GuildParam::VoiceNo);
}

}  // namespace MobileLobby::LobbyData::SocialData
