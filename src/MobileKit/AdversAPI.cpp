/*
 * Plays rewarded videos by placement label and turns the ad service's events into status answers
 * for one stored callback. BuildRewardedVideoIDList supplies the label-to-id map that
 * ShowRewardedVideo reads, so it has to come first. A show first tries an ad already loaded, and
 * otherwise loads one and lets the loaded event open it. The label, the autoplay flag, the
 * callbacks and the load timer belong to one show at a time, and a new show overwrites them.
 * Closing an ad loads the next one for the same label, so the following show may open at once.
 */
#include "MobileKit/AdversAPI.h"

#include <algorithm>
#include <exception>

#include "runtime/kernel/EventLoop.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

AdversAPI::AdversAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("AdversAPI", n::ads::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void AdversAPI::bindMembers(rt::ClassBinder<AdversAPI>& b) {
    b.method("BuildRewardedVideoIDList", &AdversAPI::BuildRewardedVideoIDList)
        .method("SetAndroidTestDevice", &AdversAPI::SetAndroidTestDevice)
        .method("SetAndroidTestDeviceList", &AdversAPI::SetAndroidTestDeviceList)
        .method("ShowRewardedVideo", &AdversAPI::ShowRewardedVideo,
                {rt::Value(), rt::Value(true), rt::Value(), rt::Value(-1.0), rt::Value()});
}

bool AdversAPI::HasRequiredSettings(const rt::Json& settings) const {
    return settings.is_object() && !settings.value("sADMobAppID", std::string()).empty();
}

// A throw from the support check or from init leaves this method; the play services probe has its
// own try, so its failure is logged and the status stays as it was.
std::string AdversAPI::SetUp(const rt::Json& settings) {
    std::string status = "InitError2";
    if (CallOrThrow("isNetworkSupported").toBool()) {
        CallOrThrow("init", {rt::Value(settings.value("sADMobAppID", std::string()))});
        status = "InitFinish";
    }
    // The play services' availability is only reported; the repair dialog is the platform's.
    try {
        auto play = rt::NativeBridge::current().createExtensionContext(n::playservices::kId);
        std::string code = play ? play->call("availability").toString() : "serviceMissing";
        if (code != "success") Debug(" == DoInit : play services " + code);
        if (play) play->dispose();
    } catch (const std::exception& e) {
        Debug(" == DoInit : play services " + std::string(e.what()));
    }
    return status;
}

void AdversAPI::BuildRewardedVideoIDList(rt::Json mObj) {
    g_mIDList = mObj.is_object() ? mObj : rt::Json::object();
}

void AdversAPI::Status(const std::string& status, rt::Json record) {
    Debug(" == ShowRewardedVideo : " + status + " " + g_sLabel);
    if (g_mCallbackProc) {
        // The callback runs from a copy, because it may call ShowRewardedVideo, which replaces the
        // stored function while the old one is still running.
        AdCallback fn = g_mCallbackProc;
        fn(status, g_sLabel, std::move(record));
    }
    if (status == "Rewarded" && g_mCustomCallback) {
        // Emptied before the call, so the custom callback runs at most once per show even if the
        // reward event repeats.
        rt::Callback custom = std::move(g_mCustomCallback);
        g_mCustomCallback = {};
        try {
            custom({});
        } catch (const std::exception& e) {
            Debug(" == ShowRewardedVideo Error : " + std::string(e.what()));
        }
    }
}

void AdversAPI::ClearTimeout() {
    if (g_iTimeoutID && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iTimeoutID);
    g_iTimeoutID = 0;
}

void AdversAPI::Unsubscribe() {
    for (std::string_view type : {n::ads::kLoaded, n::ads::kLoadFailed, n::ads::kOpened,
                                  n::ads::kRewarded, n::ads::kClosed})
        StopListening(type);
}

void AdversAPI::Load() {
    Call("load", {rt::Value(g_mIDList.value(g_sLabel, std::string()))});
}

void AdversAPI::ShowRewardedVideo(std::string sRewardedLabel, bool bAutoplay,
                                  AdCallback mCallbackProc, double iLoadTimeout, rt::Value mObj) {
    g_sLabel = std::move(sRewardedLabel);
    g_bAutoplay = bAutoplay;
    g_mCallbackProc = std::move(mCallbackProc);
    g_bHaveRewardEvent = false;
    g_mCustomCallback = {};
    if (mObj.isObject() && mObj.objectPtr()) {
        rt::Value custom = mObj.objectPtr()->getProperty("mCustomCallback");
        if (custom.isCallback()) g_mCustomCallback = custom.toCallback();
    }
    ClearTimeout();
    if (!g_bInit || !Supported()) return Status("Error", rt::Json{{"sMsg", "不支援或沒初始化"}});
    // The listeners are in place before show and load are called, so an event raised during either
    // call is heard.
    Unsubscribe();
    Listen(n::ads::kLoaded, [this](const rt::ServiceEvent&) {
        ClearTimeout();
        if (g_bAutoplay) {
            // Cleared first, so a second loaded event reports Loaded without opening another
            // video. When show refuses, OpenFail takes the place of Loaded and the show ends.
            g_bAutoplay = false;
            if (!Call("show", {rt::Value(g_mIDList.value(g_sLabel, std::string()))}).toBool()) {
                Unsubscribe();
                Status("OpenFail", rt::Json{{"sMsg", "開啟視頻失敗 ==> 原始訊息 =  錯誤碼 = "}});
                return;
            }
        }
        Status("Loaded");
    });
    Listen(n::ads::kLoadFailed, [this](const rt::ServiceEvent& e) {
        ClearTimeout();
        Unsubscribe();
        Status("Error", rt::Json{{"sMsg", "讀取失敗 => " + std::string(n::ads::kLoadFailed) +
                                              " <> " + e.text("code")}});
    });
    Listen(n::ads::kOpened, [this](const rt::ServiceEvent&) {
        ClearTimeout();
        Status("Opened");
    });
    Listen(n::ads::kRewarded, [this](const rt::ServiceEvent& e) {
        ClearTimeout();
        g_bHaveRewardEvent = true;
        Status("Rewarded",
               rt::Json{{"sRewardType", e.text("type")}, {"iRewardAmount", e.number("amount")}});
    });
    Listen(n::ads::kClosed, [this](const rt::ServiceEvent& e) {
        ClearTimeout();
        Unsubscribe();
        g_bAutoplay = false;
        // Loaded before the caller hears Close, because its callback may start a show with another
        // label and Load reads g_sLabel. The listeners are already gone, so this load reports
        // nothing.
        Load();
        Status("Close", rt::Json{{"sRewardType", ""},
                                 {"iRewardAmount", 0},
                                 {"bHaveRewardEvent", g_bHaveRewardEvent},
                                 {"sMsg", "廣告結束 ==> 原始訊息 = " + e.text("message") +
                                              " 錯誤碼 = " + e.text("code")}});
    });
    // True means a loaded ad is opening: no load and no timer are needed, and the listeners above
    // report the rest.
    if (Call("show", {rt::Value(g_mIDList.value(g_sLabel, std::string()))}).toBool()) return;
    if (!g_mIDList.contains(g_sLabel)) {
        Unsubscribe();
        return Status("Error", rt::Json{{"sMsg", "找不到標籤"}});
    }
    // Seconds become milliseconds, so 2.5 gives 2500; -1 sets no timer.
    if (iLoadTimeout != -1)
        g_iTimeoutID = rt::EventLoop::current().setTimeout(
            [this] {
                g_iTimeoutID = 0;
                Unsubscribe();
                Status("Timeout", rt::Json{{"sMsg", "讀取逾時"}});
            },
            static_cast<int64_t>(iLoadTimeout * 1000.0), this);
    if (!g_aTestDevices.empty() || !g_sTestDevice.empty()) {
        rt::Json ids = rt::Json::array();
        if (g_aTestDevices.empty())
            ids.push_back(g_sTestDevice);
        else
            for (const auto& id : g_aTestDevices) ids.push_back(id);
        Call("setTestDevices", {rt::Value(ids)});
    }
    Load();
}

void AdversAPI::SetAndroidTestDevice(std::string sDeviceSN) {
    g_sTestDevice = std::move(sDeviceSN);
}

void AdversAPI::SetAndroidTestDeviceList(std::vector<std::string> sDeviceSNList) {
    g_aTestDevices = std::move(sDeviceSNList);
    // With the single id A already set, a list of B becomes B, A, since the ad request uses the
    // list alone once it has entries.
    if (!g_sTestDevice.empty() && std::find(g_aTestDevices.begin(), g_aTestDevices.end(),
                                            g_sTestDevice) == g_aTestDevices.end())
        g_aTestDevices.push_back(g_sTestDevice);
}

void AdversAPI::Release() {
    // The listeners and the timer capture this, so they go before the object can.
    ClearTimeout();
    Unsubscribe();
    g_mCallbackProc = {};
    g_mCustomCallback = {};
}

}  // namespace MobileKit
