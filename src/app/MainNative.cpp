// The shell's side of the native services: creating and initialising the owner, its start report
// ("Finish" links the wrappers and lets the opening close; "InitFail" and "StartFail" stop the
// start-up with a box), the device events (reachability, push), the phone-only attribution and
// rating set-up, and the keychain bridge.
#include "app/Main.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// Reads an optional boolean without throwing. A non-object, an absent key or another kind all give
// false: {"bIsReachable": 1} is false because 1 is a number, not a boolean.
bool Flag(const rt::Json& obj, const char* key) {
    auto it = obj.is_object() ? obj.find(key) : obj.end();
    return it != obj.end() && it->is_boolean() && it->get<bool>();
}

// The text counterpart of Flag: whatever is not a string under that key reads as empty, so callers
// cannot tell an absent key from an empty text.
std::string Text(const rt::Json& obj, const char* key) {
    auto it = obj.is_object() ? obj.find(key) : obj.end();
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The text of a push notice that asks for the friend-gift time.
constexpr std::string_view kFriendGiftPush = "ให้เพื่อนทุกคน ในเวลา";

}  // namespace

// ---- the owner -------------------------------------------------------------------------------

void Main::CreateANECore() {
    // On the desktop this only creates the owner. On a phone it also initialises it, and the early
    // wrappers and device records are taken over only after an "InitFinish" answer; SetANEAPILink
    // links the rest once the start is reported.
    auto& orb = *g_mOrbParam;
    auto& info = *g_mMainInfo;
    const std::string platform = g_mLobbyParam->sPlatform;
    // Set on Android alone; elsewhere the field keeps its value. The result decides further down
    // which store key goes into the settings.
    if (platform == "android")
        orb.sAndriodType = orb.sBandleId.find("huawei") != std::string::npos ? "HUAWEI" : "ANDRIOD";
    const rt::Json options = {{"sLangMode", "TH"}};
    // A second call keeps the existing owner and only repeats the initialisation. The log callback
    // captures this, so the shell must outlive any line the owner still sends.
    if (!g_mANECoreAPI) {
        g_mANECoreAPI = std::make_shared<MobileKit::ANECore>(
            platform, [this](const std::string& line) { bcPushDebugMeg(line); }, nullptr, options);
    }
    // The desktop leaves before bANECoreInitSuccess is written, so the flag says nothing about
    // that platform.
    if (platform == "pc") return;
    rt::Json settings = options;
    settings["sGCMNumber"] = orb.sPushGCMNum;
    settings["sFacebookAppID"] = orb.sFBAppID;
    if (orb.sAndriodType == "HUAWEI") {
        settings["sHuaweiAppGalleryKey"] = orb.sHuaweiAppGalleryKey;
    } else {
        settings["sGooglePlayKey"] = orb.sGooglePlayKey;
    }
    settings["iUIDModeForiOS"] = 1;
    const std::string result = g_mANECoreAPI->DoInit(settings);
    bcPushDebugMeg(Tagged("Proc == CreateANECore : " + result));
    // The owner is kept after a failure, which lets ANECoreStartFinish still read its error log;
    // no wrapper has been copied at this point.
    if (result != "InitFinish") {
        info.bANECoreInitSuccess = false;
        return;
    }
    g_mANECoreAPI->DoANEPreExecution();
    // Read after DoANEPreExecution, and either may still be null, hence the tests before each use.
    g_mDialogAPI = g_mANECoreAPI->g_mDialogAPI;
    g_mApplicationAPI = g_mANECoreAPI->g_mApplicationAPI;
    if (platform == "android") {
        if (g_mANECoreAPI->g_mDialogAPI)
            g_mANECoreAPI->g_mDialogAPI->SetNativeLoading(true, info.MainMsg(9), info.MainMsg(10));
        if (g_mANECoreAPI->g_mApplicationAPI)
            g_mANECoreAPI->g_mApplicationAPI->SetStageAndDisplayMode();
    }
    if (auto app = g_mANECoreAPI->g_mApplicationAPI) {
        // A first reading of both records; SetANEAPILink takes them again after the full start.
        // Without an application wrapper they keep their former content.
        g_mDeviceInfo = app->GetDeviceInfo();
        g_mOSInfo = app->GetOSInfo();
    }
    info.bANECoreInitSuccess = true;
}

