// The web login routes of the login controller: each turns what the player gives into a login
// ticket from the operator's web login service, then hands over to the gateway login.
#include <algorithm>
#include <cctype>
#include <optional>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileKit/JWT.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLoginUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"
#include "com/utils/Base64.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/io/JsonText.h"

namespace MobileLobby {

using namespace login_text;

using LobbyData::LobbyParam;
using LobbyData::LobbyPathList;
using LobbyData::PlayerParam;

namespace {
std::optional<rt::Json> ParseJson(std::string_view text) {
    return rt::parseJson(text);
}
// A port as the ticket writes it: 1 to 65535 in digits, else 0.
int32_t PortOf(std::string_view s) {
    if (s.empty() || s.size() > 5) return 0;
    int32_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= 65535 ? n : 0;
}
bool HasHexLetter(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
}

}  // namespace

void MobileLoginUI::ShowRouteLoadingPage() {
    if (As<OrbParam>(ezGetOrbParam())->bNoGameList)
        ezSetLoadingPage(2, LangText("Loading0"));
    else
        ezSetLoadingPage(4);
}

// ---- account, guest, Facebook ------------------------------------------------------------------

bool MobileLoginUI::IsZenda() {
    return As<OrbParam>(ezGetOrbParam())->sLoginType == "Zenda";
}

void MobileLoginUI::AccountLogin(const std::vector<std::string>& aData, bool bStartClock) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    std::string account = aData.size() > 0 ? aData[0] : "";
    const std::string password = aData.size() > 1 ? aData[1] : "";
    if (account.empty() || password.empty()) {
        ezSetLoadingPage(1);
        ShowNormalBox(LangText("LoginMsg6"));
        return;
    }
    ShowRouteLoadingPage();
    if (bStartClock) StartRecordITLog();
    player->sLoginFrom = LOGIN_FROM_ACCOUNT_PASSWORD;
    SetBlockBackKey(true);
    if (auto eq = account.find('='); eq != std::string::npos) {
        // "account=command" runs one of the shell's maintenance commands.
        const std::string rest = account.substr(eq + 1);
        CallShell("DoSpecialCommand", {rt::Value(Before(rest, "="))});
        account = account.substr(0, eq);
    }
    player->sMyAccount = account;
    player->sMyPassword = password;
    player->sFBUid = "-1";
    WriteLoginDataToFile();
}

void MobileLoginUI::UDIDLogin() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    if (!player->sUDIDAccount.empty() && !player->sUDIDPassword.empty()) {
        if (IsZenda())
            HKZendaLogin({player->sUDIDAccount, player->sUDIDPassword});
        else
            OrbiconLogin({player->sUDIDAccount, player->sUDIDPassword});
        return;
    }
    // Android has no device UDID and goes on with its Android id; "pc" has neither.
    if (lobby->sPlatform != "android" && lobby->sDeviceUDID.empty()) return;
    StartRecordITLog();
    player->sLoginFrom = LOGIN_FROM_UDID;
    ShowRouteLoadingPage();
    SetBlockBackKey(true);
    WriteLoginDataToFile();
}

void MobileLoginUI::FaceBookLogin() {
    SetBlockBackKey(true);
    if (!As<LobbyParam>(ezGetLobbyParam())->bSupportFBAPI) {
        SetBlockBackKey(false);
        ShowNormalBox(LangText("LoginMsg3"));
        return;
    }
    StartRecordITLog();
    rt::Object* fb = ezGetFBAPI().objectPtr();
    if (!fb || !fb->hasMethod("DoLogin")) {
        ezPushDebugMeg("Proc == FaceBookLogin : No Facebook Wrapper" + std::string(kTag));
        SetBlockBackKey(false);
        return;
    }
    fb->callMethod("DoLogin", {rt::Value(rt::Callback([this](const rt::Args& a) {
                       FBLoginResponse(a.size() > 0 ? a[0].toString() : "",
                                       a.size() > 1 ? a[1].toJson() : rt::Json::object());
                       return rt::Value();
                   }))});
}

