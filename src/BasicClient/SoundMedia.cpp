/*
 * Each play call first lets go of the previous sound and channel, then creates a new sound and
 * starts loading it; the load event, not the call, begins playback. The stored volume setting
 * links the steps: the load handler plays only while it is set, and the channel is started with
 * it. For a repeating sound, the end of the channel starts a new channel from the same loaded
 * sound. Listeners hold a plain pointer to this object, so they are removed before a sound or
 * channel is let go.
 */
#include "BasicClient/SoundMedia.h"

#include <utility>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"

namespace bc {

namespace {

// The object may be the one whose event runs now: it goes after the handler.
void DropLater(std::shared_ptr<void> obj) {
    // The empty call does nothing but hold a reference until the loop runs it; without a loop the
    // object loses this reference when the function returns.
    if (obj && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().callLater([held = std::move(obj)] {});
}

}  // namespace

SoundMedia::SoundMedia(double iSoundValue, DebugFun mDebugFun, rt::SoundBus mBus)
    : g_iSoundValue(iSoundValue), g_mDebugFun(std::move(mDebugFun)), g_mBus(mBus) {}

SoundMedia::~SoundMedia() {
    // Both listeners point at this object, so they must be gone before its memory is, even if
    // something else still holds the sound or channel.
    if (g_mSound) {
        ListenLoad(false);
        g_mSound->close();
    }
    if (g_mChannel) {
        g_mChannel->removeEventListener(rt::Event::SOUND_COMPLETE,
                                        rt::Listener(this, &SoundMedia::onPlayComplete));
        g_mChannel->stop();
    }
}

void SoundMedia::CallSoundMediaPlay(const std::string& sFile, double iLevel, bool bRepeat) {
    try {
        if (g_mSound) {
            ListenLoad(false);
            try {
                g_mSound->close();
            } catch (const std::exception&) {
                // A stream that is already closed is fine.
            }
            DropLater(std::move(g_mSound));
        }
        // With no setting, onLoadComplete starts nothing and SetVolume returns early, so this also
        // marks the player as stopped.
        g_mSndTransform.reset();
        if (g_mChannel) {
            g_mChannel->stop();
            g_mChannel->removeEventListener(rt::Event::SOUND_COMPLETE,
                                            rt::Listener(this, &SoundMedia::onPlayComplete));
            DropLater(std::move(g_mChannel));
        }
        if (sFile == kNoSound) {
            // This path returns before a new name is stored, so g_sFileName still names the file
            // that was released.
            g_bRepeat = false;
            Debug("Proc == CallSoundMediaPlay Release : " + g_sFileName);
            return;
        }
        g_bRepeat = bRepeat;
        g_sFileName = sFile;
        // A level of 3 with a factor of 0.2 gives a volume of 0.6.
        g_mSndTransform = rt::SoundTransform{iLevel * g_iSoundValue, 0};
        g_mSound = std::make_shared<rt::Sound>();
        // The listeners go on before load, so an event raised during that call would reach them
        // too.
        ListenLoad(true);
        g_mSound->load(sFile);
    } catch (const std::exception& e) {
        Debug(std::string("Proc == CallSoundMediaPlay Error : ") + e.what());
    }
}

void SoundMedia::ListenLoad(bool bOn) {
    if (!g_mSound) return;
    const rt::Listener complete(this, &SoundMedia::onLoadComplete);
    const rt::Listener error(this, &SoundMedia::onLoadError);
    if (bOn) {
        g_mSound->addEventListener(rt::Event::COMPLETE, complete);
        g_mSound->addEventListener(rt::Sound::IO_ERROR, error);
    } else {
        g_mSound->removeEventListener(rt::Event::COMPLETE, complete);
        g_mSound->removeEventListener(rt::Sound::IO_ERROR, error);
    }
}

void SoundMedia::onLoadComplete(rt::Event&) {
    if (!g_mSound) {
        Debug("Proc == SoundLoadComplete : no sound");
        return;
    }
    ListenLoad(false);
    if (!g_mSndTransform) return;
    try {
        Play();
    } catch (const std::exception& e) {
        Debug(std::string("Proc == SoundLoadComplete Error : ") + e.what());
    }
}

void SoundMedia::onLoadError(rt::Event& e) {
    ListenLoad(false);
    std::string why;
    if (auto* err = e.as<rt::ErrorEvent>()) why = err->text;
    Debug("Proc == SoundLoadError : " + g_sFileName + " " + why);
}

void SoundMedia::onPlayComplete(rt::Event&) {
    if (!g_mChannel) {
        Debug("Proc == SoundPlayComplete : no channel");
        return;
    }
    g_mChannel->removeEventListener(rt::Event::SOUND_COMPLETE,
                                    rt::Listener(this, &SoundMedia::onPlayComplete));
    if (!g_bRepeat) return;
    try {
        // The ended channel is the sender of the event being handled, so it is kept until later
        // while Play fills g_mChannel with a new one.
        DropLater(std::move(g_mChannel));
        Play();
    } catch (const std::exception& e) {
        Debug(std::string("Proc == SoundPlayComplete Error : ") + e.what());
    }
}

void SoundMedia::Play() {
    // Needs g_mSound to be set. Repeating is done by the listener below, which is added anew for
    // each channel; a sound that plays once gets none.
    g_mChannel = g_mSound->play(0, 0, g_mSndTransform, g_mBus);
    if (!g_mChannel) {
        Debug("Proc == SoundPlay Error : no sound output for " + g_sFileName);
        return;
    }
    if (g_bRepeat) {
        g_mChannel->addEventListener(rt::Event::SOUND_COMPLETE,
                                     rt::Listener(this, &SoundMedia::onPlayComplete));
    }
}

void SoundMedia::SetVolume(int32_t iLevel) {
    // A level set while the file loads is dropped: playback then starts at the level given to the
    // play call.
    if (!g_mChannel || !g_mSndTransform) return;
    try {
        // The one setting is shared by every repeat, so later repeats keep the new volume.
        g_mSndTransform->volume = iLevel * g_iSoundValue;
        g_mChannel->setSoundTransform(*g_mSndTransform);
    } catch (const std::exception& e) {
        Debug(std::string("Proc == SetVolume Error : ") + e.what());
    }
}

void SoundMedia::DisposeUI() {
    // The objects are checked before the release lets go of them.
    const std::shared_ptr<rt::Sound> sound = g_mSound;
    // These copies keep both objects alive through the release, so the checks below see their
    // listeners as the release left them.
    const std::shared_ptr<rt::SoundChannel> channel = g_mChannel;
    CallSoundMediaPlay(std::string(kNoSound), 0, false);
    if (sound) {
        g_mCheckEvent.CheckEventStatus(sound.get(), rt::Event::COMPLETE, "g_SoundMedia_snd",
                                       g_sClassName);
        g_mCheckEvent.CheckEventStatus(sound.get(), rt::Sound::IO_ERROR, "g_SoundMedia_snd",
                                       g_sClassName);
    }
    if (channel) {
        g_mCheckEvent.CheckEventStatus(channel.get(), rt::Event::SOUND_COMPLETE,
                                       "g_SoundMedia_channel", g_sClassName);
    }
    // Cleared last, so the release line still reaches the callback; later lines go to the console.
    g_mDebugFun = {};
}

void SoundMedia::Debug(const std::string& sMeg) const {
    if (g_mDebugFun) {
        g_mDebugFun(sMeg + g_sClassName);
    } else {
        rt::trace(sMeg + g_sClassName);
    }
}

}  // namespace bc
