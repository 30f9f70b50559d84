/*
 * Exercises MP3 probing, sound loading, playback timing, mixing and the sound registry on a clock
 * that the tests move by hand. A 1.5 s sine tone is built as a WAV in memory, encoded by the
 * external lame command and reused as the input. The fixture stacks a mixer on an event loop on
 * that clock, and points the path roots at a temporary directory. Load outcomes and completions
 * arrive through the loop, so a test adds its listeners first, then advances the loop, then checks
 * what was counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Events.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/media/Sound.h"

namespace fs = std::filesystem;

namespace {

// A mono 16-bit PCM WAV of a 440 Hz tone.
std::vector<uint8_t> makeWav(int32_t rate, int32_t samples) {
    // The result is a 44-byte header followed by the samples. Sizes are computed before anything
    // is written, because nothing is patched afterwards.
    std::vector<uint8_t> out;
    // Emits the lowest byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00
    // 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Copies exactly four characters, which is why "fmt " carries a trailing space.
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    auto dataBytes = static_cast<uint32_t>(samples * 2);
    tag("RIFF");
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk, 8
    // for the data chunk's header, then the samples. For 66150 samples that is 36 + 132300 =
    // 132336.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree
    // with one 16-bit channel.
    put32(static_cast<uint32_t>(rate * 2));
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (int32_t i = 0; i < samples; ++i) {
        // The factor 8000 keeps values well inside the 16-bit range. Going through int16_t before
        // uint16_t preserves the bit pattern of negative samples.
        double s = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate) * 8000.0;
        put16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return out;
}

// Encodes with the lame command once per test program; the bytes are shared by the tests.
const std::vector<uint8_t>& toneMp3() {
    // The lambda runs on the first call and its result is kept, including an empty one after a
    // failed encoding, so lame is not tried again.
    static std::vector<uint8_t> bytes = [] {
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        fs::path dir = fs::temp_directory_path() / ("sound_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        auto wav = makeWav(44100, 44100 * 3 / 2);  // 1.5 s
        // The stream is a temporary, destroyed at the end of this statement; that flushes and
        // closes the file before lame opens it.
        std::ofstream(dir / "tone.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()),
                   static_cast<std::streamsize>(wav.size()));
        std::string cmd = "lame --quiet -b 64 '" + (dir / "tone.wav").string() + "' '" +
                          (dir / "tone.mp3").string() + "'";
        if (std::system(cmd.c_str()) != 0) return std::vector<uint8_t>{};
        auto mp3 = rt::Files::readBytes(dir / "tone.mp3");
        fs::remove_all(dir);
        return mp3.value_or(std::vector<uint8_t>{});
    }();
    return bytes;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test body be skipped, so tests can rely on having real
        // MP3 bytes.
        ASSERT_FALSE(toneMp3().empty()) << "lame could not make the test MP3";
        root = fs::temp_directory_path() / ("sound_root_" + std::to_string(::getpid()));
        fs::create_directories(root / "SoundMedia");
        rt::Paths::setInstallRoot(root);
        rt::Paths::setStorageRoot(root / "storage");
    }
    void TearDown() override { fs::remove_all(root); }

    // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    std::shared_ptr<rt::Sound> tone() {
        auto s = std::make_shared<rt::Sound>();
        EXPECT_TRUE(s->loadCompressedDataFromByteArray(toneMp3()));
        return s;
    }

    // Declaration order matters: the loop is built from the clock and the mixer from the loop, and
    // destruction runs in reverse.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::SoundMixer mixer{loop};
    fs::path root;
};

}  // namespace

TEST_F(SoundTest, DurationIsTheStreamsRealLength) {
    rt::Mp3Probe probe = rt::probeMp3(toneMp3());
    ASSERT_TRUE(probe.info) << probe.error;
    EXPECT_EQ(probe.info->rate, 44100);
    EXPECT_EQ(probe.info->channels, 1);
    // The encoder's delay and padding are removed, so the length is the WAV's to the sample.
    EXPECT_EQ(probe.info->samples, 44100 * 3 / 2);
    // 66150 samples / 44100 per second = 1.5 s.
    EXPECT_DOUBLE_EQ(probe.info->durationMs(), 1500.0);
}

TEST_F(SoundTest, BadDataIsRefusedWithIoError) {
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'm', 'p', '3'},
        std::vector<uint8_t>(4096, 0x00),
    };
    for (const auto& bytes : cases) {
        rt::Sound s;
        int errors = 0;
        s.addEventListener(rt::Sound::IO_ERROR, rt::Listener([&](rt::Event&) { ++errors; }));
        EXPECT_FALSE(s.loadCompressedDataFromByteArray(bytes));
        EXPECT_FALSE(s.isLoaded());
        // The fixture's mixer exists here, so the null comes from the sound not being loaded.
        EXPECT_EQ(s.play(), nullptr);
        loop.runUntilIdle();
        loop.advance(1);
        // Counting after the loop has run catches a repeated report as well as a missing one.
        EXPECT_EQ(errors, 1) << "case of " << bytes.size() << " bytes";
    }
}

TEST_F(SoundTest, LoadsFromAPathOrReportsTheMissingFile) {
    rt::Files::writeBytes(root / "SoundMedia" / "tone.mp3", toneMp3());
    rt::Sound good;
    rt::Sound missing;
    rt::Sound escaping;
    rt::Sound web;
    rt::Sound stored;
    std::vector<std::string> seen;
    good.addEventListener(rt::Event::COMPLETE,
                          rt::Listener([&](rt::Event&) { seen.push_back("good complete"); }));
    missing.addEventListener(rt::Sound::IO_ERROR,
                             rt::Listener([&](rt::Event&) { seen.push_back("missing error"); }));
    escaping.addEventListener(rt::Sound::IO_ERROR, rt::Listener([&](rt::Event& e) {
                                  seen.push_back("escaping error " + e.as<rt::ErrorEvent>()->kind);
                              }));
    // These two share a listener, so the error kind is what tells them apart in the list below.
    for (rt::Sound* s : {&web, &stored})
        s->addEventListener(rt::Sound::IO_ERROR, rt::Listener([&](rt::Event& e) {
                                seen.push_back("error " + e.as<rt::ErrorEvent>()->kind);
                            }));
    // All five loads start before the loop moves. Comparing the whole list then checks that
    // outcomes follow the order of the load calls and come once each.
    good.load("SoundMedia/tone.mp3");
    missing.load("SoundMedia/none.mp3");
    escaping.load("../outside.mp3");
    web.load("http://127.0.0.1/SoundMedia/tone.mp3");
    stored.load("app-storage:/none.mp3");
    EXPECT_TRUE(good.isLoading());
    EXPECT_TRUE(seen.empty()) << "outcomes come from a later handler";
    loop.advance(1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"good complete", "missing error", "escaping error refused",
                                        "error refused", "error missing"}));
    EXPECT_DOUBLE_EQ(good.length(), 1500.0);
}

TEST_F(SoundTest, CloseEndsALoadWithNoLaterEvent) {
    rt::Files::writeBytes(root / "SoundMedia" / "tone.mp3", toneMp3());
    rt::Sound s;
    int events = 0;
    s.addEventListener(rt::Event::COMPLETE, rt::Listener([&](rt::Event&) { ++events; }));
    s.addEventListener(rt::Sound::IO_ERROR, rt::Listener([&](rt::Event&) { ++events; }));
    s.load("SoundMedia/tone.mp3");
    // Closing before the loop has run means the outcome has not been delivered yet and must be
    // dropped.
    s.close();
    loop.advance(100);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(s.isLoading());
    EXPECT_FALSE(s.isLoaded());
}

TEST_F(SoundTest, SoundCompleteOncePerPlayAfterDurationTimesLoops) {
    auto s = tone();
    double len = s->length();
    struct Case {
        double start;
        int32_t loops;
        double expectedMs;
    };
    // Loop counts 0 and 1 both play once. Each pass begins again at the start offset, not at zero:
    // {500, 2} lasts (1500 - 500) * 2 = 2000 ms.
    const Case cases[] = {{0, 0, len}, {0, 1, len}, {0, 3, len * 3}, {500, 2, (len - 500) * 2}};
    for (const Case& c : cases) {
        int completes = 0;
        auto ch = s->play(c.start, c.loops);
        ASSERT_TRUE(ch);
        ch->addEventListener(rt::Event::SOUND_COMPLETE,
                             rt::Listener([&](rt::Event&) { ++completes; }));
        // The loop advances in whole milliseconds, so a fractional end is rounded up; the checks
        // then bracket it, at 1999 and 2000 ms in the last case.
        auto due = static_cast<int64_t>(std::ceil(c.expectedMs));
        loop.advance(due - 1);
        EXPECT_EQ(completes, 0) << c.start << "/" << c.loops;
        EXPECT_TRUE(ch->playing());
        loop.advance(1);
        EXPECT_EQ(completes, 1) << c.start << "/" << c.loops;
        loop.advance(static_cast<int64_t>(len) * 4);
        EXPECT_EQ(completes, 1) << "only once per play";
        EXPECT_FALSE(ch->playing());
        EXPECT_DOUBLE_EQ(ch->position(), len);
    }
}

TEST_F(SoundTest, PositionFollowsTheClockAndWrapsOnEachLoop) {
    auto s = tone();
    auto ch = s->play(200, 3);
    EXPECT_DOUBLE_EQ(ch->position(), 200);
    loop.advance(300);
    EXPECT_DOUBLE_EQ(ch->position(), 500);
    // One pass covers 1500 - 200 = 1300 ms. After 300 + 1300 ms the channel is 300 ms into the
    // second pass, at 200 + 300 = 500.
    double span = s->length() - 200;
    loop.advance(static_cast<int64_t>(span));  // into the second loop
    EXPECT_NEAR(ch->position(), 500, 1.0);
    ch->stop();
    double frozen = ch->position();
    loop.advance(1000);
    EXPECT_DOUBLE_EQ(ch->position(), frozen);
}

TEST_F(SoundTest, MixerRecordsVolumePanBusAndGlobalChanges) {
    auto s = tone();
    mixer.setBusVolume(rt::SoundBus::music(), 0.5);
    auto music = s->play(0, 99, rt::SoundTransform{0.6, 0}, rt::SoundBus::music());
    auto effect = s->play(0, 0, rt::SoundTransform{1.0, 0}, rt::SoundBus::effect(2));
    // Channel volume times bus volume: 0.6 * 0.5.
    EXPECT_DOUBLE_EQ(music->effectiveVolume(), 0.3);
    loop.advance(100);
    music->setSoundTransform({0.0, -0.5});
    mixer.setSoundTransform({0.5, 0});
    // The global transform scales channels that are already playing: 1.0 * 0.5.
    EXPECT_DOUBLE_EQ(effect->effectiveVolume(), 0.5);
    // Out-of-range values are held to the usable range rather than passed on.
    effect->setSoundTransform({-3.0, 7.0});
    EXPECT_EQ(effect->soundTransform(), (rt::SoundTransform{0.0, 1.0}));

    using W = rt::MixRecord::What;
    const auto& r = mixer.records();
    // One record per change, in call order: bus, two plays, music transform, global, effect
    // transform. Reading a volume adds none.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].what, W::Bus);
    EXPECT_EQ(r[1].what, W::Play);
    EXPECT_EQ(r[1].bus.label(), "music");
    EXPECT_DOUBLE_EQ(r[1].effective, 0.3);
    EXPECT_EQ(r[2].bus.label(), "effect 2");
    EXPECT_EQ(r[3].what, W::Transform);
    EXPECT_EQ(r[3].atMs, 100);
    EXPECT_EQ(r[3].channel, music->id());
    EXPECT_DOUBLE_EQ(r[3].transform.pan, -0.5);
    EXPECT_EQ(r[4].what, W::Global);
    EXPECT_EQ(r[5].channel, effect->id());
}

TEST_F(SoundTest, StopAllStopsEveryChannelWithoutCompletion) {
    auto s = tone();
    int completes = 0;
    std::vector<std::shared_ptr<rt::SoundChannel>> channels;
    for (int i = 0; i < 4; ++i) {
        channels.push_back(s->play(0, 0, {}, rt::SoundBus::effect(i)));
        channels.back()->addEventListener(rt::Event::SOUND_COMPLETE,
                                          rt::Listener([&](rt::Event&) { ++completes; }));
    }
    channels.push_back(s->play(0, 0, {}, rt::SoundBus::music()));
    EXPECT_EQ(mixer.activeChannels().size(), 5u);
    mixer.stopAll();
    EXPECT_TRUE(mixer.activeChannels().empty());
    // Far beyond the 1500 ms tone, so a completion left scheduled by stopAll would show up.
    loop.advance(10000);
    EXPECT_EQ(completes, 0);
    size_t stops = 0;
    // The log also holds the five plays, so stops are picked out; each comparison adds 0 or 1.
    for (const auto& r : mixer.records()) stops += r.what == rt::MixRecord::What::Stop;
    EXPECT_EQ(stops, 5u);
}

TEST_F(SoundTest, RegistryMakesReadySoundsByClassName) {
    // The registry is shared beyond this test, hence the removal of the name at the end.
    auto& reg = rt::SoundRegistry::shared();
    std::string error;
    EXPECT_FALSE(reg.registerBytes("BadSound", std::vector<uint8_t>{1, 2, 3}, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(reg.registerBytes("sdHallButton", toneMp3()));
    EXPECT_EQ(reg.create("Unknown"), nullptr);
    auto s = reg.create("sdHallButton");
    ASSERT_TRUE(s && s->isLoaded());
    auto ch = s->play();
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->soundName(), "sdHallButton");
    // Channels are matched by the sound's data pointer rather than by the Sound object.
    mixer.stopChannelsOf(s->data().get());
    EXPECT_FALSE(ch->playing());
    reg.remove("sdHallButton");
    EXPECT_FALSE(reg.has("sdHallButton"));
}

TEST_F(SoundTest, ChannelOutlivesItsHoldersUntilComplete) {
    auto s = tone();
    int completes = 0;
    {
        // This is the test's sole reference to the channel. Once the block ends, something else
        // must keep it alive for the listener to fire.
        auto ch = s->play();
        ch->addEventListener(rt::Event::SOUND_COMPLETE,
                             rt::Listener([&](rt::Event&) { ++completes; }));
    }
    loop.advance(static_cast<int64_t>(s->length()) + 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(SoundTest, OneMusicChannelManyEffectChannels) {
    auto s = tone();
    auto first = s->play(0, 99, {}, rt::SoundBus::music());
    auto e1 = s->play(0, 0, {}, rt::SoundBus::effect(0));
    // Two plays on the same effect bus coexist, whereas a second play on the music bus replaces
    // the first.
    auto e2 = s->play(0, 0, {}, rt::SoundBus::effect(0));
    auto second = s->play(0, 99, {}, rt::SoundBus::music());
    EXPECT_FALSE(first->playing()) << "new music cuts the old";
    EXPECT_TRUE(second->playing());
    EXPECT_TRUE(e1->playing() && e2->playing());
    mixer.setBusVolume(rt::SoundBus::effect(0), 0.25);
    EXPECT_DOUBLE_EQ(e1->effectiveVolume(), 0.25);
    EXPECT_DOUBLE_EQ(second->effectiveVolume(), 1.0);
}

// Plain TEST rather than TEST_F, since the fixture would create a mixer. The sound does load, so
// the missing mixer alone accounts for the null channel.
TEST(SoundWithoutMixer, PlayGivesNoChannel) {
    rt::EventLoop loop(std::make_shared<rt::ManualClock>());
    auto s = std::make_shared<rt::Sound>();
    ASSERT_TRUE(s->loadCompressedDataFromByteArray(toneMp3()));
    EXPECT_EQ(rt::SoundMixer::current(), nullptr);
    EXPECT_EQ(s->play(), nullptr);
}
