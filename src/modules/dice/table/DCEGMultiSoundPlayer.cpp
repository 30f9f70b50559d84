/*
 * Plays sounds that it looks up by name in a stored class domain: effects on numbered channels
 * kept in a map, music in one separate slot. Each start first tears down whatever the channel or
 * slot held, through the shared StopChannel, and then builds a new sound. Repeating music has no
 * loop of its own: the end-of-sound event leads back into PlayMusic, which plays the same sound
 * again. Missing sounds are reported as debug lines and leave silence.
 */
#include "modules/dice/table/DCEGMultiSoundPlayer.h"

#include "runtime/text/TextField.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGMultiSoundPlayer", DCEGMultiSoundPlayer);

// The domain is read once and kept, so later lookups do not depend on which domain is current when
// a sound is asked for.
DCEGMultiSoundPlayer::DCEGMultiSoundPlayer() : domain_(rt::ApplicationDomain::current()) { stop(); }

DCEGMultiSoundPlayer::~DCEGMultiSoundPlayer() {
    for (auto& [n, c] : channels_) StopChannel(c);
    StopChannel(music_);
}

void DCEGMultiSoundPlayer::bindMembers(rt::ClassBinder<DCEGMultiSoundPlayer>& b) {
    using C = DCEGMultiSoundPlayer;
    b.method("CallSoundPlay", &C::CallSoundPlay)
        .method("SetVolume", &C::SetVolume)
        .method("SoundEffRelease", &C::SoundEffRelease)
        .method("AllSoundEffRelease", &C::AllSoundEffRelease)
        .method("CallBGMPlay", &C::CallBGMPlay, {false})
        .method("SetBGMVolume", &C::SetBGMVolume)
        // The release takes no argument; the loader's unload may pass its name.
        .variadic("DisposeUI", [](C& self, const rt::Args& a) {
            self.DisposeUI(a.empty() ? std::string() : a[0].toString());
            return rt::Value();
        });
}

void DCEGMultiSoundPlayer::ezDoInit() {
    if (auto label = std::dynamic_pointer_cast<rt::TextField>(getChildByName("Name_txt"))) {
        label->setMouseEnabled(false);
        label->setText(ezUITag());
    }
}

void DCEGMultiSoundPlayer::Line(const std::string& s) { ezPushDebugMeg(s + ezUITag()); }

// Works on an idle channel too, since each part is checked before use. It leaves the name alone,
// so callers that keep the channel must clear the name themselves.
void DCEGMultiSoundPlayer::StopChannel(Channel& c) {
    if (c.playing) {
        // The listener goes before stop(), so ending the music here cannot lead into onBGMComplete
        // and start it again.
        c.playing->removeEventListener("soundComplete",
                                       rt::Listener(this, &DCEGMultiSoundPlayer::onBGMComplete));
        c.playing->stop();
    }
    c.playing.reset();
    if (c.sound) c.sound->close();
    c.sound.reset();
    c.volume = 0;
}

void DCEGMultiSoundPlayer::CallSoundPlay(const std::string& sSoundName, int32_t iCHNo,
                                         double iSoundVol) {
    // Checked before the map is touched, because the lookup below creates an entry for a new
    // number.
    if (iCHNo < 0) return Line("Proc == CallSoundPlay Error : Channel " + std::to_string(iCHNo));
    Channel& c = channels_[iCHNo];
    StopChannel(c);
    c.name.clear();
    if (sSoundName == "NoSound" || !domain_) return;
    // A name the bank lacks leaves the channel silent.
    auto sound = domain_->newSound(sSoundName);
    if (!sound) return Line("Proc == CallSoundPlay Error : No Sound " + sSoundName);
    // Set only once the sound is found, so after a failed lookup ChannelSound gives an empty
    // string.
    c.name = sSoundName;
    c.sound = sound;
    // A level of 5 becomes 5 x 0.2 = 1.0.
    c.volume = iSoundVol * g_iSoundValue;
    c.playing = sound->play(0, 0, rt::SoundTransform{c.volume, 0}, rt::SoundBus::effect(iCHNo));
    if (!c.playing) Line("Proc == CallSoundPlay : Play Fail " + sSoundName);
}

// Changes only the sound now on the channel. The level is not carried over, since the next
// CallSoundPlay brings its own.
void DCEGMultiSoundPlayer::SetVolume(int32_t iCHNo, int32_t iSoundVol) {
    auto it = channels_.find(iCHNo);
    if (it == channels_.end() || !it->second.playing) return;
    it->second.volume = iSoundVol * g_iSoundValue;
    it->second.playing->setSoundTransform({it->second.volume, 0});
}

void DCEGMultiSoundPlayer::SoundEffRelease(int32_t iCHNo) {
    auto it = channels_.find(iCHNo);
    if (it == channels_.end()) return;
    StopChannel(it->second);
    it->second.name.clear();
}

void DCEGMultiSoundPlayer::AllSoundEffRelease() {
    for (auto& [n, c] : channels_) StopChannel(c);
    channels_.clear();
}

void DCEGMultiSoundPlayer::CallBGMPlay(const std::string& sSoundName, double iSoundVol,
                                       bool bDoReapt) {
    // Stored before the start, because PlayMusic reads it to decide whether to listen for the end.
    bDoReapt_ = bDoReapt;
    StopChannel(music_);
    music_.name.clear();
    if (sSoundName == "NoSound" || !domain_) return;
    auto sound = domain_->newSound(sSoundName);
    if (!sound) return Line("Proc == CallBGMPlay Error : No Sound " + sSoundName);
    music_.name = sSoundName;
    music_.sound = sound;
    music_.volume = iSoundVol * g_iSoundValue;
    PlayMusic();
}

// Needs music_.sound to be set, which both callers check. It serves the first start and the
// repeats, so a repeat keeps a volume changed by SetBGMVolume in between.
void DCEGMultiSoundPlayer::PlayMusic() {
    music_.playing = music_.sound->play(0, 0, rt::SoundTransform{music_.volume, 0},
                                        rt::SoundBus::music());
    if (music_.playing && bDoReapt_) {
        music_.playing->addEventListener("soundComplete",
                                         rt::Listener(this, &DCEGMultiSoundPlayer::onBGMComplete));
    }
}

void DCEGMultiSoundPlayer::onBGMComplete(rt::Event&) {
    // An end event that arrives after the music was torn down must not start anything.
    if (!music_.sound || !music_.playing) return;
    // PlayMusic is about to replace this playback handle, so its listener is taken off while the
    // handle can still be reached.
    music_.playing->removeEventListener("soundComplete",
                                        rt::Listener(this, &DCEGMultiSoundPlayer::onBGMComplete));
    PlayMusic();
}

void DCEGMultiSoundPlayer::SetBGMVolume(int32_t iSoundVol) {
    if (!music_.playing) return;
    music_.volume = iSoundVol * g_iSoundValue;
    music_.playing->setSoundTransform({music_.volume, 0});
}

void DCEGMultiSoundPlayer::DisposeUI(std::string_view) {
    AllSoundEffRelease();
    // "NoSound" stops the music without starting another, and the default argument also clears the
    // repeat flag.
    CallBGMPlay("NoSound", 0);
    ezDisposeUI(ezUITag());
}

std::string DCEGMultiSoundPlayer::ChannelSound(int32_t iCHNo) const {
    auto it = channels_.find(iCHNo);
    return it == channels_.end() ? std::string() : it->second.name;
}

}  // namespace modules::dice
