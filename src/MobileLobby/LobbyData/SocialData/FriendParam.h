// A friend row of the lobby's social screen and of the race table's community panels: data only;
// the list's owner fills, sorts and draws the rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData::SocialData {

class FriendParam : public rt::Object {
    RT_OBJECT(FriendParam, rt::Object)

public:
    // ---- fields ------------------------------------------------------------------------
    int64_t iHstID = 0;
    std::string sName;
    int64_t iCoin = 0;
    int32_t iLevel = 0;
    int64_t iLoginTime = 0;  // minutes since the last login
    std::string sStatus;     // status code as text
    int32_t iSortNo = 0;
    std::string facebook_id;
    std::string VoiceNo;  // avatar number as text, or empty

    // Fills a row from one list entry of the packet.
    static std::shared_ptr<FriendParam> FromEntry(const rt::Json& entry);

    static void bindMembers(rt::ClassBinder<FriendParam>& b);
};

}  // namespace MobileLobby::LobbyData::SocialData
