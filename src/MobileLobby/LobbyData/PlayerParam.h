// The logged-in player: identity, coins and levels, guild, login route and its credentials, and
// one-time prompt state. Data only; the shell owns it, screens read and write it by name. Passwords
// and tokens are never printed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData {

class PlayerParam : public rt::Object {
    RT_OBJECT(PlayerParam, rt::Object)

public:
    // Debug lines of the record, without passwords, tokens or keys.
    void PrintParam(int32_t iNo = 0) const;

    // ---- identity and login route --------------------------------------------------------------
    int64_t iHstID = 0;  // player id
    std::string sLoginFrom;
    std::string sMyAccount;
    std::string sMyPassword;
    std::string sUDIDNickName;
    std::string sUDIDAccount;
    std::string sUDIDPassword;
    std::string sFBUid;
    std::string sFBAccessToken;
    std::string sFBName;
    std::string sFBGender;
    std::string sFBEmail;
    std::string sFBBm;
    std::string sAppleCode;
    std::string sAppleToken;
    std::string sAppleUserId;
    std::string sFirstGameType = "LOB";
    std::string sIsAccountLink = "0";  // "0" not linked, "1" linked, "2" guest linked
    std::string sIsPC = "0";
    std::string sDeviceModel;

    // ---- coins, levels and avatar --------------------------------------------------------------
    std::string sAvatarID;
    int32_t iPicType = 0;
    int64_t iPlayCoin = 0;
    int64_t iPoint = 0;
    int32_t iPlantTime = 0;    // seconds
    int32_t iDepositTime = 0;  // seconds, or an offer state -2 to -5
    std::string sPlayerLevel;
    int32_t iPlayerLevelID = 0;
    std::string sPlayerExp;
    std::string sId_level;
    std::string sMemberLevel;
    int32_t iMemberLVIndex = 0;
    int32_t continuousLogin = 0;

    // ---- guild ---------------------------------------------------------------------------------
    int32_t iGuildID = 0;  // -1 after leaving a guild
    std::string sGuildName;
    int32_t iGuildPower = 0;  // 0 member, 1 officer, 2 awaiting approval
    int32_t iGuild_member_title = 0;
    bool bRecruitment = false;
    int32_t iGuildChatIndex = -1;
    std::string sGuildChatDate;

    // ---- one-time prompts ----------------------------------------------------------------------
    int32_t iNewbie = 0;  // bit set of prompts already shown
    bool sIsOpne179 = false;

    // ---- password reset form -------------------------------------------------------------------
    std::string sSetEmail;
    std::string sCode;
    std::string sPassword;
    std::string sPassword2;
    std::string sSetCAPTCHA;
    std::string sInCAPTCHA;

    static void bindMembers(rt::ClassBinder<PlayerParam>& b);
};

}  // namespace MobileLobby::LobbyData
