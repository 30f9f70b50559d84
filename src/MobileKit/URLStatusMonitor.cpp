/*
 * Runs one reachability check at a time on a native monitor context and hands the answer to a
 * completion function as a bool. CheckURLStatus ends any earlier check, creates a context,
 * attaches a listener and starts it; the first status event ends the check and then calls the
 * completion. EndCheck is the shared teardown for a new check, an answer, a failed start, Dispose
 * and the destructor.
 */
#include "MobileKit/URLStatusMonitor.h"

#include <exception>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

// The listener captures this, so it has to be detached before the object goes.
URLStatusMonitor::~URLStatusMonitor() {
    EndCheck();
}

void URLStatusMonitor::bindMembers(rt::ClassBinder<URLStatusMonitor>& b) {
    b.method("CheckURLStatus", &URLStatusMonitor::CheckURLStatus)
        .method("Dispose", &URLStatusMonitor::Dispose);
}

void URLStatusMonitor::EndCheck() {
    if (!g_mURLMonitor) return;
    if (listener_) g_mURLMonitor->removeEventListener(n::urlmonitor::kStatus, *listener_);
    rt::trace(
        "Proc == URLStatusMonitor : listener left " +
        std::string(g_mURLMonitor->hasEventListener(n::urlmonitor::kStatus) ? "true" : "false"));
    try {
        // A failing stop is ignored so that the context is still disposed and both pointers are
        // cleared.
        g_mURLMonitor->call("stop");
    } catch (const std::exception&) {
    }
    g_mURLMonitor->dispose();
    g_mURLMonitor.reset();
    listener_.reset();
}

void URLStatusMonitor::CheckURLStatus(std::string sURL, CompleteFunction mCompleteFun) {
    EndCheck();
    g_mCompleteFun = std::move(mCompleteFun);
    g_mURLMonitor = rt::NativeBridge::current().createExtensionContext(n::urlmonitor::kId);
    if (!g_mURLMonitor) {
        rt::trace("Proc == CheckURLStatus Error : no URL monitor");
        return;
    }
    listener_ = std::make_unique<rt::Listener>([this](rt::Event& e) {
        // An event of another type counts as not available.
        auto* s = dynamic_cast<rt::ServiceEvent*>(&e);
        bool available = s && s->flag("available");
        // The context is the one dispatching this answer: it goes after this handler. The
        // completion is taken out first, as it may start the next check.
        rt::EventLoop::current().callLater([context = g_mURLMonitor] {});
        CompleteFunction done = std::move(g_mCompleteFun);
        g_mCompleteFun = {};
        // Ends the check before calling done: if done starts a new check, a later EndCheck would
        // tear that one down.
        EndCheck();
        if (done) done(available);
    });
    // Attached before the start, so that no answer can come while nobody listens.
    g_mURLMonitor->addEventListener(n::urlmonitor::kStatus, *listener_);
    try {
        g_mURLMonitor->call("start", {rt::Value(sURL)});
    } catch (const std::exception& err) {
        rt::trace("Proc == CheckURLStatus Error : " + std::string(err.what()));
        EndCheck();
    }
}

void URLStatusMonitor::Dispose(std::string sName) {
    rt::trace("Proc == URLStatusMonitor Dispose : " + sName);
    EndCheck();
    g_mCompleteFun = {};
}

}  // namespace MobileKit
