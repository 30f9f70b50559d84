// The phone's vibration. An uninitialised or unsupported service makes every call a no-op.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class VibrationAPI : public NativeAPI {
    RT_OBJECT(VibrationAPI, NativeAPI)

public:
    explicit VibrationAPI(std::string sOS, DebugFunction mDebugFun = {},
                          DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<VibrationAPI>& b);

    // ---- vibration -----------------------------------------------------------------------
    void DoVibration(int32_t iTime);
};

}  // namespace MobileKit
