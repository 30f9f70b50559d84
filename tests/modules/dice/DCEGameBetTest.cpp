// Betting at the dice table against the test gateway on the manual clock: the tap rules, the
// batches a countdown tick sends against the immediate sends of the last seconds, the echo
// reconciliation, the echo watch's sync query, the late-bet notice, the chip stacks, the chip
// levels and the grey look of a locked panel and of chips with nothing to bet. Taps go through
// the stage onto the bet panel's blocks.
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGameUI;

// The round every test bets in. StartBet, the echoes and the sent bets must carry the same number;
// kHand + 1 and kHand - 1 serve as other rounds.
constexpr int64_t kHand = 501;

// Brings the table into an open betting window, taps chips and blocks, and sorts what reached the
// gateway into bets and sync queries. A test usually goes through Betting(), then taps, then
// advances the clock by 930 ms for one countdown tick, and answers with Echo() in the server's
// place.
class DiceBet : public DiceTableFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the lines below write into the root it
        // provides.
        DiceTableFixture::SetUp();
        // The three chip buttons in order; the first is also the smallest chip, to which amounts
        // are floored.
        root->g_mLanguageObj["GameParam2"] = "1000=5000=10000";
        root->g_mLanguageObj["GameMsg4"] = "not enough chips";
        root->g_mLanguageObj["GameMsg37"] = "newcomer cap";
        root->g_mLanguageObj["GameMsg15"] = "bets corrected";
        root->g_mLanguageObj["GameMsg16"] = "see the records";
        root->g_mLanguageObj["GameMsg10"] = "late while auto";
        root->g_mLanguageObj["GameMsg18"] = "late for another round";
        // A level above the newcomer cap, which the case with level 2 runs into.
        root->g_mPlayerParam->iPlayerLevelID = 5;
    }
    // `iChips` is the money at the table and can be bet; `iCoins` is the money outside it.
    static rt::Json Money(int64_t iChips, int64_t iCoins = 25000) {
        return {{"proto", "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL"}, {"hst_id", kMe},
                {"money", iChips}, {"outside_money", iCoins}};
    }
    // With `iId` kMe this is the player's own echo: `blocks` and `amounts` pair up as the full
    // holding, and `iMoney` is the money before those bets, so 50000 with a total of 8000 leaves
    // 42000 chips. With `iId` 0 it carries the whole table's bets, and `iMoney` is the jackpot. An
    // `iBetTime` of 0 marks the closing echo.
    static rt::Json Echo(int64_t iId, int64_t iBetTime, const std::vector<int32_t>& blocks,
                         const std::vector<int64_t>& amounts, int64_t iTotal, int64_t iMoney,
                         int64_t iHand = kHand) {
        return {{"proto", "DCE2GCT_GAMEPLAY_BET_PL"}, {"hst_id", iId},     {"game_index", iHand},
                {"bet_time", iBetTime},               {"bet_type", blocks}, {"bet_money", amounts},
                {"bet_total", iTotal},                {"money", iMoney}};
    }
    // The table in a betting window of `iBetTime` s, holding `iChips` chips.
    std::shared_ptr<DCEGameUI> Betting(int64_t iChips, int32_t iBetTime = 15) {
        auto t = Running();
        // The order follows a real round: the roll, its three seconds, the money, then the opening
        // of the bets.
        DeliverOne(Roll());
        loop.advance(3000);
        DeliverOne(Money(iChips));
        DeliverOne(StartBet(kHand, iBetTime));
        // A tap around the exchange menu, which opened by itself, closes it.
        if (t->ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc")->visible()) stage.click(240, 60);
        EXPECT_FALSE(t->ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc")->visible());
        EXPECT_EQ(t->g_mDCEParam->iGameStatus, 1);
        EXPECT_EQ(t->g_mMyData->iChip, iChips);
        return t;
    }
    // A tap at the middle of block b, through the stage's hit test.
    void TapBlock(const std::shared_ptr<DCEGameUI>& t, int32_t b) {
        // The point is turned into stage coordinates and clicked there, so a view lying over the
        // block would take the tap, as it would with a finger.
        auto block = t->ViewAt("BetControlUI_mc.BetUI_mc.TableBet" + std::to_string(b) + "_mc");
        ASSERT_NE(block, nullptr);
        const rt::Point at = block->localToGlobal({15, 20});
        stage.click(at.x, at.y);
    }
    // Sends the click straight to chip button n, so selecting a chip does not depend on what
    // covers it.
    void Chip(const std::shared_ptr<DCEGameUI>& t, int32_t n) {
        auto chip = t->ViewAt("DNInfo_mc.Chip" + std::to_string(n) + "_mc");
        ASSERT_NE(chip, nullptr);
        rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
        chip->dispatchEvent(click);
    }
    // Runs the countdown until `iLeft` seconds are left.
    void Until(const std::shared_ptr<DCEGameUI>& t, double iLeft) {
        // Steps one tick at a time and gives up after 40, about 37 s, so a countdown that stands
        // still fails the check below and does not loop forever.
        for (int i = 0; i < 40 && t->g_mDCEParam->iNowLeftBetTime > iLeft; ++i) loop.advance(930);
        ASSERT_EQ(t->g_mDCEParam->iNowLeftBetTime, iLeft);
    }
    // A sync query uses the same message as a bet and differs by its single amount of 0, so those
    // are left out here and counted by Syncs().
    std::vector<rt::Json> Bets() {
        std::vector<rt::Json> out;
        for (const rt::Json& a : Sent("GCT2DCE_ACTION_BET_PL"))
            if (a["bet_money"] != rt::Json::array({0})) out.push_back(a);
        return out;
    }
    size_t Syncs() { return Sent("GCT2DCE_ACTION_BET_PL").size() - Bets().size(); }
    // Waits (bounded) for `iBets` bets, or `iSyncs` sync queries, to reach the gateway.
    void Settle(size_t iBets) {
        // Stops as soon as enough bets are there or the wait runs out; the tests then compare the
        // exact count, which also catches one too many.
        loop.pumpUntil([&] { return Bets().size() >= iBets; }, 2000);
    }
    void SettleSyncs(size_t iSyncs) {
        loop.pumpUntil([&] { return Syncs() >= iSyncs; }, 2000);
    }
    std::string LastBox() { return root->boxes.empty() ? std::string() : root->boxes.back().sMeg; }
    // Whether the control wears exactly the kit's one grey filter.
    static bool Grey(const rt::DisplayObject& d) {
        // Exactly one filter is asked for, so a grey filter put on twice does not count as grey.
        const auto& f = d.filters();
        return f.size() == 1 && f[0].kind == rt::BitmapFilter::Kind::ColorMatrix &&
               f[0].matrix == OrbAPI::MakeGreyMatrix();
    }
    // How many of the 29 blocks are grey and how many wear no filter at all.
    std::pair<int, int> BlockLooks(const std::shared_ptr<DCEGameUI>& t) {
        // First the grey blocks, then the plain ones. A missing block or one with another filter
        // counts in neither, so {29, 0} and {0, 29} hold only if all 29 agree.
        std::pair<int, int> out{0, 0};
        for (int32_t b = 0; b < 29; ++b) {
            auto block = t->ViewAt("BetControlUI_mc.BetUI_mc.TableBet" + std::to_string(b) + "_mc");
            if (!block) continue;
            if (Grey(*block)) ++out.first;
            if (block->filters().empty()) ++out.second;
        }
        return out;
    }
    int GreyChips(const std::shared_ptr<DCEGameUI>& t) {
        int n = 0;
        for (int32_t c = 0; c < 3; ++c)
            if (auto chip = t->ViewAt("DNInfo_mc.Chip" + std::to_string(c) + "_mc"); chip && Grey(*chip))
                ++n;
        return n;
    }
};

// One sequence of taps and its result on a single block: the money and rules at the start, then
// the expected bet, the chips left and the last message, empty for none.
struct TapCase {
    const char* name;
    int64_t chips;
    // Decides whether the newcomer cap applies: 2 is under it, 5 is not.
    int32_t level;
    const char* chipList;
    std::vector<std::pair<int32_t, int32_t>> taps;  // (chip button, block), 250 ms apart
    // The block whose amount is checked, not always one that accepted a bet.
    int32_t block;
    int64_t mine;
    int64_t chipsAfter;
    const char* box;
};

class DiceTap : public DiceBet, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DiceTap, PlacesWhatTheRulesAllow) {
    const TapCase& c = GetParam();
    // The chip list and level replace those of SetUp and must be set before the table is entered.
    root->g_mLanguageObj["GameParam2"] = c.chipList;
    root->g_mPlayerParam->iPlayerLevelID = c.level;
    auto t = Betting(c.chips);
    for (auto [chip, block] : c.taps) {
        Chip(t, chip);
        TapBlock(t, block);
        // 250 ms is enough for the next tap to pass the debounce, which would refuse one after 150
        // ms.
        loop.advance(250);
    }
    EXPECT_EQ(t->g_mDCEParam->iMyBetList[static_cast<size_t>(c.block)], c.mine);
    EXPECT_EQ(t->g_mMyData->iChip, c.chipsAfter);
    EXPECT_EQ(LastBox(), c.box);
}

