// Reads what playback needs to know of an MP3 stream without playing it: its real duration (every
// frame header is scanned, so a variable bit rate and the encoder's gapless padding are counted),
// sample rate and channel count; and decodes a stream into samples for a host that plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rt {

struct Mp3Info {
    int64_t samples = 0;  // per channel, after the encoder's delay and padding are removed
    int64_t rate = 0;     // samples per second
    int32_t channels = 0;
    double durationMs() const {
        return rate > 0 ? static_cast<double>(samples) * 1000.0 / static_cast<double>(rate) : 0.0;
    }
};

struct Mp3Probe {
    std::optional<Mp3Info> info;
    std::string error;  // set when the bytes are no MP3 stream
};

// Scans the whole stream in memory; bytes that hold no MPEG audio frame give an error.
Mp3Probe probeMp3(std::span<const uint8_t> bytes);

// The stream's samples as 16-bit values, interleaved by channel; empty for bytes that hold no
// MPEG audio (the probe says why).
struct Mp3Samples {
    std::vector<int16_t> samples;
    int64_t rate = 0;
    int32_t channels = 0;
};
Mp3Samples decodeMp3(std::span<const uint8_t> bytes);

}  // namespace rt
