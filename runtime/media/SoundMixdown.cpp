/*
 * Turns the channels of the mixer into blocks of interleaved 16-bit stereo at 44100 frames a
 * second. The first time render() meets a channel id it takes the decoded sound from the cache and
 * works out a start frame from the channel's position. After that the voice stored in voices_
 * carries its own cursor from block to block, so the blocks must be asked for in order.
 */
#include "runtime/media/SoundMixdown.h"

#include <algorithm>
#include <cmath>

namespace rt {

std::shared_ptr<const SoundMixdown::Decoded> SoundMixdown::decoded(
    const std::shared_ptr<const SoundData>& data) {
    // The key is a bare address, which a new sound may reuse after the old one is freed; the
    // expired weak pointer exposes such an entry and forces a fresh decode.
    auto it = cache_.find(data.get());
    if (it != cache_.end() && !it->second.first.expired()) return it->second.second;
    Mp3Samples pcm = decodeMp3(data->bytes);
    auto out = std::make_shared<Decoded>();
    out->samples = std::move(pcm.samples);
    out->rate = pcm.rate;
    out->channels = pcm.channels;
    cache_[data.get()] = {data, out};
    return out;
}

void SoundMixdown::render(std::span<int16_t> out) {
    const size_t frames = out.size() / 2;
    mix_.assign(frames * 2, 0.0f);
    // Sounds no longer held by anyone are dropped from the cache.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.first.expired(); });
    std::unordered_map<uint64_t, Voice> next;
    for (const std::shared_ptr<SoundChannel>& c : mixer_.activeChannels()) {
        if (!c || !c->playing() || !c->data()) continue;
        auto found = voices_.find(c->id());
        Voice v;
        if (found != voices_.end()) {
            v = found->second;
        } else {
            v.pcm = decoded(c->data());
            const auto all = static_cast<double>(v.pcm->frames());
            if (v.pcm->rate > 0) v.cursor = c->position() * static_cast<double>(v.pcm->rate) / 1000.0;
            // Seen in its first loop: the rest of it, then the loops after it.
            v.left = all - v.cursor + all * (c->loops() - 1);
        }
        const Decoded& pcm = *v.pcm;
        const int64_t length = pcm.frames();
        if (length <= 0 || pcm.rate <= 0) continue;
        const double volume = c->effectiveVolume();
        const double pan = std::clamp(c->soundTransform().pan, -1.0, 1.0);
        // Pan only lowers the opposite side: 0.5 gives left half and right full volume.
        const float left = static_cast<float>(volume * std::min(1.0, 1.0 - pan));
        const float right = static_cast<float>(volume * std::min(1.0, 1.0 + pan));
        // A 22050 Hz sound steps by 0.5, so each of its frames is used twice.
        const double step = static_cast<double>(pcm.rate) / kRate;
        for (size_t f = 0; f < frames && v.left > 0; ++f) {
            // The next loop starts over.
            if (v.cursor >= static_cast<double>(length)) v.cursor = std::fmod(v.cursor, static_cast<double>(length));
            const auto i = static_cast<int64_t>(v.cursor);
            const size_t at = static_cast<size_t>(i) * static_cast<size_t>(pcm.channels);
            const float l = pcm.samples[at];
            const float r = pcm.channels > 1 ? pcm.samples[at + 1] : l;
            mix_[2 * f] += l * left;
            mix_[2 * f + 1] += r * right;
            v.cursor += step;
            v.left -= step;
        }
        // A voice with nothing left is kept too, or a channel still playing would be started
        // again.
        next[c->id()] = std::move(v);
    }
    voices_ = std::move(next);
    // Clamping waits until all channels are summed: 30000 + 10000 becomes 32767 instead of
    // wrapping.
    for (size_t i = 0; i < out.size() && i < mix_.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix_[i], -32768.0f, 32767.0f)));
}

}  // namespace rt
