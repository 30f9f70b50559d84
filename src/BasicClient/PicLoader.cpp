/*
 * Runs a load from address to finished content on top of ContentLoader. Load stores the settings,
 * then either uses the bytes cached under the label or starts a download; DownloadComplete puts
 * new bytes in the cache and LoadFromCache hands them to the reader, whose success arrives in
 * ContentComplete. Bytes-only loads stop before the reader, and those with a save file bypass the
 * cache as well. The outcomes handled here finish through End, while Unload and Dispose stop the
 * work without calling it.
 */
#include "BasicClient/PicLoader.h"

#include <utility>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/Events.h"

namespace bc {

namespace {
// Marks the deferred completion of a cached bytes-only load, so that CloseURLLoader can cancel it
// before it runs.
constexpr std::string_view kCachedBytesTag = "cachedBytes";
}

PicLoader::PicLoader()
    : ContentLoader(std::string(kTag),
                    {PIC_LOAD_PROGRESS, PIC_LOAD_COMPLETE, PIC_LOAD_ERROR, PIC_LOAD_TIMEOUT}) {}

void PicLoader::bindMembers(rt::ClassBinder<PicLoader>& b) {
    // The list holds the defaults of the last seven parameters, from bNoCache to iTimeout, for
    // calls by name. It has to agree with the defaults in the header, or the two kinds of call
    // would behave differently.
    b.method("Load", &PicLoader::Load, {false, false, false, false, 0, 5, -1})
        .method("Unload", &PicLoader::Unload)
        .method("Dispose", &PicLoader::Dispose)
        .method("ClearCacheLabel", &PicLoader::ClearCacheLabel)
        .method("PrintCacheLabel", &PicLoader::PrintCacheLabel)
        .method("GetSwfControl", &PicLoader::GetSwfControl)
        .method("GetBitMapCloneData", &PicLoader::GetBitMapCloneData)
        .method("GetSwfCloneData", &PicLoader::GetSwfCloneData)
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
    // Direct mode belongs to a single load; left on, it would make LoadFromCache ignore cached
    // bytes and read from the address.
    g_bDirectMode = false;
    g_bReplyEndKnown = false;
    Debug("Proc == Load : " + sLabel + " " + sFileName);

    // A module's version query would defeat the cache of its bytes; on the phone the file is
    // fetched without it, and past the platform's HTTP cache from then on.
    if (bMobile && NamesModuleFile(sFileName) && sFileName.find('?') != std::string::npos) {
        // "a.swf?v=3" becomes "a.swf". The flag below is not set back by later loads, so their
        // mobile requests carry the no-cache headers too.
        sFileName = sFileName.substr(0, sFileName.find('?'));
        g_bUseHttpCache = false;
    }

    // Whatever the previous load left running is stopped before the new one begins, including a
    // cached completion still waiting for its turn.
    CloseURLLoader();
    UnloadReader();
    SetLoading(true);

    // A load into a file always downloads: the file is what the caller takes.
    const bool cached = !SavesToFile() && Cache().entries.count(sLabel) > 0;
    if (cached && bOnlyLoadBytes) {
        // The bytes are already there: the load ends from the next handler, as a download would.
        rt::EventLoop::current().setTimeout(
            [this] {
                CancelTimeout();
                DeleteCacheLabel();
                End(PIC_LOAD_COMPLETE);
            },
            0, this, std::string(kCachedBytesTag));
    } else if (cached) {
        try {
            LoadFromCache();
        } catch (const std::exception& e) {
            Debug(std::string("Proc == LoadFromCache Error : ") + e.what());
            End(PIC_LOAD_ERROR);
        }
    } else {
        NewDownloader();
        NewReader();
        StartLoadURL();
    }
    // A load can already have failed inside the calls above, for example when starting the
    // download threw. Checking Loading keeps a time-out from being armed for a load that is over;
    // -1 means no limit.
    if (iTimeout != -1 && Loading()) ArmTimeout(iTimeout);
}

void PicLoader::StartLoadURL() {
    Debug("Proc == StartLoadURL : " + sFileName + " Try = " + std::to_string(g_iLoadRetryCnt));
    rt::URLRequest request(sFileName);
    request.sameOriginRedirects = bSameOriginRedirects;
    request.maxBytes = iMaxBytes;
    if (SavesToFile()) request.bodyFile = sSaveFile;
    if (bMobile && !g_bUseHttpCache) {
        request.requestHeaders.push_back({"Cache-Control", "no-cache"});
        request.requestHeaders.push_back({"Pragma", "no-cache"});
    }
    try {
        StartDownload(request);
    } catch (const std::exception& e) {
        Debug(std::string("Proc == StartLoadURL Error : ") + e.what());
        CancelTimeout();
        End(PIC_LOAD_ERROR);
    }
}

void PicLoader::LoadFromCache() {
    auto it = Cache().entries.find(sLabel);
    // Without an entry there are no bytes to read, so the load turns to the address. This also
    // keeps the end iterator from being dereferenced below, since direct mode returns first.
    if (it == Cache().entries.end()) g_bDirectMode = true;
    const rt::LoaderContext context = ReaderContext(bMobile, iDomainMode, sFileName);
    if (g_bDirectMode) {
        ReadAddress(sFileName, context);
        return;
    }
    if (!it->second.empty()) {
        ReadBytes(it->second, context);
        return;
    }
    // Reached when the entry exists but is empty, as after a reply of zero bytes: there is nothing
    // to build content from, so the entry is dropped and the load fails.
    CancelTimeout();
    ListenReader(false);
    DeleteCacheLabel();
    End(PIC_LOAD_ERROR);
}

void PicLoader::CloseURLLoader() {
    // The loop is checked first because this can run when the thread has no current event loop.
    if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().cancelTagged(this, kCachedBytesTag);
    if (bOnlyLoadBytes) CancelTimeout();
    CloseDownloader();
}

void PicLoader::Unload() {
    Debug("Proc == Unload : " + sLabel);
    CloseURLLoader();
    UnloadReader();
    SetLoading(false);
}

void PicLoader::Dispose() {
    Debug("Proc == Dispose : " + sLabel);
    // Cancelled here explicitly, since CloseURLLoader does so only for bytes-only loads.
    CancelTimeout();
    ClearCache();
    UnloadReader();
    CloseURLLoader();
    SetLoading(false);
    ReleaseParts();
}

// ---- the byte cache -----------------------------------------------------------------------------

bc::ContentLoader::ByteCache& PicLoader::Cache() const {
    return *g_mDomain->classState<ByteCache>();
}

void PicLoader::ClearCacheLabel(const std::string& sClearLabel) {
    Cache().entries.erase(sClearLabel);
}

void PicLoader::PrintCacheLabel() const {
    for (const auto& [label, bytes] : Cache().entries) {
        rt::trace("Proc == PrintCacheLabel : " + label + " " + std::to_string(bytes.size()) +
                  std::string(kTag));
    }
}

// ---- the content --------------------------------------------------------------------------------

std::shared_ptr<rt::Bitmap> PicLoader::GetBitMapCloneData() const {
    auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(Content());
    if (!bitmap || !bitmap->bitmapData()) return nullptr;
    return std::make_shared<rt::Bitmap>(bitmap->bitmapData()->clone(), "auto", true);
}

std::shared_ptr<rt::ClassDefinition> PicLoader::GetSwfCloneData() const {
    if (!Content() || !Reader()) return nullptr;
    // A type can be looked up only for content that came with a package, a domain and a named root
    // symbol; a plain picture lacks these and gives null.
    const rt::LoaderInfo& info = *Reader()->loaderInfoPtr();
    if (!info.package() || !info.applicationDomain() || info.package()->rootSymbol().empty())
        return nullptr;
    return info.applicationDomain()->getDefinition(info.package()->rootSymbol());
}

// ---- hooks --------------------------------------------------------------------------------------

void PicLoader::DownloadComplete() {
    ListenDownload(false);
    // Recorded before either kind of completion, so ReplyEndKnown is up to date when the caller
    // hears of it.
    g_bReplyEndKnown = DownloadEndKnown();
    if (SavesToFile()) {
        g_iLoadRetryCnt = 0;
        CancelTimeout();
        End(PIC_LOAD_COMPLETE);
        return;
    }
    // Must precede LoadFromCache, which finds the bytes by this label and would otherwise fall
    // into direct mode. An older entry under the same label is replaced.
    Cache().entries[sLabel] = DownloadedBytes();
    g_iLoadRetryCnt = 0;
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

void PicLoader::DownloadFailed(rt::Event& e, bool bSecurity) {
    ListenDownload(false);
    // A reply past the size limit is as large the next time: no retry.
    if (auto* err = e.as<rt::LoadErrorEvent>(); err && err->kind == "size") {
        Debug("Proc == Download Error : " + err->text);
        CancelTimeout();
        End(PIC_LOAD_ERROR);
        return;
    }
    if (bSecurity && sFileName.find("facebook") != std::string::npos) {
        // The social network's picture addresses refuse a byte download; the reader loads them
        // straight from the address instead, without time-out or retries.
        CancelTimeout();
        // With the entry gone and the flag set, LoadFromCache takes its address branch.
        DeleteCacheLabel();
        g_bDirectMode = true;
        try {
            LoadFromCache();
        } catch (const std::exception& ex) {
            Debug(std::string("Proc == Direct Load Error : ") + ex.what());
            End(PIC_LOAD_ERROR);
        }
        return;
    }
    RetryOrFail();
}

void PicLoader::ContentComplete() {
    // The time-out and the reader's listeners are off before the outcome is reported. Content that
    // was read but not accepted ends as an error, not as a completion.
    CancelTimeout();
    ListenReader(false);
    const bool accepted = AcceptContent(bMouseDisabled);
    DeleteCacheLabel();
    End(accepted ? PIC_LOAD_COMPLETE : PIC_LOAD_ERROR);
}

void PicLoader::Debug(const std::string& sMeg) const {
    if (g_bDebug) ContentLoader::Debug(sMeg);
}

}  // namespace bc
