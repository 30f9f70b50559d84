// The owner of every native-service wrapper. The shell creates one, initialises the platform's
// native-service core through it, runs its pre-execution and its start chain, and on the start's
// one "Finish" takes the wrapper references from its public fields; from then on it hears the
// device's network, push and mute-switch events through the event callback. It also keeps what
// the start found out: the device UID, the push token, the error log and the web-view mode.
// It is not itself the wrapper of one service, and it shows nothing.
#pragma once

#include <memory>
#include <string>

#include "MobileKit/AdversAPI.h"
#include "MobileKit/AppBillingAPI.h"
#include "MobileKit/AppleSignInAPI.h"
#include "MobileKit/ApplicationAPI.h"
#include "MobileKit/ApplicationRaterAPI.h"
#include "MobileKit/AppsflyAPI.h"
#include "MobileKit/BatteryAPI.h"
#include "MobileKit/DeviceIdAPI.h"
#include "MobileKit/DialogAPI.h"
#include "MobileKit/FBAPI.h"
#include "MobileKit/FirebaseAnalyticsAPI.h"
#include "MobileKit/GAnalyticsAPI.h"
#include "MobileKit/LineAPI.h"
#include "MobileKit/MessageAPI.h"
#include "MobileKit/NetworkInfoAPI.h"
#include "MobileKit/PushNotificationsAPI.h"
#include "MobileKit/RuntimeWebViewAPI.h"
#include "MobileKit/VibrationAPI.h"
#include "MobileKit/VolumeAPI.h"
#include "MobileKit/ZipUtilsAPI.h"
#include "runtime/kernel/EventLoop.h"

namespace MobileKit {

class ANECore : public rt::Object {
    RT_OBJECT(ANECore, rt::Object)

public:
    using DebugFunction = NativeAPI::DebugFunction;
    using StartCallback = std::function<void(std::string, rt::Json)>;
    using EventCallback = std::function<void(int32_t, int32_t, rt::Json)>;

    // Every wait of the start chain ends after this long on the loop's clock.
    static constexpr int64_t kStartWaitMs = 10000;
    // Event types of the event callback. The last one is ours: the push token changed after the
    // start, so the lobby may send the registration again (read GetPNRegisterID).
    static constexpr int32_t kEventNetwork = 0;
    static constexpr int32_t kEventNotification = 1;
    static constexpr int32_t kEventMuteSwitch = 2;
    static constexpr int32_t kEventPushTokenChanged = 3;

    // ---- lifecycle -----------------------------------------------------------------------
    // mObj may hold sLangMode ("TH" by default), which chooses the keychain label.
    explicit ANECore(std::string sOS, DebugFunction mDebugFun = {}, DebugFunction mReportFun = {},
                     rt::Json mObj = rt::Json());
    ~ANECore() override;
    static void bindMembers(rt::ClassBinder<ANECore>& b);

    // "InitFinish" or "InitError"; reads the services' ids from mObj.
    std::string DoInit(rt::Json mObj = rt::Json());
    void DoANEPreExecution();
    void DoANEStart(StartCallback mCallbackFun);
    void DoANEStartForPC(StartCallback mCallbackFun);
    void StartANECoreAPI(EventCallback mCallbackFun);
    void ShowAPIInfo(std::string sLabel = "Test Debug");
    void Dispose(std::string sName);

    // ---- what the start found out --------------------------------------------------------
    std::string GetDeviceUID() const { return g_sUIDKey; }
    void RemoveKeyChainUID();
    std::string GetPNRegisterID() const { return g_sPNRegisterID; }
    std::string GetWebViewMode() const { return g_sWebViewMode; }
    std::string GetErrorLog() const { return g_sANECoreErrorLog; }
    rt::Json GetNetIPInfo(std::string sURL);

    // ---- wrappers made on demand ---------------------------------------------------------
    void CheckPNAuthorization();
    // "InfoError0" without a record; else the attribution wrapper's init status.
    std::string BuildADAPI(rt::Json mObj = rt::Json());
    std::string BuildFirebaseAnalyticsAPI(rt::Json mObj = rt::Json());
    void RequestSMSAuthorisation();

