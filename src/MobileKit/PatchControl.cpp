#include "MobileKit/PatchControl.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/PackageArchive.h"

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
    return std::string(sWritePath) + std::string(rest);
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
    auto bytes = g_mModuleLoader->GetCacheBytesData(Label());
    if (!bytes) return FetchFailed();
    std::string error;
    bool written = false;
    const auto size = static_cast<uint32_t>(
        std::min<size_t>(bytes->size(), std::numeric_limits<uint32_t>::max()));
    g_mFileCtrl->WriteBytesDataToSWF(
        g_sCurrentWritePath, *bytes, size, [&] { written = true; },
        [&](const std::string& e) { error = e; });
    if (!written) {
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
    SetLoaderListen(false);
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
