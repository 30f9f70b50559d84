// The phone's application service: device and system records, the vendor device identifier, the
// iOS keychain, Android display modes and soft keyboard, the iOS status bar and the URL-scheme
// probe. Every refused call gives its neutral result (no record, "", false) and a debug line.
#pragma once

#include <initializer_list>
#include <string_view>

#include "MobileKit/NativeAPI.h"
#include "runtime/kernel/EventLoop.h"

namespace MobileKit {

class ApplicationAPI : public NativeAPI {
    RT_OBJECT(ApplicationAPI, NativeAPI)

public:
    using KeyboardCallback = std::function<void(rt::Json)>;

    explicit ApplicationAPI(std::string sOS, DebugFunction mDebugFun = {},
                            DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<ApplicationAPI>& b);

    // ---- records -------------------------------------------------------------------------
    rt::Json GetDeviceInfo();
    rt::Json GetOSInfo();
    std::string GetDeviceID(int32_t iMode);

    // ---- keychain (iOS) ------------------------------------------------------------------
    std::string GetKeychainData(std::string sLabel);
    void SetKeyChainData(std::string sLabel, std::string sData);
    void RemoveKeyChainData(std::string sLabel);

    // ---- display, keyboard, status bar ---------------------------------------------------
    void SetStageAndDisplayMode(rt::Value mStageInstance = rt::Value(), int32_t iDisplayMode = 2,
                                int32_t iLayoutMode = 1);
    void SetSoftKeyboardProcess(bool bEnable, KeyboardCallback mCallbackProc = {},
                                rt::Json mObj = rt::Json(), double iCallbackDelayTime = 0.3);
    void GetSoftKeyboardInfo(bool bEnable, KeyboardCallback mCallbackProc = {},
                             rt::Json mDataObj = rt::Json());
    void ForceShowSoftKeyboard();
    void SetStatusBar(bool bShow);
    bool CanOpenUrl(std::string sURL);

    bool g_bFirstCallKeyboard = true;

protected:
    void Release() override;

private:
    bool KeychainReady(std::string_view op);
    rt::Json Record(std::string_view op, std::string_view function,
                    std::initializer_list<std::string_view> shown);
    rt::EventLoop::TimerId g_iReportKeyboardTimeID = 0;
};

}  // namespace MobileKit
