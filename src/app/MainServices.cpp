// The shell's small services called by name: the network check that opens the start-up, the local
// settings, the protection of the device-account records, the signed web notices and queries, the
// patch-version reset and the thin bridges to vibration, install attribution and rewarded video.
#include "app/Main.h"
#include "app/WebQuery.h"
#include "runtime/io/TextOps.h"
#include "runtime/package/ClassRegistry.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// A pair "c_r" of the substitution table as its two texts; false when it is not of that form.
bool SplitPair(const rt::Json& pair, std::string& from, std::string& to) {
    if (!pair.is_string()) return false;
    const std::string text = pair.get<std::string>();
    // The search starts at index 1, so the first text may itself be an underscore: "a_b" splits
    // into "a" and "b", and "__a" into "_" and "a".
    const size_t cut = text.find('_', 1);
    // Both sides must be non-empty: "a_" is refused, as nothing follows the cut. SetUIDProtect
    // uses either side as the text to search for, so neither may be empty.
    if (cut == std::string::npos || cut + 1 >= text.size()) return false;
    from = text.substr(0, cut);
    // Later underscores stay in the second text: "a_b_c" gives "a" and "b_c".
    to = text.substr(cut + 1);
    return true;
}

}  // namespace

// ---- network check -----------------------------------------------------------------------

void Main::CheckNetStatusProcess() {
    bcPushDebugMeg(Tagged("Proc == CheckNetStatusProcess"));
    // While this name stands, bcRevClientPkt drops login replies, and RouteToModules passes
    // nothing to the lobby or the table, since both decide by the work name.
    bc_g_mGCTParam->sNowWorkName = "DoCheckNet";
    const bool bNetOK = CheckNetConnected();
    // One answer serves both branches. Online, it chooses between going on to the language file
    // and only taking the message box down; offline, it decides whether the box appears. Offline
    // with nothing left to finish, the method changes nothing more.
    const bool bNeedFinish = JudgeNeedDoNetFinishProc();
    if (bNetOK) {
        if (bNeedFinish) {
            LoadLanguageInfo(g_mLobbyPathList->sLanguageInfoFile);
        } else {
            bcSetMegBoxStatus(false, "", "", 0);
        }
    } else if (bNeedFinish) {
        bcSetMegBoxStatus(true, "CheckNet", g_mMainInfo->MainMsg(4), 0);
    }
}

bool Main::CheckNetConnected() {
    // The phone's own reachability report; the desktop build is always online.
    if (g_mLobbyParam->sPlatform == "pc") return true;
    // Nothing is probed here: the answer is the last stored flag. bcNetSocketClose applies the
    // same platform rule when it tells the table about the network, so a change to one belongs in
    // both.
    return g_mMainInfo->bNetIsConnect;
}

// ---- local settings ----------------------------------------------------------------------

void Main::LoadLocalSetting() {
    bcPushDebugMeg(Tagged("Proc == LoadLocalSetting"));
    bc_g_mGCTParam->sNowWorkName = "DoLoadLocSetting";
    bcLoadLocalSetting(bc_g_mLocalSetting->sFileName);
    // The patch list is loaded through a method found by name. When the call finds no receiver,
    // that is only logged, and the settings read above stay in force.
    if (!tryCallMethod("LoadPatchList", {rt::Value(g_mLobbyPathList->sPatchConfigFileName)})) {
        bcPushDebugMeg(Tagged("Proc == LoadLocalSetting : No LoadPatchList"));
    }
}

// Writes to the same file name that LoadLocalSetting reads. It takes no values, so callers change
// the fields first and call it afterwards, as ResetPatchVer and JudgeShowRateBox do.
void Main::SaveLocalSetting() {
    bcSaveLocalSetting(bc_g_mLocalSetting->sFileName);
}

// Substitutes texts by the table in g_mOrbParam: encoding turns each pair's first text into its
// second, decoding the reverse. With the pairs "1_x" and "2_y", encoding "121" gives "x2x" and
// then "xyx"; decoding gives "1y1" and then "121".
std::string Main::SetUIDProtect(const std::string& sInfo, bool bEncode) {
    // The records name device accounts, so only their size goes to the log.
    bcPushDebugMeg(
        Tagged("Proc == SetUIDProtect : bEncode = " + std::string(bEncode ? "true" : "false") +
               " iLength = " + std::to_string(sInfo.size())));
    std::string out = sInfo;
    const rt::Json& pairs = g_mOrbParam->mUIDInfoEncode;
    // Without a table the text comes back unchanged, in both directions.
    if (pairs.is_array()) {
        for (const auto& pair : pairs) {
            std::string from, to;
            // A malformed pair is skipped in both directions alike, and the remaining pairs still
            // apply.
            if (!SplitPair(pair, from, to)) continue;
            // Each pair works on the result of the one before, so the order of the table is part
            // of the format: records already stored depend on it.
            out = bEncode ? rt::replaceAll(out, from, to) : rt::replaceAll(out, to, from);
        }
    }
    bcPushDebugMeg(
        Tagged("Proc == SetUIDProtect Finish : iLength = " + std::to_string(out.size())));
    return out;
}

