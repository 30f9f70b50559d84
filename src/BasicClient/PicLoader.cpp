#include "BasicClient/PicLoader.h"

#include <cmath>
#include <utility>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/Events.h"
#include "runtime/package/ClassRegistry.h"

namespace bc {

namespace {

constexpr std::string_view kCachedBytesTag = "cachedBytes";

std::string& moduleExt() {
    static std::string ext = "pkg";
    return ext;
}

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
        debug("Proc == " + std::string(name) + " Error : " + e.what());
        return false;
    }
}

}  // namespace

// ---- shared helpers -----------------------------------------------------------------------------

const std::string& PicLoader::ModuleFileExt() {
    return moduleExt();
}

void PicLoader::SetModuleFileExt(std::string_view sExt) {
    if (!sExt.empty() && sExt.front() == '.') sExt.remove_prefix(1);
    moduleExt() = std::string(sExt);
}

bool PicLoader::IsModuleFile(std::string_view sFileName) {
    return !moduleExt().empty() && afterLastDot(sFileName) == moduleExt();
}

bool PicLoader::NamesModuleFile(std::string_view sFileName) {
    return !moduleExt().empty() && sFileName.find("." + moduleExt()) != std::string_view::npos;
}

double PicLoader::LoadedRate(double iLoaded, double iTotal) {
    if (iTotal <= 0) return 0;
    return std::floor(iLoaded / iTotal * 100 + 0.5);
}

bool PicLoader::HasRegisteredRoot(const rt::LoaderInfo& info) {
    if (info.contentType() != rt::LoaderInfo::kPackageType) return true;
    const auto& package = info.package();
    return package && !package->rootSymbol().empty() &&
           rt::ClassRegistry::has(package->rootSymbol());
}

void PicLoader::ReleaseReader(rt::Loader& reader, std::string_view sTag,
                              const std::function<void(const std::string&)>& debug) {
    try {
        if (auto* parent = reader.parent()) parent->removeChild(&reader);
        auto content = reader.content();
        if (content && !std::dynamic_pointer_cast<rt::Bitmap>(content)) {
            const rt::Args named{rt::Value(sTag)};
            if (!tryDispose(*content, "DisposeUI", named, debug) &&
                !tryDispose(*content, "Dispose", named, debug) &&
                !tryDispose(*content, "DisposeUI", {}, debug) &&
                !tryDispose(*content, "Dispose", {}, debug)) {
                debug("Proc == Unload : the content has no dispose, its owner releases it");
            }
        }
        reader.close();
        reader.unloadAndStop();
    } catch (const std::exception& e) {
        debug(std::string("Proc == Unload Error : ") + e.what());
    }
}

void PicLoader::DropLater(std::shared_ptr<void> obj) {
    if (!obj || !rt::EventLoop::hasCurrent()) return;
    rt::EventLoop::current().callLater([held = std::move(obj)] {});
}

// ---- lifecycle ----------------------------------------------------------------------------------

PicLoader::PicLoader()
    : g_mDomain(rt::ApplicationDomain::current()),
      g_mCheckEvent(std::make_unique<CheckEvent>(true)) {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &PicLoader::onAddedToStage));
}

