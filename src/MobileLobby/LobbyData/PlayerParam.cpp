#include "MobileLobby/LobbyData/PlayerParam.h"

#include "runtime/kernel/Console.h"

namespace MobileLobby::LobbyData {

void PlayerParam::PrintParam(int32_t iNo) const {
    const std::string tag = " : PlayerParam " + std::to_string(iNo);
    rt::trace("Proc == iHstID=" + std::to_string(iHstID) + " sLoginFrom=" + sLoginFrom +
              " sMyAccount=" + sMyAccount + " sFBUid=" + sFBUid + " sFBName=" + sFBName + tag);
    rt::trace("Proc == iPlayCoin=" + std::to_string(iPlayCoin) +
              " iPoint=" + std::to_string(iPoint) + " sPlayerLevel=" + sPlayerLevel +
              " iPlayerLevelID=" + std::to_string(iPlayerLevelID) +
              " sMemberLevel=" + sMemberLevel + " iGuildID=" + std::to_string(iGuildID) +
              " sGuildName=" + sGuildName + " sIsAccountLink=" + sIsAccountLink + tag);
}

void PlayerParam::bindMembers(rt::ClassBinder<PlayerParam>& b) {
    b.field("iHstID", &PlayerParam::iHstID)
        .field("sLoginFrom", &PlayerParam::sLoginFrom)
        .field("sMyAccount", &PlayerParam::sMyAccount)
        .field("sMyPassword", &PlayerParam::sMyPassword)
        .field("sUDIDNickName", &PlayerParam::sUDIDNickName)
        .field("sUDIDAccount", &PlayerParam::sUDIDAccount)
        .field("sUDIDPassword", &PlayerParam::sUDIDPassword)
        .field("sFBUid", &PlayerParam::sFBUid)
        .field("sFBAccessToken", &PlayerParam::sFBAccessToken)
        .field("sFBName", &PlayerParam::sFBName)
        .field("sFBGender", &PlayerParam::sFBGender)
        .field("sFBEmail", &PlayerParam::sFBEmail)
        .field("sFBBm", &PlayerParam::sFBBm)
        .field("sAppleCode", &PlayerParam::sAppleCode)
        .field("sAppleToken", &PlayerParam::sAppleToken)
        .field("sAppleUserId", &PlayerParam::sAppleUserId)
        .field("sFirstGameType", &PlayerParam::sFirstGameType)
        .field("sIsAccountLink", &PlayerParam::sIsAccountLink)
        .field("sIsPC", &PlayerParam::sIsPC)
        .field("sDeviceModel", &PlayerParam::sDeviceModel)
        .field("sAvatarID", &PlayerParam::sAvatarID)
        .field("iPicType", &PlayerParam::iPicType)
        .field("iPlayCoin", &PlayerParam::iPlayCoin)
        .field("iPoint", &PlayerParam::iPoint)
        .field("iPlantTime", &PlayerParam::iPlantTime)
        .field("iDepositTime", &PlayerParam::iDepositTime)
        .field("sPlayerLevel", &PlayerParam::sPlayerLevel)
        .field("iPlayerLevelID", &PlayerParam::iPlayerLevelID)
        .field("sPlayerExp", &PlayerParam::sPlayerExp)
        .field("sId_level", &PlayerParam::sId_level)
        .field("sMemberLevel", &PlayerParam::sMemberLevel)
        .field("iMemberLVIndex", &PlayerParam::iMemberLVIndex)
        .field("continuousLogin", &PlayerParam::continuousLogin)
        .field("iGuildID", &PlayerParam::iGuildID)
        .field("sGuildName", &PlayerParam::sGuildName)
        .field("iGuildPower", &PlayerParam::iGuildPower)
        .field("iGuild_member_title", &PlayerParam::iGuild_member_title)
        .field("bRecruitment", &PlayerParam::bRecruitment)
        .field("iGuildChatIndex", &PlayerParam::iGuildChatIndex)
        .field("sGuildChatDate", &PlayerParam::sGuildChatDate)
        .field("iNewbie", &PlayerParam::iNewbie)
        .field("sIsOpne179", &PlayerParam::sIsOpne179)
        .field("sSetEmail", &PlayerParam::sSetEmail)
        .field("sCode", &PlayerParam::sCode)
        .field("sPassword", &PlayerParam::sPassword)
        .field("sPassword2", &PlayerParam::sPassword2)
        .field("sSetCAPTCHA", &PlayerParam::sSetCAPTCHA)
        .field("sInCAPTCHA", &PlayerParam::sInCAPTCHA);
    b.method("PrintParam", &PlayerParam::PrintParam, {0});
}

}  // namespace MobileLobby::LobbyData