void MobileLoginUI::FBLoginResponse(const std::string& sStatus, const rt::Json& mData) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    if (sStatus == "LoginFinish") {
        player->sFBUid = TextOf(mData, "sUserId");
        player->sFBAccessToken = TextOf(mData, "sToken");
        player->sFBName = TextOf(mData, "sName");
        player->sFBGender.clear();
        player->sFBEmail.clear();
        player->sFBBm = TextOf(mData, "sBusinessData");
        player->sLoginFrom = LOGIN_FROM_FACEBOOK;
        ezSetLoadingPage(4);
        FBToOrbLogin();
        return;
    }
    if (sStatus == "LoginCancel" || sStatus == "LoginError" || sStatus == "LoginDisabled") {
        player->sLoginFrom.clear();
        SetMainInfo("sPrevGamePath", rt::Value(""));
        SaveLocalSetting();
        ezSetLoadingPage(1);
        SetBlockBackKey(false);
        if (sStatus == "LoginError") ShowNormalBox(LangText("LoginMsg4"));
    }
}

void MobileLoginUI::FBToOrbLogin() {
    ShowRouteLoadingPage();
    SetBlockBackKey(true);
    WriteLoginDataToFile();
}

// ---- Yahoo page -------------------------------------------------------------------------------

void MobileLoginUI::YahooLogin() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    player->sLoginFrom = LOGIN_FROM_YAHOO;
    SetBlockBackKey(true);
    ezSetLoadingPage(2);
    if (IsZenda()) {
        LoadHKWebLoginKey("yahoo");
        return;
    }
    const std::string udid = lobby->sPlatform == "android" ? "null" : lobby->sDeviceUDID;
    const std::string url = As<LobbyPathList>(ezGetLobbyPathList())->sYahooLoginUrl +
                            "?yahoo=1&gameType=" + rt::encodeURIComponent(orb->sGameTypeWeb) +
                            "&udid=" + rt::encodeURIComponent(udid) + "&platform=yahoo." +
                            (orb->bOrbapk ? std::string("apk") : lobby->sPlatform) +
                            "&deviceType=" + rt::encodeURIComponent(player->sDeviceModel);
    CallShell("ShowStageWebView",
              {rt::Value(url), rt::Value(0), rt::Value(0), rt::Value(gct->iMobileStageW),
               rt::Value(gct->iMobileStageH), rt::Value("YahooLogin")});
}

void MobileLoginUI::CheckYahooLoginProc(const std::string& sUrl) {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    // Only the login service's own hand-back page counts: the parsed address must be that page.
    if (paths->sLoginRegistSuccessUrl.empty() ||
        Before(sUrl, "?") != paths->sLoginRegistSuccessUrl) {
        FailRoute(LangText("LoginMsg5") + " (url)");
        return;
    }
    ShowRouteLoadingPage();
    const std::string data = rt::unescape(After(sUrl, "?data="));
    SetBlockBackKey(true);
    CallShell("HideStageWebView");
    SaveLocalSetting();
    DecodeLoginURLData(data);
}

// ---- save and continue by source --------------------------------------------------------------

void MobileLoginUI::WriteLoginDataToFile() {
    // A route the automatic login started replays saved data: nothing new to save.
    if (!As<LobbyParam>(ezGetLobbyParam())->bDoAutoLogin) SaveLocalSetting();
    LoginFileComplete();
}

void MobileLoginUI::LoginFileComplete() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    if (player->sLoginFrom == LOGIN_FROM_ACCOUNT_PASSWORD && gct->bDebugMode &&
        orb->bDirectGWYLogin) {
        gct->sPlayerID = player->sMyAccount;
        player->iHstID = std::atoll(player->sMyAccount.c_str());
        CallShell("SendReportITLog", {rt::Value("WebLogin_OK=" + player->sLoginFrom)});
        StartRecordITLog();
        ConnectGateway(orb->sGateWayIP, 9000);
        return;
    }
    const std::string& from = player->sLoginFrom;
    if (IsZenda() && from == LOGIN_FROM_ACCOUNT_PASSWORD)
        LoadHKWebLoginKey("ams");
    else if (IsZenda() && from == LOGIN_FROM_FACEBOOK)
        LoadHKWebLoginKey("facebook");
    else if (IsZenda() && from == LOGIN_FROM_UDID)
        LoadHKWebLoginKey("udid");
    else if (from == LOGIN_FROM_ACCOUNT_PASSWORD)
        LoadWebLoginKey();
    else
        GetWebLoginData("");
}

