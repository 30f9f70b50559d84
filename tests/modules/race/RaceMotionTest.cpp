// The runners' motion on the loop's 0.02 s steps: the segment factor chosen by the position at a
// step's start, the one-step turn exit, the finish and replay-freeze rules of both race kinds, the
// gallop pause, and the ranking's exchange sort with its ties.
#include <gtest/gtest.h>

#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/table/MobileGame/GameData/horseObj_low_M.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;
using modules::race::horseObj_low_M;

constexpr double kDt = 0.02;

class RaceMotion : public ::testing::Test {
public:
    void SetUp() override { table = std::make_shared<EQTableMain>(); }
    // A model on lane `lane` at `x` in `state`, with distinct factors so that each segment shows.
    std::shared_ptr<horseObj_low_M> Model(int32_t lane, double x, int32_t state, int32_t gold = 0) {
        auto m = std::make_shared<horseObj_low_M>();
        m->setMyHorse(nullptr, table.get());
        m->setRunRace(lane);
        m->setXY(x, 380 - 40 * lane);
        m->setState(state);
        m->setGold(gold);
        m->setBurst1(1.1);
        m->setBurst2(1.2);
        m->setBurst3(1.3);
        m->setTurnAcc(0.9);
        m->setStamina1(1.4);
        m->setStamina2(1.5);
        m->setStamina3(1.6);
        m->setSPTime(500);
        return m;
    }
    std::shared_ptr<EQTableMain> table;
};

TEST_F(RaceMotion, TheSegmentOfAStepIsTheOneItStartsInAndItsFactorAppliesToTheWholeStep) {
    struct Case {
        int32_t state;
        double x;
        double advance;  // px, at 500 px/s
        int32_t next;
    };
    const Case cases[] = {
        {1, 1499, 11, 1}, {1, 1500, 12, 1}, {1, 3499.5, 12, 1}, {1, 3500, 13, 1},
        {1, 5200, 13, 1},  // exactly at the turn: still the third burst, still the straight
        {1, 5200.5, 13, 3},  // beyond it: the third burst for this step, the turn from the next
        {3, 8199, 9, 3}, {3, 8200, 9, 4}, {4, 8209, 9, 5},  // the turn exit lasts one step
        {5, 9700, 14, 5}, {5, 9701, 15, 5}, {5, 11700, 15, 5}, {5, 11701, 16, 5}, {6, 13000, 16, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " at " << c.x);
        auto m = Model(0, c.x, c.state);
        m->DoLoop(kDt);
        EXPECT_NEAR(m->getX() - c.x, c.advance, 1e-9);
        EXPECT_EQ(m->getState(), c.next);
    }
}

TEST_F(RaceMotion, AWaitingHorseStartsOnTheRaceLegsFirstStepAndMovesFromTheNext) {
    auto m = Model(2, 330, 0);
    m->m_destination = m->m_destination2 = true;
    table->g_GameStatus = 6;
    m->DoLoop(kDt);
    EXPECT_EQ(m->getState(), 0);
    table->g_GameStatus = 0;
    m->DoLoop(kDt);
    EXPECT_EQ(m->getState(), 1);
    EXPECT_DOUBLE_EQ(m->getX(), 330) << "the start does not move";
    EXPECT_FALSE(m->getDestination());
    EXPECT_FALSE(m->getDestination2());
    m->DoLoop(kDt);
    EXPECT_NEAR(m->getX(), 341, 1e-9);
    // A frozen table stops time: nothing moves.
    table->g_bFreeze = true;
    m->DoLoop(kDt);
    EXPECT_NEAR(m->getX(), 341, 1e-9);
}