// ---- web notices -------------------------------------------------------------------------

void Main::SendWebChangeGameType(const std::string& sUIName) {
    const std::string id = std::to_string(g_mPlayerParam->iHstID);
    // The player's one id fills both id fields. With id 12 and game type "X" the text is
    // "hstID1=12&hstID2=12&mode=0&gameType=X", and this whole text is what gets signed.
    const std::string info =
        "hstID1=" + id + "&hstID2=" + id + "&mode=0" + "&gameType=" + g_mOrbParam->sGameTypeWeb;
    const std::string query = MakeWebURLEncode(info, bc_g_mLocalSetting->sSessionKey, false);
    bcPushDebugMeg(Tagged("Proc == SendWebChangeGameType : " + sUIName));
    bcSendWebService(g_mLobbyPathList->sWebChangeGameUrl, query, 0, sUIName);
}

void Main::SetLoginCookie(const std::string& sUIName) {
    const std::string& env = g_mOrbParam->sActiveEnv;
    // In these two environments neither the web view nor the web request below is started.
    if (env == "RC" || env == "RR") {
        bcPushDebugMeg(Tagged("Proc == SetLoginCookie : not in " + env + " " + sUIName));
        return;
    }
    // The query is built once and used twice, so the web view and the web request carry the same
    // time and signature.
    const std::string query = MakeWebURLEncode2("hstID1=" + std::to_string(g_mPlayerParam->iHstID),
                                                bc_g_mLocalSetting->sSessionKey, false);
    const std::string& url = g_mLobbyPathList->sLoginCookieUrl;
    if (!tryCallMethod("ShowStageWebView",
                       {rt::Value(url + "?" + query), rt::Value(0), rt::Value(0), rt::Value(1),
                        rt::Value(1), rt::Value("LoginCookie")})) {
        bcPushDebugMeg(Tagged("Proc == SetLoginCookie : No ShowStageWebView"));
    }
    // The request goes out whether or not the web view could be opened.
    bcSendWebService(url, query, 0, "SetLoginCookie");
}

// ---- signed web query strings --------------------------------------------------------------

std::string Main::MakeWebURLEncode(const std::string& sInfo, const std::string& sSessionKey,
                                   bool bURLEncode) {
    bcPushDebugMeg(Tagged("Proc == MakeWebURLEncode"));
    // Signing needs the session key. Without one the result is an empty string, which is how a
    // caller can tell that nothing was signed.
    if (sSessionKey.empty()) {
        bcPushDebugMeg(Tagged("Proc == MakeWebURLEncode : No Session Key"));
        return {};
    }
    return SignedDataQuery(sInfo, sSessionKey, g_mOrbParam->Secrets().sWebSignSalt, bURLEncode);
}

std::string Main::MakeWebURLEncode2(const std::string& sInfo, const std::string& sSessionKey,
                                    bool bURLEncode) {
    bcPushDebugMeg(Tagged("Proc == MakeWebURLEncode2"));
    if (sSessionKey.empty()) {
        bcPushDebugMeg(Tagged("Proc == MakeWebURLEncode2 : No Session Key"));
        return {};
    }
    // Unlike MakeWebURLEncode, this form also hands over the wall-clock time, so the result
    // belongs to the moment of the call and should be built just before it is sent.
    return SignedDataQueryWithTime(sInfo, sSessionKey, g_mOrbParam->Secrets().sWebSignSalt,
                                   bURLEncode, rt::EventLoop::current().clock().wallMs());
}

// This form takes no session key and so has no empty-key exit. A missing parameter list and an
// empty one are different inputs, and both reach SignedPostQuery as they are.
std::string Main::MakeWebURLEncode3(const std::string& sURL,
                                    const std::optional<std::vector<std::string>>& mURLParam) {
    bcPushDebugMeg(Tagged("Proc == MakeWebURLEncode3"));
    const rt::Clock& clock = rt::EventLoop::current().clock();
    return SignedPostQuery(sURL, mURLParam, clock.processMs(), clock.wallMs());
}

// ---- patch versions ----------------------------------------------------------------------

