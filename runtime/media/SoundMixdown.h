// What the mixer's channels would be heard as, in samples: a host with an audio device asks for
// the next block and queues it. Each channel is followed from its position when first seen, at its
// volume (channel x group x global) and pan, its sound decoded once and shared while it plays.
// It opens no device and keeps no clock of its own: the host asks for as much as it has room for.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "runtime/media/Sound.h"

namespace rt {

class SoundMixdown {
public:
    static constexpr int32_t kRate = 44100;  // stereo frames per second

    explicit SoundMixdown(SoundMixer& mixer) : mixer_(mixer) {}

    // Fills `out` (left, right, left, right ...) with the next frames of every channel playing
    // now; silence where none plays.
    void render(std::span<int16_t> out);

private:
    struct Decoded {
        std::vector<int16_t> samples;
        int64_t rate = 0;
        int32_t channels = 0;
        int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    };
    struct Voice {
        std::shared_ptr<const Decoded> pcm;
        double cursor = 0;  // in the sound's own frames
        double left = 0;    // frames still to play, over every loop
    };
    std::shared_ptr<const Decoded> decoded(const std::shared_ptr<const SoundData>& data);

    SoundMixer& mixer_;
    std::unordered_map<uint64_t, Voice> voices_;
    std::unordered_map<const SoundData*, std::pair<std::weak_ptr<const SoundData>, std::shared_ptr<const Decoded>>>
        cache_;
    std::vector<float> mix_;
};

}  // namespace rt
