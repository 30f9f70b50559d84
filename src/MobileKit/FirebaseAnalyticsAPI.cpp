/*
 * Passes analytics calls to the native service by operation name. BuildFirebaseAnalytics asks the
 * service to start its app and keeps the answer in g_bBuilt; the sending methods go through
 * Sendable, which wants both Ready and that flag. A call made before the build is dropped, not
 * queued, so callers must build first.
 */
#include "MobileKit/FirebaseAnalyticsAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

FirebaseAnalyticsAPI::FirebaseAnalyticsAPI(std::string sOS, DebugFunction mDebugFun,
                                           DebugFunction mReportFun)
    : NativeAPI("FirebaseAnalyticsAPI", rt::native::analytics::kFirebaseId, std::move(sOS),
                std::move(mDebugFun), std::move(mReportFun)) {}

void FirebaseAnalyticsAPI::bindMembers(rt::ClassBinder<FirebaseAnalyticsAPI>& b) {
    b.method("BuildFirebaseAnalytics", &FirebaseAnalyticsAPI::BuildFirebaseAnalytics)
        .method("SendLogEvent", &FirebaseAnalyticsAPI::SendLogEvent)
        .method("SetUserID", &FirebaseAnalyticsAPI::SetUserID)
        .method("SetUserProperty", &FirebaseAnalyticsAPI::SetUserProperty);
}

void FirebaseAnalyticsAPI::BuildFirebaseAnalytics() {
    if (!Ready("BuildFirebaseAnalytics")) return;
    // The built flag follows the app's answer, so a failed start sends nothing until a later one.
    g_bBuilt = Call("initApp").toBool();
    if (g_bBuilt) return;
    // The options are read only to explain the failure; an answer that is empty or not a string
    // prints as "none".
    const rt::Value options = Call("getOptions");
    Debug(" == BuildFirebaseAnalytics Error : options = " +
          (options.isString() && !options.toString().empty() ? options.toString()
                                                             : std::string("none")));
}

void FirebaseAnalyticsAPI::SendLogEvent(rt::Json mEvent) {
    // An event that is not an object is dropped without a debug line, because value() below throws
    // on other JSON types. A missing "name" goes out as an empty string and missing "params" as
    // {}.
    if (!Sendable("SendLogEvent") || !mEvent.is_object()) return;
    Call("logEvent", {rt::Value(mEvent.value("name", std::string())),
                      rt::Value(mEvent.value("params", rt::Json::object()))});
}

void FirebaseAnalyticsAPI::SetUserID(std::string sUserID) {
    if (!Sendable("SetUserID")) return;
    Call("setUserId", {rt::Value(sUserID)});
}

void FirebaseAnalyticsAPI::SetUserProperty(std::string sName, std::string sValue) {
    if (!Sendable("SetUserProperty")) return;
    Call("setUserProperty", {rt::Value(sName), rt::Value(sValue)});
}

// Ready is asked first, so the "not built" line appears only when the service itself is ready.
bool FirebaseAnalyticsAPI::Sendable(std::string_view op) {
    if (!Ready(op)) return false;
    if (g_bBuilt) return true;
    Debug(" == " + std::string(op) + " Error : analytics app not built");
    return false;
}

}  // namespace MobileKit