void MobileLoginUI::LoadWebLoginKey() {
    SetURLLoaderListen(true, &MobileLoginUI::onHandshakeComplete, &MobileLoginUI::onHandshakeError);
    ezStartWatchRevPacket(true);
    SendRequest(As<LobbyPathList>(ezGetLobbyPathList())->sOrbiconLoginUrl, "GET", {});
}

void MobileLoginUI::onHandshakeComplete(rt::Event& e) {
    const std::string text = LoaderText(e);
    ezKillWatchRevPacket(true);
    SetURLLoaderListen(false, &MobileLoginUI::onHandshakeComplete,
                       &MobileLoginUI::onHandshakeError);
    if (auto j = ParseJson(text); j && j->is_object()) {
        SetBlockBackKey(false);
        const std::string reason = TextOf(*j, "reason");
        ShowNormalBox(reason.empty() ? LangText("LoginMsg0") : reason, "Relogin");
        return;
    }
    std::vector<std::string> w;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t sp = text.find(' ', start);
        w.push_back(text.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    // An empty or short reply cannot carry the four handshake words.
    if (text.empty() || w.size() != 4) {
        FailRoute(LangText("LoginMsg0"));
        return;
    }
    const std::string& salt = As<OrbParam>(ezGetOrbParam())->Secrets().sLoginHandshakeSalt;
    const std::string digest =
        rt::md5Hex(w[0] + w[1] + salt + w[0] + " " + w[1] + " " + w[2] + " " + w[3]);
    GetWebLoginData(digest.substr(3) + digest.substr(0, 3));
}

void MobileLoginUI::onHandshakeError(rt::Event&) {
    ezKillWatchRevPacket(true);
    SetURLLoaderListen(false, &MobileLoginUI::onHandshakeComplete,
                       &MobileLoginUI::onHandshakeError);
    FailRoute(LangText("LoginMsg0"));
}

// ---- the web login request --------------------------------------------------------------------

void MobileLoginUI::GetWebLoginData(const std::string& sCheckSum) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    const std::string& from = player->sLoginFrom;
    const std::string plat = lobby->sPlatform;
    rt::URLVariables v;
    std::string url;
    if (from == LOGIN_FROM_ACCOUNT_PASSWORD) {
        url = paths->sOrbiconLoginUrl;
        v.append("account", player->sMyAccount);
        v.append("password", player->sMyPassword);
        v.append("checkSum", sCheckSum);
        v.append("platform", orb->bOrbapk ? "orb.apk" : plat == "pc" ? "orb" : "orb." + plat);
    } else if (from == LOGIN_FROM_FACEBOOK) {
        url = paths->sFacebookLoginUrl;
        v.append("name", player->sFBName);
        v.append("email", player->sFBEmail);
        v.append("userid", player->sFBUid);
        v.append("gender", player->sFBGender);
        v.append("accesstoken", player->sFBAccessToken);
        v.append("platform", orb->bOrbapk ? "fb.apk" : "fb." + plat);
        v.append("bm", player->sFBBm);
    } else if (from == LOGIN_FROM_APPLESIGN || from == LOGIN_FROM_APPLESIGN_QUICK) {
        url = from == LOGIN_FROM_APPLESIGN ? paths->sAppleloginUrl : paths->sAppleQuickloginUrl;
        v.append("token", MakeAppleToken());
    } else if (from == LOGIN_FROM_UDID) {
        url = paths->sUDIDLoginUrl;
        v.append("platform", orb->bOrbapk ? "udid.apk" : "udid." + plat);
    } else {
        ezPushDebugMeg("Proc == GetWebLoginData : No Login From" + std::string(kTag));
        return;
    }
    // Android has no device UDID: it is absent and written "null", as an Android id on iOS
    // without a hex letter is.
    std::string udid = plat == "android" ? "null" : lobby->sDeviceUDID;
    std::string androidId = lobby->sAndroidID;
    if (udid == "null" && plat == "android") {
    } else if (!udid.empty()) {
        if (!HasHexLetter(androidId)) androidId = "null";
    } else {
        udid = "null";
    }
    const std::string ts = std::to_string(rt::EventLoop::current().clock().wallMs());
    v.append("udid", udid);
    v.append("androidId", androidId);
    v.append("gameType", orb->sGameTypeWeb);
    v.append("lang", orb->sDevLang);
    v.append("ts", ts);
    v.append("md5", rt::md5Hex(udid + androidId + ts + orb->Secrets().rsaKey.currentP));
    v.append("deviceType", player->sDeviceModel);
    SetURLLoaderListen(true, &MobileLoginUI::onWebLoginComplete, &MobileLoginUI::onWebLoginError);
    ezStartWatchRevPacket(true);
    SendRequest(url, "POST", v);
}

