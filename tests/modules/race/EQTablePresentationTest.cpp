// The race's presentation clips as the race start and the race loop drive them: the opening show
// presenting horse 8 up to horse 1 frame by frame, and the replay banner's two freezes.
#include <gtest/gtest.h>

#include "modules/race/table/MobileGame/clips/EQReplay.h"
#include "modules/race/table/MobileGame/clips/EQShowOP.h"
#include "tests/LayoutCheck.h"
#include "tests/modules/race/RaceRoundPackets.h"

namespace racetest {
namespace {

using modules::race::EQReplay;
using modules::race::EQShowOP;

class RacePresentation : public RaceRoundFixture {
public:
    // The race stage on the table with `clip` on top, as the race start puts it.
    void OnStage(const std::shared_ptr<rt::DisplayObject>& clip) {
        // The table must already be open when this is called.
        auto t = Table();
        t->g_GameStage->addChild(clip);
        // Index 0 puts the race stage behind everything else on the table, while the clip is last,
        // and so foremost, within that stage.
        t->addChildAt(t->g_GameStage, 0);
    }
};

// The gateway's race start plays the show; each round's names pick the name clips' frames anew.
TEST_F(RacePresentation, TheOpeningShowPresentsHorseEightFirstAndOneLastEveryFiveFrames) {
    struct Round {
        std::vector<std::string> names;  // horse 1 to 8, as sent; "Nobody" has no name frame in the art
    };
    // The server's first horse "天賜寶駒" is shown by the art's "天賜寶馬".
    auto frameOf = [](const std::string& sent) { return sent == "天賜寶駒" ? std::string("天賜寶馬") : sent; };
    // The second round gives most horses another name on the same table, so a name clip left on
    // its old frame would be caught. It also holds the one name that the art spells differently.
    const std::vector<Round> rounds = {
        {{"Thunder", "Comet", "Lotus", "Monsoon", "Jasmine", "Tiger", "Mango", "Nobody"}},
        {{"天賜寶駒", "Mango", "Tiger", "Jasmine", "Monsoon", "Lotus", "Comet", "Thunder"}}};
    auto t = Betting();
    auto show = std::dynamic_pointer_cast<EQShowOP>(t->showOP_mc);
    ASSERT_NE(show, nullptr);
    rt::Json rows = rt::Json::array();
    for (int h = 1; h <= 8; ++h) rows.push_back({h, 0, 100, 100, 100, 100, 100, 100, 100});
    // The second round starts with the show standing on frame 144, where the first left it, and
    // expects it on frame 2 again after the race start.
    for (size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE(round);
        const std::vector<std::string>& names = rounds[round].names;
        rt::Json horses = rt::Json::array();
        for (int h = 1; h <= 8; ++h)  // 9 stars has no frame
            horses.push_back({0, 0, names[size_t(h - 1)], h == 7 ? 9 : h % 5 + 1, 0, "red", rt::Json::array()});
        // Names and stars arrive with the opening of the bets, and the race start then puts them
        // on the plates. The three packets keep the order of a real round: open, close, start.
        Deliver({BettingOpens(20, {{"horses_info", horses}})});
        Deliver({{{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
        Deliver({{{"proto", "EQN2CLT_NTF_START_RACE_PL"}, {"prize_type", 0}, {"classic_times", 0},
                  {"rank_no_list_S", rows}, {"gold_measure", ""}, {"jackpot_has", 0}, {"jackpot_hst_id", 0},
                  {"fivestar_has", 0}, {"player_tickets", ""}}});
        ASSERT_EQ(t->g_GameStatus, 6);
        ASSERT_TRUE(show->stage());
        // The array counts from 0, so this is horse 1. In the second round it must already hold
        // the art's spelling, not the one sent.
        EXPECT_EQ(show->rname[0], frameOf(names[0]));
        auto shown = [&](int h) { return Visible("showOP_mc.rname_" + std::to_string(h)); };
        auto stars = [&](int h) { return FrameAt("showOP_mc.nameplate" + std::to_string(h) + "_mc.star1"); };
        for (int h = 1; h <= 8; ++h) {
            // The name clips are checked before the frame-by-frame walk, as the race start has set
            // them all by now even though every one is still hidden.
            auto name = t->Clip("showOP_mc.rname_" + std::to_string(h));
            ASSERT_NE(name, nullptr);
            if (names[size_t(h - 1)] == "Nobody")
                EXPECT_EQ(name->currentFrame(), 1) << "no label: the clip keeps its frame";
            else
                EXPECT_EQ(name->currentLabel(), frameOf(names[size_t(h - 1)])) << "the race start names plate " << h;
        }
        for (int h = 1; h <= 8; ++h) EXPECT_FALSE(shown(h)) << "frame 2 hides every name " << h;
        EXPECT_EQ(FrameAt("showOP_mc.rname_5.rnumber"), 5);
        // Counts the pulses given, starting from the frame on which the race start leaves the
        // show. It follows the show's own frame until the show stops.
        int frame = 2;
        for (int h = 8; h >= 1; --h) {
            // Horse 8 appears on frame 10, horse 7 on 15, and so on down to horse 1 on 45.
            const int at = 10 + 5 * (8 - h);
            SCOPED_TRACE(h);
            // Stops one frame short, so that the next check proves the name is not shown too soon.
            // For horse 8 that is frame 9, and the single pulse after it gives 10.
            for (; frame < at - 1; ++frame) stage.pulse();
            EXPECT_FALSE(shown(h)) << "one frame early";
            stage.pulse();
            ++frame;
            EXPECT_EQ(show->currentFrame(), at);
            EXPECT_TRUE(shown(h));
            if (h < 8) {
                // Names add up: the horse presented before this one has to remain while the next
                // appears.
                EXPECT_TRUE(shown(h + 1));
            }
            // Horse 8 was sent 8 % 5 + 1 = 4 stars and horse 4 was sent 5, each the frame to show.
            // Horse 7 was sent 9, which the clip does not have, so it stays on frame 1.
            EXPECT_EQ(stars(h), h == 7 ? 1 : h % 5 + 1) << "a rating without a frame leaves the stars";
        }
        // All eight presented: each plate on the stage, each name readable over the table.
        const rt::Rectangle screen{0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
        // Checked on frame 45, the first on which all eight are up together. Bounds are taken in
        // stage coordinates, and a box may touch the screen's edge but not cross it.
        for (int h = 1; h <= 8; ++h) {
            SCOPED_TRACE(h);
            for (const std::string& part : {"showOP_mc.nameplate" + std::to_string(h) + "_mc",
                                           "showOP_mc.rname_" + std::to_string(h)}) {
                const rt::Rectangle box = t->At(part)->getBounds(&stage);
                EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= screen.right() && box.bottom() <= screen.bottom())
                    << part << " at " << box.x << "," << box.y;
            }
            if (names[size_t(h - 1)] == "Nobody") continue;
            // Looks at what is really painted inside the name clip and checks each text field
            // against the whole table, so something covering a name counts too. An empty result
            // means nothing is wrong.
            for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(*t->At("showOP_mc.rname_" + std::to_string(h)))) {
                if (auto* field = dynamic_cast<const rt::TextField*>(p.obj)) {
                    EXPECT_EQ(layoutcheck::Unreadable(*field, *t), "") << field->text();
                }
            }
        }
        // The names go in the order they came: by frame 129 horse 8 is hidden again while horse 7
        // is still up.
        for (; frame < 129; ++frame) stage.pulse();
        EXPECT_FALSE(shown(8));
        EXPECT_TRUE(shown(7));
        // Sixteen pulses more than the show needs to reach 144. The surplus proves that it stops
        // there and does not merely pass by.
        for (; frame < 160; ++frame) stage.pulse();
        EXPECT_EQ(show->currentFrame(), 144) << "the show stops on its frame 144";
        for (int h = 1; h <= 8; ++h) EXPECT_FALSE(shown(h)) << h;
        EXPECT_TRUE(show->visible()) << "it never reaches the frame that hides it";
    }
}

// The banner has one name and number for each of its two freezes. They are set first, and the clip
// takes them over as it plays into the freeze.
TEST_F(RacePresentation, TheReplayBannerNamesTheFirstAtOneFreezeAndTheSecondAtTheOther) {
    struct Case {
        const char* first;
        int64_t firstNumber;
        const char* second;
        int64_t secondNumber;
    };
    // The second round uses the ninth horse, whose name comes from the banner's own constant, with
    // the number 9 as its frame.
    for (const Case& c : {Case{"Jasmine", 5, "Comet", 2}, Case{EQReplay::kNinthHorseName, 9, "Lotus", 3}}) {
        SCOPED_TRACE(c.first);
        auto t = Betting();
        auto banner = std::dynamic_pointer_cast<EQReplay>(t->replay_mc);
        ASSERT_NE(banner, nullptr);
        OnStage(banner);
        EXPECT_EQ(banner->rname1, EQReplay::kDefaultName);
        // Set by property name, and before the clip plays, so that the values are there when the
        // freeze is reached.
        banner->setProperty("rname1", rt::Value(c.first));
        banner->setProperty("rnumber1", rt::Value(c.firstNumber));
        banner->setProperty("rname2", rt::Value(c.second));
        banner->setProperty("rnumber2", rt::Value(c.secondNumber));
        banner->setVisible(true);
        // Playing from frame 2 freezes on 6, four frames on. Ten pulses leave six over, which must
        // not move it.
        banner->gotoAndPlay(rt::Value(2));  // the first freeze
        for (int i = 0; i < 10; ++i) stage.pulse();
        EXPECT_EQ(banner->currentFrame(), 6);
        EXPECT_EQ(t->Clip("replay_mc.rname1_mc")->currentLabel(), c.first);
        EXPECT_EQ(FrameAt("replay_mc.rname1_mc.rnumber"), c.firstNumber);
        // The second stretch runs from 7 to 15, eight frames, and again gets more pulses than it
        // needs.
        banner->gotoAndPlay(rt::Value(7));  // the second freeze
        for (int i = 0; i < 12; ++i) stage.pulse();
        EXPECT_EQ(banner->currentFrame(), 15);
        EXPECT_EQ(t->Clip("replay_mc.rname2_mc")->currentLabel(), c.second);
        EXPECT_EQ(FrameAt("replay_mc.rname2_mc.rnumber"), c.secondNumber);
        // Going back to frame 1 restores the defaults, so a race does not start with the last
        // one's names. The second round shows it for the number: 3 was set and 2 comes back.
        banner->gotoAndStop(rt::Value(1));  // the next betting-open
        EXPECT_EQ(banner->rname1, EQReplay::kDefaultName);
        EXPECT_EQ(banner->rnumber2, 2);
        // Leaves the game so that the next round's Betting opens a fresh table with a banner still
        // on its defaults.
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

}  // namespace
}  // namespace racetest
