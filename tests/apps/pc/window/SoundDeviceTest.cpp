// The pc window's sound device over SDL2's dummy audio driver: what the client's channels play is
// queued on the device at the volume the client set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "runtime/kernel/EventLoop.h"
#include "runtime/media/Mp3Info.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundMixdown.h"

#if defined(CASINO_HAS_WINDOW)
#include "apps/pc/PcSound.h"
#endif

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dice table's stand-in effect, as its sound bank carries it.
std::shared_ptr<const rt::SoundData> TableEffect() {
    const auto bytes =
        ReadFile(std::filesystem::path(CASINO_SOURCE_DIR) / "assets/packages/dice_rolesound/click.mp3");
    return rt::SoundData::fromBytes(bytes, "DCE_SE_ChipClick");
}

int32_t Peak(const std::vector<int16_t>& samples) {
    int32_t peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int32_t{s}));
    return peak;
}

class SoundDevice : public ::testing::Test {
protected:
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::SoundMixer mixer{loop};
};

TEST_F(SoundDevice, TheMixdownFollowsEachChannelsVolumeAndPanAndGoesSilentWhenItStops) {
    auto data = TableEffect();
    ASSERT_NE(data, nullptr);
    const rt::Mp3Samples raw = rt::decodeMp3(data->bytes);
    const int32_t full = Peak(raw.samples);
    ASSERT_GT(full, 1000) << "the stand-in effect is silent";
    rt::SoundMixdown mixdown(mixer);
    std::vector<int16_t> block(2 * 16384);  // longer than the effect
    // A settings level of 3 saves the volume 3 x 0.2.
    rt::Sound sound(data);
    auto channel = sound.play(0, 0, rt::SoundTransform{0.6, 0}, rt::SoundBus::effect(1));
    ASSERT_NE(channel, nullptr);
    mixdown.render(block);
    EXPECT_NEAR(Peak(block), 0.6 * full, 0.02 * full);
    // The group's and the global volume count too; a pan to the left leaves the right silent.
    mixer.setBusVolume(rt::SoundBus::effect(1), 0.5);
    channel->setSoundTransform({0.6, -1});
    std::vector<int16_t> left(block.size());
    channel->stop();
    auto again = sound.play(0, 0, rt::SoundTransform{0.6, -1}, rt::SoundBus::effect(1));
    mixdown.render(left);
    int32_t rightPeak = 0, leftPeak = 0;
    for (size_t i = 0; i < left.size(); i += 2) {
        leftPeak = std::max(leftPeak, std::abs(int32_t{left[i]}));
        rightPeak = std::max(rightPeak, std::abs(int32_t{left[i + 1]}));
    }
    EXPECT_NEAR(leftPeak, 0.3 * full, 0.02 * full);
    EXPECT_EQ(rightPeak, 0);
    again->stop();
    mixdown.render(block);
    EXPECT_EQ(Peak(block), 0) << "a stopped channel is still heard";
}

TEST_F(SoundDevice, TheMixdownFillsEachBlockAndGoesOnWhereTheLastOneEnded) {
    // The device asks for blocks of any size: two halves in a row carry what one whole block does.
    auto data = TableEffect();
    ASSERT_NE(data, nullptr);
    rt::SoundMixdown mixdown(mixer);
    rt::Sound sound(data);
    // Played twice over a block half again as long as the effect: the second half holds the
    // second play's start.
    const rt::Mp3Samples raw = rt::decodeMp3(data->bytes);
    ASSERT_GT(raw.rate, 0);
    const auto effectFrames = static_cast<size_t>(raw.samples.size() / size_t(raw.channels) *
                                                  size_t(rt::SoundMixdown::kRate) / size_t(raw.rate));
    std::vector<int16_t> whole(2 * (effectFrames * 3 / 2));
    auto first = sound.play(0, 2, rt::SoundTransform{1, 0}, rt::SoundBus::effect(1));
    ASSERT_NE(first, nullptr);
    mixdown.render(whole);
    first->stop();
    auto second = sound.play(0, 2, rt::SoundTransform{1, 0}, rt::SoundBus::effect(1));
    ASSERT_NE(second, nullptr);
    std::vector<int16_t> halves(whole.size());
    mixdown.render(std::span<int16_t>(halves).first(halves.size() / 2));
    mixdown.render(std::span<int16_t>(halves).last(halves.size() / 2));
    ASSERT_GT(Peak(std::vector<int16_t>(whole.begin() + whole.size() / 2, whole.end())), 0);
    EXPECT_EQ(halves, whole);
}

#if defined(CASINO_HAS_WINDOW)

TEST_F(SoundDevice, ATableEffectReachesTheDeviceQueueAtTheSavedLevel) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto data = TableEffect();
    ASSERT_NE(data, nullptr);
    const int32_t full = Peak(rt::decodeMp3(data->bytes).samples);
    // A table's effect at a saved level of 2 (2 x 0.2): the device's first blocks carry it.
    rt::Sound sound(data);
    auto channel = sound.play(0, 0, rt::SoundTransform{0.4, 0}, rt::SoundBus::effect(0));
    ASSERT_NE(channel, nullptr);
    std::string error;
    pc::SdlSound device(mixer, error);
    ASSERT_TRUE(device.open()) << error;
    device.Pump();
    EXPECT_GT(device.QueuedBytes(), 0u);
    EXPECT_NEAR(device.LastPumpPeak(), 0.4 * full, 0.02 * full);
}

#endif

}  // namespace
