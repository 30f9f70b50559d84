#include "BasicClient/HTTPService.h"

#include "runtime/kernel/Console.h"

namespace bc {

HTTPService::HTTPService(Hooks hooks, rt::EventLoop* loop)
    : mURLLoader(std::make_shared<rt::URLLoader>(loop)),
      hooks_(std::move(hooks)),
      loop_(loop ? *loop : rt::EventLoop::current()) {}

HTTPService::~HTTPService() {
    ReleaseHTTPLoader();
}

rt::URLRequest HTTPService::MakeRequest(const std::string& sURL, const std::string& sInfo,
                                        int32_t iMode) {
    rt::URLRequest req(sURL);
    // The core's services carry the session, a token or a signed query.
    req.sameOriginRedirects = true;
    if (iMode == 1) {
        req.method = "POST";
        if (!sInfo.empty()) req.data = sInfo;  // already form-encoded by the caller
    } else if (!sInfo.empty()) {
        req.url = sURL + "?" + sInfo;
    }
    return req;
}

void HTTPService::SendHTTPReq(const std::string& sURL, const std::string& sInfo, int32_t iMode,
                              const std::string& sUIName, const std::string& sPktName) {
    debug("Proc == bcSendHTTPReq : sPktName = " + sPktName + " iMode = " + std::to_string(iMode) +
          " sUIName = " + sUIName);
    if (!mURLLoader) {
        debug("Proc == bcSendHTTPReq Error : No HTTP Loader");
        return;
    }
    sHTTPPktName = sPktName;
    bHTTPPending = true;
    // load() drops a request still in flight: its outcome is never delivered.
    mURLLoader->load(MakeRequest(sURL, sInfo, iMode));
}

void HTTPService::SendWebService(const std::string& sURL, const std::string& sInfo, int32_t iMode,
                                 const std::string& sUIName) {
    debug("Proc == bcSendWebService : iMode = " + std::to_string(iMode) + " sUIName = " + sUIName);
    rt::URLLoader::sendToURL(MakeRequest(sURL, sInfo, iMode));
}

void HTTPService::SetHTTPServiceListen(bool bAdd) {
    if (!mURLLoader) return;
    rt::Listener done(this, &HTTPService::onRevHTTPFinish);
    rt::Listener failed(this, &HTTPService::onRevHTTPError);
    if (bAdd) {
        mURLLoader->addEventListener("complete", done);
        mURLLoader->addEventListener("ioError", failed);
    } else {
        mURLLoader->removeEventListener("complete", done);
        mURLLoader->removeEventListener("ioError", failed);
    }
}

void HTTPService::ReleaseHTTPLoader() {
    if (!mURLLoader) return;
    mURLLoader->close();
    SetHTTPServiceListen(false);
    // The release may run inside one of the loader's own events.
    if (rt::EventLoop::hasCurrent()) loop_.callLater([old = std::move(mURLLoader)] {});
    mURLLoader.reset();
}

void HTTPService::onRevHTTPFinish(rt::Event&) {
    std::string text = mURLLoader ? mURLLoader->data() : std::string();
    bHTTPPending = false;
    if (text.empty()) {
        // Dropped; the tag stays for whichever outcome comes next.
        debug("Proc == onRevHTTPFinish : Empty Answer sPktName = " + sHTTPPktName);
        return;
    }
    // The tag is taken before the hook runs, so a request the hook starts keeps its own tag.
    std::string tag = std::move(sHTTPPktName);
    sHTTPPktName.clear();
    if (hooks_.revHTTPRsp) hooks_.revHTTPRsp(text, tag);
}

void HTTPService::onRevHTTPError(rt::Event& e) {
    std::string description = e.type();
    if (auto* err = e.as<rt::ErrorEvent>()) {
        description = "Error #" + std::to_string(err->errorID) + ": " + err->text;
    }
    std::string tag = std::move(sHTTPPktName);
    sHTTPPktName.clear();
    bHTTPPending = false;
    if (hooks_.revHTTPError) hooks_.revHTTPError(tag + "&" + description);
}

void HTTPService::debug(const std::string& line) const {
    if (hooks_.debug) {
        hooks_.debug(line + g_sClassName);
    } else {
        rt::trace(line + g_sClassName);
    }
}

}  // namespace bc
