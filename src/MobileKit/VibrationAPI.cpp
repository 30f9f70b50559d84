/*
 * Sends a vibration request to the native vibration service by way of the NativeAPI base, which is
 * given the service id, the OS name and both report functions.
 */
#include "MobileKit/VibrationAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

VibrationAPI::VibrationAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("VibrationAPI", rt::native::vibration::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void VibrationAPI::bindMembers(rt::ClassBinder<VibrationAPI>& b) {
    b.method("DoVibration", &VibrationAPI::DoVibration);
}

void VibrationAPI::DoVibration(int32_t iTime) {
    // Ready comes first, so a refused call neither logs nor reaches the service.
    if (!Ready("DoVibration")) return;
    Debug(" == DoVibration : " + std::to_string(iTime));
    Call("vibrate", {rt::Value(int64_t{iTime})});
}

}  // namespace MobileKit
