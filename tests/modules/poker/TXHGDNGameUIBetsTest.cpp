// The table layer's chips on the manual clock: the pot pile's size pictures, the bet chip's
// flight, pop and placing, the moving chip's flight and a flight cut by the next action, the sweep
// into the pot, the total-pot label and the all-in clip.
#include "tests/modules/poker/ViewLayerFixture.h"

namespace pokertest {
namespace {

using Json = rt::Json;

// The picture depends on the pot measured against the 100 given to Init: c1 starts at 10 times it,
// c2 at 20, c3 at 50 and c4 at 100.
TEST_F(ViewLayer, PotPicturesFollowTheBigBlindLevels) {
    // Once levels exist, the same 50,000 would be far past the c4 threshold of 10,000.
    EXPECT_EQ(Call("GetPotChipsImage", {I(50000)}).toString(), "0") << "no levels before UIInit";
    Init(0, "txhpoker", 100);
    struct Case {
        int64_t pot;
        const char* picture;
        const char* text;
    };
    // Values sit on both sides of a threshold, such as 999 and 1000, because each level includes
    // its lower bound. The last amount does not fit in 32 bits, so a narrowed pot would show in
    // the text.
    for (const Case& c : {Case{0, "c0", "0"}, Case{999, "c0", "999"}, Case{1000, "c1", "1,000"},
                          Case{1999, "c1", "1,999"}, Case{2000, "c2", "2,000"},
                          Case{5000, "c3", "5,000"}, Case{9999, "c3", "9,999"},
                          Case{10000, "c4", "10,000"}, Case{12345678901LL, "c4", "12,345,678,901"}}) {
        Call("UpdatePotChipValue", {I(c.pot)});
        EXPECT_EQ(Mc("ChipPot_mc")->currentLabel(), c.picture) << c.pot;
        EXPECT_EQ(Text("ChipPot_mc.Chip_txt"), c.text) << c.pot;
    }
    // A hide that keeps the amount (-99) leaves text and picture.
    Call("SetChipPotAnime", {B(true), I(2500), B(false)});
    Call("SetChipPotAnime", {B(false), I(-99), B(false)});
    EXPECT_FALSE(Mc("ChipPot_mc")->visible());
    // 2,500 lies between 2,000 and 5,000, hence c2. Had -99 been taken as an amount, the picture
    // would have dropped to c0.
    EXPECT_EQ(Mc("ChipPot_mc")->currentLabel(), "c2");
    EXPECT_EQ(Text("ChipPot_mc.Chip_txt"), "2,500");
}

TEST_F(ViewLayer, BetChipsFlyInPopOrArePlaced) {
    Init(0);
    const auto& start = view->g_mNormalChipStartPos[1];
    const auto& home = view->g_mNormalChipTargetPos[1];
    auto chip = Mc("Chip1_mc");
    // The status call fills in the label and amount. Its optional fourth argument, used in the
    // later tests, shows the chip as well.
    Call("SetPlayerChipStatus", {I(1), S("BET"), I(1500)});
    EXPECT_FALSE(chip->visible()) << "a status without show leaves the chip hidden";
    // The flags are show and place at once, then the seat. With the second one false the chip
    // jumps to its start position within the call and needs 0.3 s of clock to reach home.
    Call("SetPlayerChipAnime", {B(true), B(false), I(1)});
    EXPECT_TRUE(chip->visible());
    EXPECT_EQ(chip->x(), start[0]);
    EXPECT_EQ(chip->y(), start[1]);
    Run(300);
    EXPECT_EQ(chip->x(), home[0]);
    EXPECT_EQ(chip->y(), home[1]);
    // The second argument picks the part to read: 0 is the label, 1 the formatted amount, and 2
    // gives an empty string here.
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(1), I(0)}).toString(), "BET");
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(1), I(1)}).toString(), "1,500");
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(1), I(2)}).toString(), "");

    // A check pops at the chip home in the label-only look, whose amount reads "0".
    Call("SetPlayerChipStatus", {I(1), S("CHECK"), I(-1)});
    // The extra 1 asks for the label-only look s1, and the chip grows from half size where it
    // stands instead of flying.
    Call("SetPlayerChipAnime", {B(true), B(false), I(1), I(1)});
    EXPECT_EQ(chip->currentLabel(), "s1");
    EXPECT_EQ(chip->scaleX(), 0.5);
    Run(300);
    EXPECT_EQ(chip->scaleX(), 1);
    EXPECT_EQ(chip->x(), home[0]);
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(1), I(1)}).toString(), "0");
    // Placed at once, and hidden where it stands.
    Call("SetPlayerChipStatus", {I(4), S("CALL"), I(20)});
    // No clock runs before the checks, so the position must already be final when the call
    // returns.
    Call("SetPlayerChipAnime", {B(true), B(true), I(4)});
    EXPECT_EQ(Mc("Chip4_mc")->x(), view->g_mNormalChipTargetPos[4][0]);
    EXPECT_EQ(Mc("Chip4_mc")->currentLabel(), "s0");
    Call("SetPlayerChipAnime", {B(false), B(true), I(4)});
    EXPECT_FALSE(Mc("Chip4_mc")->visible());
}

