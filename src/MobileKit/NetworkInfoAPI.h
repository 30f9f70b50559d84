// The phone's network information: one record at once when its monitor starts, then one per
// change. It does not decide what the shell does with reachability.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class NetworkInfoAPI : public NativeAPI {
    RT_OBJECT(NetworkInfoAPI, NativeAPI)

public:
    explicit NetworkInfoAPI(std::string sOS, DebugFunction mDebugFun = {},
                            DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<NetworkInfoAPI>& b);

    // ---- monitor -------------------------------------------------------------------------
    // Reports ("NetworkChange", record) before it returns, or ("StartError") without a record.
    void SetStartMonitor(bool bStart, StatusCallback mCallbackFun);

protected:
    void Release() override;

private:
    rt::Json MakeRecord();
    StatusCallback g_mCallbackProc;
};

}  // namespace MobileKit
