/*
 * Fetches the advertising identifier through one callback slot and reports refusals and caught
 * errors as "". The constructor settles support in g_bInit. GetDeviceUID then reads the
 * authorisation status and either asks for the identifier, waits for the user's decision first, or
 * answers "" at once.
 */
#include "MobileKit/DeviceIdAPI.h"

#include <exception>

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

DeviceIdAPI::DeviceIdAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("DeviceIdAPI", n::deviceid::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun), "Proc") {
    // The support question can throw. Caught here, it leaves a usable object whose g_bInit is
    // false, and every request is then answered with "".
    try {
        g_bInit = Open() && CallOrThrow(n::kIsSupported).toBool();
    } catch (const std::exception& e) {
        g_bInit = false;
        Debug(" == Create Error : " + std::string(e.what()));
    }
}

void DeviceIdAPI::bindMembers(rt::ClassBinder<DeviceIdAPI>& b) {
    b.method("GetDeviceUID", &DeviceIdAPI::GetDeviceUID, {rt::Value(int64_t{0}), rt::Value()});
}

void DeviceIdAPI::Answer(const std::string& sUID) {
    if (g_mCallbackProc) {
        // Called through a copy, so the callback may ask again and replace the slot while it is
        // still running.
        UIDCallback fn = g_mCallbackProc;
        fn(sUID);
    }
}

void DeviceIdAPI::AskIdentifier() {
    // Result and error are both awaited, and whichever arrives first removes both listeners; one
    // left behind could answer a later request with an old outcome.
    Listen(n::deviceid::kResult, [this](const rt::ServiceEvent& e) {
        StopListening(n::deviceid::kResult);
        StopListening(n::deviceid::kError);
        Answer(e.text("id"));
    });
    Listen(n::deviceid::kError, [this](const rt::ServiceEvent& e) {
        StopListening(n::deviceid::kResult);
        StopListening(n::deviceid::kError);
        Debug(" == GetDeviceUID Error : " + e.text("message"));
        Answer("");
    });
    // May throw. Both callers run it inside a try block that answers "" instead.
    CallOrThrow("getAdvertisingId");
}

void DeviceIdAPI::GetDeviceUID(int32_t iType, UIDCallback mCallbackFun) {
    g_mCallbackProc = std::move(mCallbackFun);
    Debug(" == GetDeviceUID : type " + std::to_string(iType));
    try {
        if (!g_bInit || !Supported()) {
            Answer("");
            return;
        }
        std::string status = CallOrThrow("getTrackingAuthorisationStatus").toString();
        if (status == n::authorisation::kNotDetermined) {
            Listen(n::deviceid::kAuthorisationChanged, [this](const rt::ServiceEvent& e) {
                StopListening(n::deviceid::kAuthorisationChanged);
                // This can run after GetDeviceUID has returned, when that method's own catch no
                // longer covers AskIdentifier.
                try {
                    if (e.text("status") == n::authorisation::kAuthorised)
                        AskIdentifier();
                    else
                        Answer("");
                } catch (const std::exception& err) {
                    Debug(" == GetDeviceUID Error : " + std::string(err.what()));
                    Answer("");
                }
            });
            try {
                CallOrThrow("requestTrackingAuthorisation");
            } catch (const std::exception& err) {
                // The failed prompt is answered right here, so the listener must go; a later
                // status change would otherwise answer a second time.
                StopListening(n::deviceid::kAuthorisationChanged);
                Debug(" == GetDeviceUID Error : " + std::string(err.what()));
                Answer("");
            }
        } else if (status == n::authorisation::kAuthorised) {
            AskIdentifier();
        } else {
            Answer("");
        }
    } catch (const std::exception& e) {
        Debug(" == GetDeviceUID Error : " + std::string(e.what()));
        Answer("");
    }
}

void DeviceIdAPI::Release() {
    g_mCallbackProc = {};
}

}  // namespace MobileKit
