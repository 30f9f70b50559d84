// The loader every module package and picture of the client arrives through: it downloads one
// file as bytes, keeps them in a byte cache shared by every loader of its class domain (keyed by
// a label the caller picks), builds the content from them and shows it as its own child. Failed
// downloads are retried at once, an optional time-out bounds the whole load, and each load ends
// with at most one of "PicLoadComplete", "PicLoadError", "PicLoadTimeout".
// A module package is data: its root class must be compiled in and registered by name, or the
// load fails. The loader shows nothing to the user; its caller decides what a failure means.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BasicClient/CheckEvent.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/URLLoader.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/Loader.h"

namespace bc {

class PicLoader : public rt::Sprite {
    RT_OBJECT(PicLoader, rt::Sprite)

public:
    static constexpr std::string_view PIC_LOAD_COMPLETE = "PicLoadComplete";
    static constexpr std::string_view PIC_LOAD_ERROR = "PicLoadError";
    static constexpr std::string_view PIC_LOAD_TIMEOUT = "PicLoadTimeout";
    static constexpr std::string_view PIC_LOAD_PROGRESS = "PicLoadProgress";
    static constexpr std::string_view kTag = " PicLoader";

    // The byte cache: one per class domain, so a module loaded into a domain of its own keeps
    // its own copy, as it keeps its own copy of every class-wide state.
    struct ByteCache {
        std::unordered_map<std::string, rt::Bytes> entries;
    };

    // ---- lifecycle -----------------------------------------------------------------------
    // The cache is the one of the class domain whose code makes the loader.
    PicLoader();
    ~PicLoader() override;
    static void bindMembers(rt::ClassBinder<PicLoader>& b);

    // ---- loading -------------------------------------------------------------------------
    // Listeners go on before the call; a new Load, Unload or Dispose ends a running load
    // without an event.
    void Load(const std::string& sLabel, const std::string& sFileName, bool bNoCache = false,
              bool bMouseDisabled = false, bool bMobile = false, bool bOnlyLoadBytes = false,
              int32_t iDomainMode = 0, int32_t iLoadRetryMax = 5, int32_t iTimeout = -1);
    // Stops the download and releases the content; the cache stays and the loader can load again.
    void Unload();
    // Final release; also empties the byte cache of every loader of this class domain.
    void Dispose();

    // ---- the byte cache ------------------------------------------------------------------
    void ClearCache();
    void ClearCacheLabel(const std::string& sLabel);
    std::optional<rt::Bytes> GetCacheBytesData(const std::string& sLabel) const;
    void PrintCacheLabel() const;

    // ---- the content ---------------------------------------------------------------------
    // The module's root object or the picture; null when there is none.
    std::shared_ptr<rt::DisplayObject> GetSwfControl() const;
    // A new picture with a copy of the pixels, smoothing on; null for a module or no content.
    std::shared_ptr<rt::Bitmap> GetBitMapCloneData() const;
    // The type of a module's root clip, for further instances; null otherwise.
    std::shared_ptr<rt::ClassDefinition> GetSwfCloneData() const;

    // ---- progress of the running download (not reset by Load) ----------------------------
    double g_iBytesLoaded = 0;
    double g_iBytesTotal = 0;
    double g_iLoadedRate = 0;

    // Settings of the current load, readable by the caller.
    std::string sLabel;
    std::string sFileName;
    // When on, every step writes a line to the developer trace output.
    bool g_bDebug = false;

    // ---- helpers shared with the file-caching twin ---------------------------------------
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
    // A built module whose root class is not compiled in is no module of ours.
    static bool HasRegisteredRoot(const rt::LoaderInfo& info);
    // Releases the reader's content: off the display, then the first dispose form of the module
    // root that succeeds (DisposeUI(tag), Dispose(tag), DisposeUI(), Dispose()), then the reader
    // stops and unloads. Failures are written as lines, never thrown.
    static void ReleaseReader(rt::Loader& reader, std::string_view sTag,
                              const std::function<void(const std::string&)>& debug);
    // Drops an object after the running handler, since it may be the one dispatching.
    static void DropLater(std::shared_ptr<void> obj);

private:
    void StartLoadURL();
    void LoadFromCache();
    void CloseURLLoader();
    void UnloadSWFLoader();
    void DeleteCacheLabel();
    void LoaderTimeoutError();
    void ListenDownload(bool bOn);
    void ListenReader(bool bOn);
    void ArmTimeout();
    void CancelTimeout();
    void End(std::string_view sEvent);
    void Debug(const std::string& sMeg) const;

    void onURLComplete(rt::Event& e);
    void onURLIOError(rt::Event& e);
    void onURLSecurityError(rt::Event& e);
    void onURLProgress(rt::Event& e);
    void onContentComplete(rt::Event& e);
    void onContentError(rt::Event& e);
    void onAddedToStage(rt::Event& e);
    void onRemovedFromStage(rt::Event& e);

    std::shared_ptr<rt::ApplicationDomain> g_mDomain;
    std::shared_ptr<ByteCache> g_mPicLoaderCache;
    bool bNoCache = false;
    bool bMouseDisabled = false;
    bool bMobile = false;
    bool bOnlyLoadBytes = false;
    int32_t iDomainMode = 0;
    int32_t iLoadRetryMax = 5;
    int32_t g_iLoadRetryCnt = 0;
    int32_t iTimeout = -1;
    rt::EventLoop::TimerId g_iTimeoutID = 0;
    bool g_bDirectMode = false;
    bool g_bUseHttpCache = true;
    bool g_bLoading = false;  // a load runs and has not ended
    std::shared_ptr<rt::URLLoader> g_mURLLoader;
    std::shared_ptr<rt::Loader> g_mLoader;
    std::unique_ptr<CheckEvent> g_mCheckEvent;
};

}  // namespace bc
