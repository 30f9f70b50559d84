// Plays one sound file on one channel: it stops what the channel played before, loads the file,
// plays it at a volume made from a settings level (level x factor), and plays it again from the
// start when it ends, if asked. A file is loaded anew on every play call; nothing is cached.
// Failures only write a debug line; nothing reaches the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BasicClient/CheckEvent.h"
#include "runtime/media/Sound.h"

namespace bc {

class SoundMedia {
public:
    using DebugFun = std::function<void(const std::string&)>;
    static constexpr std::string_view kNoSound = "NoSound";

    // `mBus` is the mixer group the channel plays in (music, or an effect channel).
    explicit SoundMedia(double iSoundValue = 0.2, DebugFun mDebugFun = {}, rt::SoundBus mBus = {});
    ~SoundMedia();
    SoundMedia(const SoundMedia&) = delete;
    SoundMedia& operator=(const SoundMedia&) = delete;

    // The file (a path of the app's files) or "NoSound", which stops the channel.
    void CallSoundMediaPlay(const std::string& sFile, double iLevel, bool bRepeat);
    // Changes the volume of a playing sound; while the file loads there is nothing to change.
    void SetVolume(int32_t iLevel);
    void DisposeUI();

    // ---- state, readable by tests and the player -----------------------------------------
    const std::string& g_SoundMediaFileName() const { return g_sFileName; }
    bool g_bReapt() const { return g_bRepeat; }
    const std::shared_ptr<rt::SoundChannel>& g_SoundMedia_channel() const { return g_mChannel; }
    bool Loading() const { return g_mSound != nullptr && !g_mChannel; }

private:
    void onLoadComplete(rt::Event& e);
    void onLoadError(rt::Event& e);
    void onPlayComplete(rt::Event& e);
    void ListenLoad(bool bOn);
    void Play();
    void Debug(const std::string& sMeg) const;

    const std::string g_sClassName = " SoundMedia";
    std::shared_ptr<rt::Sound> g_mSound;
    std::shared_ptr<rt::SoundChannel> g_mChannel;
    std::string g_sFileName;
    std::optional<rt::SoundTransform> g_mSndTransform;
    bool g_bRepeat = true;
    double g_iSoundValue;
    DebugFun g_mDebugFun;
    rt::SoundBus g_mBus;
    CheckEvent g_mCheckEvent{true};
};

}  // namespace bc
