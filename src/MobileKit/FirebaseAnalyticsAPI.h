// Firebase analytics: events ({"name", "params"}), the user id and user properties; nothing is
// sent before the analytics app is built. The user id never reaches a debug line.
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
    void SetUserID(std::string sUserID);
    void SetUserProperty(std::string sName, std::string sValue);
    bool g_bBuilt = false;

private:
    bool Sendable(std::string_view op);
};

}  // namespace MobileKit
