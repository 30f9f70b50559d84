// The phone's app-rating prompt: it counts significant events and lets the service prompt by
// itself. It reads the installer store at init; it does not decide when an event counts.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class ApplicationRaterAPI : public NativeAPI {
    RT_OBJECT(ApplicationRaterAPI, NativeAPI)

public:
    explicit ApplicationRaterAPI(std::string sOS, DebugFunction mDebugFun = {},
                                 DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<ApplicationRaterAPI>& b);

    void IncrementEventCounter();
    std::string g_sInstallerStore;

protected:
    std::string SetUp(const rt::Json& settings) override;
};

}  // namespace MobileKit
