// The race table's bet panel: the cell numbering the start-up writes, the group sets, the chip bar,
// the out-of-chips test and its prompt by account class, the server's answers replacing the cell
// labels, and the listener table armed and taken off.
#include <gtest/gtest.h>

#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

// Taps the controls of a granted race table and checks what the panel shows, what the table's
// fields hold and which bet requests reached the gateway. A stake goes out as a request; the
// cell's label and the balance follow the server's answer, which Deliver() feeds in. Tests that
// play several rounds return to the lobby after each, so that Granted() starts the next one with
// the zone and player parameters just set.
class RaceBets : public RaceTableFixture {
public:
    // The bet requests the gateway has, once there are `atLeast` (or after a short wait for none).
    size_t Requests(size_t atLeast = 0) {
        auto count = [&] {
            return Actions("CLT2EQN_REQ_PLAYER_BET_PL").size() +
                   Actions("CLT2EQN_REQ_PLAYER_BETALL_PL").size();
        };
        // With atLeast at 0 the condition stays false and the wait runs out, which gives an
        // unwanted request time to arrive; otherwise it ends as soon as the count is reached.
        loop.pumpUntil([&] { return atLeast > 0 && count() >= atLeast; }, atLeast > 0 ? 5000 : 150);
        return count();
    }
};

TEST_F(RaceBets, TheStartUpNumbersTheCells) {
    auto t = Granted();
    struct Case {
        int cell;
        const char* label;
        int colour;
        int style;
    };
    // Cells 1 to 8 are the single numbers, 9 to 36 the 28 pairs with the lower number first: seven
    // pairs led by 1 (9 to 15), six by 2 (16 to 21), down to 7-8 alone at 36. In these rows a
    // single n has colour 8 + n, a pair the colour of its lower number, and style 1 marks the
    // cells led by 1.
    for (const Case& c : {Case{1, "1", 9, 1}, Case{2, "2", 10, 2}, Case{8, "8", 16, 2},
                          Case{9, "1-2", 1, 1}, Case{15, "1-8", 1, 1}, Case{16, "2-3", 2, 2},
                          Case{26, "3-8", 3, 2}, Case{35, "6-8", 6, 2}, Case{36, "7-8", 7, 2}}) {
        const std::string at = "betPanel_mc.btn" + std::to_string(c.cell);
        SCOPED_TRACE(at);
        EXPECT_EQ(TextAt(at + ".raceNumber_mc.raceNumber"), c.label);
        EXPECT_EQ(FrameAt(at + ".raceColor"), c.colour);
        EXPECT_EQ(FrameAt(at + ".raceNumber_mc"), c.style);
        EXPECT_EQ(FrameAt(at), 2);
        EXPECT_EQ(TextAt(at + ".coin"), "0");
    }
    // 8 and 37 lie just outside the pair cells, and both give 0-0.
    for (auto [cell, text] : {std::pair{16, "2-3"}, {36, "7-8"}, {8, "0-0"}, {37, "0-0"}, {9, "1-2"}})
        EXPECT_EQ(EQTableMain::changeTicket(cell), text) << cell;
}

