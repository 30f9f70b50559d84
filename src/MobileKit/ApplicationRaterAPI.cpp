#include "MobileKit/ApplicationRaterAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

ApplicationRaterAPI::ApplicationRaterAPI(std::string sOS, DebugFunction mDebugFun,
                                         DebugFunction mReportFun)
    : NativeAPI("ApplicationRaterAPI", rt::native::rater::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void ApplicationRaterAPI::bindMembers(rt::ClassBinder<ApplicationRaterAPI>& b) {
    b.method("BuildRateDialog", &ApplicationRaterAPI::BuildRateDialog, {rt::Value(), rt::Value()})
        .method("ShowRatingDialog", &ApplicationRaterAPI::ShowRatingDialog)
        .method("IncrementEventCounter", &ApplicationRaterAPI::IncrementEventCounter)
        .method("IncrementLaunchCounter", &ApplicationRaterAPI::IncrementLaunchCounter)
        .method("ResetRateDialog", &ApplicationRaterAPI::ResetRateDialog)
        .method("AreRatingConditionsMet", &ApplicationRaterAPI::AreRatingConditionsMet)
        .method("GuideToStoreRate", &ApplicationRaterAPI::GuideToStoreRate)
        .method("DoAppleReview", &ApplicationRaterAPI::DoAppleReview);
    b.field("g_sInstallerStore", &ApplicationRaterAPI::g_sInstallerStore);
}

std::string ApplicationRaterAPI::SetUp(const rt::Json&) {
    rt::Value store = CallOrThrow("getInstallerStore");
    g_sInstallerStore = store.isString() ? store.toString() : "";
    return "InitFinish";
}

bool ApplicationRaterAPI::Usable(std::string_view op) {
    if (!Ready(op)) return false;
    if (!g_bNeverShow) return true;
    Debug(" == " + std::string(op) + " : never shown");
    return false;
}

void ApplicationRaterAPI::BuildRateDialog(rt::Json mObj, AnswerCallback mCallbackProc) {
    if (!mObj.is_object() || !Ready("BuildRateDialog")) return;
    g_mCallbackProc = std::move(mCallbackProc);
    rt::Json config = rt::Json::object();
    if (g_sOS == "ios") {
        std::string id = mObj.value("sIOSAppID", std::string());
        g_bNeverShow = id.empty();
        config["platform"] = "iOS";
        config["appId"] = id;
    } else {
        config["platform"] = "Android";
        config["appId"] = mObj.value("sAndriodBandleID", std::string());
    }
    if (g_bNeverShow) return Debug(" == BuildRateDialog : no App Store id, never shown");
    config["minLaunches"] = mObj.value("iMinLaunchesTilPrompt", 3);
    config["minEvents"] = mObj.value("iMinEventsTilPrompt", -1);
    config["minDays"] = mObj.value("iMinDaysTilPrompt", -1);
    config["coolDownDays"] = mObj.value("iCoolDownDays", 1);
    config["autoPrompt"] = mObj.value("bAutoPrompt", false);
    if (mObj.contains("sTitle"))
        for (const char* key :
             {"sTitle", "sMsg", "sRateNowLabel", "sDeclineLabel", "sNeverAgainlabel"})
            config[key] = mObj.value(key, rt::Json());
    Call("configure", {rt::Value(config)});
    auto answer = [this](int32_t type, int32_t index) {
        if (g_mCallbackProc) g_mCallbackProc(type, index);
    };
    Listen(rt::native::rater::kPromptShown, [answer](const rt::ServiceEvent&) { answer(0, 0); });
    Listen(rt::native::rater::kPromptClosed, [answer](const rt::ServiceEvent& e) {
        std::string result = e.text("result");
        if (result == "rated")
            answer(1, 0);
        else if (result == "later")
            answer(1, 1);
        else if (result == "declined")
            answer(1, 2);
        else
            answer(0, 1);
    });
}

void ApplicationRaterAPI::ShowRatingDialog() {
    if (!Usable("ShowRatingDialog")) return;
    Call("showRatingPrompt");
}

void ApplicationRaterAPI::IncrementEventCounter() {
    if (!Usable("IncrementEventCounter")) return;
    Call("incrementEventCounter");
}

void ApplicationRaterAPI::IncrementLaunchCounter() {
    if (!Usable("IncrementLaunchCounter")) return;
    Call("incrementLaunchCounter");
}

void ApplicationRaterAPI::ResetRateDialog() {
    if (!Ready("ResetRateDialog")) return;
    Call("reset", {rt::Value(true)});
}

bool ApplicationRaterAPI::AreRatingConditionsMet() {
    if (!Ready("AreRatingConditionsMet")) return false;
    return Call("areConditionsMet").toBool();
}

void ApplicationRaterAPI::GuideToStoreRate() {
    if (!Ready("GuideToStoreRate")) return;
    Call("openStorePage");
}

void ApplicationRaterAPI::DoAppleReview() {
    if (!Ready("DoAppleReview")) return;
    if (!Call("isReviewSupported").toBool())
        return Debug(" == DoAppleReview Error : review not supported");
    Call("requestReview");
}

void ApplicationRaterAPI::Release() {
    g_mCallbackProc = {};
}

}  // namespace MobileKit
