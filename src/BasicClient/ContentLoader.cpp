/*
 * Carries a load through two stages, a byte download and a content reader, and turns their events
 * into the hooks that the derived loaders fill in. Each stage has a start that puts its listeners
 * on and a matching call that takes them off, and those calls act only on the object held at that
 * moment. One time-out can cover both stages. The error and time-out paths finish in End, which
 * clears the loading flag before it tells the outside. Replaced or released parts are dropped on a
 * later turn of the event loop, because one of them may be dispatching the event being handled.
 */
#include "BasicClient/ContentLoader.h"

#include <cmath>

#include "runtime/anim/Owned.h"
#include "runtime/display/Bitmap.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/Events.h"
#include "runtime/package/ClassRegistry.h"

namespace bc {

namespace {

// A function-local static, so the value exists from its first use whatever the order of static
// initialisation, and all loaders share it.
std::string& moduleExt() {
    static std::string ext = "pkg";
    return ext;
}

// "a.b.pkg" gives "pkg"; a name without a dot, or with the dot last, gives an empty view. The view
// points into the caller's text.
std::string_view afterLastDot(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// Calls a dispose form by name; false when the content lacks it or it fails.
bool tryDispose(rt::Object& content, std::string_view name, const rt::Args& args,
                const std::function<void(const std::string&)>& debug) {
    if (!content.hasMethod(name)) return false;
    try {
        content.callMethod(name, args);
        return true;
    } catch (const std::exception& e) {
        // A form that throws counts as not done, so the caller goes on to the next form.
        debug("Proc == " + std::string(name) + " Error : " + e.what());
        return false;
    }
}

}  // namespace

// ---- module files -------------------------------------------------------------------------------

const std::string& ContentLoader::ModuleFileExt() {
    return moduleExt();
}

void ContentLoader::SetModuleFileExt(std::string_view sExt) {
    // Only one leading dot is taken off: ".pkg" and "pkg" both store "pkg".
    if (!sExt.empty() && sExt.front() == '.') sExt.remove_prefix(1);
    moduleExt() = std::string(sExt);
}

bool ContentLoader::IsModuleFile(std::string_view sFileName) {
    // With an empty extension, a name without a dot would compare equal, hence the first test.
    return !moduleExt().empty() && afterLastDot(sFileName) == moduleExt();
}

bool ContentLoader::NamesModuleFile(std::string_view sFileName) {
    // Wider than IsModuleFile: "room.pkg?v=3" passes here, but its part after the last dot is
    // "pkg?v=3", so it fails there. An empty extension would leave just "." to search for and
    // match nearly every file name.
    return !moduleExt().empty() && sFileName.find("." + moduleExt()) != std::string_view::npos;
}

double ContentLoader::LoadedRate(double iLoaded, double iTotal) {
    if (iTotal <= 0) return 0;
    // 1 of 8 bytes is 12.5, plus 0.5 is 13, and floor keeps 13; 1 of 3 gives 33. The result is not
    // capped, so more bytes than announced give over 100.
    return std::floor(iLoaded / iTotal * 100 + 0.5);
}

// ---- the byte cache ----------------------------------------------------------------------------

void ContentLoader::ClearCache() {
    // Empties the whole cache that Cache() returns, not just the entries this loader added.
    Cache().entries.clear();
}

std::optional<rt::Bytes> ContentLoader::GetCacheBytesData(const std::string& sGetLabel) const {
    auto it = Cache().entries.find(sGetLabel);
    // nullopt means the label is unknown; a stored file of zero bytes still comes back as a value.
    if (it == Cache().entries.end()) return std::nullopt;
    return it->second;
}

// ---- lifecycle ----------------------------------------------------------------------------------

ContentLoader::ContentLoader(std::string sTag, EventNames mEvents)
    : g_mDomain(rt::ApplicationDomain::current()),
      g_sTag(std::move(sTag)),
      g_mEvents(mEvents),
      g_mCheckEvent(std::make_unique<CheckEvent>(true)) {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &ContentLoader::onAddedToStage));
}

