/*
 * Takes the player from the login screen to the start of a login. Showing it puts the view up,
 * then either continues a login handed over by a sibling app or replays the route saved from last
 * time. After that the view's presses come back through one callback, which sends them to a login
 * route, a web page or a step of the password reset. The player, lobby and settings records are
 * shared state, fetched again by each method; ezDoInit stops early if one is absent. One HTTP
 * loader serves several kinds of request, so each kind's listeners must be off before another uses
 * it.
 */
#include "MobileLobby/MobileLoginUI.h"
#include "OrbAPI/LanguageText.h"
#include "MobileLobby/MobileLoginUIText.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/TxtLoader.h"
#include "BasicClient/VTweenList.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbParam.h"
#include "com/utils/Base64.h"
#include "runtime/io/Encoding.h"
#include "runtime/kernel/EventLoop.h"

namespace MobileLobby {

using namespace login_text;

using LobbyData::LobbyParam;
using LobbyData::LobbyPathList;
using LobbyData::PlayerParam;
using LobbyData::SettingParam;

namespace {
// Used for the two password members of a hand-over link, the only ones that SetChangeGameLoginData
// decodes.
std::string DecodeBase64Text(std::string_view text) {
    return com::utils::Base64::decode(text);
}

}  // namespace

// Either clip may be null, so later code tests the view before touching it. The loader is made
// here and lives until DisposeUI; SendRequest uses it without a test, so a request must start
// between the two.
MobileLoginUI::MobileLoginUI(std::shared_ptr<rt::MovieClip> view,
                             std::shared_ptr<rt::MovieClip> noteBoard)
    : g_mNoteUI_mc(std::move(noteBoard)),
      g_mLoginUI(std::move(view)),
      g_mURLLoader(std::make_shared<rt::URLLoader>()) {
    setName("MobileLoginUI");
}

// After DisposeUI the view and loader are already gone, hence the tests. Listeners come off before
// the close, so that whatever the close may report finds no method of a half-destroyed controller
// to call.
MobileLoginUI::~MobileLoginUI() {
    if (g_mURLLoader) {
        g_mURLLoader->removeAllEventListeners();
        g_mURLLoader->close();
    }
    if (g_mTxtLoader) {
        g_mTxtLoader->removeAllEventListeners();
        g_mTxtLoader->Dispose();
    }
    ReleaseListGesture();
}

// Callers reach these members by the quoted names, so renaming a string breaks them without a
// compile error. The empty string given for Pkt_GCT2GWY_REQ_LOGIN repeats its C++ default
// argument, which a member pointer does not carry.
void MobileLoginUI::bindMembers(rt::ClassBinder<MobileLoginUI>& b) {
    b.field("g_mNoteUI_mc", &MobileLoginUI::g_mNoteUI_mc);
    b.method("GetLoginUI", &MobileLoginUI::GetLoginUI)
        .method("BtnCallFunction", &MobileLoginUI::BtnCallFunction)
        .method("EnterWebGameHelp", &MobileLoginUI::EnterWebGameHelp)
        .method("EnterCustomerService", &MobileLoginUI::EnterCustomerService)
        .method("EnterPlayerRule", &MobileLoginUI::EnterPlayerRule)
        .method("OpenWebBanner", &MobileLoginUI::OpenWebBanner)
        .method("CheckYahooLoginProc", &MobileLoginUI::CheckYahooLoginProc)
        .method("CheckZendaLoginProc", &MobileLoginUI::CheckZendaLoginProc)
        .method("CheckHKRegsiterProc", &MobileLoginUI::CheckHKRegsiterProc)
        .method("SetHKLoginDataToOrb", &MobileLoginUI::SetHKLoginDataToOrb)
        .method("Pkt_GCT2GWY_REQ_PUBLIC_KEY", &MobileLoginUI::Pkt_GCT2GWY_REQ_PUBLIC_KEY)
        .method("Pkt_GCT2GWY_REQ_LOGIN", &MobileLoginUI::Pkt_GCT2GWY_REQ_LOGIN, {std::string()})
        .method("FBLoginResponse", &MobileLoginUI::FBLoginResponse)
        .method("AppleSignInCallbackProc", &MobileLoginUI::AppleSignInCallbackProc);
}

// ---- shell access -----------------------------------------------------------------------------

rt::Object* MobileLoginUI::Shell() const {
    // The returned pointer is borrowed and owns nothing, since root is dropped on return. Callers
    // ask again each time and do not store it.
    auto root = ezGetMainLoop();
    return root.get();
}

rt::Value MobileLoginUI::CallShell(std::string_view sName, const rt::Args& aArgs) {
    // An absent shell or member is logged and gives an empty value instead of a crash, so a
    // mistyped name shows up only in the debug log.
    rt::Object* shell = Shell();
    if (!shell || !shell->hasMethod(sName)) {
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No Find Function " +
                       std::string(kTag));
        return {};
    }
    return shell->callMethod(sName, aArgs);
}

