// Rewarded-video ads on the ad network "admob". Its DoInit needs the ad account's app id and
// answers "InitError2" when the device does not support the ad network.
#pragma once

#include <string>
#include <vector>

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class AdversAPI : public NativeAPI {
    RT_OBJECT(AdversAPI, NativeAPI)

public:
    explicit AdversAPI(std::string sOS, DebugFunction mDebugFun = {},
                       DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<AdversAPI>& b);

    // (status, placement label, record): "Loaded", "Opened", "Rewarded", "Close"; on failure
    // "Error", "Timeout" or "OpenFail".
    using AdCallback = std::function<void(std::string, std::string, rt::Json)>;

    void BuildRewardedVideoIDList(rt::Json mObj);
    // Test device ids for the ad requests (on any platform, whatever the names say): the list
    // when it is not empty, else the single id.
    void SetAndroidTestDevice(std::string sDeviceSN);
    void SetAndroidTestDeviceList(std::vector<std::string> sDeviceSNList);
    void ShowRewardedVideo(std::string sRewardedLabel, bool bAutoplay = true,
                           AdCallback mCallbackProc = {}, double iLoadTimeout = -1,
                           rt::Value mObj = rt::Value());

protected:
    void Release() override;
    bool HasRequiredSettings(const rt::Json& settings) const override;
    std::string SetUp(const rt::Json& settings) override;

private:
    void Status(const std::string& status, rt::Json record = rt::Json());
    void Unsubscribe();
    void ClearTimeout();
    void Load();
    rt::Json g_mIDList = rt::Json::object();
    std::string g_sTestDevice;
    std::vector<std::string> g_aTestDevices;
    std::string g_sLabel;
    bool g_bAutoplay = true;
    bool g_bHaveRewardEvent = false;
    AdCallback g_mCallbackProc;
    rt::Callback g_mCustomCallback;
    uint64_t g_iTimeoutID = 0;
};

}  // namespace MobileKit
