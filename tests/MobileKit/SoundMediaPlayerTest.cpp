/*
 * Runs a sound player against a mixer on a manual clock and checks what reaches the mixer: which
 * file, on which bus, at which volume. The fixture fills a temporary install folder with four
 * copies of one clip, so a test tells the sounds apart by the path in the play record alone. After
 * a play call the tests run the loop until it is idle and only then read the mixer's records.
 * Refusals are seen through the debug lines that the player hands to the callback given at
 * construction.
 */
#include "MobileKit/SoundMediaPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "MobileLobby/LobbyData/LobbySoundList.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"

namespace {

namespace fs = std::filesystem;
using MobileKit::SoundMediaPlayer;
using MobileLobby::LobbyData::LobbySoundList;

struct SoundMediaPlayerTest : ::testing::Test {
    // The order of these members matters: the loop is built from the clock and the mixer from the
    // loop. Members are destroyed in reverse, so the player, declared last, would go first even
    // without TearDown.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::SoundMixer mixer{loop};
    fs::path base;
    std::vector<std::string> debug;
    std::unique_ptr<SoundMediaPlayer> player;

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
        // literal.
        std::string tmpl = (fs::temp_directory_path() / "soundplayer-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        rt::Paths::setInstallRoot(base);
        auto ding =
            rt::Files::readBytes(CASINO_SOURCE_DIR "/assets/packages/testkit_demo/ding.mp3");
        // A fatal failure in SetUp keeps the test body from running, and it also guards the
        // dereference of ding below.
        ASSERT_TRUE(ding);
        for (std::string name :
             {"SoundMedia/Lobby/BGM/bgmlogin.mp3", "SoundMedia/Lobby/SE/sdHallButton.mp3",
              "SoundMedia/TXH/BGM/bgmtable.mp3", "SoundMedia/TXH/GameSE/chip.mp3"}) {
            fs::create_directories((base / name).parent_path());
            ASSERT_TRUE(rt::Files::writeBytes(base / name, *ding));
        }
        // "TXH" names the game folder under SoundMedia. The callback captures the fixture, so the
        // player must not outlive it.
        player = std::make_unique<SoundMediaPlayer>(
            "TXH", [this](const std::string& s) { debug.push_back(s); });
    }
    void TearDown() override {
        player.reset();
        fs::remove_all(base);
    }
    // The mixer records more than starts, so the other kinds are filtered out here. Clearing the
    // mixer's records also resets what this returns.
    std::vector<rt::MixRecord> Plays() const {
        std::vector<rt::MixRecord> out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r);
        return out;
    }
};

TEST_F(SoundMediaPlayerTest, TheWorkChoosesTheLobbyOrTheGameFolder) {
    struct Case {
        bool music;
        const char* work;
        std::string file;
        int32_t channel;
        std::string path;
        rt::SoundBus bus;
    };
    // "Lobby" leads to the lobby folder, while "GameUI" and "TXH" both lead to the game folder
    // from the constructor. Music lies in BGM on both sides, but effects lie in SE for the lobby
    // and in GameSE for the game. The channel of a music case is a filler, since PlayBGM takes
    // none.
    const Case cases[] = {
        {true, "Lobby", std::string(LobbySoundList::BGM_LOGIN_TABLE_NORAML), 0,
         "SoundMedia/Lobby/BGM/bgmlogin.mp3", rt::SoundBus::music()},
        {true, "GameUI", "bgmtable.mp3", 0, "SoundMedia/TXH/BGM/bgmtable.mp3",
         rt::SoundBus::music()},
        {false, "Lobby", std::string(LobbySoundList::SE_BUTTON), 1,
         "SoundMedia/Lobby/SE/sdHallButton.mp3", rt::SoundBus::effect(1)},
        {false, "TXH", "chip.mp3", 2, "SoundMedia/TXH/GameSE/chip.mp3", rt::SoundBus::effect(2)},
    };
    for (const Case& c : cases) {
        mixer.clearRecords();
        if (c.music) {
            player->PlayBGM(c.work, c.file, 3, false);
        } else {
            player->PlaySE(c.work, c.file, c.channel, 3, false);
        }
        loop.runUntilIdle();
        auto plays = Plays();
        ASSERT_EQ(plays.size(), 1u) << c.path;
        EXPECT_EQ(plays[0].sound, c.path);
        EXPECT_EQ(plays[0].bus, c.bus) << c.path;
        // Level 3 comes out as 0.6 for music and effects alike.
        EXPECT_DOUBLE_EQ(plays[0].effective, 0.6) << c.path;
    }
}

