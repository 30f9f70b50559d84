// The race table's settlement: the payout rows, the ticket line and the total, the win records,
// the new balances and the timed reveal on the manual clock, a leave in the middle of it, and the
// jackpot label.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <regex>

#include "runtime/anim/Owned.h"
#include "tests/modules/race/RaceRoundPackets.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

// Result builds the settlement packet that the cases deliver, mostly to a table already in its
// betting phase. One delivery fills the texts, records and balances at once, so those are checked
// straight away, while the visible reveal needs the manual clock moved on with Run. Row and Win
// read the resulting texts by their path in the design. Cases that need a certain race type or an
// earlier flag write it on the table before delivering.
rt::Json Result(rt::Json rows, rt::Json extra = rt::Json::object()) {
    // As the checks below read them, a row holds the item number, the stake, ten times the odds, a
    // flag that is 1 for a pair, the payout, a value left at 0 here, and the multiplier. The
    // default balance is too large for 32 bits, so a narrowed one would show.
    rt::Json p = {{"proto", "EQN2CLT_NTF_SHOW_RESULT_PL"}, {"bet_payoffs", std::move(rows)},
                  {"ticket_payoffs", ""}, {"bonus_type", 0}, {"bonus_money", 0},
                  {"newest_credit_money", 2000}, {"newest_money", 123456789012LL}};
    // Keys in extra are written last, so they replace the defaults.
    for (auto& [k, v] : extra.items()) p[k] = v;
    return p;
}

class RaceSettlement : public RaceRoundFixture {
public:
    // Rows count from 1 here, while the win list's fields in Win count from 0.
    std::string Row(int r, const std::string& part) {
        return TextAt("g_Account.account.row" + std::to_string(r) + "." + part);
    }
    std::string Win(int i, const char* part) {
        return TextAt("list_mc.winningList.WinningList_mc." + std::string(part) + std::to_string(i));
    }
};

TEST_F(RaceSettlement, AClassicRoundShowsItsRowsRecordsTheWinAndRevealsOnTheClock) {
    auto t = Betting();
    t->g_raceType = 2;  // as the race start sets it for a classic match
    // Hidden by hand, so that the first reveal step has something to bring back; otherwise its
    // "too early" check would fail.
    t->Show("betChip_mc.betFrame", false);
    ResetSounds();
    // The payouts add up to 350 + 625 + 20 = 995, the total expected in several places below.
    Deliver({Result({{3, 100, 35, 0, 350, 0, 2}, {12, 50, 125, 1, 625, 0, 2}, {36, 10, 20, 1, 20, 0, 3}})});
    EXPECT_EQ(t->g_getCoin, 995);
    EXPECT_EQ(LastSound(EQTableMain::bgm01_mc), "EQM05");
    struct RowCase {
        int row;
        const char *item, *odds, *stake, *payout, *mult;
    };
    // Odds arrive times ten and lose a zero fraction: 35 reads 3.5 and 20 reads 2. Pair numbers
    // follow the single horses: counting from 9 for 1-2, 12 is 1-5 and 36 is 7-8.
    for (const RowCase& c : {RowCase{1, "3", "3.5", "100", "350", "x2"}, RowCase{2, "1-5", "12.5", "50", "625", "x2"},
                             RowCase{3, "7-8", "2", "10", "20", nullptr}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Row(c.row, "win1"), c.item);
        EXPECT_EQ(Row(c.row, "odd1"), c.odds);
        EXPECT_EQ(Row(c.row, "betcoin1"), c.stake);
        EXPECT_EQ(Row(c.row, "getcoin1.getcoin1"), c.payout);
        // The classic multiplier shows on the first two rows only: a later row's has no field.
        EXPECT_EQ(Row(c.row, "odd1_1"), c.mult ? c.mult : "<none>");
    }
    EXPECT_EQ(TextAt("g_Account.account.getcoin9.getcoin1"), "0");
    EXPECT_EQ(TextAt("g_Account.account.getcoin10.getcoin1"), "995");
    ASSERT_EQ(t->g_winListNum, 1);
    const rt::Json& rec = t->g_winningListArr[0];
    // The time comes from a clock the test doesn't set, so only its form is checked: an hour from
    // 0 to 23 without a leading zero, then two minute digits.
    EXPECT_TRUE(std::regex_match(rec[0].get<std::string>(), std::regex("([1-9]|1[0-9]|2[0-3]|0):[0-5][0-9]")))
        << rec[0];
    EXPECT_EQ(rec[1], "3");
    // Row 3 is a pair as well, but the record holds the one from row 2.
    EXPECT_EQ(rec[2], "1-5");
    EXPECT_EQ(rec[3], "แมทซ์คลาสสิค");
    EXPECT_EQ(rec[4], 995);
    EXPECT_EQ(Win(0, "_rank"), "1-5");
    EXPECT_EQ(Win(0, "_money"), "995");
    EXPECT_EQ(TextAt("list_mc.winningList.WinningList_mc._special0.txt"), "แมทซ์คลาสสิค");
    EXPECT_EQ(TextAt("playerPanel_mc.coin_txt"), "123,456,789,012");
    EXPECT_EQ(t->g_totalChip, 2000);
    // The stakes in the packet's rows, 160 in all, are not taken off here.
    EXPECT_EQ(t->g_nowMoney, 995) << "nothing was staked this round";

    // The reveal, each step at its time and not before.
    struct Step {
        int64_t atMs;
        const char* what;
        std::function<bool()> done;
    };
    // Times count from the delivery, not from the step before. They must rise by more than 80 ms,
    // since each check ends 20 ms after its step and the next begins 60 ms before its own.
    const Step steps[] = {
        {500, "chip selector", [&] { return Visible("betChip_mc.betFrame"); }},
        {3000, "entrance", [&] { return Visible("g_Account.account") && LastSound(EQTableMain::bgm04_mc) == "EQE15"; }},
        {5000, "row 2", [&] { return LastSound(EQTableMain::bgm03_mc) == "EQE16"; }},
        {6500, "prize reveal", [&] { return FrameAt("g_Account") >= 14; }},
        {7500, "ticket line", [&] { return Visible("g_Account.account.getcoin9"); }},
        {9000, "total", [&] { return FrameAt("g_Account.account") >= 27; }},
        {9200, "win", [&] { return LastSound(EQTableMain::bgm06_mc) == "win"; }},
    };
    int64_t now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Stops 60 ms before the step, then goes 20 ms past it. For the step at 3000, now is 520,
        // so this runs 2420 ms to 2940 and the next Run reaches 3020.
        Run(s.atMs - 60 - now);
        EXPECT_FALSE(s.done()) << "too early";
        Run(80);
        now = s.atMs + 20;
        EXPECT_TRUE(s.done());
    }
    EXPECT_TRUE(Visible("g_Account.account.row2"));
    EXPECT_FALSE(Visible("g_Account.account.row3")) << "eight horses: rows past the second stay hidden";
    Run(2000);
    // Digits count from the right, so coin4 shows the 2 of 2000 and coin1 its last 0.
    EXPECT_EQ(FrameAt("playerPanel_mc.coin4"), 5) << "the counter rolled to 2000";
    EXPECT_EQ(FrameAt("playerPanel_mc.coin1"), 1);
}

