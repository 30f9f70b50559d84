// The pc build's sound device (SDL2's audio): plays what the run's sound mixer's channels play.
// Each frame it tops the device's queue up to a short lead with the next block of the mixdown, so
// the channels are heard at their volumes and pans as the client sets them. Without a device it
// says so once and the run goes on silent. Headless runs and tests use the mixer's record alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class SoundMixer;
class SoundMixdown;
}  // namespace rt

namespace pc {

class SdlSound {
public:
    // Opens the default audio device; `error` says why when none opens (the object is then
    // silent).
    SdlSound(rt::SoundMixer& mixer, std::string& error);
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool open() const { return device_ != 0; }
    // Queues what the channels play until the device holds its lead again.
    void Pump();

    // ---- what the device was given (tests)
    uint32_t QueuedBytes() const;
    // The loudest sample the last Pump queued, 0 .. 32767.
    int32_t LastPumpPeak() const { return lastPeak_; }

private:
    std::unique_ptr<rt::SoundMixdown> mixdown_;
    uint32_t device_ = 0;
    int32_t lastPeak_ = 0;
};

}  // namespace pc
