#include "MobileKit/ApplicationAPI.h"

#include <cmath>

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace {

const char* DisplayMode(int32_t i) {
    switch (i) {
        case 0:
            return "normal";
        case 1:
            return "fullscreen";
        case 2:
            return "immersive";
        default:
            return nullptr;
    }
}

const char* CutoutMode(int32_t i) {
    switch (i) {
        case 0:
            return "cutout_default";
        case 1:
            return "cutout_never";
        case 2:
            return "cutout_short_edges";
        default:
            return nullptr;
    }
}

// The hide-navigation bit of Android's system-UI visibility flags.
constexpr int64_t kHideNavigation = 2;

}  // namespace

ApplicationAPI::ApplicationAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("ApplicationAPI", rt::native::application::kId, std::move(sOS),
                std::move(mDebugFun), std::move(mReportFun)) {}

void ApplicationAPI::bindMembers(rt::ClassBinder<ApplicationAPI>& b) {
    b.method("GetDeviceInfo", &ApplicationAPI::GetDeviceInfo)
        .method("GetOSInfo", &ApplicationAPI::GetOSInfo)
        .method("GetDeviceID", &ApplicationAPI::GetDeviceID, {rt::Value(int64_t{0})})
        .method("GetKeychainData", &ApplicationAPI::GetKeychainData)
        .method("SetKeyChainData", &ApplicationAPI::SetKeyChainData)
        .method("RemoveKeyChainData", &ApplicationAPI::RemoveKeyChainData)
        .method("SetStageAndDisplayMode", &ApplicationAPI::SetStageAndDisplayMode,
                {rt::Value(), rt::Value(int64_t{2}), rt::Value(int64_t{1})})
        .method("SetSoftKeyboardProcess", &ApplicationAPI::SetSoftKeyboardProcess,
                {rt::Value(), rt::Value(), rt::Value(), rt::Value(0.3)})
        .method("GetSoftKeyboardInfo", &ApplicationAPI::GetSoftKeyboardInfo)
        .method("ForceShowSoftKeyboard", &ApplicationAPI::ForceShowSoftKeyboard)
        .method("SetStatusBar", &ApplicationAPI::SetStatusBar)
        .method("CanOpenUrl", &ApplicationAPI::CanOpenUrl);
}

rt::Json ApplicationAPI::Record(std::string_view op, std::string_view function,
                               std::initializer_list<std::string_view> shown) {
    if (!Ready(op)) return rt::Json();
    rt::Json record = Call(function).toJson();
    if (!record.is_object()) return rt::Json();
    // Only the record's own fields are written; anything else the device adds stays unwritten.
    for (std::string_view key : shown) {
        auto it = record.find(key);
        if (it != record.end())
            Debug(" == " + std::string(op) + " : " + std::string(key) + " = " + it->dump());
    }
    return record;
}

rt::Json ApplicationAPI::GetDeviceInfo() {
    return Record("GetDeviceInfo", "getDeviceInfo",
                  {"sName", "sBrand", "sManufacturer", "sDevice", "sModel", "sProduct",
                   "iYearClass", "sPhone", "iDensityDpi", "iScreenHeight", "iScreenWidth",
                   "iXdpi", "iYdpi"});
}

rt::Json ApplicationAPI::GetOSInfo() {
    return Record("GetOSInfo", "getOSInfo", {"sName", "sType", "sVersion", "iAPILevel"});
}

std::string ApplicationAPI::GetDeviceID(int32_t iMode) {
    if (!Ready("GetDeviceID")) return "";
    Debug(" == GetDeviceID : mode " + std::to_string(iMode));
    rt::Value id = Call("getDeviceId", {rt::Value(int64_t{iMode})});
    return id.isString() ? id.toString() : "";
}

bool ApplicationAPI::KeychainReady(std::string_view op) {
    if (!Ready(op, "ios")) return false;
    if (Call("isKeychainSupported").toBool()) return true;
    Debug(" == " + std::string(op) + " Error : " + std::string(kNotReady));
    return false;
}

std::string ApplicationAPI::GetKeychainData(std::string sLabel) {
    if (!KeychainReady("GetKeychainData")) return "";
    rt::Value v = Call("getKeychain", {rt::Value(sLabel)});
    return v.isString() ? v.toString() : "";
}

