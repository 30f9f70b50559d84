#include "MobileKit/PatchControl.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/io/Zip.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/PackageArchive.h"
#include "runtime/package/PackageReader.h"

namespace MobileKit {

namespace {

constexpr std::string_view kTag = " PatchControl";

// Keeps an object alive until the running handler has returned: it may be the one dispatching.
void ReleaseLater(std::shared_ptr<void> obj) {
    if (!obj) return;
    rt::EventLoop::current().callLater([keep = std::move(obj)]() mutable { keep.reset(); });
}

}  // namespace

PatchControl::PatchControl()
    : g_mModuleLoader(std::make_shared<bc::PicLoader>()),
      g_mFileCtrl(std::make_unique<WriteFile>()),
      g_mCheckEvent(std::make_unique<bc::CheckEvent>()) {}

PatchControl::~PatchControl() {
    if (g_mModuleLoader) Dispose("~PatchControl");
}

std::string PatchControl::StoragePath(std::string_view sWritePath, std::string_view sListPath) {
    // The same rule as for names inside a package: plain relative names only.
    if (!rt::PackageArchive::isSafeEntryName(sListPath)) return {};
    size_t slash = sWritePath.find('/');
    if (slash == std::string_view::npos || slash == 0) return {};
    const std::string lang(sWritePath.substr(0, slash + 1));  // "TH/"
    // The language folder as a whole part of the list path, the first time it occurs.
    size_t at = 0;
    while (true) {
        at = sListPath.find(lang, at);
        if (at == std::string_view::npos) return {};
        if (at == 0 || sListPath[at - 1] == '/') break;
        ++at;
    }
    std::string_view rest = sListPath.substr(at + lang.size());
    if (rest.empty()) return {};
    // The runtime's one confinement rule as well, before anything is fetched: it also refuses
    // the encoded forms ("%2e%2e", "%2f", "%5c") that a host or a later reader would decode.
    const std::string place = std::string(sWritePath) + std::string(rest);
    const std::filesystem::path anyRoot("/");
    auto confined = rt::Paths::confineUnder(anyRoot, place);
    if (!confined || confined.relative != place) return {};
    if (!rt::Paths::confineUnder(anyRoot, sListPath)) return {};
    return place;
}

void PatchControl::PatchFile(const std::string& sNetPath, const std::string& sWritePath,
                             const std::vector<std::string>& sFileList, CompleteFun mCompleteFun,
                             FailFun mFailFun, ProgressFun mProgressFun) {
    if (!g_mModuleLoader) return;  // disposed
    g_sNetPath = sNetPath;
    g_sWritePath = sWritePath;
    g_sFileList = sFileList;
    g_mCompleteFun = std::move(mCompleteFun);
    g_mFailFun = std::move(mFailFun);
    g_mProgressFun = std::move(mProgressFun);
    if (g_sFileList.empty()) return;
    g_iLoadNowStep = 0;
    g_iLoadStepMax = static_cast<int32_t>(
        std::min<size_t>(g_sFileList.size(), std::numeric_limits<int32_t>::max()));
    LoadFile();
}

std::string PatchControl::Label() const {
    return "patch_" + std::to_string(g_iLoadNowStep);
}

std::string PatchControl::DownloadPath() const {
    // At the top of storage, so that it never lies in the folder of the file it replaces.
    return "." + Label() + ".download";
}

void PatchControl::DropDownload() {
    if (auto file = rt::Paths::confine(rt::RootKind::Storage, DownloadPath()))
        rt::Files::remove(file.native);
}

bool PatchControl::WholeByFormat(const std::string& sFile, std::string_view sName,
                                 std::string* sError) {
    auto file = rt::Paths::confine(rt::RootKind::Storage, sFile);
    if (!file) {
        if (sError) *sError = file.error;
        return false;
    }
    std::string name(sName);
    const size_t q = name.find('?');
    if (q != std::string::npos) name.resize(q);
    if (bc::PicLoader::IsModuleFile(name)) {
        // A package is read whole when a module loads it; it is no larger than the limit.
        auto bytes = rt::Files::readBytes(file.native);
        if (!bytes) {
            if (sError) *sError = "cannot read " + sFile;
            return false;
        }
        try {
            rt::PackageReader::readPacked(*bytes);
            return true;
        } catch (const std::exception& e) {
            if (sError) *sError = e.what();
            return false;
        }
    }
    bool zip = name.size() >= 4 && name.compare(name.size() - 4, 4, ".zip") == 0;
    if (!zip) {
        // A zip by its first bytes, whatever its name says.
        char head[4] = {};
        if (std::FILE* f = std::fopen(file.native.c_str(), "rb")) {
            zip = std::fread(head, 1, 4, f) == 4 && std::string_view(head, 4) == "PK\x03\x04";
            std::fclose(f);
        }
    }
    if (!zip) return true;
    return rt::zipFileIsWhole(file.native, rt::ZipLimits{}, sError);
}

void PatchControl::LoadFile() {
    const std::string& sPath = g_sFileList[static_cast<size_t>(g_iLoadNowStep)];
    const std::string sAddress = g_sNetPath + sPath;
    size_t slash = sAddress.rfind('/');
    g_sLoadFileName = slash == std::string::npos ? sAddress : sAddress.substr(slash + 1);
    g_sCurrentWritePath = StoragePath(g_sWritePath, sPath);

    g_mModuleLoader->Unload();
    if (g_sCurrentWritePath.empty()) {
        // A path with no safe place in storage is refused like a file the host does not have;
        // the failure comes from the next turn, as a fetch's would.
        rt::trace("Proc == LoadFile : refused path " + sPath + std::string(kTag));
        rt::EventLoop::current().callLater([this] { FetchFailed(); }, this);
        return;
    }
    // Bytes left under this label by an earlier run must not stand in for this file.
    g_mModuleLoader->ClearCacheLabel(Label());
    g_mModuleLoader->sSaveFile = DownloadPath();
    g_mModuleLoader->iMaxBytes =
        static_cast<uint64_t>(g_iMaxFileBytes > 0 ? g_iMaxFileBytes : kDefaultMaxFileBytes);
    g_mModuleLoader->bSameOriginRedirects = true;
    SetLoaderListen(true);
    g_mModuleLoader->Load(Label(), sAddress, false, false, true, true, 1, 5, -1);
}

void PatchControl::SetLoaderListen(bool bAdd) {
    if (!g_mModuleLoader) return;
    const std::pair<std::string_view, rt::Listener> listeners[] = {
        {bc::PicLoader::PIC_LOAD_COMPLETE, rt::Listener(this, &PatchControl::onLoadComplete)},
        {bc::PicLoader::PIC_LOAD_ERROR, rt::Listener(this, &PatchControl::onLoadError)},
        {bc::PicLoader::PIC_LOAD_PROGRESS, rt::Listener(this, &PatchControl::onLoadProgress)},
    };
    for (const auto& [type, listener] : listeners) {
        if (bAdd) {
            g_mModuleLoader->addEventListener(type, listener);
        } else {
            g_mModuleLoader->removeEventListener(type, listener);
        }
    }
}

void PatchControl::onLoadProgress(rt::Event&) {
    g_iFileTotalSize = g_mModuleLoader->g_iBytesTotal / 1024;
    g_iFileLoadedSize = g_mModuleLoader->g_iBytesLoaded / 1024;
    g_iLoadFileRate = g_mModuleLoader->g_iLoadedRate;
    if (g_mProgressFun) {
        g_mProgressFun(g_sLoadFileName, g_iFileTotalSize, g_iFileLoadedSize, g_iLoadFileRate,
                       g_iLoadNowStep);
    }
}

void PatchControl::onLoadComplete(rt::Event&) {
    const std::string& sPath = g_sFileList[static_cast<size_t>(g_iLoadNowStep)];
    std::string error;
    // A reply that ended only when the host closed may have been cut off on the way.
    if (!g_mModuleLoader->ReplyEndKnown() && !WholeByFormat(DownloadPath(), sPath, &error)) {
        rt::trace("Proc == onLoadComplete : " + sPath + " is not whole: " + error +
                  std::string(kTag));
        DropDownload();
        return FetchFailed();
    }
    bool written = false;
    g_mFileCtrl->MoveFileIntoPlace(
        DownloadPath(), g_sCurrentWritePath, [&] { written = true; },
        [&](const std::string& e) { error = e; }, &g_mUnsyncedFolders);
    if (!written) {
        // A list that fails is not recorded, so its moved files need no sync.
        g_mUnsyncedFolders.clear();
        DropDownload();
        FailFun fail = std::move(g_mFailFun);
        g_mFailFun = {};
        if (fail) fail(g_sLoadFileName + "寫檔錯誤 = " + error + "&2=" + g_sLoadFileName);
        return;
    }
    SetLoaderListen(false);
    g_mModuleLoader->Unload();
    ++g_iLoadNowStep;
    if (g_iLoadNowStep < g_iLoadStepMax) return LoadFile();

    g_mModuleLoader->ClearCache();
    // Each file's bytes were synced before its rename; the renames are made durable here, one
    // sync per folder for the whole list, before the caller records the list as written.
    WriteFile::SyncFolders(g_mUnsyncedFolders);
    ProgressFun progress = std::move(g_mProgressFun);
    CompleteFun complete = std::move(g_mCompleteFun);
    g_mProgressFun = {};
    g_mCompleteFun = {};
    if (progress) {
        progress(g_sLoadFileName, g_iFileTotalSize, g_iFileLoadedSize, g_iLoadFileRate,
                 g_iLoadNowStep);
    }
    if (complete) complete();
}

void PatchControl::onLoadError(rt::Event&) {
    FetchFailed();
}

void PatchControl::FetchFailed() {
    g_mUnsyncedFolders.clear();
    SetLoaderListen(false);
    DropDownload();
    FailFun fail = std::move(g_mFailFun);
    g_mFailFun = {};
    g_mCompleteFun = {};
    g_mProgressFun = {};
    if (fail) fail(g_sLoadFileName + "檔案讀取錯誤" + "&1=" + g_sLoadFileName);
}

void PatchControl::Dispose(const std::string& sName) {
    rt::trace("Proc == Dispose : " + sName + std::string(kTag));
    g_mCompleteFun = {};
    g_mFailFun = {};
    g_mProgressFun = {};
    rt::EventLoop::current().cancelOwner(this);
    if (g_mModuleLoader) {
        SetLoaderListen(false);
        g_mModuleLoader->Dispose();
        if (g_mCheckEvent) {
            for (auto type : {bc::PicLoader::PIC_LOAD_COMPLETE, bc::PicLoader::PIC_LOAD_ERROR,
                              bc::PicLoader::PIC_LOAD_PROGRESS}) {
                g_mCheckEvent->CheckEventStatus(g_mModuleLoader.get(), type, "g_mModuleLoader",
                                                kTag);
            }
        }
        ReleaseLater(std::move(g_mModuleLoader));
    }
    if (g_mFileCtrl) g_mFileCtrl->Dispose(sName);
    g_mFileCtrl.reset();
    g_mCheckEvent.reset();
}

}  // namespace MobileKit
