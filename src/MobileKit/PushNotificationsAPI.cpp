/*
 * Drives the native push service through calls named by string and turns its events into records
 * for one stored callback. SetUp sends the service options; CheckAuthorization then keeps the
 * callback, installs the listeners and reads the permission status, which leads to registering,
 * asking for permission or reporting a failure. OnAuthorisationChanged reads the status again when
 * permission changes. Registration outcomes leave through Register and arriving notifications
 * through Notify, until Release empties the callback.
 */
#include "MobileKit/PushNotificationsAPI.h"

#include <exception>

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

PushNotificationsAPI::PushNotificationsAPI(std::string sOS, DebugFunction mDebugFun,
                                           DebugFunction mReportFun)
    : NativeAPI("PushNotificationsAPI", n::push::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void PushNotificationsAPI::bindMembers(rt::ClassBinder<PushNotificationsAPI>& b) {
    b.method("CheckAuthorization", &PushNotificationsAPI::CheckAuthorization)
        .method("GetPNRegisterKey", &PushNotificationsAPI::GetPNRegisterKey);
    b.field("g_sServiceType", &PushNotificationsAPI::g_sServiceType);
}

// The settings argument is ignored: the service type depends on g_sOS alone, "fcm" for "android"
// and "default" for anything else.
std::string PushNotificationsAPI::SetUp(const rt::Json&) {
    g_sServiceType = g_sOS == "android" ? "fcm" : "default";
    rt::Json options{{"serviceType", g_sServiceType}, {"showInForeground", true}};
    if (g_sOS == "android")
        options["channel"] = rt::Json{{"id", "default_channel_id"},
                                      {"name", "channel"},
                                      {"importance", 2},
                                      {"vibration", false}};
    // The call's result is not looked at, so "InitFinish" means only that this call returned
    // normally.
    CallOrThrow("setup", {rt::Value(options)});
    return "InitFinish";
}

// The debug line carries the status but not the data, which is the device token for "Success" and
// "Change".
void PushNotificationsAPI::Register(const std::string& status, const std::string& data) {
    Debug(" == Register : " + status);
    if (g_mCallbackProc)
        g_mCallbackProc("Register", rt::Json{{"sStatus", status}, {"sData", data}});
}

void PushNotificationsAPI::CheckAuthorization(StatusCallback mCallbackProc) {
    // The refusal goes straight to the callback passed in, without storing it, so one kept from an
    // earlier run stays in place.
    if (!g_bInit || !Supported()) {
        Debug(" == CheckAuthorization Error : " + std::string(kNotReady));
        if (mCallbackProc)
            mCallbackProc("Register", rt::Json{{"sStatus", "Error"}, {"sData", kNotReady}});
        return;
    }
    // Stored before anything else because Register and Notify deliver only through this member,
    // and a denied status is reported before this method returns.
    g_mCallbackProc = std::move(mCallbackProc);
    Listen(n::push::kAuthorisationChanged,
           [this](const rt::ServiceEvent&) { OnAuthorisationChanged(); });
    // Wraps a handler so that a std::exception, including one thrown by the callback, ends as a
    // debug line instead of leaving through the event dispatch.
    auto guarded = [this](const char* where, std::function<void(const rt::ServiceEvent&)> fn) {
        return [this, where, fn = std::move(fn)](const rt::ServiceEvent& e) {
            try {
                fn(e);
            } catch (const std::exception& err) {
                Debug(" == " + std::string(where) + " Error : " + err.what());
            }
        };
    };
    Listen(n::push::kRegisterSuccess, guarded("RegisterSuccess", [this](const rt::ServiceEvent& e) {
               Register("Success", e.text("token"));
           }));
    Listen(n::push::kTokenChanged, guarded("TokenChanged", [this](const rt::ServiceEvent& e) {
               Register("Change", e.text("token"));
           }));
    Listen(n::push::kRegisterFailed, guarded("RegisterFailed", [this](const rt::ServiceEvent&) {
               Register("Fail", "Fail Event");
           }));
    Listen(n::push::kRegisterError, guarded("RegisterError", [this](const rt::ServiceEvent& e) {
               Register("Error", e.text("message"));
           }));
    Listen(n::push::kNotification, guarded("Notification", [this](const rt::ServiceEvent& e) {
               Notify(e, e.text("type") == "action" ? "Action" : "Notification");
           }));
    // Read after the listeners are set, so an event caused by the calls below finds its handler.
    std::string status = Call("getAuthorisationStatus").toString();
    Debug(" == CheckAuthorization : " + status);
    if (status == n::authorisation::kAuthorised) {
        Call("register");
    } else if (status == n::authorisation::kNotDetermined) {
        // Nothing is reported in this branch; the callback hears of the outcome only through the
        // listeners above.
        Call("requestAuthorisation");
    } else if (status == n::authorisation::kDenied) {
        // The digit tells the two paths apart: 1 for this first check, 2 for a later change.
        Register("Fail", "拒絕1");
    } else if (status == n::authorisation::kUnknown) {
        Register("Unknow", "未知1");
    }
}

// A status still undetermined matches no branch here, so it is logged but neither reported nor
// asked about again.
void PushNotificationsAPI::OnAuthorisationChanged() {
    std::string status = Call("getAuthorisationStatus").toString();
    Debug(" == AuthorisationChanged : " + status);
    if (status == n::authorisation::kAuthorised)
        Call("register");
    else if (status == n::authorisation::kDenied)
        Register("Fail", "拒絕2");
    else if (status == n::authorisation::kUnknown)
        Register("Unknow", "未知2");
}

void PushNotificationsAPI::Notify(const rt::ServiceEvent& e, const char* status) {
    rt::Json record{{"sStatus", status},
                    {"sType", e.text("type")},
                    {"sApplicationState", e.text("applicationState")},
                    {"bStartUp", e.flag("startUp")},
                    {"sPayload", e.text("payload")},
                    {"sIdentifier", e.text("identifier")}};
    // Only status and type are logged; the payload and identifier go to the callback alone.
    Debug(" == Notification : " + std::string(status) + " " + record["sType"].get<std::string>());
    if (g_mCallbackProc) g_mCallbackProc("Notification", record);
}

std::string PushNotificationsAPI::GetPNRegisterKey(int32_t iMode) {
    // The mode is tested first, so a mode of 1 returns "" without Ready being called.
    if (iMode != 0 || !Ready("GetPNRegisterKey")) return "";
    rt::Value token = Call("getToken");
    return token.isString() ? token.toString() : "";
}

// Register and Notify still write their debug lines after this, but deliver nothing.
void PushNotificationsAPI::Release() {
    g_mCallbackProc = {};
}

}  // namespace MobileKit
