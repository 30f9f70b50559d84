// The password reset of the login controller: the e-mail, verification-code and new-password
// requests on the shared loader, and their replies.
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLoginUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/JsonText.h"
#include "runtime/kernel/Utf16.h"

namespace MobileLobby {

using namespace login_text;

using LobbyData::LobbyPathList;
using LobbyData::PlayerParam;

namespace {

// Box text by step (1, 2, 3) and status; empty: no box.
std::string ResetReplyText(int32_t step, double status) {
    const int s = static_cast<int>(status);
    if (step == 1) {
        if (s == -1) return "system error";
        if (s == 404) return "no email";
        return "system error other";
    }
    if (step == 2) {
        if (s == -1 || s == 400) return " รหัสไม่ถูกต้องกรุณาลองอีกครั้ง";
        return "Error";
    }
    switch (s) {
        case -1:
            return "system error";
        case 404:
            return "account not found";
        case 4001:
            return "password inconsistent";
        case 403:
            return "invalid token";
        default:
            return "";
    }
}

}  // namespace

void MobileLoginUI::SendEmail() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    ezSetLoadingPage(4);
    rt::URLVariables v;
    v.append("email", player->sSetEmail);
    SetURLLoaderListen(true, &MobileLoginUI::onSendEmailComplete, &MobileLoginUI::onWebLoginError1);
    ezStartWatchRevPacket(true);
    SendRequest(As<LobbyPathList>(ezGetLobbyPathList())->sResetPasswordLinkUrl, "GET", v);
}

void MobileLoginUI::SendAuthcode() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    CallView("setCode");
    ezSetLoadingPage(4);
    rt::URLVariables v;
    v.append("code", player->sCode);
    v.append("email", player->sSetEmail);
    SetURLLoaderListen(true, &MobileLoginUI::onWebCodeComplete, &MobileLoginUI::onWebLoginError2);
    SendRequest(As<LobbyPathList>(ezGetLobbyPathList())->sResetPasswordLinkUrl, "POST", v);
}

void MobileLoginUI::SendPassword() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    CallView("setPassword");
    // Six characters as the player typed them, whatever their encoded length.
    if (rt::utf16::length(player->sPassword) < 6) return;
    if (player->sPassword != player->sPassword2) {
        CallView("checkPasswordFunction");
        return;
    }
    const std::string email = Trim(player->sSetEmail), password = Trim(player->sPassword),
                      password2 = Trim(player->sPassword2), code = Trim(player->sCode);
    const std::string& salt = As<OrbParam>(ezGetOrbParam())->Secrets().sPasswordResetSalt;
    ezSetLoadingPage(4);
    rt::URLVariables v;
    v.append("password", password);
    v.append("password2", password2);
    v.append("code", code);
    v.append("email", email);
    v.append("token", rt::md5Hex(email + password + salt + code));
    SetURLLoaderListen(true, &MobileLoginUI::onWebPasswoedComplete,
                       &MobileLoginUI::onWebLoginError3);
    SendRequest(As<LobbyPathList>(ezGetLobbyPathList())->sResetPasswordLinkUrl_2, "POST", v);
}

void MobileLoginUI::EndResetRequest(void (MobileLoginUI::*onComplete)(rt::Event&),
                                    void (MobileLoginUI::*onError)(rt::Event&)) {
    ezKillWatchRevPacket(true);
    SetURLLoaderListen(false, onComplete, onError);
}

void MobileLoginUI::onSendEmailComplete(rt::Event& e) {
    EndResetRequest(&MobileLoginUI::onSendEmailComplete, &MobileLoginUI::onWebLoginError1);
    if (As<OrbParam>(ezGetOrbParam())->sLoginType == "Zenda") {
        SetHKLoginDataToOrb(LoaderText(e));
        return;
    }
    DecodeResetReply(1, LoaderText(e));
}
void MobileLoginUI::onWebCodeComplete(rt::Event& e) {
    EndResetRequest(&MobileLoginUI::onWebCodeComplete, &MobileLoginUI::onWebLoginError2);
    DecodeResetReply(2, LoaderText(e));
}
void MobileLoginUI::onWebPasswoedComplete(rt::Event& e) {
    EndResetRequest(&MobileLoginUI::onWebPasswoedComplete, &MobileLoginUI::onWebLoginError3);
    DecodeResetReply(3, LoaderText(e));
}

void MobileLoginUI::DecodeResetReply(int32_t iStep, const std::string& sText) {
    ezSetLoadingPage(1);
    if (sText.empty()) {
        SetBlockBackKey(false);
        ShowNormalBox(LangText("LoginMsg5") + " (data:null)");
        return;
    }
    rt::Json j = rt::parseJson(sText).value_or(rt::Json());
    if (!j.is_object() || !j.contains("status") || !j["status"].is_number()) {
        SetBlockBackKey(false);
        ShowNormalBox(LangText("LoginMsg5"));
        if (iStep == 3) g_RePassWordStatus = 0;
        return;
    }
    const double status = j["status"].get<double>();
    if (status == 101) {
        if (iStep == 1) {
            g_RePassWordStatus = 1;
            CallView("RsendEmailOK");
        } else if (iStep == 2) {
            g_RePassWordStatus = 2;
            CallView("RsendCodeOK");
        } else {
            g_RePassWordStatus = 0;
            ShowNormalBox("ตั้งรหัสใหม่สำเร็จ");
            CallView("RsendPasswordOK");
        }
        return;
    }
    SetBlockBackKey(false);
    const std::string text = ResetReplyText(iStep, status);
    if (!text.empty()) ShowNormalBox(text);
}

void MobileLoginUI::onWebLoginError1(rt::Event&) {
    EndResetRequest(&MobileLoginUI::onSendEmailComplete, &MobileLoginUI::onWebLoginError1);
    FailRoute(LangText("LoginMsg10") + " 1");
}
void MobileLoginUI::onWebLoginError2(rt::Event&) {
    EndResetRequest(&MobileLoginUI::onWebCodeComplete, &MobileLoginUI::onWebLoginError2);
    FailRoute(LangText("LoginMsg10") + " 2");
}
void MobileLoginUI::onWebLoginError3(rt::Event&) {
    EndResetRequest(&MobileLoginUI::onWebPasswoedComplete, &MobileLoginUI::onWebLoginError3);
    FailRoute(LangText("LoginMsg10") + " 3");
}

}  // namespace MobileLobby