PicLoader::~PicLoader() {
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

void PicLoader::bindMembers(rt::ClassBinder<PicLoader>& b) {
    b.method("Load", &PicLoader::Load, {false, false, false, false, 0, 5, -1})
        .method("Unload", &PicLoader::Unload)
        .method("Dispose", &PicLoader::Dispose)
        .method("ClearCache", &PicLoader::ClearCache)
        .method("ClearCacheLabel", &PicLoader::ClearCacheLabel)
        .method("PrintCacheLabel", &PicLoader::PrintCacheLabel)
        .method("GetSwfControl", &PicLoader::GetSwfControl)
        .method("GetBitMapCloneData", &PicLoader::GetBitMapCloneData)
        .method("GetSwfCloneData", &PicLoader::GetSwfCloneData)
        .field("g_iBytesLoaded", &PicLoader::g_iBytesLoaded)
        .field("g_iBytesTotal", &PicLoader::g_iBytesTotal)
        .field("g_iLoadedRate", &PicLoader::g_iLoadedRate)
        .field("sLabel", &PicLoader::sLabel)
        .field("sFileName", &PicLoader::sFileName);
}

// ---- loading ------------------------------------------------------------------------------------

void PicLoader::Load(const std::string& sNewLabel, const std::string& sNewFileName,
                     bool bNewNoCache, bool bNewMouseDisabled, bool bNewMobile,
                     bool bNewOnlyLoadBytes, int32_t iNewDomainMode, int32_t iNewLoadRetryMax,
                     int32_t iNewTimeout) {
    g_iLoadRetryCnt = 0;
    sLabel = sNewLabel;
    sFileName = sNewFileName;
    bNoCache = bNewNoCache;
    bMouseDisabled = bNewMouseDisabled;
    bMobile = bNewMobile;
    bOnlyLoadBytes = bNewOnlyLoadBytes;
    iDomainMode = iNewDomainMode;
    iLoadRetryMax = iNewLoadRetryMax;
    iTimeout = iNewTimeout;
    g_bDirectMode = false;
    Debug("Proc == Load : " + sLabel + " " + sFileName);

    // A module's version query would defeat the cache of its bytes; on the phone the file is
    // fetched without it, and past the platform's HTTP cache from then on.
    if (bMobile && NamesModuleFile(sFileName) && sFileName.find('?') != std::string::npos) {
        sFileName = sFileName.substr(0, sFileName.find('?'));
        g_bUseHttpCache = false;
    }
    if (!g_mPicLoaderCache) g_mPicLoaderCache = g_mDomain->classState<ByteCache>();

    CloseURLLoader();
    UnloadSWFLoader();
    g_bLoading = true;

    if (g_mPicLoaderCache->entries.count(sLabel) && bOnlyLoadBytes) {
        // The bytes are already there: the load ends from the next handler, as a download would.
        rt::EventLoop::current().setTimeout(
            [this] {
                CancelTimeout();
                DeleteCacheLabel();
                End(PIC_LOAD_COMPLETE);
            },
            0, this, std::string(kCachedBytesTag));
    } else if (g_mPicLoaderCache->entries.count(sLabel)) {
        try {
            LoadFromCache();
        } catch (const std::exception& e) {
            Debug(std::string("Proc == LoadFromCache Error : ") + e.what());
            End(PIC_LOAD_ERROR);
        }
    } else {
        DropLater(std::move(g_mURLLoader));
        g_mURLLoader = std::make_shared<rt::URLLoader>();
        g_mURLLoader->dataFormat = rt::URLLoaderDataFormat::BINARY;
        DropLater(std::move(g_mLoader));
        g_mLoader = std::make_shared<rt::Loader>();
        StartLoadURL();
    }
    if (iTimeout != -1 && g_bLoading) ArmTimeout();
}

void PicLoader::StartLoadURL() {
    Debug("Proc == StartLoadURL : " + sFileName + " Try = " + std::to_string(g_iLoadRetryCnt));
    rt::URLRequest request(sFileName);
    if (bMobile && !g_bUseHttpCache) {
        request.requestHeaders.push_back({"Cache-Control", "no-cache"});
        request.requestHeaders.push_back({"Pragma", "no-cache"});
    }
    ListenDownload(true);
    try {
        g_mURLLoader->load(request);
    } catch (const std::exception& e) {
        Debug(std::string("Proc == StartLoadURL Error : ") + e.what());
        ListenDownload(false);
        CancelTimeout();
        End(PIC_LOAD_ERROR);
    }
}

void PicLoader::LoadFromCache() {
    if (!g_mPicLoaderCache) g_mPicLoaderCache = g_mDomain->classState<ByteCache>();
    auto it = g_mPicLoaderCache->entries.find(sLabel);
    if (it == g_mPicLoaderCache->entries.end()) g_bDirectMode = true;

    rt::LoaderContext context;
    context.domainMode = iDomainMode == 1 ? 1 : 0;
    // Mode 0 on the phone joins the class domain this loader's own code runs in.
    if (bMobile && iDomainMode == 0) context.applicationDomain = g_mDomain;
    context.allowCodeImport = IsModuleFile(sFileName);

    if (!g_mLoader) g_mLoader = std::make_shared<rt::Loader>();
    if (g_bDirectMode) {
        ListenReader(true);
        g_mLoader->load(rt::URLRequest(sFileName), context);
        if (!g_mLoader->parent()) addChild(g_mLoader);
        return;
    }
    if (!it->second.empty()) {
        ListenReader(true);
        g_mLoader->loadBytes(it->second, context);
        if (!g_mLoader->parent()) addChild(g_mLoader);
        return;
    }
    CancelTimeout();
    ListenReader(false);
    DeleteCacheLabel();
    End(PIC_LOAD_ERROR);
}

void PicLoader::CloseURLLoader() {
    if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().cancelTagged(this, kCachedBytesTag);
    if (bOnlyLoadBytes) CancelTimeout();
    if (!g_mURLLoader) return;
    try {
        g_mURLLoader->close();
    } catch (const std::exception& e) {
        Debug(std::string("Proc == CloseURLLoader Error : ") + e.what());
    }
    ListenDownload(false);
}

void PicLoader::UnloadSWFLoader() {
    CancelTimeout();
    if (!g_mLoader) return;
    ListenReader(false);
    ReleaseReader(*g_mLoader, kTag, [this](const std::string& s) { Debug(s); });
}

void PicLoader::Unload() {
    Debug("Proc == Unload : " + sLabel);
    CloseURLLoader();
    UnloadSWFLoader();
    g_bLoading = false;
}

void PicLoader::Dispose() {
    Debug("Proc == Dispose : " + sLabel);
    CancelTimeout();
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &PicLoader::onAddedToStage));
    removeEventListener(rt::Event::REMOVED_FROM_STAGE,
                        rt::Listener(this, &PicLoader::onRemovedFromStage));
    ClearCache();
    UnloadSWFLoader();
    CloseURLLoader();
    g_bLoading = false;
    if (g_mCheckEvent) {
        for (std::string_view type :
             {rt::Event::COMPLETE, rt::ErrorEvent::IO_ERROR, rt::ErrorEvent::SECURITY_ERROR,
              rt::ProgressEvent::PROGRESS}) {
            g_mCheckEvent->CheckEventStatus(g_mURLLoader.get(), type, "g_mURLLoader", kTag);
        }
        const rt::Object* info = g_mLoader ? g_mLoader->loaderInfoPtr().get() : nullptr;
        for (std::string_view type :
             {rt::Event::COMPLETE, rt::ErrorEvent::IO_ERROR, rt::ErrorEvent::SECURITY_ERROR}) {
            g_mCheckEvent->CheckEventStatus(info, type, "g_mLoader", kTag);
        }
        for (std::string_view type : {rt::Event::ADDED_TO_STAGE, rt::Event::REMOVED_FROM_STAGE}) {
            g_mCheckEvent->CheckEventStatus(this, type, "PicLoader", kTag);
        }
    }
    g_mCheckEvent.reset();
    DropLater(std::move(g_mLoader));
    DropLater(std::move(g_mURLLoader));
}

