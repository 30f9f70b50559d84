#include "MobileKit/AppsflyAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

AppsflyAPI::AppsflyAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("AppsflyAPI", rt::native::attribution::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void AppsflyAPI::bindMembers(rt::ClassBinder<AppsflyAPI>& b) {
    b.method("SetTraceAppLaunch", &AppsflyAPI::SetTraceAppLaunch)
        .method("SetAppTrack", &AppsflyAPI::SetAppTrack, {rt::Value(), rt::Value(), rt::Value("")});
}

std::string AppsflyAPI::DoInit(rt::Json mObj) {
    if (g_bInit) return "InitFinish";
    if (!mObj.is_object()) return "InitError2";
    if (g_sOS != "ios" && g_sOS != "android") return "InitError0";
    if (!Open() || !Supported()) return "InitError1";
    try {
        CallOrThrow("init", {rt::Value(mObj.value("sAppsflyerKey", std::string())),
                             rt::Value(mObj.value("iOSAppId", std::string()))});
    } catch (const std::exception& e) {
        Debug(" == DoInit Error : " + std::string(e.what()));
        return "InitError1";
    }
    g_bInit = true;
    return "InitFinish";
}

void AppsflyAPI::SetTraceAppLaunch(rt::Json) {
    if (!g_bInit || !Context())
        return Debug(" == SetTraceAppLaunch Error : " + std::string(kNotReady));
    Call("start");
}

void AppsflyAPI::SetAppTrack(std::string sType, rt::Value mObj, std::string sSecondTitle) {
    if (!g_bInit || !Context()) return Debug(" == SetAppTrack Error : " + std::string(kNotReady));
    rt::Json values = rt::Json::object();
    if (!mObj.isNull()) values["af_revenue"] = mObj.toJson();
    if (!sSecondTitle.empty()) values["af_content"] = sSecondTitle;
    Call("trackEvent", {rt::Value(sType), rt::Value(values)});
}

}  // namespace MobileKit
