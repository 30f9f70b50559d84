// What a broken or hostile gateway can still do at the race table on the real shell: lists far
// longer than the left panel keeps, and balances no amount can hold.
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

// A table information or exchange answer whose chips or coins no amount can hold leaves both as
// shown.
TEST_F(RaceHostileFrames, AnUnreadableBalanceKeepsTheShownOne) {
    auto t = Granted();
    Deliver({{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", 1234}, {"money", 56789},
              {"nickname", "rider"}, {"treat_tickets", 0}}});
    ASSERT_EQ(TextAt("playerPanel_mc.coin_txt"), "56,789");
    for (const rt::Json& bad : {rt::Json(1e300), rt::Json("NaN"), rt::Json("lots")}) {
        SCOPED_TRACE(bad.dump());
        root->lines.clear();
        Deliver({{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", bad}, {"money", bad},
                  {"nickname", "rider"}, {"treat_tickets", 0}},
                 {{"proto", "EQN2CLT_RSP_EXCHANGE_MONEY_PL"}, {"result", 1}, {"credit_money", bad},
                  {"money", bad}}});
        EXPECT_EQ(t->g_totalChip, 1234);
        EXPECT_EQ(t->g_coin, 56789);
        EXPECT_EQ(TextAt("playerPanel_mc.coin_txt"), "56,789");
        EXPECT_EQ(LinesWith("field \"credit_money\" is not a whole number"), 2u);
    }
}

}  // namespace
}  // namespace racetest
