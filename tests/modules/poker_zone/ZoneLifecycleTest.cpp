// The zone module's names, root and lifecycle on the real shell: the packet-name table, the
// dispatcher's gate and names, the show and the daily notice, the back key, the zone's hooks and
// the state a rebuilt controller takes back from the zone record.
#include <gtest/gtest.h>

#include "modules/poker/zone/TXHEventNoticeUI.h"
#include "modules/poker/zone/TXHZZoneListUI.h"
#include "modules/poker/zone/TXHZoneProtocol.h"
#include "runtime/display/DisplayEvents.h"
#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {

namespace {

using Names = std::vector<std::string>;

// The size is asserted before the entries are indexed. The loop proves that each value equals its
// name, by the member list and by property lookup alike, but it would pass in any order, so three
// fixed positions pin the order as well.
TEST(TXHZoneProtocol, EveryEntryHoldsItsOwnNameInTheTablesOrder) {
    modules::poker::TXHZoneProtocol p;
    const auto members = p.Members();
    ASSERT_EQ(members.size(), 43u);
    for (const auto& [name, value] : members) {
        EXPECT_EQ(name, value);
        EXPECT_EQ(p.getProperty(name).toString(), name) << "read by name";
    }
    EXPECT_EQ(members.front().first, "GCT2GWY_REQ_ZONE_LIST");
    EXPECT_EQ(members[4].first, "LBY2GCT_RSP_ENTER_ZONE_PL");
    EXPECT_EQ(members.back().first, "TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY");
}

// The tests drive the zone from outside, through packets, control reports and shell hooks, and
// then check the controller's state, the packets sent and the calls recorded. Zone ids and slot
// indexes are separate numbers: EnterSlot(1, 12) enters zone 12 in slot 1, and -1 in either means
// none. Slides, fades and delayed sends run on the fixture's loop, so they move on only when a
// test advances it.
class ZoneLife : public ZoneFixture {};

TEST_F(ZoneLife, DropsPacketsBeforeTheFirstShowAndDispatchesExactNamesAfter) {
    // Not yet on the display: the zone does not know the shell and learns nothing.
    Packet(ZoneList(AllZones()));
    EXPECT_EQ(CountOf("Lobby", "LobbyIsReady"), 0u);
    // The same kind of list enables slots after the show, so a slot still disabled here means that
    // the early packet was dropped and not kept for later.
    EXPECT_FALSE(Zone()->g_mZoneInfoList[0].bEnabled);

    Show();
    Calls().clear();
    struct Case {
        rt::Json pkt;
        std::string sCall;  // the observable call it makes, "" for none
    };
    // A full, valid list with only the letter case of its name changed, so the name alone can be
    // why it is ignored.
    rt::Json lower = ZoneList(AllZones());
    lower["proto"] = "gwy2gct_rsp_zone_list";
    const Case cases[] = {
        {lower, ""},
        {{{"proto", "LBY2GCT_RSP_ENTER_ZONE_PL"}}, ""},
        {{{"proto", "ZON2GCT_NTF_JP_TIP_PL"}}, ""},
        {{{"proto", "NOT_A_ZONE_PACKET"}}, ""},
        {ZoneList(AllZones()), "Lobby.LobbyIsReady"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pkt.dump());
        Calls().clear();
        Packet(c.pkt);
        const Names calls = CallNames();
        if (c.sCall.empty()) {
            // A silent case must make no call at all, while a handled packet may make others
            // besides the one named.
            EXPECT_EQ(calls, Names{});
        } else {
            EXPECT_NE(std::find(calls.begin(), calls.end(), c.sCall), calls.end());
        }
    }
    EXPECT_TRUE(Zone()->g_mZoneInfoList[3].bEnabled);
    // The winners reply opens the jackpot panel.
    auto panel = Zone()->ViewAt("ZoneList_mc.JPRuleUI_mc");
    EXPECT_FALSE(panel->visible());
    // The payload decodes but names no players; the panel opens all the same.
    Packet({{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"}, {"rank_payload", "{}"}});
    EXPECT_TRUE(panel->visible());
}

TEST_F(ZoneLife, TheFirstShowOpensTheZoneListAndTheDailyNoticeOncePerDay) {
    // A leftover table id is planted so that the reset to 0 shows, and level 2 is set before the
    // show because the hint layer depends on it.
    root->g_mGameParam->iGameID = 77;
    root->g_mPlayerParam->iPlayerLevelID = 2;
    Show();
    EXPECT_EQ(root->g_mGameParam->iGameID, 0) << "no table is handed over";
    EXPECT_EQ(Zone()->g_sNowWorkName, "ZoneList");
    EXPECT_EQ(Zone()->g_sGuildRankUrl, "zone20");
    EXPECT_EQ(Info()["iClientAreaIndex"], -1);
    EXPECT_EQ(Info()["iEnterZoneID"], -1);
    EXPECT_EQ(Info()["bDoAutoJoinRace"], false);
    EXPECT_EQ(Info()["sRaceTableID"], "0");
    EXPECT_EQ(root->g_mZoneParam->sZoneTypeName, "txhpoker");
    EXPECT_EQ(Ext()["bFirstPlayFinish"], false);
    // Only the last page reported is checked; earlier ones may come before it.
    EXPECT_EQ(root->pages.back(), 4);
    const Names calls = CallNames();
    auto list = std::dynamic_pointer_cast<modules::poker::TXHZZoneListUI>(Zone()->ViewAt("ZoneList_mc"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Listening()) << "the zone list takes touches";
    EXPECT_FALSE(Zone()->ViewAt("ZoneList_mc.JPRuleUI_mc")->visible());
    ASSERT_EQ(CountOf("Lobby", "SetUIVisibleStatus"), 1u);
    EXPECT_TRUE(Zone()->ViewAt("ZoneList_mc")->visible());
    EXPECT_TRUE(Zone()->ViewAt("NewbieLayer_mc")->visible()) << "level 2 sees the hint layer";
    EXPECT_EQ(Ext()["bNewHandFirst"], true);
    auto notice = std::dynamic_pointer_cast<modules::poker::TXHEventNoticeUI>(
        Zone()->ViewAt("EventNotice_mc"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->visible()) << "the first show of the day opens the notice";
    const rt::LocalTime t = loop.clock().localTime();
    // Room for "MM:DD" and its terminator. The stored day has no year: 28 December gives "12:28"
    // in any year.
    char day[8];
    std::snprintf(day, sizeof day, "%02d:%02d", t.month, t.day);
    EXPECT_EQ(Ext()["sDateSeen"], day);

    // The first zone-list report hides the hint layer.
    Report("ZoneList_mc", 3, 0);
    EXPECT_FALSE(Zone()->ViewAt("NewbieLayer_mc")->visible());

    // Shown again the same day: no notice; the next day (whatever the year): once more.
    notice->ezDoRelease();
    Hide();
    Show();
    // The stored day still equals today, so this show leaves the released notice hidden.
    EXPECT_FALSE(notice->visible());
    Hide();
    // Stores a day that can't be today: "01:01", or "12:31" when today is the first of January.
    Ext()["sDateSeen"] = std::string(day) == "01:01" ? "12:31" : "01:01";
    Show();
    EXPECT_TRUE(notice->visible());
}

TEST_F(ZoneLife, TheDailyNoticeFadesInArmsItsCloseAndFadesOut) {
    Show();
    auto notice = std::dynamic_pointer_cast<modules::poker::TXHEventNoticeUI>(
        Zone()->ViewAt("EventNotice_mc"));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->visible());
    // The notice is visible from the start of its fade with alpha 0, so visible() alone doesn't
    // tell whether it can be used yet.
    EXPECT_EQ(notice->alpha(), 0);
    auto click = [](const std::shared_ptr<rt::DisplayObject>& obj) {
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        obj->dispatchEvent(e);
    };
    // A touch during the fade-in does nothing.
    loop.advance(100);
    click(notice->getChildByName("BG_mc"));
    EXPECT_TRUE(notice->visible());
    EXPECT_FALSE(notice->Listening());
    // 350 ms in all, past the end of the fade; only now is the notice opaque and listening.
    loop.advance(250);
    EXPECT_EQ(notice->alpha(), 1);
    EXPECT_TRUE(notice->Listening());
    EXPECT_NE(notice->g_mVTweenList, nullptr) << "the announcement scrolls in its window";
    // A touch inside the announcement does nothing; the close button closes.
    click(notice->getChildByName("Event_mc"));
    EXPECT_TRUE(notice->Listening());
    click(notice->getChildByName("Fun0_btn"));
    // Touches are off from the moment the close begins, while the notice stays visible until its
    // fade-out ends.
    EXPECT_FALSE(notice->Listening());
    EXPECT_TRUE(notice->visible());
    loop.advance(350);
    EXPECT_FALSE(notice->visible());
    // The scroll list and the button handler live only as long as the notice is open; both must be
    // gone once it is hidden.
    EXPECT_EQ(notice->g_mVTweenList, nullptr);
    EXPECT_FALSE(notice->g_mBtnFunProc);
}

TEST_F(ZoneLife, TheZoneListReportsItsControlsOnlyWhileItIsSetUp) {
    ShowWithZones();
    auto list = std::dynamic_pointer_cast<modules::poker::TXHZZoneListUI>(Zone()->ViewAt("ZoneList_mc"));
    ASSERT_NE(list, nullptr);
    // The board and the counter ask for their lists.
    Report("ZoneList_mc", 3, 0);
    // Each control is told apart by the first number of its report: 3 asks for the board's list, 1
    // for the counter's ranking.
    EXPECT_EQ(LastSent("GCT2GWY_ACTION_XYZ")["xyz"], "TXH");
    Report("ZoneList_mc", 1, 0);
    EXPECT_EQ(LastSent("GCT2GWY_REQ_COMMUNITY_LIST")["label_type"], "TXH_RANK");
    // Entering a zone releases the list: a second tap before its next set-up does nothing.
    Report("ZoneList_mc", 0, 1);
    EXPECT_FALSE(list->Listening());
    EXPECT_FALSE(list->g_mBtnFunProc);
    // Counted after the first entry has gone out, so the comparison below sees only what the later
    // taps send.
    const size_t entries = Sent("GCT2GWY_REQ_ENTER_ZONE").size();
    Report("ZoneList_mc", 0, 0);
    Report("ZoneList_mc", 2, 0);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ENTER_ZONE").size(), entries);
    // The tap on control 2 must leave no play-now mark behind, or a later step could act on a tap
    // that was ignored.
    EXPECT_FALSE(Zone()->g_bPlayNowEvent);
    // The guild war's flag leaves the screen as it is.
    Packet(ZoneList(AllZones()));
    // A fresh zone list doesn't set up the released screen again.
    EXPECT_FALSE(list->Listening());
}

// Every key is tried twice per platform, once on the zone list and once on a zone screen, because
// the same key does different things there.
TEST_F(ZoneLife, TheBackKeyActsByWorkNameAndBackspaceOnlyOnPc) {
    ShowWithZones();
    struct Case {
        std::string sPlatform;
        uint32_t iKey;
        bool bActs;
    };
    // Key 16777238 acts on ios, key 8 acts on pc but not on ios, and key 13 does nothing on pc.
    for (const Case& c : {Case{"ios", 16777238, true}, Case{"ios", 8, false},
                          Case{"pc", 8, true}, Case{"pc", 13, false}}) {
        SCOPED_TRACE(c.sPlatform + " " + std::to_string(c.iKey));
        root->g_mLobbyParam->sPlatform = c.sPlatform;
        // On the zone list: the shell's exit question.
        root->boxes.clear();
        Hook("ezRevMobileKeyEvent", {rt::Value(c.iKey)});
        EXPECT_EQ(root->boxes.size(), c.bActs ? 1u : 0u);
        // On a zone screen with a zone entered: the leave notice, the trail, the slide back.
        EnterSlot(0, 11);
        ASSERT_EQ(Zone()->g_sNowWorkName, "TableUI");
        // Sent packets add up over the cases, so each check compares with the count just before
        // the key.
        const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_ZONE").size();
        Hook("ezRevMobileKeyEvent", {rt::Value(c.iKey)});
        EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_ZONE").size(), leaves + (c.bActs ? 1 : 0));
        if (c.bActs) {
            EXPECT_EQ(Zone()->g_sNowWorkName, "ZoneList");
            EXPECT_EQ(Zone()->g_iEnterZoneID, -1);
            // The marker is the last entry but one. The size check comes first because size() - 2
            // is unsigned and would wrap to a huge index on a shorter list.
            ASSERT_GE(Zone()->g_mErrorLogList.size(), 2u);
            EXPECT_EQ(Zone()->g_mErrorLogList[Zone()->g_mErrorLogList.size() - 2], "Bug4(11)==>");
        } else {
            // When the key did nothing, the screen's own back control leaves it, so the next case
            // starts from the zone list too.
            Report("TableUI_mc", 0, 0);
        }
        // Lets the slide back finish before the next case begins.
        loop.advance(1000);
    }
    // A zone screen without an entered zone slides back without a leave notice or a marker.
    EnterSlot(1, 12);
    // Drops the entered zone but leaves its screen up, the one state in which going back has no
    // zone to leave.
    Hook("ezResetSelectZone", {rt::Value(false)});
    // Emptied so that any marker the key adds would show.
    Zone()->g_mErrorLogList.clear();
    const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_ZONE").size();
    Hook("ezRevMobileKeyEvent", {rt::Value(uint32_t{16777238})});
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_ZONE").size(), leaves);
    EXPECT_TRUE(Zone()->g_mErrorLogList.empty());
    EXPECT_EQ(Zone()->g_sNowWorkName, "ZoneList");
}

TEST_F(ZoneLife, SlidesRaiseTheLobbyMaskUntilTheyEnd) {
    ShowWithZones();
    // A stage 480 wide at scale 1 makes the slide positions plain numbers: off screen is x = 480,
    // in place is x = 0.
    root->bc_g_mGCTParam->iMobileStageW = 480;
    root->bc_g_mGCTParam->iMobileScale = 1;
    Calls().clear();
    EnterSlot(0, 11);
    auto table = Zone()->ViewAt("TableUI_mc");
    EXPECT_EQ(table->x(), 480) << "the table list starts at the right";
    EXPECT_TRUE(Zone()->ViewAt("ZoneList_mc")->visible());
    loop.advance(250);
    EXPECT_GT(table->x(), 0);
    EXPECT_LT(table->x(), 480);
    // 550 ms in all, by which the slide in has ended; at 250 ms the list was still between the two
    // edges.
    loop.advance(300);
    EXPECT_EQ(table->x(), 0);
    EXPECT_FALSE(Zone()->ViewAt("ZoneList_mc")->visible()) << "the zone list hides at the end";
    // Back: the zone list shows at once (and the lobby's screen with it), the list slides out.
    Calls().clear();
    Report("TableUI_mc", 0, 0);
    EXPECT_TRUE(Zone()->ViewAt("ZoneList_mc")->visible());
    EXPECT_EQ(Zone()->g_iClientAreaIndex, -1);
    ASSERT_EQ(CountOf("Lobby", "SetUIVisibleStatus"), 1u);
    loop.advance(400);
    // Half way after 400 ms at constant speed, which fits a slide of 800 ms: 480 * 400 / 800 =
    // 240. The margin of 15 allows for the step of the clock.
    EXPECT_NEAR(table->x(), 240, 15) << "linear";
    EXPECT_TRUE(table->visible());
    EXPECT_TRUE(TableScreen()->g_mBtnFunProc) << "live while it slides";
    // 850 ms in all, just past the end. The list is hidden and released only then, not when the
    // back tap arrives.
    loop.advance(450);
    EXPECT_FALSE(table->visible());
    EXPECT_FALSE(TableScreen()->g_mBtnFunProc) << "released at the end of the slide";
}

TEST_F(ZoneLife, EachShowClearsTheLastTablesHandOver) {
    // What the start-table notice wrote for the last table is not the next table's.
    root->g_mGameParam->iGameID = 7;
    root->bc_g_mGCTParam->iGamerSvrID = 42;
    Show();
    EXPECT_EQ(root->g_mGameParam->iGameID, 0);
    EXPECT_EQ(root->bc_g_mGCTParam->iGamerSvrID, 0);
}

// The slot and the zone id are written to the zone record on entry, and that record outlives the
// controller. A new controller reads them on its first show, puts the slot's screen up and waits
// for the zone list before it enters the zone again.
TEST_F(ZoneLife, ARebuiltControllerComesBackToTheSlotTheRecordKeeps) {
    ShowWithZones();
    EnterSlot(1, 12);
    EXPECT_EQ(Info()["iClientAreaIndex"], 1);
    EXPECT_EQ(Info()["iEnterZoneID"], 12);
    // A change of game releases the module; the game chosen again makes a new controller.
    Hide();
    module->DisposeUI("test");
    EXPECT_EQ(Zone(), nullptr);
    // With no controller the hook answers a fixed value for "no zone screen" instead of failing.
    EXPECT_EQ(Hook("ezGetClientAreaIndex").toInt(), OrbAPI::ModuleRoot::kNoZoneScreen);
    Hook("BuildSWFUI");
    ASSERT_NE(Zone(), nullptr);
    Calls().clear();
    // Emptied so that the last page checked below comes from the new controller.
    root->pages.clear();
    Show();
    EXPECT_EQ(Zone()->g_iClientAreaIndex, 1);
    EXPECT_EQ(Zone()->g_iNowZoneIndex, 1);
    EXPECT_EQ(Zone()->g_iEnterZoneID, 12);
    // Marks the re-entry as still to be done; the enter reply at the end clears it.
    EXPECT_TRUE(Zone()->g_bBackiOSZoneProc);
    EXPECT_EQ(Zone()->g_sNowWorkName, "TableUI") << "the slot's screen shows at once";
    // Already in place with no time advanced, so a restored screen doesn't slide in.
    EXPECT_EQ(Zone()->ViewAt("TableUI_mc")->x(), 0);
    EXPECT_EQ(root->pages.back(), 2);
    EXPECT_EQ(root->tips.back(), "zone22");
    // The zone list leaves and enters the zone again one second later.
    Hook("ezDoGetZoneList");
    Packet(ZoneList(AllZones()));
    const auto leave = Sent("GCT2GWY_NTF_LEAVE_ZONE");
    ASSERT_FALSE(leave.empty());
    // The zone is left before it is entered again, with the id taken from the record and not from
    // a tap.
    EXPECT_EQ(leave.back()["zone_id"], 12);
    const size_t entries = Sent("GCT2GWY_REQ_ENTER_ZONE").size();
    // The steps of 999 ms and 1 ms pin the delay: nothing may go out early, and exactly one entry
    // goes out at 1000 ms.
    loop.advance(999);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ENTER_ZONE").size(), entries);
    loop.advance(1);
    const auto again = Sent("GCT2GWY_REQ_ENTER_ZONE");
    ASSERT_EQ(again.size(), entries + 1);
    EXPECT_EQ(again.back()["zone_id"], 12);
    // The reply ends the restore: the flag drops and the tables of zone 12 are asked for.
    Packet(EnterReply(0, 12));
    EXPECT_EQ(Zone()->g_sNowWorkName, "TableUI");
    EXPECT_FALSE(Zone()->g_bBackiOSZoneProc);
    EXPECT_EQ(LastSent("GCT2GWY_REQ_TABLE_LIST")["zone_id"], 12);
}

TEST_F(ZoneLife, AHideCancelsTheDelayedReEntryAndTheTrail) {
    ShowWithZones();
    EnterSlot(0, 11);
    // Hiding and showing with a zone entered sets up the same return as a rebuilt controller, so
    // the zone list below starts the delayed entry.
    Hide();
    Show();
    Hook("ezDoGetZoneList");
    Packet(ZoneList(AllZones()));
    // Taken while the delayed entry is still waiting, so an entry that went out after the hide
    // would raise it.
    const size_t entries = Sent("GCT2GWY_REQ_ENTER_ZONE").size();
    Hide();
    EXPECT_TRUE(Zone()->g_mErrorLogList.empty());
    // Twice the one-second delay, long enough for an entry that was not cancelled to show.
    loop.advance(2000);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ENTER_ZONE").size(), entries) << "no re-entry after the hide";
}

TEST_F(ZoneLife, ZoneErrorBackToLobbyActsOnlyForTheEnteredZone) {
    ShowWithZones();
    EnterSlot(0, 11);
    // Neither "no zone" nor another zone's id may throw the player out of zone 11.
    for (int32_t id : {-1, 99}) {
        root->boxes.clear();
        Hook("ezZoneErrorBackToLobby", {rt::Value(id)});
        EXPECT_TRUE(root->boxes.empty());
        EXPECT_EQ(Zone()->g_iEnterZoneID, 11);
    }
    Hook("ezZoneErrorBackToLobby", {rt::Value(11)});
    // The matching id brings one box and the zone list. The zone is cleared in the controller and
    // in the record alike; an id left in the record would bring a rebuilt controller back to the
    // zone that failed.
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "zone5");
    EXPECT_EQ(Zone()->g_sNowWorkName, "ZoneList");
    EXPECT_EQ(Zone()->g_iEnterZoneID, -1);
    EXPECT_EQ(Zone()->g_iClientAreaIndex, -1);
    EXPECT_EQ(Info()["iEnterZoneID"], -1);
    EXPECT_EQ(root->pages.back(), 1);
}

TEST_F(ZoneLife, OnlyTheTestEnvironmentsShowTheNoZoneBoxWithTheTrail) {
    ShowWithZones();
    EnterSlot(0, 11);
    // The table screen stays up without a zone, so its refresh has no id to send.
    Hook("ezResetSelectZone", {rt::Value(false)});
    // Set by hand so that the whole text of the box is known in advance.
    Zone()->g_mErrorLogList = {"Bug2(11)==>"};
    struct Case {
        std::string sEnv;
        size_t iBoxes;
    };
    for (const Case& c : {Case{"OL", 0}, Case{"RR", 1}, Case{"RC", 1}}) {
        SCOPED_TRACE(c.sEnv);
        root->g_mOrbParam->sActiveEnv = c.sEnv;
        root->boxes.clear();
        // The request is held back in all three environments; only the box depends on the
        // environment.
        const size_t lists = Sent("GCT2GWY_REQ_TABLE_LIST").size();
        Report("TableUI_mc", 0, 2);  // refresh without an entered zone
        EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), lists) << "nothing is sent";
        ASSERT_EQ(root->boxes.size(), c.iBoxes);
        if (c.iBoxes) {
            // The text joins the missing id, -1, the name of the request that was held back and
            // the trail, here its single entry.
            EXPECT_EQ(root->boxes[0].sMeg, "發生Zone ID為-1狀況 (GCT2GWY_REQ_TABLE_LIST)Bug2(11)==>");
        }
    }
}

}  // namespace
}  // namespace zonetest
