// The shell's sound bridge over its real sound player and the runtime's mixer: which file plays on
// which channel at which level, what the background refuses, and the small utilities.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/io/Files.h"
#include "runtime/media/Sound.h"
#include "runtime/native/Device.h"
#include "tests/app/ShellFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the real player over a mixer that records what it is told, so a test can read back the
// file, the channel and the level. The mixer is a member on the fixture's loop and therefore
// exists before SetUp makes the root.
struct MainSoundTest : ShellFixture {
    rt::SoundMixer mixer{loop};

    void SetUp() override {
        // One demo MP3 is copied under every name the tests play. Each path then holds a real
        // file, and the name in the record tells which sound was chosen.
        auto ding =
            rt::Files::readBytes(CASINO_SOURCE_DIR "/assets/packages/testkit_demo/ding.mp3");
        ASSERT_TRUE(ding);
        for (std::string name :
             {"BGM/bgmlobby.mp3", "SE/sdHallButton.mp3", "SE/sdWelcome.mp3", "SE/lof002_hk.mp3",
              "SE/sdFriend.mp3", "SE/ltf054.mp3", "SE/sdMissionPrize.mp3"}) {
            const fs::path to = dir / "install" / "SoundMedia" / "Lobby" / name;
            fs::create_directories(to.parent_path());
            ASSERT_TRUE(rt::Files::writeBytes(to, *ding));
        }
        MakeRoot();
        stage.addChild(root);
        loop.advance(1600);
        // A failed assertion in SetUp keeps the test body from running, so the tests use the
        // player without checking for it.
        ASSERT_TRUE(root->bcClientIsReady());
        ASSERT_NE(root->g_mMediaPlayer, nullptr) << "the start hook makes the player";
    }
    // Returns only the Play records, in the order they were made, so records of other kinds cannot
    // upset the counts.
    std::vector<rt::MixRecord> Plays() const {
        std::vector<rt::MixRecord> out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r);
        return out;
    }
};

TEST_F(MainSoundTest, LobbyEffectsPlayTheirFileOnTheirChannelAtTheEffectLevelOnce) {
    struct Case {
        const char* name;
        const char* level;
        const char* loginType;
        const char* file;  // empty: nothing plays
        int32_t channel;
        double volume;
    };
    // Levels are text in the settings: "3" comes out at 0.6 and "0" at 0.0. WelcomeSE is listed
    // twice because its file depends on the login type, while its channel stays 1.
    const Case cases[] = {
        {"BtnSE", "3", "Orbicon", "sdHallButton.mp3", 0, 0.6},
        {"BtnSE", "0", "Orbicon", "sdHallButton.mp3", 0, 0.0},  // muted, still played
        {"MissionPrizeSE", "3", "Orbicon", "sdMissionPrize.mp3", 1, 0.6},
        {"WelcomeSE", "3", "Orbicon", "sdWelcome.mp3", 1, 0.6},
        {"WelcomeSE", "3", "Zenda", "lof002_hk.mp3", 1, 0.6},
        {"FriendSE", "3", "Orbicon", "sdFriend.mp3", 2, 0.6},
        {"GuildMissionSE_FAIL", "3", "Orbicon", "ltf054.mp3", 3, 0.6},
        {"NoSuchSE", "3", "Orbicon", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.level + " " + c.loginType);
        mixer.clearRecords();
        root->bc_g_mLocalSetting->sSoundEff = c.level;
        root->g_mOrbParam->sLoginType = c.loginType;
        // Callers may pass a repeat flag; lobby effects never repeat.
        root->callMethod("PlayLobbySE", {rt::Value(c.name), rt::Value(true)});
        // The records are read only once the loop is idle; an earlier look could miss a sound that
        // starts on a later turn and wrongly pass the silent case.
        loop.runUntilIdle();
        auto plays = Plays();
        // An unknown name must stay silent and not fall back to another sound. The checks below
        // read plays[0], so this case has to leave here.
        if (std::string(c.file).empty()) {
            EXPECT_TRUE(plays.empty());
            continue;
        }
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].sound, std::string("SoundMedia/Lobby/SE/") + c.file);
        EXPECT_EQ(plays[0].bus, rt::SoundBus::effect(c.channel));
        EXPECT_DOUBLE_EQ(plays[0].effective, c.volume);
        // The repeat flag passed above was true, so false here shows that it was dropped on the
        // way to the channel's player.
        EXPECT_FALSE(root->g_mMediaPlayer->g_mSEPlayer[c.channel]->g_bReapt());
    }
    // Without the settings record nothing plays.
    mixer.clearRecords();
    // The record is dropped last because each case above writes its level into it.
    root->bc_g_mLocalSetting.reset();
    root->PlayLobbySE("BtnSE");
    loop.runUntilIdle();
    EXPECT_TRUE(Plays().empty());
}

