#include "MobileKit/NetworkInfoAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

NetworkInfoAPI::NetworkInfoAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("NetworkInfoAPI", n::network::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun), "Proc") {}

void NetworkInfoAPI::bindMembers(rt::ClassBinder<NetworkInfoAPI>& b) {
    b.method("SetStartMonitor", &NetworkInfoAPI::SetStartMonitor);
}

rt::Json NetworkInfoAPI::MakeRecord() {
    auto text = [this](std::string_view fn) {
        rt::Value v = Call(fn);
        return v.isString() ? v.toString() : std::string();
    };
    return rt::Json{{"bIsReachable", Call("isReachable").toBool()},
                    {"bIsWWAN", Call("isWWAN").toBool()},
                    {"sNetInfo", ""},
                    {"sPhoneType", text("getPhoneType")},
                    {"sNetworkName", text("getNetworkOperatorName")}};
}

void NetworkInfoAPI::SetStartMonitor(bool bStart, StatusCallback mCallbackFun) {
    g_mCallbackProc = std::move(mCallbackFun);
    if (!Ready("SetStartMonitor")) {
        if (g_mCallbackProc) g_mCallbackProc("StartError", rt::Json());
        return;
    }
    rt::Json record = MakeRecord();
    Debug(" == SetStartMonitor : " + Flag(bStart) + " reachable " +
          Flag(record["bIsReachable"].get<bool>()));
    if (g_mCallbackProc) g_mCallbackProc("NetworkChange", record);
    if (bStart) {
        Listen(n::network::kChange, [this](const rt::ServiceEvent&) {
            rt::Json fresh = MakeRecord();
            Debug(" == NetworkChange : reachable " + Flag(fresh["bIsReachable"].get<bool>()));
            if (g_mCallbackProc) g_mCallbackProc("NetworkChange", fresh);
        });
        Call("startMonitor");
    } else {
        StopListening(n::network::kChange);
        Call("stopMonitor");
    }
}

void NetworkInfoAPI::Release() {
    if (IsListening(n::network::kChange)) Call("stopMonitor");
    g_mCallbackProc = {};
}

}  // namespace MobileKit
