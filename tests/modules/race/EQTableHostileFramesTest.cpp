// What a broken or hostile gateway can still do at the race table on the real shell: lists far
// longer than the left panel keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/modules/race/RaceRoundPackets.h"

namespace racetest {
namespace {

class RaceHostileFrames : public RaceRoundFixture {
protected:
    size_t LinesWith(const std::string& part) const {
        return static_cast<size_t>(std::count_if(root->lines.begin(), root->lines.end(),
                                                 [&](const std::string& l) {
                                                     return l.find(part) != std::string::npos;
                                                 }));
    }
};

// A race history and a win list of 20,000 records keep the 30 and 50 the panel shows, with one
// line for each list cut short.
TEST_F(RaceHostileFrames, ListsLongerThanThePanelKeepOnlyItsRows) {
    auto t = Betting();
    rt::Json races = rt::Json::array(), recs = rt::Json::array();
    for (int i = 0; i < 20000; ++i) {
        races.push_back(rt::Json::array({1, 2, 0, 0, 0, 35, {5, 125, 35, 10, 20, 30, 40}}));
        recs.push_back({"9:00", "3", "3-4", "JP", 100});
    }
    Deliver({{{"proto", "EQN2CLT_NTF_EVENT_RECORD_PL"}, {"record_count", 20000}, {"records", races}},
             {{"proto", "EQN2CLT_NTF_PRIZE_REC_PL"}, {"prize_recs", recs}}});
    EXPECT_EQ(t->g_listArr.size(), 30u);
    EXPECT_EQ(t->g_winningListArr.size(), 50u);
    EXPECT_EQ(t->g_winListNum, 50);
    EXPECT_EQ(LinesWith("list \"records\" has 20000 entries"), 1u);
    EXPECT_EQ(LinesWith("list \"prize_recs\" has 20000 entries"), 1u);
}

}  // namespace
}  // namespace racetest
