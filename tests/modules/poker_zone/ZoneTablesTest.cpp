// The table list, the automatic picks, the join and match requests and replies, the repeated
// match, the bounded wait for the table and the hand-over, play now and the zone list's counter.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {
namespace {

// Drives the zone controller with server packets and screen reports, then checks the requests it
// sends and what it asks of the shell. The usual path is to enter a slot, receive its table list,
// pick or touch a table, get a join or match reply, and hand over on the start-table notice.
// Info() holds the zone record, Ext() the choices saved for play now, and root records message
// boxes, loading-page calls and log lines. Sent requests pile up within a test, so many checks
// compare counts before and after a step. Timed steps run on the loop's own clock, moved by hand.
class ZoneTables : public ZoneFixture {
protected:
    // In slot 0, the silent entry answered, its table list asked for.
    void InSlot0() {
        ShowWithZones();
        EnterSlot(0, 11);
        // This is loop time, not real waiting; it lets the slide to the table list end before a
        // test acts.
        loop.advance(600);
    }
    std::vector<rt::Json> Joins() { return Sent("GCT2GWY_REQ_JOIN_TABLE"); }
};

TEST_F(ZoneTables, TheRequestsCarryEveryFieldAsSent) {
    InSlot0();
    const auto list = Sent("GCT2GWY_REQ_TABLE_LIST");
    // Exactly one request: the entry and the screen's opening must not both ask for the list.
    ASSERT_EQ(list.size(), 1u);
    // The payload is JSON dumped into a string inside the outer JSON, so the comparison covers its
    // field types and exact text as well as its values.
    EXPECT_EQ(list[0], (rt::Json{{"proto", "GCT2GWY_REQ_TABLE_LIST"},
                                 {"zone_id", 11},
                                 {"table_type", "FRIEND"},
                                 {"page", 0},
                                 {"payload", rt::Json{{"proto", "GCT2ZON_TABLE_LIST_PL"},
                                                      {"table_sort", 0},
                                                      {"search_table", -1},
                                                      {"device", "MOBILE"},
                                                      {"table_level", 0}}
                                                 .dump()}}));
    // Kind 6 is the report of a touched row. The table id travels as a string and must leave as
    // one.
    Report("TableUI_mc", 6, 0, {{"sTableID", "42"}});
    const auto join = Joins();
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0], (rt::Json{{"proto", "GCT2GWY_REQ_JOIN_TABLE"},
                                 {"zone_id", 11},
                                 {"zone_table_id", "42"},
                                 {"payload", rt::Json{{"proto", "GCT2ZON_NTF_PASSWORD"},
                                                      {"table_pw", ""},
                                                      {"device", "MOBILE"}}
                                                 .dump()}}));
    // iOpt goes out as base_tai_coin, whereas sInfo stays behind in the controller and is not part
    // of the request.
    Zone()->GuildWarUIBtnProc(2, 0, {{"iOpt", 300}, {"sInfo", "three rounds"}});
    const auto match = Sent("GCT2GWY_REQ_MATCH_TABLE");
    ASSERT_EQ(match.size(), 1u);
    EXPECT_EQ(match[0], (rt::Json{{"proto", "GCT2GWY_REQ_MATCH_TABLE"},
                                  {"zone_id", 11},
                                  {"payload", rt::Json{{"proto", "GCT2ZON_REQ_MATCH_TABLE_PL"},
                                                       {"base_tai_coin", 300}}
                                                  .dump()}}));
    EXPECT_EQ(Zone()->g_sGuildMatchInfo, "three rounds");
    // A touched row without a table id: ZoneMsg6 with the code suffix, nothing sent.
    root->boxes.clear();
    Report("TableUI_mc", 6, 1, rt::Json::object());
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "zone6(Code : 1)[11_]");
    EXPECT_EQ(Joins().size(), 1u);
}

