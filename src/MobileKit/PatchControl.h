// The patch downloader: fetches a list of files from the patch host one after another and writes
// each into the app's storage folder, reporting progress per file, one failure, or the end of the
// whole list. It knows nothing of patch lists or versions. A list path that is not a plain
// relative path, or that has no place below the write prefix, fails the run before any fetch.
// Each file streams into a temporary storage file that takes the old file's place only once it
// is whole: within the size limit, and, when the host only closed the connection at its end,
// whole by its own format (a zip archive, a clip package). Redirects keep the host's origin.
// Each file's bytes are on disk before its rename; the folders the renames changed are synced
// once, when the whole list is in place and before the completion is called, which is when the
// caller may record the list as written.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/CheckEvent.h"
#include "BasicClient/PicLoader.h"
#include "MobileKit/WriteFile.h"

namespace MobileKit {

class PatchControl {
public:
    using CompleteFun = std::function<void()>;
    using FailFun = std::function<void(const std::string&)>;
    // file name, total and loaded size in units of 1024 bytes, rate in percent, step
    using ProgressFun = std::function<void(const std::string&, double, double, double, int32_t)>;

    // ---- lifecycle -------------------------------------------------------------------------
    PatchControl();
    ~PatchControl();
    PatchControl(const PatchControl&) = delete;
    PatchControl& operator=(const PatchControl&) = delete;
    // Drops the callbacks and lets go of the loader and the writer (the loader's disposal
    // empties the shared byte cache). The object is not used again.
    void Dispose(const std::string& sName);

    // ---- patching --------------------------------------------------------------------------
    // `sNetPath` and `sWritePath` end in "/"; the first part of `sWritePath` is the language
    // folder. Each list path is fetched from sNetPath + path and written to sWritePath + its
    // part after the first language folder. An empty list starts nothing and calls nothing.
    void PatchFile(const std::string& sNetPath, const std::string& sWritePath,
                   const std::vector<std::string>& sFileList, CompleteFun mCompleteFun = {},
                   FailFun mFailFun = {}, ProgressFun mProgressFun = {});

    // The storage path of a list path below `sWritePath`; empty when it has none or the list
    // path is not a plain relative path (absolute, a drive, a backslash, "." or "..").
    static std::string StoragePath(std::string_view sWritePath, std::string_view sListPath);

    // ---- limits ----------------------------------------------------------------------------
    // Far above the largest module or language file; the build settings may set another.
    static constexpr int64_t kDefaultMaxFileBytes = int64_t{64} << 20;
    // A file longer than this fails its step; read at each file's fetch (set before PatchFile).
    int64_t g_iMaxFileBytes = kDefaultMaxFileBytes;
    // Whether the file `sFile` (a storage path, named `sName` on the list) is whole by its own
    // format: zip archives and clip packages are checked, other kinds are taken as they are.
    static bool WholeByFormat(const std::string& sFile, std::string_view sName,
                              std::string* sError);

    // ---- state, readable by the caller ------------------------------------------------------
    std::string g_sNetPath;
    std::string g_sWritePath;
    std::vector<std::string> g_sFileList;
    int32_t g_iLoadNowStep = 0;
    int32_t g_iLoadStepMax = 0;
    std::string g_sLoadFileName;
    double g_iFileTotalSize = 0;
    double g_iFileLoadedSize = 0;
    double g_iLoadFileRate = 0;

private:
    void LoadFile();
    void SetLoaderListen(bool bAdd);
    void onLoadProgress(rt::Event& e);
    void onLoadComplete(rt::Event& e);
    void onLoadError(rt::Event& e);
    void FetchFailed();
    std::string Label() const;
    std::string DownloadPath() const;
    void DropDownload();

    CompleteFun g_mCompleteFun;
    FailFun g_mFailFun;
    ProgressFun g_mProgressFun;
    std::shared_ptr<bc::PicLoader> g_mModuleLoader;
    std::unique_ptr<WriteFile> g_mFileCtrl;
    std::unique_ptr<bc::CheckEvent> g_mCheckEvent;
    std::string g_sCurrentWritePath;
    // The folders the list's moves changed, synced once when the whole list is in place.
    WriteFile::FolderSet g_mUnsyncedFolders;
};

}  // namespace MobileKit
