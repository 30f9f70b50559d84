// The loader every module package and picture of the client arrives through: it downloads one
// file as bytes, keeps them in a byte cache shared by every loader of its class domain (keyed by
// a label the caller picks), builds the content from them and shows it as its own child. Failed
// downloads are retried at once, an optional time-out bounds the whole load, and each load ends
// with at most one of "PicLoadComplete", "PicLoadError", "PicLoadTimeout".
// A module package is data: its root class must be compiled in and registered by name, or the
// load fails. The loader shows nothing to the user; its caller decides what a failure means.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BasicClient/ContentLoader.h"
#include "runtime/display/Bitmap.h"

namespace bc {

class PicLoader : public ContentLoader {
    RT_OBJECT(PicLoader, ContentLoader)

public:
    static constexpr std::string_view PIC_LOAD_COMPLETE = "PicLoadComplete";
    static constexpr std::string_view PIC_LOAD_ERROR = "PicLoadError";
    static constexpr std::string_view PIC_LOAD_TIMEOUT = "PicLoadTimeout";
    static constexpr std::string_view PIC_LOAD_PROGRESS = "PicLoadProgress";
    static constexpr std::string_view kTag = " PicLoader";

    // The cache of this class, apart from the twin's.
    struct ByteCache : ContentLoader::ByteCache {};

    // ---- lifecycle -----------------------------------------------------------------------
    // The cache is the one of the class domain whose code makes the loader.
    PicLoader();
    static void bindMembers(rt::ClassBinder<PicLoader>& b);

    // ---- loading -------------------------------------------------------------------------
    // Listeners go on before the call; a new Load, Unload or Dispose ends a running load
    // without an event.
    void Load(const std::string& sLabel, const std::string& sFileName, bool bNoCache = false,
              bool bMouseDisabled = false, bool bMobile = false, bool bOnlyLoadBytes = false,
              int32_t iDomainMode = 0, int32_t iLoadRetryMax = 5, int32_t iTimeout = -1);
    // Stops the download and releases the content, cancelling all a loaded module scheduled;
    // the cache stays and the loader can load again.
    void Unload();
    // Final release; also empties the byte cache of every loader of this class domain.
    void Dispose();

    // ---- the byte cache ------------------------------------------------------------------
    void ClearCacheLabel(const std::string& sLabel);
    void PrintCacheLabel() const;

    // ---- the content ---------------------------------------------------------------------
    // The module's root object or the picture; null when there is none.
    std::shared_ptr<rt::DisplayObject> GetSwfControl() const { return Content(); }
    // A new picture with a copy of the pixels, smoothing on; null for a module or no content.
    std::shared_ptr<rt::Bitmap> GetBitMapCloneData() const;
    // The type of a module's root clip, for further instances; null otherwise.
    std::shared_ptr<rt::ClassDefinition> GetSwfCloneData() const;

    // Settings of the current load, readable by the caller.
    std::string sFileName;

    // ---- patch downloads -----------------------------------------------------------------
    // Set before Load by the patch downloader. A bytes-only load with `sSaveFile` streams into
    // that storage file instead of the byte cache (the file is removed when the load fails); a
    // reply longer than `iMaxBytes` (0: no limit) fails at once, without a retry; with
    // `bSameOriginRedirects` a redirect may not leave the address's scheme, host and port.
    std::string sSaveFile;
    uint64_t iMaxBytes = 0;
    bool bSameOriginRedirects = false;
    // After "PicLoadComplete": the reply said where it ends, so a reply cut short would have
    // failed; false when it simply ended at the host's close.
    bool ReplyEndKnown() const { return g_bReplyEndKnown; }
    // When on, every step writes a line to the developer trace output.
    bool g_bDebug = false;

protected:
    void DownloadComplete() override;
    void StartLoadURL() override;
    void DownloadFailed(rt::Event& e, bool bSecurity) override;
    void ContentComplete() override;
    ContentLoader::ByteCache& Cache() const override;
    void Debug(const std::string& sMeg) const override;

private:
    void LoadFromCache();
    void CloseURLLoader();
    bool SavesToFile() const { return bOnlyLoadBytes && !sSaveFile.empty(); }

    bool bMouseDisabled = false;
    bool bMobile = false;
    bool bOnlyLoadBytes = false;
    int32_t iDomainMode = 0;
    int32_t iTimeout = -1;
    bool g_bDirectMode = false;
    bool g_bUseHttpCache = true;
    bool g_bReplyEndKnown = false;
};

}  // namespace bc
