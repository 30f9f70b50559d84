// The web-view backend over the phone's own web view extension, with the same operations and
// status callback as the runtime backend. Its initialisation is asynchronous: DoInit answers at
// once and the extension's answer sets the initialised flag later, so a creation before that
// answer fails. The owner does not build it (the runtime backend serves every platform); a build
// that offers it reports the web view mode "native", which gives the view the whole screen.
#pragma once

#include <string>

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class NativeWebViewAPI : public NativeAPI {
    RT_OBJECT(NativeWebViewAPI, NativeAPI)

public:
    // ---- lifecycle -------------------------------------------------------------------------
    explicit NativeWebViewAPI(std::string sOS, DebugFunction mDebugFun = {},
                              DebugFunction mReportFun = {});
    ~NativeWebViewAPI() override;
    static void bindMembers(rt::ClassBinder<NativeWebViewAPI>& b);

    // "InitFinish" once the platform's initialisation has started, "InitError0" (not supported)
    // or "InitError1" (missing).
    std::string DoInit(rt::Json mObj = rt::Json()) override;

    // ---- the view --------------------------------------------------------------------------
    // The creation object is the shell's web-view state; its iViewX, iViewY, iViewW and iViewH
    // place the view in screen pixels. The callback is taken even when the creation fails.
    std::string CreateWebView(const rt::Value& mObj, const rt::Callback& mFun);
    void LoadURL(const rt::Value& mObj);
    void SetViewport(const rt::Value& mRect);
    void SetVisibleStatus(bool bShow);
    // Each value other than -1 is set on its own.
    void SetPosAndSize(double iX = -1, double iY = -1, double iW = -1, double iH = -1);
    std::string GetLocation();
    bool GetInitStatus() const { return g_bInit; }
    bool GetCreateStatus() const { return g_bCreate; }
    void ResetWebView();
    void SetWebViewChangeListen(bool bAdd);
    void SetWebViewLoadURLListen(bool bAdd);

protected:
    void ExtraInfo() override;
    void Release() override;

private:
    // A view exists, the platform answered its initialisation and the extension is supported.
    bool IsReady();
    // The listeners may be switched: a view exists, initialised and supported.
    bool CanListen(std::string_view op);
    // The data object with its defaults; with `e`, filled from the event and the view.
    rt::Json DataObject(const rt::ServiceEvent* e);
    void SendStatus(const std::string& sStatus, const rt::Json& mData);

    bool g_bCreate = false;
    rt::Callback g_mCallback;
};

}  // namespace MobileKit
