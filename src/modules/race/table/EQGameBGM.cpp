/*
 * Plays the module's background music, one sound on one channel at a time. CallBGMPlay finds a
 * sound by name and starts it, and onSoundComplete starts it again while repeat is on. Stopping
 * always goes through StopChannel, which takes the listener off with the channel.
 */
#include "modules/race/table/EQGameBGM.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQGameBGM", EQGameBGM);

// The domain is taken at construction, so later lookups by name do not depend on which domain is
// current then.
EQGameBGM::EQGameBGM() : domain_(rt::ApplicationDomain::current()) { stop(); }

// The channel's listener points at this object, so it must be removed before the object goes.
EQGameBGM::~EQGameBGM() { StopChannel(); }

void EQGameBGM::bindMembers(rt::ClassBinder<EQGameBGM>& b) {
    using C = EQGameBGM;
    b.method("CallBGMPlay", &C::CallBGMPlay)
        .method("SetVolume", &C::SetVolume)
        .method("BGMRelease", &C::BGMRelease)
        .method("BGMInit", &C::BGMInit)
        // The loader's unload may pass its name.
        .variadic("DisposeUI", [](C& self, const rt::Args& a) {
            self.DisposeUI(a.empty() ? std::string() : a[0].toString());
            return rt::Value();
        });
}

void EQGameBGM::StopChannel() {
    if (channel_) {
        // Removed before the stop, so stopping cannot reach onSoundComplete and start the music
        // again.
        channel_->removeEventListener("soundComplete",
                                      rt::Listener(this, &EQGameBGM::onSoundComplete));
        channel_->stop();
    }
    channel_.reset();
}

void EQGameBGM::CallBGMPlay(const std::string& sName, int32_t iLevel, bool bRepeat) {
    if (sName == "NoSound") {
        bReapt = false;
        BGMRelease();
        return;
    }
    bReapt = bRepeat;
    auto sound = domain_ ? domain_->newSound(sName) : nullptr;
    // A name the module does not hold plays nothing; what it plays goes on.
    if (!sound) return;
    BGMClassName = sName;
    volume_ = iLevel * kLevelToVolume;
    hasTransform_ = true;
    StopChannel();
    sound_ = sound;
    Start();
}

void EQGameBGM::Start() {
    // A sound that cannot start leaves the module silent until the next request.
    channel_ = sound_->play(0, 0, rt::SoundTransform{volume_, 0}, rt::SoundBus::effect(0));
    if (channel_)
        channel_->addEventListener("soundComplete", rt::Listener(this, &EQGameBGM::onSoundComplete));
}

void EQGameBGM::onSoundComplete(rt::Event&) {
    StopChannel();
    // The finished channel is already dropped, so a repeat opens a new one at the volume last set.
    if (bReapt && sound_) Start();
}

void EQGameBGM::SetVolume(int32_t iLevel) {
    // With nothing playing the level is ignored, not kept for the next sound.
    if (!channel_ || !hasTransform_) return;
    volume_ = iLevel * kLevelToVolume;
    channel_->setSoundTransform({volume_, 0});
}

void EQGameBGM::BGMRelease() {
    StopChannel();
    if (sound_) sound_->close();
    sound_.reset();
    hasTransform_ = false;
}

void EQGameBGM::DisposeUI(std::string_view) {
    BGMRelease();
    ezDisposeUI(ezUITag());
}

}  // namespace modules::race
