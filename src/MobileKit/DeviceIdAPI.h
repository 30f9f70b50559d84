// The advertising identifier behind the iOS tracking authorisation. It asks for support once, at
// construction (it has no DoInit), and answers every request with the identifier or "". It does
// not choose the device UID; ANECore does.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class DeviceIdAPI : public NativeAPI {
    RT_OBJECT(DeviceIdAPI, NativeAPI)

public:
    using UIDCallback = std::function<void(std::string)>;

    explicit DeviceIdAPI(std::string sOS, DebugFunction mDebugFun = {},
                         DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<DeviceIdAPI>& b);

    // ---- identifier ----------------------------------------------------------------------
    // Asks the tracking authorisation when undetermined; the identifier is read only once it is
    // authorised. A pending callback is replaced by the next request's.
    void GetDeviceUID(int32_t iType = 0, UIDCallback mCallbackFun = {});

protected:
    void Release() override;

private:
    void Answer(const std::string& sUID);
    void AskIdentifier();
    UIDCallback g_mCallbackProc;
};

}  // namespace MobileKit