TEST_F(MainSoundTest, TheBackgroundMutesAndRefusesNewSoundsButStillStopsTheMusic) {
    root->bc_g_mLocalSetting->sBGMusic = "3";
    root->bc_g_mLocalSetting->sSoundEff = "3";
    // The first argument picks music (true) or an effect (false); folder, file, channel, level and
    // repeat follow. With the two calls below, the music and effect channels 0 and 3 are active,
    // which makes three.
    root->callMethod("PlaySoundMedia",
                     {rt::Value(true), rt::Value("Lobby"), rt::Value("bgmlobby.mp3"), rt::Value(0),
                      rt::Value(3), rt::Value(true)});
    root->PlaySoundMedia(false, "Lobby", "sdHallButton.mp3", 0, 3);
    root->PlaySoundMedia(false, "Lobby", "sdFriend.mp3", 3, 3);
    loop.runUntilIdle();
    ASSERT_EQ(mixer.activeChannels().size(), 3u);
    EXPECT_TRUE(root->g_mMediaPlayer->g_mBGMPlayer->g_bReapt()) << "music loops when asked";

    // Rounds to two decimals because the vectors are compared exactly, and a computed 0.6 may
    // differ from the literal in its last bits.
    auto volumes = [&] {
        std::vector<double> v;
        for (const auto& ch : mixer.activeChannels())
            v.push_back(std::round(ch->effectiveVolume() * 100) / 100);
        return v;
    };
    auto& app = rt::Application::current();
    app.raiseDeactivate();
    // Music and effect channels 0 to 2 go silent; channel 3 keeps its volume.
    EXPECT_EQ(volumes(), (std::vector<double>{0.0, 0.0, 0.6}));
    mixer.clearRecords();
    // Effect channel 1 is idle here, so a refusal cannot come from a channel that is already busy.
    root->PlaySoundMedia(false, "Lobby", "sdHallButton.mp3", 1, 3);
    root->PlayLobbySE("BtnSE");
    loop.runUntilIdle();
    EXPECT_TRUE(Plays().empty()) << "nothing new starts in the background";
    // Stopping has to work where starting is refused: the music goes, and the two effect channels
    // stay active.
    root->StopSoundMedia(true);
    EXPECT_EQ(mixer.activeChannels().size(), 2u) << "the music stops in the background";

    app.raiseActivate();
    // Effect channel 0 returns from 0.0 to 0.6. The music was stopped, not muted, so it does not
    // come back and two entries are left.
    EXPECT_EQ(volumes(), (std::vector<double>{0.6, 0.6}));
    // One call ends the effects on both channels, 0 and 3.
    root->StopSoundMedia(false);
    EXPECT_TRUE(mixer.activeChannels().empty());

    // Without a player every operation only writes a line.
    root->g_mMediaPlayer.reset();
    root->lines.clear();
    root->PlaySoundMedia(true, "Lobby", "bgmlobby.mp3", 0, 3);
    root->SetSoundMediaVol(true, 0, 3);
    root->StopSoundMedia(true);
    EXPECT_EQ(root->lines.size(), 3u);
}

TEST_F(MainSoundTest, UtilitiesReverseDigitsAndForwardActionsOnlyToPresentModules) {
    EXPECT_EQ(root->callMethod("GetShowNumberData", {rt::Value("abc")}).toJson(),
              rt::Json::array({"c", "b", "a"}));
    // The middle character is a Thai digit that takes three bytes in UTF-8, so the text must be
    // split by characters; reversing bytes would tear it apart.
    EXPECT_EQ(root->GetShowNumberData("1๒3"), (std::vector<std::string>{"3", "๒", "1"}));
    EXPECT_TRUE(root->GetShowNumberData("").empty());

    // No table module, no lobby: nothing is called and nothing fails.
    root->NotifyGameAction({{"proto", "X"}});
    root->lines.clear();
    root->NotifyZoneAction({{"sCommand", "AUTOMATCH"}});
    EXPECT_EQ(root->lines.size(), 1u);

    root->lines.clear();
    root->PrintObjData({{"a", 1}, {"b", "two"}});
    // Two fields give two lines, the second of them for b.
    ASSERT_EQ(root->lines.size(), 2u);
    EXPECT_NE(root->lines[1].find("b = two"), std::string::npos);

    // The overlay: shown on the debug layer and dropped; hiding without one only stops the
    // core's counting.
    auto debugLayer = std::make_shared<rt::Sprite>();
    root->g_mDebugLayer_mc = debugLayer;
    root->callMethod("SetFPSInfo", {rt::Value(true)});
    ASSERT_NE(root->g_mFPSView, nullptr);
    EXPECT_EQ(root->g_mFPSView->parent(), debugLayer.get());
    // With both flags off, neither the layer nor the overlay on it takes clicks meant for the
    // screens below.
    EXPECT_FALSE(debugLayer->mouseEnabled());
    EXPECT_FALSE(debugLayer->mouseChildren());
    EXPECT_DOUBLE_EQ(root->g_mFPSView->alpha(), 0.7);
    root->callMethod("SetFPSInfo", {rt::Value(false)});
    EXPECT_EQ(root->g_mFPSView, nullptr);
    // The layer holds its children too, so clearing the pointer alone would leave the overlay on
    // screen.
    EXPECT_EQ(debugLayer->numChildren(), 0);
    root->callMethod("SetFPSInfo", {rt::Value(false)});
    EXPECT_EQ(root->g_mFPSView, nullptr);
}

}  // namespace

namespace {

TEST_F(MainSoundTest, TheFinalReleaseStopsEverySoundAndDropsThePlayer) {
    root->bc_g_mLocalSetting->sBGMusic = "3";
    root->bc_g_mLocalSetting->sSoundEff = "3";
    root->PlaySoundMedia(true, "Lobby", "bgmlobby.mp3", 0, 3, true);
    root->PlaySoundMedia(false, "Lobby", "sdFriend.mp3", 3, 3, true);
    loop.runUntilIdle();
    ASSERT_EQ(mixer.activeChannels().size(), 2u);
    // The qualified name bypasses virtual dispatch, so app::Main's own release runs and not an
    // override in RecordingMain.
    root->app::Main::bcClientRelease();
    EXPECT_EQ(root->g_mMediaPlayer, nullptr);
    EXPECT_TRUE(mixer.activeChannels().empty());
    // A late button sound finds no player.
    mixer.clearRecords();
    root->PlayLobbySE("BtnSE");
    loop.runUntilIdle();
    EXPECT_TRUE(Plays().empty());
    // The application object is shared by the whole process, so what the release did to it must
    // not reach the next test.
    rt::Application::current().reset();
}

}  // namespace
