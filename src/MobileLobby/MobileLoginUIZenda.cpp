// The Zenda login mode of the login controller: the Zenda account service's key page in the web
// view logs the player in first, its hand-back page carries the address of a second step, and
// that step's reply carries the login ticket (or a registration page).
#include <algorithm>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLoginUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"
#include "com/utils/Base64.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "runtime/net/Url.h"
#include "runtime/io/JsonText.h"

namespace MobileLobby {

using namespace login_text;
using LobbyData::LobbyParam;
using LobbyData::LobbyPathList;
using LobbyData::PlayerParam;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::string MobileLoginUI::ZendaKeyPageUrl() {
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    return orb->sActiveEnv == "OL" ? paths->sZendaOLLoginUrl : paths->sZendaTestLoginUrl;
}

bool MobileLoginUI::IsZendaHandBack(const std::string& sUrl) {
    // Only the Zenda service's own hand-back page counts: same host, exactly that page.
    auto page = rt::Url::parse(sUrl);
    auto service = rt::Url::parse(ZendaKeyPageUrl());
    const std::string& name = As<LobbyPathList>(ezGetLobbyPathList())->sZendaLoginSuccessUrl;
    return page && service && !name.empty() && page->host() == service->host() &&
           page->port() == service->port() && page->lastSegment() == name;
}

void MobileLoginUI::HKZendaLogin(const std::vector<std::string>& aData) {
    const std::string account = aData.size() > 0 ? aData[0] : "";
    const std::string password = aData.size() > 1 ? aData[1] : "";
    // The view's prompt texts are no account.
    if (account == "輸入帳號" || password == "輸入密碼") {
        ezSetLoadingPage(1);
        ShowNormalBox(LangText("LoginMsg6"));
        return;
    }
    AccountLogin(aData, false);
}

void MobileLoginUI::LoadHKWebLoginKey(const std::string& sType) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    const auto& secrets = orb->Secrets();
    std::string acct, pass;
    bool full = false;
    if (sType == "ams") {
        acct = player->sMyAccount;
        pass = player->sMyPassword;
    } else if (sType == "yahoo") {
        acct = "yahoo";
        pass = secrets.sZendaYahooPassword;
        full = true;
    } else if (sType == "facebook") {
        acct = player->sFBUid;
        pass = player->sFBAccessToken;
    } else {
        // Android has no device UDID: its Android id stands in.
        acct = lobby->sPlatform == "android" ? lobby->sAndroidID : lobby->sDeviceUDID;
        pass = secrets.sZendaDevicePassword;
    }
    const std::string hashAcct = sType == "udid" ? Lower(acct) : acct;
    const std::string hash =
        rt::md5Hex(hashAcct + "-" + pass + "-" + sType + "-" + secrets.sZendaPageKey);
    std::string url = ZendaKeyPageUrl() + "acct=" + rt::encodeURIComponent(acct) +
                      "&pass=" + rt::encodeURIComponent(pass) + "&type=" + sType + "&hash=" + hash +
                      "&server=" + orb->sActiveEnv;
    if (sType == "facebook") url += "&bm=" + rt::encodeURIComponent(player->sFBBm);
    url += (sType == "yahoo" ? "&gameType=" : "&gametype=") + orb->sGameTypeWeb;
    ezStartWatchProcess("ZendaLoginKey", 30, kTag);
    CallShell(
        "ShowStageWebView",
        {rt::Value(url), rt::Value(0), rt::Value(0), rt::Value(full ? gct->iMobileStageW : 0.0),
         rt::Value(full ? gct->iMobileStageH : 0.0), rt::Value("ZendaLoginKey&" + sType)});
}

void MobileLoginUI::CheckZendaLoginProc(const std::string& sUrl) {
    if (!IsZendaHandBack(sUrl)) {
        FailRoute(LangText("LoginMsg5") + " (url)");
        return;
    }
    ShowRouteLoadingPage();
    const std::string decoded = rt::decodeURIComponent(sUrl).value_or(std::string());
    const std::string data = After(decoded, "?data=");
    SetBlockBackKey(true);
    CallShell("HideStageWebView");
    SaveLocalSetting();
    DecodeHKLoginURLData(data);
}

