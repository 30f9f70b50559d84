// The race table's failure table: the table module handed over and started as the zone hands it
// over, each waiting request brought about by a press where the player presses, then each row's
// answer from the gateway (or none, or the connection closing), the clock past every watch, and
// the liveness check on what the stage shows, with the screen the table's rules name.
#include <gtest/gtest.h>

#include <functional>

#include "modules/race/table/MobileGame/EQTableMain.h"
#include "tests/modules/race/RaceLivenessFixture.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

class RaceTableLive;

struct TableRow {
    const char* name;
    // Brings the table to the request and sends it as the player would; returns its name.
    std::function<void(RaceTableLive&)> ask;
    std::vector<rt::Json> answer;  // none: no answer
    bool close = false;
    // The screen the rules name, once the answer and every watch are past.
    std::function<void(RaceTableLive&, EQTableMain&)> then;
};

void PrintTo(const TableRow& row, std::ostream* os) { *os << row.name; }

class RaceTableLive : public RaceLivenessFixture, public ::testing::WithParamInterface<TableRow> {
public:
    bool PressAt(const std::string& path) {
        auto c = Table()->At(path);
        EXPECT_NE(c, nullptr) << path;
        return c && Press(*c);
    }
    // The table's message panel is on top with its text, and its OK takes a press.
    void MessageOnTop(const std::string& text) {
        auto t = Table();
        ASSERT_TRUE(t->g_Message->visible());
        EXPECT_EQ(TextAt("g_Message.txt"), text);
        EXPECT_TRUE(PressAt("g_Message.ok")) << "the message's OK is covered";
    }
    // A betting window after a granted start, with the chip bar's 500 chosen.
    void Betting500() {
        auto t = Betting(5000, 20);
        PressAt("playerPanel_mc.ok_btn");  // the start-up leaves the panel's notice open
        ASSERT_TRUE(PressAt("betChip_mc.bet3"));
        ASSERT_EQ(t->g_chip, 500);
    }
    size_t ActionCount(const std::string& proto) { return Actions(proto).size(); }
    void WaitFor(const std::string& proto, size_t n = 1) {
        ASSERT_TRUE(loop.pumpUntil([&] { return ActionCount(proto) >= n; }, 3000)) << proto;
    }
};

TEST_P(RaceTableLive, AfterAnyAnswerThePlayerCanAct) {
    const TableRow& row = GetParam();
    row.ask(*this);
    ASSERT_FALSE(HasFatalFailure());
    if (row.close) gateway.closeClient();
    if (!row.answer.empty()) Deliver(row.answer);
    PastEveryWatch();
    auto t = Table();
    ASSERT_NE(t, nullptr);
    // The login road after the shell's automatic login is the shell's own (its login screen is
    // not in this fixture): the case ends with that road taken.
    if (root->autoLogins == 0) {
        const testkit::Liveness live = Live();
        EXPECT_TRUE(live.canAct) << live.why;
    }
    row.then(*this, *t);
}

rt::Json LiveGrant(const rt::Json& payload) {
    return {{"proto", "GWY2GCT_NTF_START_TABLE"}, {"payload", payload.is_string() ? payload : rt::Json(payload.dump())}};
}
rt::Json LiveMatchAnswer(int64_t result, const std::string& reason) {
    return {{"proto", "GWY2GCT_RSP_MATCH_TABLE"}, {"result", result}, {"reason", reason}};
}
std::string LiveReasons(const std::string& th) {
    return rt::Json{{"reason", rt::Json{{"th", th}}.dump()}}.dump();
}

void LiveAtTheMatch(RaceTableLive& f) { f.Started(); }  // the start-up sends the match request

// The grant refused or unreadable, the match failed: a message whose OK leaves the table.
auto LiveLeaves(const char* text) {
    return [text](RaceTableLive& f, EQTableMain&) {
        f.MessageOnTop(text);
        EXPECT_TRUE(f.gateway.expectPacket(f.loop, "GCT2GWY_NTF_LEAVE_ZONE")) << "OK leaves the table";
    };
}