// ---- the start report ------------------------------------------------------------------------

void Main::ANECoreStartFinish(const std::string& sStatus, const rt::Json& mObj) {
    // Empty when there is no owner. Only the failure box shows it.
    const std::string log = g_mANECoreAPI ? g_mANECoreAPI->GetErrorLog() : std::string();
    bcPushDebugMeg(Tagged("Proc == ANECoreStartFinish : " + sStatus + " " + Text(mObj, "sMsg")));
    if (sStatus == "Finish") {
        SetANEAPILink();
        return;
    }
    // Any status other than the three handled ones ends here with nothing but its log line.
    if (sStatus != "StartFail" && sStatus != "InitFail") return;
    const std::string line = sStatus == "StartFail" ? "The native services failed to start"
                                                    : "The native services failed to initialise";
    // The first button leaves the app (with the logout notice when connected); the second only
    // closes the box, and the opening stays.
    rt::Callback leave = [this](const rt::Args&) {
        ExitDialogCallbackProc();
        return rt::Value();
    };
    // No box appears when the shell is already releasing or holds no MsgWinUI; bcSetMegBoxStatus
    // returns early in both cases and the callback is then never attached.
    bcSetMegBoxStatus(true, "Normal", line + " => " + log, 1, rt::Value(), false, leave);
}

void Main::SetANEAPILink() {
    auto& core = g_mANECoreAPI;
    // Without an owner the method also skips CloseOpeningWhenDue, so the opening is not closed
    // from here.
    if (!core) return;
    g_mWebView = core->g_mWebView;
    const std::string& platform = g_mLobbyParam->sPlatform;
    if (platform != "pc") {
        // The start comes before the wrappers are copied, so the members below take what the owner
        // holds once it has started. An event delivered during this call still meets the earlier
        // members.
        core->StartANECoreAPI([this](int32_t iKind, int32_t iIndex, rt::Json mObj) {
            ANECoreAPICallbackProc(iKind, iIndex, mObj);
        });
        g_mApplicationAPI = core->g_mApplicationAPI;
        // The message wrapper is replaced only by a real one, while the other members take the
        // owner's pointer even when it is null.
        if (core->g_mMessageAPI) g_mMessageAPI = core->g_mMessageAPI;
        g_mVibrationAPI = core->g_mVibrationAPI;
        g_mFBAPI = core->g_mFBAPI;
        g_mBillingAPI = core->g_mBillingAPI;
        g_mRateAPI = core->g_mRateAPI;
        g_mBatteryAPI = core->g_mBatteryAPI;
        g_mAppleSignInAPI = core->g_mAppleSignInAPI;
        auto& lobby = *g_mLobbyParam;
        if (platform == "ios") {
            // The device id lands in one field per platform: sDeviceUDID on iOS, sAndroidID on
            // Android, where sDeviceUDID is emptied so that no earlier id remains in it.
            lobby.sDeviceUDID = core->GetDeviceUID();
        } else if (platform == "android") {
            lobby.sDeviceUDID.clear();
            lobby.sAndroidID = core->GetDeviceUID();
        }
        // The token as known at the start; one that arrives or changes later comes through the
        // push event in ANECoreAPICallbackProc.
        lobby.sEasyPushToken = core->GetPNRegisterID();
        if (core->g_mApplicationAPI) {
            g_mDeviceInfo = core->g_mApplicationAPI->GetDeviceInfo();
            g_mOSInfo = core->g_mApplicationAPI->GetOSInfo();
        }
        lobby.bSupportFBAPI = core->g_mFBAPI && core->g_mFBAPI->GetReadyStatus();
        // Only the records' named fields are written: whatever else a device puts in them
        // (an identifier, a number) stays out of the lines.
        PrintSystemPropertiesList();
    }
    // Reached on the desktop too, where none of the phone wrappers above were linked except the
    // web view.
    CloseOpeningWhenDue();
}