// With 3500 chips a 5000 tap is clipped to 3500 and floored to 3000, leaving 500. Under the block
// cap 5000 and three times 1000 make 8000, the next 5000 adds only 2000, and the last adds
// nothing: 10000 bet, 40000 left. The newcomer's second 100 is refused with a message. A bet on 27
// blocks one on 28 without a message, so only the first 1000 is spent.
INSTANTIATE_TEST_SUITE_P(
    Rules, DiceTap,
    ::testing::Values(
        // Clipped to the shown chips, then floored to the smallest chip.
        TapCase{"ClippedAndFloored", 3500, 5, "1000=5000=10000", {{1, 4}}, 4, 3000, 500, ""},
        // 8000 held under the cap of 10000: 2000 goes on, then nothing.
        TapCase{"BlockCap", 50000, 5, "1000=5000=10000",
                {{1, 6}, {0, 6}, {0, 6}, {0, 6}, {1, 6}, {1, 6}}, 6, 10000, 40000, ""},
        TapCase{"BelowTheSmallestChip", 800, 5, "1000=5000=10000", {{0, 2}}, 2, 0, 800,
                "not enough chips"},
        TapCase{"NewcomerCap", 5000, 2, "100=500=1000", {{0, 9}, {0, 9}}, 9, 100, 4900,
                "newcomer cap"},
        TapCase{"BigAndSmallClash", 5000, 5, "1000=5000=10000", {{0, 27}, {0, 28}}, 28, 0, 4000,
                ""}),
    [](const ::testing::TestParamInfo<TapCase>& i) { return std::string(i.param.name); });