rt::Value MobileLoginUI::MainInfo(std::string_view sField) {
    return OrbAPI::RecordField(ezGetMainInfo(), sField);
}

void MobileLoginUI::SetMainInfo(const std::string& sField, const rt::Value& v) {
    rt::Object* info = ezGetMainInfo().objectPtr();
    if (!info) return;
    // A declared property is tried first; only when the record does not take it is the value
    // stored as a dynamic one, so new field names work too.
    if (!info->setProperty(sField, v)) info->setDynamicProperty(sField, v);
}

std::string MobileLoginUI::LangText(std::string_view sKey) {
    return OrbAPI::LanguageText(ezGetLanguageObj(), sKey);
}

void MobileLoginUI::ShowNormalBox(const std::string& sText, std::string_view sType) {
    ezSetMegBoxStatus(true, sType, sText, 0);
}

// Shared ending for a failed route: the loading page goes and the back key works again before the
// box appears, so the player can act on the screen behind it.
void MobileLoginUI::FailRoute(const std::string& sText) {
    ezSetLoadingPage(1);
    SetBlockBackKey(false);
    ShowNormalBox(sText);
}

// The view counterpart of CallShell: with no view, or a view lacking the member, the call is
// logged and skipped, and the controller carries on.
rt::Value MobileLoginUI::CallView(std::string_view sName, const rt::Args& aArgs) {
    if (!g_mLoginUI || !g_mLoginUI->hasMethod(sName)) {
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No Login View " + std::string(kTag));
        return {};
    }
    return g_mLoginUI->callMethod(sName, aArgs);
}

// ---- show and release -------------------------------------------------------------------------