TEST_F(RaceBets, EachGroupButtonStakesItsQuinellaCells) {
    using V = std::vector<int32_t>;
    // Group 1 holds the pairs led by 1; the other groups here hold the pairs whose higher number
    // is theirs. Group 5 is 1-5, 2-5, 3-5 and 4-5, so cells 12, 18, 23 and 27, while group 2 is
    // left with 1-2.
    EXPECT_EQ(EQTableMain::GroupCells(1), (V{9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(EQTableMain::GroupCells(2), (V{9}));
    EXPECT_EQ(EQTableMain::GroupCells(3), (V{10, 16}));
    EXPECT_EQ(EQTableMain::GroupCells(5), (V{12, 18, 23, 27}));
    EXPECT_EQ(EQTableMain::GroupCells(8), (V{15, 21, 26, 30, 33, 35, 36}));
    auto t = Granted();
    t->g_totalChip = 1000;
    Tap("betChip_mc.bet3");
    EXPECT_EQ(t->g_chip, 500);
    Tap("betPanel_mc.betAll_2");
    loop.pumpUntil([&] { return !Actions("CLT2EQN_REQ_PLAYER_BETALL_PL").empty(); });
    auto sent = Actions("CLT2EQN_REQ_PLAYER_BETALL_PL");
    ASSERT_EQ(sent.size(), 1u);
    // The request has one entry per cell, counted from 0, so cell 9, the only one in group 2, is
    // at index 8.
    std::vector<int64_t> want(36, 0);
    want[8] = 500;
    EXPECT_EQ(sent[0].second.value("bets", rt::Json()), rt::Json(want));
    EXPECT_EQ(sent[0].first, 7);
    EXPECT_EQ(TextAt("betPanel_mc.btn9.coin"), "0") << "nothing changes before the answer";
}

TEST_F(RaceBets, TheChipBarSelectsOneChipByZone) {
    struct Case {
        bool bSmall;
        int button;
        int32_t chip;
        int selected, others;
    };
    for (const Case& c : {Case{true, 4, 100, 4, 3}, Case{false, 4, 1000, 2, 1}, Case{true, 1, 5, 4, 3}}) {
        SCOPED_TRACE(c.bSmall);
        // The zone is set before Granted() because the chip values and button frames depend on it:
        // button 4 is 100 in the small zone and 1000 in the big one.
        root->g_mZoneParam->EQ_smallzone = c.bSmall;
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Granted();
        Tap("betChip_mc.bet" + std::to_string(c.button));
        EXPECT_EQ(t->g_chip, c.chip);
        for (int b = 1; b <= 5; ++b)
            EXPECT_EQ(FrameAt("betChip_mc.bet" + std::to_string(b)), b == c.button ? c.selected : c.others) << b;
        EXPECT_EQ(LastSound(EQTableMain::bgm02_mc), "EQE02");
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceBets, TheOutOfChipsTestAndItsPromptByClass) {
    struct Case {
        const char* what;
        bool bSmall;
        int64_t chips, coins;
        bool bGroup;
        const char* cls;
        bool bSends;
        const char* prompt;  // empty: no prompt
    };
    // The rows sit on the limits. In the small zone 4 chips fail with 300 coins but pass with 301,
    // and 5 chips pass without coins. In the big zone 49 chips fail for a cell yet pass for a
    // group, which fails at 4.
    const Case cases[] = {
        {"small, 4 chips, 300 coins", true, 4, 300, false, "simple", false, "out of chips"},
        {"small, 4 chips, 301 coins", true, 4, 301, false, "simple", true, ""},
        {"small, 5 chips", true, 5, 0, false, "simple", true, ""},
        {"big, 49 chips, a cell", false, 49, 300, false, "pay_C", false, "out of chips, VIP"},
        {"big, 49 chips, a group", false, 49, 300, true, "pay_C", true, ""},
        {"big, 4 chips, a group", false, 4, 0, true, "loyal", false, "out of chips"},
        {"an unknown class", false, 0, 0, false, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->g_mZoneParam->EQ_smallzone = c.bSmall;
        root->g_mPlayerParam->sId_level = c.cls;
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Granted();
        t->g_totalChip = c.chips;
        t->g_coin = c.coins;
        // Cell 4 is made to look staked (label 100, frame 1), so a refused tap must bring it back
        // to 1 and not to 2, the look of an empty cell.
        t->Text("betPanel_mc.btn4.coin")->setText("100");
        t->Cell(4)->gotoAndStop(1);
        const size_t before = Requests();
        Tap(c.bGroup ? "betPanel_mc.betAll_1" : "betPanel_mc.btn4");
        EXPECT_EQ(Requests(c.bSends ? before + 1 : 0) > before, c.bSends);
        EXPECT_EQ(t->g_Message->visible(), *c.prompt != 0);
        if (*c.prompt) {
            EXPECT_EQ(TextAt("g_Message.txt"), c.prompt);
        }
        if (!c.bGroup) {
            EXPECT_EQ(FrameAt("betPanel_mc.btn4"), c.bSends ? 4 : 1) << "staked: waits, or back to 1";
        }
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceBets, TheAnswersReplaceTheLabelsWithTheServersFigures) {
    auto t = Granted();
    Deliver({{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", 1000}, {"money", 0},
              {"nickname", "n"}, {"treat_tickets", 0}}});
    t->Text("betPanel_mc.btn4.coin")->setText("100");
    t->Cell(4)->gotoAndStop(1);
    Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"bet_item", 4},
              {"in_bet_money", 150}, {"sub_credit_money", 50}, {"reason", ""}}});
    EXPECT_EQ(TextAt("betPanel_mc.btn4.coin"), "150") << "the server's figure, not a sum";
    // sub_credit_money is what this stake cost: 1000 - 50 leaves 950 chips, and the cost total
    // becomes 50.
    EXPECT_EQ(t->g_totalChip, 950);
    EXPECT_EQ(t->g_totalCostChip, 50);
    EXPECT_EQ(TextAt("betTime_mc.timeFrameTxt"), "50");
    EXPECT_TRUE(t->autoPlaybtnB);
    EXPECT_TRUE(Visible("playerPanel_mc.autoPlay_btn"));
    // A refusal on a staked cell returns it to its staked look; an empty cell stays empty.
    Tap("betPanel_mc.btn4");
    EXPECT_EQ(FrameAt("betPanel_mc.btn4"), 4);
    Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", -1}, {"bet_item", 4}, {"reason", "no"}}});
    EXPECT_EQ(FrameAt("betPanel_mc.btn4"), 1);
    EXPECT_EQ(TextAt("betPanel_mc.btn4.coin"), "150");
    Tap("betPanel_mc.btn6");
    EXPECT_EQ(FrameAt("betPanel_mc.btn6"), 2);
    // A group answer leaves a cell whose entry is 0 as it is.
    rt::Json in = rt::Json::array();
    // k is the cell number, so only cell 9 gets a stake, and its cost takes the chips from 950 to
    // 900.
    for (int k = 1; k <= 36; ++k) in.push_back(k == 9 ? 50 : 0);
    Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BETALL_PL"}, {"result", 1}, {"in_bet_moneys", in},
              {"sub_credit_money", 50}, {"reason", ""}}});
    EXPECT_EQ(TextAt("betPanel_mc.btn9.coin"), "50");
    EXPECT_EQ(FrameAt("betPanel_mc.btn9"), 1);
    EXPECT_EQ(TextAt("betPanel_mc.btn4.coin"), "150");
    EXPECT_EQ(t->g_totalChip, 900);
    // An answer naming no cell changes nothing.
    Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"bet_item", 37},
              {"in_bet_money", 5}, {"sub_credit_money", 5}}});
    // 37 is one past the last cell, so its cost of 5 must not be taken off either.
    EXPECT_EQ(t->g_totalChip, 900);
}

TEST_F(RaceBets, AfterTheListenersComeOffNoControlReacts) {
    auto t = Granted();
    // There are chips enough for a stake, so the silence below comes from the missing listeners
    // and not from the out-of-chips test.
    t->g_totalChip = 1000;
    t->Text("betPanel_mc.btn3.coin")->setText("100");
    t->removeMouseEvent();
    EXPECT_EQ(TextAt("betPanel_mc.btn3.coin"), "0");
    const size_t before = Requests();
    for (const char* c : {"betPanel_mc.btn3", "betPanel_mc.betAll_4", "betChip_mc.bet5", "backHome_btn",
                          "backPanel_mc.gameOut_btn", "backPanel_mc.gameClose_btn"})
        Tap(c);
    EXPECT_EQ(Requests(), before);
    EXPECT_EQ(t->g_chip, 50);
    EXPECT_FALSE(t->backPanel_mc->visible());
    EXPECT_FALSE(t->g_Message->visible());
    // Armed again, they react.
    t->addMouseEvent();
    Tap("betChip_mc.bet5");
    EXPECT_EQ(t->g_chip, 5000);
}

}  // namespace
}  // namespace racetest
