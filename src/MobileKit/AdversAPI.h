// Rewarded-video ads on the ad network "admob". Its DoInit needs the ad account's app id and
// answers "InitError2" when the device does not support the ad network.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class AdversAPI : public NativeAPI {
    RT_OBJECT(AdversAPI, NativeAPI)

public:
    explicit AdversAPI(std::string sOS, DebugFunction mDebugFun = {},
                       DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<AdversAPI>& b);

protected:
    bool HasRequiredSettings(const rt::Json& settings) const override;
    std::string SetUp(const rt::Json& settings) override;
};

}  // namespace MobileKit
