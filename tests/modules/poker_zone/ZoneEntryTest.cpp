// Zone list and zone entry on the real shell: the slot mapping of a zone list, the only-update
// and empty lists, the entry outcomes (with the silent first entry), and the auto-seat redirect.
#include <gtest/gtest.h>

#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {
namespace {

class ZoneEntry : public ZoneFixture {};

TEST_F(ZoneEntry, AZoneListMapsOntoTheFourSlotsByExactName) {
    Show();
    struct Case {
        rt::Json zones;
        std::vector<int32_t> ids;  // slot 0 to 3, -1 not offered
    };
    auto z = [](const char* name, int id) {
        return rt::Json{{"zone_name", name}, {"zone_id", id}, {"war_now", false}};
    };
    const Case cases[] = {
        {rt::Json::array({z("TXHZON:POKER2", 5), z("TXHZON:GUILD", 6)}), {-1, 5, -1, 6}},
        {rt::Json::array({z("txhzon:poker", 5), z("TXHZON:POKER ", 6)}), {-1, -1, -1, -1}},
        {rt::Json::array({z("TXHZON:RACE", 7), z("TXHZON:RACE", 8), z("OTHER", 9)}),
         {-1, -1, 7, -1}},
        {AllZones(), {11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zones.dump());
        Hook("ezDoGetZoneList");
        Packet(ZoneList(c.zones));
        for (size_t slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(Zone()->g_mZoneInfoList[slot].iZoneID, c.ids[slot]) << slot;
            EXPECT_EQ(Zone()->g_mZoneInfoList[slot].bEnabled, c.ids[slot] != -1) << slot;
        }
    }
    // The guild zone's war flag goes to the zone list and the zone record.
    EXPECT_TRUE(root->g_mZoneParam->bGuildWarNow);
}

TEST_F(ZoneEntry, OnlyUpdateAndEmptyListsTouchNeitherTheLobbyNorTheWatches) {
    Show();
    Hook("ezDoGetZoneList", {rt::Value(true)});
    Packet(ZoneList(AllZones()));
    EXPECT_TRUE(Zone()->g_mZoneInfoList[2].bEnabled) << "the slots are rebuilt";
    EXPECT_EQ(CountOf("Lobby", "LobbyIsReady"), 0u);
    EXPECT_TRUE(Sent("GCT2GWY_REQ_ENTER_ZONE").empty()) << "no silent entry either";
    Hook("ezDoGetZoneList", {rt::Value(true)});
    Packet(ZoneList(rt::Json::array()));
    EXPECT_TRUE(root->boxes.empty());
    // A real request answered with no zone: the re-login box.
    Hook("ezDoGetZoneList");
    Packet(ZoneList(rt::Json::array()));
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sType, "Relogin");
    EXPECT_EQ(root->boxes[0].sMeg, "zone1");
    // A packet whose list does not decode counts as empty.
    root->boxes.clear();
    Hook("ezDoGetZoneList");
    Packet({{"proto", "GWY2GCT_RSP_ZONE_LIST"}, {"payload", "{not json"}});
    ASSERT_EQ(root->boxes.size(), 1u);
}

TEST_F(ZoneEntry, TheSilentFirstEntryIsAnsweredByTheNextReplyOnly) {
    struct Case {
        const char* sName;
        std::vector<int64_t> results;  // the replies to the silent entry, in order
        bool bFirst;                   // the first-entry flag afterwards
        size_t iEntries;               // entry requests sent
    };
    const Case cases[] = {
        {"success", {0}, true, 1},
        {"-27 then success", {-27, 0}, true, 2},
        {"-27 twice", {-27, -27}, false, 2},
        {"refused", {-5}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        Show();
        Hook("ezDoGetZoneList");
        Packet(ZoneList(AllZones()));
        for (int64_t r : c.results) Packet(EnterReply(r, 11));
        EXPECT_EQ(Zone()->g_bIntoZoneFirst, c.bFirst);
        const auto sent = Sent("GCT2GWY_REQ_ENTER_ZONE");
        ASSERT_EQ(sent.size(), c.iEntries);
        for (const auto& p : sent) EXPECT_EQ(p["zone_id"], 11) << "the silent entry's own zone";
        EXPECT_TRUE(root->boxes.empty()) << "a refusal is only logged";
        EXPECT_EQ(Zone()->g_iSelectZoneIndex, -1);
        EXPECT_EQ(Zone()->g_iEnterZoneID, -1);
        EXPECT_EQ(root->pages.back(), 1);
        // Every later reply is an entry reply: one for another zone is a mismatch.
        Packet(EnterReply(0, 12));
        ASSERT_EQ(root->boxes.size(), 1u);
        EXPECT_EQ(root->boxes[0].sMeg, "zone2");
        EXPECT_EQ(Zone()->g_bIntoZoneFirst, c.bFirst);
        TearDown();
        SetUp();
    }
}

TEST_F(ZoneEntry, EntryOutcomes) {
    struct Case {
        const char* sName;
        int slot;
        std::vector<rt::Json> replies;
        std::string sWork;         // work name afterwards
        int32_t iEntered;          // entered zone id afterwards
        size_t iEntries;           // entry requests for the slot
        std::string sBox;          // the box text, "" none
        size_t iTableLists;        // table-list requests
    };
    const Case cases[] = {
        {"success", 0, {EnterReply(0, 11)}, "TableUI", 11, 1, "", 1},
        {"mismatch", 0, {EnterReply(0, 12)}, "ZoneList", 11, 1, "zone2", 0},
        {"-27 once", 1, {EnterReply(-27, 12), EnterReply(0, 12)}, "TableUI", 12, 2, "", 1},
        {"-27 twice", 1, {EnterReply(-27, 12), EnterReply(-27, 12)}, "ZoneList", -1, 2,
         "refused -27", 0},
        {"refused", 0, {EnterReply(-3, 11)}, "ZoneList", -1, 1, "refused -3", 0},
        {"result unreadable", 0,
         {{{"proto", "GWY2GCT_RSP_ENTER_ZONE"}, {"result", "{oops"}, {"zone_id", 11}}},
         "ZoneList", -1, 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        ShowWithZones();
        root->boxes.clear();
        Report("ZoneList_mc", 0, c.slot);
        EXPECT_EQ(Zone()->g_iClientAreaIndex, c.slot);
        for (const rt::Json& r : c.replies) Packet(r);
        loop.advance(600);
        EXPECT_EQ(Zone()->g_sNowWorkName, c.sWork);
        EXPECT_EQ(Zone()->g_iEnterZoneID, c.iEntered);
        const int64_t zone = c.slot == 0 ? 11 : 12;
        size_t entries = 0;
        for (const auto& p : Sent("GCT2GWY_REQ_ENTER_ZONE")) entries += p["zone_id"] == zone;
        EXPECT_EQ(entries, c.iEntries + (c.slot == 0 ? 1 : 0)) << "the silent entry went to slot 0";
        if (c.sBox.empty() && std::string(c.sName) != "result unreadable") {
            EXPECT_TRUE(root->boxes.empty());
        } else if (!c.sBox.empty()) {
            ASSERT_EQ(root->boxes.size(), 1u);
            EXPECT_EQ(root->boxes[0].sMeg, c.sBox);
        }
        EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), c.iTableLists);
        EXPECT_EQ(Ext()["bFirstPlayFinish"], true);
        EXPECT_TRUE(root->g_mZoneParam->bNewbieFinish);
        EXPECT_EQ(root->pages.back(), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(ZoneEntry, ASlotNotOfferedShowsZoneMsg9WithOrWithoutAZoneScreen) {
    rt::Json zones = AllZones();
    zones.erase(2);  // no tournaments
    ShowWithZones(zones);
    // From the zone list.
    Report("ZoneList_mc", 0, 2);
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "zone9");
    EXPECT_EQ(Zone()->g_iClientAreaIndex, -1);
    EXPECT_EQ(Zone()->g_mErrorLogList, (std::vector<std::string>{"Bug8(-1)==>", "Bug2(-1)==>"}));
    // From the table list's tab: the zone error first, then ZoneMsg9 over it.
    root->boxes.clear();
    EnterSlot(0, 11);
    Zone()->g_mErrorLogList.clear();
    Report("TableUI_mc", 1, 2);
    ASSERT_EQ(root->boxes.size(), 2u);
    EXPECT_EQ(root->boxes[0].sMeg, "zone5");
    EXPECT_EQ(root->boxes[1].sMeg, "zone9");
    EXPECT_EQ(Zone()->g_sNowWorkName, "ZoneList");
    EXPECT_EQ(Zone()->g_mErrorLogList,
              (std::vector<std::string>{"Bug11(11)==>", "Bug3(11)==>", "Bug8(-1)==>",
                                        "Bug2(-1)==>"}));
    const auto leave = Sent("GCT2GWY_NTF_LEAVE_ZONE");
    ASSERT_FALSE(leave.empty());
    EXPECT_EQ(leave.back()["zone_id"], -1) << "the id after the zone error's reset";
}

TEST_F(ZoneEntry, TheAutoSeatRequestRedirectsEveryEntryToAnOrdinarySlot) {
    ShowWithZones();
    for (int64_t coins : {9999, 10000}) {
        SCOPED_TRACE(coins);
        root->g_mPlayerParam->iPlayCoin = coins;
        Info()["bAutoRaceintoPoker"] = true;
        Zone()->SetZoneListStatus(true);
        Report("ZoneList_mc", 0, 2);
        const int slot = coins >= 10000 ? 1 : 0;
        EXPECT_EQ(Zone()->g_iClientAreaIndex, slot);
        EXPECT_EQ(Zone()->g_iSelectZoneIndex, slot);
        EXPECT_TRUE(Zone()->g_bAutoRaceintoPokerReady);
        EXPECT_EQ(LastSent("GCT2GWY_REQ_ENTER_ZONE")["zone_id"], slot == 1 ? 12 : 11);
    }
}

// An auto-seat request whose slot the zone list does not offer is dropped for good: kept, it
// would send a later entry to that slot once it is offered, whichever zone the player chose.
TEST_F(ZoneEntry, AnAutoSeatRequestForASlotNotOfferedIsDroppedForGood) {
    ShowWithZones(rt::Json::array({{{"zone_name", "TXHZON:POKER"}, {"zone_id", 11}, {"war_now", false}},
                                   {{"zone_name", "TXHZON:RACE"}, {"zone_id", 13}, {"war_now", false}}}));
    root->g_mPlayerParam->iPlayCoin = 20000;
    Info()["bAutoRaceintoPoker"] = true;
    Zone()->SetZoneListStatus(true);
    Report("ZoneList_mc", 0, 0);
    EXPECT_EQ(LastSent("GCT2GWY_REQ_ENTER_ZONE")["zone_id"], 11) << "the player's own slot";
    EXPECT_FALSE(Zone()->g_bAutoRaceintoPokerReady);
    EXPECT_EQ(Info()["bAutoRaceintoPoker"], false);
}

}  // namespace
}  // namespace zonetest
