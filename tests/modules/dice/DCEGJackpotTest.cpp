// The dice table's jackpot displays on the manual clock: the roller's spinning low places, and
// the pop-up that counts a jackpot rise down while the roller follows.
#include <gtest/gtest.h>

#include "modules/dice/table/DCEGJPUI.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGBonusJPAnime;
using modules::dice::DCEGJPUI;

// Each test enters a running table, takes the live views from it by their clip path, and drives
// them directly or through a delivered jackpot message. The roller is then read back place by
// place through the clips' frame labels. The clock is manual, so a spin or count-down moves on
// only when the test advances the loop.
class DiceJackpot : public DiceTableFixture {
protected:
    // Reads one place of the roller: "-" while the clip rests on its first frame, which is the
    // blank look, otherwise the frame label, such as "n9" for the digit 9 or "np" for a separator.
    // A clip that is not found gives "?", so a wrong name cannot pass for a blank place.
    std::string Place(const std::shared_ptr<modules::dice::DCEGameUI>& t, const std::string& name) {
        auto c = t->ClipAt("TableControl_mc.Bonus_mc." + name);
        return c ? (c->currentFrame() == 1 ? std::string("-") : c->currentFrameLabel()) : "?";
    }
    // The amount is the new jackpot total, not the difference; the pop-up's figure comes from
    // comparing it with the total held before.
    static rt::Json Rise(int64_t iJackpot) {
        return {{"proto", "DCE2GCT_GAMEPLAY_JP_EXTRA_PL"}, {"jackpot_money", iJackpot}};
    }
};

TEST_F(DiceJackpot, TheRollerSpinsOnlyTheChangedLowPlaces) {
    auto t = Running();
    auto roller = std::dynamic_pointer_cast<DCEGJPUI>(t->ViewAt("TableControl_mc.Bonus_mc"));
    ASSERT_NE(roller, nullptr);
    // Without the animation flag the digits stand at once, which gives the next call a known
    // amount to start from.
    roller->RunBonusAnime(999, false);
    EXPECT_EQ(Place(t, "Num2_mc"), "n9");
    EXPECT_EQ(Place(t, "Point0_mc"), "-");
    roller->RunBonusAnime(1000, true);
    EXPECT_EQ(roller->g_iLastSpinCount, 2) << "a one-digit difference, and the tens differ";
    EXPECT_EQ(Place(t, "Num3_mc"), "n1") << "the higher places show at once";
    EXPECT_EQ(Place(t, "Num2_mc"), "n0");
    EXPECT_EQ(Place(t, "Point0_mc"), "np");
    EXPECT_EQ(Place(t, "Num0_mc"), "-");
    loop.advance(1000);
    EXPECT_EQ(Place(t, "Num1_mc"), "n0") << "the highest changed place settles first";
    EXPECT_EQ(Place(t, "Num0_mc"), "-");
    // The places settle from high to low: the tens are there after 1000 ms and the units need up
    // to 200 ms more.
    loop.advance(200);
    EXPECT_EQ(Place(t, "Num0_mc"), "n0");
    roller->RunBonusAnime(1000, true);
    EXPECT_EQ(roller->g_iLastSpinCount, 2) << "the same value moves nothing";
    roller->RunBonusAnime(0, true);
    for (const char* p : {"Num0_mc", "Num3_mc", "Point0_mc"}) EXPECT_EQ(Place(t, p), "-") << p;
}

TEST_F(DiceJackpot, AFallingJackpotShowsEveryDigitOfTheNewAmountAndBlanksAbove) {
    auto t = Running();
    auto roller = std::dynamic_pointer_cast<DCEGJPUI>(t->ViewAt("TableControl_mc.Bonus_mc"));
    ASSERT_NE(roller, nullptr);
    // After a jackpot win the amount falls: more places changed than the new amount has.
    const std::pair<int64_t, std::string> cases[] = {{1000, "1000"}, {100000, "100000"}, {7, "7"}};
    for (const auto& [value, digits] : cases) {
        // Each case starts again from seven digits set without a spin, so that every fall leaves
        // higher places to blank.
        roller->RunBonusAnime(1234567, false);
        roller->RunBonusAnime(static_cast<double>(value), true);
        loop.advance(3000);
        std::string shown;
        // Walking from the highest place down makes the string read like the number. For 1000,
        // places 9 to 4 may be blank, while a blank at place 3 or lower fails.
        for (int place = 9; place >= 0; --place) {
            const std::string label = Place(t, "Num" + std::to_string(place) + "_mc");
            if (label != "-") shown += label.substr(1);
            else EXPECT_GE(place, static_cast<int>(digits.size())) << value << ": place " << place << " blank";
        }
        EXPECT_EQ(shown, digits) << value;
    }
}

TEST_F(DiceJackpot, TwoRisesThreeSecondsApartEachCountTheirOwnAmount) {
    auto t = Running();  // the snapshot's jackpot is 1,234,567
    auto pop = std::dynamic_pointer_cast<DCEGBonusJPAnime>(t->ViewAt("DNInfo_mc.JPBonusAnime_mc"));
    ASSERT_NE(pop, nullptr);
    auto roller = std::dynamic_pointer_cast<DCEGJPUI>(t->ViewAt("TableControl_mc.Bonus_mc"));
    DeliverOne(Rise(1234567 + 5000));
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(pop->ShownText(), "5,000");
    EXPECT_EQ(t->g_mDCEParam->iJackpot, 1239567);
    EXPECT_EQ(roller->g_iPrevBonusData, 1234567) << "the roller waits for the coins";
    loop.advance(3000);
    EXPECT_EQ(roller->g_iPrevBonusData, 1239567) << "a second after the coins started";
    DeliverOne(Rise(1239567 + 800));
    EXPECT_EQ(pop->ShownText(), "800");
    // This is 4.5 s after the first rise, and a count needs at most 4.1 s to reach 0, so a first
    // count-down still running would have changed the text by now.
    loop.advance(1500);
    EXPECT_EQ(pop->ShownText(), "800") << "the first count-down was stopped";
    loop.advance(2600);
    EXPECT_EQ(pop->ShownText(), "0");
    EXPECT_TRUE(pop->visible()) << "it stays on 0 until hidden";
    // No rise: no pop-up, the roller goes straight to the total.
    pop->SetAnimeStatus(false);
    // The total falls from 1,239,567 to 1,000. The pop-up was hidden just before, so its
    // visibility here can only come from this message.
    DeliverOne(Rise(1000));
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(roller->g_iPrevBonusData, 1000);
    EXPECT_EQ(t->g_mDCEParam->iJackpot, 1000);
    // A rise of 2^32: as a 32-bit number it would be 0 and open nothing.
    DeliverOne(Rise(1000 + 4294967296LL));
    EXPECT_TRUE(pop->visible()) << "the rise is taken in 64 bits";
    EXPECT_EQ(t->g_mDCEParam->iJackpot, 4294968296LL);
}

}  // namespace
}  // namespace dicetest