void MobileLoginUI::DecodeHKLoginURLData(const std::string& sData) {
    if (sData.empty()) {
        FailRoute(LangText("LoginMsg5") + " (data:null)");
        return;
    }
    const rt::Json page = rt::parseJson(com::utils::Base64::decode(sData)).value_or(rt::Json());
    if (!page.is_object()) {
        FailRoute(LangText("LoginMsg5"));
        return;
    }
    if (TextOf(page, "operation") != "success") {
        FailRoute(LangText("LoginMsg5") + "(HK Login)");
        return;
    }
    rt::Json orbreturn = rt::parseJson(TextOf(page, "orbreturn")).value_or(rt::Json());
    if (!orbreturn.is_object()) {
        FailRoute(LangText("LoginMsg5") + "(Orb Login)");
        return;
    }
    auto result = orbreturn.contains("result") ? NumberOf(orbreturn["result"]) : std::nullopt;
    if (!result || *result != 101) {
        const std::string reason = TextOf(orbreturn, "reason");
        FailRoute(orbreturn.contains("result") && !reason.empty()
                      ? reason
                      : LangText("LoginMsg5") + "(code:2)");
        return;
    }
    GetHKWebLoginData(orbreturn);
}

void MobileLoginUI::SwitchDebugPlatform() {
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    if (gct->bDebugMode && orb->sActiveEnv != "OL" && lobby->sPlatform == "pc")
        lobby->sPlatform = "ios";
}

void MobileLoginUI::GetHKWebLoginData(const rt::Json& mOrbReturn) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    SwitchDebugPlatform();
    const std::string url = TextOf(mOrbReturn, "url");
    const std::string& from = player->sLoginFrom;
    const std::string& plat = lobby->sPlatform;
    rt::URLVariables v;
    if (from == LOGIN_FROM_FACEBOOK) {
        v.append("lastLoginPlatform", "fb." + plat);
        v.append("name", player->sFBName);
    } else if (from == LOGIN_FROM_UDID) {
        v.append("lastLoginPlatform", "udid." + plat);
    } else if (from == LOGIN_FROM_YAHOO) {
        v.append("lastLoginPlatform", "yahoo." + plat);
    } else {
        v.append("lastLoginPlatform", "amshk." + plat);
    }
    v.append("url", url);
    v.append("sid", After(url, "sid="));
    v.append("lang", orb->sDevLang);
    v.append("deviceType", player->sDeviceModel);
    v.append("gameType", orb->sGameTypeWeb);
    SetURLLoaderListen(true, &MobileLoginUI::onWebLoginComplete, &MobileLoginUI::onWebLoginError);
    ezStartWatchRevPacket(true);
    // The second step's address comes from the page: only http(s), never a file.
    rt::URLRequest req(url);
    req.method = "POST";
    req.data = v;
    req.timeoutMs = 90000;
    req.sameOriginRedirects = true;
    auto parsed = rt::Url::parse(url);
    g_mURLLoader->load(req, rt::LoadPolicy::remote({parsed ? parsed->host() : std::string()}));
}

void MobileLoginUI::SetHKLoginDataToOrb(const std::string& sText) {
    if (sText.empty()) {
        FailRoute(LangText("LoginMsg5") + " (data2:null)");
        return;
    }
    rt::Json j = rt::parseJson(sText).value_or(rt::Json());
    if (!j.is_object()) {
        FailRoute(LangText("LoginMsg5") + " (data2)");
        return;
    }
    if (!j.contains("result")) {
        FailRoute(LangText("LoginMsg5") + "(code:5)");
        return;
    }
    auto result = NumberOf(j["result"]);
    if (!result || *result != 101) {
        const std::string reason = TextOf(j, "reason");
        FailRoute(reason.empty() ? LangText("LoginMsg5") : reason);
        return;
    }
    if (const std::string udid = TextOf(j, "udid"); !udid.empty())
        As<LobbyParam>(ezGetLobbyParam())->sLoginUDID = udid;
    const std::string reason = TextOf(j, "reason");
    auto player = As<PlayerParam>(ezGetPlayerParam());
    if (reason == "toGWY") {
        GetLoginURLInfo(TextOf(j, "url"));
    } else if (reason == "toRegister" && player->sLoginFrom == LOGIN_FROM_FACEBOOK) {
        FailRoute("以後會變自動生帳號");
    } else if (reason == "toRegister") {
        OrbiconRegister(TextOf(j, "url"));
    } else {
        // A reply that fits no rule ends the route rather than leaving it waiting.
        FailRoute(LangText("LoginMsg5"));
    }
}

void MobileLoginUI::OrbiconRegister(const std::string& sUrl) {
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    SwitchDebugPlatform();
    ezSetLoadingPage(2);
    CallShell("ShowStageWebView",
              {rt::Value(sUrl), rt::Value(0), rt::Value(0), rt::Value(gct->iMobileStageW),
               rt::Value(gct->iMobileStageH), rt::Value("HKRegister")});
}

void MobileLoginUI::CheckHKRegsiterProc(const std::string& sUrl) {
    if (!IsZendaHandBack(sUrl)) return;
    ezSetLoadingPage(4);
    const std::string data = com::utils::Base64::decode(After(sUrl, "?data="));
    GetLoginURLInfo(After(data, "?"));
}

}  // namespace MobileLobby