void MobileLoginUI::ezDoInit() {
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto setting = As<SettingParam>(ezGetLocalSetting());
    // This one test covers the whole show. The rest of this method, JudgeAutoLoginProc and
    // SetChangeGameLoginData use their records without testing them again.
    if (!lobby || !player || !gct || !orb || !paths || !setting) {
        ezPushDebugMeg("Proc == ezDoInit : Mobile Login Not Build" + std::string(kTag));
        return;
    }
    if (g_mLoginUI) {
        // A show can come while the view is still attached, so it is added only when it has no
        // parent.
        if (!g_mLoginUI->parent()) addChild(g_mLoginUI);
        // The Apple button, whose press arrives as index 15, starts hidden on each show and comes
        // back only in the iOS version check below.
        if (auto fun = g_mLoginUI->getChildByName("LoginFun_mc"))
            if (auto apple = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fun))
                if (auto btn = apple->getChildByName("Fun15_mc")) btn->setVisible(false);
        // The view calls back with kind, index and a JSON array of texts. Missing numbers become
        // 0, and an array member that is not text becomes an empty string, so the later ones keep
        // their positions. The callback holds a bare pointer to this controller, so the view must
        // not call it once the controller is gone.
        CallView("SetBtnCallFunction", {rt::Value(rt::Callback([this](const rt::Args& a) {
                     std::vector<std::string> data;
                     if (a.size() > 2 && a[2].isJson())
                         for (const auto& t : a[2].toJson())
                             data.push_back(t.is_string() ? t.get<std::string>() : "");
                     BtnCallFunction(a.size() > 0 ? static_cast<int32_t>(a[0].toInt()) : 0,
                                     a.size() > 1 ? static_cast<int32_t>(a[1].toInt()) : 0, data);
                     return rt::Value();
                 }))});
    }
    CallShell("FirebaseSendLogEven", {rt::Value("login page_stop")});
    // Stays true unless the iOS check further down gets the answer "ipv6"; other platforms and a
    // missing answer count as IPv4.
    bool bIsIPv4 = true;
    if (Contains(lobby->sDeviceOS, "iOS")) {
        const std::string ver =
            OrbAPI::RecordField(Shell() ? Shell()->getProperty("g_mOSInfo") : rt::Value(),
                                "sVersion")
                .toString();
        // Sign in with Apple needs iOS 13. A version such as "13.4" gives 13 and shows the button;
        // empty or non-numeric text makes stoi throw, major stays 0 and the button stays hidden.
        int major = 0;
        try {
            major = std::stoi(Before(ver, "."));
        } catch (...) {
        }
        if (major >= 13 && g_mLoginUI)
            if (auto fun = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                    g_mLoginUI->getChildByName("LoginFun_mc")))
                if (auto btn = fun->getChildByName("Fun15_mc")) btn->setVisible(true);
    }
    bool bHandOver = MainInfo("bIsChangeGame").toBool();
    if (bHandOver) {
        // A link names the gateway to log in to: only the environment's own gateway is taken.
        const std::string ip = OrbAPI::RecordField(MainInfo("mChangeGameData"), "ip").toString();
        // The test for an empty address is needed because two empty strings would compare equal. A
        // refusal clears the flag, so the next show does not try the same link again, and this
        // show goes on as an ordinary one.
        if (ip.empty() || ip != orb->sGateWayIP) {
            ezPushDebugMeg("Proc == ezDoInit : Change Game Gateway Refused" + std::string(kTag));
            SetMainInfo("bIsChangeGame", rt::Value(false));
            bHandOver = false;
        } else {
            // Must run before SetAccountAndPWTxt below, which fills the view's fields from the
            // player record this call overwrites.
            SetChangeGameLoginData();
        }
    }
    if (lobby->sPlatform == "ios" && CallShell("CheckNetConnected").toBool()) {
        rt::Value ane = CallShell("GetANECore");
        if (rt::Object* core = ane.objectPtr(); core && core->hasMethod("GetNetIPInfo")) {
            rt::Value info = core->callMethod("GetNetIPInfo", {rt::Value(orb->sWebIP)});
            bIsIPv4 = OrbAPI::RecordField(info, "sIPVer").toString() != "ipv6";
        } else {
            ezPushDebugMeg("Proc == ezDoInit : No GetNetIPInfo" + std::string(kTag));
        }
    }
    CallView("SetAccountAndPWTxt", {rt::Value(player->sMyAccount), rt::Value(player->sMyPassword),
                                    rt::Value(""), rt::Value(gct->sClientVer), rt::Value(bIsIPv4)});
    if (bHandOver) {
        // The sibling app has already logged in: the handed-over gateway takes the login at once.
        CallShell("SendReportITLog", {rt::Value("WebLogin_OK=" + player->sLoginFrom)});
        StartRecordITLog();
        const rt::Value data = MainInfo("mChangeGameData");
        const std::string ip = OrbAPI::RecordField(data, "ip").toString();
        const int32_t port = static_cast<int32_t>(OrbAPI::RecordField(data, "port").toInt());
        // The request flag is cleared before connecting, so another show does not replay the
        // hand-over. The second flag marks it as carried out; RestoreHandOverPrior clears that one
        // if the gateway refuses.
        SetMainInfo("bIsChangeGame", rt::Value(false));
        SetMainInfo("bHaveDoChangeGame", rt::Value(true));
        // SetChangeGameLoginData has already written sLinkProxyInfo, so the connection is asked
        // for directly and not through ConnectGateway.
        CallShell("bcDoSocketConnect", {rt::Value(false), rt::Value(ip), rt::Value(port)});
    } else {
        JudgeAutoLoginProc();
    }
    // On iOS the public note is loaded only while bOpenIOSDeposit is set; other devices load it on
    // each show. The file name carries the game type, as in mobile_X.txt for type X.
    if (!Contains(lobby->sDeviceOS, "iOS") || lobby->bOpenIOSDeposit)
        LoadNoteInfo(paths->sNoteLinkUrl + "mobile_" + orb->sGameTypeWeb + ".txt");
    // The music setting is kept as text. atoi gives 0 for text that does not start with a number,
    // where stoi would throw and break off the show.
    CallShell(
        "PlaySoundMedia",
        {rt::Value(true), rt::Value("Lobby"), rt::Value("bgmlogin.mp3"), rt::Value(0),
         rt::Value(static_cast<int64_t>(std::atoi(setting->sBGMusic.c_str()))), rt::Value(true)});
    CallShell("CallGAnalytics", {rt::Value("Login"), rt::Value("3")});
}

