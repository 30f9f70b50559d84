// Firebase analytics events; nothing is sent before the analytics app is built.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class FirebaseAnalyticsAPI : public NativeAPI {
    RT_OBJECT(FirebaseAnalyticsAPI, NativeAPI)

public:
    explicit FirebaseAnalyticsAPI(std::string sOS, DebugFunction mDebugFun = {},
                                  DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<FirebaseAnalyticsAPI>& b);

    void BuildFirebaseAnalytics();
    void SendLogEvent(rt::Json mEvent);
    bool g_bBuilt = false;
};

}  // namespace MobileKit