void LiveStake(RaceTableLive& f) {
    f.Betting500();
    ASSERT_TRUE(f.PressAt("betPanel_mc.btn3"));
    f.WaitFor("CLT2EQN_REQ_PLAYER_BET_PL");
}
void LiveExchange(RaceTableLive& f) {
    f.Betting500();
    ASSERT_TRUE(f.PressAt("playerPanel_mc.exchang_btn"));
    ASSERT_TRUE(f.PressAt("playerPanel_mc.changCoin_mc.exchang10000_btn"));
    f.WaitFor("CLT2EQN_REQ_EXCHANGE_MONEY_PL");
}
// A stake taken, auto-play on, the zone's player list opened over the table, and the next window's
// repeat sent.
void LiveRepeatUnderThePlayerList(RaceTableLive& f) {
    f.Betting500();
    ASSERT_TRUE(f.PressAt("betPanel_mc.btn3"));
    f.WaitFor("CLT2EQN_REQ_PLAYER_BET_PL");
    f.Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"bet_item", 3},
                {"in_bet_money", 500}, {"sub_credit_money", 500}, {"reason", ""}}});
    ASSERT_TRUE(f.PressAt("playerPanel_mc.autoPlay_btn"));
    ASSERT_TRUE(f.Table()->g_autoPlay);
    ASSERT_TRUE(f.PressAt("backHome_btn"));  // the table menu
    ASSERT_TRUE(f.PressAt("backPanel_mc.zonePlayer_btn"));
    f.Deliver({BettingOpens(20)});
    f.WaitFor("CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL");
}

// The table menu's zone player list opened, its request sent.
void LivePlayerList(RaceTableLive& f) {
    f.Betting500();
    ASSERT_TRUE(f.PressAt("backHome_btn"));
    const size_t before = f.Sent("GCT2GWY_REQ_COMMUNITY_LIST").size();
    ASSERT_TRUE(f.PressAt("backPanel_mc.zonePlayer_btn"));
    ASSERT_TRUE(f.loop.pumpUntil([&] { return f.Sent("GCT2GWY_REQ_COMMUNITY_LIST").size() > before; }, 3000));
}
// A player holding coupons: the betting window's opening asks to use one.
void LiveCoupon(RaceTableLive& f) {
    f.Granted();
    f.Deliver({{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", 5000}, {"money", 5000},
                {"nickname", "rider"}, {"treat_tickets", 2}}});
    f.Deliver({BettingOpens(20)});
    f.WaitFor("CLT2EQN_REQ_START_USE_TICKET_PL");
}