TEST_F(RaceSettlement, ATicketAndAShareMakeARecordEachAndTheTotalHoldsThemAll) {
    auto t = Betting();
    // The total is 200 from the row, 5000 from the ticket and 300 from the share. The ticket's
    // eight numbers are joined into one text, 12345678.
    Deliver({Result({{1, 100, 20, 0, 200, 0, 0}},
                    {{"ticket_payoffs", rt::Json::array({rt::Json::array({0, 5000, {1, 2, 3, 4, 5, 6, 7, 8}})})},
                     {"bonus_type", 1}, {"bonus_money", 300}})});
    EXPECT_EQ(t->g_getCoin, 5500);
    EXPECT_EQ(TextAt("g_Account.account.getcoin10.getcoin1"), "5500");
    EXPECT_EQ(TextAt("g_Account.account.getcoin9.getcoin1"), "300") << "the share takes the ticket line";
    EXPECT_EQ(TextAt("g_Account.showJP_mc.jpTicket_mc.jp_txt"), "12345678");
    ASSERT_EQ(t->g_winListNum, 3);
    // The expected arrays leave out the time, so their index 0 is compared with index 1 of the
    // record.
    const rt::Json expected = rt::Json::array({rt::Json::array({"", "", "分紅", 300}),
                                               rt::Json::array({"", "", "JP", 5000}),
                                               rt::Json::array({"1", "", "", 200})});
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const rt::Json& r = t->g_winningListArr[i];
        EXPECT_EQ(r[1], expected[i][0]);
        EXPECT_EQ(r[2], expected[i][1]);
        EXPECT_EQ(r[3], expected[i][2]);
        EXPECT_EQ(r[4], expected[i][3]);
    }
    Run(7000);
    EXPECT_TRUE(Visible("g_Account.showJP_mc")) << "the ticket payoff shows at the prize reveal";
    EXPECT_TRUE(Visible("g_Account.bliss_mc"));
}

TEST_F(RaceSettlement, PayoutsSumToTheTopOfSixtyFourBitsNotRoundIt) {
    auto t = Betting();
    constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
    // Three payouts of the largest value must stop at that value. Wrapped addition would end at
    // kTop - 2, which is still positive, so a sign check on the total alone would not catch it.
    Deliver({Result({{1, 100, 20, 0, kTop, 0, 0}, {9, 100, 20, 0, kTop, 0, 0}},
                    {{"bonus_type", 1}, {"bonus_money", kTop}})});
    EXPECT_EQ(t->g_getCoin, kTop);
    EXPECT_EQ(TextAt("g_Account.account.getcoin10.getcoin1"), std::to_string(kTop));
    EXPECT_GT(t->g_nowMoney, 0);
    EXPECT_GE(t->g_absMoney, 0);
}