ContentLoader::~ContentLoader() {
    // The time-out callback holds a bare `this` and is registered with this loader as owner, so it
    // has to go before the object does. The listeners below point here as well. Content is not
    // disposed here; that is the work of UnloadReader.
    if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().cancelOwner(this);
    if (g_mURLLoader) {
        g_mURLLoader->close();
        g_mURLLoader->removeAllEventListeners();
    }
    if (g_mLoader) {
        g_mLoader->close();
        g_mLoader->contentLoaderInfo().removeAllEventListeners();
    }
}

void ContentLoader::bindMembers(rt::ClassBinder<ContentLoader>& b) {
    b.method("ClearCache", &ContentLoader::ClearCache)
        .field("g_iBytesLoaded", &ContentLoader::g_iBytesLoaded)
        .field("g_iBytesTotal", &ContentLoader::g_iBytesTotal)
        .field("g_iLoadedRate", &ContentLoader::g_iLoadedRate)
        .field("sLabel", &ContentLoader::sLabel);
}

void ContentLoader::Debug(const std::string& sMeg) const {
    rt::trace(sMeg + g_sTag);
}

// ---- the download -------------------------------------------------------------------------------

void ContentLoader::NewDownloader() {
    // A retry can come from inside the old download's error event, so the old object must outlive
    // this call. Its listeners stay on it: take them off first, since ListenDownload reaches only
    // the new one afterwards.
    DropLater(std::move(g_mURLLoader));
    g_mURLLoader = std::make_shared<rt::URLLoader>();
    g_mURLLoader->dataFormat = rt::URLLoaderDataFormat::BINARY;
}

void ContentLoader::StartDownload(const rt::URLRequest& request) {
    if (!g_mURLLoader) NewDownloader();
    // Listeners go on before the load so that no event can be missed. If load throws, they come
    // off again and the caller alone reports the failure.
    ListenDownload(true);
    try {
        g_mURLLoader->load(request);
    } catch (...) {
        ListenDownload(false);
        throw;
    }
}

void ContentLoader::CloseDownloader() {
    if (!g_mURLLoader) return;
    try {
        g_mURLLoader->close();
    } catch (const std::exception& e) {
        // A throwing close is only logged, so the listeners come off in either case.
        Debug(std::string("Proc == CloseURLLoader Error : ") + e.what());
    }
    ListenDownload(false);
}

rt::Bytes ContentLoader::DownloadedBytes() const {
    // Without a download the result is empty bytes, the same as for an empty file.
    return g_mURLLoader ? g_mURLLoader->bytes() : rt::Bytes{};
}

bool ContentLoader::DownloadEndKnown() const {
    return g_mURLLoader && g_mURLLoader->replyEndKnown();
}

void ContentLoader::ListenDownload(bool bOn) {
    // Adding and removing share one table, so a type added here cannot be forgotten on removal.
    if (!g_mURLLoader) return;
    SetListeners(
        *g_mURLLoader, bOn,
        {{rt::Event::COMPLETE, rt::Listener(this, &ContentLoader::onURLComplete)},
         {rt::ErrorEvent::IO_ERROR, rt::Listener(this, &ContentLoader::onURLIOError)},
         {rt::ErrorEvent::SECURITY_ERROR, rt::Listener(this, &ContentLoader::onURLSecurityError)},
         {rt::ProgressEvent::PROGRESS, rt::Listener(this, &ContentLoader::onURLProgress)}});
}

void ContentLoader::onURLComplete(rt::Event&) {
    DownloadComplete();
}

void ContentLoader::onURLIOError(rt::Event& e) {
    if (auto* err = e.as<rt::ErrorEvent>()) Debug("Proc == Download Error : " + err->text);
    // The hook decides between retry and end; the listeners and the time-out are still as they
    // were when it is called.
    DownloadFailed(e, false);
}

void ContentLoader::onURLSecurityError(rt::Event& e) {
    if (auto* err = e.as<rt::ErrorEvent>()) Debug("Proc == Download Security Error : " + err->text);
    DownloadFailed(e, true);
}

