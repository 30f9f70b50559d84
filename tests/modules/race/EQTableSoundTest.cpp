// The race table's sounds on the mixer's record: one channel per sound module, each request
// cutting the module's last sound, "NoSound", volume changes only for a playing sound, repeats,
// and the table's level across the background and the sound icon.
#include <gtest/gtest.h>

#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

using modules::race::EQGameBGM;
using modules::race::EQTableMain;
using What = rt::MixRecord::What;

class RaceSounds : public RaceTableFixture {
public:
    std::shared_ptr<EQGameBGM> Sound(EQTableMain::Bgm which) {
        return std::dynamic_pointer_cast<EQGameBGM>(Table()->g_mBGM[which]);
    }
    // The mixer's lines of one kind since the record was last cleared, as "sound" texts.
    std::vector<std::string> Lines(What what) {
        std::vector<std::string> out;
        for (const auto& r : mixer.records())
            if (r.what == what) out.push_back(r.sound);
        return out;
    }
    std::vector<std::string> Active() {
        std::vector<std::string> out;
        for (const auto& c : mixer.activeChannels()) out.push_back(c->soundName());
        return out;
    }
    double VolumeOf(const std::string& name) {
        for (const auto& c : mixer.activeChannels())
            if (c->soundName() == name) return c->soundTransform().volume;
        return -1;
    }
};

TEST_F(RaceSounds, EachModulePlaysOneSoundAtATimeAndModulesOverlap) {
    auto t = Started();
    mixer.clearRecords();
    t->PlaySound(EQTableMain::bgm01_mc, "EQM02");
    t->PlaySound(EQTableMain::bgm03_mc, "EQE05");
    t->PlaySound(EQTableMain::bgm03_mc, "EQE07");
    EXPECT_EQ(Lines(What::Play), (std::vector<std::string>{"EQM02", "EQE05", "EQE07"}));
    EXPECT_EQ(Lines(What::Stop), (std::vector<std::string>{"EQE05"})) << "the second request cut the first";
    auto active = Active();
    std::sort(active.begin(), active.end());
    EXPECT_EQ(active, (std::vector<std::string>{"EQE07", "EQM02"}));
    EXPECT_DOUBLE_EQ(VolumeOf("EQE07"), 0.6) << "level 3 is 0.6";

    // A name the module lacks plays nothing and leaves its sound playing.
    t->PlaySound(EQTableMain::bgm03_mc, "EQM01");
    EXPECT_DOUBLE_EQ(VolumeOf("EQE07"), 0.6);
    // "NoSound" stops it and ends its repeat; a level change then has nothing to change.
    auto effects = Sound(EQTableMain::bgm03_mc);
    effects->CallBGMPlay("EQE20", 3, true);
    effects->CallBGMPlay("NoSound", 3, true);
    EXPECT_FALSE(effects->bReapt);
    EXPECT_DOUBLE_EQ(VolumeOf("EQE20"), -1);
    mixer.clearRecords();
    effects->SetVolume(5);
    EXPECT_TRUE(Lines(What::Transform).empty());
    // A module that has played nothing ignores a level too.
    Sound(EQTableMain::bgm04_mc)->SetVolume(5);
    EXPECT_TRUE(Lines(What::Transform).empty());
    t->SetAllVolume(5);
    EXPECT_EQ(Lines(What::Transform), (std::vector<std::string>{"EQM02"}));
    EXPECT_DOUBLE_EQ(VolumeOf("EQM02"), 1.0);
}

TEST_F(RaceSounds, ARepeatedSoundStartsAgainAtItsEndAndAnEndedOneStaysEnded) {
    auto t = Started();
    auto music = Sound(EQTableMain::bgm01_mc);
    music->CallBGMPlay("EQM01", 3, true);
    t->PlaySound(EQTableMain::bgm06_mc, "EQE10");
    mixer.clearRecords();
    loop.advance(5000);
    EXPECT_GE(Lines(What::Complete).size(), 2u);
    const auto plays = Lines(What::Play);
    EXPECT_FALSE(plays.empty());
    EXPECT_TRUE(std::all_of(plays.begin(), plays.end(), [](const std::string& s) { return s == "EQM01"; }))
        << "only the repeating music starts again";
    mixer.clearRecords();
    t->SetAllVolume(1);
    EXPECT_EQ(Lines(What::Transform), (std::vector<std::string>{"EQM01"})) << "the ended effect is not restarted";
    EXPECT_TRUE(Lines(What::Play).empty());
}

TEST_F(RaceSounds, TheLevelFollowsTheBackgroundAndTheIconAndTheIconKeepsItsChoice) {
    auto t = Started();
    std::vector<std::string> events;
    for (const char* type : {"SOUND_0", "SOUND_3"})
        t->addEventListener(type, [&events, type](rt::Event&) { events.push_back(type); });
    t->PlaySound(EQTableMain::bgm01_mc, "EQM01");
    Module()->ezStageDeactivate();
    EXPECT_EQ(t->g_soundVolume, 0);
    EXPECT_DOUBLE_EQ(VolumeOf("EQM01"), 0);
    t->PlaySound(EQTableMain::bgm03_mc, "EQE07");
    EXPECT_DOUBLE_EQ(VolumeOf("EQE07"), 0) << "a sound started in the background starts silent";
    Module()->ezStageActivate();
    EXPECT_EQ(t->g_soundVolume, 3);
    EXPECT_DOUBLE_EQ(VolumeOf("EQM01"), 0.6);
    EXPECT_DOUBLE_EQ(VolumeOf("EQE07"), 0.6);

    Tap("backPanel_mc.soundICON_mc");
    EXPECT_EQ(t->g_soundVolume, 0);
    EXPECT_EQ(FrameAt("backPanel_mc.soundICON_mc"), 2);
    EXPECT_DOUBLE_EQ(VolumeOf("EQE01"), 0) << "switching off silences the tap itself";
    // Off through the background and back: still off.
    Module()->ezStageDeactivate();
    Module()->ezStageActivate();
    EXPECT_EQ(t->g_soundVolume, 0);
    Tap("backPanel_mc.soundICON_mc");
    EXPECT_EQ(t->g_soundVolume, 3);
    EXPECT_EQ(FrameAt("backPanel_mc.soundICON_mc"), 1);
    EXPECT_DOUBLE_EQ(VolumeOf("EQE01"), 0.6) << "switching on makes the tap heard";
    EXPECT_EQ(events, (std::vector<std::string>{"SOUND_0", "SOUND_3"}));
}

}  // namespace
}  // namespace racetest
