#include "MobileLobby/LobbyData/LobbyParam.h"

#include "runtime/kernel/Console.h"

namespace MobileLobby::LobbyData {

namespace {
int32_t IndexOf(const rt::Json& list, std::string_view text) {
    if (!list.is_array()) return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_string() && list[i].get_ref<const std::string&>() == text) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
}  // namespace

LobbyParam::LobbyParam(std::string_view deviceOS) : sDeviceOS(deviceOS) {}

rt::Json LobbyParam::OrbLevelTitles() {
    return rt::Json::array({"",       "書僮",   "書生",   "秀才",   "舉人",   "進士",   "九品",
                            "八品",   "七品",   "六品",   "五品",   "四品",   "三品",   "二品",
                            "一品",   "男爵",   "子爵",   "三等伯", "二等伯", "一等伯", "三等侯",
                            "二等侯", "一等侯", "三等公", "二等公", "一等公", "太保",   "太傅",
                            "太師",   "宰相",   "皇帝",   "太上皇"});
}

rt::Json LobbyParam::MemberLevelNames() {
    return rt::Json::array(
        {"體驗會員", "簡易會員", "正式會員", "三星會員", "四星會員", "五星會員", "VIP"});
}

int32_t LobbyParam::GetLevelIndex(std::string_view level) const {
    return IndexOf(sOrbLevelList, level);
}

int32_t LobbyParam::GetMemberLVIndex(std::string_view memberLevel) const {
    return IndexOf(sMemberLVList, memberLevel);
}

void LobbyParam::PrintParam() const {
    rt::trace("Proc == sDeviceOS=" + sDeviceOS + " sPlatform=" + sPlatform +
              " bDoAutoLogin=" + (bDoAutoLogin ? "true" : "false") +
              " bSupportFBAPI=" + (bSupportFBAPI ? "true" : "false") +
              " iOrbNotification=" + std::to_string(iOrbNotification) +
              " bMoreDeposit=" + (bMoreDeposit ? "true" : "false") +
              " bOpenIOSDeposit=" + (bOpenIOSDeposit ? "true" : "false") + " : LobbyParam");
}

void LobbyParam::bindMembers(rt::ClassBinder<LobbyParam>& b) {
    b.field("sDeviceOS", &LobbyParam::sDeviceOS)
        .field("sPlatform", &LobbyParam::sPlatform)
        .field("sDeviceUDID", &LobbyParam::sDeviceUDID)
        .field("sAndroidID", &LobbyParam::sAndroidID)
        .field("sEasyPushToken", &LobbyParam::sEasyPushToken)
        .field("sLoginUDID", &LobbyParam::sLoginUDID)
        .field("sServerPublicKey", &LobbyParam::sServerPublicKey)
        .field("sClientPublicKey", &LobbyParam::sClientPublicKey)
        .field("sOneTimePass", &LobbyParam::sOneTimePass)
        .field("bDoAutoLogin", &LobbyParam::bDoAutoLogin)
        .field("bSupportFBAPI", &LobbyParam::bSupportFBAPI)
        .field("iOrbNotification", &LobbyParam::iOrbNotification)
        .field("bAPPRateFinish", &LobbyParam::bAPPRateFinish)
        .field("sSocialRankTabData", &LobbyParam::sSocialRankTabData)
        .field("bMoreDeposit", &LobbyParam::bMoreDeposit)
        .field("bOpenIOSDeposit", &LobbyParam::bOpenIOSDeposit)
        .field("iNetSignalList", &LobbyParam::iNetSignalList)
        .field("sOrbLevelList", &LobbyParam::sOrbLevelList)
        .field("sMemberLVList", &LobbyParam::sMemberLVList)
        .field("mGameList", &LobbyParam::mGameList)
        .field("aFriendList", &LobbyParam::aFriendList)
        .field("iFriendsNum", &LobbyParam::iFriendsNum)
        .field("sGameChtName", &LobbyParam::sGameChtName);
    b.method("PrintParam", &LobbyParam::PrintParam);
}

}  // namespace MobileLobby::LobbyData
