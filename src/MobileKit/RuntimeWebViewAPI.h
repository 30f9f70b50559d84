// The web-view backend over the runtime's own web view: the only way the shell reaches the in-app
// web view. It makes one view per creation, places and shows it on the stage, loads pages and
// reports page events to one status callback ("LocationChange", "Complete", "Error",
// "LoadURLError") with a data object. It decides nothing about pages: the shell's location rules
// do, using the page check below. Nothing to probe, so DoInit always finishes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "MobileKit/NativeAPI.h"
#include "runtime/kernel/EventDispatcher.h"
#include "runtime/native/WebView.h"

namespace MobileKit {

class RuntimeWebViewAPI : public NativeAPI {
    RT_OBJECT(RuntimeWebViewAPI, NativeAPI)

public:
    // ---- lifecycle -------------------------------------------------------------------------
    explicit RuntimeWebViewAPI(std::string sOS, DebugFunction mDebugFun = {},
                               DebugFunction mReportFun = {});
    ~RuntimeWebViewAPI() override;
    static void bindMembers(rt::ClassBinder<RuntimeWebViewAPI>& b);

    std::string DoInit(rt::Json mObj = rt::Json()) override;
    // Forgets the debug and report functions, then resets.
    void Dispose(std::string sName) override;
    void ShowAPIInfo(std::string sLabel = "Test Debug") override;

    // ---- the view --------------------------------------------------------------------------
    // The creation object is the shell's web-view state (a JSON map); the view is shown on the
    // stage active at creation. The callback is taken even when the creation fails.
    // "CreateFinish" or "CreateError".
    std::string CreateWebView(const rt::Value& mObj, const rt::Callback& mFun);
    // Loads the load object's `sURL`, or reports "LoadURLError".
    void LoadURL(const rt::Value& mObj);
    // {x, y, width, height} in stage pixels.
    void SetViewport(const rt::Value& mRect);
    void SetVisibleStatus(bool bShow);
    // Only when none of the four is -1.
    void SetPosAndSize(double iX = -1, double iY = -1, double iW = -1, double iH = -1);
    std::string GetLocation() const;
    bool GetInitStatus() const { return true; }
    bool GetCreateStatus() const { return true; }
    void ResetWebView();
    void SetWebViewChangeListen(bool bAdd);
    void SetWebViewLoadURLListen(bool bAdd);

    // The view, for the shell's tests and its placement; null when none exists.
    rt::WebView* View() const { return g_mWebView.get(); }

    // ---- pages -----------------------------------------------------------------------------
    // Whether `sLocation` is exactly the page `sPage` (the last part of the path) on the host and
    // port of `sOperatorUrl`, over https (or http when `bAllowHttp`, for the test environments).
    static bool IsOperatorPage(std::string_view sLocation, std::string_view sOperatorUrl,
                               std::string_view sPage, bool bAllowHttp);
    // The address as debug lines show it: the query and fragment, which carry logins and
    // account data, become "***".
    static std::string LocationForLog(std::string_view sLocation);

private:
    void onLocationChange(rt::Event& e);
    void onComplete(rt::Event& e);
    void onError(rt::Event& e);
    // The data object with its defaults; with a view, its address and title filled in.
    rt::Json DataObject(bool bFilled) const;
    void SendStatus(const std::string& sStatus, const rt::Json& mData);

    std::shared_ptr<rt::WebView> g_mWebView;
    rt::Stage* g_mStage = nullptr;
    rt::Callback g_mCallback;
};

}  // namespace MobileKit