void Main::ResetPatchVer(int32_t iMode) {
    bcPushDebugMeg(Tagged("Proc == ResetPatchVer : " + std::to_string(iMode)));
    if (iMode == 0) {
        g_mMainInfo->iPatchVer = 0;
    } else if (iMode == 1) {
        // Only the entry of the current game type is reset; other games keep their patch versions.
        g_mMainInfo->iGamePatchVer[g_mOrbParam->sGameType] = 0;
    }
    // The save runs for every mode, including one that matches neither case and has reset nothing.
    SaveLocalSetting();
}

// ---- customer-service clip -------------------------------------------------------------------

void Main::RebuildCustomerUI() {
    // The callers have taken the old clip off the display; the next screen adds the new one.
    g_CustomerUI =
        std::dynamic_pointer_cast<rt::DisplayObject>(rt::ClassRegistry::create("CustomerUI"));
    // The member has already been overwritten here. If the class is not registered or is no
    // display object, it is now null, and whoever adds the clip has to check for that.
    if (!g_CustomerUI) bcPushDebugMeg(Tagged("Proc == RebuildCustomerUI : No CustomerUI"));
}

// ---- phone-service bridges -----------------------------------------------------------------

void Main::DoADAPITrace(const std::string& sType, const rt::Value& mObj,
                        const std::string& sSecondTitle) {
    // A build or platform without this bridge loses the trace and gets a log line; the caller is
    // not told.
    if (!g_mADAPI) {
        bcPushDebugMeg(Tagged("Proc == DoADAPITrace : g_mADAPI No Build " + sType));
        return;
    }
    g_mADAPI->callMethod("SetAppTrack", {rt::Value(sType), mObj, rt::Value(sSecondTitle)});
}

void Main::DoVibration(int32_t iTime) {
    if (!g_mVibrationAPI) {
        bcPushDebugMeg(Tagged("Proc == DoVibration : g_mVibrationAPI No Build"));
        return;
    }
    // The duration is handed on as it came, with no range check here.
    g_mVibrationAPI->callMethod("DoVibration", {rt::Value(iTime)});
}

void Main::ShowRewardedVideo(const std::string& sRewardedLabel, bool bAutoplay, double iLoadTimeout,
                             const rt::Value& mObj) {
    // This check must stay ahead of the loading page: without the bridge no callback would ever
    // come to change that page again.
    if (!g_mADMobAPI) {
        bcPushDebugMeg(
            Tagged("Proc == ShowRewardedVideo : g_mADMobAPI No Build " + sRewardedLabel));
        return;
    }
    // The page is set before the bridge is called, so a callback that arrives during the call has
    // the last word on it.
    bcSetLoadingPage(4);
    // The callback holds a plain pointer to this object, so the shell must outlive the video
    // request.
    rt::Callback done = [this](const rt::Args& a) {
        // The bridge may pass fewer arguments than three. A missing one reads as null, and a null
        // status or type becomes an empty text: a call with just "Started" arrives as "Started",
        // "" and null.
        auto at = [&a](size_t i) { return i < a.size() ? a[i] : rt::Value(); };
        RewardedVideoCallbackProc(at(0).isNull() ? "" : at(0).toString(),
                                  at(1).isNull() ? "" : at(1).toString(), at(2));
        return rt::Value();
    };
    g_mADMobAPI->callMethod("ShowRewardedVideo", {rt::Value(sRewardedLabel), rt::Value(bAutoplay),
                                                  rt::Value(done), rt::Value(iLoadTimeout), mObj});
}

void Main::RewardedVideoCallbackProc(const std::string& sStatus, const std::string& sType,
                                     const rt::Value&) {
    bcPushDebugMeg(Tagged("Proc == RewardedVideoCallbackProc : " + sStatus + " " + sType));
    // "Error", "Timeout" and "Started" are the statuses that end the loading page set by
    // ShowRewardedVideo. Any other status is only logged and leaves the page as it is.
    if (sStatus == "Error" || sStatus == "Timeout") {
        bcSetLoadingPage(1);
        bcSetMegBoxStatus(true, "Normal", GetShownLanguageText("ADMobMsg3"), 0);
    } else if (sStatus == "Started") {
        bcSetLoadingPage(1);
    }
}

}  // namespace app

