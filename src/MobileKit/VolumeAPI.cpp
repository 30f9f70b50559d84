/*
 * Watches the iOS mute switch and passes each change to one callback. SetMuteSwitchMonitor
 * installs or removes the callback, the two listeners and the native watch together; the listeners
 * feed OnState, which drops repeats.
 */
#include "MobileKit/VolumeAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

VolumeAPI::VolumeAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("VolumeAPI", n::volume::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void VolumeAPI::bindMembers(rt::ClassBinder<VolumeAPI>& b) {
    b.method("SetMuteSwitchMonitor", &VolumeAPI::SetMuteSwitchMonitor)
        .method("GetMuteSwitchInfo", &VolumeAPI::GetMuteSwitchInfo);
    b.field("g_sMuteStatus", &VolumeAPI::g_sMuteStatus);
}

void VolumeAPI::OnState(const std::string& state) {
    if (state == g_sMuteStatus) return;
    // Stored before the callback runs, so a callback that reads g_sMuteStatus sees the new state.
    // Turning the watch off does not reset it, so a later watch reports only a state that differs
    // from the last one.
    g_sMuteStatus = state;
    Debug(" == MuteSwitch : " + state);
    if (g_mCallbackProc) g_mCallbackProc(rt::Json{{"sVolumeStateType", state}});
}

void VolumeAPI::SetMuteSwitchMonitor(bool bEnabled, MuteCallback mCallbackProc) {
    bool watch = bEnabled && g_sOS == "ios";
    g_mCallbackProc = watch ? std::move(mCallbackProc) : MuteCallback();
    if (watch) {
        Listen(n::volume::kMuted, [this](const rt::ServiceEvent&) { OnState("Mute"); });
        Listen(n::volume::kUnmuted, [this](const rt::ServiceEvent&) { OnState("Unmute"); });
    } else {
        StopListening(n::volume::kMuted);
        StopListening(n::volume::kUnmuted);
    }
    if (g_bInit) Call(watch ? "startMuteWatch" : "stopMuteWatch");
}

bool VolumeAPI::GetMuteSwitchInfo() {
    // False also stands for "not ready", so it does not prove that the sound is on.
    if (!Ready("GetMuteSwitchInfo", "ios")) return false;
    return Call("isMuted").toBool();
}

void VolumeAPI::Release() {
    SetMuteSwitchMonitor(false);
}

}  // namespace MobileKit
