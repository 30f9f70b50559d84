// The race zone's two jackpot counters on the zone module loaded as the lobby loads it: the digits
// the seven rollers stop on, the blanks, the stop timer's schedule on the manual clock, and which
// notice rolls which counter.
#include <gtest/gtest.h>

#include "BasicClient/PicLoader.h"
#include "modules/race/zone/EQZone.h"
#include "modules/race/zone/JP_4.h"
#include "modules/race/zone/MobileZoneEQ.h"
#include "runtime/anim/Owned.h"
#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

using modules::race::MobileZoneEQ;

class RaceZoneJackpot : public RaceTableFixture {
protected:
    void SetUp() override {
        RaceTableFixture::SetUp();
        Serve("/TH/EQ/GameSwf/ZoneUI.pkg",
              std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages" / "race_zone.pkg");
        loader = std::make_shared<bc::PicLoader>();
        loader->Load("SLTEQ_Zone", patch->url("/TH/EQ/GameSwf/ZoneUI.pkg"), false, false, true, false, 1, 2, 120);
        ASSERT_TRUE(loop.pumpUntil([&] { return loader->GetSwfControl() != nullptr; }));
        root->addChild(loader);
        ASSERT_NE(Zone(), nullptr);
    }
    std::shared_ptr<modules::race::EQZone> Root() {
        return std::dynamic_pointer_cast<modules::race::EQZone>(loader->GetSwfControl());
    }
    std::shared_ptr<MobileZoneEQ> Zone() { return Root() ? Root()->ezControllerAs<MobileZoneEQ>() : nullptr; }
    // Frames and time enough for every roller to stop.
    void Settle() {
        for (int i = 0; i < 40; ++i) {
            loop.advance(40);
            stage.pulse();
        }
    }
    bool AllStopped(int32_t iCounter) {
        for (int32_t k = 1; k <= 7; ++k)
            if (Zone()->Roller(iCounter, k)->Spinning()) return false;
        return true;
    }
    static rt::Json Notice(const std::string& sType, int64_t iMoney) {
        return {{"proto", "GWY2GCT_NTF_JACKPOT"}, {"type", sType}, {"jp_money", iMoney}};
    }

    std::shared_ptr<bc::PicLoader> loader;
};

TEST_F(RaceZoneJackpot, RollersStopOnTheAmountsDigitsAndBlankWhatItDoesNotNeed) {
    auto z = Zone();
    // Before the first roll every roller spins without end.
    const int32_t before = z->Roller(2, 3)->Position();
    Settle();
    EXPECT_TRUE(z->Roller(2, 3)->Spinning());
    EXPECT_NE(z->Roller(2, 3)->Position(), before);
    struct Case {
        std::vector<int64_t> amounts;
        const char* shown;  // jp7 first, a blank roller as a blank
    };
    const Case cases[] = {{{0}, "      0"},
                          {{5000000}, "5000000"},
                          {{999999, 1000000}, "1000000"},
                          {{1000000, 42}, "     42"},
                          {{777, 777}, "    777"},
                          {{12345678}, "9999999"},
                          {{123456789}, "9999999"},
                          {{-5}, "      0"}};
    for (const Case& c : cases) {
        for (int64_t a : c.amounts) {
            SCOPED_TRACE(a);
            Root()->ezUpdateJackpot(Notice("SLTEQ:COIN", a));
            Settle();
            EXPECT_TRUE(AllStopped(2));
        }
        EXPECT_EQ(z->CounterText(2), c.shown);
    }
    // Rolling to the amount shown turns the shown rollers again before they stop.
    Root()->ezUpdateJackpot(Notice("SLTEQ:COIN", 777));
    stage.pulse();
    EXPECT_TRUE(z->Roller(2, 1)->Spinning());
    // Neither the big zone's notice nor another game's touched the small zone's counter.
    Root()->ezUpdateJackpot(Notice("DCEZON:COIN", 5));
    Settle();
    EXPECT_TRUE(z->Roller(1, 1)->Spinning());
    EXPECT_EQ(z->CounterText(2), "    777");
}

TEST_F(RaceZoneJackpot, TheSmallCountersFourthRollerWaitsForTheStopTimer) {
    auto z = Zone();
    Root()->ezUpdateJackpot(Notice("SLTEQ:COINTINY", 5000000));
    loop.advance(350);
    stage.pulse();
    EXPECT_FALSE(z->Roller(1, 4)->checkStop);
    EXPECT_TRUE(z->Roller(1, 4)->Spinning());
    loop.advance(100);  // the fourth tick: jp7 down to jp4 may stop
    EXPECT_TRUE(z->Roller(1, 4)->checkStop);
    Settle();
    EXPECT_EQ(z->CounterText(1), "5000000");
    EXPECT_EQ(z->StopSteps(1), 7);
}

TEST_F(RaceZoneJackpot, ARollDuringAnotherSharesItsStepCountAndTheOldTimerRunsOut) {
    auto z = Zone();
    z->JPAnime(300);
    loop.advance(250);
    z->JPAnime(400);  // steps back to 0; both timers tick on the one count
    loop.advance(1000);
    EXPECT_EQ(z->StopSteps(1), 8) << "the new timer stopped at step 6, the old one ran its seven ticks";
    loop.advance(1000);
    EXPECT_EQ(z->StopSteps(1), 8);
    Settle();
    EXPECT_EQ(z->CounterText(1), "    400");
}

TEST_F(RaceZoneJackpot, TheZoneListRequestRollsBothCountersBackToTheLoginAmounts) {
    root->g_mMainInfo->mLogin2 = {{"jackpot_eqp", 1234567}, {"jackpot_eqp_tiny", 89}};
    Root()->ezUpdateJackpot(Notice("SLTEQ:COINTINY", 5));
    Root()->ezDoGetZoneList(false);
    Settle();
    EXPECT_EQ(Zone()->CounterText(1), "     89");
    EXPECT_EQ(Zone()->CounterText(2), "1234567");
    // A released controller's stop timer does nothing more.
    Zone()->JPAnime(55);
    const void* key = Root()->ezOwnerKey();
    root->removeChild(loader.get());
    Root()->DisposeUI("test");
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
}

}  // namespace
}  // namespace racetest