TEST_F(ViewLayer, MovingChipLandsOnTheTypeLabelAndACutFlightKeepsTheEarlierChip) {
    Init(0);
    auto move = Mc("MoveChip_mc");
    // The moving chip lands on the type label inside the seat's chip, so its final x is the chip's
    // home plus this offset.
    const double typeX = Mc("Chip2_mc.Type_mc")->x();
    Call("SetPlayerChipStatus", {I(2), S("BET"), I(50), B(true)});
    Call("SetPlayerRaiseChipAnime", {B(true), I(2), S("RAISE"), I(400)});
    EXPECT_TRUE(move->visible());
    EXPECT_EQ(move->currentLabel(), "RAISE");
    EXPECT_EQ(move->x(), view->g_mNormalChipStartPos[2][0]);
    // The two runs bracket the 0.3 s landing: at 290 ms the seat still reads BET, and at 310 ms it
    // has taken over the label and amount the moving chip carried.
    Run(290);
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(2), I(0)}).toString(), "BET");
    Run(20);
    EXPECT_FALSE(move->visible());
    EXPECT_EQ(move->x(), view->g_mNormalChipTargetPos[2][0] + typeX);
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(2), I(0)}).toString(), "RAISE");
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(2), I(1)}).toString(), "400");

    // Two actions 0.1 s apart: the second flight replaces the first, whose seat keeps its chip.
    Call("SetPlayerChipStatus", {I(5), S("BET"), I(100), B(true)});
    Call("SetPlayerRaiseChipAnime", {B(true), I(5), S("CALL"), I(400)});
    Run(100);
    Call("SetPlayerFoldAndCheckChipAnime", {B(true), I(6), S("FOLD")});
    EXPECT_EQ(move->currentLabel(), "FOLD");
    // A fold does not fly from the start position: it pops from half size right over the seat's
    // type label.
    EXPECT_EQ(move->x(), view->g_mNormalChipTargetPos[6][0] + Mc("Chip6_mc.Type_mc")->x());
    EXPECT_EQ(move->scaleX(), 0.5);
    // By now 500 ms have passed since seat 5's CALL, so a landing left pending would have
    // overwritten its BET of 100.
    Run(400);
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(5), I(0)}).toString(), "BET");
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(5), I(1)}).toString(), "100");
    EXPECT_EQ(Call("GetPlayerChipStatus", {I(6), I(0)}).toString(), "FOLD");
    EXPECT_TRUE(Mc("Chip6_mc")->visible());
    // An empty label does nothing; false hides the moving chip at once.
    Call("SetPlayerRaiseChipAnime", {B(true), I(3), S("CALL"), I(10)});
    Call("SetPlayerRaiseChipAnime", {B(true), I(4), S("")});
    EXPECT_TRUE(move->visible());
    Call("SetPlayerRaiseChipAnime", {B(false)});
    EXPECT_FALSE(move->visible());
    // Long enough for seat 3's flight to have landed. Its chip staying hidden shows that hiding
    // the moving chip also cancels the landing.
    Run(500);
    EXPECT_FALSE(Mc("Chip3_mc")->visible());
}

