// Readers of the two web records the lobby's screens take from the operator's web service: the
// player-info record that fills the profile card and the account-info record of the account link
// panel. Each reads the fields its screen uses through the checked packet accessors, so a record
// of the wrong shape becomes one error with the field's name, never a half-filled card.
// They keep nothing and log nothing (the account record carries a password).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/Value.h"

namespace lobby_screens {

// The player-info record, as far as the profile card reads it.
struct WebPlayerInfo {
    bool bRefused = false;  // "verifiedMsg" present: the service refused, no player is carried
    int64_t iId = 0;
    std::string sName, sFBID = "-1", sAvatarID, sLevel;
    bool bIsFriend = false;
    int64_t iCoin = 0;
    bool bHasCoin = false;  // "coin" present: a record without it says nothing of the balance
    int64_t iGuildID = 0;
    bool bDefaultGuildPic = true;  // "guild_type" other than "normal", or none
    std::string sMedalsID;         // empty when none
    int32_t iMode = 0;
};
// Throws (with the field's name) when "id" or "mode" is missing or a field has the wrong kind.
WebPlayerInfo ReadWebPlayerInfo(const rt::Json& mRecord);

// The account-info record; absent texts are empty.
struct WebAccountInfo {
    int64_t iHstID = -1;
    std::string sAccount, sPassword, sNickname, sPhone, sUsername, sEmail, sCid, sReason;
    bool bHasNickname = false;  // "nickname" present as a text that is not empty
};
// Throws when the record is not an object or a field has the wrong kind.
WebAccountInfo ReadWebAccountInfo(const rt::Json& mRecord);

}  // namespace lobby_screens
