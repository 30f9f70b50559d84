// Sound playback without an audio device: MP3 sounds loaded from bytes, a path or a package's
// class name, played on channels whose position, volume and pan follow the event loop's clock.
// The mixer records every play, change, stop and completion so that tests and the pc build can see
// what would be heard. It opens no device: a host that has one renders it (SoundMixdown.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/media/Mp3Info.h"

namespace rt {

class SoundMixer;

struct SoundTransform {
    double volume = 1.0;  // 0 silent .. 1 full
    double pan = 0.0;     // -1 left .. 1 right
    bool operator==(const SoundTransform&) const = default;
};

// The group a channel plays in: the music group, which holds one channel at a time (new music
// cuts the old), and numbered effect groups of any number of channels; each group has its own
// volume on the mixer.
struct SoundBus {
    enum class Kind { Effect, Music };
    Kind kind = Kind::Effect;
    int32_t index = 0;
    static SoundBus music() { return {Kind::Music, 0}; }
    static SoundBus effect(int32_t n) { return {Kind::Effect, n}; }
    std::string label() const;  // "music", "effect 2"
    bool operator==(const SoundBus&) const = default;
};

// What one decoded sound is, shared by every Sound made from it.
struct SoundData {
    std::string name;  // class name, path or the caller's label
    Mp3Info info;
    std::vector<uint8_t> bytes;  // the MP3 stream, for a host that decodes it for a device
    double lengthMs() const { return info.durationMs(); }
    // Probes the bytes; nullptr (with the reason in `error`) when they are no MP3 stream.
    static std::shared_ptr<const SoundData> fromBytes(std::span<const uint8_t> bytes,
                                                      std::string name,
                                                      std::string* error = nullptr);
};

class SoundChannel : public EventDispatcher {
    RT_OBJECT(SoundChannel, EventDispatcher)

public:
    ~SoundChannel() override;

    // state
    uint64_t id() const { return id_; }
    const std::string& soundName() const { return data_->name; }
    const std::shared_ptr<const SoundData>& data() const { return data_; }
    SoundBus bus() const { return bus_; }
    bool playing() const { return playing_; }
    double position() const;  // ms into the sound; frozen once stopped or complete
    int32_t loops() const { return loops_; }

    // control
    void stop();  // no "soundComplete" follows
    SoundTransform soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& t);
    // What would be heard: channel volume x bus volume x global volume.
    double effectiveVolume() const;

    static void bindMembers(ClassBinder<SoundChannel>& b);

private:
    friend class SoundMixer;
    friend class Sound;
    SoundChannel(SoundMixer& mixer, std::shared_ptr<const SoundData> data, double startMs,
                 int32_t loops, SoundTransform t, SoundBus bus);
    void begin();
    void finish();

    SoundMixer* mixer_;
    std::shared_ptr<const SoundData> data_;
    uint64_t id_;
    double startMs_;
    int32_t loops_;
    SoundTransform transform_;
    SoundBus bus_;
    int64_t startedAt_ = 0;
    double frozenPosition_ = 0;
    bool playing_ = false;
};

class Sound : public EventDispatcher {
    RT_OBJECT(Sound, EventDispatcher)

public:
    static constexpr std::string_view IO_ERROR = "ioError";

    // lifecycle
    Sound() = default;
    explicit Sound(std::shared_ptr<const SoundData> data) : data_(std::move(data)) {}
    ~Sound() override;

    // loading. load() resolves the path (install folder for bare paths, "app:/", "app-storage:/")
    // and raises "complete" or "ioError" (an ErrorEvent: kind "refused", "missing" or "format")
    // from a later handler; close() ends a
    // load under way with no later event.
    void load(std::string_view path);
    // Takes MP3 bytes at once; false (and an "ioError" from a later handler) for bad data.
    bool loadCompressedDataFromByteArray(std::span<const uint8_t> bytes);
    void close();
    bool isLoading() const { return loading_; }
    bool isLoaded() const { return data_ != nullptr; }
    std::string url() const { return url_; }
    double length() const { return data_ ? data_->lengthMs() : 0.0; }
    const std::shared_ptr<const SoundData>& data() const { return data_; }

    // playback: plays from startMs, max(loops, 1) times, on the current mixer; null when nothing
    // is loaded or there is no mixer.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int32_t loops = 0,
                                       std::optional<SoundTransform> transform = {},
                                       SoundBus bus = {});

    static void bindMembers(ClassBinder<Sound>& b);

private:
    void failLater(std::string reason);
    void raiseIoError(std::string kind, std::string text);

    std::shared_ptr<const SoundData> data_;
    std::string url_;
    bool loading_ = false;
    EventLoop* loop_ = nullptr;  // where a load or error report is scheduled
};

// One line of the mixer's record.
struct MixRecord {
    enum class What { Play, Transform, Stop, Complete, Bus, Global };
    What what = What::Play;
    int64_t atMs = 0;      // process clock
    uint64_t channel = 0;  // 0 for Bus and Global lines
    std::string sound;
    SoundBus bus;
    SoundTransform transform;  // the channel's, the bus volume, or the global transform
    double effective = 0;      // the channel's resulting volume (Play, Transform)
    double startMs = 0;
    int32_t loops = 0;
};

class SoundMixer {
public:
    // lifecycle: the host (or a test) makes one on its loop and ends it before the loop; the most
    // recently made mixer still alive is the current one. It stops its channels when destroyed.
    // With no mixer there is no sound output, and Sound::play gives null.
    explicit SoundMixer(EventLoop& loop);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;
    static SoundMixer* current();

    // everything that plays
    void stopAll();
    SoundTransform soundTransform() const { return global_; }
    void setSoundTransform(const SoundTransform& t);
    double busVolume(SoundBus bus) const;
    void setBusVolume(SoundBus bus, double volume);
    void stopChannelsOf(const SoundData* data);  // a package being unloaded
    std::vector<std::shared_ptr<SoundChannel>> activeChannels() const;

    // the record
    const std::vector<MixRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }

    EventLoop& loop() { return loop_; }

private:
    friend class SoundChannel;
    friend class Sound;
    std::shared_ptr<SoundChannel> start(std::shared_ptr<const SoundData> data, double startMs,
                                        int32_t loops, SoundTransform t, SoundBus bus);
    void record(MixRecord::What what, const SoundChannel& c);
    std::shared_ptr<SoundChannel> release(SoundChannel* c);

    EventLoop& loop_;
    SoundMixer* previous_;
    uint64_t nextId_ = 1;
    SoundTransform global_;
    std::vector<std::pair<SoundBus, double>> busVolumes_;
    std::vector<std::shared_ptr<SoundChannel>> active_;
    std::vector<MixRecord> records_;
};

// Sounds known by linkage class name; the package loader registers the sounds of a package here.
class SoundRegistry {
public:
    static SoundRegistry& shared();

    // false (reason in `error`) when the bytes are no MP3 stream; an existing name is replaced
    bool registerBytes(const std::string& className, std::span<const uint8_t> bytes,
                       std::string* error = nullptr);
    void registerData(const std::string& className, std::shared_ptr<const SoundData> data);
    bool has(std::string_view className) const;
    void remove(std::string_view className);
    void clear() { sounds_.clear(); }
    // A new ready Sound of that class; null when the name is unknown.
    std::shared_ptr<Sound> create(std::string_view className) const;

private:
    std::unordered_map<std::string, std::shared_ptr<const SoundData>> sounds_;
};

}  // namespace rt