void ContentLoader::onURLProgress(rt::Event& e) {
    auto* p = e.as<rt::ProgressEvent>();
    if (!p) return;
    g_iBytesLoaded = static_cast<double>(p->bytesLoaded);
    g_iBytesTotal = static_cast<double>(p->bytesTotal);
    g_iLoadedRate = LoadedRate(g_iBytesLoaded, g_iBytesTotal);
    // Sent after the three fields are set, so a handler that reads them gets the values of this
    // event.
    dispatchEvent(g_mEvents.progress);
}

// ---- the content reader -------------------------------------------------------------------------

void ContentLoader::NewReader() {
    // Deferred for the same reason as in NewDownloader. UnloadReader has to come first when the
    // old content needs its dispose.
    DropLater(std::move(g_mLoader));
    g_mLoader = std::make_shared<rt::Loader>();
}

rt::LoaderContext ContentLoader::ReaderContext(bool bPhone, int32_t iDomainMode,
                                               std::string_view sFileName) const {
    rt::LoaderContext context;
    // Any mode other than 1 is passed on as 0.
    context.domainMode = iDomainMode == 1 ? 1 : 0;
    // Mode 0 on the phone joins the class domain this loader's own code runs in.
    if (bPhone && iDomainMode == 0) context.applicationDomain = g_mDomain;
    // Decided by the last extension alone: with "pkg" set, "pic.png" is read without permission to
    // import code.
    context.allowCodeImport = IsModuleFile(sFileName);
    return context;
}

void ContentLoader::ReadBytes(const rt::Bytes& mBytes, const rt::LoaderContext& context) {
    if (!g_mLoader) NewReader();
    ListenReader(true);
    g_mLoader->loadBytes(mBytes, context);
    // A reader that is already someone's child is left where it is.
    if (!g_mLoader->parent()) addChild(g_mLoader);
}

void ContentLoader::ReadAddress(const std::string& sAddress, const rt::LoaderContext& context) {
    // Unlike ReadBytes, the reader fetches the address itself, so no bytes pass through the
    // downloader or its progress fields.
    if (!g_mLoader) NewReader();
    ListenReader(true);
    g_mLoader->load(rt::URLRequest(sAddress), context);
    if (!g_mLoader->parent()) addChild(g_mLoader);
}

void ContentLoader::ListenReader(bool bOn) {
    if (!g_mLoader) return;
    const rt::Listener error(this, &ContentLoader::onContentError);
    // The events come from the reader's loader info, not from the reader. Both error types share
    // one handler, so ContentFailed is not told which it was, except through the event.
    SetListeners(g_mLoader->contentLoaderInfo(), bOn,
                 {{rt::Event::COMPLETE, rt::Listener(this, &ContentLoader::onContentComplete)},
                  {rt::ErrorEvent::IO_ERROR, error},
                  {rt::ErrorEvent::SECURITY_ERROR, error}});
}

void ContentLoader::onContentComplete(rt::Event&) {
    ContentComplete();
}

void ContentLoader::onContentError(rt::Event& e) {
    if (auto* err = e.as<rt::ErrorEvent>()) Debug("Proc == Content Error : " + err->text);
    ContentFailed(e);
}

void ContentLoader::UnloadReader() {
    // Comes before the null test, so a pending time-out is cancelled even when there is no reader.
    CancelTimeout();
    if (!g_mLoader) return;
    ListenReader(false);
    rt::Loader& reader = *g_mLoader;
    auto debug = [this](const std::string& s) { Debug(s); };
    try {
        if (auto* parent = reader.parent()) parent->removeChild(&reader);
        auto content = reader.content();
        // A bitmap is plain picture data and skips the dispose calls.
        if (content && !std::dynamic_pointer_cast<rt::Bitmap>(content)) {
            const rt::Args named{rt::Value(g_sTag)};
            // The && chain stops at the first form that succeeds, so a content with both DisposeUI
            // and Dispose normally runs just one of them.
            if (!tryDispose(*content, "DisposeUI", named, debug) &&
                !tryDispose(*content, "Dispose", named, debug) &&
                !tryDispose(*content, "DisposeUI", {}, debug) &&
                !tryDispose(*content, "Dispose", {}, debug)) {
                Debug("Proc == Unload : the content has no dispose, its owner releases it");
            }
            // A module root is its module's owner key: nothing the module scheduled outlives
            // the unload, whatever its dispose forgot.
            rt::killOwned(static_cast<const rt::Object*>(content.get()));
        }
        reader.close();
        // g_mLoader itself is kept, and a following ReadBytes uses the same reader unless
        // NewReader is called.
        reader.unloadAndStop();
    } catch (const std::exception& e) {
        Debug(std::string("Proc == Unload Error : ") + e.what());
    }
}

