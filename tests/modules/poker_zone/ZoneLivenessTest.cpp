// The poker zone's failure table: every reply a server can send to each zone request that waits
// (the refusals, an inner text that is not JSON, a missing selecting id, a reply for another zone,
// no reply at all, the connection closing), each after a touch on the control the player presses,
// past every watch, ending with the liveness check and the screen the player is left on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/poker/zone/TXHZoneJPRuleUI.h"
#include "runtime/display/DisplayEvents.h"
#include "tests/modules/poker_zone/ZoneLiveFixture.h"

namespace zonetest::live {
namespace {

// Where the player must be able to go on.
enum class Left {
    ZoneList,   // a control of the zone list
    TableList,  // a control of the table list screen
    RaceList,   // a control of the tournament screen
    JPPanel,    // a control of the jackpot panel, opened whole
    Box,        // the shell's box with its button (the watch's re-login)
    Login,      // the shell's return to the login, with its box
};

enum class Answer { Packets, Nothing, Close };

class ZoneLiveness;

struct LiveRow {
    const char* sName;
    void (ZoneLiveness::*wait)();  // up to the request that waits
    Answer answer;
    std::vector<rt::Json> replies;
    Left left;
};

class ZoneLiveness : public ZoneLiveFixture, public ::testing::WithParamInterface<LiveRow> {
public:
    using ZoneFixture::EnterReply;
    using ZoneFixture::TableList;
    using ZoneFixture::ZoneList;
    // ---- the requests that wait, each started by the player's touch ----
    void WaitZoneList() {
        lobby->addChild(module);
        Hook("ezDoGetZoneList");
    }
    void WaitEntry() {
        OpenShown();
        ASSERT_TRUE(TouchZone("ZoneList_mc.List_mc.Fun0_btn"));
    }
    void WaitPlayNowList() {
        OpenShown();
        ASSERT_TRUE(TouchZone("ZoneList_mc.PlayNow_btn"));
        Deliver(EnterReply(0, 11));
    }
    void WaitJoin() {
        OpenShown();
        ASSERT_TRUE(TouchZone("ZoneList_mc.List_mc.Fun0_btn"));
        Deliver(EnterReply(0, 11));
        Deliver(TableList(11, 0, {Row(7, 1, 3)}));
        Settle();
        ASSERT_TRUE(TouchZone("TableUI_mc.UI_mc.TableList_mc.List_mc.TableListItem_0"));
    }
    void WaitWinners() {
        OpenShown();
        ASSERT_TRUE(TouchZone("ZoneList_mc.Bonus_mc"));
    }
    // A starting tournament's notice accepted at the table list while no tournament zone is open.
    void WaitRaceNoticeJoin() {
        OpenShown(NoRaceZone());
        ASSERT_TRUE(TouchZone("ZoneList_mc.List_mc.Fun0_btn"));
        Deliver(EnterReply(0, 11));
        Deliver(TableList(11, 0, {Row(7, 1, 3)}));
        Deliver({{"proto", "ZON2GCT_NTF_PREPARE_TO_START_RACE"},
                 {"msg", ""},
                 {"i18n_string", rt::Json{{"th", "starts"}}.dump()},
                 {"seconds", 30},
                 {"table_id", 77}});
        Settle();
        ASSERT_TRUE(TouchZone("RaceNoticeLayer_mc.RaceNoticeUI_mc.Fun0_btn"));
    }
    // Back from a table in the tournament zone with the automatic join left pending: the join
    // goes out by itself after its delay.
    void WaitAutoRaceJoin() {
        Info()["iClientAreaIndex"] = 2;
        Info()["iSelectZoneIndex"] = 2;
        Info()["iEnterZoneID"] = 13;
        Info()["bDoAutoJoinRace"] = true;
        Info()["sRaceTableID"] = "77";
        // The day's event notice was seen before the trip to the table.
        const rt::LocalTime t = loop.clock().localTime();
        char today[8];
        std::snprintf(today, sizeof today, "%02d:%02d", t.month % 100, t.day % 100);
        Ext()["sDateSeen"] = today;
        lobby->addChild(module);
        Hook("ezDoGetZoneList");
        Deliver(ZoneList(AllZones()));
        Advance(5500);
        ASSERT_FALSE(Sent("GCT2GWY_REQ_JOIN_TABLE").empty());
    }
    // The table left its auto-seat request; the richer player's slot is not offered.
    void WaitAutoSeatEntry() {
        root->g_mPlayerParam->iPlayCoin = 20000;
        Info()["bAutoRaceintoPoker"] = true;
        OpenShown(NoSecondPokerZone());
        ASSERT_TRUE(TouchZone("ZoneList_mc.List_mc.Fun0_btn"));
    }

protected:
    static rt::Json Named(const char* name, int id) {
        return {{"zone_name", name}, {"zone_id", id}, {"war_now", false}};
    }
    static rt::Json NoRaceZone() {
        return rt::Json::array({Named("TXHZON:POKER", 11), Named("TXHZON:POKER2", 12), Named("TXHZON:GUILD", 14)});
    }
    static rt::Json NoSecondPokerZone() {
        return rt::Json::array({Named("TXHZON:POKER", 11), Named("TXHZON:RACE", 13)});
    }
    // The zone list shown and settled, the day's notice closed as the player closes it.
    void OpenShown(const rt::Json& zones = AllZones()) {
        Open(zones);
        CloseDaysNotice();
    }