TEST_F(SoundMediaPlayerTest, StopAllSEStopsEveryChannelAndKeepsItsPlayers) {
    player->StopAllSE();  // nothing made yet: nothing happens
    EXPECT_TRUE(player->g_mSEPlayer.empty());
    player->PlaySE("Lobby", "sdHallButton.mp3", 0, 3, true);
    player->PlaySE("TXH", "chip.mp3", 3, 3, true);
    player->PlayBGM("Lobby", "bgmlogin.mp3", 3, true);
    loop.runUntilIdle();
    // The list is indexed by channel: playing on 0 and 3 makes entries 0 to 3, so four and not
    // two.
    ASSERT_EQ(player->g_mSEPlayer.size(), 4u);
    // The address is kept to show later that playing again on channel 3 reuses the same player
    // instead of making a new one.
    auto* third = player->g_mSEPlayer[3].get();
    player->StopAllSE();
    EXPECT_EQ(mixer.activeChannels().size(), 1u) << "only the music plays on";
    player->PlaySE("TXH", "chip.mp3", 3, 3, false);
    EXPECT_EQ(player->g_mSEPlayer[3].get(), third);

    // Channel 7 lies beyond the four entries, so the volume call must not index the list with it.
    player->SetSEVol(7, 3);
    EXPECT_FALSE(debug.empty()) << "a channel that never played only writes a line";
}

TEST_F(SoundMediaPlayerTest, EffectChannelsOutsideTheUsedOnesAreRefusedWithALine) {
    struct Case {
        int32_t channel;
        bool plays;
    };
    // The accepted range is 0 to kMaxSEChannel, both ends included. The player is shared by the
    // cases, so a refused channel must leave it usable for the next one.
    const Case cases[] = {{-1, false},
                          {SoundMediaPlayer::kMaxSEChannel + 1, false},
                          {INT32_MAX, false},  // once a 16 GiB channel list
                          {SoundMediaPlayer::kMaxSEChannel, true},
                          {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        mixer.clearRecords();
        debug.clear();
        player->PlaySE("TXH", "chip.mp3", c.channel, 3, false);
        loop.runUntilIdle();
        EXPECT_EQ(Plays().size(), c.plays ? 1u : 0u);
        // A list that reaches the highest channel has kMaxSEChannel + 1 entries. Lower counts are
        // fine, because the refused channels come first and must not make it grow.
        EXPECT_LE(player->g_mSEPlayer.size(),
                  static_cast<size_t>(SoundMediaPlayer::kMaxSEChannel) + 1);
        const std::string line = "Proc == PlaySE Error : channel " + std::to_string(c.channel);
        // Other debug lines may be present, so only those that begin with the expected text are
        // counted: one for a refusal, none for a channel that plays.
        EXPECT_EQ(std::count_if(debug.begin(), debug.end(),
                                [&](const std::string& l) { return l.find(line) == 0; }),
                  c.plays ? 0 : 1);
    }
}

TEST_F(SoundMediaPlayerTest, DisposeUIStopsEverythingAndLaterCallsOnlyWriteLines) {
    player->PlayBGM("Lobby", "bgmlogin.mp3", 3, true);
    player->PlaySE("TXH", "chip.mp3", 1, 3, true);
    loop.runUntilIdle();
    ASSERT_EQ(mixer.activeChannels().size(), 2u);
    player->DisposeUI("Main");
    EXPECT_TRUE(mixer.activeChannels().empty());
    // Drops the two starts from before the disposal, so that a record found below could only come
    // from the later calls.
    mixer.clearRecords();
    player->PlayBGM("Lobby", "bgmlogin.mp3", 3, true);
    player->SetBGMVol(0);
    loop.runUntilIdle();
    EXPECT_TRUE(Plays().empty());
}


TEST_F(SoundMediaPlayerTest, ASoundNameThatLeavesTheInstallFolderPlaysNothing) {
    // The install folder is `base`; a file beside it must stay out of reach.
    const fs::path outside = base.parent_path() / (base.filename().string() + "-outside.mp3");
    // The outside file must really exist; otherwise silence could just mean that nothing was found
    // there.
    ASSERT_TRUE(rt::Files::writeBytes(outside, *rt::Files::readBytes(
                                                   base / "SoundMedia/Lobby/SE/sdHallButton.mp3")));
    // Four steps up are just enough: from SoundMedia/Lobby/SE three lead to the install folder and
    // the fourth to its parent, where the outside file lies. SoundMedia/Lobby/BGM is equally deep.
    const std::string escape = "../../../../" + outside.filename().string();
    // The climb is written plainly, with encoded dots, with encoded dots and slashes, with
    // backslashes, and with a full path behind it. A check made before decoding would miss the
    // encoded forms.
    const std::string names[] = {
        escape,
        "%2e%2e/%2e%2e/%2e%2e/%2e%2e/" + outside.filename().string(),
        "%2E%2E%2f%2e%2e%2f%2e%2e%2f%2e%2e%2f" + outside.filename().string(),
        "..\\..\\..\\..\\" + outside.filename().string(),
        "../../../.." + outside.string(),
    };
    for (const auto& name : names) {
        mixer.clearRecords();
        debug.clear();
        player->PlaySE("Lobby", name, 1, 3, false);
        player->PlayBGM("Lobby", name, 3, false);
        loop.runUntilIdle();
        EXPECT_TRUE(Plays().empty()) << name;
        size_t refused = 0;
        for (const auto& line : debug)
            if (line.find("SoundLoadError") != std::string::npos &&
                line.find("refused") != std::string::npos)
                ++refused;
        // One refusal comes from PlaySE and one from PlayBGM, so both ways in must check the name.
        EXPECT_EQ(refused, 2u) << name;
    }
    // This file lies beside base, so removing base in TearDown would not take it along.
    fs::remove(outside);
}

}  // namespace
