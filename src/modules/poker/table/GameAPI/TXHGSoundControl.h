// The table's sound bank: loads the sound pack module (GameSound) through its own module loader,
// into a class domain of its own, reports the load once ("Finish", "Error" or "Timeout"), and
// passes play and volume calls on to the pack's root by name once it has loaded. Before that, or
// after a failed load, every call is dropped with a debug line. It chooses no sound itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "BasicClient/PicLoader.h"
#include "runtime/kernel/Event.h"

namespace modules::poker {

class TXHGSoundControl {
public:
    using LineFun = std::function<void(const std::string&)>;
    using FinishFun = std::function<void(const std::string&)>;
    static constexpr std::string_view kLabel = "TXHGSoundControl";
    static constexpr int32_t kRetryMax = 5;
    static constexpr int32_t kTimeoutSeconds = 10;

    // ---- lifecycle -----------------------------------------------------------------------
    explicit TXHGSoundControl(LineFun mDebugFun = {}, LineFun mReportFun = {});
    ~TXHGSoundControl();
    TXHGSoundControl(const TXHGSoundControl&) = delete;
    TXHGSoundControl& operator=(const TXHGSoundControl&) = delete;
    // Stops listening, unloads the pack (its root releases its sounds), ends the loader.
    void Dispose(std::string_view sName);

    // ---- loading -------------------------------------------------------------------------
    // Loads the pack and reports once; a pack already loaded reports "Finish" at once.
    void StartLoad(const std::string& sFile, FinishFun mCallBack = {});
    bool IsLoaded() const { return g_bIsLoaded; }

    // ---- passed on to the pack -----------------------------------------------------------
    void PlaySound(const std::string& sLabel, int32_t iCHNo, double iVol);
    void SetSoundVol(int32_t iCHNo, double iVol);
    void PlayBGM(const std::string& sLabel, double iVol, bool bDoReapt = false);
    void SetBGMVol(double iVol);
    void StopSoundMedia(bool bBGM);

    // The pack's root, or null before it has loaded.
    std::shared_ptr<rt::DisplayObject> PackRoot() const;

private:
    void SetLoaderListen(bool bAdd);
    void onLoadComplete(rt::Event& e);
    void onLoadError(rt::Event& e);
    void onLoadTimeout(rt::Event& e);
    void Report(const std::string& sResult);
    // Calls `sMethod` on the pack's root; `sProc` names the operation in the lines.
    void Forward(std::string_view sProc, std::string_view sMethod, const rt::Args& args);
    void Debug(const std::string& sMeg) const;

    std::string g_sFile;
    bool g_bIsLoaded = false;
    FinishFun g_mCallBack;
    LineFun g_mDebugFun;
    LineFun g_mReportFun;
    std::shared_ptr<bc::PicLoader> g_mLoader;
};

}  // namespace modules::poker
