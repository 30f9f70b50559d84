// The dice table's coin exchange and auto-play against the test gateway on the manual clock:
// the menu's options with their cool-down, the chip cap, the money update in each phase of
// the round, the auto-play buttons with the server's notices and the 10 s fallback, and the
// client's re-bet at the betting start.
#include <gtest/gtest.h>

#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGameUI;

// Drives a live dice table against the test gateway. A test brings the table up with Running(),
// feeds it server messages through DeliverOne, moves the manual clock, and then reads the packets
// sent back, the boxes shown and the table's own state. The message builders and the texts set in
// SetUp supply the amounts that the expectations repeat. Where a bet is placed, a roll, a 3 s
// advance, a money update and a betting start come first, in that order. Sends go out through the
// loop, so tests pump it before they count packets.
class DiceExchange : public DiceTableFixture {
protected:
    // The texts go in before a test calls Running(), so the table finds them from its start.
    // Amount lists are split at "=": GameParam0 therefore offers two exchange options, 10,000 and
    // 50,000. GameParam9 is the chip cap.
    void SetUp() override {
        DiceTableFixture::SetUp();
        auto& lang = root->g_mLanguageObj;
        lang["GameParam0"] = "10,000=50,000";
        lang["GameParam2"] = "1000=5000=10000";
        lang["GameParam9"] = "1000000";
        lang["GameMsg5"] = "auto stopped, short";
        lang["GameMsg6"] = "no coins";
        lang["GameMsg7"] = "nothing to bet again";
        lang["GameMsg8"] = "auto stopped by the server";
        lang["GameMsg9"] = "auto on";
        lang["GameMsg36"] = "at most &p0 chips";
        root->g_mPlayerParam->iPlayerLevelID = 5;
    }
    // iChips is the balance as the server states it, before the table takes off bets or a pending
    // win. The default 25000 coins keep a test that passes only chips out of the no-coins case.
    static rt::Json Money(int64_t iChips, int64_t iCoins = 25000) {
        return {{"proto", "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL"}, {"hst_id", kMe},
                {"money", iChips}, {"outside_money", iCoins}};
    }
    // The value goes out as given, so a test can also send an "on" other than 1.
    static rt::Json Auto(int32_t iOnOff) {
        return {{"proto", "DCE2GCT_GAMEPLAY_AUTO_PL"}, {"hst_id", kMe}, {"on_off", iOnOff}};
    }
    // Null when the path is missing or names something other than a SimpleButton; the tests use
    // the result unchecked, so the path has to name a button.
    std::shared_ptr<rt::SimpleButton> Button(const std::shared_ptr<DCEGameUI>& t,
                                             const std::string& path) {
        return std::dynamic_pointer_cast<rt::SimpleButton>(t->ViewAt(path));
    }
    // A tap through the stage at the middle of the control.
    void Press(const std::shared_ptr<DCEGameUI>& t, const std::string& path) {
        auto c = t->ViewAt(path);
        ASSERT_NE(c, nullptr) << path;
        const rt::Rectangle r = c->getBounds(nullptr);
        stage.click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Hands CLICK straight to the control with no hit test, so unlike Press it does not depend on
    // where the control lies or what covers it. A failed ASSERT here ends only this helper; the
    // test itself runs on.
    void Click(const std::shared_ptr<DCEGameUI>& t, const std::string& path) {
        auto c = t->ViewAt(path);
        ASSERT_NE(c, nullptr) << path;
        rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
        c->dispatchEvent(click);
    }
    // Bet packets whose bet_money is exactly [0] are skipped, so the count and the indexes cover
    // only sends that carry an amount.
    std::vector<rt::Json> Bets() {
        std::vector<rt::Json> out;
        for (const rt::Json& a : Sent("GCT2DCE_ACTION_BET_PL"))
            if (a["bet_money"] != rt::Json::array({0})) out.push_back(a);
        return out;
    }
    size_t Exchanges() {
        return Sent("GCT2DCE_ACTION_EXCHANGE_PL").size();
    }
    std::vector<int64_t> AutoNotices() {
        std::vector<int64_t> out;
        for (const rt::Json& a : Sent("GCT2DCE_ACTION_AUTO_PL")) out.push_back(a["on_off"]);
        return out;
    }
    // n is the total sent since the start of the test, not the number of new packets: a second
    // notice is awaited with 2. The outcome of the wait is dropped, so a timeout shows up in the
    // assertion that follows.
    void SettleSends(const std::string& proto, size_t n) {
        loop.pumpUntil([&] { return Sent(proto).size() >= n; }, 2000);
    }
    std::string LastBox() { return root->boxes.empty() ? std::string() : root->boxes.back().sMeg; }
    // A path that leads nowhere counts as not shown, so an EXPECT_FALSE on it does not prove the
    // path right.
    bool Shown(const std::shared_ptr<DCEGameUI>& t, const std::string& path) {
        auto c = t->ViewAt(path);
        return c && c->visible();
    }
    static constexpr const char* kMenu = "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc";
};

TEST_F(DiceExchange, TheMenuOpensByItselfAndItsOptionsPauseAfterEachUse) {
    auto t = Running();
    ASSERT_TRUE(Shown(t, kMenu)) << "no chips and never exchanged";
    const std::string b = std::string(kMenu) + ".Fun";
    EXPECT_TRUE(Button(t, b + "0_btn")->enabled());
    EXPECT_TRUE(Button(t, b + "1_btn")->enabled());
    EXPECT_FALSE(Button(t, b + "2_btn")->enabled()) << "two options: the others are greyed";
    EXPECT_FALSE(Button(t, b + "3_btn")->enabled());
    Press(t, b + "0_btn");
    SettleSends("GCT2DCE_ACTION_EXCHANGE_PL", 1);
    ASSERT_EQ(Exchanges(), 1u);
    EXPECT_EQ(Sent("GCT2DCE_ACTION_EXCHANGE_PL")[0]["money"], 10000) << "the comma left out";
    EXPECT_EQ(Sent("GCT2DCE_ACTION_EXCHANGE_PL")[0]["hst_id"], kMe);
    EXPECT_FALSE(t->g_mDCEParam->bNeverExchangeChip);
    EXPECT_TRUE(Shown(t, kMenu)) << "the menu stays open";
    // Still inside the pause: the next tap lands on a greyed button, and the count of one exchange
    // further down proves that it sent nothing.
    loop.advance(1000);
    Press(t, b + "0_btn");
    EXPECT_FALSE(Button(t, b + "0_btn")->enabled());
    // Closed and opened again during the cool-down, the buttons stay greyed until it is over.
    t->SetChangeChipUIStatus(false);
    t->SetChangeChipUIStatus(true);
    EXPECT_FALSE(Button(t, b + "1_btn")->enabled());
    // The advances since the first tap now come to 1000 + 1400 = 2400 ms, and the next 200 make
    // 2600, so the two checks place the end of the cool-down between those marks.
    loop.advance(1400);
    EXPECT_FALSE(Button(t, b + "1_btn")->enabled());
    loop.advance(200);
    EXPECT_TRUE(Button(t, b + "1_btn")->enabled());
    EXPECT_EQ(Exchanges(), 1u) << "the tap during the pause sent nothing";
    DeliverOne(Money(10000, 15000));
    EXPECT_EQ(Text(t, "DNInfo_mc.PlayerInfo_mc.Chip_txt"), "$10000");
    EXPECT_EQ(Text(t, "DNInfo_mc.PlayerInfo_mc.Coin_txt"), "$15000");
    Press(t, "DNInfo_mc.TotalBet_txt");
    EXPECT_FALSE(Shown(t, kMenu)) << "a tap around the menu closes it";
}

TEST_F(DiceExchange, NoCoinsOrTheChipCapSendNothing) {
    auto t = Running();
    // Exactly the cap is already too much to exchange. The default coins are there, so only the
    // cap can be the cause of the refusal.
    DeliverOne(Money(1000000));
    t->DoExchangeBet(0);
    EXPECT_EQ(LastBox(), "at most 1000000 chips");
    // Chips back to 0 take the cap out of play, leaving the missing coins as the only reason.
    DeliverOne(Money(0, 0));
    t->DoExchangeBet(1);
    EXPECT_EQ(LastBox(), "no coins");
    // Gives a wrongly made send time to go out before the count is taken.
    loop.advance(500);
    EXPECT_EQ(Exchanges(), 0u);
}

TEST_F(DiceExchange, TheMoneyUpdateFollowsThePhaseOfTheRound) {
    auto t = Running();
    auto& me = *t->g_mMyData;
    DeliverOne(Roll());
    loop.advance(3000);
    DeliverOne(Money(20000));
    DeliverOne(StartBet(501));
    t->g_mDCEParam->iNowSelectChip = 5000;
    t->DoTableBetProc(3);
    // The same server balance as before the bet. The table takes its own open bet off it: 20000 -
    // 5000 = 15000.
    DeliverOne(Money(20000));
    EXPECT_EQ(me.iChip, 15000) << "phase 0: the round's bets stay off the shown chips";
    // 16 steps of 930 ms, 14,880 ms in all, carry the round on; the assertion on iChangeChipStatus
    // below confirms the phase reached once the result is in.
    for (int i = 0; i < 16; ++i) loop.advance(930);
    // Phase 2: the own result is in, its win not yet counted up.
    DeliverOne(PlayerResult(501, 5000, 35000));
    ASSERT_EQ(t->g_mDCEParam->iChangeChipStatus, 2);
    ASSERT_EQ(me.iChip, 30000);
    const int64_t target = me.iChipTmp;
    // 5000 is still held back from the shown chips: 35000 - 5000 = 30000 before this update, 50000
    // - 5000 = 45000 after it. The count-up's target has to move by the same 15000, or the
    // animation would end on the old balance.
    DeliverOne(Money(50000, 20000));
    EXPECT_EQ(me.iChip, 45000);
    EXPECT_EQ(me.iChipTmp, target + 15000) << "the count-up still ends on the money";
    EXPECT_EQ(me.iCoin, 20000);
    EXPECT_EQ(t->g_mDCEParam->iUpadteChipTmp, 50000) << "kept for the next betting start";
    // Phase 4: the win is counted up and on the shown chips, so the update is the balance whole.
    DeliverOne(GameResult(501));
    // At most 400 steps of 100 ms, so a phase that is never reached fails the next assertion
    // instead of hanging the test.
    for (int i = 0; i < 400 && t->g_mDCEParam->iChangeChipStatus != 4; ++i) loop.advance(100);
    ASSERT_EQ(t->g_mDCEParam->iChangeChipStatus, 4);
    // With a win of 0, taking it off twice would give the same chips and the check below would
    // prove nothing.
    ASSERT_GT(t->g_mDCEParam->iTotalWin, 0);
    DeliverOne(Money(60000, 20000));
    EXPECT_EQ(me.iChip, 60000) << "the win is not taken off again";
    EXPECT_EQ(me.iChipTmp, 60000);
}

TEST_F(DiceExchange, AskingTheServerToPlayWithTheFallbackAndTheNotices) {
    auto t = Running();
    // A reference to the live state, so later reads through p see each change.
    const auto& p = *t->g_mDCEParam;
    DeliverOne(Roll());
    loop.advance(3000);
    DeliverOne(Money(20000));
    DeliverOne(StartBet(501));
    t->g_mDCEParam->iNowSelectChip = 1000;
    t->DoTableBetProc(3);
    ASSERT_TRUE(Shown(t, "DNInfo_mc.Fun0_btn")) << "the ask button shows once a bet is on";
    Click(t, "DNInfo_mc.Fun0_btn");
    SettleSends("GCT2DCE_ACTION_AUTO_PL", 1);
    EXPECT_EQ(AutoNotices(), std::vector<int64_t>({1}));
    EXPECT_FALSE(Shown(t, "DNInfo_mc.Fun0_btn")) << "waiting for the server";
    EXPECT_EQ(p.iAutoBtnMode, 1);
    // 9.9 s without an answer, then 10.1 s after the next step: the two checks stand on either
    // side of the 10 s fallback.
    loop.advance(9900);
    EXPECT_FALSE(Shown(t, "DNInfo_mc.Fun0_btn"));
    loop.advance(200);
    EXPECT_TRUE(Shown(t, "DNInfo_mc.Fun0_btn")) << "no answer in 10 s: the buttons come back";
    EXPECT_EQ(p.iAutoBtnMode, 1) << "the request stands";
    DeliverOne(Auto(1));
    EXPECT_EQ(LastBox(), "auto on");
    EXPECT_EQ(p.iAutoMode, 1);
    EXPECT_TRUE(Shown(t, "DNInfo_mc.Fun1_btn"));
    // Counted after the "auto on" box, so any further box from the repeated notice or the
    // asked-for stop would change the number.
    const size_t boxes = root->boxes.size();
    DeliverOne(Auto(1));
    EXPECT_EQ(root->boxes.size(), boxes) << "a notice that changes nothing is ignored";
    Click(t, "DNInfo_mc.Fun1_btn");
    SettleSends("GCT2DCE_ACTION_AUTO_PL", 2);
    EXPECT_EQ(AutoNotices(), std::vector<int64_t>({1, 0}));
    DeliverOne(Auto(0));
    EXPECT_EQ(root->boxes.size(), boxes) << "the asked-for stop shows nothing";
    EXPECT_FALSE(p.bSendCancelAuto);
    // Switched on again first, because a stop that changes nothing would be ignored. This time no
    // cancel was sent, so the stop is the server's own and gets a box. The chips, 20000 - 1000 =
    // 19000, decide for GameMsg8 over the "short" text of GameMsg5.
    DeliverOne(Auto(1));
    DeliverOne(Auto(0));
    EXPECT_EQ(LastBox(), "auto stopped by the server") << "19000 chips cover the bet of 1000";
}

TEST_F(DiceExchange, EveryOnValueOfTheServersNoticeIsTheOneOnState) {
    auto t = Running();
    const auto& p = *t->g_mDCEParam;
    DeliverOne(Roll());
    loop.advance(3000);
    DeliverOne(Money(20000));
    DeliverOne(StartBet(501));
    // Nobody asked for auto-play here; the server's 2 is stored as 1, which is why a later 1
    // counts as no change.
    DeliverOne(Auto(2));
    EXPECT_EQ(p.iAutoMode, 1);
    EXPECT_EQ(p.iAutoBtnMode, 1);
    EXPECT_TRUE(Shown(t, "DNInfo_mc.Fun1_btn")) << "the cancel button of server auto-play";
    EXPECT_FALSE(Shown(t, "DNInfo_mc.Fun2_btn"));
    const size_t boxes = root->boxes.size();
    DeliverOne(Auto(1));
    EXPECT_EQ(root->boxes.size(), boxes) << "1 after 2 changes nothing";
    Click(t, "DNInfo_mc.Fun1_btn");
    SettleSends("GCT2DCE_ACTION_AUTO_PL", 1);
    EXPECT_EQ(AutoNotices(), std::vector<int64_t>({0})) << "the cancel is in reach";
}

TEST_F(DiceExchange, ClientAutoPlayBetsAgainAtTheBettingStartUntilTheChipsRunShort) {
    auto t = Running();
    const auto& p = *t->g_mDCEParam;
    DeliverOne(Roll());
    loop.advance(3000);
    // Enough for two bets of 5000 but not three: 12000, 7000, 2000.
    DeliverOne(Money(12000));
    DeliverOne(StartBet(501));
    t->g_mDCEParam->iNowSelectChip = 5000;
    t->DoTableBetProc(7);
    Click(t, "DNInfo_mc.Fun2_btn");
    EXPECT_EQ(p.iClientAutoCount, 999);
    EXPECT_TRUE(Shown(t, "DNInfo_mc.Fun3_btn"));
    for (int i = 0; i < 16; ++i) loop.advance(930);
    // The first bet has to be out before the next round starts, so that the packet at index 1 is
    // surely the re-bet.
    loop.pumpUntil([&] { return Bets().size() >= 1; }, 2000);
    DeliverOne(Roll());
    DeliverOne(StartBet(502));
    loop.pumpUntil([&] { return Bets().size() >= 2; }, 2000);
    auto bets = Bets();
    ASSERT_EQ(bets.size(), 2u);
    EXPECT_EQ(bets[1]["game_index"], 502);
    EXPECT_EQ(bets[1]["bet_type"], rt::Json::array({7}));
    EXPECT_EQ(bets[1]["autobet"], -1) << "the client's own re-bet";
    EXPECT_EQ(t->g_mMyData->iChip, 2000) << "left after the two bets of 5000";
    EXPECT_TRUE(t->ViewAt("BetControlUI_mc.PlayersChip_mc.PlayerChip7_mc")->visible());
    for (int i = 0; i < 16; ++i) loop.advance(930);
    DeliverOne(Roll());
    // 2000 chips do not cover 5000, so the re-bet is refused and client auto-play ends by itself,
    // its counter back at 0.
    DeliverOne(StartBet(503));
    EXPECT_EQ(LastBox(), "nothing to bet again");
    EXPECT_EQ(p.iClientAutoCount, 0);
    SettleSends("GCT2DCE_ACTION_AUTO_PL", 2);
    // One notice from switching client auto-play on, -1, and one from its end for lack of chips,
    // -4.
    EXPECT_EQ(AutoNotices(), std::vector<int64_t>({-1, -4}));
    EXPECT_FALSE(t->ViewAt("BetControlUI_mc.PlayersChip_mc.PlayerChip7_mc")->visible());
}

}  // namespace
}  // namespace dicetest
