/*
 * Checks which sounds SoundMedia starts, how loud they are and when they repeat. The mixer records
 * each start, and time moves only when a test advances the loop. Loading finishes only while the
 * loop runs, so calls made before that show how pending loads are replaced or cancelled.
 */
#include "BasicClient/SoundMedia.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"

namespace {

namespace fs = std::filesystem;
using bc::SoundMedia;

// Two short MP3 files in a fresh install folder, a manual-clock loop and the recording mixer.
struct SoundMediaTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::SoundMixer mixer{loop};
    fs::path base;
    std::vector<std::string> debug;
    // Tests advance by multiples of this to get past the end of a sound, where a repeat would
    // start.
    double lengthMs = 0;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "soundmedia-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        rt::Paths::setInstallRoot(base);
        auto ding =
            rt::Files::readBytes(CASINO_SOURCE_DIR "/assets/packages/testkit_demo/ding.mp3");
        ASSERT_TRUE(ding);
        for (const char* name : {"a.mp3", "b.mp3"})
            ASSERT_TRUE(rt::Files::writeBytes(base / name, *ding));
        lengthMs = rt::SoundData::fromBytes(*ding, "ding")->lengthMs();
        ASSERT_GT(lengthMs, 0);
    }
    void TearDown() override { fs::remove_all(base); }

    SoundMedia::DebugFun Lines() {
        // Captures the fixture, which outlives the SoundMedia objects because those are locals of
        // the test bodies.
        return [this](const std::string& s) { debug.push_back(s); };
    }
    // "sound@volume" of each start of playback, in order.
    std::vector<std::string> Plays() const {
        std::vector<std::string> out;
        for (const auto& r : mixer.records()) {
            if (r.what == rt::MixRecord::What::Play)
                out.push_back(r.sound + "@" + std::to_string(r.effective).substr(0, 3));
        }
        return out;
    }
};

TEST_F(SoundMediaTest, OnlyTheLastPlayCallIsHeardAndNoSoundStopsAtOnce) {
    // 0.2 is the volume per level: level 3 plays at 0.6.
    SoundMedia media(0.2, Lines());
    media.CallSoundMediaPlay("a.mp3", 3, true);
    // The loop has not run since the first call, so "a.mp3" is still loading and must be dropped
    // when its load completes.
    media.CallSoundMediaPlay("b.mp3", 3, true);
    loop.runUntilIdle();
    EXPECT_EQ(Plays(), std::vector<std::string>{"b.mp3@0.6"});
    auto channel = media.g_SoundMedia_channel();
    ASSERT_NE(channel, nullptr);

    media.CallSoundMediaPlay(std::string(SoundMedia::kNoSound), 3, true);
    EXPECT_FALSE(channel->playing());
    EXPECT_FALSE(media.g_bReapt());
    // Repeat was on, so three lengths would be enough for further starts if stopping had left it
    // active.
    loop.advance(static_cast<int64_t>(lengthMs) * 3);
    EXPECT_EQ(Plays().size(), 1u) << "a stopped sound does not come back";

    // Also a sound still loading.
    media.CallSoundMediaPlay("a.mp3", 3, false);
    media.CallSoundMediaPlay(std::string(SoundMedia::kNoSound), 3, false);
    loop.runUntilIdle();
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundMediaTest, VolumeFollowsTheLevelAndRepeatsKeepTheNewOne) {
    SoundMedia media(0.2, Lines());
    media.CallSoundMediaPlay("a.mp3", 0, true);
    loop.runUntilIdle();
    EXPECT_EQ(Plays(), std::vector<std::string>{"a.mp3@0.0"}) << "off plays silently";
    // Takes effect at once on the playing channel, and the next repeat takes it over.
    media.SetVolume(3);
    EXPECT_DOUBLE_EQ(media.g_SoundMedia_channel()->soundTransform().volume, 0.6);
    loop.advance(static_cast<int64_t>(lengthMs) + 50);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"a.mp3@0.0", "a.mp3@0.6"}))
        << "the repeat starts from the beginning at the new volume";

    // While the file loads there is nothing to change: it starts at the level of the call.
    media.CallSoundMediaPlay("b.mp3", 3, false);
    // No channel exists yet, so this level is lost and the sound starts at 0.6.
    media.SetVolume(0);
    loop.runUntilIdle();
    EXPECT_EQ(Plays().back(), "b.mp3@0.6");
    // Without repeat it plays once.
    loop.advance(static_cast<int64_t>(lengthMs) * 3);
    EXPECT_EQ(Plays().back(), "b.mp3@0.6");
    EXPECT_EQ(Plays().size(), 3u);
}

TEST_F(SoundMediaTest, AMissingFilePlaysNothingAndTheNextCallWorks) {
    SoundMedia media(0.2, Lines());
    media.CallSoundMediaPlay("missing.mp3", 3, true);
    loop.runUntilIdle();
    EXPECT_TRUE(Plays().empty());
    // A failed load is reported through the debug function, not thrown.
    EXPECT_FALSE(debug.empty());
    media.CallSoundMediaPlay("a.mp3", 3, true);
    loop.runUntilIdle();
    EXPECT_EQ(Plays(), std::vector<std::string>{"a.mp3@0.6"});
    // Disposal during a repeating sound must drop the channel and the pending repeat.
    media.DisposeUI();
    EXPECT_FALSE(media.g_SoundMedia_channel());
    loop.advance(static_cast<int64_t>(lengthMs) * 3);
    EXPECT_EQ(Plays().size(), 1u);
}

}  // namespace
