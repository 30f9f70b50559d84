// The dice table's result animation on the manual clock: the result run's and the error run's
// lengths, the result sounds' precedence, the score display's coin picture, and a round start
// that cuts a run short.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "modules/dice/table/DCEGGoldWheel.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGameUI;

class DiceResult : public DiceTableFixture {
protected:
    // The table at the close of round 501's betting.
    std::shared_ptr<DCEGameUI> Closed() {
        // A betting time of 3 closes on the tick after the count reaches 0, the fourth, so five
        // ticks of 930 ms are enough. The loop stops at status 2 so that no further time passes
        // before the result arrives.
        auto t = Running();
        DeliverOne(Roll());
        loop.advance(3000);
        DeliverOne(StartBet(501, 3));
        for (int i = 0; i < 5 && t->g_mDCEParam->iGameStatus != 2; ++i) loop.advance(930);
        EXPECT_EQ(t->g_mDCEParam->iGameStatus, 2);
        return t;
    }
    // Starts from the packet for round 501, so a test for another round must overwrite game_index.
    // checks holds block numbers: 7 lights Light7_mc.
    static rt::Json Result(const std::vector<int32_t>& dice, const std::vector<int32_t>& checks) {
        rt::Json r = GameResult(501);
        r["dice"] = dice;
        r["checks"] = checks;
        return r;
    }
    // Runs the clock until the wheel hands over to the result run (step 21 has just run).
    void UntilResultRun(const std::shared_ptr<DCEGameUI>& t) {
        const auto& p = *t->g_mDCEParam;
        // Moves by 1 ms so that it stops on the exact millisecond from which the callers measure.
        // The maximum of 40 is checked as well, since it marks the result run.
        for (int i = 0; i < 6000 && !(p.iGameStepMax == 40 && p.iGameNowStep == 22); ++i)
            loop.advance(1);
        ASSERT_EQ(p.iGameNowStep, 22);
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r.sound);
        return out;
    }
    bool PlayedOne(const std::string& name) const {
        const auto p = Played();
        return std::find(p.begin(), p.end(), name) != p.end();
    }
};

TEST_F(DiceResult, AWinWithTheWheelsJackpotRunsSeventeenSevenAndTheErrorRunNineOne) {
    auto t = Closed();
    const auto& p = *t->g_mDCEParam;
    rt::Json own = PlayerResult(501, 2000, 12000);
    own["gw_multiple"] = 9999;
    own["gw_money"] = rt::Json::array({500});
    own["gw_total"] = 500;
    // The own result goes first. A table result that finds own bets but no own result takes the
    // error run, as the second half shows.
    DeliverOne(own);
    DeliverOne(Result({3, 4, 6}, {7, 13}));
    UntilResultRun(t);
    const int64_t start = loop.getTimer();
    // Stops 10 ms before the expected change and then steps onto it: at 9090 ms the step is still
    // 30, at 9100 it is 31.
    loop.advance(9090);
    EXPECT_EQ(p.iGameNowStep, 30) << "steps 21 to 29 take 9.1 s";
    loop.advance(10);
    EXPECT_EQ(p.iGameNowStep, 31);
    EXPECT_EQ(t->ClipAt("UPAnime_mc.DiceCupAnime_mc")->currentFrameLabel(), "resultfin");
    // Advances to a time counted from start rather than by a fixed length: 9100 ms have passed, so
    // this moves 7490 ms to 16590.
    loop.advance(16590 - (loop.getTimer() - start));
    EXPECT_FALSE(t->ViewAt("DNInfo_mc.ScoreUI_mc")->visible());
    loop.advance(10);
    EXPECT_TRUE(t->ViewAt("DNInfo_mc.ScoreUI_mc")->visible()) << "the score shows at 16.6 s";
    EXPECT_EQ(p.iChangeChipStatus, 4);
    EXPECT_EQ(t->g_mMyData->iChip, 12000) << "the count-up ended on the chips after the round";
    loop.advance(17690 - (loop.getTimer() - start));
    EXPECT_EQ(p.iGameNowStep, 40) << "step 37 ran at 17.6 s; its 0.1 s ends the run";
    EXPECT_TRUE(PlayedOne("DCE_SE_GWJPShake"));
    EXPECT_TRUE(PlayedOne("DCE_SE_Win"));

    // Bets on the table and no own result: the error run stops after step 29.
    DeliverOne(Roll());
    loop.advance(3000);
    DeliverOne(StartBet(502, 5));
    root->g_mPlayerParam->iPlayerLevelID = 5;
    t->g_mMyData->iPlayerLevelID = 5;
    // The 5000 chips cover the selected 1000, which goes on block 3. That own bet is what makes
    // the missing own result an error.
    t->g_mMyData->iChip = 5000;
    t->g_mDCEParam->iNowSelectChip = 1000;
    t->DoTableBetProc(3);
    for (int i = 0; i < 7 && p.iGameStatus != 2; ++i) loop.advance(930);
    rt::Json next = Result({1, 2, 3}, {3});
    // Result builds its packet for round 501; left so, the table would leave for a round mismatch.
    next["game_index"] = 502;
    DeliverOne(next);
    EXPECT_TRUE(t->ViewAt("ErrorMsgBoard_mc")->visible());
    loop.advance(9090);
    EXPECT_EQ(p.iGameNowStep, 30);
    // A normal run would move to step 31 within 10 ms; two more seconds on step 30 show that this
    // one has ended.
    loop.advance(2000);
    EXPECT_EQ(p.iGameNowStep, 30) << "no chips move after the error run";
    EXPECT_FALSE(t->ViewAt("DNInfo_mc.ScoreUI_mc")->visible());
}

