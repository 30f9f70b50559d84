/*
 * Runs one rt::WebView at a time for the shell, from CreateWebView to ResetWebView, which Dispose
 * and the destructor share. Creation comes first, since loading, placing, showing and listening
 * all need the view. Creating neither shows it nor starts listening: SetVisibleStatus attaches it
 * to the stage remembered at creation, and the two listen methods switch page events on. Those
 * events become records in DataObject and reach the callback through SendStatus, with addresses
 * masked in the log only. IsOperatorPage stands apart and uses no view.
 */
#include "MobileKit/RuntimeWebViewAPI.h"

#include "MobileKit/WebViewBackend.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/Url.h"

namespace MobileKit {

namespace {

// Cuts the fraction off toward zero for the debug line: 12.9 becomes "12" and -0.5 becomes "0".
std::string Number(double v) {
    return std::to_string(static_cast<int64_t>(v));
}

}  // namespace

RuntimeWebViewAPI::RuntimeWebViewAPI(std::string sOS, DebugFunction mDebugFun,
                                     DebugFunction mReportFun)
    : NativeAPI("RuntimeWebViewAPI", "", std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

RuntimeWebViewAPI::~RuntimeWebViewAPI() {
    // Covers an object destroyed without Dispose. After a Dispose the view is already null, and
    // this only clears the callback and stage again.
    ResetWebView();
}

void RuntimeWebViewAPI::bindMembers(rt::ClassBinder<RuntimeWebViewAPI>& b) {
    BindWebViewBackend(b);
}

// ---- lifecycle -------------------------------------------------------------------------------

std::string RuntimeWebViewAPI::DoInit(rt::Json) {
    // No native service is called here, so the ready flag is set directly and the argument is
    // unused.
    g_bInit = true;
    return "InitFinish";
}

void RuntimeWebViewAPI::Dispose(std::string sName) {
    NativeAPI::Dispose(std::move(sName));
    ResetWebView();
}

void RuntimeWebViewAPI::ShowAPIInfo(std::string sLabel) {
    // The caller's label replaces g_sDebugLabel only while these lines are written; the earlier
    // one is put back at the end.
    std::string kept = g_sDebugLabel;
    g_sDebugLabel = sLabel;
    std::string rule(20, '=');
    Debug(" " + rule);
    Debug(" == ShowAPIInfo : 使用執行環境內建的WebView");
    InfoLine("View", Flag(g_mWebView != nullptr));
    InfoLine("Location", LocationForLog(GetLocation()));
    Debug(" " + rule);
    g_sDebugLabel = kept;
}

// ---- the view --------------------------------------------------------------------------------

std::string RuntimeWebViewAPI::CreateWebView(const rt::Value& mObj, const rt::Callback& mFun) {
    g_mCallback = mFun;
    // An existing view is kept with its page and stage, and only the callback changes. This test
    // precedes the null check, so a null object still gives "CreateFinish" when a view exists.
    if (g_mWebView) {
        Debug(" == CreateWebView : CreateFinish (kept)");
        return "CreateFinish";
    }
    if (mObj.isNull()) {
        Debug(" == CreateWebView : CreateError No Object");
        return "CreateError";
    }
    // The stage is captured only here. If none is active, the creation still succeeds, but
    // SetVisibleStatus(true) later logs "No Stage" and shows nothing.
    g_mStage = rt::Stage::active();
    g_mWebView = std::make_shared<rt::WebView>();
    Debug(" == CreateWebView : CreateFinish");
    return "CreateFinish";
}

void RuntimeWebViewAPI::LoadURL(const rt::Value& mObj) {
    const rt::Json load = mObj.toJson();
    // The order matters: `sURL` is read only once the value is known to be an object that has that
    // key. A missing or non-text address is logged as "No Load Object" too.
    if (!g_mWebView || !load.is_object() || !load.contains("sURL") || !load["sURL"].is_string()) {
        Debug(" == LoadURL Error : " + std::string(g_mWebView ? "No Load Object" : "No View"));
        // Sent unfilled, so the record does not carry the address of the page loaded before.
        SendStatus("LoadURLError", DataObject(false));
        return;
    }
    const std::string url = load["sURL"].get<std::string>();
    Debug(" == LoadURL : " + LocationForLog(url));
    g_mWebView->loadURL(url);
}

void RuntimeWebViewAPI::SetViewport(const rt::Value& mRect) {
    const rt::Json r = mRect.toJson();
    if (!g_mWebView || !r.is_object()) return;
    // A missing or non-numeric key counts as 0: x 10 and width 300 alone give the rectangle 10, 0,
    // 300, 0.
    auto num = [&r](const char* key) {
        auto it = r.find(key);
        return it != r.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    g_mWebView->setViewPort(rt::Rectangle{num("x"), num("y"), num("width"), num("height")});
}

void RuntimeWebViewAPI::SetVisibleStatus(bool bShow) {
    Debug(" == SetVisibleStatus : " + Flag(bShow));
    if (!g_mWebView) return;
    if (!bShow) {
        // Hiding only detaches the view from the stage; the view and g_mStage are kept, so a later
        // show reuses both.
        g_mWebView->setStage(nullptr);
        return;
    }
    if (!g_mStage) {
        Debug(" == SetVisibleStatus Error : No Stage");
        return;
    }
    g_mWebView->setStage(g_mStage);
}

void RuntimeWebViewAPI::SetPosAndSize(double iX, double iY, double iW, double iH) {
    Debug(" == SetPosAndSize : " + Number(iX) + " " + Number(iY) + " " + Number(iW) + " " +
          Number(iH));
    // One -1 drops the whole call: 0, 0, -1, 600 leaves the old viewport untouched. The test uses
    // the full value, so -1.5 is logged as "-1" yet still applied.
    if (iX == -1 || iY == -1 || iW == -1 || iH == -1) return;
    SetViewport(rt::Value(rt::Json{{"x", iX}, {"y", iY}, {"width", iW}, {"height", iH}}));
}

std::string RuntimeWebViewAPI::GetLocation() const {
    return g_mWebView ? g_mWebView->location() : std::string();
}

void RuntimeWebViewAPI::ResetWebView() {
    if (g_mWebView) {
        // Listeners go first, while the view still exists, so that detaching and disposing it
        // cannot send a status to the callback.
        SetWebViewChangeListen(false);
        SetWebViewLoadURLListen(false);
        g_mWebView->setStage(nullptr);
        g_mWebView->dispose();
        // A reset may come from inside one of the view's own events.
        if (rt::EventLoop::hasCurrent())
            rt::EventLoop::current().callLater([old = std::move(g_mWebView)] {});
        // With an event loop the pointer has already moved into the queued call and this does
        // nothing; without one, it lets go of the view here.
        g_mWebView.reset();
    }
    // Cleared even when there was no view, because CreateWebView takes the callback before it can
    // fail.
    g_mCallback = {};
    g_mStage = nullptr;
}

void RuntimeWebViewAPI::SetWebViewChangeListen(bool bAdd) {
    if (!g_mWebView) {
        Debug(" == SetWebViewChangeListen Error : No View");
        return;
    }
    rt::Listener change(this, &RuntimeWebViewAPI::onLocationChange);
    // Removed before adding, so switching on twice still leaves one listener and each change is
    // reported once. This relies on a new Listener for the same object and method matching the
    // earlier one.
    g_mWebView->removeEventListener(rt::LocationChangeEvent::LOCATION_CHANGE, change);
    if (bAdd) g_mWebView->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGE, change);
}

void RuntimeWebViewAPI::SetWebViewLoadURLListen(bool bAdd) {
    if (!g_mWebView) {
        Debug(" == SetWebViewLoadURLListen Error : No View");
        return;
    }
    rt::Listener complete(this, &RuntimeWebViewAPI::onComplete);
    rt::Listener error(this, &RuntimeWebViewAPI::onError);
    // Both listeners are taken off first for the same reason as in SetWebViewChangeListen; with
    // bAdd false, that is all that happens.
    g_mWebView->removeEventListener(rt::Event::COMPLETE, complete);
    g_mWebView->removeEventListener(rt::WebViewErrorEvent::ERROR, error);
    if (bAdd) {
        g_mWebView->addEventListener(rt::Event::COMPLETE, complete);
        g_mWebView->addEventListener(rt::WebViewErrorEvent::ERROR, error);
    }
}

// ---- events ----------------------------------------------------------------------------------

void RuntimeWebViewAPI::onLocationChange(rt::Event&) {
    SendStatus("LocationChange", DataObject(true));
}

void RuntimeWebViewAPI::onComplete(rt::Event&) {
    SendStatus("Complete", DataObject(true));
}

void RuntimeWebViewAPI::onError(rt::Event& e) {
    // The error's kind and status go to the debug line only; the record sent below keeps
    // `iStatusCode` at -1.
    if (auto* err = e.as<rt::WebViewErrorEvent>())
        Debug(" == onError : " + err->kind + " " + std::to_string(err->status));
    SendStatus("Error", DataObject(false));
}

rt::Json RuntimeWebViewAPI::DataObject(bool bFilled) const {
    // All six keys are present in either case, so a receiver can read them without testing. Only
    // `sLocation` and `sTitle` are ever filled in here.
    rt::Json data = {{"iCode", -1},      {"sData", ""},       {"sLocation", ""},
                     {"sUserAgent", ""}, {"iStatusCode", -1}, {"sTitle", ""}};
    if (bFilled && g_mWebView) {
        data["sLocation"] = g_mWebView->location();
        data["sTitle"] = g_mWebView->title();
    }
    return data;
}

void RuntimeWebViewAPI::SendStatus(const std::string& sStatus, const rt::Json& mData) {
    Debug(" == " + sStatus);
    for (auto it = mData.begin(); it != mData.end(); ++it) {
        // Masks the address for the log, while the callback below gets it in full. Values that are
        // not text are printed as JSON, so an `iCode` of -1 shows as "-1".
        const std::string value = it.key() == "sLocation" ? LocationForLog(it->get<std::string>())
                                  : it->is_string()       ? it->get<std::string>()
                                                          : it->dump();
        Debug(" == " + sStatus + " : " + it.key() + " = " + value);
    }
    // The callback may reset this backend: it runs on a copy.
    if (rt::Callback fn = g_mCallback) fn({rt::Value(sStatus), rt::Value(mData)});
}

// ---- pages -----------------------------------------------------------------------------------

bool RuntimeWebViewAPI::IsOperatorPage(std::string_view sLocation, std::string_view sOperatorUrl,
                                       std::string_view sPage, bool bAllowHttp) {
    auto page = rt::Url::parse(sLocation);
    auto host = rt::Url::parse(sOperatorUrl);
    // An address that does not parse or an empty page name is refused. The empty host test keeps
    // two addresses without a host from matching each other.
    if (!page || !host || sPage.empty() || host->host().empty()) return false;
    const bool bScheme = page->scheme() == "https" || (bAllowHttp && page->scheme() == "http");
    // Ports are compared within one scheme; a test host's http page has its own default port.
    const bool bPort = page->scheme() != host->scheme() || page->port() == host->port();
    // All four conditions must hold. With an https operator address, an https page must also match
    // its port, while an http page, accepted only with bAllowHttp, skips the port comparison.
    return bScheme && page->host() == host->host() && bPort && page->lastSegment() == sPage;
}

std::string RuntimeWebViewAPI::LocationForLog(std::string_view sLocation) {
    // LoadURL, SendStatus and ShowAPIInfo all log addresses through here, so the masking stays the
    // same in each.
    return rt::addressForLog(sLocation);
}

}  // namespace MobileKit
