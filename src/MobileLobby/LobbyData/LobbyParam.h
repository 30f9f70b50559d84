// The device, the platform, the login keys, and the lobby's configuration lists and flags from the
// lobby patch list. Data only; the shell owns it. Keys are never printed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData {

class LobbyParam : public rt::Object {
    RT_OBJECT(LobbyParam, rt::Object)

public:
    explicit LobbyParam(std::string_view deviceOS = {});

    // Index of a title in sOrbLevelList / a name in sMemberLVList; -1 when absent.
    int32_t GetLevelIndex(std::string_view level) const;
    int32_t GetMemberLVIndex(std::string_view memberLevel) const;
    void PrintParam() const;

    static rt::Json OrbLevelTitles();
    static rt::Json MemberLevelNames();

    // ---- device and platform -------------------------------------------------------------------
    std::string sDeviceOS;  // the runtime's maker-and-system text
    std::string sPlatform;  // "pc", "ios" or "android"
    std::string sDeviceUDID;
    std::string sAndroidID;
    std::string sEasyPushToken;

    // ---- login keys ----------------------------------------------------------------------------
    std::string sLoginUDID;
    std::string sServerPublicKey;
    std::string sClientPublicKey;  // hex modulus
    std::string sOneTimePass;
    bool bDoAutoLogin = false;
    bool bSupportFBAPI = false;

    // ---- lobby configuration -------------------------------------------------------------------
    int32_t iOrbNotification = 0;  // bit set of lobby notices
    bool bAPPRateFinish = false;
    std::string sSocialRankTabData;
    bool bMoreDeposit = false;
    bool bOpenIOSDeposit = false;
    rt::Json iNetSignalList = rt::Json::array();  // ping thresholds in ms
    rt::Json sOrbLevelList = OrbLevelTitles();    // rank titles; the index is the rank number
    rt::Json sMemberLVList = MemberLevelNames();
    rt::Json mGameList = rt::Json::array();
    rt::Json aFriendList = rt::Json::array();
    int32_t iFriendsNum = 0;
    std::string sGameChtName;

    static void bindMembers(rt::ClassBinder<LobbyParam>& b);
};

}  // namespace MobileLobby::LobbyData