TEST_F(ZoneTables, TheAutomaticPicksChooseByTheirRules) {
    struct Case {
        const char* sName;
        bool bPlayNow;  // else the auto-seat request
        // A blind index. The value 9 matches no row in these cases, which forces the pick into its
        // fallback rules.
        int32_t iSuggest;
        // The blind saved for play now, where -1 means none. Auto-seat cases do not write it.
        int32_t iReady;
        // Row takes the table number, the blind index and the player count, and the order of the
        // rows matters to the pick.
        std::vector<std::string> rows;
        std::string sJoined;  // "" nothing
    };
    // In the first case the suggested blind is 2, and its run starts at table 7 and stops at table
    // 9, so table 4 is not considered despite its 5 players. When 7 and 4 are neighbours, the
    // busier 4 wins. Without a match the lowest blind with room comes first, even if its table is
    // empty, and within one blind a seated table beats an empty one. If all are full, the lowest
    // blind is 2, held by tables 6 and 8, and the earlier one is taken.
    const Case cases[] = {
        {"run ends at a change of blind", false, 2, -1,
         {Row(7, 2, 3), Row(9, 1, 4), Row(4, 2, 5)}, "7"},
        {"run holds both", false, 2, -1, {Row(7, 2, 3), Row(4, 2, 5)}, "4"},
        {"play now prefers its blind, busiest", true, 1, 5,
         {Row(1, 5, 2), Row(2, 5, 6), Row(3, 5, 8), Row(4, 1, 7)}, "3"},
        {"ties go to the earlier", true, 1, 5, {Row(1, 5, 6), Row(2, 5, 6)}, "1"},
        {"ready 0 counts as none", true, 1, 0, {Row(1, 0, 6), Row(2, 1, 3)}, "2"},
        {"rule B: an empty table of a lower blind", false, 9, -1,
         {Row(1, 1, 9), Row(2, 1, 0), Row(3, 2, 4)}, "2"},
        {"rule B: a seated table of the same blind", false, 9, -1,
         {Row(1, 1, 0), Row(2, 1, 3)}, "2"},
        {"rule B, either order", false, 9, -1, {Row(2, 1, 3), Row(1, 1, 0)}, "2"},
        {"all full: the first of the lowest blind", true, 9, -1,
         {Row(5, 3, 9), Row(6, 2, 9), Row(8, 2, 9)}, "6"},
        {"no table", true, 1, -1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        InSlot0();
        // Entering a slot works out a suggestion of its own, so the case's value has to be written
        // after InSlot0.
        Info()["isuggestBlindint"] = c.iSuggest;
        if (c.bPlayNow) {
            Zone()->g_bPlayNowEvent = true;
            Info()["ReadyGoToTable"] = c.iReady;
        } else {
            Info()["bAutoRaceintoPoker"] = true;
            Zone()->g_bAutoRaceintoPokerReady = true;
        }
        // The pick runs when this reply arrives. Its zone 11 and level 0 match the entered slot,
        // so the rows are accepted.
        Packet(TableList(11, 0, c.rows));
        const auto joins = Joins();
        if (c.sJoined.empty()) {
            EXPECT_TRUE(joins.empty());
            EXPECT_EQ(root->pages.back(), 1) << "the play now's loading page ends";
        } else {
            ASSERT_EQ(joins.size(), 1u);
            EXPECT_EQ(joins[0]["zone_table_id"], c.sJoined);
        }
        // The flag is spent by one list even when nothing could be joined, so a later list does
        // not start another pick.
        EXPECT_FALSE(Zone()->g_bPlayNowEvent);
        if (!c.bPlayNow) {
            // Each auto-seat case here joins a table, so this expects the request to be cleared
            // along with the join.
            EXPECT_EQ(Info()["bAutoRaceintoPoker"], c.sJoined.empty());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ZoneTables, AutoSeatAndPlayNowAtOneReplyRunOnlyTheAutoSeatPick) {
    InSlot0();
    Info()["isuggestBlindint"] = 1;
    Info()["ReadyGoToTable"] = 2;
    Info()["bAutoRaceintoPoker"] = true;
    Zone()->g_bAutoRaceintoPokerReady = true;
    Zone()->g_bPlayNowEvent = true;
    // The two picks would disagree: auto-seat takes the suggested blind 1, table 2, while play now
    // would take its saved blind 2, table 1. A single join for table 2 shows which one ran, and
    // the play now flag must still be cleared so that it does not fire on the next list.
    Packet(TableList(11, 0, {Row(1, 2, 8), Row(2, 1, 3)}));
    const auto joins = Joins();
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0]["zone_table_id"], "2");
    EXPECT_FALSE(Zone()->g_bPlayNowEvent);
}

TEST_F(ZoneTables, TableListsOfAnotherZoneOrLevelLeaveTheListAsItWas) {
    InSlot0();
    Packet(TableList(11, 0, {Row(1, 1, 3)}));
    Zone()->g_bPlayNowEvent = true;
    Packet(TableList(99, 0, {Row(2, 1, 4)}));
    EXPECT_TRUE(Zone()->g_bPlayNowEvent) << "another zone's list changes nothing";
    Info()["isuggestBlindint"] = 1;
    // Right zone but wrong level: the rows are thrown away, yet the pending play now still runs.
    // It finds table 1 from the earlier list, although table 2 has the same blind and more
    // players.
    Packet(TableList(11, 1, {Row(2, 1, 4)}));
    EXPECT_EQ(LastSent("GCT2GWY_REQ_JOIN_TABLE")["zone_table_id"], "1") << "the pick works on the older list";
    // A failed list shows its nested reason and keeps the list.
    root->boxes.clear();
    rt::Json failed = Failed("ZON2GCT_RSP_TABLE_LIST_PL", -4, "busy");
    // The zone id matches the entered zone, so the failure is handled here and not passed over as
    // another zone's reply.
    failed["zone_id"] = 11;
    Packet(failed);
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "busy");
    EXPECT_EQ(TableRows().size(), 1u);
}