bool ContentLoader::AcceptContent(bool bMouseDisabled) {
    // Needs a reader with complete content; g_mLoader is not tested here.
    const auto& info = g_mLoader->contentLoaderInfo();
    if (info.contentType() == rt::LoaderInfo::kPackageType) {
        const auto& package = info.package();
        // The package must be there, name a root class, and that class must be registered; failing
        // one of these unloads the content, and the caller still has to end the load.
        if (!package || package->rootSymbol().empty() ||
            !rt::ClassRegistry::has(package->rootSymbol())) {
            Debug("Proc == Content Error : the module's root class is not built in");
            g_mLoader->unloadAndStop();
            return false;
        }
    }
    if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(g_mLoader->content()))
        bitmap->setSmoothing(true);
    // Switches the mouse off for the loader and its children; passing false leaves the present
    // setting alone rather than switching it on.
    if (bMouseDisabled) {
        setMouseEnabled(false);
        setMouseChildren(false);
    }
    return true;
}

std::shared_ptr<rt::DisplayObject> ContentLoader::Content() const {
    return g_mLoader ? g_mLoader->content() : nullptr;
}

void ContentLoader::ContentFailed(rt::Event&) {
    // End comes last because its event may start the next load, which must not find the old
    // time-out, listeners or label entry.
    CancelTimeout();
    ListenReader(false);
    DeleteCacheLabel();
    End(g_mEvents.error);
}

void ContentLoader::LoadTimedOut() {
    // The timer callback has already taken both sets of listeners off and cleared the timer id.
    DeleteCacheLabel();
    End(g_mEvents.timeout);
}

// ---- the current load ---------------------------------------------------------------------------

void ContentLoader::RetryOrFail() {
    // With a maximum of 5 and the count at 0, five failures start again and the sixth ends the
    // load. The count is not set back here, and a retry leaves a running time-out alone.
    if (g_iLoadRetryCnt < iLoadRetryMax) {
        ++g_iLoadRetryCnt;
        StartLoadURL();
        return;
    }
    CancelTimeout();
    End(g_mEvents.error);
}

void ContentLoader::DeleteCacheLabel() {
    // erase returns the number of entries removed, so the flag is cleared only when bytes were
    // really dropped; with no entry yet it stays set for a later call.
    if (bNoCache && Cache().entries.erase(sLabel)) bNoCache = false;
}

// ---- time-out and end ---------------------------------------------------------------------------

void ContentLoader::ArmTimeout(int32_t iSeconds) {
    // Keeps at most one timer per loader.
    CancelTimeout();
    // Widened before multiplying: 3000000 seconds are 3000000000 ms, more than 32 bits hold.
    const int64_t ms = iSeconds > 0 ? static_cast<int64_t>(iSeconds) * 1000 : 0;
    g_iTimeoutID = rt::EventLoop::current().setTimeout(
        [this] {
            // Cleared first, so that a handler which arms a new time-out keeps its id. The
            // listeners go off next, so no late completion can follow the time-out event.
            g_iTimeoutID = 0;
            ListenDownload(false);
            ListenReader(false);
            LoadTimedOut();
        },
        ms, this, "timeout");
}

void ContentLoader::CancelTimeout() {
    // 0 stands for no timer, which makes repeated calls harmless. Without an event loop only the
    // id is forgotten.
    if (g_iTimeoutID != 0 && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iTimeoutID);
    g_iTimeoutID = 0;
}

