// The root of the poker table's sound pack (the module file GameSound): it plays the pack's own
// named sounds on numbered channels, one sound per channel, and one piece of music, at a level
// the pack turns into a volume (level x 0.2). The table reaches it only by name, after the pack
// has loaded; it knows nothing of the table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/media/Sound.h"
#include "runtime/package/ApplicationDomain.h"

namespace modules::poker {

class TXHMultiSoundPlayer : public OrbAPI::EasyUI {
    RT_OBJECT(TXHMultiSoundPlayer, OrbAPI::EasyUI)

public:
    static constexpr double g_iSoundValue = 0.2;

    TXHMultiSoundPlayer();
    ~TXHMultiSoundPlayer() override;
    static void bindMembers(rt::ClassBinder<TXHMultiSoundPlayer>& b);

    // ---- effects and voices, by channel --------------------------------------------------
    void CallSoundPlay(const std::string& sSoundName, int32_t iCHNo, double iSoundVol);
    void SetVolume(int32_t iCHNo, double iSoundVol);
    void SoundEffRelease(int32_t iCHNo);
    void AllSoundEffRelease();

    // ---- music ---------------------------------------------------------------------------
    void CallBGMPlay(const std::string& sSoundName, double iSoundVol, bool bDoReapt = false);
    void SetBGMVolume(double iSoundVol);

    // Releases every channel and the music; the loader's unload calls it by name.
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return " TXHMultiSoundPlayer"; }

    // The name playing on a channel (empty when none), for the table's own checks.
    std::string ChannelSound(int32_t iCHNo) const;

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

    // The pack's own class domain, where its sounds are defined.
    std::shared_ptr<rt::ApplicationDomain> domain_;
    std::map<int32_t, Channel> channels_;
    Channel music_;
    bool bDoReapt_ = false;
};

}  // namespace modules::poker
