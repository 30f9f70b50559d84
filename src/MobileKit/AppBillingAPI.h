// The phone's in-app purchase service, as far as the native start needs it: the probe and the
// build of the store service with its key and type. It answers "BuildSuccess" or "BuildFail".
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class AppBillingAPI : public NativeAPI {
    RT_OBJECT(AppBillingAPI, NativeAPI)

public:
    explicit AppBillingAPI(std::string sOS, DebugFunction mDebugFun = {},
                           DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<AppBillingAPI>& b);

    // ---- store service -------------------------------------------------------------------
    void BuildAppBillingService(std::string sKey, std::string sType, StatusCallback mCallbackFun);
};

}  // namespace MobileKit