// ---- the byte cache -----------------------------------------------------------------------------

void PicLoader::ClearCache() {
    auto cache = g_mPicLoaderCache ? g_mPicLoaderCache : g_mDomain->classState<ByteCache>();
    cache->entries.clear();
}

void PicLoader::ClearCacheLabel(const std::string& sClearLabel) {
    auto cache = g_mPicLoaderCache ? g_mPicLoaderCache : g_mDomain->classState<ByteCache>();
    cache->entries.erase(sClearLabel);
}

std::optional<rt::Bytes> PicLoader::GetCacheBytesData(const std::string& sGetLabel) const {
    auto cache = g_mPicLoaderCache ? g_mPicLoaderCache : g_mDomain->classState<ByteCache>();
    auto it = cache->entries.find(sGetLabel);
    if (it == cache->entries.end()) return std::nullopt;
    return it->second;
}

void PicLoader::PrintCacheLabel() const {
    auto cache = g_mPicLoaderCache ? g_mPicLoaderCache : g_mDomain->classState<ByteCache>();
    for (const auto& [label, bytes] : cache->entries) {
        rt::trace("Proc == PrintCacheLabel : " + label + " " + std::to_string(bytes.size()) +
                  std::string(kTag));
    }
}

void PicLoader::DeleteCacheLabel() {
    if (!bNoCache || !g_mPicLoaderCache) return;
    if (g_mPicLoaderCache->entries.erase(sLabel)) bNoCache = false;
}

