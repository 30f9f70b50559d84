#include "MobileKit/AppBillingAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

AppBillingAPI::AppBillingAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("AppBillingAPI", n::billing::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void AppBillingAPI::bindMembers(rt::ClassBinder<AppBillingAPI>& b) {
    b.method("BuildAppBillingService", &AppBillingAPI::BuildAppBillingService);
}

void AppBillingAPI::BuildAppBillingService(std::string sKey, std::string sType,
                                           StatusCallback mCallbackFun) {
    auto answer = [this, mCallbackFun](const std::string& status) {
        StopListening(n::billing::kSetupSuccess);
        StopListening(n::billing::kSetupFailed);
        Debug(" == BuildAppBillingService : " + status);
        if (mCallbackFun) mCallbackFun(status, rt::Json());
    };
    if (!Ready("BuildAppBillingService")) return answer("BuildFail");
    Listen(n::billing::kSetupSuccess,
           [answer](const rt::ServiceEvent&) { answer("BuildSuccess"); });
    Listen(n::billing::kSetupFailed, [answer](const rt::ServiceEvent&) { answer("BuildFail"); });
    try {
        CallOrThrow("setup", {rt::Value(sKey), rt::Value(sType)});
    } catch (const std::exception& e) {
        Debug(" == BuildAppBillingService Error : " + std::string(e.what()));
        answer("BuildFail");
    }
}

}  // namespace MobileKit
