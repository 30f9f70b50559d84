// The phone's own alert dialogs (one or two buttons) and its full-screen loading spinner. At most
// one alert and one spinner are up; a new one replaces the old. It does not decide when to show.
#pragma once

#include <vector>

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class DialogAPI : public NativeAPI {
    RT_OBJECT(DialogAPI, NativeAPI)

public:
    using AlertCallback = std::function<void(int32_t, int32_t)>;

    explicit DialogAPI(std::string sOS, DebugFunction mDebugFun = {},
                       DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<DialogAPI>& b);

    // ---- alerts and spinner --------------------------------------------------------------
    void ShowAlertDialog(int32_t iMode, std::string sTitle, std::string sMsg,
                         std::vector<std::string> mBtnName, AlertCallback mCallbackProc = {},
                         rt::Json mObj = rt::Json());
    void SetNativeLoading(bool bShow, std::string sTitle = "", std::string sMsg = "",
                          rt::Json mObj = rt::Json());
    bool HasAlert() const { return g_bAlertShown; }

    int32_t g_iMode = 0;

protected:
    void Release() override;

private:
    // Takes the alert on screen down without its callback; `bDismiss` false when the platform
    // has closed it already.
    void CloseAlert(bool bDismiss = true);
    bool g_bAlertShown = false;
    rt::Json g_mAlertId;  // the platform's id of the alert on screen
    AlertCallback g_mCallbackProc;
};

}  // namespace MobileKit
