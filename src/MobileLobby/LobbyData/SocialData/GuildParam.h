// A guild member row of the lobby's social screen and of the race table's panels: data only. The
// lobby's guild list shows no picture avatar, so the two avatar fields stay empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData::SocialData {

class GuildParam : public rt::Object {
    RT_OBJECT(GuildParam, rt::Object)

public:
    // ---- fields ------------------------------------------------------------------------
    int64_t iHstID = 0;
    std::string sName;
    int64_t iCoin = 0;
    int32_t iLevel = 0;
    std::string sPostName;  // the member's title in the guild
    int64_t iLoginTime = 0;
    std::string sStatus;
    int32_t iSortNo = 0;
    std::string facebook_id;
    std::string VoiceNo;

    // Fills a row from one list entry of the packet.
    static std::shared_ptr<GuildParam> FromEntry(const rt::Json& entry);

    static void bindMembers(rt::ClassBinder<GuildParam>& b);
};

}  // namespace MobileLobby::LobbyData::SocialData