// A finger on a block's bet name bets on the block.
TEST_F(DiceBet, ATapOnABlocksNameBetsOnTheBlock) {
    auto t = Betting(5000);
    auto label = t->ViewAt("BetControlUI_mc.BetUI_mc.TableBet27_mc.No_txt");
    ASSERT_NE(label, nullptr);
    // The bounds are asked for in stage coordinates, because the click is made on the stage.
    const rt::Rectangle box = label->getBounds(&stage);
    stage.click(box.x + box.width / 2, box.y + box.height / 2);
    // No chip was picked, so the smallest one, 1000, is the chip in hand.
    EXPECT_EQ(t->g_mDCEParam->iMyBetList[27], 1000);
}

TEST_F(DiceBet, TheDebounceGapIsShorterInTheLastSeconds) {
    auto t = Betting(50000);
    const auto& p = *t->g_mDCEParam;
    TapBlock(t, 3);
    loop.advance(150);
    TapBlock(t, 3);
    EXPECT_EQ(p.iMyBetList[3], 1000) << "the first tap always passes; the second is too soon";
    Until(t, 2);
    loop.advance(10);
    // The tap on block 3 has already gone out with a tick, so the last seconds are measured from
    // the present count.
    const size_t before = Bets().size();
    TapBlock(t, 5);
    // The same 150 ms that was too short above is long enough now.
    loop.advance(150);
    TapBlock(t, 5);
    Settle(before + 2);
    EXPECT_EQ(Bets().size(), before + 2) << "both taps pass at 2 s left, each sent at once";
}

