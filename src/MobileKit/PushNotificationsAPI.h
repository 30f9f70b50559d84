// The phone's push-notification service: set-up, the permission and registration flow, the device
// token and every notification that arrives or is selected. Results go to one callback as
// ("Register" | "Notification" | "GroupSelected", record); debug lines never hold the token.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class PushNotificationsAPI : public NativeAPI {
    RT_OBJECT(PushNotificationsAPI, NativeAPI)

public:
    explicit PushNotificationsAPI(std::string sOS, DebugFunction mDebugFun = {},
                                  DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<PushNotificationsAPI>& b);

    // ---- registration --------------------------------------------------------------------
    void CheckAuthorization(StatusCallback mCallbackProc);
    std::string GetPNRegisterKey(int32_t iMode);

    std::string g_sServiceType;

protected:
    std::string SetUp(const rt::Json& settings) override;
    void Release() override;

private:
    void Register(const std::string& status, const std::string& data);
    void OnAuthorisationChanged();
    void Notify(const rt::ServiceEvent& e, const char* status);
    StatusCallback g_mCallbackProc;
};

}  // namespace MobileKit
