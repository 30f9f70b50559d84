// Google Analytics: a tracker for screen and event hits. Nothing is sent before a tracker exists.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class GAnalyticsAPI : public NativeAPI {
    RT_OBJECT(GAnalyticsAPI, NativeAPI)

public:
    explicit GAnalyticsAPI(std::string sOS, DebugFunction mDebugFun = {},
                           DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<GAnalyticsAPI>& b);

    void BuildGAnalyticsTracker(std::string sTrackingId, std::string sAppVersion = "0.0.0");
    void SendScreenTrace(std::string sScreenName);
    void SendEventTrace(std::string sAction, std::string sCategory = "user", double iValue = -9999);
    void SendViewAndAction(std::string sScreenName, std::string sAction,
                           std::string sCategory = "user", double iValue = -9999);

private:
    std::string g_sTrackingId;
};

}  // namespace MobileKit
