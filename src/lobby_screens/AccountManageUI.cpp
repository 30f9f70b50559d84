#include "lobby_screens/AccountManageUI.h"

#include <array>
#include <exception>
#include <optional>
#include <utility>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "lobby_screens/ScreenKit.h"
#include "lobby_screens/WebRecords.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

static const ScreenRegistration<AccountManageUI> kAccountManageUIRegistration("AccountManageUI");

using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

namespace {

constexpr std::string_view kAccountLogin = "LOGIN_FROM_ACCOUNT_PASSWORD";
constexpr std::string_view kFrame = "AccountManageFun_mc.";

struct RoleSound {
    std::string_view key, orbicon, zenda;
};
constexpr std::array<RoleSound, 12> kRoleSounds = {{
    {"r1000", "義氣哥", "高登男"},
    {"r1001", "嗲聲女", "港女"},
    {"r1002", "留學男", "ABC"},
    {"r1003", "搞笑男", "諧星"},
    {"r1004", "親切男", "地盤佬"},
    {"r1005", "穩重男", "阿旺"},
    {"r1006", "寶氣男", "Rapper"},
    {"r1007", "氣質女", "師奶"},
    {"r1008", "爽朗女", "天真女"},
    {"r1009", "豪氣姐", "包租婆"},
    {"r1010", "輕熟女", "嬤嬤"},
    {"r1011", "甜美女", "女主持"},
}};

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

}  // namespace

AccountManageUI::AccountManageUI() {
    stop();
}

void AccountManageUI::bindMembers(rt::ClassBinder<AccountManageUI>& b) {
    b.method("SetPlayerInfo", &AccountManageUI::SetPlayerInfo, {rt::Value()})
        .method("UpdateRoleSound", &AccountManageUI::UpdateRoleSound);
}

std::string AccountManageUI::RoleSoundName(std::string_view sId, bool bZenda) {
    const std::string key = "r" + std::string(sId);
    for (const auto& r : kRoleSounds)
        if (r.key == key) return std::string(bZenda ? r.zenda : r.orbicon);
    return {};
}

// ---- access --------------------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> AccountManageUI::Clip(std::string_view path) const {
    return childAs<rt::MovieClip>(std::string(kFrame) + std::string(path));
}
std::shared_ptr<rt::TextField> AccountManageUI::Field(std::string_view path) const {
    return childAs<rt::TextField>(std::string(kFrame) + std::string(path));
}
void AccountManageUI::SetText(std::string_view sField, std::string_view sText) {
    if (auto t = Field(sField)) t->setText(sText);
}
bool AccountManageUI::IsZenda() {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    return orb && orb->sLoginType == "Zenda";
}

// ---- lifecycle -----------------------------------------------------------------------------

void AccountManageUI::RedoScreenFit() {
    g_bIsScreenModify = false;
    ScreenModify();
}

void AccountManageUI::ScreenModify() {
    if (g_bIsScreenModify) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto panel = childAs<rt::MovieClip>("AccountManageFun_mc");
    if (!gct || !panel) return;
    g_bIsScreenModify = true;
    screenFit.Keep({panel.get()});
    panel->gotoAndStop(rt::Value(gct->bIsWidthScreen ? 1 : 2));
    panel->setWidth(gct->iMobileStageW);
    panel->setHeight(gct->iMobileStageH);
}

void AccountManageUI::ezDoInit() {
    ScreenModify();
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    SetText("Nickname_txt", gct ? gct->sNickname : "");
    SetBtnListen(true);
    if (auto voice = Clip("Fun2_mc"))
        voice->setVisible(!player || (player->iPicType != 2 && player->iPicType != 3));
    if (auto link = Clip("Fun1_mc")) link->setVisible(false);
    SetText("Status_txt", "");
    SetText("Info_txt", "");
    if (!player) return;
    if (player->sIsAccountLink == "0") {
        SetPlayerInfo("0");
    } else if (player->sLoginFrom != kAccountLogin) {
        SetText("Status_txt", Lang("SettingMsg2"));
        SendAccountInfoReq();
    }
}

void AccountManageUI::ezDoRelease() {
    SetBtnListen(false);
    ezPrintListenList(kTag);
}

void AccountManageUI::DisposeUI(std::string_view sName) {
    EasyUI::DisposeUI(sName);
}