TEST_F(DiceBet, TapsBetweenTwoTicksLeaveInOnePacketButTheLastSecondsSendAtOnce) {
    auto t = Betting(50000);
    const auto& p = *t->g_mDCEParam;
    // Far enough from the end that taps are still gathered for the next tick.
    Until(t, 8);
    Chip(t, 1);
    TapBlock(t, 12);
    loop.advance(250);
    Chip(t, 0);
    TapBlock(t, 3);
    loop.advance(250);
    TapBlock(t, 12);
    EXPECT_TRUE(Bets().empty()) << "nothing leaves before the tick";
    // 5000 and then 1000 on block 12 make 6000; with the 1000 on block 3 that is 7000, so 43000 of
    // the 50000 chips are left.
    EXPECT_EQ(p.iMyBetList[12], 6000) << "shown at once";
    EXPECT_EQ(t->g_mMyData->iChip, 43000);
    EXPECT_EQ(Text(t, "DNInfo_mc.TotalBet_txt"), "7,000");
    auto stack = t->ClipAt("BetControlUI_mc.PlayersChip_mc.PlayerChip12_mc");
    EXPECT_TRUE(stack->visible());
    // The stack's frame is "c" followed by the chip level, 5 for an amount of 6000.
    EXPECT_EQ(stack->currentFrameLabel(), "c5");
    EXPECT_EQ(Text(t, "BetControlUI_mc.PlayersChip_mc.PlayerChip12_mc.Chip_txt"), "6000");
    EXPECT_TRUE(t->ViewAt("BetControlUI_mc.BetUI_mc.TableBet12_mc.Eff_mc")->visible());
    // With the two waits of 250 ms this makes 1000 ms, past the 930 ms tick that sends the batch.
    loop.advance(500);
    Settle(1);
    ASSERT_EQ(Bets().size(), 1u);
    const rt::Json bet = Bets()[0];
    EXPECT_EQ(bet["bet_type"], rt::Json::array({3, 12})) << "blocks ascending";
    EXPECT_EQ(bet["bet_money"], rt::Json::array({1000, 6000}));
    EXPECT_EQ(bet["hst_id"], kMe);
    EXPECT_EQ(bet["game_index"], kHand);
    EXPECT_EQ(bet["autobet"], 0);
    // The pending sum goes back to 0 once the batch has left, or the same taps would be sent
    // again.
    EXPECT_EQ(p.iTotalSecBetChip, 0);

    Until(t, 2);
    loop.advance(10);
    TapBlock(t, 20);
    Settle(2);
    ASSERT_EQ(Bets().size(), 2u) << "sent by the tap itself";
    EXPECT_EQ(Bets()[1]["bet_type"], rt::Json::array({20}));
    EXPECT_EQ(p.iMyBetList[20], 0) << "shown only on the echo";
    // The chips are not taken yet either: in the last seconds both the bet and the purse wait for
    // the server.
    EXPECT_EQ(t->g_mMyData->iChip, 43000);
    // The echo lists the whole holding, with the earlier blocks 3 and 12, not just the new bet.
    DeliverOne(Echo(kMe, 2, {3, 12, 20}, {1000, 6000, 1000}, 8000, 50000));
    EXPECT_EQ(p.iMyBetList[20], 1000);
    EXPECT_EQ(t->g_mMyData->iChip, 42000);
    EXPECT_EQ(Text(t, "DNInfo_mc.TotalBet_txt"), "8,000");
}

