/*
 * Fetches through one of two loader slots, plain or zip, and turns the loader's events into a
 * result. Load resets the counters, fills the slot with a new loader and starts the first attempt;
 * a failure starts another attempt on the same loader until the retries are used up. Success,
 * final failure and time-out all go through finish, and the text is set or cleared before that
 * call. Both modes share the text and the time-out timer, and closeLoader clears both, so it has
 * to run before a new timer is booked.
 */
#include "BasicClient/TxtLoader.h"

#include <utility>

#include "runtime/io/Zip.h"
#include "runtime/kernel/Console.h"

namespace bc {

TxtLoader::TxtLoader(rt::EventLoop* loop) : loop_(loop ? *loop : rt::EventLoop::current()) {
    name = "TxtLoader_" + std::to_string(loop_.getTimer());
}

TxtLoader::~TxtLoader() {
    // The time-out lambda holds a raw this and was booked under this owner, so it is dropped
    // before the members go.
    loop_.cancelOwner(this);
    for (auto* l : {&g_mUrlLoader, &g_mZip}) {
        if (*l) {
            (*l)->close();
            (*l)->removeAllEventListeners();
        }
    }
}

void TxtLoader::bindMembers(rt::ClassBinder<TxtLoader>& b) {
    // The braces repeat the four default arguments that the header gives Load; change both
    // together.
    b.method("Load", &TxtLoader::Load, {5, true, false, -1})
        .method("GetTxtData", &TxtLoader::GetTxtData)
        .method("Unload", &TxtLoader::Unload)
        .method("Dispose", &TxtLoader::Dispose)
        .field("name", &TxtLoader::name);
}

void TxtLoader::Load(const std::string& sFileName, bool bIsZip, int32_t iRetry, bool bReqGet,
                     bool bZipXMLFile, int32_t iTimeout) {
    g_iLoadRetryCnt = 0;
    attempts_ = 0;
    g_sFileName = sFileName;
    g_iLoadRetryMax = iRetry;
    g_bReqGet = bReqGet;
    g_bZipXMLFile = bZipXMLFile;
    g_iLoadTimeout = iTimeout;
    g_bZipMode = bIsZip;

    auto& loader = bIsZip ? g_mZip : g_mUrlLoader;
    // Goes before the time-out is booked below, because closeLoader also cancels the running
    // timer.
    closeLoader(loader);
    // The old loader may be the one whose event is being handled: it goes after this handler.
    if (loader) loop_.callLater([old = std::move(loader)] {});
    loader = std::make_shared<rt::URLLoader>(&loop_);
    // An archive has to arrive as raw bytes, since onZipComplete hands them to the zip reader
    // unchanged.
    if (bIsZip) loader->dataFormat = rt::URLLoaderDataFormat::BINARY;

    // -1 means no time-out. The value is widened before it is multiplied: 30 gives 30000, and
    // 3000000 gives 3000000000, which would not fit in 32 bits.
    if (iTimeout != -1) {
        cancelTimeout();
        g_iLoadTimerID = loop_.setTimeout([this] { onTimeout(); },
                                          static_cast<int64_t>(iTimeout) * 1000, this, "timeout");
    }
    startAttempt();
}

void TxtLoader::startAttempt() {
    ++attempts_;
    const bool zip = g_bZipMode;
    auto& loader = zip ? g_mZip : g_mUrlLoader;
    if (!loader) return;
    // A retry comes back with the same loader, so old listeners are taken off first and one event
    // cannot run a handler twice.
    loader->removeAllEventListeners();
    if (zip) {
        loader->addEventListener("complete", rt::Listener(this, &TxtLoader::onZipComplete));
    } else {
        loader->addEventListener("complete", rt::Listener(this, &TxtLoader::onPlainComplete));
    }
    // The zip reader also ends on a security failure: every load must end in one event.
    loader->addEventListener("ioError", rt::Listener(this, &TxtLoader::onAttemptFailed));
    loader->addEventListener("securityError", rt::Listener(this, &TxtLoader::onAttemptFailed));

    rt::URLRequest req(g_sFileName);
    // A zip is requested with GET whatever bReqGet says; the flag counts for plain files only.
    req.method = (zip || g_bReqGet) ? "GET" : "POST";
    rt::trace("Proc == TxtLoader Load : " + g_sFileName +
              " Try = " + std::to_string(g_iLoadRetryCnt) + g_sClassName);
    loader->load(req);
}

void TxtLoader::onPlainComplete(rt::Event&) {
    cancelTimeout();
    if (g_mUrlLoader) {
        g_mUrlLoader->removeAllEventListeners();
        g_sTxtData = g_mUrlLoader->data();
    }
    g_iLoadRetryCnt = 0;
    finish(TXT_LOAD_COMPLETE);
}

void TxtLoader::onZipComplete(rt::Event& e) {
    cancelTimeout();
    // From here until finish the slot keeps the loader alive, which raw needs because it refers to
    // the loader's own buffer.
    if (!g_mZip) return;
    g_mZip->removeAllEventListeners();
    const std::string& raw = g_mZip->data();
    std::string error;
    auto text = rt::firstZipText(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()), &error);
    if (!text) {
        // A damaged archive or one without a file counts as a failed attempt.
        rt::trace("Proc == TxtLoader Zip Error : " + g_sFileName + " " + error + g_sClassName);
        onAttemptFailed(e);
        return;
    }
    // Both character-set reads are UTF-8 here; the bytes are kept as they are (a BOM stays).
    g_sTxtData = std::move(*text);
    g_iLoadRetryCnt = 0;
    finish(TXT_LOAD_COMPLETE);
}