// ---- device events ---------------------------------------------------------------------------

void Main::ANECoreAPICallbackProc(int32_t iKind, int32_t, const rt::Json& mObj) {
    // The kinds are tested one after another and an unknown kind does nothing. A network event
    // without an object is ignored, but an object lacking bIsReachable counts as unreachable.
    if (iKind == MobileKit::ANECore::kEventNetwork) {
        if (!mObj.is_object()) return;
        const bool bReachable = Flag(mObj, "bIsReachable");
        auto& info = *g_mMainInfo;
        // Only a change is logged and passed to the table: two "reachable" reports in a row cause
        // one update at most.
        if (bReachable != info.bNetIsConnect) {
            info.bNetIsConnect = bReachable;
            bcPushDebugMeg(Tagged("Proc == ANECoreAPICallbackProc : bNetIsConnect = " +
                                  std::string(bReachable ? "true" : "false")));
            if (bc_g_mGCTParam->sNowWorkName == "GameUI") {
                if (auto table = GetInterface("GameUI");
                    table && table->hasMethod("ezUpdateNetConnectStatus"))
                    table->callMethod("ezUpdateNetConnectStatus",
                                      {rt::Value(false), rt::Value(false)});
            }
        }
        // Outside the change test, so on iOS every network event that finds a connection refreshes
        // the login form, because the address kind may differ even when reachability does not.
        if (g_mLobbyParam->sPlatform == "ios" && CheckNetConnected() && g_mANECoreAPI) {
            const rt::Json ip = g_mANECoreAPI->GetNetIPInfo(g_mOrbParam->sWebIP);
            // Only the exact text "ipv6" counts as IPv6; an empty or odd answer is treated as
            // IPv4.
            const bool bIPv4 = Text(ip, "sIPVer") != "ipv6";
            const auto& player = *g_mPlayerParam;
            auto login = GetInterface("LoginUI");
            // Both the account and the password must be present, so a half-filled record does not
            // overwrite what the player has typed.
            if (login && !player.sMyAccount.empty() && !player.sMyPassword.empty()) {
                rt::Value view;
                // GetLoginUI hands its view back through this value, which stays empty when the
                // call fails; the form is then left alone.
                login->tryCallMethod("GetLoginUI", {}, &view);
                if (rt::Object* v = view.objectPtr()) {
                    v->tryCallMethod(
                        "SetAccountAndPWTxt",
                        {rt::Value(player.sMyAccount), rt::Value(player.sMyPassword), rt::Value(""),
                         rt::Value(bc_g_mGCTParam->sClientVer), rt::Value(bIPv4)});
                }
            }
        }
        return;
    }
    if (iKind == MobileKit::ANECore::kEventPushTokenChanged) {
        // A token that came after the start: the lobby registers it as after a game entry.
        if (!g_mANECoreAPI) return;
        // The new token is stored whatever screen is up. Registration needs a lobby and one of the
        // three work names; otherwise only the stored token changes.
        g_mLobbyParam->sEasyPushToken = g_mANECoreAPI->GetPNRegisterID();
        bcPushDebugMeg(Tagged("Proc == ANECoreAPICallbackProc : push token changed"));
        const std::string& work = bc_g_mGCTParam->sNowWorkName;
        if (g_mLobbyUI_mc && (work == "LobbyUI" || work == "BackLobbyUI" || work == "GameUI") &&
            !g_mLobbyUI_mc->tryCallMethod("RegisterPushToken"))
            bcPushDebugMeg(Tagged("Proc == ANECoreAPICallbackProc : No RegisterPushToken"));
        return;
    }
    if (iKind == MobileKit::ANECore::kEventNotification) {
        const std::string payload = Text(mObj, "sPayload");
        // The phrase may stand anywhere in the payload. An event without a text payload reads as
        // empty and stops here.
        if (payload.find(kFriendGiftPush) == std::string::npos) return;
        if (!tryCallMethod("get_GIFT_FRIEND"))
            bcPushDebugMeg(Tagged("Proc == ANECoreAPICallbackProc : No get_GIFT_FRIEND"));
    }
}