TEST_F(DiceBet, TableEchoesNeverShrinkAnOwnShownBetTillTheClose) {
    auto t = Betting(50000);
    const auto& p = *t->g_mDCEParam;
    TapBlock(t, 7);
    // An own tap is added to the table's total for the block as well as to the player's bet.
    EXPECT_EQ(p.iTotalBetList[7], 1000);
    // The server's 0 for block 7 does not yet include the tap just made, so taking it would make a
    // drawn chip vanish.
    DeliverOne(Echo(0, 12, {7, 8}, {0, 4000}, 0, 2500000));
    EXPECT_EQ(p.iTotalBetList[7], 1000) << "the player's drawn chip stays";
    EXPECT_EQ(p.iTotalBetList[8], 4000);
    EXPECT_EQ(p.iJackpot, 2500000);
    EXPECT_EQ(Text(t, "TableControl_mc.Bonus_mc.Value_txt"), "2,500,000");
    DeliverOne(Echo(0, 12, {7}, {3000}, 0, 2500000));
    EXPECT_EQ(p.iTotalBetList[7], 3000) << "a larger total is taken";
    // A bet time of 0 closes the window, and from then on the server's totals count even where
    // they are smaller.
    DeliverOne(Echo(0, 0, {7}, {500}, 0, 2500000));
    EXPECT_EQ(p.iTotalBetList[7], 500) << "the closing echo replaces";
    EXPECT_EQ(p.iTotalBetList[8], 0) << "and zeroes the unlisted blocks";
    EXPECT_FALSE(t->ClipAt("BetControlUI_mc.PlayersChip_mc.PlayerChip8_mc")->visible());
    EXPECT_EQ(p.iGameStatus, 2);
    EXPECT_FALSE(t->ViewAt("UPAnime_mc.BetTime_mc")->visible());
}

TEST_F(DiceBet, AMismatchedOwnEchoDropsThePendingTapsAndTakesTheServersAmounts) {
    auto t = Betting(50000);
    const auto& p = *t->g_mDCEParam;
    TapBlock(t, 1);
    // One tick sends the bet on block 1; the tap on block 2 comes after it and is still pending
    // when the echo arrives.
    loop.advance(930);
    Settle(1);
    ASSERT_EQ(Bets().size(), 1u);
    TapBlock(t, 2);
    ASSERT_EQ(p.iTotalSecBetChip, 1000);
    // The server took nothing on block 1 and has 3000 on block 4.
    DeliverOne(Echo(kMe, 12, {4}, {3000}, 3000, 50000));
    EXPECT_EQ(p.iTotalSecBetChip, 0) << "the pending tap vanishes";
    EXPECT_EQ(p.iMyBetList[1], 0);
    EXPECT_EQ(p.iMyBetList[4], 3000);
    EXPECT_EQ(p.iTotalBet, 3000);
    // 50000 before the bets less the 3000 the server holds.
    EXPECT_EQ(t->g_mMyData->iChip, 47000);
    EXPECT_EQ(Text(t, "DNInfo_mc.TotalBet_txt"), "3,000");
    // Two more ticks would have sent the pending tap if it had only been hidden.
    loop.advance(930);
    loop.advance(930);
    EXPECT_EQ(Bets().size(), 1u) << "never sent";
    EXPECT_TRUE(root->boxes.empty()) << "no message during betting";
}

TEST_F(DiceBet, AClosingOwnEchoThatTakesABetAwayShowsTheCorrection) {
    auto t = Betting(50000);
    TapBlock(t, 1);
    // The bet leaves with this tick, so the empty echo takes away a bet that was sent.
    loop.advance(930);
    DeliverOne(Echo(kMe, 0, {}, {}, 0, 50000));
    EXPECT_EQ(t->g_mDCEParam->iMyBetList[1], 0);
    // The 1000 returns to the purse, since the echo gives 50000 and a total of 0.
    EXPECT_EQ(t->g_mMyData->iChip, 50000);
    EXPECT_EQ(LastBox(), "bets corrected(Code : 2)\nsee the records");
}