// Undoes a show but keeps the view and loader for the next one; DisposeUI is what gives them up.
void MobileLoginUI::ezDoRelease() {
    if (g_mLoginUI && g_mLoginUI->parent() == this) removeChild(g_mLoginUI.get());
    if (g_mURLLoader) {
        g_mURLLoader->close();
        // Removal needs the same pair of methods that was added. A route that brings a new pair
        // needs its own line here, or its listeners would stay on the loader after the screen is
        // gone.
        SetURLLoaderListen(false, &MobileLoginUI::onHandshakeComplete,
                           &MobileLoginUI::onHandshakeError);
        SetURLLoaderListen(false, &MobileLoginUI::onWebLoginComplete,
                           &MobileLoginUI::onWebLoginError);
        // A reset step still waiting would otherwise answer the next login's request.
        SetURLLoaderListen(false, &MobileLoginUI::onSendEmailComplete,
                           &MobileLoginUI::onWebLoginError1);
        SetURLLoaderListen(false, &MobileLoginUI::onWebCodeComplete,
                           &MobileLoginUI::onWebLoginError2);
        SetURLLoaderListen(false, &MobileLoginUI::onWebPasswoedComplete,
                           &MobileLoginUI::onWebLoginError3);
    }
    SetNoteBtnListen(false);
    ezPrintListenList(kTag);
}

// Final teardown. ezDoRelease goes first because it still needs the view and the loader; the base
// class's ezDisposeUI goes last, when this class's own parts are released.
void MobileLoginUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    ReleaseListGesture();
    if (g_mURLLoader) {
        g_mURLLoader->removeAllEventListeners();
        g_mURLLoader.reset();
    }
    if (g_mLoginUI) {
        if (g_mLoginUI->hasMethod("DisposeUI"))
            g_mLoginUI->callMethod("DisposeUI", {rt::Value(std::string(kTag))});
        g_mLoginUI.reset();
    }
    ezPrintListenList(kTag);
    ezDisposeUI(sName);
}

// Replays the route saved in sLoginFrom, at most once per request. Without the request flag it
// only hides the loading page and leaves the choice to the player. Both Apple values lead to the
// quick route.
void MobileLoginUI::JudgeAutoLoginProc() {
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    if (!lobby->bDoAutoLogin) {
        ezSetLoadingPage(1);
        return;
    }
    const std::string from = player->sLoginFrom;
    if (from == LOGIN_FROM_ACCOUNT_PASSWORD)
        OrbiconLogin({player->sMyAccount, player->sMyPassword});
    else if (from == LOGIN_FROM_FACEBOOK)
        FaceBookLogin();
    else if (from == LOGIN_FROM_YAHOO)
        YahooLogin();
    else if (from == LOGIN_FROM_UDID)
        UDIDLogin();
    else if (from == LOGIN_FROM_APPLESIGN || from == LOGIN_FROM_APPLESIGN_QUICK)
        AppleLoginQuick();
    else
        ezPushDebugMeg("Proc == JudgeAutoLoginProc : No Login From" + std::string(kTag));
    // Spent here, so coming back to the login screen waits for a press instead of logging in
    // again.
    lobby->bDoAutoLogin = false;
}

void MobileLoginUI::SetChangeGameLoginData() {
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    const rt::Value data = MainInfo("mChangeGameData");
    // A member the link lacks is empty, not the text "null" on the login screen's fields.
    const rt::Json link = data.toJson();
    auto field = [&](std::string_view k) { return TextOf(link, k); };
    // The copy is taken only if none is held, so a second hand-over before the first is settled
    // still keeps the player's own data and not the first link's. The values must follow the
    // member order of HandOverPrior: all ten are strings, so a swapped pair would compile and be
    // restored into the wrong fields.
    if (!g_mHandOverPrior)
        g_mHandOverPrior = HandOverPrior{player->sMyAccount,    player->sMyPassword,
                                         player->sLoginFrom,    player->sFBUid,
                                         player->sFBName,       player->sFBGender,
                                         player->sFBAccessToken, player->sUDIDNickName,
                                         player->sUDIDAccount,  player->sUDIDPassword};
    lobby->sServerPublicKey = field("serverpublickey");
    // Address and port are joined with "&", the same form that ConnectGateway writes.
    SetMainInfo("sLinkProxyInfo", rt::Value(field("ip") + "&" + field("port")));
    player->sMyAccount = field("account");
    player->sMyPassword = DecodeBase64Text(field("password"));
    // The id is kept twice, as text here and as a number in iHstID. The number goes out in both
    // gateway requests, and the login reply must name the same one to be accepted.
    gct->sPlayerID = field("id");
    player->iHstID = OrbAPI::RecordField(data, "id").toInt();
    player->sFBUid = field("fbuid");
    player->sFBName = field("fbname");
    player->sFBGender = field("gender");
    player->sFBAccessToken = field("accesstoken");
    player->sLoginFrom = field("loginfrom");
    player->sUDIDNickName = field("udidname");
    player->sUDIDAccount = field("udidaccount");
    player->sUDIDPassword = DecodeBase64Text(field("udidpassword"));
    // The handed-over credentials are kept only once the gateway has accepted them.
    g_bSaveAfterLogin = true;
}