// ---- the content --------------------------------------------------------------------------------

std::shared_ptr<rt::DisplayObject> PicLoader::GetSwfControl() const {
    return g_mLoader ? g_mLoader->content() : nullptr;
}

std::shared_ptr<rt::Bitmap> PicLoader::GetBitMapCloneData() const {
    auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(GetSwfControl());
    if (!bitmap || !bitmap->bitmapData()) return nullptr;
    return std::make_shared<rt::Bitmap>(bitmap->bitmapData()->clone(), "auto", true);
}

std::shared_ptr<rt::ClassDefinition> PicLoader::GetSwfCloneData() const {
    if (!g_mLoader || !g_mLoader->content()) return nullptr;
    const auto& info = g_mLoader->contentLoaderInfo();
    if (!info.package() || !info.applicationDomain() || info.package()->rootSymbol().empty())
        return nullptr;
    return info.applicationDomain()->getDefinition(info.package()->rootSymbol());
}

// ---- events of the download ---------------------------------------------------------------------

void PicLoader::onURLComplete(rt::Event&) {
    ListenDownload(false);
    if (!g_mPicLoaderCache) g_mPicLoaderCache = g_mDomain->classState<ByteCache>();
    g_mPicLoaderCache->entries[sLabel] = g_mURLLoader->bytes();
    g_iLoadRetryCnt = 0;
    Debug("Proc == Download Complete : " + sLabel);
    if (bOnlyLoadBytes) {
        CancelTimeout();
        DeleteCacheLabel();
        End(PIC_LOAD_COMPLETE);
        return;
    }
    try {
        LoadFromCache();
    } catch (const std::exception& e) {
        Debug(std::string("Proc == LoadFromCache Error : ") + e.what());
        CancelTimeout();
        End(PIC_LOAD_ERROR);
    }
}

void PicLoader::onURLIOError(rt::Event& e) {
    ListenDownload(false);
    if (auto* err = e.as<rt::ErrorEvent>()) Debug("Proc == Download Error : " + err->text);
    if (g_iLoadRetryCnt < iLoadRetryMax) {
        ++g_iLoadRetryCnt;
        StartLoadURL();
        return;
    }
    CancelTimeout();
    End(PIC_LOAD_ERROR);
}

void PicLoader::onURLSecurityError(rt::Event& e) {
    if (sFileName.find("facebook") == std::string::npos) {
        onURLIOError(e);
        return;
    }
    // The social network's picture addresses refuse a byte download; the reader loads them
    // straight from the address instead, without time-out or retries.
    ListenDownload(false);
    CancelTimeout();
    DeleteCacheLabel();
    g_bDirectMode = true;
    try {
        LoadFromCache();
    } catch (const std::exception& ex) {
        Debug(std::string("Proc == Direct Load Error : ") + ex.what());
        End(PIC_LOAD_ERROR);
    }
}

void PicLoader::onURLProgress(rt::Event& e) {
    auto* p = e.as<rt::ProgressEvent>();
    if (!p) return;
    g_iBytesLoaded = static_cast<double>(p->bytesLoaded);
    g_iBytesTotal = static_cast<double>(p->bytesTotal);
    g_iLoadedRate = LoadedRate(g_iBytesLoaded, g_iBytesTotal);
    dispatchEvent(PIC_LOAD_PROGRESS);
}

// ---- events of the content reader ---------------------------------------------------------------

void PicLoader::onContentComplete(rt::Event&) {
    CancelTimeout();
    ListenReader(false);
    if (!HasRegisteredRoot(g_mLoader->contentLoaderInfo())) {
        Debug("Proc == Content Error : the module's root class is not built in");
        g_mLoader->unloadAndStop();
        DeleteCacheLabel();
        End(PIC_LOAD_ERROR);
        return;
    }
    if (bMouseDisabled) {
        setMouseEnabled(false);
        setMouseChildren(false);
    }
    DeleteCacheLabel();
    if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(g_mLoader->content()))
        bitmap->setSmoothing(true);
    End(PIC_LOAD_COMPLETE);
}