TEST_F(RaceSettlement, NoWinMakesNoRecordPlaysLoseAndHoldsTheChipsAtTheCountersTop) {
    auto t = Betting();
    // Set beforehand, so the check below shows that a settlement without a win clears it.
    t->g_getGold = true;
    Deliver({Result({{2, 100, 20, 0, 0, 0, 0}}, {{"newest_credit_money", 123456789}})});
    EXPECT_EQ(t->g_winListNum, 0);
    EXPECT_FALSE(t->g_getGold);
    EXPECT_EQ(TextAt("g_Account.account.getcoin10.getcoin1"), "0");
    // The packet's 123456789 has nine digits and the counter only eight places, so the value is
    // held at eight nines.
    EXPECT_EQ(t->g_totalChip, 99999999);
    Run(9300);
    EXPECT_EQ(LastSound(EQTableMain::bgm06_mc), "lose");
}

TEST_F(RaceSettlement, ANinthHorseRaceShowsAllEightRowsAndRecordsTheStarPair) {
    auto t = Betting();
    t->g_raceType = 1;
    rt::Json rows = rt::Json::array();
    // Item 4 comes first, followed by 10 to 17 flagged as pairs. Nine payouts of 20 make the 180
    // below, although only eight rows can be shown.
    for (int k = 0; k < 9; ++k) rows.push_back({k == 0 ? 4 : 9 + k, 10, 20, k ? 1 : 0, 20, 0, 0});
    Deliver({Result(rows)});
    EXPECT_EQ(t->g_getCoin, 180) << "a ninth row counts, unshown";
    EXPECT_TRUE(t->g_getGold);
    EXPECT_EQ(t->g_winningListArr[0][2], "＊-4");
    Run(5600);
    for (int r = 1; r <= 8; ++r) EXPECT_TRUE(Visible("g_Account.account.row" + std::to_string(r))) << r;
}

TEST_F(RaceSettlement, TheWinListKeepsFiftyAndALeaveMidRevealLeavesNothingToRun) {
    auto t = Betting();
    rt::Json recs = rt::Json::array();
    // Each record's amount is its index, so the amounts tell later which record went.
    for (int i = 0; i < 50; ++i) recs.push_back({"1:00", "1", "1-2", "", i});
    Deliver({{{"proto", "EQN2CLT_NTF_PRIZE_REC_PL"}, {"prize_recs", recs}}});
    Deliver({Result({{5, 10, 20, 0, 40, 0, 0}})});
    ASSERT_EQ(t->g_winningListArr.size(), 50u) << "the oldest dropped";
    EXPECT_EQ(t->g_winningListArr[0][4], 40);
    // The new record went in at the front and moved the others down one: index 49 now holds amount
    // 48, and the one with 49 is gone.
    EXPECT_EQ(t->g_winningListArr[49][4], 48);
    // Taken before the leave, as the key is needed to count what is still owned once the table is
    // gone.
    const void* key = Module()->ezOwnerKey();
    // Falls between the entrance at 3000 and row 2 at 5000, so later steps are still waiting when
    // the player leaves.
    Run(4000);
    Tap("backHome_btn");
    Tap("backPanel_mc.gameOut_btn");
    Tap("g_Message.ok");
    EXPECT_EQ(Table(), nullptr);
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    // t still holds the table object, so its frame can be read after the leave. The 8000 ms that
    // follow reach 12000, past the last step at 9200.
    const int32_t frame = t->g_Account->currentFrame();
    Run(8000);
    EXPECT_EQ(t->g_Account->currentFrame(), frame) << "no step of the reveal ran after the leave";
}

TEST_F(RaceSettlement, ASettlementBeforeTheFirstBettingIsDropped) {
    auto t = Granted();
    // A marker value: an accepted packet would replace it with the default 2000.
    t->g_totalChip = 700;
    Deliver({Result({{1, 100, 20, 0, 200, 0, 0}})});
    EXPECT_EQ(t->g_totalChip, 700);
    EXPECT_EQ(t->g_winListNum, 0);
    EXPECT_FALSE(t->g_Account->visible());
}

TEST_F(RaceSettlement, TheJackpotLabelGroupsTheDigitsOfANumberOrADigitText) {
    auto t = Granted();
    struct Case {
        rt::Json pool;
        const char* shown;
    };
    // The order matters: the last two rows expect the label left by 999, since a text with a
    // letter and a missing value both leave it alone.
    for (const Case& c : {Case{1000, "JP 1,000"}, Case{"100000", "JP 100,000"}, Case{999, "JP 999"},
                          Case{"12a", "JP 999"}, Case{nullptr, "JP 999"}}) {
        SCOPED_TRACE(c.pool.dump());
        rt::Json p = {{"proto", "EQN2CLT_NTF_JACKPOT_WATERLINE_PL"}};
        // The null row sends the packet without the key, not with a null in it.
        if (!c.pool.is_null()) p["jackpot_waterline"] = c.pool;
        Deliver({p});
        EXPECT_EQ(TextAt("jackpot_mc.jackpot_txt"), c.shown);
    }
}

}  // namespace
}  // namespace racetest
