/*
 * Builds the wrappers around the native services and runs an asynchronous start over them. DoInit
 * creates the core context, DoANEPreExecution builds the first wrappers, and DoANEStart builds
 * more, then goes through device identifier, Line, push registration and billing to a "Finish"
 * notice. step_ tells which answer is awaited and waitTimer_ limits the wait, so an answer for a
 * step already left does not move the chain. A failed or silent service is written to
 * g_sANECoreErrorLog and the chain goes on. Network, mute-switch and push events take a separate
 * path through Event to their own callback.
 */
#include "MobileKit/ANECore.h"

#include <exception>

#include "runtime/kernel/Console.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

namespace {

constexpr std::string_view kTag = " ANECore";

// kZeroId counts as no identifier, just like an empty one; OnIdentifier then falls back to the id
// from the application wrapper.
bool IsUID(const std::string& id) {
    return !id.empty() && id != n::kZeroId;
}

// The UID is a login credential: notices and debug lines carry only its last four characters.
std::string MaskedUID(const std::string& uid) {
    if (uid.empty()) return "";
    // "abcdef123456" gives "****3456". An id of four characters or fewer gives just "****", since
    // its tail would be the whole id.
    return "****" + (uid.size() > 4 ? uid.substr(uid.size() - 4) : std::string());
}

// A record that is no object, a missing key and a value that is no string all give "", so callers
// need no checks but cannot tell these cases from an empty text.
std::string Text(const rt::Json& record, const char* key) {
    if (!record.is_object()) return "";
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

ANECore::ANECore(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun, rt::Json mObj)
    : g_sOS(std::move(sOS)),
      g_mDebugFun(std::move(mDebugFun)),
      g_mReportFun(std::move(mReportFun)) {
    std::string mode = Text(mObj, "sLangMode");
    // A missing or empty mode counts as "TH".
    if (mode.empty()) mode = "TH";
    // The label names the keychain entry and also decides in ChooseUID whether the
    // device-identifier wrapper is asked. Changing it for a mode means that UIDs already stored
    // under the old label are no longer found.
    g_sKeyChainUIDLabel = mode == "HK" ? "Zenda" : mode == "TH" ? "TH" : "Orbicon";
    Debug(" == Create : " + g_sOS);
}

ANECore::~ANECore() {
    // The wait timer is booked under this owner and captures a raw this. The check covers an
    // object that is destroyed when no loop exists any more.
    if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().cancelOwner(this);
}

void ANECore::bindMembers(rt::ClassBinder<ANECore>& b) {
    b.method("DoInit", &ANECore::DoInit, {rt::Value()})
        .method("DoANEPreExecution", &ANECore::DoANEPreExecution)
        .method("DoANEStart", &ANECore::DoANEStart)
        .method("DoANEStartForPC", &ANECore::DoANEStartForPC)
        .method("StartANECoreAPI", &ANECore::StartANECoreAPI)
        .method("ShowAPIInfo", &ANECore::ShowAPIInfo, {rt::Value("Test Debug")})
        .method("Dispose", &ANECore::Dispose)
        .method("GetDeviceUID", &ANECore::GetDeviceUID)
        .method("RemoveKeyChainUID", &ANECore::RemoveKeyChainUID)
        .method("GetPNRegisterID", &ANECore::GetPNRegisterID)
        .method("GetWebViewMode", &ANECore::GetWebViewMode)
        .method("GetErrorLog", &ANECore::GetErrorLog)
        .method("GetNetIPInfo", &ANECore::GetNetIPInfo)
        .method("CheckPNAuthorization", &ANECore::CheckPNAuthorization)
        .method("BuildADAPI", &ANECore::BuildADAPI, {rt::Value()})
        .method("BuildFirebaseAnalyticsAPI", &ANECore::BuildFirebaseAnalyticsAPI, {rt::Value()})
        .method("RequestSMSAuthorisation", &ANECore::RequestSMSAuthorisation);
    b.field("g_mLineAPI", &ANECore::g_mLineAPI)
        .field("g_mNetworkInfoAPI", &ANECore::g_mNetworkInfoAPI)
        .field("g_mWebView", &ANECore::g_mWebView)
        .field("g_mApplicationAPI", &ANECore::g_mApplicationAPI)
        .field("g_mMessageAPI", &ANECore::g_mMessageAPI)
        .field("g_mAdversAPI", &ANECore::g_mAdversAPI)
        .field("g_mVibrationAPI", &ANECore::g_mVibrationAPI)
        .field("g_mDialogAPI", &ANECore::g_mDialogAPI)
        .field("g_mRateAPI", &ANECore::g_mRateAPI)
        .field("g_mGAnalyticsAPI", &ANECore::g_mGAnalyticsAPI)
        .field("g_mFirebaseAnalyticsAPI", &ANECore::g_mFirebaseAnalyticsAPI)
        .field("g_mFBAPI", &ANECore::g_mFBAPI)
        .field("g_mBillingAPI", &ANECore::g_mBillingAPI)
        .field("g_mADAPI", &ANECore::g_mADAPI)
        .field("g_mBatteryAPI", &ANECore::g_mBatteryAPI)
        .field("g_mZipUtilsAPI", &ANECore::g_mZipUtilsAPI)
        .field("g_mVolumeAPI", &ANECore::g_mVolumeAPI)
        .field("g_mAppleSignInAPI", &ANECore::g_mAppleSignInAPI);
}

// ---- lines and notices ---------------------------------------------------------------------

void ANECore::Debug(std::string_view text) const {
    std::string line = g_sDebugLabel + std::string(text) + std::string(kTag);
    if (g_mDebugFun)
        g_mDebugFun(line);
    else
        rt::trace(line);
}

void ANECore::Notice(const std::string& status, const std::string& msg) {
    if (g_mStartCallbackProc) {
        // Called through a copy: the callback may call Dispose or DoANEStart, which replace the
        // member while the function is still running.
        StartCallback fn = g_mStartCallbackProc;
        fn(status, rt::Json{{"sMsg", msg}});
    } else {
        Debug(" == " + status + " : " + msg);
    }
}

void ANECore::AppendError(std::string_view text) {
    g_sANECoreErrorLog += "\n" + std::string(text);
}

// Creates the wrapper on first use and runs its DoInit on each call. After a failure the slot
// stays filled, so a null test elsewhere tells "not built" and not "failed to initialise". With
// notice set, the failure text also goes to the start callback.
template <class T>
bool ANECore::Build(std::shared_ptr<T>& slot, std::string_view failureText,
                    const rt::Json& settings, bool notice) {
    if (!slot) slot = std::make_shared<T>(g_sOS, g_mDebugFun, g_mReportFun);
    if (slot->DoInit(settings) == "InitFinish") return true;
    AppendError(failureText);
    if (notice) Notice("ShowMsg", std::string(failureText));
    return false;
}

// ---- core and pre-execution ----------------------------------------------------------------

std::string ANECore::DoInit(rt::Json mObj) {
    // Once the core is up, a further call returns at once and does not read the settings again.
    // After "InitError" the flag is still false, so the call can be repeated.
    if (g_bCoreInit) return "InitFinish";
    // A missing or empty setting leaves the field as it was and writes a line.
    auto read = [this, &mObj](const char* key, std::string& field) {
        std::string v = Text(mObj, key);
        if (v.empty())
            Debug(" == DoInit : no " + std::string(key));
        else
            field = v;
    };
    read("sGCMNumber", g_sGCMNumber);
    read("sADMobAppID", g_sADMobAppID);
    read("sFacebookAppID", g_sFacebookAppID);
    read("sLineChannelID", g_sLineChannelID);
    read("sGooglePlayKey", g_sAndroidBillingKey);
    std::string huawei = Text(mObj, "sHuaweiAppGalleryKey");
    // Has to follow the reads above, because this key replaces the one just taken from
    // "sGooglePlayKey". It also turns push off, which makes OnLine go straight to billing.
    if (!huawei.empty()) {
        g_sAndroidBillingKey = huawei;
        g_sAndroidBillingType = "HUAWEI";
        g_bPushNotificationSupport = false;
    }
    if (mObj.is_object() && mObj.contains("iUIDModeForiOS") && mObj["iUIDModeForiOS"].is_number())
        g_iUIDModeForiOS = mObj["iUIDModeForiOS"].get<int32_t>();
    try {
        core_ = rt::NativeBridge::current().createExtensionContext(n::core::kId);
        // A null context is turned into an exception, so it ends in the same handler as a failing
        // call.
        if (!core_) throw rt::Error("No native-service core.");
        core_->call("init");
    } catch (const std::exception& e) {
        Debug(" == DoInit Error : " + std::string(e.what()));
        g_sANECoreErrorLog = "NSK核心初始化失敗";
        return "InitError";
    }
    g_bCoreInit = true;
    return "InitFinish";
}

void ANECore::DoANEPreExecution() {
    // Belongs between DoInit and DoANEStart: ChooseUID reads the device id and the keychain
    // through g_mApplicationAPI, which is built only here. Without it the UID stays empty.
    if (!g_bCoreInit || g_sOS == "pc") return;
    rt::Json none;
    Build(g_mApplicationAPI, "Application API初始化失敗", none, false);
    Build(g_mDialogAPI, "Dialog API初始化失敗", none, false);
    // The monitor is set only on a volume wrapper that initialised. Its events are dropped by
    // Event until StartANECoreAPI has set a callback.
    if (Build(g_mVolumeAPI, "Volume API初始化失敗", none, false))
        g_mVolumeAPI->SetMuteSwitchMonitor(
            true, Guarded([this](rt::Json record) { Event(kEventMuteSwitch, std::move(record)); }));
    Build(g_mGAnalyticsAPI, "GAnalytics API初始化失敗", none, false);
}

// ---- the start chain -----------------------------------------------------------------------

void ANECore::DoANEStart(StartCallback mCallbackFun) {
    // Stored before the checks so that "StartFail" can reach the caller. A call during a running
    // start therefore takes over the remaining notices, though the chain is not run again.
    g_mStartCallbackProc = std::move(mCallbackFun);
    if (!g_bCoreInit) {
        Notice("StartFail", "核心尚未初始化");
        return;
    }
    if (step_ != Step::Idle) {
        Debug(" == DoANEStart : already started");
        return;
    }
    rt::Json none;
    // The result of Build is not looked at in this run: a failure is noticed and logged, and the
    // next wrapper is built all the same.
    Build(g_mNetworkInfoAPI, "NetworkInfo API初始化失敗", none, true);
    Build(g_mRuntimeWebViewAPI, "WebView API初始化失敗", none, true);
    // Both members share one object, which is why Dispose disposes of it through only one of them.
    g_mWebView = g_mRuntimeWebViewAPI;
    g_sWebViewMode = "velm";
    Build(g_mMessageAPI, "Message API初始化失敗", none, true);
    rt::Json ads = rt::Json::object();
    // An id that was not configured is left out of the settings, not sent as an empty string.
    if (!g_sADMobAppID.empty()) ads["sADMobAppID"] = g_sADMobAppID;
    Build(g_mAdversAPI, "Advers API初始化失敗", ads, true);
    Build(g_mVibrationAPI, "Vibration API初始化失敗", none, true);
    Build(g_mRateAPI, "Rate API初始化失敗", none, true);
    rt::Json fb = rt::Json::object();
    if (!g_sFacebookAppID.empty()) fb["sFacebookAppID"] = g_sFacebookAppID;
    Build(g_mFBAPI, "Facebook API初始化失敗", fb, true);
    Build(g_mAppleSignInAPI, "AppleSignIn API初始化失敗", none, true);
    Build(g_mBatteryAPI, "Battery API初始化失敗", none, true);
    Build(g_mZipUtilsAPI, "ZipUtils API初始化失敗", none, true);
    Build(g_mBillingAPI, "Billing API初始化失敗", none, true);
    Build(g_mPushNotificationsAPI, "Push Notifications API初始化失敗",
          rt::Json{{"sGCMId", g_sGCMNumber}}, true);
    // Has to exist before ChooseUID, which calls it on iOS without a null test.
    g_mDeviceIdAPI = std::make_shared<DeviceIdAPI>(g_sOS, g_mDebugFun, g_mReportFun);
    ChooseUID();
}

void ANECore::DoANEStartForPC(StartCallback mCallbackFun) {
    g_mStartCallbackProc = std::move(mCallbackFun);
    if (!g_mRuntimeWebViewAPI)
        g_mRuntimeWebViewAPI =
            std::make_shared<RuntimeWebViewAPI>(g_sOS, g_mDebugFun, g_mReportFun);
    g_mWebView = g_mRuntimeWebViewAPI;
    g_sWebViewMode = "velm";
    if (g_mRuntimeWebViewAPI->DoInit() != "InitFinish") {
        Notice("ShowMsg", "WebView API初始化失敗");
        Notice("StartFail", "WebView API初始化失敗");
        AppendError("WebView API初始化失敗");
    }
    // Marks the start as done, so a later DoANEStart only writes its "already started" line.
    step_ = Step::Finished;
    if (g_mStartCallbackProc) {
        StartCallback fn = g_mStartCallbackProc;
        fn("Finish", rt::Json::object());
    }
}

// Enters a step and gives it kStartWaitMs to answer; on time-out the text is logged and noticed,
// and next carries the chain on. Callers use it before the native call, because an answer that
// came inside that call would otherwise meet the old step and be ignored.
void ANECore::Wait(Step step, std::string timeoutText, std::function<void()> next) {
    EndWait();
    step_ = step;
    waitTimer_ = rt::EventLoop::current().setTimeout(
        [this, step, timeoutText = std::move(timeoutText), next = std::move(next)] {
            // This timer is spent, so its id is cleared before next books another wait through
            // EndWait.
            waitTimer_ = 0;
            if (step_ != step) return;
            Debug(" == DoANEStart : " + timeoutText);
            AppendError(timeoutText);
            Notice("ShowMsg", timeoutText);
            next();
        },
        kStartWaitMs, this, "start");
}

// Stops the timer but leaves step_ alone. CheckPNAuthorization depends on that: it still finds
// Step::Line after the Line answer has ended its wait.
void ANECore::EndWait() {
    if (waitTimer_) rt::EventLoop::current().clearTimeout(waitTimer_);
    waitTimer_ = 0;
}

void ANECore::ChooseUID() {
    step_ = Step::Identity;
    auto vendor = [this] {
        return g_mApplicationAPI ? g_mApplicationAPI->GetDeviceID(0) : std::string();
    };
    // Outside iOS the application wrapper's id is used directly, with no keychain and no waiting.
    if (g_sOS != "ios") {
        StoreUID(vendor());
        return;
    }
    std::string kept =
        g_mApplicationAPI ? g_mApplicationAPI->GetKeychainData(g_sKeyChainUIDLabel) : "";
    // A stored UID wins over a fresh identifier, so the device keeps the same one from start to
    // start.
    if (IsUID(kept)) {
        // The consent request is still made when undetermined; the identifier itself is not
        // needed, only whether tracking was authorised.
        g_mDeviceIdAPI->GetDeviceUID(0, Guarded([this](std::string answer) {
            // No step check here: the chain does not wait for this answer, which changes neither
            // the UID nor the step and may arrive when the start is long over.
            if (IsUID(answer) && g_mFBAPI) g_mFBAPI->EnableAdvertiserTracking();
        }));
        Notice("ShowMsg", "鑰匙區取得的UID為" + MaskedUID(kept));
        g_sUIDKey = kept;
        StartLine();
        return;
    }
    if (g_sKeyChainUIDLabel == "TH") {
        // A time-out passes on an empty answer, which OnIdentifier treats like an invalid one and
        // replaces with the application wrapper's id.
        Wait(Step::Identity, "DeviceID API回應逾時", [this] { OnIdentifier(""); });
        g_mDeviceIdAPI->GetDeviceUID(g_iUIDModeForiOS, Guarded([this](std::string answer) {
            // An answer after the time-out finds the step already moved on and is dropped, so the
            // UID is not chosen twice.
            if (step_ != Step::Identity) return;
            EndWait();
            OnIdentifier(std::move(answer));
        }));
    } else {
        OnIdentifier(vendor());
    }
}

// Reached on iOS only, when the keychain held no valid UID. It settles on one, stores it under the
// label for the next start and continues with Line.
void ANECore::OnIdentifier(std::string answer) {
    std::string uid;
    if (!IsUID(answer)) {
        Notice("ShowMsg", "無效的IDFA = " + MaskedUID(answer));
        uid = g_mApplicationAPI ? g_mApplicationAPI->GetDeviceID(0) : std::string();
        Notice("ShowMsg", "Application API取得的UID = " + MaskedUID(uid));
    } else if (g_sKeyChainUIDLabel != "TH") {
        uid = answer;
        Notice("ShowMsg", "Application API取得的UID = " + MaskedUID(uid));
    } else {
        uid = answer;
        Notice("ShowMsg1", "DeviceID API取得的UID = " + MaskedUID(uid));
        // A real advertising identifier means the user authorised tracking.
        if (g_mFBAPI) g_mFBAPI->EnableAdvertiserTracking();
    }
    if (!uid.empty() && g_mApplicationAPI) {
        g_mApplicationAPI->SetKeyChainData(g_sKeyChainUIDLabel, uid);
        Notice("ShowMsg", "存入的UID = " + MaskedUID(uid));
    } else {
        Notice("ShowMsg", "取得UID失敗 = ");
    }
    // Also done with an empty uid: the start goes on without one.
    StoreUID(uid);
}

void ANECore::StoreUID(std::string uid) {
    g_sUIDKey = std::move(uid);
    Debug(" == ChooseUID : " + MaskedUID(g_sUIDKey));
    StartLine();
}

void ANECore::StartLine() {
    // Kept if it exists, since the member is public and bound and may have been filled earlier.
    if (!g_mLineAPI) g_mLineAPI = std::make_shared<LineAPI>(g_sOS, g_mDebugFun, g_mReportFun);
    Wait(Step::Line, "Line API回應逾時", [this] { OnLine("Timeout"); });
    rt::Json settings = rt::Json::object();
    if (!g_sLineChannelID.empty()) settings["sLineChannelID"] = g_sLineChannelID;
    g_mLineAPI->DoInitLine(Guarded([this](std::string status, rt::Json) {
                               // Only the first status counts for the start. A later one, such as
                               // a login after the initialisation, finds another step and is
                               // ignored here.
                               if (step_ != Step::Line) return;
                               EndWait();
                               OnLine(status);
                           }),
                           settings);
}

void ANECore::OnLine(const std::string& status) {
    std::string text;
    if (status == "InitError") {
        text = "Line API不支援";
        AppendError(text);
    } else if (status == "InitFinish") {
        text = "Line API初始化完成";
    } else if (status == "LoginSuccess") {
        text = "Line API已登入成功";
    }
    // For a time-out, Wait has already sent its own notice. A status not listed above gives a
    // notice with an empty text.
    if (status != "Timeout") Notice("ShowMsg", text);
    if (g_bPushNotificationSupport)
        CheckPNAuthorization();
    else
        StartBilling();
}

// Serves both the start and later calls from outside. Only a call that finds Step::Line belongs to
// the chain, sets a time limit and leads on to billing; any other just asks for the authorisation
// again.
void ANECore::CheckPNAuthorization() {
    if (!g_mPushNotificationsAPI) {
        Debug(" == CheckPNAuthorization : no push wrapper");
        if (step_ == Step::Line) StartBilling();
        return;
    }
    bool inStart = step_ == Step::Line;
    if (inStart) Wait(Step::Push, "推播註冊逾時", [this] { StartBilling(); });
    // The callback checks no step, unlike those of the other services, because notifications and
    // new tokens have to get through after the start too.
    g_mPushNotificationsAPI->CheckAuthorization(
        Guarded([this](std::string status, rt::Json record) { OnPush(status, record); }));
}

void ANECore::OnPush(const std::string& status, const rt::Json& record) {
    // A notification may arrive in the middle of the start; it is passed on and the wait for the
    // registration continues.
    if (status == "Notification") {
        Event(kEventNotification, record);
        return;
    }
    // Other statuses are only logged and do not end the wait, so the time limit still applies.
    if (status != "Register") {
        Debug(" == PushCallback : " + status);
        return;
    }
    // Read once at the top, so the notices below and the step onward go by the same answer.
    bool inStart = step_ == Step::Push;
    std::string kind = Text(record, "sStatus");
    std::string data = Text(record, "sData");
    // A registration without data changes no token and sends no notice, but still lets the start
    // go on below.
    if (!data.empty()) {
        if (kind == "Success" || kind == "Change") {
            // Compared before the token is overwritten. With "A" stored, a later "Change" to "A"
            // sends no event, while one to "B" sends kEventPushTokenChanged.
            bool changed = data != g_sPNRegisterID;
            g_sPNRegisterID = data;
            if (inStart) {
                Notice("ShowMsg", "推播註冊成功(" + kind + ")");
            } else {
                // After the start only the token changes; the start is never run again.
                Debug(" == PushCallback : token " + kind);
                if (changed) Event(kEventPushTokenChanged, rt::Json::object());
            }
        } else if (kind == "Fail" || kind == "Unknow") {
            if (inStart) {
                Notice("ShowMsg", "推播註冊失敗 => " + data);
                AppendError("推播註冊失敗");
            } else {
                Debug(" == PushCallback : " + kind);
            }
        } else if (kind == "Error") {
            if (inStart) {
                Notice("ShowMsg", "推播註冊錯誤 =>" + data);
                AppendError("推播註冊錯誤");
            } else {
                Debug(" == PushCallback : " + kind);
            }
        }
    }
    // Success, failure and error alike end the wait: push is not a condition for the start.
    if (inStart) {
        EndWait();
        StartBilling();
    }
}

void ANECore::StartBilling() {
    // With no billing wrapper there is nothing to wait for, and the start ends here.
    if (!g_mBillingAPI) {
        Finish();
        return;
    }
    Wait(Step::Billing, "BillingService建立逾時", [this] { Finish(); });
    g_mBillingAPI->BuildAppBillingService(g_sAndroidBillingKey,
                                          Guarded([this](std::string status, rt::Json) {
                                              if (step_ != Step::Billing) return;
                                              EndWait();
                                              // A failed build goes into the error log only,
                                              // without a notice, and the start still finishes.
                                              if (status == "BuildFail")
                                                  AppendError("BillingService建立失敗");
                                              Finish();
                                          }),
                                          g_sAndroidBillingType);
}

void ANECore::Finish() {
    EndWait();
    // Keeps "Finish" from being sent a second time. The step is set before the callback runs, so
    // code inside it already sees a finished start.
    if (step_ == Step::Finished) return;
    step_ = Step::Finished;
    Debug(" == DoANEStart : Finish");
    if (g_mStartCallbackProc) {
        StartCallback fn = g_mStartCallbackProc;
        fn("Finish", rt::Json::object());
    }
}

// ---- events --------------------------------------------------------------------------------

void ANECore::StartANECoreAPI(EventCallback mCallbackFun) {
    g_mAPICallbackProc = std::move(mCallbackFun);
    // The network wrapper is built in DoANEStart, so monitoring begins only when this is called
    // after it. Called earlier, it just sets the callback.
    if (!g_mNetworkInfoAPI) return;
    g_mNetworkInfoAPI->SetStartMonitor(
        true, Guarded([this](std::string status, rt::Json record) {
            // Any status other than "NetworkChange" is still sent as a network event, but with a
            // null record, so the receiver has to cope with one.
            Event(kEventNetwork, status == "NetworkChange" ? std::move(record) : rt::Json());
        }));
}

// Nothing is queued: an event that comes before StartANECoreAPI or after Dispose is lost, with a
// line as its only trace.
void ANECore::Event(int32_t type, rt::Json record) {
    if (!g_mAPICallbackProc) {
        Debug(" == Event : dropped type " + std::to_string(type));
        return;
    }
    // Copied for the same reason as in Notice: the receiver may replace or clear the member during
    // the call.
    EventCallback fn = g_mAPICallbackProc;
    fn(type, 0, std::move(record));
}

// ---- queries -------------------------------------------------------------------------------

void ANECore::RemoveKeyChainUID() {
    if (!g_mApplicationAPI) return;
    g_mApplicationAPI->RemoveKeyChainData(g_sKeyChainUIDLabel);
    // The entry is read back after the removal, so an empty tail in the notice shows that it is
    // gone. g_sUIDKey keeps its value for the running session.
    Notice("ShowMsg", "鑰匙圈UID已清除 => " +
                          MaskedUID(g_mApplicationAPI->GetKeychainData(g_sKeyChainUIDLabel)));
}

// The answer is split at "&&": "A&&B&&C" gives sIP "A" and sIPVer "B", and the rest is ignored. A
// plain "A" gives sIP "A" and no sIPVer key at all. With no context, an empty answer or an
// exception from the native call, both keys are there and empty.
rt::Json ANECore::GetNetIPInfo(std::string sURL) {
    rt::Json info{{"sIP", ""}, {"sIPVer", ""}};
    try {
        // The context is created on the first query and kept for the next ones until Dispose.
        if (!ipv6_) ipv6_ = rt::NativeBridge::current().createExtensionContext(n::ipv6::kId);
        if (!ipv6_) return info;
        rt::Value answer = ipv6_->call("resolve", {rt::Value(sURL)});
        std::string text = answer.isString() ? answer.toString() : "";
        if (text.empty()) return info;
        size_t cut = text.find("&&");
        info["sIP"] = text.substr(0, cut);
        if (cut == std::string::npos) {
            info.erase("sIPVer");
        } else {
            std::string rest = text.substr(cut + 2);
            // Without a second "&&" find gives npos, and substr then takes the whole rest.
            info["sIPVer"] = rest.substr(0, rest.find("&&"));
        }
    } catch (const std::exception& e) {
        Debug(" == GetNetIPInfo Error : " + std::string(e.what()));
    }
    return info;
}

std::string ANECore::BuildADAPI(rt::Json mObj) {
    // Refused before a wrapper is created, so wrong input leaves g_mADAPI as it was.
    if (!mObj.is_object()) return "InfoError0";
    if (!g_mADAPI) g_mADAPI = std::make_shared<AppsflyAPI>(g_sOS, g_mDebugFun, g_mReportFun);
    std::string status = g_mADAPI->DoInit(mObj);
    // Launch tracing follows only a successful initialisation; the caller gets the status either
    // way.
    if (status == "InitFinish") g_mADAPI->SetTraceAppLaunch(mObj);
    return status;
}

// The argument is accepted for the binding but not used.
std::string ANECore::BuildFirebaseAnalyticsAPI(rt::Json) {
    if (!g_mFirebaseAnalyticsAPI)
        g_mFirebaseAnalyticsAPI =
            std::make_shared<FirebaseAnalyticsAPI>(g_sOS, g_mDebugFun, g_mReportFun);
    std::string status = g_mFirebaseAnalyticsAPI->DoInit();
    if (status == "InitFinish") g_mFirebaseAnalyticsAPI->BuildFirebaseAnalytics();
    return status;
}

void ANECore::RequestSMSAuthorisation() {
    // Nothing in the system reads SMS, so the permission is never asked.
    Debug(" == RequestSMSAuthorisation : not requested");
}

// ---- info and release ----------------------------------------------------------------------

void ANECore::ShowAPIInfo(std::string sLabel) {
    // The label is swapped for the length of the report, so this object's own lines carry sLabel
    // too, and is put back at the end.
    std::string kept = g_sDebugLabel;
    g_sDebugLabel = sLabel;
    Debug(" ========== ANECore Info Start ==========");
    // Raw pointers are enough, as the slots own the wrappers during the loop. Those not built yet
    // are null and skipped.
    NativeAPI* order[] = {g_mDeviceIdAPI.get(),
                          g_mPushNotificationsAPI.get(),
                          g_mLineAPI.get(),
                          g_mNetworkInfoAPI.get(),
                          g_mWebView.get(),
                          g_mApplicationAPI.get(),
                          g_mMessageAPI.get(),
                          g_mAdversAPI.get(),
                          g_mVibrationAPI.get(),
                          g_mDialogAPI.get(),
                          g_mRateAPI.get(),
                          g_mGAnalyticsAPI.get(),
                          g_mFirebaseAnalyticsAPI.get(),
                          g_mFBAPI.get(),
                          g_mBillingAPI.get(),
                          g_mADAPI.get(),
                          g_mBatteryAPI.get(),
                          g_mZipUtilsAPI.get(),
                          g_mVolumeAPI.get(),
                          g_mAppleSignInAPI.get()};
    for (NativeAPI* api : order)
        if (api) api->ShowAPIInfo(sLabel);
    Debug(" ========== ANECore Info End ==========");
    g_sDebugLabel = kept;
}

// Ends the wait and empties the callbacks before touching the wrappers, so whatever these report
// while closing no longer reaches the screen. The first line is written while the caller's debug
// function is still set.
void ANECore::Dispose(std::string sName) {
    Debug(" == Dispose : " + sName);
    EndWait();
    g_mDebugFun = {};
    g_mReportFun = {};
    g_mStartCallbackProc = {};
    g_mAPICallbackProc = {};
    // Dispose is called explicitly because the slots are shared pointers: another holder could
    // keep the wrapper alive after the reset.
    auto drop = [&sName](auto& slot) {
        if (slot) slot->Dispose(sName);
        slot.reset();
    };
    drop(g_mLineAPI);
    drop(g_mNetworkInfoAPI);
    // Only let go here; the object is the one in g_mRuntimeWebViewAPI, disposed of on the next
    // line.
    g_mWebView.reset();
    drop(g_mRuntimeWebViewAPI);
    drop(g_mDeviceIdAPI);
    drop(g_mApplicationAPI);
    drop(g_mPushNotificationsAPI);
    drop(g_mMessageAPI);
    drop(g_mAdversAPI);
    drop(g_mVibrationAPI);
    drop(g_mDialogAPI);
    drop(g_mRateAPI);
    drop(g_mGAnalyticsAPI);
    drop(g_mFirebaseAnalyticsAPI);
    drop(g_mFBAPI);
    drop(g_mAppleSignInAPI);
    drop(g_mBillingAPI);
    drop(g_mADAPI);
    drop(g_mBatteryAPI);
    drop(g_mZipUtilsAPI);
    drop(g_mVolumeAPI);
    // The native contexts go last, after all the wrappers are closed.
    if (core_) core_->dispose();
    if (ipv6_) ipv6_->dispose();
    core_.reset();
    ipv6_.reset();
}

}  // namespace MobileKit