void PicLoader::onContentError(rt::Event& e) {
    if (auto* err = e.as<rt::ErrorEvent>()) Debug("Proc == Content Error : " + err->text);
    CancelTimeout();
    ListenReader(false);
    DeleteCacheLabel();
    End(PIC_LOAD_ERROR);
}

void PicLoader::LoaderTimeoutError() {
    g_iTimeoutID = 0;
    Debug("Proc == TimeOut : " + sLabel);
    ListenDownload(false);
    ListenReader(false);
    DeleteCacheLabel();
    End(PIC_LOAD_TIMEOUT);
}

// ---- the display --------------------------------------------------------------------------------

void PicLoader::onAddedToStage(rt::Event& e) {
    if (e.target() != this) return;
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &PicLoader::onAddedToStage));
    addEventListener(rt::Event::REMOVED_FROM_STAGE,
                     rt::Listener(this, &PicLoader::onRemovedFromStage));
    if (g_mLoader && !g_mLoader->parent()) addChild(g_mLoader);
}

void PicLoader::onRemovedFromStage(rt::Event& e) {
    if (e.target() != this) return;
    removeEventListener(rt::Event::REMOVED_FROM_STAGE,
                        rt::Listener(this, &PicLoader::onRemovedFromStage));
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &PicLoader::onAddedToStage));
    if (g_mLoader && g_mLoader->parent() == this) removeChild(g_mLoader.get());
}

// ---- plumbing -----------------------------------------------------------------------------------

void PicLoader::ListenDownload(bool bOn) {
    if (!g_mURLLoader) return;
    auto& d = *g_mURLLoader;
    const rt::Listener complete(this, &PicLoader::onURLComplete);
    const rt::Listener io(this, &PicLoader::onURLIOError);
    const rt::Listener security(this, &PicLoader::onURLSecurityError);
    const rt::Listener progress(this, &PicLoader::onURLProgress);
    if (bOn) {
        d.addEventListener(rt::Event::COMPLETE, complete);
        d.addEventListener(rt::ErrorEvent::IO_ERROR, io);
        d.addEventListener(rt::ErrorEvent::SECURITY_ERROR, security);
        d.addEventListener(rt::ProgressEvent::PROGRESS, progress);
    } else {
        d.removeEventListener(rt::Event::COMPLETE, complete);
        d.removeEventListener(rt::ErrorEvent::IO_ERROR, io);
        d.removeEventListener(rt::ErrorEvent::SECURITY_ERROR, security);
        d.removeEventListener(rt::ProgressEvent::PROGRESS, progress);
    }
}

void PicLoader::ListenReader(bool bOn) {
    if (!g_mLoader) return;
    auto& info = g_mLoader->contentLoaderInfo();
    const rt::Listener complete(this, &PicLoader::onContentComplete);
    const rt::Listener error(this, &PicLoader::onContentError);
    if (bOn) {
        info.addEventListener(rt::Event::COMPLETE, complete);
        info.addEventListener(rt::ErrorEvent::IO_ERROR, error);
        info.addEventListener(rt::ErrorEvent::SECURITY_ERROR, error);
    } else {
        info.removeEventListener(rt::Event::COMPLETE, complete);
        info.removeEventListener(rt::ErrorEvent::IO_ERROR, error);
        info.removeEventListener(rt::ErrorEvent::SECURITY_ERROR, error);
    }
}

void PicLoader::ArmTimeout() {
    CancelTimeout();
    // A time-out of 0 or below (but -1) runs as soon as the loop turns.
    const int64_t ms = iTimeout > 0 ? static_cast<int64_t>(iTimeout) * 1000 : 0;
    g_iTimeoutID =
        rt::EventLoop::current().setTimeout([this] { LoaderTimeoutError(); }, ms, this, "timeout");
}

void PicLoader::CancelTimeout() {
    if (g_iTimeoutID != 0 && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iTimeoutID);
    g_iTimeoutID = 0;
}

void PicLoader::End(std::string_view sEvent) {
    g_bLoading = false;
    Debug("Proc == End : " + std::string(sEvent) + " " + sLabel);
    dispatchEvent(sEvent);
}

void PicLoader::Debug(const std::string& sMeg) const {
    if (g_bDebug) rt::trace(sMeg + std::string(kTag));
}

}  // namespace bc