// The sweep runs in steps: label-only chips fade within 0.3 s, the others set off at 0.4 s and
// arrive by about 0.7 s, and only then does the pot appear with the new total.
TEST_F(ViewLayer, SweepFadesLabelChipsAndMovesTheRestIntoThePot) {
    Init(0);
    auto pot = Mc("ChipPot_mc");
    for (auto [idx, label, chips] : {std::tuple{0, "BET", 50}, std::tuple{3, "CALL", 100},
                                     std::tuple{7, "RAISE", 300}}) {
        Call("SetPlayerChipStatus", {I(idx), S(label), I(chips)});
        Call("SetPlayerChipAnime", {B(true), B(true), I(idx)});
    }
    Call("SetPlayerChipStatus", {I(5), S("CHECK"), I(-1)});
    Call("SetPlayerChipAnime", {B(true), B(true), I(5), I(1)});
    // The total is passed in by the caller, here 50 + 100 + 300 = 450; the last flag asks for the
    // pot's pop.
    Call("SetChipsMoveToPotAnime", {B(true), I(450), B(true)});
    EXPECT_EQ(Mc("Chip3_mc")->currentLabel(), "run");
    Run(300);
    EXPECT_FALSE(Mc("Chip5_mc")->visible()) << "the check faded out";
    EXPECT_EQ(Mc("Chip3_mc")->x(), view->g_mNormalChipTargetPos[3][0]) << "moves after 0.4 s";
    EXPECT_FALSE(pot->visible());
    // This brings the clock to 710 ms, just past the arrival but early enough to catch the pot
    // still growing.
    Run(410);
    for (int p : {0, 3, 7}) EXPECT_FALSE(Mc("Chip" + std::to_string(p) + "_mc")->visible()) << p;
    EXPECT_TRUE(pot->visible());
    EXPECT_EQ(Text("ChipPot_mc.Chip_txt"), "450");
    EXPECT_LT(pot->scaleX(), 1) << "the first sweep pops";
    Run(300);
    EXPECT_EQ(pot->scaleX(), 1);

    // A sweep where every chip fades leaves the pot as it was.
    Call("SetPlayerChipStatus", {I(1), S("FOLD"), I(-1)});
    Call("SetPlayerChipAnime", {B(true), B(true), I(1), I(1)});
    // Seats 0, 3 and 7 were hidden by the first sweep, so seat 1's fold is the only chip left and
    // nothing carries the 9,999 into the pot.
    Call("SetChipsMoveToPotAnime", {B(true), I(9999), B(false)});
    Run(1000);
    EXPECT_EQ(Text("ChipPot_mc.Chip_txt"), "450");
    EXPECT_TRUE(pot->visible());
    // Off hides the pot.
    Call("SetChipsMoveToPotAnime", {B(false)});
    EXPECT_FALSE(pot->visible());
}

TEST_F(ViewLayer, TotalPotLabelAndAllInClip) {
    Init(0);
    Call("SetTotalPotValue", {I(1500)});
    EXPECT_EQ(Text("TotalPot_txt"), "(底池 : 1,500)");
    // The table is replaced after Init, so the text must be looked up at each call. The
    // placeholder appears twice to prove that both occurrences are filled in.
    shell->setDynamicProperty("g_mLanguageObj", rt::Value(Json{{"GameMsg36", "Pot &p0 / &p0"}}));
    Call("SetTotalPotValue", {I(2000)});
    EXPECT_EQ(Text("TotalPot_txt"), "Pot 2,000 / 2,000");
    auto label = view->child("TotalPot_txt");
    EXPECT_FALSE(label->visible()) << "hidden from the start";
    Call("SetTotalPotStatus", {B(true)});
    EXPECT_TRUE(label->visible());
    Call("SetTotalPotStatus", {B(false)});
    EXPECT_FALSE(label->visible());
    // The table type is changed after Init and still takes effect, since it is read when the label
    // is asked to show.
    param->sTableType = "txhallin";
    Call("SetTotalPotStatus", {B(true)});
    EXPECT_FALSE(label->visible()) << "never on all-in tables";

    auto allin = Mc("PlayerAnime4_mc.ALLINAnime_mc");
    Call("SetPlayerAllInAnime", {B(true), I(4)});
    EXPECT_TRUE(allin->visible());
    EXPECT_EQ(allin->currentFrame(), 2);
    // The clip has to move past frame 2 first, otherwise a restart by the second call could not be
    // told from a clip left running.
    Run(100);
    const int32_t frame = allin->currentFrame();
    EXPECT_GT(frame, 2);
    Call("SetPlayerAllInAnime", {B(true), I(4)});
    EXPECT_EQ(allin->currentFrame(), frame) << "a running clip is not restarted";
    // Hiding also rewinds the clip to frame 1, so the next showing can start it afresh.
    Call("SetPlayerAllInAnime", {B(false), I(4)});
    EXPECT_FALSE(allin->visible());
    EXPECT_EQ(allin->currentFrame(), 1);
}

}  // namespace
}  // namespace pokertest
