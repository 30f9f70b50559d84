// The phone's battery: one request, one record with the level in percent and the charging state.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class BatteryAPI : public NativeAPI {
    RT_OBJECT(BatteryAPI, NativeAPI)

public:
    using BatteryCallback = std::function<void(rt::Json)>;

    explicit BatteryAPI(std::string sOS, DebugFunction mDebugFun = {},
                        DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<BatteryAPI>& b);

    // ---- battery -------------------------------------------------------------------------
    void GetBatteryInfo(BatteryCallback mCallbackProc);
    void CloseService();

    // The record of one platform answer (level by OS name, state by number).
    static rt::Json MakeRecord(std::string_view sOS, double level, int64_t state);

protected:
    void Release() override;

private:
    BatteryCallback g_mCallbackProc;
};

}  // namespace MobileKit