namespace app {

// Publishes the shell's fields and methods under the texts that other modules look up at run time.
// Renaming a member in C++ alone changes nothing for them, while changing a text here breaks
// lookups that the compiler cannot check.
void Main::bindShellMembers(rt::ClassBinder<Main>& b) {
    using C = Main;
    b.field("g_mLobbyPathList", &C::g_mLobbyPathList)
        .field("g_mPlayerParam", &C::g_mPlayerParam)
        .field("g_mLobbyParam", &C::g_mLobbyParam)
        .field("g_mMainInfo", &C::g_mMainInfo)
        .field("g_mLobbyToGame", &C::g_mLobbyToGame)
        .field("g_mVibrationAPI", &C::g_mVibrationAPI)
        .field("g_mADAPI", &C::g_mADAPI)
        .field("g_mADMobAPI", &C::g_mADMobAPI)
        .field("g_mLanguageObj", &C::g_mLanguageObj)
        .field("g_mTxtLoader", &C::g_mTxtLoader)
        .field("g_bLoadGameLang", &C::g_bLoadGameLang)
        .field("g_iAppOpenStatus", &C::g_iAppOpenStatus)
        .field("g_mMainLayer_mc", &C::g_mMainLayer_mc)
        .field("g_mPatchUI_mc", &C::g_mPatchUI_mc)
        .field("g_mLoginUI_mc", &C::g_mLoginUI_mc)
        .field("g_mLobbyUI_mc", &C::g_mLobbyUI_mc)
        .field("g_CustomerUI", &C::g_CustomerUI)
        .field("g_bNoOpening", &C::g_bNoOpening)
        .field("g_mWebStageViewObj", &C::g_mWebStageViewObj);
    // The lists in braces supply trailing parameters that a caller by name leaves out.
    // ShowRewardedVideo called with just a label runs with autoplay true, a timeout of -1 and a
    // null object. A new parameter at the end of a method needs its default added here, or shorter
    // calls no longer fit.
    b.method("LoadLanguageInfo", &C::LoadLanguageInfo, {false, true, true})
        .method("LoadNoteInfo", &C::LoadNoteInfo)
        .method("DoProcTimeoutFun", &C::DoProcTimeoutFun)
        .method("StartRecordITLog", &C::StartRecordITLog, {""})
        .method("SendReportITLog", &C::SendReportITLog, {"", ""})
        .method("CheckNetStatusProcess", &C::CheckNetStatusProcess)
        .method("CheckNetConnected", &C::CheckNetConnected)
        .method("SaveLocalSetting", &C::SaveLocalSetting)
        .method("SetUIDProtect", &C::SetUIDProtect)
        .method("SendWebChangeGameType", &C::SendWebChangeGameType)
        .method("SetLoginCookie", &C::SetLoginCookie, {""})
        .method("ResetPatchVer", &C::ResetPatchVer)
        .method("RebuildCustomerUI", &C::RebuildCustomerUI)
        .method("DoADAPITrace", &C::DoADAPITrace, {rt::Value(), ""})
        .method("DoVibration", &C::DoVibration)
        .method("ShowRewardedVideo", &C::ShowRewardedVideo, {true, -1.0, rt::Value()})
        .method("RewardedVideoCallbackProc", &C::RewardedVideoCallbackProc, {"", rt::Value()})
        .method("MakeWebURLEncode", &C::MakeWebURLEncode, {false})
        .method("MakeWebURLEncode2", &C::MakeWebURLEncode2, {false})
        .variadic("MakeWebURLEncode3",
                  [](C& self, const rt::Args& a) {
                      const std::string url = a.empty() || a[0].isNull() ? "" : a[0].toString();
                      std::optional<std::vector<std::string>> params;
                      // A missing or null second argument leaves the list unset. Anything else
                      // sets it first, so a value that is no array arrives as an empty list and
                      // not as an absent one.
                      if (a.size() > 1 && !a[1].isNull()) {
                          params.emplace();
                          const rt::Json list = a[1].toJson();
                          if (list.is_array()) {
                              // Text items go in without quotes, others as their JSON text: "a"
                              // gives a, 5 gives 5 and true gives true. The order of the array is
                              // kept.
                              for (const auto& item : list)
                                  params->push_back(item.is_string() ? item.get<std::string>()
                                                                     : item.dump());
                          }
                      }
                      return rt::Value(self.MakeWebURLEncode3(url, params));
                  })
        .method("GetInterface", &C::GetInterface, {false})
        .method("LoadInterface", &C::LoadInterface)
        .method("UnloadInterface", &C::UnloadInterface, {false, false})
        .method("EnterToPatchUIProc", &C::EnterToPatchUIProc)
        .method("EnterToLoginUIProc", &C::EnterToLoginUIProc)
        .method("EnterToLobbyUIProc", &C::EnterToLobbyUIProc, {false, false})
        .method("EnterToGameUIProc", &C::EnterToGameUIProc, {2, ""})
        .method("AskAPPExitNativeDialog", &C::AskAPPExitNativeDialog)
        .method("ExitDialogCallbackProc", &C::ExitDialogCallbackProc)
        .method("onAPPDialogUpdateClient", &C::onAPPDialogUpdateClient)
        .method("RateBoxRateRsp", &C::RateBoxRateRsp, {rt::Value()});
}

}  // namespace app