void AccountManageUI::SendAccountInfoReq() {
    auto shell = ezGetMainLoop();
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    if (!shell || !player || !paths) return;
    const rt::Value key = ezGetSessionKey();
    const rt::Value query = ezMakeWebURLEncode("hstID1=" + std::to_string(player->iHstID),
                                               key.isNull() ? "" : key.toString());
    const std::string url = paths->sAccountLinkInfoUrl + (query.isNull() ? "" : query.toString());
    if (!shell->tryCallMethod("bcSendHTTPReq", {rt::Value(url), rt::Value(""), rt::Value(0),
                                                rt::Value(kTag), rt::Value("GCT2WEB_ACCOUNT_INFO")}))
        ezPushDebugMeg("Proc == SendAccountInfoReq : No bcSendHTTPReq" + std::string(kTag));
}

// ---- link state ----------------------------------------------------------------------------

void AccountManageUI::SetPlayerInfo(const std::string& sLinkState, const rt::Value& mData) {
    auto shell = ezGetMainLoop();
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!shell || !player || !gct) return;
    const bool accountLogin = player->sLoginFrom == kAccountLogin;
    const bool zenda = IsZenda();
    std::optional<WebAccountInfo> info;
    if (mData.isJson() && mData.toJson().is_object()) {
        try {
            info = ReadWebAccountInfo(mData.toJson());
        } catch (const std::exception&) {
            // The record's fields are never put in a line: it carries a password.
            ezPushDebugMeg("Proc == SetPlayerInfo : Bad Record" + std::string(kTag));
        }
    }
    auto link = Clip("Fun1_mc");
    if (sLinkState != "0" && info) {
        if (!accountLogin) SetText("Status_txt", Lang("SettingMsg2"));
        std::string lines = "帳號: " + info->sAccount;
        if (zenda) {
            lines += "\n身分證 : " + info->sCid;
        } else {
            lines += "\n手機 : " + info->sPhone + "\n姓名 : " + info->sUsername +
                     "\nE-mail : " + info->sEmail;
        }
        SetText("Info_txt", lines);
        // A record without a nickname keeps the one the player has.
        if (info->bHasNickname) gct->sNickname = info->sNickname;
        if (link) link->setVisible(false);
        if (!info->sAccount.empty() && !info->sPassword.empty()) {
            player->sMyAccount = info->sAccount;
            player->sMyPassword = info->sPassword;
            if (sLinkState == "2") {
                player->sUDIDAccount = info->sAccount;
                player->sUDIDPassword = info->sPassword;
                if (info->bHasNickname) player->sUDIDNickName = info->sNickname;
            }
        }
        ezSetMegBoxStatus(true, "Normal", info->sReason, 0);
        if (!shell->tryCallMethod("SaveLocalSetting"))
            ezPushDebugMeg("Proc == SetPlayerInfo : No SaveLocalSetting" + std::string(kTag));
        return;
    }
    if (!accountLogin) {
        const bool social = player->sLoginFrom == "LOGIN_FROM_FACEBOOK" ||
                            player->sLoginFrom == "LOGIN_FROM_YAHOO";
        if (zenda && social) {
            SetText("Status_txt", "");
            SetText("Info_txt", "");
            if (link) link->setVisible(false);
        } else {
            SetText("Status_txt", Lang("SettingMsg1"));
            if (link) link->setVisible(true);
            SetText("Info_txt", ReplaceAll(Lang("SettingMsg0"), "&p0", gct->sNickname));
        }
    }
    if (info) ezSetMegBoxStatus(true, "Normal", info->sReason, 0);
}

void AccountManageUI::UpdateRoleSound(const std::string& sId) {
    const std::string name = RoleSoundName(sId, IsZenda());
    if (!name.empty()) SetText("RoleSound_txt", name);
}

// ---- buttons -------------------------------------------------------------------------------

void AccountManageUI::SetBtnListen(bool bAdd) {
    for (int32_t i = 0; i < kButtons; ++i)
        if (auto b = Clip("Fun" + std::to_string(i) + "_mc")) SetFunListen(*b, bAdd);
}

void AccountManageUI::DoFunAction(int32_t n) {
    switch (n) {
    case 0: CallLobby("LeaveAccountManage"); break;
    case 1: CallLobby(IsZenda() ? "EnterWebAccountLinkHK" : "EnterWebAccountLink"); break;
    case 2: CallLobby("EnterWebChangeRoleSound"); break;
    default: break;
    }
}

}  // namespace lobby_screens
