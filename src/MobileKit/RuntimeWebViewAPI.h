// The web-view backend over the runtime's own web view: nothing to probe, so DoInit always
// finishes. It does not open pages itself; the shell drives the web view it hands out.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class RuntimeWebViewAPI : public NativeAPI {
    RT_OBJECT(RuntimeWebViewAPI, NativeAPI)

public:
    explicit RuntimeWebViewAPI(std::string sOS, DebugFunction mDebugFun = {},
                               DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<RuntimeWebViewAPI>& b);

    std::string DoInit(rt::Json mObj = rt::Json()) override;
    void ShowAPIInfo(std::string sLabel = "Test Debug") override;
};

}  // namespace MobileKit