void MobileLoginUI::onWebLoginComplete(rt::Event& e) {
    const std::string text = LoaderText(e);
    ezKillWatchProcess();
    ezKillWatchRevPacket(true);
    SetURLLoaderListen(false, &MobileLoginUI::onWebLoginComplete, &MobileLoginUI::onWebLoginError);
    if (IsZenda())
        SetHKLoginDataToOrb(text);
    else
        DecodeLoginURLData(text);
}

void MobileLoginUI::onWebLoginError(rt::Event&) {
    ezKillWatchProcess();
    ezKillWatchRevPacket(true);
    SetURLLoaderListen(false, &MobileLoginUI::onWebLoginComplete, &MobileLoginUI::onWebLoginError);
    FailRoute(LangText("LoginMsg1"));
}

void MobileLoginUI::DecodeLoginURLData(const std::string& sText) {
    if (sText.empty()) {
        FailRoute(LangText("LoginMsg5") + " (data:null)");
        return;
    }
    auto j = ParseJson(sText);
    if (!j || !j->is_object()) {
        FailRoute(LangText("LoginMsg5"));
        return;
    }
    if (!j->contains("result")) {
        FailRoute(LangText("LoginMsg5") + "(code:2)");
        return;
    }
    // A result that is not a number matches no code below.
    const auto code = NumberOf((*j)["result"]).value_or(-1);
    if (code == 101) {
        const std::string url = TextOf(*j, "url");
        const bool yahoo = As<PlayerParam>(ezGetPlayerParam())->sLoginFrom == LOGIN_FROM_YAHOO;
        GetLoginURLInfo(yahoo ? url : After(url, "?"));
        return;
    }
    // A refusal without its reason still says that the login failed.
    std::string reason = TextOf(*j, "reason");
    if (reason.empty()) reason = LangText("LoginMsg5");
    if (code == 503) {
        SetBlockBackKey(false);
        ezSetLoadingPage(2);
        ShowNormalBox(reason, "Relogin");
        return;
    }
    FailRoute(reason);
}

void MobileLoginUI::GetLoginURLInfo(const std::string& sTicket) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    const std::string text = com::utils::Base64::decode(sTicket);
    std::string ip;
    int32_t port = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t amp = text.find('&', start);
        const std::string entry =
            text.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        start = amp == std::string::npos ? text.size() : amp + 1;
        const std::string name = Before(entry, "=");
        const std::string value = Before(After(entry, "="), "=");
        if (name == "pass") {
            lobby->sOneTimePass = value;
        } else if (name == "id") {
            gct->sPlayerID = value;
            player->iHstID = std::atoll(value.c_str());
        } else if (name == "ip") {
            ip = (orb->sActiveEnv == "RC" || orb->sActiveEnv == "RR") ? orb->sGateWayIP : value;
        } else if (name == "port") {
            port = PortOf(value);
        } else if (name == "login_seq") {
            SetMainInfo("iLoginNumber", rt::Value(static_cast<int64_t>(std::atoll(value.c_str()))));
        } else if (name == "accountLink") {
            player->sIsAccountLink = (orb->sLoginType == "Zenda" && value == "1") ? "2" : value;
        } else if (name == "registerSource") {
            player->sIsPC = (Contains(value, ".ios") || Contains(value, ".android")) ? "0" : "1";
        } else if (name == "guildMemberStatus") {
            player->bRecruitment = std::atof(value.c_str()) != 0;
        } else if (name == "udid") {
            lobby->sLoginUDID = value;
        } else if (name == "firstgametype") {
            player->sFirstGameType = value;
        }
    }
    // Without a gateway of its own the core would reconnect to the last address it used.
    if (ip.empty() || port == 0) {
        FailRoute(LangText("LoginMsg5") + " (ticket)");
        return;
    }
    ConnectGateway(ip, port);
}