void ContentLoader::End(std::string_view sEvent) {
    // Cleared before the event goes out, so a handler that asks sees the load as over and may
    // start another. Nothing in this method runs after the dispatch.
    g_bLoading = false;
    Debug("Proc == End : " + std::string(sEvent));
    dispatchEvent(sEvent);
}

// ---- final release ------------------------------------------------------------------------------

void ContentLoader::ReleaseParts() {
    // Which of the two is on depends on whether the loader is on the stage, so both are taken off.
    removeEventListener(rt::Event::ADDED_TO_STAGE,
                        rt::Listener(this, &ContentLoader::onAddedToStage));
    removeEventListener(rt::Event::REMOVED_FROM_STAGE,
                        rt::Listener(this, &ContentLoader::onRemovedFromStage));
    // Only reports: the download and reader listeners are expected to be off by now. A part that
    // was never made is traced as null. After the reset below, a second call skips this block.
    if (g_mCheckEvent) {
        for (std::string_view type :
             {rt::Event::COMPLETE, rt::ErrorEvent::IO_ERROR, rt::ErrorEvent::SECURITY_ERROR,
              rt::ProgressEvent::PROGRESS}) {
            g_mCheckEvent->CheckEventStatus(g_mURLLoader.get(), type, "g_mURLLoader", g_sTag);
        }
        const rt::Object* info = g_mLoader ? g_mLoader->loaderInfoPtr().get() : nullptr;
        for (std::string_view type :
             {rt::Event::COMPLETE, rt::ErrorEvent::IO_ERROR, rt::ErrorEvent::SECURITY_ERROR}) {
            g_mCheckEvent->CheckEventStatus(info, type, "g_mLoader", g_sTag);
        }
        for (std::string_view type : {rt::Event::ADDED_TO_STAGE, rt::Event::REMOVED_FROM_STAGE}) {
            g_mCheckEvent->CheckEventStatus(this, type, "this", g_sTag);
        }
    }
    g_mCheckEvent.reset();
    // Moving out leaves both members null, so the methods that test them do nothing from here on.
    DropLater(std::move(g_mLoader));
    DropLater(std::move(g_mURLLoader));
}

// ---- the display --------------------------------------------------------------------------------

void ContentLoader::onAddedToStage(rt::Event& e) {
    // A child arriving on the stage must not swap the loader's own listeners.
    if (e.target() != this) return;
    removeEventListener(rt::Event::ADDED_TO_STAGE,
                        rt::Listener(this, &ContentLoader::onAddedToStage));
    addEventListener(rt::Event::REMOVED_FROM_STAGE,
                     rt::Listener(this, &ContentLoader::onRemovedFromStage));
    // Brings back the reader that onRemovedFromStage took out.
    if (g_mLoader && !g_mLoader->parent()) addChild(g_mLoader);
}

void ContentLoader::onRemovedFromStage(rt::Event& e) {
    if (e.target() != this) return;
    removeEventListener(rt::Event::REMOVED_FROM_STAGE,
                        rt::Listener(this, &ContentLoader::onRemovedFromStage));
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &ContentLoader::onAddedToStage));
    // The content leaves the display with the loader and comes back with it.
    if (g_mLoader && g_mLoader->parent() == this) removeChild(g_mLoader.get());
}

// ---- plumbing -----------------------------------------------------------------------------------

void ContentLoader::SetListeners(rt::EventDispatcher& mObj, bool bOn, ListenerList mList) {
    for (const auto& [type, listener] : mList) {
        if (bOn) {
            mObj.addEventListener(type, listener);
        } else {
            mObj.removeEventListener(type, listener);
        }
    }
}

void ContentLoader::DropLater(std::shared_ptr<void> obj) {
    // Without a loop the object is released on return, as the parameter goes. Otherwise the empty
    // callback exists just to hold it until its turn has run. The pointer is to void, yet it still
    // destroys the object by its real type.
    if (!obj || !rt::EventLoop::hasCurrent()) return;
    rt::EventLoop::current().callLater([held = std::move(obj)] {});
}

}  // namespace bc
