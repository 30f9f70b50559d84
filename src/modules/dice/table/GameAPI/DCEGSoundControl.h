// The dice table's sound bank: loads the bank module (RoleSound) through its own module loader,
// into a class domain of its own, reports the load once ("Finish", "Error" or "Timeout"), and
// passes play, volume and stop calls on to the bank's root by name once it has loaded. Before
// that, after a failed load or after its disposal every call is dropped with a debug line. It
// chooses no sound, channel or level itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "BasicClient/PicLoader.h"
#include "runtime/kernel/Event.h"

namespace modules::dice {

class DCEGSoundControl {
public:
    using LineFun = std::function<void(const std::string&)>;
    using FinishFun = std::function<void(const std::string&)>;
    static constexpr std::string_view kLabel = "DCEGSoundControl";
    static constexpr int32_t kRetryMax = 5;
    static constexpr int32_t kTimeoutSeconds = 120;

    // ---- lifecycle -----------------------------------------------------------------------
    explicit DCEGSoundControl(LineFun mDebugFun = {});
    ~DCEGSoundControl();
    DCEGSoundControl(const DCEGSoundControl&) = delete;
    DCEGSoundControl& operator=(const DCEGSoundControl&) = delete;
    // Stops listening, unloads the bank (its root releases its sounds), ends the loader.
    void Dispose(std::string_view sName);

    // ---- loading -------------------------------------------------------------------------
    // Loads the bank and reports once; a bank already loaded reports "Finish" before it returns.
    // A local path the storage rules refuse is reported as "Error" (on the next turn of the loop,
    // as a failed download would be).
    void StartLoad(const std::string& sPath, FinishFun mCallBack = {});
    bool IsLoaded() const { return g_bIsLoaded; }

    // ---- passed on to the bank -----------------------------------------------------------
    void PlaySound(const std::string& sName, int32_t iCHNo, int32_t iLevel);
    void SetSoundVol(int32_t iCHNo, int32_t iLevel);
    void PlayBGM(const std::string& sName, int32_t iLevel, bool bDoReapt = false);
    void SetBGMVol(int32_t iLevel);
    void StopSoundMedia(bool bBGM);

    // The bank's root, or null before it has loaded.
    std::shared_ptr<rt::DisplayObject> BankRoot() const;

private:
    void SetLoaderListen(bool bAdd);
    void onLoadComplete(rt::Event& e);
    void onLoadError(rt::Event& e);
    void onLoadTimeout(rt::Event& e);
    void Report(const std::string& sResult);
    void Forward(std::string_view sProc, std::string_view sMethod, const rt::Args& args);
    void Debug(const std::string& sMeg) const;

    std::string g_sPath;
    bool g_bIsLoaded = false;
    FinishFun g_mCallBack;
    LineFun g_mDebugFun;
    std::shared_ptr<bc::PicLoader> g_mLoader;
    // Ends a refused path's deferred report when the bank goes first.
    std::shared_ptr<bool> g_mAlive = std::make_shared<bool>(true);
};

}  // namespace modules::dice
