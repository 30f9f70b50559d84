#include "MobileKit/AppsflyAPI.h"

#include <exception>

#include "BasicClient/GameOperation.h"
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
    std::string currency = mObj.value("sCurrency", std::string());
    if (!currency.empty()) g_sCurrency = currency;
    g_sContentId = mObj.value("sContentId", std::string());
    try {
        CallOrThrow("init", {rt::Value(mObj.value("sAppsflyerKey", std::string())),
                             rt::Value(g_sOS == "ios" ? mObj.value("iOSAppId", std::string())
                                                      : std::string())});
    } catch (const std::exception& e) {
        Debug(" == DoInit Error : " + std::string(e.what()));
        return "InitError1";
    }
    g_bInit = true;
    return "InitFinish";
}

namespace {

const char* EventName(const std::string& type) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"LoginScreen", "login_screen"},
        {"OpenAPP", "open_app"},
        {"LanguageInfo", "language_info"},
        {"LanguageInfoClear", "language_info_clear"},
        {"QuickLogin", "login_quick"},
        {"FBLogin", "login_fb"},
        {"OrbLogin", "login_orb"},
        {"QuickLoginGameList", "gamelist_quick"},
        {"FBLoginGameList", "gamelist_fb"},
        {"OrbLoginGameList", "gamelist_orb"},
        {"LineLoginGameList", "gamelist_line"},
        {"OrbLoginContinuous_2", "continuous_login_2days"},
        {"OrbLoginContinuous_7", "continuous_login_7days"},
    };
    for (const auto& [from, to] : kNames)
        if (type == from) return to;
    return nullptr;
}

}  // namespace

std::pair<std::string, rt::Json> AppsflyAPI::MakeEvent(const std::string& sType,
                                                       const rt::Value& mObj,
                                                       const std::string& sSecondTitle) const {
    if (sType == "appsFlyerTest" || sType == "NSKToolTest") {
        std::string stamp = bc::GameOperation::GetNowDateTime(3, {"_", "_", "_"});
        std::string prefix = sType == "appsFlyerTest" ? "apps_flyer_test_" : "NSK_tool_test_";
        return {prefix + stamp, rt::Json{{"amount", 10}, {"FTDLevel", "-"}}};
    }
    rt::Json record{{"platform", g_sOS}, {"type", "no type"}};
    if (mObj.isNull()) {
        const char* name = EventName(sType);
        record["type"] = name ? std::string(name) : sType;
        return {record["type"].get<std::string>(), record};
    }
    if (sType == "store_pay") {
        record["af_content_id"] = g_sContentId;
        record["af_content_type"] = "category_a";
        record["af_revenue"] = mObj.toJson();
        record["af_currency"] = g_sCurrency;
        return {"af_purchase", record};
    }
    record["type"] = sType + "_" + sSecondTitle;
    return {record["type"].get<std::string>(), record};
}

void AppsflyAPI::SetTraceAppLaunch(rt::Json mObj) {
    if (!g_bInit || !Context() || !mObj.is_object() || (g_sOS != "ios" && g_sOS != "android"))
        return Debug(" == SetTraceAppLaunch Error : " + std::string(kNotReady));
    Call("start", {rt::Value(mObj.value("sAppsflyerKey", std::string())),
                   rt::Value(g_sOS == "ios" ? mObj.value("iOSAppId", std::string()) : "")});
}

void AppsflyAPI::SetAppTrack(std::string sType, rt::Value mObj, std::string sSecondTitle) {
    if (!g_bInit || !Context() || (g_sOS != "ios" && g_sOS != "android"))
        return Debug(" == SetAppTrack Error : " + std::string(kNotReady));
    try {
        auto [name, value] = MakeEvent(sType, mObj, sSecondTitle);
        Debug(" == SetAppTrack : " + name);
        CallOrThrow("trackEvent", {rt::Value(name), rt::Value(value.dump())});
    } catch (const std::exception& e) {
        Debug(" == SetAppTrack Error : " + sType + " " + e.what());
    }
}

}  // namespace MobileKit
