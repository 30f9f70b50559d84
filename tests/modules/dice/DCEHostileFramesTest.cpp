// What a broken or hostile gateway can still do at the dice table on the real shell: histories
// far longer than the panels reach, a balance no amount can hold, and a leave notice while the
// module loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

class DiceHostileFrames : public DiceTableFixture {
protected:
    size_t LinesWith(const std::string& part) const {
        return static_cast<size_t>(std::count_if(root->lines.begin(), root->lines.end(),
                                                 [&](const std::string& l) {
                                                     return l.find(part) != std::string::npos;
                                                 }));
    }
};

// The snapshot's histories of 20,000 rows build the 30 rows the panels can reach (three pages of
// ten), with one line for each list cut short.
TEST_F(DiceHostileFrames, AHistoryLongerThanThePanelsBuildsOnlyTheirRows) {
    rt::Json snapshot = Snapshot();
    rt::Json times = rt::Json::array(), dice = rt::Json::array(), wins = rt::Json::array();
    for (int i = 0; i < 20000; ++i) {
        times.push_back("12:28:10:05:30");
        dice.push_back(rt::Json::array({3, 4, 6}));
        wins.push_back(100);
    }
    snapshot["draw_times"] = times;
    snapshot["draw_dice"] = dice;
    snapshot["award_times"] = times;
    snapshot["award_dice"] = dice;
    snapshot["award_win_money"] = wins;
    snapshot["award_gw_money"] = wins;
    auto t = Running(snapshot);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->g_mDCEParam->mOpenPrizeData.size(), 30u);
    EXPECT_EQ(t->g_mDCEParam->mGetPrizeData.size(), 30u);
    EXPECT_EQ(LinesWith("list \"draw_times\" has 20000 entries"), 1u);
    EXPECT_EQ(LinesWith("list \"award_times\" has 20000 entries"), 1u);
}

// A money update whose chips no amount can hold leaves the chips shown; the coins it can read
// are taken.
TEST_F(DiceHostileFrames, AnUnreadableBalanceKeepsTheShownChips) {
    for (const rt::Json& bad : {rt::Json(1e300), rt::Json("NaN"), rt::Json("lots")}) {
        SCOPED_TRACE(bad.dump());
        auto t = Running(Snapshot(500, 8000));
        ASSERT_TRUE(t);
        DeliverOne({{"proto", "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL"}, {"hst_id", kMe},
                    {"money", 8000}, {"outside_money", 25000}});
        ASSERT_EQ(Text(t, "DNInfo_mc.PlayerInfo_mc.Chip_txt"), "$8000");
        root->lines.clear();
        DeliverOne({{"proto", "DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL"}, {"hst_id", kMe},
                    {"money", bad}, {"outside_money", 15000}});
        EXPECT_EQ(t->g_mMyData->iChip, 8000);
        EXPECT_EQ(t->g_mMyData->iCoin, 15000);
        EXPECT_EQ(Text(t, "DNInfo_mc.PlayerInfo_mc.Chip_txt"), "$8000");
        EXPECT_EQ(LinesWith("field \"money\" is not a whole number"), 1u);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

// Chip levels from the language file past the art's pictures: the table's echo that reaches
// one is a debug line, and the session goes on.
TEST_F(DiceHostileFrames, AChipLevelTheArtHasNoPictureForIsALine) {
    std::string levels = "0";
    for (int i = 1; i < 60; ++i) levels += "=" + std::to_string(i * 100);
    root->g_mLanguageObj["GameParam4"] = levels;
    root->g_mLanguageObj["GameParam5"] = levels;
    auto t = Running();
    ASSERT_TRUE(t);
    DeliverOne(Roll());
    loop.advance(3000);
    DeliverOne(StartBet(501));
    root->lines.clear();
    DeliverOne({{"proto", "DCE2GCT_GAMEPLAY_BET_PL"}, {"hst_id", 0},
                {"game_index", 501},                {"bet_time", 10},
                {"bet_type", rt::Json::array({3})}, {"bet_money", rt::Json::array({100000})},
                {"bet_total", 0},                   {"money", 1234567}});
    EXPECT_TRUE(root->bcGetSocketConnected());
    EXPECT_EQ(LinesWith("Pkt_SRV2GCT_GAMEPLAY_BET_PL Error"), 1u);
    EXPECT_EQ(t->g_mDCEParam->iTotalBetList[3], 100000);
    DeliverOne(StartBet(502));
    EXPECT_EQ(t->g_mDCEParam->iHandID, 502) << "the next packet is handled";
}

// A leave notice that reaches the table while its module loads is obeyed at once, although the
// gateway answers the table's requests as a table does: nothing of the table is sent or watched
// after the notice, and the lobby comes.
TEST_F(DiceHostileFrames, ALeaveNoticeDuringTheLoadIsObeyed) {
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [](const rt::Json&) {
        return std::vector<std::string>{Snapshot(500, 3000).dump(), StartBet(500).dump()};
    });
    root->EnterToGameUIProc("LobbyUI");
    gateway.send(LeaveNotice(0).dump());
    ASSERT_TRUE(loop.pumpUntil([&] {
        auto t = Table();
        return t && t->stage() != nullptr;
    })) << "the table module did not show";
    auto& gct = *root->bc_g_mGCTParam;
    for (int i = 0; i < 400 && Table(); ++i) {
        loop.pumpUntil([&] { return !gct.sPacketBuffer.empty() || !Table(); }, 10);
        gct.iMainLastTime = loop.getTimer() - 150;
        stage.pulse();
        loop.advance(50);
    }
    EXPECT_EQ(Table(), nullptr) << "the table was left";
    EXPECT_TRUE(LeftTable());
    const auto notice = std::find_if(root->lines.begin(), root->lines.end(), [](const std::string& l) {
        return l.find("DoRevPktProc : GWY2GCT_NTF_LEAVE_TABLE") != std::string::npos;
    });
    ASSERT_NE(notice, root->lines.end());
    // The table may have asked for its table info while the notice waited for the core's step;
    // once the notice is handled it asks for nothing more.
    for (auto it = notice; it != root->lines.end(); ++it) {
        EXPECT_FALSE(it->find("bcDoSendPktProc") != std::string::npos &&
                     it->find("DCEGameUI") != std::string::npos)
            << "sent after the leave: " << *it;
        EXPECT_EQ(it->find("bcStartWatchRevPacket"), std::string::npos) << "armed after the leave";
    }
}

}  // namespace
}  // namespace dicetest