// Runs after each refused gateway login, also one that was no hand-over. In that case there is no
// copy and the player's fields stay as they are.
void MobileLoginUI::RestoreHandOverPrior() {
    // A refused hand-over also ends the hand-over: the player's next login asks for the key again.
    if (MainInfo("bHaveDoChangeGame").toBool()) SetMainInfo("bHaveDoChangeGame", rt::Value(false));
    if (!g_mHandOverPrior) return;
    auto player = As<PlayerParam>(ezGetPlayerParam());
    if (player) {
        const HandOverPrior& p = *g_mHandOverPrior;
        player->sMyAccount = p.sMyAccount;
        player->sMyPassword = p.sMyPassword;
        player->sLoginFrom = p.sLoginFrom;
        player->sFBUid = p.sFBUid;
        player->sFBName = p.sFBName;
        player->sFBGender = p.sFBGender;
        player->sFBAccessToken = p.sFBAccessToken;
        player->sUDIDNickName = p.sUDIDNickName;
        player->sUDIDAccount = p.sUDIDAccount;
        player->sUDIDPassword = p.sUDIDPassword;
    }
    // Dropping the copy lets the next hand-over take a fresh one; a stale copy would block that
    // and later bring back old data.
    g_mHandOverPrior.reset();
    ezPushDebugMeg("Proc == RestoreHandOverPrior : Hand-Over Refused" + std::string(kTag));
}

// ---- presses and pages ------------------------------------------------------------------------

void MobileLoginUI::BtnCallFunction(int32_t iKind, int32_t iIndex,
                                    const std::vector<std::string>& aData) {
    auto setting = As<SettingParam>(ezGetLocalSetting());
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!setting || !orb) return;
    // Until the player rules are accepted, indexes 0 to 3 are stopped for either kind of press:
    // device id, account, Facebook and Yahoo. Higher indexes must pass, because 13 is the press
    // that accepts the rules and 14 the one that shows them.
    if (!setting->bPlayerRule && iIndex < 4) {
        ezSetMegBoxStatus(true, "", LangText("LoginMsg9"), 0);
        return;
    }
    // A kind other than 0 is the press that carries typed data, and only index 1 means anything
    // there. The login type then picks the Zenda route or the plain account route; kind 0 goes on
    // to the buttons below.
    if (iKind != 0) {
        if (iIndex == 1 && orb->sLoginType == "Zenda")
            HKZendaLogin(aData);
        else if (iIndex == 1)
            OrbiconLogin(aData);
        return;
    }
    switch (iIndex) {
        case 0:
            UDIDLogin();
            break;
        case 2:
            FaceBookLogin();
            break;
        case 3:
            YahooLogin();
            break;
        case 4:
            EnterWebGameHelp();
            break;
        case 6:
            ShowPublicNote();
            break;
        // Puts the password reset back to its first step, so a reset left halfway starts again
        // with the email.
        case 7:
            g_RePassWordStatus = 0;
            break;
        case 8:
            EnterCustomerService();
            break;
        case 9:
            // One button serves the whole reset, and the status picks the request: 0 sends the
            // email, 1 the code, any other value the new password.
            if (g_RePassWordStatus == 0) {
                CallView("send_mcEvent");
                auto player = As<PlayerParam>(ezGetPlayerParam());
                const std::string a = Trim(player->sSetCAPTCHA), b = Trim(player->sInCAPTCHA);
                // The captcha must not be empty, since two blank texts would also match. The
                // address is only checked for an "@", so "a@" passes this test; a failed check is
                // shown by the view and sends nothing.
                if (a == b && !a.empty() && !player->sSetEmail.empty() &&
                    Contains(player->sSetEmail, "@"))
                    SendEmail();
                else
                    CallView("setPasswordCheck");
            } else if (g_RePassWordStatus == 1) {
                SendAuthcode();
            } else {
                SendPassword();
            }
            break;
        case 13: {
            // The choice is saved at once, not at login, so it lasts even if the player leaves
            // from this screen. The tick mark is then set from the new value.
            setting->bPlayerRule = !setting->bPlayerRule;
            SaveLocalSetting();
            if (g_mLoginUI)
                if (auto fun = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                        g_mLoginUI->getChildByName("LoginFun_mc")))
                    if (auto nike = fun->getChildByName("mcNike"))
                        nike->setVisible(setting->bPlayerRule);
            break;
        }
        case 14:
            EnterPlayerRule();
            break;
        case 15:
            AppleSignInFun();
            break;
        default:
            break;
    }
}