    // ---- the wrappers (read by name) -----------------------------------------------------
    std::shared_ptr<LineAPI> g_mLineAPI;
    std::shared_ptr<NetworkInfoAPI> g_mNetworkInfoAPI;
    std::shared_ptr<RuntimeWebViewAPI> g_mWebView;
    std::shared_ptr<ApplicationAPI> g_mApplicationAPI;
    std::shared_ptr<MessageAPI> g_mMessageAPI;
    std::shared_ptr<AdversAPI> g_mAdversAPI;
    std::shared_ptr<VibrationAPI> g_mVibrationAPI;
    std::shared_ptr<DialogAPI> g_mDialogAPI;
    std::shared_ptr<ApplicationRaterAPI> g_mRateAPI;
    std::shared_ptr<GAnalyticsAPI> g_mGAnalyticsAPI;
    std::shared_ptr<FirebaseAnalyticsAPI> g_mFirebaseAnalyticsAPI;
    std::shared_ptr<FBAPI> g_mFBAPI;
    std::shared_ptr<AppBillingAPI> g_mBillingAPI;
    std::shared_ptr<AppsflyAPI> g_mADAPI;
    std::shared_ptr<BatteryAPI> g_mBatteryAPI;
    std::shared_ptr<ZipUtilsAPI> g_mZipUtilsAPI;
    std::shared_ptr<VolumeAPI> g_mVolumeAPI;
    std::shared_ptr<AppleSignInAPI> g_mAppleSignInAPI;

private:
    enum class Step { Idle, Identity, Line, Push, Billing, Finished };

    template <class T>
    bool Build(std::shared_ptr<T>& slot, std::string_view failureText, const rt::Json& settings,
               bool notice);
    void Debug(std::string_view text) const;
    void Notice(const std::string& status, const std::string& msg);
    void AppendError(std::string_view text);
    void Wait(Step step, std::string timeoutText, std::function<void()> next);
    void EndWait();
    void Event(int32_t type, rt::Json record);

    // the chain
    void ChooseUID();
    void OnIdentifier(std::string answer);
    void StoreUID(std::string uid);
    void StartLine();
    void OnLine(const std::string& status);
    void OnPush(const std::string& status, const rt::Json& record);
    void StartBilling();
    void Finish();

    std::string g_sOS;
    DebugFunction g_mDebugFun;
    DebugFunction g_mReportFun;
    std::string g_sDebugLabel = "Test Debug";
    std::string g_sKeyChainUIDLabel;
    std::string g_sUIDKey;
    int32_t g_iUIDModeForiOS = 0;
    std::string g_sPNRegisterID;
    std::string g_sGCMNumber, g_sADMobAppID, g_sFacebookAppID, g_sLineChannelID;
    std::string g_sAndroidBillingKey;
    std::string g_sAndroidBillingType;
    bool g_bPushNotificationSupport = true;
    bool g_bCoreInit = false;
    std::string g_sWebViewMode;
    std::string g_sANECoreErrorLog;
    StartCallback g_mStartCallbackProc;
    EventCallback g_mAPICallbackProc;

    std::shared_ptr<RuntimeWebViewAPI> g_mRuntimeWebViewAPI;
    std::shared_ptr<DeviceIdAPI> g_mDeviceIdAPI;
    std::shared_ptr<PushNotificationsAPI> g_mPushNotificationsAPI;
    std::shared_ptr<rt::ExtensionContext> core_;
    std::shared_ptr<rt::ExtensionContext> ipv6_;

    Step step_ = Step::Idle;
    // Held weakly by every callback handed to a wrapper: the shell keeps its own references to
    // the wrappers, so one may answer after this owner is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>('\0');
    template <class F>
    auto Guarded(F fn) {
        return [alive = std::weak_ptr<char>(alive_), fn = std::move(fn)](auto&&... args) {
            if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    rt::EventLoop::TimerId waitTimer_ = 0;
};

}  // namespace MobileKit