// ---- phone-only set-up -----------------------------------------------------------------------

void Main::SetANEAPIFunction() {
    // Attribution and rating are set up independently: a failure of the first is logged and the
    // second still runs.
    auto& orb = *g_mOrbParam;
    if (g_mANECoreAPI) {
        // The build's attribution account, purchase currency and the content id of its purchase
        // events.
        const rt::Json settings = {{"sAppsflyerKey", Text(orb.mAppierFlyAPPInfo, "sAppierKey")},
                                   {"sContentId", Text(orb.mAppierFlyAPPInfo, "sContentId")},
                                   {"iOSAppId", orb.siOSAppId},
                                   {"sCurrency", Text(orb.mAppierFlyAPPInfo, "sCurrency")}};
        if (g_mANECoreAPI->BuildADAPI(settings) == "InitFinish") {
            g_mADAPI = g_mANECoreAPI->g_mADAPI;
        } else {
            bcPushDebugMeg(Tagged("Proc == SetANEAPIFunction : no attribution"));
        }
    }
    auto rater = g_mANECoreAPI ? g_mANECoreAPI->g_mRateAPI : nullptr;
    // Needs both the owner's rating wrapper and the shell's own link to it, which SetANEAPILink
    // makes, so this method has to run after that one.
    if (!rater || !g_mRateAPI) {
        bcPushDebugMeg(Tagged("Proc == SetANEAPIFunction : no rating prompt"));
        return;
    }
    // An id without the prefix gains it, so "com.demo.app" becomes "air.com.demo.app"; one that
    // already contains "air." is passed unchanged.
    const std::string prefix = "air.";
    const std::string bundle =
        orb.sBandleId.find(prefix) == std::string::npos ? prefix + orb.sBandleId : orb.sBandleId;
    // The texts are looked up here and travel as plain strings, so the language has to be loaded
    // before this point.
    const rt::Json settings = {{"sIOSAppID", orb.siOSAppId},
                               {"sAndriodBandleID", bundle},
                               {"bAutoPrompt", true},
                               {"iMinLaunchesTilPrompt", -1},
                               {"iMinEventsTilPrompt", 1},
                               {"iMinDaysTilPrompt", -1},
                               {"iCoolDownDays", 1},
                               {"sTitle", GetShownLanguageText("RateMsg0")},
                               {"sMsg", GetShownLanguageText("RateMsg1")},
                               {"sRateNowLabel", GetShownLanguageText("RateMsg2")},
                               {"sDeclineLabel", GetShownLanguageText("RateMsg3")},
                               {"sNeverAgainlabel", GetShownLanguageText("RateMsg4")}};
    // The player's answer comes back later through the captured shell, which must still exist
    // then.
    rater->BuildRateDialog(
        settings, [this](int32_t iKind, int32_t iAnswer) { RateBoxRateRsp(iKind, iAnswer); });
}

// ---- keychain --------------------------------------------------------------------------------

void Main::SetDataToKeychain(const std::string& sLabel, const std::string& sData) {
    // Off iOS, or before the application wrapper is linked, nothing is stored and the caller is
    // not told. The result of the call itself is dropped as well.
    if (g_mLobbyParam->sPlatform != "ios" || !g_mApplicationAPI) return;
    g_mApplicationAPI->tryCallMethod("SetKeyChainData", {rt::Value(sLabel), rt::Value(sData)});
}

// An empty text stands for several cases: another platform, no wrapper, a failed call, a null
// answer or an empty entry. Callers can only treat it as "no value".
std::string Main::GetDataToKeychain(const std::string& sLabel) {
    if (g_mLobbyParam->sPlatform != "ios" || !g_mApplicationAPI) return {};
    rt::Value out;
    if (!g_mApplicationAPI->tryCallMethod("GetKeychainData", {rt::Value(sLabel)}, &out) ||
        out.isNull())
        return {};
    return out.toString();
}

}  // namespace app
