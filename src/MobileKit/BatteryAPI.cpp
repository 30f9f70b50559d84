/*
 * Turns one battery request into one callback. GetBatteryInfo stores the callback, listens for the
 * info event and then asks the platform; the handler removes its listener, builds the record with
 * MakeRecord and hands it over. CloseService drops listener and callback together, and Release
 * relies on it.
 */
#include "MobileKit/BatteryAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

BatteryAPI::BatteryAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("BatteryAPI", n::battery::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void BatteryAPI::bindMembers(rt::ClassBinder<BatteryAPI>& b) {
    b.method("GetBatteryInfo", &BatteryAPI::GetBatteryInfo)
        .method("CloseService", &BatteryAPI::CloseService);
}

// A state outside the cases, such as 0, keeps "Unknow" while iBatteryStateIndex still carries the
// raw number. On "ios" a level of 0.85 is recorded as 85.
rt::Json BatteryAPI::MakeRecord(std::string_view sOS, double level, int64_t state) {
    const char* type = "Unknow";
    switch (state) {
        case -1:
            type = "NotSupported";
            break;
        case 1:
            type = "NotCharging";
            break;
        case 2:
            type = "Charging";
            break;
        case 3:
            type = "Full";
            break;
        default:
            break;
    }
    // iOS gives a fraction of one, the others give percent.
    double percent = sOS == "ios" ? level * 100.0 : level;
    return rt::Json{
        {"iBatteryLevel", percent}, {"iBatteryStateIndex", state}, {"sBatteryStateType", type}};
}

void BatteryAPI::GetBatteryInfo(BatteryCallback mCallbackProc) {
    if (!Ready("GetBatteryInfo")) return;
    g_mCallbackProc = std::move(mCallbackProc);
    Listen(n::battery::kInfo, [this](const rt::ServiceEvent& e) {
        StopListening(n::battery::kInfo);
        rt::Json record = MakeRecord(g_sOS, e.number("level"), e.integer("state"));
        Debug(" == GetBatteryInfo : " + record.dump());
        if (g_mCallbackProc) g_mCallbackProc(record);
    });
    // Asked last, so an answer raised during the call already finds the listener and the callback.
    Call("getBatteryInfo");
}

void BatteryAPI::CloseService() {
    StopListening(n::battery::kInfo);
    g_mCallbackProc = {};
}

void BatteryAPI::Release() {
    CloseService();
}

}  // namespace MobileKit
