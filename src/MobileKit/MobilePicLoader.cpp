#include "MobileKit/MobilePicLoader.h"

#include "runtime/display/Bitmap.h"

namespace MobileKit {

namespace {

constexpr std::string_view kStorage = "app-storage:/";

std::string StorageRelative(const std::string& name) {
    return name.rfind(kStorage, 0) == 0 ? name.substr(kStorage.size()) : name;
}

}  // namespace

MobilePicLoader::MobilePicLoader()
    : ContentLoader(std::string(kTag), {MOBILE_PIC_LOAD_PROGRESS, MOBILE_PIC_LOAD_COMPLETE,
                                        MOBILE_PIC_LOAD_ERROR, MOBILE_PIC_LOAD_TIMEOUT}),
      g_mWriteFile(std::make_unique<WriteFile>()) {}

void MobilePicLoader::bindMembers(rt::ClassBinder<MobilePicLoader>& b) {
    b.method("Load", &MobilePicLoader::Load, {false, false, false, 0, 5, -1})
        .method("Unload", &MobilePicLoader::Unload)
        .method("Dispose", &MobilePicLoader::Dispose)
        .method("DeleteLocFile", &MobilePicLoader::DeleteLocFile)
        .method("GetSwfControl", &MobilePicLoader::GetSwfControl);
}

// ---- loading ------------------------------------------------------------------------------------

void MobilePicLoader::Load(const std::string& sNewLabel, const std::string& sNewFileName,
                           const std::string& sNewNetFileName, bool bNewDoNetLoad, bool bNewNoCache,
                           bool bNewMouseDisabled, int32_t iNewDomainMode, int32_t iNewLoadRetryMax,
                           int32_t iNewTimeout) {
    g_iLoadRetryCnt = 0;
    sLabel = sNewLabel;
    sFileName = sNewFileName;
    sNetFileName = sNewNetFileName;
    bDoNetLoad = bNewDoNetLoad;
    bNoCache = bNewNoCache;
    bMouseDisabled = bNewMouseDisabled;
    iDomainMode = iNewDomainMode;
    iLoadRetryMax = iNewLoadRetryMax;
    iTimeout = iNewTimeout;
    Debug("Proc == Load : " + sLabel + " " + sFileName);

    CloseDownloader();
    UnloadReader();
    SetLoading(true);
    g_bNetMode = bDoNetLoad || !g_mWriteFile || !g_mWriteFile->CheckFileExist(sFileName);

    if (Cache().entries.count(sLabel)) {
        try {
            LoadFromCache();
        } catch (const std::exception& e) {
            Debug(std::string("Proc == LoadFromCache Error : ") + e.what());
            End(MOBILE_PIC_LOAD_ERROR);
        }
        if (iTimeout != -1 && Loading()) ArmTimeout(iTimeout);
        return;
    }
    NewDownloader();
    NewReader();
    StartLoadURL();
}

std::string MobilePicLoader::CurrentAddress() const {
    return g_bNetMode ? sNetFileName : std::string(kStorage) + StorageRelative(sFileName);
}

void MobilePicLoader::StartLoadURL() {
    Debug("Proc == StartLoadURL : " + CurrentAddress() +
          " Try = " + std::to_string(g_iLoadRetryCnt));
    // Each network attempt has the whole time-out; reading the local file has none.
    if (g_bNetMode && iTimeout != -1) ArmTimeout(iTimeout);
    try {
        StartDownload(rt::URLRequest(CurrentAddress()));
    } catch (const std::exception& e) {
        Debug(std::string("Proc == StartLoadURL Error : ") + e.what());
        CancelTimeout();
        End(MOBILE_PIC_LOAD_ERROR);
    }
}

void MobilePicLoader::LoadFromCache() {
    auto it = Cache().entries.find(sLabel);
    if (it == Cache().entries.end() || it->second.empty()) {
        CancelTimeout();
        DeleteCacheLabel();
        End(MOBILE_PIC_LOAD_ERROR);
        return;
    }
    ReadBytes(it->second, ReaderContext(true, iDomainMode, CurrentAddress()));
}

void MobilePicLoader::Unload() {
    Debug("Proc == Unload : " + sLabel);
    CloseDownloader();
    UnloadReader();
    SetLoading(false);
}

void MobilePicLoader::Dispose() {
    Debug("Proc == Dispose : " + sLabel);
    CancelTimeout();
    ClearCache();
    UnloadReader();
    CloseDownloader();
    SetLoading(false);
    ReleaseParts();
    if (g_mWriteFile) g_mWriteFile->Dispose(std::string(kTag));
    g_mWriteFile.reset();
}

// ---- cache, files and content -------------------------------------------------------------------

bc::ContentLoader::ByteCache& MobilePicLoader::Cache() const {
    return *g_mDomain->classState<ByteCache>();
}

void MobilePicLoader::DeleteLocFile(const std::string& sDeleteFile) {
    if (g_mWriteFile) g_mWriteFile->DeleteFile(sDeleteFile);
}

std::shared_ptr<rt::DisplayObject> MobilePicLoader::GetSwfControl() const {
    auto content = Content();
    if (std::dynamic_pointer_cast<rt::Bitmap>(content)) return nullptr;
    return content;
}

// ---- hooks --------------------------------------------------------------------------------------

void MobilePicLoader::DownloadComplete() {
    ListenDownload(false);
    Cache().entries[sLabel] = DownloadedBytes();
    g_iLoadRetryCnt = 0;
    try {
        LoadFromCache();
    } catch (const std::exception& e) {
        Debug(std::string("Proc == LoadFromCache Error : ") + e.what());
        CancelTimeout();
        End(MOBILE_PIC_LOAD_ERROR);
    }
}

void MobilePicLoader::DownloadFailed(rt::Event&, bool) {
    ListenDownload(false);
    if (!g_bNetMode) {
        // The stored file could not be read: fetch it, without spending a retry.
        g_bNetMode = true;
        StartLoadURL();
        return;
    }
    RetryOrFail();
}

void MobilePicLoader::ContentComplete() {
    CancelTimeout();
    ListenReader(false);
    // The root check first: a module that cannot run here is not stored for the next time.
    if (!AcceptContent(bMouseDisabled)) {
        DeleteCacheLabel();
        End(MOBILE_PIC_LOAD_ERROR);
        return;
    }
    auto it = Cache().entries.find(sLabel);
    if (g_bNetMode && g_mWriteFile && it != Cache().entries.end()) {
        g_mWriteFile->WriteBytesDataToSWF(
            StorageRelative(sFileName), it->second, static_cast<uint32_t>(it->second.size()),
            [this] { Debug("Proc == Save : " + sFileName); },
            [this](const std::string& sError) {
                Debug("Proc == Save Error : " + sFileName + " " + sError);
            });
    }
    g_bNetMode = false;
    DeleteCacheLabel();
    End(MOBILE_PIC_LOAD_COMPLETE);
}

}  // namespace MobileKit