    // Past every watch, with every box closed as the player closes it, the player can act on
    // the screen the row names.
    void ExpectWayOn(Left left) {
        PastEveryWatch();
        if (left == Left::Box || left == Left::Login) {
            EXPECT_TRUE(BoxShown()) << "no box is shown";
            if (left == Left::Login) {
                EXPECT_GT(root->autoLogins, 0) << "no return to the login";
            }
            const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
            EXPECT_TRUE(live.canAct) << live.why;
            EXPECT_NE(live.how.find("a message box"), std::string::npos) << live.how;
            return;
        }
        EXPECT_EQ(root->autoLogins, 0) << "the connection was given up";
        for (int i = 0; i < 3 && BoxShown(); ++i) EXPECT_TRUE(CloseBox()) << "a box without a close";
        Settle();
        const char* screen = left == Left::ZoneList    ? "/ZoneList_mc"
                             : left == Left::TableList ? "/TableUI_mc"
                             : left == Left::RaceList  ? "/RaceUI_mc"
                                                       : "/JPRuleUI_mc";
        // No loading page is left over the screen with nothing to end it.
        EXPECT_LE(root->bc_g_mGCTParam->iLoadingStatus, 1) << "a loading page stays";
        const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
        EXPECT_TRUE(live.canAct) << live.why;
        EXPECT_EQ(live.how.rfind("the control ", 0), 0u) << live.how;
        EXPECT_NE(live.how.find(screen), std::string::npos) << "not on " << screen << ": " << live.how;
    }
};

rt::Json Packet(const std::string& proto, const rt::Json& fields) {
    rt::Json p = fields;
    p["proto"] = proto;
    return p;
}
std::string Reason(const std::string& text) {
    return rt::Json{{"reason", rt::Json{{"th", text}}.dump()}}.dump();
}
rt::Json EnterResult(const rt::Json& result) {
    return Packet("GWY2GCT_RSP_ENTER_ZONE",
                  {{"result", result.is_string() ? result : rt::Json(result.dump())},
                   {"zone_id", 11},
                   {"payload", rt::Json{{"guild_war_no", 3}}.dump()}});
}
rt::Json TableListReply(const rt::Json& fields) {
    return Packet("ZON2GCT_RSP_TABLE_LIST_PL", fields);
}
rt::Json JoinReply(const rt::Json& result) {
    return Packet("ZON2GCT_RSP_JOIN_TABLE_PL", {{"result", result}, {"reason", Reason("no seat")}});
}
rt::Json Winners(const std::string& level) {
    const rt::Json players = rt::Json::array(
        {{{"time", "2026-12-28 17:00:00"}, {"name", "w0"}, {"coin", 1000}, {"level", level}}});
    return Packet("GWY2GCT_RSP_MOBILE_RANK_LIST_TXH", {{"rank_payload", rt::Json{{"players", players}}.dump()}});
}

using Z = ZoneLiveness;
using A = Answer;

const LiveRow kRows[] = {
    // The zone list, asked for by the lobby (its watch ends in the re-login).
    {"ZoneListEmpty", &Z::WaitZoneList, A::Packets, {Z::ZoneList(rt::Json::array())}, Left::Box},
    {"ZoneListPayloadNotJson", &Z::WaitZoneList, A::Packets,
     {Packet("GWY2GCT_RSP_ZONE_LIST", {{"payload", "{not json"}})}, Left::Box},
    {"ZoneListNoReply", &Z::WaitZoneList, A::Nothing, {}, Left::Box},
    {"ZoneListClosed", &Z::WaitZoneList, A::Close, {}, Left::Login},
    // A zone button of the zone list.
    {"EntryRefused", &Z::WaitEntry, A::Packets, {Z::EnterReply(-5, 11)}, Left::ZoneList},
    {"EntryRetryRefusedAgain", &Z::WaitEntry, A::Packets,
     {Z::EnterReply(-27, 11), Z::EnterReply(-27, 11)}, Left::ZoneList},
    {"EntryResultNotJson", &Z::WaitEntry, A::Packets, {EnterResult("{broken")}, Left::ZoneList},
    {"EntryWithoutZoneId", &Z::WaitEntry, A::Packets,
     {Packet("GWY2GCT_RSP_ENTER_ZONE", {{"result", rt::Json{{"result", 0}}.dump()}, {"payload", "{}"}})},
     Left::ZoneList},
    {"EntryForAnotherZone", &Z::WaitEntry, A::Packets, {Z::EnterReply(0, 99)}, Left::ZoneList},
    {"EntryNoReply", &Z::WaitEntry, A::Nothing, {}, Left::Box},
    {"EntryClosed", &Z::WaitEntry, A::Close, {}, Left::Login},
    // Play now: the zone entered, its table list awaited under the loading page.
    {"PlayNowListRefused", &Z::WaitPlayNowList, A::Packets,
     {TableListReply({{"zone_id", 11}, {"result", -3}, {"reason", Reason("busy")}})}, Left::TableList},
    {"PlayNowListResultNotANumber", &Z::WaitPlayNowList, A::Packets,
     {TableListReply({{"zone_id", 11}, {"result", "{broken"}})}, Left::TableList},
    {"PlayNowListWithoutZoneId", &Z::WaitPlayNowList, A::Packets,
     {TableListReply({{"result", 0}, {"table_level", 0}, {"table_info", rt::Json::array()}})}, Left::Box},
    {"PlayNowListForAnotherZone", &Z::WaitPlayNowList, A::Packets,
     {Z::TableList(99, 0, {Row(7, 1, 3)})}, Left::Box},
    {"PlayNowListEmpty", &Z::WaitPlayNowList, A::Packets, {Z::TableList(11, 0, {})},
     Left::TableList},
    {"PlayNowNoReply", &Z::WaitPlayNowList, A::Nothing, {}, Left::Box},
    {"PlayNowClosed", &Z::WaitPlayNowList, A::Close, {}, Left::Login},
    // A touched table of the table list.
    {"JoinRefusedForCoins", &Z::WaitJoin, A::Packets, {JoinReply(-93)}, Left::TableList},
    {"JoinRefused", &Z::WaitJoin, A::Packets, {JoinReply(-5)}, Left::TableList},
    {"JoinResultNotANumber", &Z::WaitJoin, A::Packets, {JoinReply("{broken")}, Left::TableList},
    {"JoinGrantedNoTable", &Z::WaitJoin, A::Packets, {JoinReply(0)}, Left::TableList},
    {"JoinStartTableWithoutIds", &Z::WaitJoin, A::Packets,
     {JoinReply(0), Packet("GWY2GCT_NTF_START_TABLE", {{"payload", "{}"}})},
     Left::TableList},
    {"JoinNoReply", &Z::WaitJoin, A::Nothing, {}, Left::Box},
    {"JoinClosed", &Z::WaitJoin, A::Close, {}, Left::Login},
    // The zone list's jackpot counter asks for the winners.
    {"WinnersCardNotInArt", &Z::WaitWinners, A::Packets, {Winners("ZZ KH TD 9C 2S")}, Left::JPPanel},
    {"WinnersPayloadNotJson", &Z::WaitWinners, A::Packets,
     {Packet("GWY2GCT_RSP_MOBILE_RANK_LIST_TXH", {{"rank_payload", "{broken"}})}, Left::JPPanel},
    {"WinnersNoReply", &Z::WaitWinners, A::Nothing, {}, Left::Box},
    {"WinnersClosed", &Z::WaitWinners, A::Close, {}, Left::Login},
    // A starting tournament's notice accepted while no tournament zone is offered.
    {"RaceNoticeZoneNotOffered", &Z::WaitRaceNoticeJoin, A::Nothing, {}, Left::ZoneList},
    // The automatic tournament join, refused.
    {"AutoRaceJoinRefused", &Z::WaitAutoRaceJoin, A::Packets, {JoinReply(-5)}, Left::RaceList},
    // The auto-seat request names a slot that is not offered: the player's own choice goes on.
    {"AutoSeatSlotNotOffered", &Z::WaitAutoSeatEntry, A::Packets, {Z::EnterReply(0, 11)},
     Left::TableList},
};

TEST_P(ZoneLiveness, EveryReplyLeavesAWayOn) {
    const LiveRow& row = GetParam();
    (this->*row.wait)();
    ASSERT_FALSE(HasFatalFailure());
    switch (row.answer) {
        case Answer::Packets:
            for (const rt::Json& p : row.replies) Deliver(p);
            break;
        case Answer::Nothing:
            break;
        case Answer::Close:
            CloseConnection();
            break;
    }
    ExpectWayOn(row.left);
}

INSTANTIATE_TEST_SUITE_P(Replies, ZoneLiveness, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<LiveRow>& row) { return std::string(row.param.sName); });

// The table list's back button leaves the zone: the leave notice names the zone left, not the
// reset that follows it; the zone list then takes touches again.
class ZoneLeave : public ZoneLiveFixture {};

TEST_F(ZoneLeave, TheBackButtonsLeaveNamesTheZoneLeft) {
    Open();
    CloseDaysNotice();
    ASSERT_TRUE(TouchZone("ZoneList_mc.List_mc.Fun1_btn"));
    Deliver(EnterReply(0, 12));
    Settle();
    ASSERT_TRUE(TouchZone("TableUI_mc.UI_mc.Fun0_btn"));
    Settle();
    EXPECT_EQ(LastSent("GCT2GWY_NTF_LEAVE_ZONE")["zone_id"], 12);
    EXPECT_EQ(Zone()->g_iEnterZoneID, -1);
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
    EXPECT_NE(live.how.find("/ZoneList_mc"), std::string::npos) << live.how << live.why;
}

// The winners panel's scroller: the wheel over the open panel scrolls it; closed, the panel
// hears no wheel and leaves none listening on the shell; after the module is unloaded on a change
// of game a wheel anywhere reaches nothing of it (the sanitized build would see a freed scroller).
class ZoneJPWheel : public ZoneLiveFixture {
protected:
    static rt::Json ManyWinners() {
        rt::Json players = rt::Json::array();
        for (int i = 0; i < 30; ++i)
            players.push_back({{"time", "2026-12-28 17:00:00"},
                               {"name", "w" + std::to_string(i)},
                               {"coin", 1000 + i},
                               {"level", "AS KH TD 9C 2S"}});
        return {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"},
                {"rank_payload", rt::Json{{"players", players}}.dump()}};
    }
    void Wheel(double x, double y) {
        stage.mouseWheel(x, y, -30);
        Settle();
    }
};

TEST_F(ZoneJPWheel, TheScrollerListensOnThePanelAndEndsWithIt) {
    const bool shellListened = root->hasEventListener(rt::MouseEvent::MOUSE_WHEEL);
    Open();
    CloseDaysNotice();
    ASSERT_TRUE(TouchZone("ZoneList_mc.Bonus_mc"));
    Deliver(ManyWinners());
    Settle();
    auto panel = std::dynamic_pointer_cast<modules::poker::TXHZoneJPRuleUI>(Zone()->ViewAt("ZoneList_mc.JPRuleUI_mc"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Listening());
    // The record page: the rows the wheel scrolls.
    ASSERT_TRUE(TouchZone("ZoneList_mc.JPRuleUI_mc.SwitchFun2_btn"));
    Settle();
    auto rows = Zone()->ViewAt("ZoneList_mc.JPRuleUI_mc.Record_mc");
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(panel->hasEventListener(rt::MouseEvent::MOUSE_WHEEL)) << "the open panel hears the wheel";
    EXPECT_EQ(root->hasEventListener(rt::MouseEvent::MOUSE_WHEEL), shellListened)
        << "the open panel's scroller listens on the shell";

    ASSERT_TRUE(TouchZone("ZoneList_mc.JPRuleUI_mc.Fun0_btn"));
    Settle();
    ASSERT_FALSE(panel->visible());
    const double closedAt = rows->y();
    Wheel(stage.stageWidth() / 2, stage.stageHeight() / 2);
    EXPECT_EQ(rows->y(), closedAt) << "a wheel moved the closed panel";
    EXPECT_FALSE(panel->hasEventListener(rt::MouseEvent::MOUSE_WHEEL)) << "the closed panel hears the wheel";
    EXPECT_EQ(root->hasEventListener(rt::MouseEvent::MOUSE_WHEEL), shellListened)
        << "the closed panel's scroller still listens on the shell";

    // A change of game unloads the module; the wheel goes on over what is left.
    panel.reset();
    rows.reset();
    lobby->removeChild(module.get());
    module->DisposeUI("test");
    module.reset();
    loader.reset();
    Wheel(stage.stageWidth() / 2, stage.stageHeight() / 2);
    EXPECT_EQ(root->hasEventListener(rt::MouseEvent::MOUSE_WHEEL), shellListened);
}

}  // namespace
}  // namespace zonetest::live
