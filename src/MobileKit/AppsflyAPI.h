// Install attribution: the app's launch and named in-app events. Only the two phones have it.
#pragma once

#include <utility>

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class AppsflyAPI : public NativeAPI {
    RT_OBJECT(AppsflyAPI, NativeAPI)

public:
    explicit AppsflyAPI(std::string sOS, DebugFunction mDebugFun = {},
                        DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<AppsflyAPI>& b);

    void SetTraceAppLaunch(rt::Json mObj);
    void SetAppTrack(std::string sType, rt::Value mObj = rt::Value(),
                     std::string sSecondTitle = "");

    // mObj: sAppsflyerKey, iOSAppId, and the build's purchase currency sCurrency (ISO 4217,
    // "THB" when absent) and content id sContentId.
    std::string DoInit(rt::Json mObj = rt::Json()) override;

    // The event name and value text SetAppTrack sends for a type ("" name: nothing is sent).
    std::pair<std::string, rt::Json> MakeEvent(const std::string& sType, const rt::Value& mObj,
                                               const std::string& sSecondTitle) const;

private:
    std::string g_sCurrency = "THB";
    std::string g_sContentId;
};

}  // namespace MobileKit
