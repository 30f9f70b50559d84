// The file-caching twin of the picture loader: it reads a module or picture from the app's
// storage first, falls back to a network address, and writes what it had to download back into
// storage for the next time. It has a byte cache of its own (per class domain) and ends each load
// with at most one of "MobilePicLoadComplete", "MobilePicLoadError", "MobilePicLoadTimeout".
// It always loads in the phone context; it has no bytes-only mode and no direct path.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BasicClient/ContentLoader.h"
#include "MobileKit/WriteFile.h"

namespace MobileKit {

class MobilePicLoader : public bc::ContentLoader {
    RT_OBJECT(MobilePicLoader, bc::ContentLoader)

public:
    static constexpr std::string_view MOBILE_PIC_LOAD_COMPLETE = "MobilePicLoadComplete";
    static constexpr std::string_view MOBILE_PIC_LOAD_ERROR = "MobilePicLoadError";
    static constexpr std::string_view MOBILE_PIC_LOAD_TIMEOUT = "MobilePicLoadTimeout";
    static constexpr std::string_view MOBILE_PIC_LOAD_PROGRESS = "MobilePicLoadProgress";
    static constexpr std::string_view kTag = " UI : MobilePicLoader";

    // The cache of this class, apart from the twin's.
    struct ByteCache : ContentLoader::ByteCache {};

    // ---- lifecycle -----------------------------------------------------------------------
    MobilePicLoader();
    static void bindMembers(rt::ClassBinder<MobilePicLoader>& b);

    // ---- loading -------------------------------------------------------------------------
    // `sFileName` names the file in the app's storage, `sNetFileName` its network address.
    void Load(const std::string& sLabel, const std::string& sFileName,
              const std::string& sNetFileName, bool bDoNetLoad = false, bool bNoCache = false,
              bool bMouseDisabled = false, int32_t iDomainMode = 0, int32_t iLoadRetryMax = 5,
              int32_t iTimeout = -1);
    void Unload();
    void Dispose();

    // ---- cache, files and content --------------------------------------------------------
    void DeleteLocFile(const std::string& sFileName);
    // The module's root clip; null for a picture or no content.
    std::shared_ptr<rt::DisplayObject> GetSwfControl() const;

    std::string sFileName;
    std::string sNetFileName;

protected:
    void DownloadComplete() override;
    void StartLoadURL() override;
    void DownloadFailed(rt::Event& e, bool bSecurity) override;
    void ContentComplete() override;
    ContentLoader::ByteCache& Cache() const override;

private:
    void LoadFromCache();
    // The address the current step reads: the network address, or the storage file.
    std::string CurrentAddress() const;

    bool bDoNetLoad = false;
    bool bMouseDisabled = false;
    int32_t iDomainMode = 0;
    int32_t iTimeout = -1;
    bool g_bNetMode = false;
    std::unique_ptr<WriteFile> g_mWriteFile;
};

}  // namespace MobileKit