// ---- Apple sign-in ----------------------------------------------------------------------------

void MobileLoginUI::AppleSignInFun() {
    rt::Object* shell = Shell();
    rt::Value api = shell ? shell->getProperty("g_mAppleSignInAPI") : rt::Value();
    rt::Object* apple = api.objectPtr();
    if (!apple || !apple->hasMethod("LoginWithAppleId")) return;
    apple->callMethod("LoginWithAppleId",
                      {rt::Value(rt::Callback([this](const rt::Args& a) {
                           AppleSignInCallbackProc(a.empty() ? rt::Json::object() : a[0].toJson());
                           return rt::Value();
                       })),
                       rt::Value(rt::Json::array())});
}

void MobileLoginUI::AppleSignInCallbackProc(const rt::Json& mResult) {
    const std::string status = TextOf(mResult, "sStatus");
    if (status == "AppleLoginSuccess") {
        auto player = As<PlayerParam>(ezGetPlayerParam());
        player->sAppleCode = TextOf(mResult, "sAuthorizationCode");
        player->sAppleToken = TextOf(mResult, "sIdentityToken");
        player->sAppleUserId = TextOf(mResult, "sUser");
        AppleLogin();
    } else if (status == "AppleLoginError") {
        auto id = mResult.contains("errorID") ? NumberOf(mResult["errorID"]) : std::nullopt;
        if (!id || *id != 1001) ShowNormalBox(TextOf(mResult, "sMessage"));
    } else if (status == "NoSupportError") {
        ShowNormalBox(TextOf(mResult, "sMessage"));
    }
}

void MobileLoginUI::AppleLogin() {
    As<PlayerParam>(ezGetPlayerParam())->sLoginFrom = LOGIN_FROM_APPLESIGN;
    StartRecordITLog();
    ShowRouteLoadingPage();
    SetBlockBackKey(true);
    WriteLoginDataToFile();
}

void MobileLoginUI::AppleLoginQuick() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    player->sLoginFrom = LOGIN_FROM_APPLESIGN_QUICK;
    if (player->sAppleUserId.empty()) {
        ezSetLoadingPage(1);
        return;
    }
    StartRecordITLog();
    ShowRouteLoadingPage();
    GetWebLoginData("");
}

std::string MobileLoginUI::GetRandomString(int32_t iLength) {
    static constexpr std::string_view kKinds[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                                  "abcdefghijklmnopqrstuvwxyz"};
    std::string out;
    for (int32_t i = 0; i < iLength; ++i) {
        const auto& kind = kKinds[g_mRandom->nextInRange(0, 2)];
        out += kind[static_cast<size_t>(
            g_mRandom->nextInRange(0, static_cast<int64_t>(kind.size()) - 1))];
    }
    return out;
}

std::string MobileLoginUI::MakeAppleToken() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    const auto& secrets = orb->Secrets();
    const int64_t now = rt::EventLoop::current().clock().wallMs() / 1000;
    rt::Json claims = rt::Json::object();
    claims["iss"] = secrets.sAppleBundleId;
    claims["aud"] = secrets.sAppleAudience;
    claims["sub"] = player->sAppleUserId;
    claims["exp"] = static_cast<int32_t>(now + 300);
    claims["iat"] = static_cast<int32_t>(now - 1);
    claims["nonce"] = player->sAppleUserId + GetRandomString(12);
    claims["gameType"] = orb->sGameTypeWeb;
    claims["deviceType"] = player->sDeviceModel;
    if (player->sLoginFrom == LOGIN_FROM_APPLESIGN) {
        claims["code"] = player->sAppleCode;
        claims["idToken"] = player->sAppleToken;
    }
    return MobileKit::JWT::encode(claims, secrets.sAppleTokenKey);
}

}  // namespace MobileLobby
