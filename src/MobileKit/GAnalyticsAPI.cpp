/*
 * Sends screen and event hits through the native service. BuildGAnalyticsTracker keeps the
 * tracking id, and a non-empty id is what the senders take as proof that a tracker exists. Each
 * sender checks Ready, then the id, then makes one native call.
 */
#include "MobileKit/GAnalyticsAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace {
// The value that means "no value" in an event hit.
constexpr double kNoValue = -9999;
}  // namespace

GAnalyticsAPI::GAnalyticsAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("GAnalyticsAPI", rt::native::analytics::kGoogleId, std::move(sOS),
                std::move(mDebugFun), std::move(mReportFun), "Proc") {}

// These defaults repeat the ones in the header: bound calls use these and C++ calls use those, so
// change both together.
void GAnalyticsAPI::bindMembers(rt::ClassBinder<GAnalyticsAPI>& b) {
    b.method("BuildGAnalyticsTracker", &GAnalyticsAPI::BuildGAnalyticsTracker,
             {rt::Value(), rt::Value("0.0.0")})
        .method("SendScreenTrace", &GAnalyticsAPI::SendScreenTrace)
        .method("SendEventTrace", &GAnalyticsAPI::SendEventTrace,
                {rt::Value(), rt::Value("user"), rt::Value(kNoValue)})
        .method("SendViewAndAction", &GAnalyticsAPI::SendViewAndAction,
                {rt::Value(), rt::Value(), rt::Value("user"), rt::Value(kNoValue)});
}

void GAnalyticsAPI::BuildGAnalyticsTracker(std::string sTrackingId, std::string) {
    if (!Ready("BuildGAnalyticsTracker")) return;
    // A later call replaces the id, and an empty one stops the senders again.
    g_sTrackingId = std::move(sTrackingId);
}

void GAnalyticsAPI::SendScreenTrace(std::string sScreenName) {
    if (!Ready("SendScreenTrace")) return;
    if (g_sTrackingId.empty()) return Debug(" == SendScreenTrace Error : no tracker");
    Call("trackScreen", {rt::Value(sScreenName)});
}

void GAnalyticsAPI::SendEventTrace(std::string sAction, std::string sCategory, double iValue) {
    if (!Ready("SendEventTrace")) return;
    if (g_sTrackingId.empty()) return Debug(" == SendEventTrace Error : no tracker");
    // The native call takes the category before the action, the reverse of this method. With the
    // defaults, action "open" is sent as "user", "open", "" and an empty value; an iValue of 0 is
    // a real value and is sent as 0.
    Call("trackEvent", {rt::Value(sCategory), rt::Value(sAction), rt::Value(""),
                        iValue == kNoValue ? rt::Value() : rt::Value(iValue)});
}

void GAnalyticsAPI::SendViewAndAction(std::string sScreenName, std::string sAction,
                                      std::string sCategory, double iValue) {
    // Each half makes its own checks, so without a tracker both write a debug line.
    SendScreenTrace(std::move(sScreenName));
    SendEventTrace(std::move(sAction), std::move(sCategory), iValue);
}

}  // namespace MobileKit
