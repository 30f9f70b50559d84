/*
 * Shows one alert at a time and brings the pressed button back to the caller. ShowAlertDialog
 * clears the previous alert with CloseAlert, checks mode and labels, listens for the closed event
 * and then keeps the id the platform returns, by which the handler tells its alert from others.
 * The spinner has no state here.
 */
#include "MobileKit/DialogAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

DialogAPI::DialogAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("DialogAPI", n::dialog::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void DialogAPI::bindMembers(rt::ClassBinder<DialogAPI>& b) {
    b.method("ShowAlertDialog", &DialogAPI::ShowAlertDialog,
             {rt::Value(), rt::Value(), rt::Value(), rt::Value(), rt::Value(), rt::Value()})
        .method("SetNativeLoading", &DialogAPI::SetNativeLoading,
                {rt::Value(), rt::Value(""), rt::Value(""), rt::Value()});
    b.field("g_iMode", &DialogAPI::g_iMode);
}

void DialogAPI::CloseAlert(bool bDismiss) {
    // The listener goes first, so a closed event raised by the dismissal is not taken for the
    // user's answer.
    StopListening(n::dialog::kClosed);
    // A replaced alert must leave the screen too, or its answer would be taken for the next one's.
    if (g_bAlertShown && bDismiss) Call("dismissAlert", {rt::Value(g_mAlertId)});
    g_bAlertShown = false;
    g_mAlertId = rt::Json();
    g_mCallbackProc = {};
}

void DialogAPI::ShowAlertDialog(int32_t iMode, std::string sTitle, std::string sMsg,
                                std::vector<std::string> mBtnName, AlertCallback mCallbackProc,
                                rt::Json) {
    if (!Ready("ShowAlertDialog")) return;
    CloseAlert();
    g_iMode = iMode;
    // Mode 0 needs one label and mode 1 two; another mode gives 0 and is refused. The previous
    // alert is already down by then, even when the new one is refused.
    size_t needed = iMode == 0 ? 1 : iMode == 1 ? 2 : 0;
    if (needed == 0 || mBtnName.size() < needed) {
        Debug(" == ShowAlertDialog Error : mode " + std::to_string(iMode) + " labels " +
              std::to_string(mBtnName.size()));
        return;
    }
    // Surplus labels are cut: mode 1 with three labels shows the first two.
    mBtnName.resize(needed);
    g_mCallbackProc = std::move(mCallbackProc);
    Listen(n::dialog::kClosed, [this](const rt::ServiceEvent& e) {
        // Only the alert on screen answers here.
        const auto id = e.payload.find("id");
        // An event without an id is compared as null, so it matches only while no id is held for
        // the alert.
        if ((id == e.payload.end() ? rt::Json() : *id) != g_mAlertId) return;
        // Copied because CloseAlert empties the slot. Closing before the call lets the callback
        // open the next alert without it being taken down here.
        AlertCallback fn = g_mCallbackProc;
        int32_t mode = g_iMode;
        CloseAlert(false);
        if (fn) fn(mode, static_cast<int32_t>(e.integer("index")));
    });
    g_bAlertShown = true;
    g_mAlertId =
        Call("showAlert", {rt::Value(sTitle), rt::Value(sMsg), rt::Value(rt::Json(mBtnName))})
            .toJson();
}

void DialogAPI::SetNativeLoading(bool bShow, std::string sTitle, std::string sMsg, rt::Json) {
    if (!g_bInit || !Supported()) return;
    Call("hideSpinner");
    // Title and message travel as one text: "Wait" and "Loading" arrive as two lines, and an empty
    // title still leaves the line break.
    if (bShow) Call("showSpinner", {rt::Value(sTitle + "\n" + sMsg)});
}

void DialogAPI::Release() {
    CloseAlert();
    if (Supported()) Call("hideSpinner");
}

}  // namespace MobileKit
