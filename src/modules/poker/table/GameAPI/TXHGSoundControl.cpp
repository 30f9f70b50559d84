/*
 * Runs one load at a time through a PicLoader and turns its three possible events into a single
 * result for the caller. StartLoad stores the callback, attaches the listeners and starts the
 * loader; whichever event arrives sets g_bIsLoaded and goes through Report, which uses the
 * callback up. The play and volume methods only build an argument list and hand it to Forward,
 * which checks the loaded flag and the pack's root on every call. Dispose drops the loader and the
 * callbacks, and a later StartLoad makes a new loader.
 */
#include "modules/poker/table/GameAPI/TXHGSoundControl.h"

#include <exception>

#include "runtime/kernel/Value.h"

namespace modules::poker {

namespace {
// The leading space separates the tag from the text, since Debug appends it to the end of each
// line.
constexpr std::string_view kTag = " TXHGSoundControl";
}

TXHGSoundControl::TXHGSoundControl(LineFun mDebugFun, LineFun mReportFun)
    : g_mDebugFun(std::move(mDebugFun)),
      g_mReportFun(std::move(mReportFun)),
      g_mLoader(std::make_shared<bc::PicLoader>()) {}

// After an explicit Dispose the loader is already null, so this second call returns at once.
TXHGSoundControl::~TXHGSoundControl() { Dispose(kTag); }

void TXHGSoundControl::Debug(const std::string& sMeg) const {
    if (g_mDebugFun) g_mDebugFun(sMeg + std::string(kTag));
}

void TXHGSoundControl::SetLoaderListen(bool bAdd) {
    if (!g_mLoader) return;
    auto& l = *g_mLoader;
    const std::pair<std::string_view, void (TXHGSoundControl::*)(rt::Event&)> events[] = {
        {bc::PicLoader::PIC_LOAD_COMPLETE, &TXHGSoundControl::onLoadComplete},
        {bc::PicLoader::PIC_LOAD_ERROR, &TXHGSoundControl::onLoadError},
        {bc::PicLoader::PIC_LOAD_TIMEOUT, &TXHGSoundControl::onLoadTimeout}};
    for (const auto& [type, handler] : events) {
        // Removing first keeps one registration per event: a second StartLoad would otherwise add
        // the handlers again and report twice.
        l.removeEventListener(type, rt::Listener(this, handler));
        // The bank owns the loader and takes these off before it goes.
        if (bAdd) l.addEventListener(type, rt::Listener(this, handler));
    }
}

void TXHGSoundControl::StartLoad(const std::string& sFile, FinishFun mCallBack) {
    g_sFile = sFile;
    g_mCallBack = std::move(mCallBack);
    // The new callback is already stored here, so Report reaches this caller and not an earlier
    // one. The pack in place is kept, even when sFile differs from the file it came from.
    if (g_bIsLoaded) {
        Debug("Proc == StartLoad : Already Loaded " + sFile);
        Report("Finish");
        return;
    }
    if (!g_mLoader) g_mLoader = std::make_shared<bc::PicLoader>();
    // A retry after an error or timeout reuses the same loader, so what the last attempt left is
    // unloaded before the new load.
    g_mLoader->Unload();
    SetLoaderListen(true);
    Debug("Proc == StartLoad : " + sFile);
    g_mLoader->Load(std::string(kLabel), sFile, true, false, true, false, 1, kRetryMax,
                    kTimeoutSeconds);
}

void TXHGSoundControl::onLoadComplete(rt::Event&) {
    g_bIsLoaded = true;
    Report("Finish");
}

void TXHGSoundControl::onLoadError(rt::Event&) {
    g_bIsLoaded = false;
    Report("Error");
}

void TXHGSoundControl::onLoadTimeout(rt::Event&) {
    g_bIsLoaded = false;
    Report("Timeout");
}

void TXHGSoundControl::Report(const std::string& sResult) {
    // The caller hears exactly one result.
    FinishFun callback = std::move(g_mCallBack);
    // Cleared before the call, so a callback that calls StartLoad again can store a new callback
    // without losing it here.
    g_mCallBack = nullptr;
    Debug("Proc == LoadResult : " + sResult + " " + g_sFile);
    if (callback) callback(sResult);
}

std::shared_ptr<rt::DisplayObject> TXHGSoundControl::PackRoot() const {
    return g_mLoader && g_bIsLoaded ? g_mLoader->GetSwfControl() : nullptr;
}

void TXHGSoundControl::Forward(std::string_view sProc, std::string_view sMethod,
                               const rt::Args& args) {
    if (!g_mLoader) {
        Debug("Proc == " + std::string(sProc) + " Null Error : ");
        return;
    }
    auto root = g_mLoader->GetSwfControl();
    // Both tests are needed: the flag covers a load that failed or is still running, the root a
    // loader that has nothing to show for it.
    if (!root || !g_bIsLoaded) {
        Debug("Proc == " + std::string(sProc) + " No Ready : ");
        return;
    }
    // A missing method or a std::exception from the pack ends as a debug line, so a sound that
    // fails does not interrupt the caller.
    try {
        if (!root->tryCallMethod(sMethod, args)) {
            Debug("Proc == " + std::string(sProc) + " Error : no " + std::string(sMethod));
        }
    } catch (const std::exception& e) {
        Debug("Proc == " + std::string(sProc) + " Error : " + e.what());
    }
}

void TXHGSoundControl::PlaySound(const std::string& sLabel, int32_t iCHNo, double iVol) {
    // The table's effects all come this way: the call's list is lent, and its values are made
    // in it rather than copied from a list made first.
    rt::ArgsLease lease;
    rt::Args& args = lease.args();
    args.emplace_back(sLabel);
    args.emplace_back(int64_t{iCHNo});
    args.emplace_back(iVol);
    Forward("PlaySound", "CallSoundPlay", args);
}

void TXHGSoundControl::SetSoundVol(int32_t iCHNo, double iVol) {
    Forward("SetSoundVol", "SetVolume", {rt::Value(int64_t{iCHNo}), rt::Value(iVol)});
}

void TXHGSoundControl::PlayBGM(const std::string& sLabel, double iVol, bool bDoReapt) {
    Forward("PlayBGM", "CallBGMPlay", {rt::Value(sLabel), rt::Value(iVol), rt::Value(bDoReapt)});
}

void TXHGSoundControl::SetBGMVol(double iVol) {
    Forward("SetBGMVol", "SetBGMVolume", {rt::Value(iVol)});
}

void TXHGSoundControl::StopSoundMedia(bool bBGM) {
    if (bBGM) {
        // Music is stopped by playing the label "NoSound" at volume 0; effects have a release
        // method of their own.
        Forward("StopSoundMedia", "CallBGMPlay", {rt::Value("NoSound"), rt::Value(0.0)});
    } else {
        Forward("StopSoundMedia", "AllSoundEffRelease", {});
    }
}

void TXHGSoundControl::Dispose(std::string_view sName) {
    if (!g_mLoader) return;
    Debug("Proc == Dispose : " + std::string(sName));
    // Must run while g_mLoader is still set, because SetLoaderListen does nothing without it. A
    // load still under way then ends without a result for its caller.
    SetLoaderListen(false);
    // Held through its own release.
    std::shared_ptr<bc::PicLoader> loader = std::move(g_mLoader);
    g_mLoader.reset();
    loader->Unload();
    loader->Dispose();
    g_bIsLoaded = false;
    g_mCallBack = nullptr;
    g_mDebugFun = nullptr;
    g_mReportFun = nullptr;
}

}  // namespace modules::poker