TEST_F(ZoneTables, QuickMatchTakesTheEmptiestTableOfTheChosenBlind) {
    InSlot0();
    Packet(TableList(11, 0, {Row(1, 2, 5), Row(2, 1, 4), Row(3, 2, 1), Row(4, 1, 0)}));
    // Blind 2 has table 1 with 5 players and table 3 with 1, so table 3 is joined. Unlike play
    // now, which looks for the busiest table, quick match looks for the emptiest.
    Report("TableUI_mc", 0, 1, {{"iMatchTableIndex", 2}});
    EXPECT_EQ(LastSent("GCT2GWY_REQ_JOIN_TABLE")["zone_table_id"], "3");
    Report("TableUI_mc", 0, 1, {{"iMatchTableIndex", 7}});
    EXPECT_EQ(LastSent("GCT2GWY_REQ_JOIN_TABLE")["zone_table_id"], "4") << "no table of that blind: the emptiest";
    // Quick match sorts the stored rows in place by players. Table 4 arrived last and now stands
    // first, so code that runs afterwards cannot count on the order of arrival.
    auto& rows = TableRows();
    EXPECT_EQ(rows.front()->iPlayers, 0) << "the screen's own list is sorted";
}

TEST_F(ZoneTables, AJoinSavesWhatPlayNowUsesOutsideTheTournamentSlot) {
    InSlot0();
    Packet(TableList(11, 0, {Row(8, 1, 3)}));
    // The leading zeros do not stop the match with table 8 in the list. What gets saved is that
    // row's blind index, 1, and its blind name, not the table number.
    Report("TableUI_mc", 6, 0, {{"sTableID", "0008"}});
    EXPECT_EQ(Ext()["iZoneLocation"], 0);
    EXPECT_EQ(Ext()["iTableLocation"], 1);
    EXPECT_EQ(Ext()["sPlayNowBlindName"], "5/10");
    // A table the list does not hold saves only the slot.
    Ext().erase("iTableLocation");
    Ext().erase("sPlayNowBlindName");
    Report("TableUI_mc", 6, 0, {{"sTableID", "77"}});
    EXPECT_FALSE(Ext().contains("iTableLocation"));
    EXPECT_EQ(Ext()["iZoneLocation"], 0);
    // In the tournament slot nothing of it changes.
    Ext() = rt::Json::object();
    // Slot 2 is the tournament slot. The request function is called directly here, so the check
    // covers the saving step whatever button led to it.
    Zone()->g_iClientAreaIndex = 2;
    Zone()->Pkt_GCT2GWY_REQ_JOIN_TABLE("8");
    EXPECT_FALSE(Ext().contains("iZoneLocation"));
}