TEST_F(DiceBet, AnEchoOfAnotherRoundPutsThePlayerOut) {
    auto t = Betting(50000);
    // Even a table echo with a running bet time is checked against the round in play before
    // anything else matters.
    DeliverOne(Echo(0, 10, {1}, {1000}, 0, 0, kHand + 1));
    loop.advance(500);
    EXPECT_TRUE(LeftTable());
    EXPECT_EQ(LastBox(), "round mismatch(Code:1)");
}

TEST_F(DiceBet, TheEchoWatchAsksOnTheFourthCountedTick) {
    auto t = Betting(50000);
    TapBlock(t, 1);
    loop.advance(930);  // the sending tick counts as the first
    Settle(1);
    ASSERT_EQ(Bets().size(), 1u);
    loop.advance(930);
    loop.advance(930);
    // The sending tick and two more make three counted ticks, one short of the query.
    EXPECT_EQ(Syncs(), 0u);
    loop.advance(930);
    SettleSyncs(1);
    EXPECT_EQ(Syncs(), 1u) << "three ticks after the sending tick";
    const rt::Json sync = Sent("GCT2DCE_ACTION_BET_PL").back();
    // Block 0 with amount 0 is the form of the query; no money is bet by it.
    EXPECT_EQ(sync["bet_type"], rt::Json::array({0}));
    EXPECT_EQ(sync["game_index"], kHand);
    // The count starts anew with the query: three ticks stay quiet and the fourth asks again.
    for (int i = 0; i < 3; ++i) loop.advance(930);
    EXPECT_EQ(Syncs(), 1u);
    loop.advance(930);
    SettleSyncs(2);
    EXPECT_EQ(Syncs(), 2u) << "again four ticks after it";
    DeliverOne(Echo(kMe, 6, {1}, {1000}, 1000, 50000));
    // Five ticks are one more than the watch needs, so a watch still running would show.
    for (int i = 0; i < 5; ++i) loop.advance(930);
    EXPECT_EQ(Syncs(), 2u) << "the own echo stops the watch";
}

TEST_F(DiceBet, LateBetNotices) {
    auto t = Betting(50000);
    const rt::Json same = {{"proto", "DCE2GCT_GAMEPLAY_BET_LAG_PL"}, {"server_index", kHand},
                           {"client_index", kHand}, {"auto_mode", 0}};
    // Same round and no automatic betting: the player stays at the table and is told the bets were
    // corrected.
    DeliverOne(same);
    EXPECT_EQ(LastBox(), "bets corrected(Code : 1)\nsee the records");
    rt::Json autoLate = same;
    autoLate["auto_mode"] = 1;
    DeliverOne(autoLate);
    EXPECT_EQ(LastBox(), "late while auto");
    rt::Json other = same;
    // The bet belonged to an earlier round than the server's, and this time the player is put out.
    other["client_index"] = kHand - 1;
    DeliverOne(other);
    loop.advance(500);
    EXPECT_TRUE(LeftTable());
    EXPECT_EQ(LastBox(), "late for another round");
}

// How a betting window closes: the countdown runs out, or the server's closing echo comes.
enum class Closing { Countdown, Echo };

// Runs the same round once for each way of closing, as both must lock the panel alike.
class DiceLockedLook : public DiceBet, public ::testing::WithParamInterface<Closing> {};