struct SoundCase {
    const char* name;
    std::vector<int32_t> dice;
    std::vector<int32_t> checks;
    std::vector<std::string> played;
    std::vector<std::string> silent;
};

class DiceResultSound : public DiceResult, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(DiceResultSound, FollowsThePrecedence) {
    const SoundCase& c = GetParam();
    auto t = Closed();
    DeliverOne(Result(c.dice, c.checks));
    mixer.clearRecords();
    loop.advance(13000);  // the decorative wheel run, then the result steps
    for (const std::string& s : c.played) EXPECT_TRUE(PlayedOne(s)) << s;
    for (const std::string& s : c.silent) EXPECT_FALSE(PlayedOne(s)) << s;
}

// A block number in checks can have its own voice, DCE_RS_R9 for 9, but a 0 among the dice or a
// triple replaces it: those two cases contain 9 and must not play it. Block 6 has no voice, so the
// last case stays silent although 6 is in checks.
INSTANTIATE_TEST_SUITE_P(
    Results, DiceResultSound,
    ::testing::Values(
        SoundCase{"GoldDie", {3, 4, 0}, {0, 9, 12}, {"DCE_SE_GoldDice", "DCE_RS_P0"},
                  {"DCE_RS_R9", "DCE_SE_Leopard"}},
        SoundCase{"Triple", {2, 2, 2}, {9}, {"DCE_SE_Leopard", "DCE_RS_R0"}, {"DCE_RS_R9"}},
        SoundCase{"VoicedBlock", {3, 4, 6}, {9, 27}, {"DCE_RS_R9", "DCE_RS_P6"},
                  {"DCE_SE_Leopard", "DCE_SE_GoldDice"}},
        SoundCase{"UnvoicedBlock", {1, 2, 3}, {6, 27}, {}, {"DCE_RS_R6", "DCE_SE_Leopard"}}),
    [](const ::testing::TestParamInfo<SoundCase>& i) { return std::string(i.param.name); });

TEST_F(DiceResult, TheScoreTakesTheCoinPictureByTheAmount) {
    auto t = Running();
    auto money = [&] { return t->ClipAt("DNInfo_mc.ScoreUI_mc.TotalWin_mc.Money_mc")->currentFrame(); };
    // Places count from the right and the separator takes one: 500,000 is 0, 0, 0 in places 0 to
    // 2, the separator in 3, then 0, 0 and the 5 in place 6.
    auto place = [&](int i) {
        return t->ClipAt("DNInfo_mc.ScoreUI_mc.TotalWin_mc.Num" + std::to_string(i) + "_mc")
            ->currentFrameLabel();
    };
    t->SetTotalWinChip(true, 500000);
    EXPECT_EQ(money(), 2);
    EXPECT_EQ(place(0), "n0");
    EXPECT_EQ(place(3), "np") << "a separator every three digits";
    EXPECT_EQ(place(6), "n5");
    // One above 500,000 moves to the third picture, so the limit itself still belongs to the
    // second; 0 has the first.
    t->SetTotalWinChip(true, 500001);
    EXPECT_EQ(money(), 3);
    EXPECT_EQ(place(0), "n1");
    t->SetTotalWinChip(true, 0);
    EXPECT_EQ(money(), 1);
    EXPECT_EQ(place(0), "n0");
    // 0 needs one place, so the digit left in Num1 by the larger amount must be cleared to frame
    // 1.
    EXPECT_EQ(t->ClipAt("DNInfo_mc.ScoreUI_mc.TotalWin_mc.Num1_mc")->currentFrame(), 1);
}

TEST_F(DiceResult, ARoundStartCutsTheRunAndResetsTheTable) {
    auto t = Closed();
    const auto& p = *t->g_mDCEParam;
    DeliverOne(PlayerResult(501, 2000, 12000));
    DeliverOne(Result({3, 4, 6}, {7}));
    UntilResultRun(t);
    loop.advance(6000);
    ASSERT_TRUE(t->ViewAt("BetControlUI_mc.BetUI_mc.Light7_mc")->visible()) << "lit at step 28";
    DeliverOne(Roll());
    EXPECT_FALSE(t->ViewAt("BetControlUI_mc.BetUI_mc.Light7_mc")->visible());
    // Six seconds of the run had passed, so 15 more go beyond the 16.6 s at which the score would
    // have shown.
    loop.advance(15000);
    EXPECT_FALSE(t->ViewAt("DNInfo_mc.ScoreUI_mc")->visible()) << "the cut run never shows a score";
    EXPECT_EQ(p.iGameNowStep, p.iGameStepMax);
}

