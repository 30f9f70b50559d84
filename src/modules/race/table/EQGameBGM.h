// The root of each of the race table's six sound modules: it plays the module's own named sounds
// on its one channel at a level the module turns into a volume (level x 0.2), cutting off what it
// played before. The table reaches it only by name once the module has loaded; it knows nothing
// of the table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/media/Sound.h"
#include "runtime/package/ApplicationDomain.h"

namespace modules::race {

class EQGameBGM : public OrbAPI::EasyUI {
    RT_OBJECT(EQGameBGM, OrbAPI::EasyUI)

public:
    static constexpr double kLevelToVolume = 0.2;

    // ---- lifecycle -----------------------------------------------------------------------
    EQGameBGM();
    ~EQGameBGM() override;
    static void bindMembers(rt::ClassBinder<EQGameBGM>& b);
    std::string ezUITag() const override { return " EQGameBGM"; }
    void BGMInit() {}
    void ezDoInit() override { BGMInit(); }
    // Leaving the display drops the sound, as BGMRelease does.
    void ezDoRelease() override { BGMRelease(); }
    void DisposeUI(std::string_view sName) override;

    // ---- playing -------------------------------------------------------------------------
    // "NoSound" stops the channel; a name the module lacks plays nothing.
    void CallBGMPlay(const std::string& sName, int32_t iLevel, bool bRepeat);
    void SetVolume(int32_t iLevel);
    void BGMRelease();

    // The name last started and whether it repeats; the volume of the sound playing (-1: none).
    std::string BGMClassName;
    bool bReapt = true;
    double PlayingVolume() const { return channel_ ? volume_ : -1; }

private:
    void Start();
    void StopChannel();
    void onSoundComplete(rt::Event& e);

    std::shared_ptr<rt::ApplicationDomain> domain_;
    std::shared_ptr<rt::Sound> sound_;
    std::shared_ptr<rt::SoundChannel> channel_;
    double volume_ = 0;
    bool hasTransform_ = false;
};

}  // namespace modules::race
