// The rolling counters on the manual clock: which places spin for a change and when each stops,
// the separators, the skipped repeat, the 64-bit comparison and the nine-digit value, the
// guild-war member that always starts over, the stops cancelled with the module, and the touch
// the table's counter takes as a whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "modules/poker/table/TXHInGJPUI.h"
#include "modules/poker/zone/TXHZBonusUI.h"
#include "runtime/anim/Owned.h"
#include "tests/modules/poker/PanelFixture.h"
#include "tests/runtime/package/PackageFixture.h"

namespace pokertest {
namespace {

using modules::poker::RollingCounter;
using modules::poker::TXHInGJPUI;
using modules::poker::TXHZBonusUI;

// The counter as a player reads it, highest place first: a digit, "~" for a place that spins,
// nothing for a blank place, and "," where a separator shows.
std::string Shown(const rt::DisplayObjectContainer& c) {
    std::string out;
    for (int k = 7; k >= 0; --k) {
        auto spin = c.childAs<rt::MovieClip>("NumA" + std::to_string(k) + "_mc");
        auto face = c.childAs<rt::MovieClip>("Num" + std::to_string(k) + "_mc");
        // A missing clip ends the reading with text that names the place, so the comparison fails
        // with a clue instead of a null access.
        if (!spin || !face) return "<no place " + std::to_string(k) + ">";
        const std::string label = face->currentFrameLabel();
        // The spin clip rests on frame 1, so any later frame means a spin. It is asked first
        // because a spinning place reads as ~ whatever its digit clip holds.
        if (spin->currentFrame() >= 2) {
            out += "~";
        } else if (label.size() == 2 && label[0] == 'n') {
            out += label[1];
        } else if (face->currentFrame() != 1) {
            // A digit clip that has left frame 1 without a label such as n3 reads as ?, so a wrong
            // frame cannot pass for a blank place.
            out += "?";
        }
        // Point1 follows the millions and Point0 the thousands, which turns 3865172 into
        // 3,865,172. A point that shows is added even after blank places, so a stray separator
        // fails the comparison.
        const int point = k == 6 ? 1 : k == 3 ? 0 : -1;
        if (point >= 0) {
            auto p = c.childAs<rt::MovieClip>("Point" + std::to_string(point) + "_mc");
            if (p && p->currentFrameLabel() == "np") out += ",";
        }
    }
    return out;
}

struct CounterTest : PanelFixture {
    std::shared_ptr<TXHInGJPUI> jp = Make<TXHInGJPUI>("TXHInGJPUI");
    // By name, as the controller feeds it.
    void Run(int64_t iValue, bool bAnimate) {
        jp->callMethod("InGameRunBonusAnime", {rt::Value(iValue), rt::Value(bAnimate)});
    }
};

// The stops run from the highest spinning place down, the first after 1000 ms and each next one
// 200 ms later. Seven places therefore end at 1000 + 6 * 200 = 2200 ms and eight at 2400. Some
// cases look one ms before a stop to pin its exact moment.
TEST_F(CounterTest, ChangedPlacesSpinAndStopHighestFirst) {
    // Its low 32 bits are zero, so k2e32 + 5 cut to 32 bits equals 5 and would look like a repeat
    // of the value before.
    constexpr int64_t k2e32 = 4294967296LL;
    const struct Case {
        const char* name;
        std::vector<int64_t> before;  // shown without animation first
        int64_t value;
        bool animate;
        std::vector<std::pair<int, const char*>> at;  // ms after the call, what shows
    } cases[] = {
        {"the first value spins all its places",
         {},
         3865172,
         true,
         {{0, "~,~~~,~~~"},
          {999, "~,~~~,~~~"},
          {1000, "3,~~~,~~~"},
          {1200, "3,8~~,~~~"},
          {2199, "3,865,17~"},
          {2200, "3,865,172"}}},
        {"33 up with the hundreds changing spins three places",
         {3865172},
         3865205,
         true,
         {{0, "3,865,~~~"},
          {1000, "3,865,2~~"},
          {1200, "3,865,20~"},
          {1399, "3,865,20~"},
          {1400, "3,865,205"}}},
        {"a value with fewer digits than the difference spins all of its own",
         {52817649},
         3000000,
         true,
         {{0, "~,~~~,~~~"}, {1000, "3,~~~,~~~"}, {2199, "3,000,00~"}, {2200, "3,000,000"}}},
        {"999 to 1,000 spins the ones and tens; the rest shows at once",
         {999},
         1000,
         true,
         {{0, "1,0~~"}, {1000, "1,00~"}, {1200, "1,000"}}},
        {"the same value again changes nothing", {3865172}, 3865172, true, {{0, "3,865,172"}}},
        {"0 blanks the counter and its separators", {3865172}, 0, true, {{0, ""}, {3000, ""}}},
        {"after 0 the next value spins all its places",
         {3865172, 0},
         42,
         true,
         {{0, "~~"}, {1000, "4~"}, {1200, "42"}}},
        {"2^32 + 5 after 5 is a change, and nine digits show the largest eight",
         {5},
         k2e32 + 5,
         true,
         {{0, "~~,~~~,~~~"}, {2399, "99,999,99~"}, {2400, "99,999,999"}}},
        {"a nine-digit value without animation", {}, 352817649, false, {{0, "99,999,999"}}},
        {"without animation every digit shows at once", {7}, 3865205, false, {{0, "3,865,205"}}},
        {"three digits show no separator", {}, 123, false, {{0, "123"}}},
        {"four to six digits show the first separator", {}, 123456, false, {{0, "123,456"}}},
        {"seven digits show both", {}, 1234567, false, {{0, "1,234,567"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one counter, so 0 without animation clears the digits and the remembered
        // value; the next non-zero value then counts as a first one.
        Run(0, false);
        for (int64_t v : c.before) Run(v, false);
        Run(c.value, c.animate);
        int now = 0;
        for (const auto& [ms, text] : c.at) {
            loop.advance(ms - now);
            now = ms;
            EXPECT_EQ(Shown(*jp), text) << "at " << ms << " ms";
        }
        // This outlasts the longest run of 2400 ms, so no stop reaches into the next case. The
        // remembered value is the full one: 352817649 stays whole though the places show
        // 99,999,999.
        loop.advance(3000);
        EXPECT_EQ(jp->PrevBonusData(), c.value);
    }
}

TEST_F(CounterTest, SpinsStartOnADrawnPictureAndANewValueStartsOver) {
    for (const auto& [draw, picture] : {std::pair{0.0, 2}, {0.999, 5}}) {
        // The copy in d is needed because a lambda cannot capture a structured binding by name
        // before C++20, and the function stays in the counter after this pass of the loop.
        jp->g_mCounter.fnRandom = [d = draw] { return d; };
        Run(0, false);
        Run(70, true);
        EXPECT_EQ(Clip(*jp, "NumA0_mc")->currentFrame(), picture);
        EXPECT_TRUE(Clip(*jp, "NumA0_mc")->isPlaying());
        EXPECT_EQ(Clip(*jp, "NumA2_mc")->currentFrame(), 1) << "places beyond the value stay idle";
    }
    // A value during a spin cancels the pending stops and spins from a reset.
    Run(3865172, false);
    Run(3865205, true);
    loop.advance(500);
    // This comes 500 ms into the spin. The hundreds are 2 before and after, so they do not spin,
    // and the new stops are due 1000 and 1200 ms from here.
    Run(3865299, true);  // 94 up: two places
    loop.advance(500);
    EXPECT_EQ(Shown(*jp), "3,865,2~~") << "the earlier stop of the hundreds does not come";
    loop.advance(500);
    EXPECT_EQ(Shown(*jp), "3,865,29~");
    loop.advance(200);
    EXPECT_EQ(Shown(*jp), "3,865,299");
    // The digits are kept ones first, so 3865299 is stored as 9925683 and the index of a digit is
    // its place.
    EXPECT_EQ(jp->getProperty("g_sBonusData").toString(), "9925683");
    EXPECT_EQ(jp->getProperty("g_iPrevBonusData").toInt(), 3865299);
}

TEST_F(CounterTest, TheModulesReleaseCancelsTheStopsAndLeavingBlanksIt) {
    Run(3865172, true);
    EXPECT_EQ(rt::countOwned(&owner).delayedCalls, 7u)
        << "one stop per spinning place, the module's";
    rt::killOwned(&owner);
    loop.advance(3000);
    // Cancelling drops the seven stops but leaves the spin clips on their frames, so the counter
    // goes on reading as spinning.
    EXPECT_EQ(Shown(*jp), "~,~~~,~~~") << "no stop ran after the release";
    // Off the display the counter is blank and keeps its value: back on, 3 up spins one place.
    Run(3865175, false);
    shell->removeChild(jp.get());
    EXPECT_EQ(Shown(*jp), "");
    shell->addChild(jp);
    // From 3865175 the difference is 3 and the tens stay 7, so one place spins. Had leaving the
    // display cleared the value, all seven would.
    Run(3865178, true);
    EXPECT_EQ(Shown(*jp), "3,865,17~");
}

TEST_F(CounterTest, ATouchAnywhereOnTheTableCounterIsTheCounters) {
    jp->setX(100);
    jp->setY(50);
    Run(3865172, false);
    std::vector<rt::EventDispatcher*> targets;
    jp->addEventListener("click",
                         rt::Listener([&](rt::Event& e) { targets.push_back(e.target()); }));
    auto digit = Clip(*jp, "Num3_mc");
    auto light = Clip(*jp, "shing2_mc");
    light->gotoAndStop(2);                                    // a lit seat light
    // A stage point is the counter's offset of 100, 50 plus the child's position plus a few pixels
    // into the child. Each click must arrive once, with the counter itself as target and not the
    // clip under it.
    stage->click(100 + digit->x() + 5, 50 + digit->y() + 9);  // on a digit
    stage->click(100 + light->x() + 4, 50 + light->y() + 4);  // on a seat light
    stage->click(100 + 2, 50 + 2);                            // on the background
    ASSERT_EQ(targets.size(), 3u);
    for (auto* t : targets) EXPECT_EQ(t, jp.get());
}

// The count is the number of digits in the difference, plus one when the place above them changes
// too, and at most eight. From 19 to 20 the difference is 1 and the tens change, giving 2. From
// 999 to 1000 it is also 2, as only the next place is looked at.
TEST(RollingCounter, SpinCountsComeFromTheDifferenceAndTheNextPlace) {
    const struct {
        int64_t last, value;
        int32_t r;
    } cases[] = {
        {0, 3865172, 7},
        {3865172, 3865205, 3},
        {52817649, 3000000, 8},
        {999, 1000, 2},
        {5, 4294967301LL, 8},
        {10, 11, 1},
        {19, 20, 2},
        {100, 200, 3},
        {-5, 5, 2},
        {INT64_MIN, INT64_MAX, 8},
        {INT64_MAX, INT64_MAX - 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RollingCounter::SpinCount(c.last, c.value), c.r) << c.last << " -> " << c.value;
    EXPECT_EQ(RollingCounter::ShownDigits(1000), "0001");
    EXPECT_EQ(RollingCounter::ShownDigits(100000000), "99999999");
    EXPECT_EQ(RollingCounter::ShownDigits(INT64_MAX), "99999999");
}

// The guild-war counter over the same places, as the guild-war screen's clip holds them.
struct GuildCounterTest : PanelFixture {
    // Puts a cut-down counter into a package of its own. The clip is made at the end of the body
    // because a member initializer, as CounterTest uses for jp, would run before the package is in
    // the domain.
    GuildCounterTest() {
        std::ifstream in(std::string(CASINO_SOURCE_DIR) + "/assets/packages/TableMain.json");
        std::stringstream text;
        text << in.rdbuf();
        const rt::Json table = rt::Json::parse(text.str());
        rt::Json symbols = rt::Json::object();
        rt::Json counter{{"frames", 1},
                         {"graphics", table["symbols"]["TXHInGJPUI"]["graphics"]},
                         {"children", rt::Json::array()}};
        for (const rt::Json& child : table["symbols"]["TXHInGJPUI"]["children"]) {
            const std::string name = child.value("name", "");
            // The prefix Num takes in both the digit clips and the NumA spin clips. Other
            // children, such as the seat lights, and children without a name are left out.
            if (name.rfind("Num", 0) == 0 || name.rfind("Point", 0) == 0)
                counter["children"].push_back(child);
        }
        symbols["TXHZBonusUI"] = counter;
        for (const char* s : {"TXHGJPNum", "TXHGJPSpin", "TXHGJPPoint"})
            symbols[s] = table["symbols"][s];
        domain->addPackage(rt::PackageReader::readPacked(
            testpkg::pack(rt::Json{{"package", "GuildWar"}, {"symbols", symbols}}.dump())));
        bonus = Make<TXHZBonusUI>("TXHZBonusUI");
    }
    std::shared_ptr<TXHZBonusUI> bonus;
};

// This counter starts from zero for each value, so going from 3865172 to 3865173 spins seven
// places where SpinCount would give 1. All seven have stopped at 2200 ms, hence the advances.
TEST_F(GuildCounterTest, EveryValueStartsOverAndSpinsAllItsPlaces) {
    bonus->g_mCounter.fnRandom = [] { return 0.999; };
    bonus->RunBonusAnime(3865172, true);
    EXPECT_EQ(Clip(*bonus, "NumA6_mc")->currentFrame(), 9) << "its spins start on 2 to 9";
    loop.advance(2200);
    EXPECT_EQ(Shown(*bonus), "3,865,172");
    // The same value spins again, and a change of one spins every place.
    bonus->RunBonusAnime(3865172, true);
    EXPECT_EQ(Shown(*bonus), "~,~~~,~~~");
    loop.advance(2200);
    bonus->RunBonusAnime(3865173, true);
    EXPECT_EQ(Shown(*bonus), "~,~~~,~~~");
    loop.advance(2200);
    EXPECT_EQ(Shown(*bonus), "3,865,173");
    bonus->RunBonusAnime(4294967301LL, false);
    EXPECT_EQ(Shown(*bonus), "99,999,999");
    // It takes no touches.
    std::vector<rt::EventDispatcher*> targets;
    bonus->addEventListener("click",
                            rt::Listener([&](rt::Event& e) { targets.push_back(e.target()); }));
    stage->click(20, 20);
    EXPECT_TRUE(targets.empty());
}

}  // namespace
}  // namespace pokertest