// afterStopMs runs from the light's stop on the first target to the start of the result run, and
// litLeds lists what is lit at the end; LEDs not listed must be dark.
struct WheelCase {
    const char* name;
    std::vector<int32_t> lamps;
    int32_t firstLed;
    std::vector<int32_t> litLeds;
    int64_t afterStopMs;
    std::vector<int32_t> goldBlocks;
};

class DiceWheel : public DiceResult, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(DiceWheel, StopsOnTheLampsThenHandsOverToTheResult) {
    const WheelCase& c = GetParam();
    auto t = Closed();
    const auto& p = *t->g_mDCEParam;
    auto wheel = t->GoldWheel();
    ASSERT_NE(wheel, nullptr);
    t->g_mDCEParam->sSoundEff = "3";
    mixer.clearRecords();
    rt::Json own = PlayerResult(501, 2000, 12000);
    own["gw_lamp"] = c.lamps;
    own["gw_money"] = std::vector<int64_t>(c.lamps.size(), 0);
    DeliverOne(own);
    DeliverOne(Result({3, 4, 6}, {7}));
    ASSERT_EQ(wheel->g_sAnimeStatus, "BonusRun");
    for (int i = 0; i < 2000 && wheel->g_iAnimeNowStep != 50; ++i) loop.advance(1);
    ASSERT_EQ(wheel->g_iAnimeNowStep, 50) << "the light stopped on the first target";
    EXPECT_EQ(wheel->g_iNowLedIndex, c.firstLed);
    const int64_t stop = loop.getTimer();
    for (int i = 0; i < 6000 && !(p.iGameStepMax == 40 && p.iGameNowStep == 22); ++i) loop.advance(1);
    EXPECT_EQ(loop.getTimer() - stop, c.afterStopMs);
    for (int led = 0; led < 16; ++led) {
        const bool lit = std::find(c.litLeds.begin(), c.litLeds.end(), led) != c.litLeds.end();
        EXPECT_EQ(t->ViewAt("UPAnime_mc.GoldWheel_mc.GWLed" + std::to_string(led) + "_mc")->visible(), lit) << led;
    }
    for (int b = 0; b < 21; ++b) {
        const bool gold = std::find(c.goldBlocks.begin(), c.goldBlocks.end(), b) != c.goldBlocks.end();
        EXPECT_EQ(t->ViewAt("BetControlUI_mc.Gold" + std::to_string(b) + "_mc")->visible(), gold) << b;
    }
    // The wheel's stop is heard: the stop and the multiplier's run and stop, once each.
    std::multiset<std::string> played;
    for (const auto& r : mixer.records())
        if (r.what == rt::MixRecord::What::Play) played.insert(r.sound);
    for (const char* se : {"DCE_SE_GWStop", "DCE_SE_GWRateRun", "DCE_SE_GWRateStop"})
        EXPECT_EQ(played.count(se), 1u) << se;
}

// Lamp and LED numbers differ: lamp 9 is LED 15, lamps 0 and 20 are LEDs 12 and 11. A second
// target adds 1.2 s, 3000 ms against 1800. Lamps 3 and 5 turn blocks 1 to 6 gold, while 0, 9 and
// 20 mark just their own block.
INSTANTIATE_TEST_SUITE_P(
    Lamps, DiceWheel,
    ::testing::Values(
        // Lamps 3 and 5 share LED 4: one target, 0.3 + 1 + 0.5 s after the stop.
        WheelCase{"SharedLed", {3, 5}, 4, {4}, 1800, {1, 2, 3, 4, 5, 6}},
        WheelCase{"TwoTargets", {0, 20}, 12, {12, 11}, 3000, {0, 20}},
        // A lamp without an LED is skipped.
        WheelCase{"OneOnTheRing", {25, 9}, 15, {15}, 1800, {9}}),
    [](const ::testing::TestParamInfo<WheelCase>& i) { return std::string(i.param.name); });

TEST_F(DiceResult, AResultWithNoLampOnTheRingStartsAtOnceWithoutTheWheel) {
    auto t = Closed();
    const auto& p = *t->g_mDCEParam;
    // The two inputs are no lamps at all and two numbers outside the lamps 0 to 20. Step 22 is
    // expected right after the delivery, without moving the clock.
    for (const rt::Json& lamps : {rt::Json::array(), rt::Json::array({21, -1})}) {
        rt::Json own = PlayerResult(501, 2000, 12000);
        own["gw_lamp"] = lamps;
        DeliverOne(own);
        DeliverOne(Result({3, 4, 6}, {7}));
        EXPECT_EQ(p.iGameNowStep, 22) << lamps.dump();
        EXPECT_EQ(p.iGameStepMax, 40);
        EXPECT_NE(t->GoldWheel()->g_sAnimeStatus, "BonusRun");
    }
}

}  // namespace
}  // namespace dicetest
