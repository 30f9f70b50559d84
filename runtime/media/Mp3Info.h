// Reads what playback needs to know of an MP3 stream without playing it: its real duration (every
// frame header is scanned, so a variable bit rate and the encoder's gapless padding are counted),
// sample rate and channel count. It does not decode audio for output.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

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

}  // namespace rt