TEST_F(ZoneTables, RefusedJoinsAndMatchesOfferTheStoreForTheCoinCodes) {
    InSlot0();
    struct Case {
        const char* sProto;
        int64_t iResult;
        int32_t iMode;
    };
    // Box mode 3 is the one that offers the store and 0 is a plain message. Five join codes and
    // one match code lead to the store; -1 and -7 stand for the ordinary refusals.
    const Case cases[] = {{"ZON2GCT_RSP_JOIN_TABLE_PL", -93, 3}, {"ZON2GCT_RSP_JOIN_TABLE_PL", -94, 3},
                          {"ZON2GCT_RSP_JOIN_TABLE_PL", -22, 3}, {"ZON2GCT_RSP_JOIN_TABLE_PL", -39, 3},
                          {"ZON2GCT_RSP_JOIN_TABLE_PL", -98, 3}, {"ZON2GCT_RSP_JOIN_TABLE_PL", -1, 0},
                          {"GWY2GCT_RSP_MATCH_TABLE", -93, 3},   {"GWY2GCT_RSP_MATCH_TABLE", -7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sProto) + " " + std::to_string(c.iResult));
        root->boxes.clear();
        const size_t lists = Sent("GCT2GWY_REQ_TABLE_LIST").size();
        // Set to a real value first, so that the reset to -1 after a refused match can be seen.
        Zone()->g_iMatchPlayIndex = 5;
        Packet(Failed(c.sProto, c.iResult, "no"));
        ASSERT_EQ(root->boxes.size(), 1u);
        EXPECT_EQ(root->boxes[0].sMeg, "no");
        EXPECT_EQ(root->boxes[0].iBtnMode, c.iMode);
        EXPECT_EQ(root->pages.back(), 1);
        EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), lists + 1) << "the list is asked again";
        if (std::string(c.sProto) == "GWY2GCT_RSP_MATCH_TABLE") {
            EXPECT_EQ(Zone()->g_iMatchPlayIndex, -1);
        }
    }
    // A reason that does not decode: an empty message, and the failure still completes.
    root->boxes.clear();
    // The reason is normally JSON inside a string. This one cannot be parsed, and the box must
    // still appear and the loading page still end.
    Packet({{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", -1}, {"reason", "{broken"}});
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "");
    EXPECT_EQ(root->pages.back(), 1);
}

TEST_F(ZoneTables, TheStartTableNoticeHandsTheTableOverToTheShell) {
    InSlot0();
    root->boxes.clear();
    // The first number is the game id, too large for 32 bits, and the second is the table id,
    // which is also stored as iGamerSvrID.
    Packet(StartTable(7000000001LL, 42));
    EXPECT_EQ(root->g_mGameParam->iGameID, 7000000001LL);
    EXPECT_EQ(root->g_mGameParam->iTableID, 42);
    EXPECT_EQ(root->bc_g_mGCTParam->iGamerSvrID, 42);
    // The slot and zone are written to the shared record as well, so they outlast the zone screen
    // during the game.
    EXPECT_EQ(Info()["iSelectZoneIndex"], 0);
    EXPECT_EQ(Info()["iClientAreaIndex"], 0);
    EXPECT_EQ(Info()["iEnterZoneID"], 11);
    EXPECT_EQ(Work(), "GameUI") << "the shell's EnterToGameUIProc ran";
    EXPECT_GE(root->hides, 1) << "an open box closes";
    // A notice without a table id is dropped.
    root->g_mGameParam->iTableID = 5;
    Packet({{"proto", "GWY2GCT_NTF_START_TABLE"}, {"payload", rt::Json{{"gms_id", 1}}.dump()}});
    EXPECT_EQ(root->g_mGameParam->iTableID, 5);
}

// The table id is handed over whole, past 32 bits too; once the table is open, another
// start-table notice is not handed over again (the shell would load the table under the open one).
TEST_F(ZoneTables, ASecondStartTableNoticeWhileTheTableIsOpenIsNotHandedOver) {
    InSlot0();
    // Cut to 32 bits, 5000000042 would become 705032746, so the checks below catch any narrowing
    // on the way to the shell.
    Packet(StartTable(7000000001LL, 5000000042LL));
    ASSERT_EQ(Work(), "GameUI");
    EXPECT_EQ(root->g_mGameParam->iTableID, 5000000042LL);
    EXPECT_EQ(root->bc_g_mGCTParam->iGamerSvrID, 5000000042LL);
    const size_t pages = root->pages.size();
    // Counts the log lines that name the shell's entry procedure. Comparing two counts shows a
    // second entry even though the work name would be "GameUI" both times.
    const auto entries = [this] {
        return std::count_if(root->lines.begin(), root->lines.end(), [](const std::string& l) {
            return l.find("EnterToGameUIProc") != std::string::npos;
        });
    };
    const auto entered = entries();
    // Both ids differ from those of the open table, so overwriting either would show.
    Packet(StartTable(8, 43));
    EXPECT_EQ(root->g_mGameParam->iGameID, 7000000001LL);
    EXPECT_EQ(root->g_mGameParam->iTableID, 5000000042LL);
    EXPECT_EQ(root->bc_g_mGCTParam->iGamerSvrID, 5000000042LL);
    EXPECT_EQ(root->pages.size(), pages) << "no loading page over the table";
    EXPECT_EQ(entries(), entered) << "the table is not entered again";
    EXPECT_TRUE(std::any_of(root->lines.begin(), root->lines.end(), [](const std::string& l) {
        return l.find("Table Open, Dropped 43") != std::string::npos;
    }));
}

TEST_F(ZoneTables, TheWaitForTheTableIsBoundedByTheReplyTimeOut) {
    InSlot0();
    Report("TableUI_mc", 6, 0, {{"sTableID", "9"}});
    // A successful join reply does not open the table yet; it starts the wait for the start-table
    // notice.
    Packet({{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", 0}});
    root->boxes.clear();
    const size_t lists = Sent("GCT2GWY_REQ_TABLE_LIST").size();
    // The configuration's normal reply time-out ("Con10").
    const int64_t wait = int64_t{root->bcGetRevNormalTimeOut()} * 1000;
    EXPECT_EQ(wait, 40000);
    // Stopping one millisecond short and then stepping once pins the limit exactly, so an early
    // time-out fails as well as a late one.
    loop.advance(wait - 1);
    EXPECT_TRUE(root->boxes.empty());
    loop.advance(1);
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "zone6");
    EXPECT_EQ(root->pages.back(), 1);
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), lists + 1);
    // A notice that comes later still hands over.
    Packet(StartTable(3, 9));
    EXPECT_EQ(root->g_mGameParam->iTableID, 9);
    // A notice in time ends the wait.
    TearDown();
    SetUp();
    InSlot0();
    Packet({{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", 0}});
    Packet(StartTable(3, 9));
    root->boxes.clear();
    // Runs well past the 40000 ms limit, so a timer that was left armed would have fired by now.
    loop.advance(60000);
    // Other boxes are allowed; what must not appear is the time-out's own text.
    for (const auto& b : root->boxes) EXPECT_NE(b.sMeg, "zone6");
}

TEST_F(ZoneTables, TheRepeatedMatchFollowsTheEntryAfter2500ms) {
    ShowWithZones();
    EnterSlot(0, 11);
    // The zone list has no guild-war button: its zone tab on the table list.
    Report("TableUI_mc", 1, 3);
    Packet(EnterReply(0, 14));
    // This match leaves its code behind in the controller, and the repeat further down relies on
    // it.
    Zone()->GuildWarUIBtnProc(2, 0, {{"iOpt", 300}, {"sInfo", "x"}});
    Packet({{"proto", "GWY2GCT_RSP_MATCH_TABLE"}, {"result", 0}});
    EXPECT_EQ(Zone()->g_sNowWorkName, "WaitTableUI");
    // Back from the table with the flag set: the entry reply repeats the match.
    root->g_mGameParam->bMatchTableAgain = true;
    Zone()->DoEnterZone(3);
    // Cleared after the entry request, so that what follows holds just the page calls made by the
    // reply.
    root->pages.clear();
    Packet(EnterReply(0, 14));
    EXPECT_FALSE(root->g_mGameParam->bMatchTableAgain);
    EXPECT_TRUE(std::find(root->pages.begin(), root->pages.end(), 1) == root->pages.end())
        << "the loading page stays up for the match";
    // The count already includes the first match, so the repeat is measured as one more.
    const size_t matches = Sent("GCT2GWY_REQ_MATCH_TABLE").size();
    loop.advance(2499);
    EXPECT_EQ(Sent("GCT2GWY_REQ_MATCH_TABLE").size(), matches);
    loop.advance(1);
    const auto again = Sent("GCT2GWY_REQ_MATCH_TABLE");
    ASSERT_EQ(again.size(), matches + 1);
    EXPECT_EQ(again.back()["zone_id"], 14);
    // Without a match code nothing is sent and the loading page goes.
    Zone()->g_iMatchPlayIndex = -1;
    root->g_mGameParam->bMatchTableAgain = true;
    Zone()->DoEnterZone(3);
    Packet(EnterReply(0, 14));
    // Longer than the 2500 ms delay, so a repeat that was wrongly scheduled would have been sent.
    loop.advance(3000);
    EXPECT_EQ(Sent("GCT2GWY_REQ_MATCH_TABLE").size(), matches + 1);
    EXPECT_EQ(root->pages.back(), 1);
}

TEST_F(ZoneTables, PlayNowsLabelFollowsTheSavedNameOrTheCoins) {
    struct Case {
        int64_t iCoins;
        std::string sSaved;
        std::string sLabel;
    };
    // The cases share one zone and their order matters. At 10000 coins no row fits and the label
    // is left alone, so the expected "10/20" is the text written by the case before it. In the
    // last case 5 coins alone would give a low blind, but the saved name takes precedence.
    const Case cases[] = {
        {999, "", "2/4"},           {1000, "", "10/20"},          {9999, "", "10/20"},
        {10000, "", "10/20"},  // k below the first row: the label keeps its text
        {2000000, "", "50/100"},    {8000000, "", "200/400"},     {19999999, "", "200/400"},
        {80000000, "", "2000/4000"}, {5, "50/100", "50/100"},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iCoins);
        root->g_mPlayerParam->iPlayCoin = c.iCoins;
        // The saved name outlives a case, so it is removed before the next one decides by coins.
        Ext().erase("sPlayNowBlindName");
        if (!c.sSaved.empty()) Ext()["sPlayNowBlindName"] = c.sSaved;
        Zone()->ShowPlayNowBlind();
        auto label = std::dynamic_pointer_cast<rt::TextField>(Zone()->ViewAt("ZoneList_mc.PlayNowBlind_txt"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.sLabel);
    }
}

TEST_F(ZoneTables, PlayNowGoesToTheSavedOrTheFittingZone) {
    struct Case {
        int64_t iCoins;
        bool bSaved;
        int32_t iZone, iTable;
    };
    // The saved choice counts from 10000 coins up: at 9999 it is ignored and play now goes to zone
    // 0 with no preferred blind, -1. Without a saved choice the same limit decides between zone 0
    // and zone 1.
    for (const Case& c : {Case{9999, true, 0, -1}, Case{10000, true, 1, 3},
                          Case{10000, false, 1, -1}, Case{9999, false, 0, -1}}) {
        SCOPED_TRACE(std::to_string(c.iCoins) + (c.bSaved ? " saved" : ""));
        ShowWithZones();
        root->g_mPlayerParam->iPlayCoin = c.iCoins;
        if (c.bSaved) {
            Ext()["iZoneLocation"] = 1;
            Ext()["iTableLocation"] = 3;
        }
        root->pages.clear();
        Report("ZoneList_mc", 2, 0);
        EXPECT_TRUE(Zone()->g_bPlayNowEvent);
        EXPECT_EQ(Info()["ReadyGoToZone"], c.iZone);
        EXPECT_EQ(Info()["ReadyGoToTable"], c.iTable);
        EXPECT_EQ(Zone()->g_iClientAreaIndex, c.iZone);
        // Page call 2 puts the loading page up, and call 1 takes it down again.
        EXPECT_EQ(root->pages.front(), 2);
        EXPECT_EQ(LastSent("GCT2GWY_REQ_ENTER_ZONE")["zone_id"], c.iZone == 1 ? 12 : 11);
        // The entry keeps the loading page up; the table list's pick joins.
        root->pages.clear();
        Packet(EnterReply(0, c.iZone == 1 ? 12 : 11));
        EXPECT_TRUE(std::find(root->pages.begin(), root->pages.end(), 1) == root->pages.end());
        // Written after the entry reply, which sets a suggestion itself.
        Info()["isuggestBlindint"] = 1;
        // The level must fit the slot, -1 for slot 1 and 0 for slot 0, or the rows would be
        // dropped. A preferred blind of 3 selects table 5; with -1 the pick falls back to the
        // suggested blind 1, table 4.
        Packet(TableList(c.iZone == 1 ? 12 : 11, c.iZone == 1 ? -1 : 0, {Row(4, 1, 2), Row(5, 3, 2)}));
        EXPECT_EQ(LastSent("GCT2GWY_REQ_JOIN_TABLE")["zone_table_id"], c.iTable == 3 ? "5" : "4");
        TearDown();
        SetUp();
    }
}

TEST_F(ZoneTables, PlayNowsFlagEndsWithARefusedEntryOrAHandEnteredSlot) {
    ShowWithZones();
    // 20000 coins send play now to slot 1, which is why the refusal comes from zone 12.
    root->g_mPlayerParam->iPlayCoin = 20000;
    Report("ZoneList_mc", 2, 0);
    Packet(EnterReply(-3, 12));
    EXPECT_FALSE(Zone()->g_bPlayNowEvent) << "refused";
    // A zone entered by hand during a play now gets its table list without an automatic join.
    Zone()->g_bPlayNowEvent = true;
    Zone()->ZoneListUIBtnProc(0, 0, rt::Json());
    EXPECT_FALSE(Zone()->g_bPlayNowEvent);
    Packet(EnterReply(0, 11));
    // The list offers a table with room, so the absence of a join comes from the cleared flag and
    // not from a lack of choice.
    Packet(TableList(11, 0, {Row(4, 1, 2)}));
    EXPECT_TRUE(Joins().empty());
    // A zone tab during a play now ends it too.
    Zone()->g_bPlayNowEvent = true;
    Report("TableUI_mc", 1, 1);
    EXPECT_FALSE(Zone()->g_bPlayNowEvent);
}

// Before any jackpot the counter stands blank: no spin plays at rest.
TEST_F(ZoneTables, WithoutAJackpotTheZoneListCounterStandsStill) {
    // The balance has to be gone before Show, which is when the counter reads it.
    root->g_mMainInfo->mLogin2.erase("jackpot_txh");
    Show();
    // Several frames are checked because a clip left playing could happen to be on frame 1 at a
    // single look.
    for (int frame = 0; frame < 3; ++frame) {
        loop.advance(34);
        for (int k = 0; k < 8; ++k) {
            auto spin = std::dynamic_pointer_cast<rt::MovieClip>(
                Zone()->ViewAt("ZoneList_mc.Bonus_mc.NumA" + std::to_string(k) + "_mc"));
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->currentFrame(), 1) << k << " on frame " << frame;
        }
    }
}

TEST_F(ZoneTables, TheZoneListCounterSpinsOnlyThePlacesThatChanged) {
    root->g_mMainInfo->mLogin2["jackpot_txh"] = 3865172;
    Show();
    auto clip = [&](const std::string& child) {
        return std::dynamic_pointer_cast<rt::MovieClip>(Zone()->ViewAt("ZoneList_mc.Bonus_mc." + child));
    };
    // Place 0 is the units digit, and a settled place carries the label "n" plus its digit; an
    // unsettled one has no label. For 3865172, place 6 shows "n3" and place 0 "n2".
    auto face = [&](int k) { return clip("Num" + std::to_string(k) + "_mc")->currentFrameLabel(); };
    // The spin is a separate overlay clip over each digit; frame 1 is its resting state.
    auto spinning = [&](int k) { return clip("NumA" + std::to_string(k) + "_mc")->currentFrame() > 1; };
    // The first balance spins every place it has, and they settle highest first.
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(spinning(k)) << k;
    EXPECT_FALSE(spinning(7));
    // Just past one second the top place has settled while the units place is still blank, which
    // shows the places stop one after another.
    loop.advance(1001);
    EXPECT_EQ(face(6), "n3");
    EXPECT_EQ(face(0), "");
    loop.advance(1500);
    EXPECT_EQ(face(0), "n2");
    EXPECT_EQ(face(6), "n3");
    EXPECT_EQ(clip("Point0_mc")->currentFrameLabel(), "np");
    EXPECT_EQ(clip("Point1_mc")->currentFrameLabel(), "np");
    EXPECT_EQ(clip("Num7_mc")->currentFrame(), 1);
    // Back from a table with the same balance nothing moves.
    Hide();
    Show();
    EXPECT_EQ(face(0), "n2");
    EXPECT_FALSE(spinning(0));
    // A new balance after a table visit: 3865172 to 3865299 spins the three low places only.
    root->g_mMainInfo->mLogin2["jackpot_txh"] = 3865299;
    Hide();
    Show();
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(spinning(k)) << k;
    for (int k = 3; k < 7; ++k) EXPECT_FALSE(spinning(k)) << k;
    EXPECT_EQ(face(3), "n5");
    EXPECT_EQ(face(6), "n3");
    loop.advance(1100);
    EXPECT_EQ(face(2), "n2") << "the highest changed place settles first";
    EXPECT_EQ(face(0), "");
    loop.advance(500);
    EXPECT_EQ(face(0), "n9");
    // Nine digits or more show the most the places hold.
    root->g_mMainInfo->mLogin2["jackpot_txh"] = 352817649LL;
    Zone()->SetJPAndDisplay(false);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(face(k), "n9") << k;
}

// A spin starts on one of the overlay's pictures 2 to 5, as the other counters' spins do.
TEST_F(ZoneTables, TheZoneListCounterSpinsStartOnPictures2To5) {
    std::vector<int> starts;
    for (int64_t i = 1; i <= 20; ++i) {
        // Taking away 1111 changes at least the four lowest digits every round, so each Show has
        // places to spin.
        root->g_mMainInfo->mLogin2["jackpot_txh"] = 9876543 - i * 1111;
        Show();
        for (int k = 0; k < 8; ++k) {
            auto spin = std::dynamic_pointer_cast<rt::MovieClip>(
                Zone()->ViewAt("ZoneList_mc.Bonus_mc.NumA" + std::to_string(k) + "_mc"));
            ASSERT_NE(spin, nullptr);
            if (spin->currentFrame() > 1) starts.push_back(spin->currentFrame());
        }
        // The next Show has to start the counter anew with the lower balance.
        Hide();
    }
    // Guards the loop below, which would pass without checking anything if no spin had been
    // collected.
    ASSERT_GT(starts.size(), 40u);
    for (int f : starts) EXPECT_TRUE(f >= 2 && f <= 5) << f;
}

// Play now watches for its table list; back on the zone list before it comes, the watch ends
// with the play now, and its time-out never comes over the zone list.
TEST_F(ZoneTables, BackOnTheZoneListPlayNowsListWatchEnds) {
    ShowWithZones();
    Report("ZoneList_mc", 2, 0);
    Packet(EnterReply(0, 11));
    // The watch starts with the entry reply, not with the press, and both the controller's flag
    // and the shell's timer have to be on before going back can prove anything.
    ASSERT_TRUE(Zone()->g_bPlayNowListWatched);
    ASSERT_TRUE(root->bcWatchArmed());
    Zone()->SetUIVisibleStatus("ZoneList", true);
    EXPECT_FALSE(Zone()->g_bPlayNowEvent);
    EXPECT_FALSE(root->bcWatchArmed());
}

// A refused join or match leaves the player on the zone screen it came from, in every slot.
TEST_F(ZoneTables, ARefusedJoinOrMatchKeepsTheZoneScreenItCameFrom) {
    struct Case {
        int slot;
        int64_t zone;
        const char* screen;
    };
    for (const Case& c : {Case{0, 11, "TableUI"}, Case{1, 12, "TableUI"}, Case{2, 13, "RaceUI"}}) {
        for (const char* proto : {"ZON2GCT_RSP_JOIN_TABLE_PL", "GWY2GCT_RSP_MATCH_TABLE"}) {
            SCOPED_TRACE(std::to_string(c.slot) + " " + proto);
            // The reset comes first here, so every pairing of slot and reply starts from a fresh
            // zone, the first included.
            TearDown();
            SetUp();
            ShowWithZones();
            EnterSlot(c.slot, c.zone);
            ASSERT_EQ(Zone()->g_sNowWorkName, c.screen);
            // Entering the slot may log a screen change of its own; clearing leaves just the lines
            // caused by the refusal.
            root->lines.clear();
            Packet(Failed(proto, -4, "full"));
            EXPECT_EQ(Zone()->g_sNowWorkName, c.screen);
            EXPECT_TRUE(Zone()->ViewAt(std::string(c.screen) + "_mc")->visible());
            for (const std::string& l : root->lines)
                EXPECT_EQ(l.find("ShowAZoneScreen"), std::string::npos) << "shown already: " << l;
        }
    }
}

}  // namespace
}  // namespace zonetest
