#include "MobileKit/FirebaseAnalyticsAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

FirebaseAnalyticsAPI::FirebaseAnalyticsAPI(std::string sOS, DebugFunction mDebugFun,
                                           DebugFunction mReportFun)
    : NativeAPI("FirebaseAnalyticsAPI", rt::native::analytics::kFirebaseId, std::move(sOS),
                std::move(mDebugFun), std::move(mReportFun)) {}

void FirebaseAnalyticsAPI::bindMembers(rt::ClassBinder<FirebaseAnalyticsAPI>& b) {
    b.method("BuildFirebaseAnalytics", &FirebaseAnalyticsAPI::BuildFirebaseAnalytics)
        .method("SendLogEvent", &FirebaseAnalyticsAPI::SendLogEvent);
}

void FirebaseAnalyticsAPI::BuildFirebaseAnalytics() {
    if (!Ready("BuildFirebaseAnalytics")) return;
    g_bBuilt = true;
}

void FirebaseAnalyticsAPI::SendLogEvent(rt::Json mEvent) {
    if (!g_bBuilt || !mEvent.is_object() || !Ready("SendLogEvent")) return;
    Call("logEvent", {rt::Value(mEvent.value("name", std::string())),
                      rt::Value(mEvent.value("params", rt::Json::object()))});
}

}  // namespace MobileKit