// Opens the page from the corner 0, 0 over the full stage size. The loading page is optional and
// goes up before the web view is asked for.
void MobileLoginUI::ShowWebPage(const std::string& sUrl, std::string_view sForm,
                                bool bLoadingPage) {
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    if (bLoadingPage) ezSetLoadingPage(4);
    CallShell("ShowStageWebView",
              {rt::Value(sUrl), rt::Value(0), rt::Value(0), rt::Value(gct->iMobileStageW),
               rt::Value(gct->iMobileStageH), rt::Value(std::string(sForm))});
}

void MobileLoginUI::EnterWebGameHelp() {
    ShowWebPage(As<OrbParam>(ezGetOrbParam())->sHelpPageUrl, "GameHelp", true);
}
// Shares the "GameHelp" form with the help page but opens without the loading page.
void MobileLoginUI::EnterCustomerService() {
    ShowWebPage(As<LobbyPathList>(ezGetLobbyPathList())->sCustomerServiceURL, "GameHelp", false);
}
void MobileLoginUI::EnterPlayerRule() {
    ShowWebPage(As<LobbyPathList>(ezGetLobbyPathList())->sPlayerRulesUrl, "PlayerRule", true);
}
void MobileLoginUI::OpenWebBanner() {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    // With no banner address the player gets a box saying that the notice has no link, instead of
    // a blank page.
    if (paths->sBannerPageUrl.empty()) {
        ShowNormalBox("此公告資訊檔沒有設定連結資訊");
        return;
    }
    const bool ios = Contains(As<LobbyParam>(ezGetLobbyParam())->sDeviceOS, "iOS");
    // The address is extended with "?device=iOS&gametype=X", for example, so the configured banner
    // address must not already contain a query.
    ShowWebPage(paths->sBannerPageUrl + "?device=" + (ios ? "iOS" : "Android") +
                    "&gametype=" + As<OrbParam>(ezGetOrbParam())->sGameTypeWeb,
                "Banner", true);
}

// ---- the shared HTTP loader -------------------------------------------------------------------

void MobileLoginUI::SetURLLoaderListen(bool bAdd, void (MobileLoginUI::*onComplete)(rt::Event&),
                                       void (MobileLoginUI::*onError)(rt::Event&)) {
    // Does nothing once DisposeUI has dropped the loader. Either method may be null to leave that
    // event alone. Adding and removing go through the same call, so a route can pass the same pair
    // both times.
    if (!g_mURLLoader) return;
    if (onComplete)
        ezSetUIObjListen(bAdd, *g_mURLLoader, "complete", rt::Listener(this, onComplete),
                         "URLLoader");
    if (onError)
        ezSetUIObjListen(bAdd, *g_mURLLoader, "ioError", rt::Listener(this, onError), "URLLoader");
}

// The caller puts its listeners on first, because the reply arrives only through the loader's
// events.
void MobileLoginUI::SendRequest(const std::string& sUrl, std::string_view sMethod,
                                const rt::URLVariables& v) {
    rt::URLRequest req(sUrl);
    req.method = std::string(sMethod);
    // The core's reply watch (40 s shipped) judges a slow service; the request outlives it so a
    // late reply is still read.
    req.timeoutMs = 90000;
    // Every route carries an account, a token or a signed query.
    req.sameOriginRedirects = true;
    // Without variables the data stays unset and the address goes out as given.
    if (!v.empty()) req.data = v;
    g_mURLLoader->load(req);
}

}  // namespace MobileLobby