void TxtLoader::onAttemptFailed(rt::Event& e) {
    cancelTimeout();
    auto& loader = g_bZipMode ? g_mZip : g_mUrlLoader;
    if (loader) loader->removeAllEventListeners();
    // After a bad archive the event is the loader's "complete", so the line shows that type; error
    // text is added only for an ErrorEvent.
    std::string what = e.type();
    if (auto* err = e.as<rt::ErrorEvent>()) what += " " + err->text;
    rt::trace("Proc == TxtLoader Error : " + g_sFileName + " " + what + g_sClassName);
    // The first attempt is not a retry: with iRetry 5 the counter goes from 0 to 5 and up to six
    // attempts run before the error event.
    if (g_iLoadRetryCnt < g_iLoadRetryMax) {
        ++g_iLoadRetryCnt;
        startAttempt();
        return;
    }
    g_sTxtData.clear();
    finish(TXT_LOAD_ERROR);
}

void TxtLoader::onTimeout() {
    // The timer has just fired, so its id is forgotten before Unload reaches cancelTimeout.
    g_iLoadTimerID = 0;
    rt::trace("Proc == TxtLoader TimeOut : " + g_sFileName + g_sClassName);
    Unload();
    finish(TXT_LOAD_TIMEOUT);
}

// Callers make this their last step: a listener may call Load or Dispose inside the event, which
// replaces or releases the loader and clears the text.
void TxtLoader::finish(std::string_view eventType) {
    dispatchEvent(eventType);
}

// Closes both loaders but leaves them in their slots; Dispose lets them go. No event is sent.
void TxtLoader::Unload() {
    closeLoader(g_mUrlLoader);
    closeLoader(g_mZip);
    cancelTimeout();
    g_sTxtData.clear();
}

void TxtLoader::Dispose() {
    g_sTxtData.clear();
    Unload();
    // Runs after Unload, so "No Listen" lines are the expected result. The flag then falls, and a
    // second Dispose reports nothing.
    if (g_bCheckEvent) {
        reportListeners(g_mUrlLoader.get(), "URLLoader");
        reportListeners(g_mZip.get(), "Zip");
    }
    g_bCheckEvent = false;
    // Released through callLater because Dispose may be called from a handler of the loader
    // itself.
    for (auto* l : {&g_mUrlLoader, &g_mZip}) {
        if (*l) loop_.callLater([old = std::move(*l)] {});
        l->reset();
    }
}

void TxtLoader::closeLoader(std::shared_ptr<rt::URLLoader>& loader) {
    cancelTimeout();
    g_sTxtData.clear();
    if (!loader) return;
    loader->close();
    loader->removeAllEventListeners();
}

void TxtLoader::cancelTimeout() {
    if (g_iLoadTimerID != 0) loop_.clearTimeout(g_iLoadTimerID);
    g_iLoadTimerID = 0;
}

void TxtLoader::reportListeners(const rt::URLLoader* loader, std::string_view which) const {
    if (!loader) {
        rt::trace("Check Listen : " + std::string(which) + " is null" + g_sClassName);
        return;
    }
    for (std::string_view type : {"complete", "ioError", "securityError"}) {
        rt::trace(std::string(loader->hasEventListener(type) ? "Check Listen : " : "No Listen : ") +
                  std::string(which) + " " + std::string(type) + g_sClassName);
    }
}

}  // namespace bc