void ApplicationAPI::SetKeyChainData(std::string sLabel, std::string sData) {
    if (!KeychainReady("SetKeyChainData")) return;
    Call("setKeychain", {rt::Value(sLabel), rt::Value(sData)});
}

void ApplicationAPI::RemoveKeyChainData(std::string sLabel) {
    if (!KeychainReady("RemoveKeyChainData")) return;
    Call("removeKeychain", {rt::Value(sLabel)});
}

void ApplicationAPI::SetStageAndDisplayMode(rt::Value mStageInstance, int32_t iDisplayMode,
                                            int32_t iLayoutMode) {
    if (!Ready("SetStageAndDisplayMode")) return;
    if (!mStageInstance.isNull()) Call("setStage");
    const char* display = DisplayMode(iDisplayMode);
    const char* cutout = CutoutMode(iLayoutMode);
    if (!display || !cutout) {
        Debug(" == SetStageAndDisplayMode : no mode " + std::to_string(iDisplayMode) + "/" +
              std::to_string(iLayoutMode));
        return;
    }
    Call("setDisplayMode", {rt::Value(display), rt::Value(cutout)});
}

void ApplicationAPI::SetSoftKeyboardProcess(bool bEnable, KeyboardCallback mCallbackProc,
                                            rt::Json mObj, double iCallbackDelayTime) {
    rt::EventLoop& loop = rt::EventLoop::current();
    if (g_iReportKeyboardTimeID) loop.clearTimeout(g_iReportKeyboardTimeID);
    g_iReportKeyboardTimeID = 0;
    if (!Ready("SetSoftKeyboardProcess")) return;
    if (bEnable) {
        if (g_bFirstCallKeyboard) {
            Call("setDisplayMode", {rt::Value("immersive"), rt::Value("cutout_never")});
            g_bFirstCallKeyboard = false;
        }
        int64_t flags = Call("getSystemUiVisibility").toInt();
        Call("setSystemUiVisibility", {rt::Value(flags & ~kHideNavigation)});
    } else {
        Call("setDisplayMode", {rt::Value("immersive"), rt::Value("")});
    }
    if (!mCallbackProc) return;
    auto delay = static_cast<int64_t>(std::llround(iCallbackDelayTime * 1000.0));
    g_iReportKeyboardTimeID = loop.setTimeout(
        [this, bEnable, mCallbackProc, mObj] {
            g_iReportKeyboardTimeID = 0;
            GetSoftKeyboardInfo(bEnable, mCallbackProc, mObj);
        },
        delay, this);
}

void ApplicationAPI::GetSoftKeyboardInfo(bool bEnable, KeyboardCallback mCallbackProc,
                                         rt::Json mDataObj) {
    if (g_iReportKeyboardTimeID) rt::EventLoop::current().clearTimeout(g_iReportKeyboardTimeID);
    g_iReportKeyboardTimeID = 0;
    rt::Json record = mDataObj.is_object() ? mDataObj : rt::Json::object();
    rt::Json keyboard = Supported() ? Call("getKeyboardInfo").toJson() : rt::Json();
    record["bEnable"] = bEnable;
    record["iKeyboardY"] = keyboard.is_object() ? keyboard.value("y", 0.0) : 0.0;
    record["iKeyboardH"] = keyboard.is_object() ? keyboard.value("height", 0.0) : 0.0;
    record["iKeyboardRect"] =
        keyboard.is_object() ? keyboard.value("rect", rt::Json::array()) : rt::Json::array();
    if (mCallbackProc) mCallbackProc(record);
}

void ApplicationAPI::ForceShowSoftKeyboard() {
    if (!Ready("ForceShowSoftKeyboard", "android")) return;
    Call("showSoftKeyboard");
}

void ApplicationAPI::SetStatusBar(bool bShow) {
    if (!Ready("SetStatusBar", "ios")) return;
    Call("setStatusBarStyle", {rt::Value(int64_t{bShow ? 1 : 0})});
    Call("setStatusBarHidden", {rt::Value(bShow)});
}

bool ApplicationAPI::CanOpenUrl(std::string sURL) {
    if (!Ready("CanOpenUrl")) return false;
    return Call("canOpenUrl", {rt::Value(sURL)}).toBool();
}

void ApplicationAPI::Release() {
    if (g_iReportKeyboardTimeID && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iReportKeyboardTimeID);
    g_iReportKeyboardTimeID = 0;
}

}  // namespace MobileKit