// The locked panel greys all 29 blocks between rounds and again at the closing; the open window
// clears them.
TEST_P(DiceLockedLook, TheBlocksAreGreyExactlyWhileThePanelIsLocked) {
    // The pairs follow BlockLooks(): grey blocks first, unfiltered ones second.
    const std::pair<int, int> locked{29, 0}, unlocked{0, 29};
    auto t = Running();
    EXPECT_EQ(BlockLooks(t), locked) << "between rounds";
    DeliverOne(Roll());
    loop.advance(3000);
    EXPECT_EQ(BlockLooks(t), locked) << "the cup shakes, betting not yet open";
    DeliverOne(Money(5000));
    DeliverOne(StartBet(kHand));
    EXPECT_EQ(BlockLooks(t), unlocked) << "betting is open";
    loop.advance(930);
    EXPECT_EQ(BlockLooks(t), unlocked) << "still open after a tick";
    if (GetParam() == Closing::Countdown) {
        // Ticks until the status leaves 1, bounded at 40 steps so that a window that never closes
        // fails below.
        for (int i = 0; i < 40 && t->g_mDCEParam->iGameStatus == 1; ++i) loop.advance(930);
    } else {
        // Bet time 0 closes the window at once, long before the countdown would.
        DeliverOne(Echo(0, 0, {}, {}, 0, 1234567));
    }
    EXPECT_EQ(t->g_mDCEParam->iGameStatus, 2);
    EXPECT_EQ(BlockLooks(t), locked) << "closed";
}

INSTANTIATE_TEST_SUITE_P(Closings, DiceLockedLook,
                         ::testing::Values(Closing::Countdown, Closing::Echo),
                         [](const ::testing::TestParamInfo<Closing>& i) {
                             return std::string(i.param == Closing::Countdown ? "Countdown"
                                                                              : "Echo");
                         });

// A chip can be picked between rounds, so only an empty purse greys the chips.
TEST_F(DiceBet, TheChipsAreGreyOnlyWithNoChipsToBet) {
    auto t = Running(Snapshot(500, 0));
    EXPECT_EQ(GreyChips(t), 3) << "no chips at the table";
    DeliverOne(Money(1000));
    EXPECT_EQ(GreyChips(t), 0) << "chips bought, still between rounds";
    // The 10000 chip can be picked with only 1000 in the purse; the money limits the bet, not the
    // choice.
    Chip(t, 2);
    EXPECT_EQ(t->g_mDCEParam->iNowSelectChip, 10000) << "picking still works between rounds";
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_TRUE(t->ViewAt("DNInfo_mc.Chip" + std::to_string(c) + "_mc")->visible());
    DeliverOne(Roll());
    loop.advance(3000);
    DeliverOne(StartBet(kHand));
    // The exchange menu may open by itself with the round and would lie in the way of the tap, so
    // it is closed first.
    if (t->ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc")->visible()) stage.click(240, 60);
    Chip(t, 0);
    // The 1000 chip takes the whole purse, which brings the grey look back during an open window.
    TapBlock(t, 4);
    ASSERT_EQ(t->g_mMyData->iChip, 0);
    EXPECT_EQ(GreyChips(t), 3) << "everything bet";
}

TEST_F(DiceBet, ChipLevelsAndTheTotalText) {
    auto t = Running();
    struct Case {
        int64_t amount;
        const char* level;
    };
    // Amounts below 1000 share level 0 and the level stops at 49. The last amount does not fit in
    // 32 bits, so a narrowed value would show up as another level.
    for (const Case& c : {Case{999, "0"}, Case{1000, "0"}, Case{2000, "1"}, Case{20000, "15"},
                          Case{1000000, "49"}, Case{5000000000LL, "49"}})
        EXPECT_EQ(t->GetChipsLevel(c.amount), c.level) << c.amount;
    // A negative total clears the text; it is not shown as a number.
    t->SetTotalBetMsg(-1);
    EXPECT_EQ(Text(t, "DNInfo_mc.TotalBet_txt"), "");
    t->SetTotalBetMsg(1000000);
    EXPECT_EQ(Text(t, "DNInfo_mc.TotalBet_txt"), "1,000,000");
}

}  // namespace
}  // namespace dicetest
