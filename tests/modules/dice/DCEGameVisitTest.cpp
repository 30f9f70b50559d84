// One visit to the dice table against the test gateway, as a player makes it: chips bought from
// the exchange menu that opens by itself, a winning round and a losing one bet by taps, a round
// nobody bet in, the application sent to the background and back, and the server's kick that
// ends it. What each round leaves in the histories and the player box is checked on the way.
#include <gtest/gtest.h>

#include "BasicClient/Parameters/GCTParameter.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGameUI;

class DiceVisit : public DiceTableFixture {
protected:
    void SetUp() override {
        DiceTableFixture::SetUp();
        root->g_mLanguageObj["GameParam0"] = "1000=5000";
        root->g_mPlayerParam->iPlayerLevelID = 5;
    }
    void Press(const std::shared_ptr<DCEGameUI>& t, const std::string& path) {
        auto c = t->ViewAt(path);
        ASSERT_NE(c, nullptr) << path;
        const rt::Rectangle r = c->getBounds(nullptr);
        stage.click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Rolls, opens the betting of `iHand`, and taps block `iBlock` with the first chip unless -1.
    void BetRound(const std::shared_ptr<DCEGameUI>& t, int64_t iHand, int32_t iBlock) {
        DeliverOne(Roll());
        loop.advance(3000);
        DeliverOne(StartBet(iHand, 5));
        if (t->ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc")->visible()) stage.click(240, 60);
        if (iBlock >= 0) {
            Press(t, "DNInfo_mc.Chip0_mc");
            Press(t, "BetControlUI_mc.BetUI_mc.TableBet" + std::to_string(iBlock) + "_mc");
        }
        for (int i = 0; i < 8 && t->g_mDCEParam->iGameStatus != 2; ++i) loop.advance(930);
        ASSERT_EQ(t->g_mDCEParam->iGameStatus, 2);
    }
    static rt::Json Result(int64_t iHand, const std::vector<int32_t>& dice) {
        rt::Json r = GameResult(iHand);
        r["dice"] = dice;
        r["draw_times"] = {"12:28:10:0" + std::to_string(iHand % 10) + ":30"};
        r["draw_dice"] = {dice};
        return r;
    }
    void RunToTheScore(const std::shared_ptr<DCEGameUI>& t) {
        for (int i = 0; i < 400 && t->g_mDCEParam->iChangeChipStatus != 4; ++i) loop.advance(100);
    }
};

TEST_F(DiceVisit, AWinALossANobodyBetRoundTheBackgroundAndAKick) {
    auto t = Running();
    auto& p = *t->g_mDCEParam;
    auto& me = *t->g_mMyData;

    // The first roll opens the exchange menu by itself; its second option buys 5,000 chips.
    DeliverOne(Roll());
    loop.advance(3000);
    ASSERT_TRUE(t->ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc")->visible());
    Press(t, "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Fun1_btn");
    ASSERT_TRUE(loop.pumpUntil([&] { return !Sent("GCT2DCE_ACTION_EXCHANGE_PL").empty(); }));
    EXPECT_EQ(Sent("GCT2DCE_ACTION_EXCHANGE_PL").back().value("money", int64_t{0}), 5000);
    DeliverOne({{"proto", "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL"},
                {"hst_id", kMe},
                {"money", 5000},
                {"outside_money", 20000}});
    EXPECT_EQ(me.iChip, 5000);

    // A win: 100 on block 7, paid 2,000 with the wheel's lamp 7.
    BetRound(t, 501, 7);
    ASSERT_TRUE(loop.pumpUntil([&] {
        for (const rt::Json& b : Sent("GCT2DCE_ACTION_BET_PL")) {
            // Read in place: g++ 12 at -O3 reports a false -Warray-bounds inside an
            // initializer-list array built in this loop.
            const rt::Json& money = b["bet_money"];
            if (money.is_array() && money.size() == 1 && money[0] == 100) return true;
        }
        return false;
    }));
    DeliverOne(PlayerResult(501, 2000, 6900));
    DeliverOne(Result(501, {3, 4, 6}));
    RunToTheScore(t);
    EXPECT_EQ(me.iChip, 6900) << "the count-up ends on the server's chips";
    DeliverOne(ShowResult(501));
    ASSERT_EQ(p.mGetPrizeData.size(), 1u);
    EXPECT_EQ(p.mGetPrizeData[0].iTotalWin, 2000);
    ASSERT_EQ(p.mOpenPrizeData.size(), 1u);
    EXPECT_EQ(p.mOpenPrizeData[0].sTime, "10:01");

    // A loss: nothing won, no win row.
    BetRound(t, 502, 3);
    rt::Json lost = PlayerResult(502, 0, 6800);
    lost["win_type"] = rt::Json::array();
    lost["win_money"] = rt::Json::array();
    lost["gw_lamp"] = {9};
    DeliverOne(lost);
    DeliverOne(Result(502, {1, 1, 2}));
    RunToTheScore(t);
    EXPECT_EQ(me.iChip, 6800);
    DeliverOne(ShowResult(502));
    EXPECT_EQ(p.mGetPrizeData.size(), 1u) << "a round won nothing adds no row";
    EXPECT_EQ(p.mOpenPrizeData[0].iDiceMode, 0);

    // Nobody bet: the banner, and the chips as they were.
    BetRound(t, 503, -1);
    DeliverOne(NoneBet(503));
    EXPECT_EQ(p.iGameStatus, 5);
    EXPECT_GT(t->ClipAt("MFunUI1_mc.NobodyBetAnime_mc")->currentFrame(), 1);
    EXPECT_EQ(me.iChip, 6800);

    // The background mutes the table; a betting start there pings; back, the sound returns.
    t->ezStageDeactivate();
    DeliverOne(Roll());
    loop.advance(3000);
    // The frame rate a phone in the background falls to.
    root->bc_g_mGCTParam->iRecordFPS = 5;
    DeliverOne(StartBet(504, 5));
    ASSERT_TRUE(loop.pumpUntil([&] {
        for (const std::string& s : gateway.received())
            if (s == "PING") return true;
        return false;
    }));
    t->ezStageActivate();
    EXPECT_FALSE(root->bc_g_mGCTParam->bIsBackgroundMode);

    // A result of another round than the one betting was opened for: the table leaves.
    for (int i = 0; i < 8 && p.iGameStatus != 2; ++i) loop.advance(930);
    DeliverOne(Result(999, {2, 2, 2}));
    EXPECT_TRUE(LeftTable());
    EXPECT_FALSE(Sent("GCT2GWY_NTF_LEAVE_TABLE").empty());
}

}  // namespace
}  // namespace dicetest
