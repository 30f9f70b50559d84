/*
 * Pushes rendered mixdown blocks into SDL's audio queue from the caller's thread, with no
 * callback. The constructor opens and starts the device, and Pump then refills the queue. A zero
 * device_ means the open failed, which turns Pump into a no-op.
 */
#include "apps/pc/PcSound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "runtime/media/SoundMixdown.h"

namespace pc {

namespace {

// About a tenth of a second ahead: enough to ride over a slow frame, short enough that a stop
// is heard at once.
constexpr uint32_t kLeadFrames = rt::SoundMixdown::kRate / 10;
constexpr uint32_t kBlockFrames = 1024;
constexpr uint32_t kFrameBytes = 2 * sizeof(int16_t);

}  // namespace

SdlSound::SdlSound(rt::SoundMixer& mixer, std::string& error)
    : mixdown_(std::make_unique<rt::SoundMixdown>(mixer)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device could be opened (") + SDL_GetError() + ")";
        return;
    }
    SDL_AudioSpec want{};
    want.freq = rt::SoundMixdown::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = nullptr;  // queued, from the main thread
    // Allowing no changes makes SDL convert to the device's own format, so kFrameBytes stays
    // right.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        error = std::string("no sound device could be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; left so, the queue would never drain.
    SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
    // A failed constructor has already balanced its subsystem init.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint32_t SdlSound::QueuedBytes() const {
    return device_ ? SDL_GetQueuedAudioSize(device_) : 0;
}

void SdlSound::Pump() {
    if (device_ == 0) return;
    std::vector<int16_t> block(kBlockFrames * 2);
    lastPeak_ = 0;
    // Whole blocks of 1024 frames (4096 bytes) may overshoot the lead by less than one block.
    while (SDL_GetQueuedAudioSize(device_) < kLeadFrames * kFrameBytes) {
        mixdown_->render(block);
        for (int16_t s : block) lastPeak_ = std::max(lastPeak_, std::abs(int32_t{s}));
        // Retrying a failed queue call could loop forever, since the queue would not grow.
        if (SDL_QueueAudio(device_, block.data(), static_cast<uint32_t>(block.size() * sizeof(int16_t))) != 0)
            return;
    }
}

}  // namespace pc
