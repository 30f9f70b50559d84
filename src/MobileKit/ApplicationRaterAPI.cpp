#include "MobileKit/ApplicationRaterAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

ApplicationRaterAPI::ApplicationRaterAPI(std::string sOS, DebugFunction mDebugFun,
                                         DebugFunction mReportFun)
    : NativeAPI("ApplicationRaterAPI", rt::native::rater::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void ApplicationRaterAPI::bindMembers(rt::ClassBinder<ApplicationRaterAPI>& b) {
    b.method("IncrementEventCounter", &ApplicationRaterAPI::IncrementEventCounter);
    b.field("g_sInstallerStore", &ApplicationRaterAPI::g_sInstallerStore);
}

std::string ApplicationRaterAPI::SetUp(const rt::Json&) {
    rt::Value store = CallOrThrow("getInstallerStore");
    g_sInstallerStore = store.isString() ? store.toString() : "";
    return "InitFinish";
}

void ApplicationRaterAPI::IncrementEventCounter() {
    if (!Ready("IncrementEventCounter")) return;
    Call("incrementEventCounter");
}

}  // namespace MobileKit
