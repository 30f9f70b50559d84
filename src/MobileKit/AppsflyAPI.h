// Install attribution: the app's launch and named in-app events. Only the two phones have it.
#pragma once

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

    std::string DoInit(rt::Json mObj = rt::Json()) override;
};

}  // namespace MobileKit
