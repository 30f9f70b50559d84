/*
 * Loads one sound module and turns sound requests into calls by method name on the module's root.
 * StartLoad stores the caller's callback and starts the loader; the loader's three events set the
 * loaded flag and end in Report, which hands over the result. The play, volume and stop methods go
 * through Forward, which needs both a loader and the loaded flag. Dispose takes the listeners off
 * before unloading and clears the callbacks, and the destructor runs it too.
 */
#include "modules/dice/table/GameAPI/DCEGSoundControl.h"

#include <exception>

#include "runtime/io/Paths.h"
#include "runtime/kernel/EventLoop.h"

namespace modules::dice {

namespace {

constexpr std::string_view kTag = " DCEGSoundControl";

// The test is on the exact lower-case prefix; any other spelling is treated as a local path and
// has to pass the path check in StartLoad.
bool IsWebAddress(std::string_view s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

}  // namespace

DCEGSoundControl::DCEGSoundControl(LineFun mDebugFun)
    : g_mDebugFun(std::move(mDebugFun)), g_mLoader(std::make_shared<bc::PicLoader>()) {}

DCEGSoundControl::~DCEGSoundControl() {
    *g_mAlive = false;
    // Does nothing if Dispose was already called, because the loader is gone by then.
    Dispose(kTag);
}

void DCEGSoundControl::Debug(const std::string& sMeg) const {
    if (g_mDebugFun) g_mDebugFun(sMeg + std::string(kTag));
}

void DCEGSoundControl::SetLoaderListen(bool bAdd) {
    if (!g_mLoader) return;
    auto& l = *g_mLoader;
    const std::pair<std::string_view, void (DCEGSoundControl::*)(rt::Event&)> events[] = {
        {bc::PicLoader::PIC_LOAD_COMPLETE, &DCEGSoundControl::onLoadComplete},
        {bc::PicLoader::PIC_LOAD_ERROR, &DCEGSoundControl::onLoadError},
        {bc::PicLoader::PIC_LOAD_TIMEOUT, &DCEGSoundControl::onLoadTimeout}};
    for (const auto& [type, handler] : events) {
        // Removing before adding keeps a second StartLoad from registering the same handler twice,
        // which would run it twice for one event.
        l.removeEventListener(type, rt::Listener(this, handler));
        // The control owns the loader and takes these off before it goes.
        if (bAdd) l.addEventListener(type, rt::Listener(this, handler));
    }
}

void DCEGSoundControl::StartLoad(const std::string& sPath, FinishFun mCallBack) {
    g_sPath = sPath;
    g_mCallBack = std::move(mCallBack);
    // A loaded bank stays as it is whatever path is passed; the callback runs inside this call, so
    // the caller must be ready for it before calling.
    if (g_bIsLoaded) {
        Debug("Proc == StartLoad : Already Loaded " + sPath);
        Report("Finish");
        return;
    }
    if (!IsWebAddress(sPath) && !rt::Paths::resolve(sPath, rt::RootKind::Install)) {
        Debug("Proc == StartLoad Error : Refused Path " + sPath);
        // The destructor sets the flag to false and then lets it go, so the timeout finds either a
        // false flag or none and leaves the object alone. After a plain Dispose the flag is still
        // true, but the callback has been cleared and the caller hears nothing.
        std::weak_ptr<bool> alive = g_mAlive;
        rt::EventLoop::current().setTimeout(
            [this, alive] {
                auto live = alive.lock();
                if (!live || !*live) return;
                const std::string type(bc::PicLoader::PIC_LOAD_ERROR);
                rt::Event e(type);
                onLoadError(e);
            },
            0);
        return;
    }
    // Dispose gives the loader up, so a later load needs a new one.
    if (!g_mLoader) g_mLoader = std::make_shared<bc::PicLoader>();
    g_mLoader->Unload();
    SetLoaderListen(true);
    Debug("Proc == StartLoad : " + sPath);
    g_mLoader->Load(std::string(kLabel), sPath, true, false, true, false, 1, kRetryMax,
                    kTimeoutSeconds);
}

void DCEGSoundControl::onLoadComplete(rt::Event&) {
    // Set before the report so that the callback can already play a sound.
    g_bIsLoaded = true;
    Report("Finish");
}

void DCEGSoundControl::onLoadError(rt::Event&) {
    g_bIsLoaded = false;
    Report("Error");
}

void DCEGSoundControl::onLoadTimeout(rt::Event&) {
    g_bIsLoaded = false;
    Report("Timeout");
}

void DCEGSoundControl::Report(const std::string& sResult) {
    // The caller hears exactly one result per load.
    FinishFun callback = std::move(g_mCallBack);
    // A moved-from std::function has an unspecified value, so it is emptied by hand. The member is
    // clear before the callback runs, which lets the callback start another load with a callback
    // of its own.
    g_mCallBack = nullptr;
    Debug("Proc == LoadResult : " + sResult + " " + g_sPath);
    if (callback) callback(sResult);
}

std::shared_ptr<rt::DisplayObject> DCEGSoundControl::BankRoot() const {
    return g_mLoader && g_bIsLoaded ? g_mLoader->GetSwfControl() : nullptr;
}

// Sends one call to the bank's root. sProc is used just for the debug lines, while sMethod is the
// name looked up on the root. A missing loader, an unloaded bank, an unknown method and a
// std::exception thrown by the call each end in a debug line, so a sound that can't play doesn't
// disturb the caller.
void DCEGSoundControl::Forward(std::string_view sProc, std::string_view sMethod,
                               const rt::Args& args) {
    if (!g_mLoader) {
        Debug("Proc == " + std::string(sProc) + " Null Error : ");
        return;
    }
    auto root = g_mLoader->GetSwfControl();
    if (!root || !g_bIsLoaded) {
        Debug("Proc == " + std::string(sProc) + " No Ready : ");
        return;
    }
    try {
        if (!root->tryCallMethod(sMethod, args))
            Debug("Proc == " + std::string(sProc) + " Error : no " + std::string(sMethod));
    } catch (const std::exception& e) {
        Debug("Proc == " + std::string(sProc) + " Error : " + e.what());
    }
}

void DCEGSoundControl::PlaySound(const std::string& sName, int32_t iCHNo, int32_t iLevel) {
    // The level goes as a double here and as an integer in SetSoundVol; the channel is an integer
    // in both.
    Forward("PlaySound", "CallSoundPlay",
            {rt::Value(sName), rt::Value(int64_t{iCHNo}), rt::Value(double(iLevel))});
}

void DCEGSoundControl::SetSoundVol(int32_t iCHNo, int32_t iLevel) {
    Forward("SetSoundVol", "SetVolume", {rt::Value(int64_t{iCHNo}), rt::Value(int64_t{iLevel})});
}

void DCEGSoundControl::PlayBGM(const std::string& sName, int32_t iLevel, bool bDoReapt) {
    Forward("PlayBGM", "CallBGMPlay",
            {rt::Value(sName), rt::Value(double(iLevel)), rt::Value(bDoReapt)});
}

void DCEGSoundControl::SetBGMVol(int32_t iLevel) {
    Forward("SetBGMVol", "SetBGMVolume", {rt::Value(int64_t{iLevel})});
}

void DCEGSoundControl::StopSoundMedia(bool bBGM) {
    if (bBGM) {
        // Background music is stopped by playing the name "NoSound" at level 0, whereas effects
        // have a release method of their own.
        Forward("StopSoundMedia", "CallBGMPlay", {rt::Value("NoSound"), rt::Value(0.0)});
    } else {
        Forward("StopSoundMedia", "AllSoundEffRelease", {});
    }
}

void DCEGSoundControl::Dispose(std::string_view sName) {
    if (!g_mLoader) return;
    Debug("Proc == Dispose : " + std::string(sName));
    // Taken off first, so that no loader event reaches the handlers while the bank is being
    // unloaded.
    SetLoaderListen(false);
    // Held through its own release.
    std::shared_ptr<bc::PicLoader> loader = std::move(g_mLoader);
    g_mLoader.reset();
    loader->Unload();
    loader->Dispose();
    g_bIsLoaded = false;
    g_mCallBack = nullptr;
    // Debug is silent from here on, including for calls that Forward later drops.
    g_mDebugFun = nullptr;
}

}  // namespace modules::dice
