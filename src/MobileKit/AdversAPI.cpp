#include "MobileKit/AdversAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

AdversAPI::AdversAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("AdversAPI", rt::native::ads::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void AdversAPI::bindMembers(rt::ClassBinder<AdversAPI>&) {}

bool AdversAPI::HasRequiredSettings(const rt::Json& settings) const {
    return settings.is_object() && !settings.value("sADMobAppID", std::string()).empty();
}

std::string AdversAPI::SetUp(const rt::Json& settings) {
    if (!CallOrThrow("isNetworkSupported").toBool()) return "InitError2";
    CallOrThrow("init", {rt::Value(settings.value("sADMobAppID", std::string()))});
    return "InitFinish";
}

}  // namespace MobileKit
