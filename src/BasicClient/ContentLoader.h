// What the picture loader and its file-caching twin share: one byte download and one content
// reader held as the loader's child, their listeners, the progress fields, the one-shot
// time-out, the release of loaded content by its dispose operations, and the content's moves
// with the loader on and off the display. It decides nothing about caching, retries or which
// address to fetch; the two loaders do, through the hooks below.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "BasicClient/CheckEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/URLLoader.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/Loader.h"

namespace bc {

class ContentLoader : public rt::Sprite {
    RT_OBJECT(ContentLoader, rt::Sprite)

public:
    ~ContentLoader() override;
    static void bindMembers(rt::ClassBinder<ContentLoader>& b);

    // ---- progress of the running download (not reset by a new load) ---------------------
    double g_iBytesLoaded = 0;
    double g_iBytesTotal = 0;
    double g_iLoadedRate = 0;
    // The cache label of the current load.
    std::string sLabel;

    // ---- module files --------------------------------------------------------------------
    // The module-package extension (without its dot), the same for every module file; the
    // shell sets it from the build's path settings.
    static const std::string& ModuleFileExt();
    static void SetModuleFileExt(std::string_view sExt);
    // The part after the last dot is the module-package extension.
    static bool IsModuleFile(std::string_view sFileName);
    // The file name holds a dot followed by the module-package extension.
    static bool NamesModuleFile(std::string_view sFileName);
    // Loaded bytes in percent of the announced total, halves upward; 0 while the total is 0.
    static double LoadedRate(double iLoaded, double iTotal);

    // ---- the byte cache ------------------------------------------------------------------
    // Complete files by label. Each loader class keeps one per class domain, so a module
    // loaded into a domain of its own keeps its own copy, as it does of all class-wide state.
    struct ByteCache {
        std::unordered_map<std::string, rt::Bytes> entries;
    };
    void ClearCache();
    std::optional<rt::Bytes> GetCacheBytesData(const std::string& sGetLabel) const;

protected:
    // The names of the loader's events: progress, then the three final ones.
    struct EventNames {
        std::string_view progress, complete, error, timeout;
    };
    // `sTag` ends the debug lines and is the caller's name given to the content's dispose.
    ContentLoader(std::string sTag, EventNames mEvents);

    // ---- hooks of the loaders ------------------------------------------------------------
    virtual void DownloadComplete() = 0;
    virtual void DownloadFailed(rt::Event& e, bool bSecurity) = 0;
    virtual void ContentComplete() = 0;
    virtual void StartLoadURL() = 0;
    // A content that cannot be built ends the load with the error event; it is never retried.
    virtual void ContentFailed(rt::Event& e);
    virtual void LoadTimedOut();
    virtual ByteCache& Cache() const = 0;
    virtual void Debug(const std::string& sMeg) const;

    // ---- the download --------------------------------------------------------------------
    void NewDownloader();
    void StartDownload(const rt::URLRequest& request);  // a failure raised here is thrown
    void CloseDownloader();
    void ListenDownload(bool bOn);
    rt::Bytes DownloadedBytes() const;
    // The finished download's reply said where it ends (so a reply cut short failed).
    bool DownloadEndKnown() const;

    // ---- the content reader --------------------------------------------------------------
    void NewReader();
    rt::LoaderContext ReaderContext(bool bPhone, int32_t iDomainMode,
                                    std::string_view sFileName) const;
    void ReadBytes(const rt::Bytes& mBytes, const rt::LoaderContext& context);
    void ReadAddress(const std::string& sAddress, const rt::LoaderContext& context);
    void ListenReader(bool bOn);
    // Stops listening, takes the content off the display, disposes it by the first of
    // DisposeUI(tag), Dispose(tag), DisposeUI(), Dispose() that works, and unloads it.
    void UnloadReader();
    // The finishing touches of a complete content; false (and the content unloaded) for a
    // module whose root class is not compiled in.
    bool AcceptContent(bool bMouseDisabled);
    std::shared_ptr<rt::DisplayObject> Content() const;
    const rt::Loader* Reader() const { return g_mLoader.get(); }

    // ---- the current load ---------------------------------------------------------------
    // Starts the download again at once while retries are left; else ends with the error.
    void RetryOrFail();
    // A no-cache load drops its label's bytes as it ends (once).
    void DeleteCacheLabel();
    bool bNoCache = false;
    int32_t iLoadRetryMax = 5;
    int32_t g_iLoadRetryCnt = 0;

    // ---- time-out and end ----------------------------------------------------------------
    // 0 and below run as soon as the loop turns.
    void ArmTimeout(int32_t iSeconds);
    void CancelTimeout();
    void End(std::string_view sEvent);
    bool Loading() const { return g_bLoading; }
    void SetLoading(bool bOn) { g_bLoading = bOn; }

    // ---- final release -------------------------------------------------------------------
    // Stops the display listening, reports what still listens, lets go of the download and
    // the reader.
    void ReleaseParts();

    // The class domain whose code made the loader: its class-wide state is this loader's.
    std::shared_ptr<rt::ApplicationDomain> g_mDomain;
    const std::string g_sTag;

private:
    using ListenerList = std::initializer_list<std::pair<std::string_view, rt::Listener>>;
    static void SetListeners(rt::EventDispatcher& mObj, bool bOn, ListenerList mList);
    // Drops an object after the running handler, since it may be the one dispatching.
    static void DropLater(std::shared_ptr<void> obj);

    void onURLComplete(rt::Event& e);
    void onURLIOError(rt::Event& e);
    void onURLSecurityError(rt::Event& e);
    void onURLProgress(rt::Event& e);
    void onContentComplete(rt::Event& e);
    void onContentError(rt::Event& e);
    void onAddedToStage(rt::Event& e);
    void onRemovedFromStage(rt::Event& e);

    EventNames g_mEvents;
    rt::EventLoop::TimerId g_iTimeoutID = 0;
    bool g_bLoading = false;
    std::shared_ptr<rt::URLLoader> g_mURLLoader;
    std::shared_ptr<rt::Loader> g_mLoader;
    std::unique_ptr<CheckEvent> g_mCheckEvent;
};

}  // namespace bc