TEST_F(RaceMotion, TheFinishRulesOfANormalAndANinthHorseRace) {
    struct Case {
        const char* what;
        int32_t lane, order, gold;
        bool tableFlag, first, second;
        int32_t state;
    };
    const Case cases[] = {
        {"normal leader", 3, 0, 0, true, true, false, 6},
        {"normal second", 1, 1, 0, false, false, false, 6},
        {"normal third", 5, 2, 0, false, false, true, 6},
        {"ninth-race leader of the eight", 0, 0, 9, true, true, false, 6},
        {"ninth-race second of the eight", 4, 1, 9, true, true, true, 6},
        {"the ninth horse keeps running", 8, 0, 9, true, true, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table->destination = false;
        auto m = Model(c.lane, 12715, 5, c.gold);
        m->setOrder(c.order);
        m->DoLoop(kDt);
        EXPECT_EQ(table->destination, c.tableFlag);
        EXPECT_EQ(m->getDestination(), c.first);
        EXPECT_EQ(m->getDestination2(), c.second);
        EXPECT_EQ(m->getState(), c.state);
    }
    // Past the replay mark only the leader raises it, and only once.
    for (const auto& [order, before, after] : {std::tuple{1, 0, 0}, {0, 0, 1}, {0, 2, 2}}) {
        table->g_Action = before;
        auto m = Model(0, 12330, 5);
        m->setOrder(order);
        m->DoLoop(kDt);
        EXPECT_EQ(table->g_Action, after) << "order " << order << " mark " << before;
    }
    // The ninth horse that never reaches the run-out stops at the hard limit.
    auto far = Model(8, 149995, 5, 9);
    far->DoLoop(kDt);
    EXPECT_EQ(far->getState(), 6);
}

TEST_F(RaceMotion, TheReplayRunsAThirdAsFastFromItsSnapshotAndOnlyThePlacedHorsesFreezeIt) {
    auto m = Model(0, 12400, 5);
    m->SaveForReplay();
    m->setXY(13100, 0);
    m->setStamina3(9);
    m->Replay();
    EXPECT_EQ(m->getState(), 8);
    EXPECT_DOUBLE_EQ(m->getX(), 12400);
    EXPECT_DOUBLE_EQ(m->getY(), 380);
    m->DoLoop(kDt);
    EXPECT_NEAR(m->getX(), 12400 + kDt * 1.6 * 166.6, 1e-9) << "S3 of the snapshot at 166.6 px/s";

    struct Case {
        const char* what;
        int32_t lane, order, gold;
        bool freezes;
    };
    const Case cases[] = {{"normal first", 2, 0, 0, true},   {"normal second", 6, 1, 0, true},
                          {"normal third", 1, 2, 0, false},  {"ninth horse", 8, 0, 9, true},
                          {"ninth-race leader", 0, 0, 9, true}, {"ninth-race second", 3, 1, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table->g_bFreeze = false;
        auto h = Model(c.lane, 12720, 8, c.gold);
        h->setOrder(c.order);
        h->DoLoop(kDt);
        EXPECT_EQ(table->g_bFreeze, c.freezes);
        EXPECT_EQ(h->getState(), 6) << "the crossing is checked once";
    }
}

TEST_F(RaceMotion, AFreezePausesTheGallopOnceAndOnlyItsOwnPauseIsResumed) {
    auto sprite = std::make_shared<modules::race::bitmapPlay>(std::make_shared<rt::MovieClip>(), 1, true,
                                                              std::make_shared<rt::SeededRandom>(3));
    auto m = Model(0, 5000, 1);
    m->setMyHorse(sprite, table.get());
    m->playFrame();
    EXPECT_FALSE(m->m_bStopFrame) << "nothing to resume";
    sprite->run();
    m->stopFrame();
    EXPECT_FALSE(sprite->horseGo);
    sprite->horseGo = true;  // a second pause must not touch the sprite again
    m->stopFrame();
    EXPECT_TRUE(sprite->horseGo);
    sprite->horseGo = false;
    m->playFrame();
    EXPECT_TRUE(sprite->horseGo);
    EXPECT_FALSE(m->m_bStopFrame);
    // The sprite follows the camera; its row stays.
    table->g_ViewX = 4800;
    m->updatePos();
    EXPECT_DOUBLE_EQ(sprite->x(), 200);
}

TEST_F(RaceMotion, TheRankingExchangesOnlyForAGreaterKeySoTiesAreNotKeptInLaneOrder) {
    for (int32_t lane = 0; lane < 8; ++lane) table->g_ObjArray.push_back(Model(lane, 330, 1));
    table->SortHorseRank();
    EXPECT_EQ(table->rank1, 1);
    EXPECT_EQ(table->rank2, 2);
    for (int32_t lane = 0; lane < 8; ++lane) EXPECT_EQ(table->g_ObjArray[size_t(lane)]->getOrder(), lane);

    // Keys 1, 1, 2 on lanes 0, 1, 2: the exchange puts lane 2 first and leaves lane 1 ahead of lane 0.
    for (int32_t lane = 0; lane < 8; ++lane) table->g_ObjArray[size_t(lane)]->setXY(lane < 2 ? 1 : lane == 2 ? 2 : 0, 0);
    table->SortHorseRank();
    EXPECT_EQ(table->g_ObjArray[2]->getOrder(), 0);
    EXPECT_EQ(table->g_ObjArray[1]->getOrder(), 1);
    EXPECT_EQ(table->g_ObjArray[0]->getOrder(), 2);
    EXPECT_EQ(table->rank1, 3);
    EXPECT_EQ(table->rank2, 2);

    // Less than a pixel apart still ranks; a frozen ranking keeps the leaders' numbers only.
    table->g_ObjArray[7]->setXY(2.0001, 0);
    table->g_stop = true;
    table->SortHorseRank();
    EXPECT_EQ(table->g_ObjArray[7]->getOrder(), 0);
    EXPECT_EQ(table->rank1, 3);
    table->g_stop = false;
    table->SortHorseRank();
    EXPECT_EQ(table->rank1, 8);
    EXPECT_EQ(table->rank2, 3);
    // The ninth horse is never ranked.
    auto ninth = Model(8, 99999, 5, 9);
    table->g_ObjArray.push_back(ninth);
    table->SortHorseRank();
    EXPECT_EQ(ninth->getOrder(), 0);
    EXPECT_EQ(table->rank1, 8);
}

}  // namespace
}  // namespace racetest
