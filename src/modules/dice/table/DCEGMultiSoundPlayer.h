// The root of the dice table's sound bank (the module file RoleSound): it plays the bank's own
// named sounds on numbered channels, one sound per channel, and one music track, at a level it
// turns into a volume (level x 0.2, pan centre). The table reaches it only by name, after the
// bank has loaded; it knows nothing of the table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/media/Sound.h"
#include "runtime/package/ApplicationDomain.h"

namespace modules::dice {

class DCEGMultiSoundPlayer : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGMultiSoundPlayer, OrbAPI::EasyUI)

public:
    static constexpr double g_iSoundValue = 0.2;

    DCEGMultiSoundPlayer();
    ~DCEGMultiSoundPlayer() override;
    static void bindMembers(rt::ClassBinder<DCEGMultiSoundPlayer>& b);
    std::string ezUITag() const override { return " DCEGMultiSoundPlayer"; }
    void ezDoInit() override;

    // ---- effects and voices, by channel --------------------------------------------------
    // "NoSound" only stops the channel.
    void CallSoundPlay(const std::string& sSoundName, int32_t iCHNo, double iSoundVol);
    void SetVolume(int32_t iCHNo, int32_t iSoundVol);
    void SoundEffRelease(int32_t iCHNo);
    void AllSoundEffRelease();

    // ---- music ---------------------------------------------------------------------------
    void CallBGMPlay(const std::string& sSoundName, double iSoundVol, bool bDoReapt = false);
    void SetBGMVolume(int32_t iSoundVol);

    // Releases every channel and the music; the loader's unload calls it by name.
    void DisposeUI(std::string_view sName) override;

    // The name playing on a channel (empty when none), and the music's.
    std::string ChannelSound(int32_t iCHNo) const;
    std::string MusicSound() const { return music_.name; }

private:
    struct Channel {
        std::shared_ptr<rt::Sound> sound;
        std::shared_ptr<rt::SoundChannel> playing;
        double volume = 0;
        std::string name;
    };
    void StopChannel(Channel& c);
    void PlayMusic();
    void onBGMComplete(rt::Event& e);
    void Line(const std::string& s);

    // The bank's own class domain, where its sounds are defined.
    std::shared_ptr<rt::ApplicationDomain> domain_;
    std::map<int32_t, Channel> channels_;
    Channel music_;
    bool bDoReapt_ = false;
};

}  // namespace modules::dice