const TableRow kTableRows[] = {
    {"GrantRefused", LiveAtTheMatch, {LiveGrant(rt::Json{{"table_id", 3}})}, false, LiveLeaves("同樣機台遊戲已超過登入上限")},
    {"GrantNotJson", LiveAtTheMatch, {LiveGrant(rt::Json("{not json"))}, false, LiveLeaves("{not json")},
    {"GrantWithoutServer", LiveAtTheMatch, {LiveGrant(rt::Json{{"table_id", 0}})}, false, LiveLeaves(R"({"table_id":0})")},
    {"MatchFailed", LiveAtTheMatch, {LiveMatchAnswer(2, LiveReasons("no table free"))}, false, LiveLeaves("no table free")},
    {"MatchAnswerNotJson", LiveAtTheMatch, {LiveMatchAnswer(2, "{not json")}, false,
     [](RaceTableLive& f, EQTableMain&) {
         // The core's packet guard: the shell's release box, whose button takes the player on.
         ASSERT_FALSE(f.root->boxes.empty());
         EXPECT_EQ(f.root->boxes.back().sType, "Release");
     }},
    {"MatchNoAnswer", LiveAtTheMatch, {}, false,
     [](RaceTableLive& f, EQTableMain&) { EXPECT_GE(f.root->autoLogins, 1) << "the shell logs in again"; }},
    {"StakeRefused", LiveStake, {{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 0}, {"bet_item", 3},
                              {"reason", "betting closed"}}}, false,
     [](RaceTableLive& f, EQTableMain& t) {
         f.MessageOnTop("betting closed");
         EXPECT_EQ(f.TextAt("betPanel_mc.btn3.coin"), "0");
         EXPECT_EQ(t.g_totalChip, 5000);
     }},
    {"StakeNamesNoCell", LiveStake, {{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"in_bet_money", 500}}},
     false, [](RaceTableLive& f, EQTableMain&) { EXPECT_EQ(f.TextAt("betPanel_mc.btn3.coin"), "0"); }},
    {"StakeNoAnswer", LiveStake, {}, false,
     [](RaceTableLive& f, EQTableMain&) {
         // Stakes are neither repeated nor timed out: the panel goes on taking them.
         ASSERT_TRUE(f.PressAt("betPanel_mc.btn4"));
         f.WaitFor("CLT2EQN_REQ_PLAYER_BET_PL", 2);
     }},
    {"ExchangeRefused", LiveExchange, {{{"proto", "EQN2CLT_RSP_EXCHANGE_MONEY_PL"}, {"result", -5}, {"reason", "bank closed"}}},
     false, [](RaceTableLive& f, EQTableMain&) { f.MessageOnTop("bank closed"); }},
    {"ExchangeUnreadable", LiveExchange, {{{"proto", "EQN2CLT_RSP_EXCHANGE_MONEY_PL"}, {"result", 1}, {"credit_money", "x"}}},
     false, [](RaceTableLive& f, EQTableMain&) { f.MessageOnTop("兌幣出現錯誤 Error"); }},
    {"RepeatRefusedUnderAPanel", LiveRepeatUnderThePlayerList,
     {{{"proto", "EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL"}, {"result", 0}, {"reason", "repeat refused"},
       {"sub_credit_money", 0}, {"in_bet_moneys", CellStakes(1, 0, 0)}}},
     false,
     [](RaceTableLive& f, EQTableMain& t) {
         f.MessageOnTop("repeat refused");
         EXPECT_FALSE(t.g_autoPlay);
     }},
    {"PlayerListNoAnswer", LivePlayerList, {}, false,
     [](RaceTableLive& f, EQTableMain& t) {
         // The list's loading cover stays; its close button still closes it.
         ASSERT_TRUE(f.Press(*t.playerList->childAs<rt::DisplayObject>("SocialUI_mc.Fun4_mc")));
         EXPECT_FALSE(t.g_bPlayerListOpen);
     }},
    {"PlayerListNoPlayers", LivePlayerList, {{{"proto", "ZON2GCT_RSP_PLAYERS_LIST_PL"}, {"players", "{not json"}}}, false,
     [](RaceTableLive& f, EQTableMain& t) {
         ASSERT_TRUE(f.Press(*t.playerList->childAs<rt::DisplayObject>("SocialUI_mc.Fun4_mc")));
         EXPECT_FALSE(t.g_bPlayerListOpen);
     }},
    {"CouponRefused", LiveCoupon, {{{"proto", "EQN2CLT_RSP_START_USE_TICKET_PL"}, {"isTicket", 0}}}, false,
     [](RaceTableLive& f, EQTableMain&) {
         f.MessageOnTop("體驗券使用失敗");
         EXPECT_TRUE(f.Visible("betPanel_mc.FTC.showmsg_mc")) << "the prompt to try again";
     }},
    {"CouponNoAnswer", LiveCoupon, {}, false,
     [](RaceTableLive& f, EQTableMain&) { EXPECT_TRUE(f.PressAt("betPanel_mc.btn3")) << "betting goes on"; }},
    {"ConnectionClosedAtTheTable", LiveStake, {}, true,
     [](RaceTableLive& f, EQTableMain&) { EXPECT_GE(f.root->autoLogins, 1) << "the shell logs in again"; }},
};

INSTANTIATE_TEST_SUITE_P(Requests, RaceTableLive, ::testing::ValuesIn(kTableRows),
                         [](const ::testing::TestParamInfo<TableRow>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace racetest
