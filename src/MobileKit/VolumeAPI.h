// The iOS mute switch: a record on each change of its state. On other platforms it keeps no
// function and never reports.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class VolumeAPI : public NativeAPI {
    RT_OBJECT(VolumeAPI, NativeAPI)

public:
    using MuteCallback = std::function<void(rt::Json)>;

    explicit VolumeAPI(std::string sOS, DebugFunction mDebugFun = {},
                       DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<VolumeAPI>& b);

    // ---- mute switch ---------------------------------------------------------------------
    void SetMuteSwitchMonitor(bool bEnabled, MuteCallback mCallbackProc = {});
    bool GetMuteSwitchInfo();

    std::string g_sMuteStatus = "Unknow";

protected:
    void Release() override;

private:
    void OnState(const std::string& state);
    MuteCallback g_mCallbackProc;
};

}  // namespace MobileKit
