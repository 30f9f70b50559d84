/*
 * Plays named sounds from the class domain that was current at construction. Numbered effects and
 * the music share one Channel record and one way of stopping, StopChannel, which runs before a new
 * sound takes a place. Levels are scaled by g_iSoundValue when they arrive, and the scaled volume
 * is kept. Music repeats by starting again from its own completion event.
 */
#include "modules/poker/table/TXHMultiSoundPlayer.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHMultiSoundPlayer", TXHMultiSoundPlayer);

TXHMultiSoundPlayer::TXHMultiSoundPlayer() : domain_(rt::ApplicationDomain::current()) { stop(); }

// The music's completion listener points at this object, so it has to be removed before the object
// goes.
TXHMultiSoundPlayer::~TXHMultiSoundPlayer() {
    for (auto& [n, c] : channels_) StopChannel(c);
    StopChannel(music_);
}

void TXHMultiSoundPlayer::bindMembers(rt::ClassBinder<TXHMultiSoundPlayer>& b) {
    using C = TXHMultiSoundPlayer;
    // The {false} fills in bDoReapt when a caller by name leaves it out, as the C++ default does.
    b.method("CallSoundPlay", &C::CallSoundPlay)
        .method("SetVolume", &C::SetVolume)
        .method("SoundEffRelease", &C::SoundEffRelease)
        .method("AllSoundEffRelease", &C::AllSoundEffRelease)
        .method("CallBGMPlay", &C::CallBGMPlay, {false})
        .method("SetBGMVolume", &C::SetBGMVolume)
        // The loader's unload may pass its name.
        .variadic("DisposeUI", [](C& self, const rt::Args& a) {
            self.DisposeUI(a.empty() ? std::string() : a[0].toString());
            return rt::Value();
        });
}

// Leaves c.name alone; the callers clear it or drop the whole entry.
void TXHMultiSoundPlayer::StopChannel(Channel& c) {
    if (c.playing) {
        // Taken off before the stop, so a stopped piece cannot start again through onBGMComplete.
        // Effect channels never had this listener.
        c.playing->removeEventListener("soundComplete",
                                       rt::Listener(this, &TXHMultiSoundPlayer::onBGMComplete));
        c.playing->stop();
    }
    c.playing.reset();
    if (c.sound) c.sound->close();
    c.sound.reset();
    c.volume = 0;
}

void TXHMultiSoundPlayer::CallSoundPlay(const std::string& sSoundName, int32_t iCHNo,
                                        double iSoundVol) {
    // Creates the entry when the number is new.
    Channel& c = channels_[iCHNo];
    // Stopping comes before the checks, so "NoSound" or an unknown name still silences what was
    // playing here.
    StopChannel(c);
    c.name.clear();
    if (sSoundName == "NoSound" || !domain_) return;
    // A name the pack lacks ends the call silently; the channel stays empty.
    auto sound = domain_->newSound(sSoundName);
    if (!sound) return;
    c.name = sSoundName;
    c.sound = sound;
    // Level 5 gives 5 x 0.2 = 1.0.
    c.volume = iSoundVol * g_iSoundValue;
    c.playing = sound->play(0, 0, rt::SoundTransform{c.volume, 0}, rt::SoundBus::effect(iCHNo));
}

void TXHMultiSoundPlayer::SetVolume(int32_t iCHNo, double iSoundVol) {
    auto it = channels_.find(iCHNo);
    // A channel without a playing sound ignores the level; it is not kept for the next one, which
    // brings its own.
    if (it == channels_.end() || !it->second.playing) return;
    it->second.volume = iSoundVol * g_iSoundValue;
    it->second.playing->setSoundTransform({it->second.volume, 0});
}

void TXHMultiSoundPlayer::SoundEffRelease(int32_t iCHNo) {
    auto it = channels_.find(iCHNo);
    if (it == channels_.end()) return;
    StopChannel(it->second);
    it->second.name.clear();
}

void TXHMultiSoundPlayer::AllSoundEffRelease() {
    for (auto& [n, c] : channels_) StopChannel(c);
    channels_.clear();
}

void TXHMultiSoundPlayer::CallBGMPlay(const std::string& sSoundName, double iSoundVol,
                                      bool bDoReapt) {
    // Set before PlayMusic, which reads it to decide whether to listen for the end.
    bDoReapt_ = bDoReapt;
    StopChannel(music_);
    music_.name.clear();
    if (sSoundName == "NoSound" || !domain_) return;
    auto sound = domain_->newSound(sSoundName);
    if (!sound) return;
    music_.name = sSoundName;
    music_.sound = sound;
    music_.volume = iSoundVol * g_iSoundValue;
    PlayMusic();
}

void TXHMultiSoundPlayer::PlayMusic() {
    music_.playing = music_.sound->play(0, 0, rt::SoundTransform{music_.volume, 0},
                                        rt::SoundBus::music());
    // The piece is played once per call, so repeating depends on this listener being added on each
    // new playing channel.
    if (music_.playing && bDoReapt_) {
        music_.playing->addEventListener("soundComplete",
                                         rt::Listener(this, &TXHMultiSoundPlayer::onBGMComplete));
    }
}

void TXHMultiSoundPlayer::onBGMComplete(rt::Event&) {
    if (!music_.sound || !music_.playing) return;
    // PlayMusic replaces music_.playing, so the listener must leave the finished channel while it
    // is still at hand. The restart uses music_.volume and so keeps a level set during the last
    // round.
    music_.playing->removeEventListener("soundComplete",
                                        rt::Listener(this, &TXHMultiSoundPlayer::onBGMComplete));
    PlayMusic();
}

void TXHMultiSoundPlayer::SetBGMVolume(double iSoundVol) {
    if (!music_.playing) return;
    music_.volume = iSoundVol * g_iSoundValue;
    music_.playing->setSoundTransform({music_.volume, 0});
}

void TXHMultiSoundPlayer::DisposeUI(std::string_view) {
    AllSoundEffRelease();
    // "NoSound" stops the music and returns before any lookup, and the omitted third argument
    // turns repeating off.
    CallBGMPlay("NoSound", 0);
    ezDisposeUI(ezUITag());
}

std::string TXHMultiSoundPlayer::ChannelSound(int32_t iCHNo) const {
    // Looked up with find, so asking about an unused number adds no entry.
    auto it = channels_.find(iCHNo);
    return it == channels_.end() ? std::string() : it->second.name;
}

}  // namespace modules::poker
