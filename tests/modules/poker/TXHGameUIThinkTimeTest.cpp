// The think-time ring's controller side on the real shell: the own turn's vibration and sound
// only at show index 0 while seated, the ring's start and stop in the view, a stop that also
// cancels a start still waiting, and the abnormal-action tip at the ring's end.
#include <gtest/gtest.h>

#include "runtime/anim/Tween.h"
#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGameUI;

// Drives the table controller directly and reads the outcome from two records, the view's calls
// and the mixer's plays, plus a vibration list filled by a hook on the root. At() builds a fresh
// table with those records emptied, a case makes its one call and counts what was recorded, and
// Leave() takes the table down so the next row starts clean.
class TableThinkTime : public SeatFixture {
protected:
    // Seat 4 is taken either way: by the player when seated, otherwise by player 44 while the
    // player stands, so only the seating differs between the two.
    std::shared_ptr<TXHGameUI> At(bool bSeated, const std::string& sStatus = "SIT_PLAYING") {
        auto t = Entered();
        const rt::Json me = Player(4, kMe, 1000, 500, sStatus);
        Apply(Info(Config("txhpoker", 100, 200, 2000), bSeated ? me : Standing(1000),
                   bSeated ? rt::Json::array({me}) : rt::Json::array({Player(4, 44)})));
        // The hook captures this fixture, which is why Leave() removes it from the root before
        // going back to the lobby.
        root->setDynamicMethod("DoVibration", [this](const rt::Args& a) {
            vibrations.push_back(a.at(0).toInt());
            return rt::Value();
        });
        // Entering and applying the table info may leave records of their own; clearing them last
        // lets the cases expect exact counts.
        ViewCalls().clear();
        mixer.clearRecords();
        vibrations.clear();
        return t;
    }
    size_t Played(const std::string& sound) const {
        size_t n = 0;
        for (const auto& r : mixer.records())
            n += r.what == rt::MixRecord::What::Play && r.sound == sound;
        return n;
    }
    void Leave() {
        root->removeDynamicMember("DoVibration");
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
    std::vector<int64_t> vibrations;
};

TEST_F(TableThinkTime, TheOwnTurnVibratesAndTicksOnlyAtShowIndexZeroWhileSeated) {
    struct Case {
        bool bSeated;
        bool bShow;
        int32_t iShowIndex;
        bool bShake;
        size_t iVibrations, iSounds;
    };
    // The second row turns only the shake setting off: the vibration goes but the sound still
    // plays, so the setting does not mute the turn.
    const Case cases[] = {{true, true, 0, true, 1, 1},   {true, true, 0, false, 0, 1},
                          {true, true, 3, true, 0, 0},   {false, true, 0, true, 0, 0},
                          {true, false, 0, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bSeated << " " << c.bShow << " " << c.iShowIndex
                                        << " " << c.bShake);
        auto t = At(c.bSeated);
        t->g_mTXHParam->bShakeEff = c.bShake;
        t->SetPlayerThinkTime(c.bShow, c.iShowIndex);
        EXPECT_EQ(vibrations.size(), c.iVibrations);
        if (!vibrations.empty()) {
            EXPECT_EQ(vibrations[0], 500);
        }
        EXPECT_EQ(Played("TXH_SE_Action16"), c.iSounds);
        const auto ring = Calls("DNGameUI_mc.SetTimerLight");
        // The view is told exactly once in every row, including the hidden ring and the player who
        // is not seated.
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_EQ(ring[0].args.at(0).toBool(), c.bShow);
        EXPECT_EQ(ring[0].args.at(1).toInt(), 15) << "the table's think time";
        EXPECT_EQ(ring[0].args.at(2).toInt(), c.iShowIndex);
        EXPECT_FALSE(ring[0].args.at(3).toBool());
        Leave();
    }
}

TEST_F(TableThinkTime, AStopCancelsAStartStillWaitingForItsDelay) {
    for (bool bStop : {false, true}) {
        SCOPED_TRACE(bStop);
        auto t = At(true);
        // A turn's start, as the betting schedules it: 0.3 s later, keyed to the operation.
        TXHGameUI* table = t.get();
        // The key pairs this table with SetPlayerThinkTime; the stop has to find the waiting call
        // by it.
        rt::Tween::delayedCall(
            0.3, [table] { table->SetPlayerThinkTime(true, 2); },
            rt::CallKey::member(table, &TXHGameUI::SetPlayerThinkTime), Module()->ezOwnerKey());
        if (bStop) t->SetPlayerThinkTime(false);
        // 500 ms runs past the 0.3 s delay, so a start that was not cancelled would have fired by
        // now.
        loop.advance(500);
        size_t starts = 0;
        // The stop also reaches SetTimerLight, with false first, so only calls with true count as
        // starts.
        for (const ViewCall& v : Calls("DNGameUI_mc.SetTimerLight")) starts += v.args.at(0).toBool();
        // The run without a stop must give 1, which proves the delayed start really fires and the
        // 0 is due to the stop.
        EXPECT_EQ(starts, bStop ? 0u : 1u);
        Leave();
    }
}

TEST_F(TableThinkTime, TheRingsEndShowsTheTipOnlyOnTheSeatedPlayersOwnSeat) {
    struct Case {
        bool bSeated;
        const char* sStatus;
        int64_t iIndex;
        bool bTip;
    };
    // Each later row changes one condition of the first: the status, the seating or the index.
    const Case cases[] = {{true, "SIT_PLAYING", 0, true},
                          {true, "SIT_WATCHING", 0, false},
                          {false, "SIT_PLAYING", 0, false},
                          {true, "SIT_PLAYING", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bSeated << " " << c.sStatus << " " << c.iIndex);
        auto t = At(c.bSeated, c.sStatus);
        t->PlayerThinkTimeFinish({{"mExtendInfo", {{"iIndex", c.iIndex}}}, {"iLeftTime", -0.01}});
        const auto tip = Calls("DNGameUI_mc.SetMyAbnormalActionTip");
        ASSERT_EQ(tip.size(), c.bTip ? 1u : 0u);
        if (c.bTip) {
            EXPECT_TRUE(tip[0].args.at(0).toBool());
            EXPECT_EQ(tip[0].args.at(1).toInt(), 0);
        }
        const auto ring = Calls("DNGameUI_mc.SetTimerLight");
        // The ring is hidden in all four rows, whether or not the tip shows.
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_FALSE(ring[0].args.at(0).toBool()) << "the ring is hidden";
        Leave();
    }
}

}  // namespace
}  // namespace pokertest
