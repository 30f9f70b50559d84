/*
 * Loads MP3 data into sounds and simulates their playback on the event loop's clock: a channel is
 * a start time plus a timer, and the mixer logs what happens as records instead of producing
 * audio. A sound or the registry shares its sound data by pointer, and playing hands that pointer
 * to the current mixer, which owns the channel until it stops or completes. A channel must be
 * recorded before the mixer releases it, since releasing cuts its link to the mixer. Outcomes of a
 * load reach listeners from a later turn of the loop.
 */
#include "runtime/media/Sound.h"

#include <algorithm>
#include <cmath>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Events.h"

namespace rt {

namespace {

// Top of a stack of mixers linked through previous_. It stays correct as long as mixers are
// destroyed in the reverse order of their creation.
SoundMixer* g_currentMixer = nullptr;

// NaN and both infinities become silence, since clamping would let NaN through; 1.5 becomes 1.0.
double clampVolume(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

// A colon counts as a scheme only when no slash comes before it: "web:a.mp3" is foreign,
// "snd/a:b.mp3" is a plain path. The install and storage prefixes are the exceptions.
bool hasForeignScheme(std::string_view path) {
    size_t colon = path.find(':');
    if (colon == std::string_view::npos ||
        path.substr(0, colon).find('/') != std::string_view::npos)
        return false;
    return !path.starts_with(Paths::kInstallPrefix) && !path.starts_with(Paths::kStoragePrefix);
}

// Transforms pass through here before they are stored, so the volume product needs no checks of
// its own. A pan that is not finite becomes the centre.
SoundTransform sanitize(SoundTransform t) {
    t.volume = clampVolume(t.volume);
    t.pan = std::isfinite(t.pan) ? std::clamp(t.pan, -1.0, 1.0) : 0.0;
    return t;
}

}  // namespace

std::string SoundBus::label() const {
    return kind == Kind::Music ? std::string("music") : "effect " + std::to_string(index);
}

// Copies the bytes, so the caller's buffer may go afterwards. Bytes that fail the probe give null,
// with the reason in `error` unless that is null.
std::shared_ptr<const SoundData> SoundData::fromBytes(std::span<const uint8_t> bytes,
                                                      std::string name, std::string* error) {
    Mp3Probe probe = probeMp3(bytes);
    if (!probe.info) {
        if (error) *error = probe.error;
        return nullptr;
    }
    auto data = std::make_shared<SoundData>();
    data->name = std::move(name);
    data->info = *probe.info;
    data->bytes.assign(bytes.begin(), bytes.end());
    return data;
}

// ---- channel ------------------------------------------------------------------------------------

SoundChannel::SoundChannel(SoundMixer& mixer, std::shared_ptr<const SoundData> data, double startMs,
                           int32_t loops, SoundTransform t, SoundBus bus)
    : mixer_(&mixer),
      data_(std::move(data)),
      id_(mixer.nextId_++),
      startMs_(std::clamp(startMs, 0.0, data_->lengthMs())),
      loops_(std::max(loops, 1)),
      transform_(sanitize(t)),
      bus_(bus) {}

// The completion timer captures a bare pointer to this channel, so it must not outlive it. After a
// release there is nothing to cancel: the timer was cancelled by stop() or has already fired.
SoundChannel::~SoundChannel() {
    if (mixer_) mixer_->loop().cancelOwner(this);
}

// Each loop replays from the start offset, not from 0: a 10000 ms sound started at 4000 with 3
// loops lasts 6000 * 3 = 18000 ms. Rounding up keeps the timer from firing before the sound is
// over.
void SoundChannel::begin() {
    playing_ = true;
    startedAt_ = mixer_->loop().getTimer();
    double span = data_->lengthMs() - startMs_;
    auto total = static_cast<int64_t>(std::ceil(span * loops_));
    mixer_->loop().setTimeout([this] { finish(); }, total, this);
}

// With a 10000 ms sound started at 4000, 7000 ms of elapsed time is 1000 ms into the second loop,
// so the result is 5000.
double SoundChannel::position() const {
    if (!playing_) return frozenPosition_;
    double span = data_->lengthMs() - startMs_;
    // A start at the very end leaves a span of 0, for which fmod would give NaN.
    if (span <= 0) return startMs_;
    auto elapsed = static_cast<double>(mixer_->loop().getTimer() - startedAt_);
    return startMs_ + std::fmod(elapsed, span);
}

void SoundChannel::stop() {
    if (!playing_ || !mixer_) return;
    // Must come before playing_ is cleared, since position() returns the frozen value from then
    // on.
    frozenPosition_ = position();
    playing_ = false;
    mixer_->loop().cancelOwner(this);
    mixer_->record(MixRecord::What::Stop, *this);
    // Holds what may be the last reference until this method returns. Stopping dispatches no
    // completion event, and a second stop() does nothing.
    auto self = mixer_->release(this);
}

void SoundChannel::finish() {
    frozenPosition_ = data_->lengthMs();
    playing_ = false;
    // Needs the mixer link for the effective volume, so it precedes the release.
    mixer_->record(MixRecord::What::Complete, *this);
    // Keeps the channel alive while its listeners run, since the mixer lets go of it here.
    auto self = mixer_->release(this);
    dispatchEvent(Event::SOUND_COMPLETE);
}

// The new transform is kept even after playback ended, but is logged only while the channel plays.
void SoundChannel::setSoundTransform(const SoundTransform& t) {
    transform_ = sanitize(t);
    if (playing_ && mixer_) mixer_->record(MixRecord::What::Transform, *this);
}

// A channel at 0.5 on a bus at 0.8 under a global volume of 1.0 gives 0.4. Without a mixer the
// channel is silent.
double SoundChannel::effectiveVolume() const {
    if (!mixer_) return 0.0;
    return transform_.volume * mixer_->busVolume(bus_) * mixer_->global_.volume;
}

void SoundChannel::bindMembers(ClassBinder<SoundChannel>& b) {
    b.method("stop", &SoundChannel::stop).property("position", &SoundChannel::position);
}

// ---- sound --------------------------------------------------------------------------------------

Sound::~Sound() {
    // Pending load and error handlers capture this object, so they are cancelled with it. The loop
    // is null until a load or a failure needed one.
    if (loop_) loop_->cancelOwner(this);
}

void Sound::load(std::string_view path) {
    // Drops an earlier load still waiting, so just the latest path reports an outcome.
    close();
    url_ = std::string(path);
    loading_ = true;
    loop_ = &EventLoop::current();
    // The file is read from a later handler, as a stream would arrive, so listeners added after
    // load() still hear the outcome.
    loop_->setTimeout(
        [this] {
            // Cleared before an event goes out, so that a listener may call load() again without
            // its flag being overwritten here.
            loading_ = false;
            // Sounds come from the app's own folders; a web address is fetched by the caller.
            if (hasForeignScheme(url_)) {
                raiseIoError("refused", "only app and storage paths load: " + url_);
                return;
            }
            ResolvedPath where = Paths::resolve(url_, RootKind::Install);
            if (!where) {
                raiseIoError("refused", where.error);
                return;
            }
            std::optional<Bytes> bytes = Files::readBytes(where.native);
            if (!bytes) {
                raiseIoError("missing", "cannot read " + url_);
                return;
            }
            std::string error;
            auto data = SoundData::fromBytes(*bytes, url_, &error);
            if (!data) {
                raiseIoError("format", error);
                return;
            }
            // Set before the event, so a listener can play at once. A failed load gets no further
            // than the returns above and leaves earlier data in place.
            data_ = std::move(data);
            dispatchEvent(Event::COMPLETE);
        },
        0, this, "load");
}

// Success is immediate and dispatches no event; failure returns false at once and also raises an
// error event later, when the caller has had time to add a listener.
bool Sound::loadCompressedDataFromByteArray(std::span<const uint8_t> bytes) {
    close();
    std::string error;
    auto data = SoundData::fromBytes(bytes, url_, &error);
    if (!data) {
        failLater(error);
        return false;
    }
    data_ = std::move(data);
    return true;
}

// Shares the tag of load(), so close() or a newer load also discards an error not yet delivered.
void Sound::failLater(std::string reason) {
    loop_ = &EventLoop::current();
    loop_->setTimeout([this, reason] { raiseIoError("format", reason); }, 0, this, "load");
}

void Sound::raiseIoError(std::string kind, std::string text) {
    ErrorEvent e(std::string(ErrorEvent::IO_ERROR), 2032, std::move(kind),
                 "Error #2032: Stream Error. " + text);
    dispatchEvent(e);
}

// Cancels a pending load or error only. Channels already playing go on, as they hold the data
// themselves.
void Sound::close() {
    if (loop_) loop_->cancelTagged(this, "load");
    loading_ = false;
}

// Null without loaded data or a current mixer. The channel shares the data, so this sound may be
// reloaded or destroyed while it plays, and the caller may drop the result because the mixer keeps
// the channel.
std::shared_ptr<SoundChannel> Sound::play(double startMs, int32_t loops,
                                          std::optional<SoundTransform> transform, SoundBus bus) {
    SoundMixer* mixer = SoundMixer::current();
    if (!data_ || !mixer) return nullptr;
    return mixer->start(data_, startMs, loops, transform.value_or(SoundTransform{}), bus);
}

void Sound::bindMembers(ClassBinder<Sound>& b) {
    b.method("load", &Sound::load)
        .method("close", &Sound::close)
        .property("length", &Sound::length)
        .property("url", &Sound::url)
        .variadic("play", [](Sound& s, const Args& a) -> Value {
            double start = a.size() > 0 ? a[0].toDouble() : 0.0;
            // A missing count becomes 0, which the channel's constructor raises to 1, so the sound
            // plays once.
            auto loops = static_cast<int32_t>(a.size() > 1 ? a[1].toInt() : 0);
            return toValue(s.play(start, loops));
        });
}

// ---- mixer --------------------------------------------------------------------------------------

SoundMixer::SoundMixer(EventLoop& loop) : loop_(loop), previous_(g_currentMixer) {
    g_currentMixer = this;
}

SoundMixer::~SoundMixer() {
    // Active channels point back to this mixer; stopping them clears that link, so channels still
    // held elsewhere do not reach a destroyed mixer.
    stopAll();
    if (g_currentMixer == this) g_currentMixer = previous_;
}

SoundMixer* SoundMixer::current() {
    return g_currentMixer;
}

std::shared_ptr<SoundChannel> SoundMixer::start(std::shared_ptr<const SoundData> data,
                                                double startMs, int32_t loops, SoundTransform t,
                                                SoundBus bus) {
    // There is one music channel: new music cuts what played there before.
    if (bus.kind == SoundBus::Kind::Music) {
        // stop() erases from the active list through release(), so the loop walks a copy.
        auto snapshot = active_;
        for (const auto& other : snapshot)
            if (other->bus_.kind == SoundBus::Kind::Music) other->stop();
    }
    std::shared_ptr<SoundChannel> c(
        new SoundChannel(*this, std::move(data), startMs, loops, t, bus));
    // Listed before it begins, so that release() can find it when it ends. The log shows the stop
    // of the old music ahead of this play.
    active_.push_back(c);
    c->begin();
    record(MixRecord::What::Play, *c);
    return c;
}

void SoundMixer::stopAll() {
    auto snapshot = active_;
    for (const auto& c : snapshot) c->stop();
}

// Matches by identity, not content: the same bytes loaded twice are two different sounds here.
void SoundMixer::stopChannelsOf(const SoundData* data) {
    auto snapshot = active_;
    for (const auto& c : snapshot)
        if (c->data_.get() == data) c->stop();
}

// Active channels need no update, because they read the global volume whenever their effective
// volume is asked for.
void SoundMixer::setSoundTransform(const SoundTransform& t) {
    global_ = sanitize(t);
    MixRecord r;
    r.what = MixRecord::What::Global;
    r.atMs = loop_.getTimer();
    r.transform = global_;
    records_.push_back(std::move(r));
}

double SoundMixer::busVolume(SoundBus bus) const {
    for (const auto& [b, v] : busVolumes_)
        if (b == bus) return v;
    // A bus whose volume was never set plays at full volume.
    return 1.0;
}

void SoundMixer::setBusVolume(SoundBus bus, double volume) {
    volume = clampVolume(volume);
    auto it = std::find_if(busVolumes_.begin(), busVolumes_.end(),
                           [&](const auto& e) { return e.first == bus; });
    if (it != busVolumes_.end())
        it->second = volume;
    else
        busVolumes_.emplace_back(bus, volume);
    MixRecord r;
    r.what = MixRecord::What::Bus;
    r.atMs = loop_.getTimer();
    r.bus = bus;
    r.transform.volume = volume;
    records_.push_back(std::move(r));
}

std::vector<std::shared_ptr<SoundChannel>> SoundMixer::activeChannels() const {
    return active_;
}

// Copies what it needs, so a record outlives its channel. The effective volume is the one at this
// moment; later bus or global changes do not alter it.
void SoundMixer::record(MixRecord::What what, const SoundChannel& c) {
    MixRecord r;
    r.what = what;
    r.atMs = loop_.getTimer();
    r.channel = c.id_;
    r.sound = c.data_->name;
    r.bus = c.bus_;
    r.transform = c.transform_;
    r.effective = c.effectiveVolume();
    r.startMs = c.startMs_;
    r.loops = c.loops_;
    records_.push_back(std::move(r));
}

// Returns the mixer's reference so the caller can keep the channel alive while its own method is
// still running. Null when the channel is not in the active list.
std::shared_ptr<SoundChannel> SoundMixer::release(SoundChannel* c) {
    c->mixer_ = nullptr;
    auto it =
        std::find_if(active_.begin(), active_.end(), [c](const auto& p) { return p.get() == c; });
    if (it == active_.end()) return nullptr;
    // Taken out before the erase, which could otherwise destroy the channel in the middle of
    // stop() or finish().
    auto kept = std::move(*it);
    active_.erase(it);
    return kept;
}

// ---- registry -----------------------------------------------------------------------------------

SoundRegistry& SoundRegistry::shared() {
    static SoundRegistry registry;
    return registry;
}

// Replaces an earlier sound of the same name; bytes that fail the probe leave that one registered.
bool SoundRegistry::registerBytes(const std::string& className, std::span<const uint8_t> bytes,
                                  std::string* error) {
    auto data = SoundData::fromBytes(bytes, className, error);
    if (!data) return false;
    sounds_[className] = std::move(data);
    return true;
}

// Null data is ignored and does not remove an existing entry.
void SoundRegistry::registerData(const std::string& className,
                                 std::shared_ptr<const SoundData> data) {
    if (data) sounds_[className] = std::move(data);
}

bool SoundRegistry::has(std::string_view className) const {
    return sounds_.count(std::string(className)) > 0;
}

void SoundRegistry::remove(std::string_view className) {
    sounds_.erase(std::string(className));
}

// Makes a new sound per call, all built on the one registered data; an unknown name gives null.
std::shared_ptr<Sound> SoundRegistry::create(std::string_view className) const {
    auto it = sounds_.find(std::string(className));
    if (it == sounds_.end()) return nullptr;
    return std::make_shared<Sound>(it->second);
}

}  // namespace rt
