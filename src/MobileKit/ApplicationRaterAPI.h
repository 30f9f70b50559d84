// The phone's app-rating prompt: it counts significant events and lets the service prompt by
// itself. It reads the installer store at init; it does not decide when an event counts.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class ApplicationRaterAPI : public NativeAPI {
    RT_OBJECT(ApplicationRaterAPI, NativeAPI)

public:
    explicit ApplicationRaterAPI(std::string sOS, DebugFunction mDebugFun = {},
                                 DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<ApplicationRaterAPI>& b);

    using AnswerCallback = std::function<void(int32_t, int32_t)>;

    // The dialog's settings (ids, thresholds, automatic prompting, the five texts) and the answer
    // callback (type, index): (0,0) shown, (0,1) cancelled, (1,0) rate, (1,1) later, (1,2) decline.
    void BuildRateDialog(rt::Json mObj, AnswerCallback mCallbackProc = {});
    void ShowRatingDialog();
    void IncrementEventCounter();
    void IncrementLaunchCounter();
    // These reach the service even when the dialog is never shown (no App Store id).
    void ResetRateDialog();
    bool AreRatingConditionsMet();
    void GuideToStoreRate();
    void DoAppleReview();
    std::string g_sInstallerStore;

protected:
    std::string SetUp(const rt::Json& settings) override;
    void Release() override;

private:
    bool Usable(std::string_view op);
    bool g_bNeverShow = false;
    AnswerCallback g_mCallbackProc;
};

}  // namespace MobileKit
