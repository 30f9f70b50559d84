// What a broken or hostile gateway can still do at the race table on the real shell: lists far
// longer than the panels keep, balances no amount can hold, and the game server's disconnect
// notice while the table module loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/modules/race/RaceLivenessFixture.h"

namespace racetest {
namespace {

class RaceHostileFrames : public RaceLivenessFixture {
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

    // The zone's player list builds the rows its drag can bring into view, however many players
    // the answer names: as many for 20,000 as for the 33 it reaches.
    auto players = [](int n) {
        rt::Json list = rt::Json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({{"nickname", "N" + std::to_string(i)}, {"game_level", "LEVEL 1"},
                            {"coin", i}, {"guild_name", ""}, {"hst_id", 7100 + i}, {"isFriend", false}});
        return list;
    };
    size_t rows[2] = {0, 0};
    const int sizes[2] = {33, 20000};
    for (int k = 0; k < 2; ++k) {
        root->lines.clear();
        Tap("backPanel_mc.zonePlayer_btn");
        Deliver({{{"proto", "ZON2GCT_RSP_PLAYERS_LIST_PL"}, {"players", players(sizes[k])}}});
        auto layer = t->PlayerLayer();
        ASSERT_NE(layer, nullptr);
        rows[k] = static_cast<size_t>(layer->numChildren());
        EXPECT_EQ(static_cast<size_t>(t->g_iTotalListItems), t->PlayerListArr.size());
        EXPECT_EQ(t->PlayerIDListArr.size(), t->PlayerListArr.size());
        EXPECT_EQ(LinesWith("list \"players\" has"), k == 0 ? 0u : 1u);
    }
    EXPECT_EQ(rows[1], rows[0]);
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

// The game server's disconnect notice that reaches the table while its module loads is obeyed,
// although the gateway goes on answering as a table would: the notice stays on top with its OK
// and the player can act on it, the grant seats nobody, nothing of the table is asked or watched
// after the notice, and OK takes the player to the lobby with the two leave notices. At a running
// table a display over the notice that would let the player stay (OK only closing, Cancel, the
// prompt's close) still leaves, and a stake tapped meanwhile is not sent.
TEST_F(RaceHostileFrames, ADisconnectNoticeDuringTheLoadIsObeyed) {
    const rt::Json disconnect = {{"proto", "EQN2CLT_NTF_DISCONNECT_PL"}, {"reason", "bye"}};
    gateway.onPacket("GCT2GWY_REQ_MATCH_TABLE", [](const rt::Json&) {
        return std::vector<std::string>{
            rt::Json{{"proto", "GWY2GCT_NTF_START_TABLE"},
                     {"payload", rt::Json{{"table_id", 0}, {"mis_id", 7}}.dump()}}
                .dump()};
    });
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [](const rt::Json&) {
        return std::vector<std::string>{
            rt::Json{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", 1000}, {"money", 5000},
                     {"nickname", "rider"}, {"treat_tickets", 0}}
                .dump(),
            BettingOpens(20).dump()};
    });
    HandOver();
    gateway.send(disconnect.dump());
    // The notice waits in the core's buffer while the table loads and builds itself.
    ASSERT_TRUE(loop.pumpUntil([&] {
        auto t = Table();
        return t && t->g_loadend;
    }));
    stage.pulse();
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_MATCH_TABLE"));
    auto& gct = *root->bc_g_mGCTParam;
    for (int i = 0; i < 200 && !HasLine("recv_GWY2GCT_NTF_START_TABLE") &&
                    Sent("GCT2GWY_REQ_TABLE_INFO").empty();
         ++i) {
        loop.pumpUntil([&] { return !gct.sPacketBuffer.empty(); }, 10);
        gct.iMainLastTime = loop.getTimer() - 150;
        stage.pulse();
        loop.advance(50);
    }
    auto t = Table();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Sent("GCT2GWY_REQ_TABLE_INFO").empty()) << "the grant seated the player";
    EXPECT_TRUE(t->g_Message->visible());
    EXPECT_EQ(TextAt("g_Message.txt"), "bye");
    EXPECT_EQ(t->g_messageStatus, 10);
    EXPECT_FALSE(root->bcWatchArmed()) << "a watch armed after the notice";
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage, false);
    EXPECT_TRUE(live.canAct) << live.why;
    auto ok = t->At("g_Message.ok");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(Press(*ok)) << "the notice's OK is covered";
    EXPECT_NE(Work(), "GameUI");
    // The zone notice goes last: once it is in, so is everything the table sent.
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LEAVE_ZONE"));
    const auto actions = Sent("GCT2GWY_SLTGAME_ACTION");
    ASSERT_EQ(actions.size(), 1u) << "only the leave notice in the envelope";
    EXPECT_NE(actions[0].value("action", "").find("CLT2EQN_NTF_LEAVE_TABLE_PL"), std::string::npos);
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_ZONE").size(), 1u);

    // At a running table: the notice, then a refusal whose OK would only close the panel.
    loop.runUntilIdle();
    root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    gateway.onPacket("GCT2GWY_REQ_MATCH_TABLE", [](const rt::Json&) { return std::vector<std::string>{}; });
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [](const rt::Json&) { return std::vector<std::string>{}; });
    t = Betting();
    Deliver({disconnect, {{"proto", "EQN2CLT_RSP_PLAYER_BETALL_PL"}, {"result", -2},
                          {"in_bet_moneys", rt::Json::array()}, {"sub_credit_money", 0},
                          {"reason", "no"}}});
    ASSERT_EQ(t->g_messageStatus, 0);
    const size_t stakes = Actions("CLT2EQN_REQ_PLAYER_BET_PL").size();
    Tap("betPanel_mc.btn1");
    loop.pumpUntil([] { return false; }, 50);
    EXPECT_EQ(Actions("CLT2EQN_REQ_PLAYER_BET_PL").size(), stakes) << "a stake sent after the notice";
    Tap("g_Message.ok");
    EXPECT_NE(Work(), "GameUI") << "OK let the player stay";

    // Nor does a display that offers to stay keep him: the leave confirmation's Cancel, the
    // out-of-chips prompt's close.
    for (const char* button : {"g_Message.cannel", "g_Message.x_btn"}) {
        SCOPED_TRACE(button);
        loop.runUntilIdle();
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        t = Betting();
        Deliver({disconnect});
        if (std::string(button) == "g_Message.cannel") {
            Tap("backPanel_mc.gameOut_btn");
        } else {
            t->g_totalChip = 0;
            t->g_coin = 0;
            Tap("betPanel_mc.btn1");
        }
        ASSERT_TRUE(Visible(button));
        Tap(button);
        EXPECT_NE(Work(), "GameUI") << "the player stayed";
    }
}

}  // namespace
}  // namespace racetest
