// The dice zone module loaded from the patch server by the client's own loader and put on the
// shell's stage as the lobby puts it: its slots found by name, the enter retry, the table list's
// pages, page drag and kept table, the match answer, the refresh lock on the manual clock, the
// hand-over to the table and the return to the same zone. The cases play the lobby's part by
// calling the zone's hooks.
#include <gtest/gtest.h>

#include "BasicClient/PicLoader.h"
#include "modules/dice/zone/DCEZone.h"
#include "modules/dice/zone/DCEZoneUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "tests/LayoutCheck.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEZoneUI;
// The path the loader asks the patch server for. The built package is called dice_zone.pkg, so
// SetUp copies it under this name first.
inline constexpr const char* kZonePath = "/TH/TRIDIE/GameModule/ZoneUI.pkg";

// The fixture stands in for the lobby. Shown() loads the module and puts it on the stage, Pass()
// feeds it server packets, and Count() and Sent() look at what it sent back. The packet builders
// below share the zone ids 11 (rookie) and 12 (coin).
class DiceZone : public DiceTableFixture {
protected:
    void SetUp() override {
        // The base goes first, since the lines below already use the served folder and the shell
        // root.
        DiceTableFixture::SetUp();
        const auto packages = std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages";
        // The leading slash has to go: joining a path with an absolute one drops the left side,
        // and the copy would aim outside the served folder.
        const auto to = served / std::string(kZonePath).substr(1);
        std::filesystem::copy_file(packages / "dice_zone.pkg", to);
        root->g_mLanguageObj["ZoneMsg1"] = "no zones";
        // The items are parted by semicolons. The table list shows the first two, so \"more\" is
        // there to be left out.
        root->g_mLanguageObj["ZoneMsg8"] = "Bets 100;Max 10000;more";
        // Not the first visit unless a case says so.
        root->bc_g_mLocalSetting->mExtendParam["bFirstPlayFinish"] = true;
    }
    // Loads the module as the lobby does and shows it.
    std::shared_ptr<DCEZoneUI> Shown() {
        // The loader stays in the fixture and not in a local, because some cases take it off the
        // stage and put it back, and Zone() and Root() reach the module through it.
        loader = std::make_shared<bc::PicLoader>();
        loader->Load("DCEZON_Zone", patch->url(kZonePath), false, false, true, false, 1, 2, 120);
        // Loading runs on the loop, so the module has to be there before the loader goes on the
        // stage and the controller is asked for.
        EXPECT_TRUE(loop.pumpUntil([&] { return loader->GetSwfControl() != nullptr; }));
        root->addChild(loader);
        return Zone();
    }
    // This gives null while nothing is loaded, which the paging case uses to tell its first round
    // from the later ones. Root() has no such guard and may be called only after Shown().
    std::shared_ptr<DCEZoneUI> Zone() {
        auto module = std::dynamic_pointer_cast<modules::dice::DCEZone>(
            loader ? loader->GetSwfControl() : nullptr);
        return module ? module->ezControllerAs<DCEZoneUI>() : nullptr;
    }
    std::shared_ptr<modules::dice::DCEZone> Root() {
        return std::dynamic_pointer_cast<modules::dice::DCEZone>(loader->GetSwfControl());
    }
    static rt::Json ZoneList(const rt::Json& zones) {
        // The payload is JSON written out as text inside the packet, hence the dump(). An object
        // put there directly would not have the form these packets use.
        return {{"proto", "GWY2GCT_RSP_ZONE_LIST"},
                {"payload", rt::Json{{"zone_list", zones}}.dump()}};
    }
    // The coin zone comes before the rookie zone, with a foreign one between them. Slot 0 must
    // still get id 11 and slot 1 id 12, so a module that filled its slots by list position would
    // fail.
    static rt::Json BothZones() {
        return rt::Json::array({{{"zone_name", "DCEZON:COIN"}, {"zone_id", 12}, {"war_now", false}},
                                {{"zone_name", "OTHER"}, {"zone_id", 99}},
                                {{"zone_name", "DCEZON:ROOKIE"}, {"zone_id", 11}}});
    }
    static rt::Json Entered(int32_t iZone, int64_t iResult = 0, const rt::Json& keep = rt::Json::array()) {
        // The result is text holding an object, and its reason is once more text holding the
        // message by language, so the two have to be written out from the inside out.
        const rt::Json result = {{"result", iResult}, {"reason", rt::Json{{"en", "zone full"}}.dump()}};
        return {{"proto", "GWY2GCT_RSP_ENTER_ZONE"},
                {"zone_id", iZone},
                {"result", result.dump()},
                {"payload", rt::Json{{"guild_war_no", 3}, {"keep_manchine", keep}}.dump()}};
    }
    static rt::Json Tables(int32_t iZone, int n, const rt::Json& keep = rt::Json::array()) {
        rt::Json rows = rt::Json::array();
        // Table ids run from 100, so row r of page p is table 100 + 5p + r. The first table has
        // 200 players to reach the display cap, and the second has status 6, which shows the
        // broken sign.
        for (int i = 0; i < n; ++i)
            rows.push_back({{"tableid", 100 + i}, {"players", i == 0 ? 200 : 3}, {"table_status", i == 1 ? 6 : 0},
                            {"no_leopard", 4}, {"no_gold", 5}, {"jp", 1000000}});
        return {{"proto", "ZON2GCT_RSP_TABLE_LIST_PL"}, {"zone_id", iZone}, {"result", 0},
                {"total_tables", n}, {"keep_manchine", keep}, {"table_info", rows}};
    }
    // The zone gets what the lobby passes on.
    void Pass(const rt::Json& pkt) { Root()->ezRevProtocol(pkt); }
    int Count(const std::string& proto, int expect = 0) {
        // Sent packets take loop time to arrive, so this waits until at least `expect` are in or
        // the limit of 2000 is reached, and then returns the real count. With the default of 0 it
        // does not wait for an arrival, so checks that nothing more was sent usually advance the
        // loop first.
        loop.pumpUntil([&] { return static_cast<int>(Sent(proto).size()) >= expect; }, 2000);
        return static_cast<int>(Sent(proto).size());
    }
    bool RowShown(const std::shared_ptr<DCEZoneUI>& z, int i) {
        return z->ViewAt("TableUI_mc.UI_mc.Fun" + std::to_string(i) + "_mc")->visible();
    }
    void Click(const std::shared_ptr<DCEZoneUI>& z, const std::string& path) {
        const std::string click(rt::MouseEvent::CLICK);
        rt::MouseEvent e(click);
        // The event goes straight to the view and skips the stage's hit test, so it arrives even
        // where something lies on top. Drag() below goes through the stage instead.
        z->ViewAt(path)->dispatchEvent(e);
    }
    // The middle of a view in stage coordinates.
    rt::Point Middle(const std::shared_ptr<rt::DisplayObject>& v) {
        const rt::Rectangle b = v->getBounds(&stage);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // A finger pressed on `at`, moved `dx` to the side in small steps and lifted.
    void Drag(rt::Point at, double dx) {
        stage.mouseDown(at.x, at.y);
        const int steps = 4;
        // A dx of -60 arrives as -15, -30, -45 and -60, one move every 16 on the clock. The finger
        // is lifted where the last move ended, so the release adds no distance.
        for (int i = 1; i <= steps; ++i) {
            loop.advance(16);
            stage.mouseMove(at.x + dx * i / steps, at.y);
        }
        stage.mouseUp(at.x + dx, at.y);
    }
    // Into the rookie zone with its table list of `n` tables.
    std::shared_ptr<DCEZoneUI> InRookie(int n, const rt::Json& keep = rt::Json::array()) {
        // The order is that of a real visit: the zone list fills the slots, the tap on slot 0 asks
        // for zone 11, the answer opens the table page and the list fills it. The tap needs the
        // slots filled, or it is refused as a closed zone.
        auto z = Shown();
        Root()->ezDoGetZoneList();
        Pass(ZoneList(BothZones()));
        z->onZoneListBtnClick(0);
        Pass(Entered(11, 0, keep));
        Pass(Tables(11, n, keep));
        return z;
    }

    std::shared_ptr<bc::PicLoader> loader;
};

TEST_F(DiceZone, FindsItsSlotsByNameAndRefusesAZoneTheListLacks) {
    auto z = Shown();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->g_sNowWorkName, "ZoneList");
    EXPECT_TRUE(z->ViewAt("ZoneList_mc")->visible());
    Root()->ezDoGetZoneList();
    ASSERT_EQ(Count("GCT2GWY_REQ_ZONE_LIST", 1), 1);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ZONE_LIST")[0]["game_type"], "DCEZON");
    Pass(ZoneList(rt::Json::array({{{"zone_name", "OTHER"}, {"zone_id", 5}},
                                   {{"zone_name", "DCEZON:ROOKIE"}, {"zone_id", 11}}})));
    // The rookie zone stands second in this list and still lands in slot 0. Slot 1 finds no coin
    // zone and stays disabled.
    EXPECT_TRUE(z->g_mZoneInfoList[0].bEnabled);
    EXPECT_EQ(z->g_mZoneInfoList[0].iZoneID, 11);
    EXPECT_FALSE(z->g_mZoneInfoList[1].bEnabled);
    Click(z, "ZoneList_mc.Fun1_btn");
    // No zone has been entered yet, so the leave notice carries -1. The player gets a box, and no
    // enter request follows.
    ASSERT_EQ(Count("GCT2GWY_NTF_LEAVE_ZONE", 1), 1);
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_ZONE")[0]["zone_id"], -1);
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "此區未開放");
    EXPECT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE"), 0);
}

// The zone tips of the shipped language file read whole under their zones.
TEST_F(DiceZone, TheZoneTipsReadWhole) {
    root->g_mLanguageObj["ZoneMsg6"] = "โซนมือใหม่ เหมาะสำหรับผู้เล่นใหม่";
    root->g_mLanguageObj["ZoneMsg7"] = "โซนเหรียญ ต้องมีเหรียญขั้นต่ำ 100,000 เหรียญ";
    auto z = Shown();
    ASSERT_NE(z, nullptr);
    for (const char* tip : {"ZoneList_mc.Tip0_txt", "ZoneList_mc.Tip1_txt"}) {
        auto field = std::dynamic_pointer_cast<rt::TextField>(z->ViewAt(tip));
        ASSERT_NE(field, nullptr) << tip;
        // An empty text means that the check found nothing to report; otherwise the failure shows
        // what it found.
        EXPECT_EQ(layoutcheck::Unreadable(*field, *z), "") << tip;
    }
}

TEST_F(DiceZone, AFirstVisitEntersTheConfiguredZoneWithoutASlide) {
    // SetUp marked the first visit as done. This has to be undone before the zone list arrives, as
    // that is when the module enters a zone by itself; no button is tapped here. GameParam6 names
    // the slot, so \"1\" leads to zone 12.
    root->bc_g_mLocalSetting->mExtendParam["bFirstPlayFinish"] = false;
    root->g_mLanguageObj["GameParam6"] = "1";
    auto z = Shown();
    Root()->ezDoGetZoneList();
    Pass(ZoneList(BothZones()));
    ASSERT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE", 1), 1);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ENTER_ZONE")[0]["zone_id"], 12) << "the coin zone";
    Pass(Entered(12));
    EXPECT_EQ(z->g_sNowWorkName, "TableUI");
    // The loop is not advanced after the answer, so a page that slid in would still be off its
    // place here.
    EXPECT_EQ(z->ViewAt("TableUI_mc")->x(), 0);
    EXPECT_EQ(root->bc_g_mLocalSetting->mExtendParam["bFirstPlayFinish"], true);
}

TEST_F(DiceZone, AFirstVisitSlotOtherThanZeroOrOneEntersTheRookieZone) {
    root->bc_g_mLocalSetting->mExtendParam["bFirstPlayFinish"] = false;
    // Only slots 0 and 1 exist. Any use of 7 as an index would go past the list, so the module
    // falls back to slot 0.
    root->g_mLanguageObj["GameParam6"] = "7";
    Shown();
    Root()->ezDoGetZoneList();
    Pass(ZoneList(BothZones()));
    ASSERT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE", 1), 1);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ENTER_ZONE")[0]["zone_id"], 11);
}

TEST_F(DiceZone, AnEmptyZoneListAsksToLogInAgain) {
    Shown();
    Root()->ezDoGetZoneList();
    Pass(ZoneList(rt::Json::array()));
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sType, "Relogin");
    EXPECT_EQ(root->boxes.back().sMeg, "no zones");
}

TEST_F(DiceZone, AnEnterAnsweredMinus27IsAskedOnceMore) {
    auto z = Shown();
    Root()->ezDoGetZoneList();
    Pass(ZoneList(BothZones()));
    z->onZoneListBtnClick(1);
    EXPECT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE", 1), 1);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ENTER_ZONE")[0]["zone_id"], 12);
    // The first -27 sends the same request again without a box. The second one is final: it shows
    // the reason and clears both the zone id and the area index to -1.
    Pass(Entered(12, -27));
    EXPECT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE", 2), 2);
    Pass(Entered(12, -27));
    loop.advance(100);
    EXPECT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE"), 2) << "two requests in all";
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "zone full");
    EXPECT_EQ(z->g_iEnterZoneID, -1);
    EXPECT_EQ(z->g_iClientAreaIndex, -1);
}

TEST_F(DiceZone, AnEnterResultThatCannotBeReadIsARefusalWithoutABox) {
    auto z = Shown();
    Root()->ezDoGetZoneList();
    Pass(ZoneList(BothZones()));
    z->onZoneListBtnClick(1);
    ASSERT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE", 1), 1);
    const size_t boxes = root->boxes.size();
    rt::Json reply = Entered(12);
    // The packet is whole but the text in its result is not JSON. The module must not take this
    // for success: it stays on the zone list and forgets the zone it asked for.
    reply["result"] = "{oops";
    Pass(reply);
    loop.advance(100);
    EXPECT_EQ(root->boxes.size(), boxes) << "no reason, no box";
    EXPECT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE"), 1) << "not asked again";
    EXPECT_EQ(z->g_iEnterZoneID, -1);
    EXPECT_EQ(z->g_sNowWorkName, "ZoneList");
}

TEST_F(DiceZone, PagesTheTableListFiveRowsAPage) {
    struct Case {
        int tables;
        int pages;
        std::vector<int> rowsPerPage;
    };
    // Pages are the tables divided by five, rounded up, with at least one: 12 gives three pages of
    // 5, 5 and 2, and an empty list still has one page without rows.
    const Case cases[] = {{0, 1, {0}}, {10, 2, {5, 5}}, {12, 3, {5, 5, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tables);
        // The first round loads the module with no tables. The later rounds keep it and pass a new
        // list, going back to page 0 first so that the page left by the round before plays no
        // part.
        auto z = Zone() ? Zone() : InRookie(c.tables);
        if (Zone() && z->g_mTableListData.size() != static_cast<size_t>(c.tables)) {
            z->g_iNowPage = 0;
            Pass(Tables(11, c.tables));
        }
        EXPECT_EQ(z->g_iPageMax, c.pages);
        for (int page = 0; page < c.pages; ++page) {
            z->GoPage(page);
            int shown = 0;
            for (int i = 0; i < 5; ++i) shown += RowShown(z, i);
            EXPECT_EQ(shown, c.rowsPerPage[static_cast<size_t>(page)]) << "page " << page;
            // Fun2_btn leads back and Fun3_btn forward. Each is hidden where there is nowhere to
            // go, so a single page shows neither.
            EXPECT_EQ(z->ViewAt("TableUI_mc.UI_mc.Fun2_btn")->visible(), page > 0);
            EXPECT_EQ(z->ViewAt("TableUI_mc.UI_mc.Fun3_btn")->visible(), page < c.pages - 1);
        }
    }
}

TEST_F(DiceZone, DrawsItsRowsAndClampsAShorterRefreshedList) {
    auto z = InRookie(12);
    EXPECT_EQ(z->g_sNowWorkName, "TableUI");
    const std::string bet = z->TextAt("TableUI_mc.UI_mc.BetInfo_txt");
    // \"Bets 100\" takes the first eight characters. The ninth is the line break, passed over so
    // that its exact character does not matter, and the rest must be the second item alone.
    EXPECT_EQ(bet.substr(0, 8), "Bets 100");
    EXPECT_EQ(bet.substr(9), "Max 10000") << "the first two items on two lines";
    EXPECT_EQ(z->TextAt("TableUI_mc.UI_mc.Fun0_mc.Players_txt"), "150人") << "capped for game code 0";
    EXPECT_EQ(z->TextAt("TableUI_mc.UI_mc.Fun0_mc.JP_txt"), "1,000,000");
    EXPECT_TRUE(z->ViewAt("TableUI_mc.UI_mc.Fun1_mc.Broken_mc")->visible());
    z->GoPage(2);
    // Six tables make two pages, so the open page 2 no longer exists and the view drops to page 1
    // with one row. Tapping row 0 there must join table 105, not 100 from the first page or 110
    // from the old one.
    Pass(Tables(11, 6));
    EXPECT_EQ(z->g_iNowPage, 1) << "the last page of the shorter list";
    EXPECT_TRUE(RowShown(z, 0));
    EXPECT_FALSE(RowShown(z, 1));
    z->onTableBtnClick(0);
    ASSERT_EQ(Count("GCT2GWY_REQ_JOIN_TABLE", 1), 1);
    EXPECT_EQ(Sent("GCT2GWY_REQ_JOIN_TABLE")[0]["zone_table_id"], "105") << "the row shown";
}

TEST_F(DiceZone, AKeptTableIsTheOnlyOneThatTakesTaps) {
    auto z = InRookie(3, rt::Json::array({101}));
    for (int i = 0; i < 3; ++i) {
        auto status = std::dynamic_pointer_cast<rt::MovieClip>(
            z->ViewAt("TableUI_mc.UI_mc.Fun" + std::to_string(i) + "_mc.Status_mc"));
        // The kept table 101 sits in row 1 and shows frame 1 of its status; the others show frame
        // 2. They stay visible and only stop taking taps.
        EXPECT_EQ(status->currentFrame(), i == 1 ? 1 : 2) << i;
        EXPECT_TRUE(RowShown(z, i));
    }
    Click(z, "TableUI_mc.UI_mc.Fun0_mc");
    Click(z, "TableUI_mc.UI_mc.Fun1_mc");
    ASSERT_EQ(Count("GCT2GWY_REQ_JOIN_TABLE", 1), 1);
    loop.advance(100);
    EXPECT_EQ(Count("GCT2GWY_REQ_JOIN_TABLE"), 1);
    EXPECT_EQ(Sent("GCT2GWY_REQ_JOIN_TABLE")[0]["zone_table_id"], "101");
}

TEST_F(DiceZone, TheRefreshButtonRestsFiveSecondsAfterATap) {
    auto z = InRookie(3);
    // Entering the zone has already asked for the list once, so the case counts from there.
    const int before = Count("GCT2GWY_REQ_TABLE_LIST", 1);
    Click(z, "TableUI_mc.UI_mc.Fun1_btn");
    Click(z, "TableUI_mc.UI_mc.Fun1_btn");
    // Two taps in a row send one request. The tap after 4900 is refused too and does not start the
    // rest over: 200 later, 5100 after the first, the next tap goes through, which makes two in
    // all.
    EXPECT_EQ(Count("GCT2GWY_REQ_TABLE_LIST", before + 1), before + 1);
    loop.advance(4900);
    Click(z, "TableUI_mc.UI_mc.Fun1_btn");
    loop.advance(200);
    Click(z, "TableUI_mc.UI_mc.Fun1_btn");
    EXPECT_EQ(Count("GCT2GWY_REQ_TABLE_LIST", before + 2), before + 2);
}

TEST_F(DiceZone, TheStartNoticeHandsTheTableOverToTheShell) {
    auto z = InRookie(3);
    z->onTableBtnClick(2);
    Pass({{"proto", "GWY2GCT_NTF_START_TABLE"},
          {"payload", rt::Json{{"server_id", 7000000009LL}, {"table_id", 102}}.dump()}});
    // The server id does not fit in 32 bits, so a narrowed field would show here. iGamerSvrID
    // takes the table id and not the server id.
    EXPECT_EQ(root->g_mGameParam->iGameID, 7000000009LL);
    EXPECT_EQ(root->g_mGameParam->iTableID, 102);
    EXPECT_EQ(root->bc_g_mGCTParam->iGamerSvrID, 102);
    EXPECT_EQ(root->g_mZoneParam->mZoneInfo["iSelectZoneIndex"], 0);
    EXPECT_EQ(root->bc_g_mGCTParam->sNowWorkName, "GameUI");
}

TEST_F(DiceZone, BackFromATableItLeavesAndEntersTheSameZoneOneSecondLater) {
    auto z = InRookie(3);
    // The trip to the table: off the stage and back on, the area kept in the shared record.
    root->removeChild(loader.get());
    EXPECT_EQ(root->g_mZoneParam->mZoneInfo["iClientAreaIndex"], 0);
    root->addChild(loader);
    // Leaving the stage stored the area, and coming back with a stored area starts the return. The
    // flag stays up until the zone has been entered again or turns out to be gone.
    EXPECT_TRUE(z->g_bBackiOSZoneProc);
    // The visit's own requests first reach the gateway: one enter, no leave.
    const int enters = Count("GCT2GWY_REQ_ENTER_ZONE", 1);
    const int leaves = Count("GCT2GWY_NTF_LEAVE_ZONE");
    Root()->ezDoGetZoneList();
    Pass(ZoneList(BothZones()));
    // The new list starts the return: first the leave notice for zone 11, then the enter request
    // one second later. The checks at 900 and 1100 stand on either side of that second.
    EXPECT_EQ(Count("GCT2GWY_NTF_LEAVE_ZONE", leaves + 1), leaves + 1);
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_ZONE").back()["zone_id"], 11);
    loop.advance(900);
    EXPECT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE"), enters) << "not before the second";
    loop.advance(200);
    EXPECT_EQ(Count("GCT2GWY_REQ_ENTER_ZONE", enters + 1), enters + 1);
    Pass(Entered(11));
    EXPECT_EQ(z->g_sNowWorkName, "TableUI");
    EXPECT_EQ(z->ViewAt("TableUI_mc")->x(), 0) << "shown at once, no slide";
    EXPECT_EQ(z->g_iNowPage, 0);
}

TEST_F(DiceZone, AReturnToAZoneNoLongerListedShowsTheZoneList) {
    auto z = InRookie(3);
    root->removeChild(loader.get());
    root->addChild(loader);
    Root()->ezDoGetZoneList();
    Pass(ZoneList(rt::Json::array({{{"zone_name", "DCEZON:COIN"}, {"zone_id", 12}}})));
    // This goes past the one second wait, so a return still trying to enter zone 11 would have had
    // its chance. The module has to give up and show the zone list, or the player would be left
    // waiting.
    loop.advance(1100);
    EXPECT_FALSE(z->g_bBackiOSZoneProc) << "the return ended";
    EXPECT_TRUE(z->ViewAt("ZoneList_mc")->visible());
    EXPECT_EQ(z->g_sNowWorkName, "ZoneList");
}

// A drag across the table list turns one page, to the finger's side, once it has gone past the
// gesture's threshold; a shorter one is a tap. The rows take no tap while a drag lasts, so a drag
// that starts on a row joins nothing.
TEST_F(DiceZone, ADragPastTheThresholdTurnsOnePageWithinTheList) {
    auto z = InRookie(12);
    loop.advance(600);  // the slide in has ended and taken the mask away
    auto list =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(z->ViewAt("TableUI_mc.UI_mc"));
    auto row = z->ViewAt("TableUI_mc.UI_mc.Fun0_mc");  // shown on every page
    const rt::Point at = Middle(row);
    // If the press did not land inside the list, the cases that expect the page to stay would pass
    // for the wrong reason.
    ASSERT_TRUE(list->contains(stage.hitTarget(at.x, at.y))) << "the row is in reach";
    struct Case {
        const char* name;
        int from;
        double dx;
        int to;
    };
    // A move to the left goes one page on and a move to the right one page back. On the first and
    // last page the outward drag changes nothing, so the page never leaves 0 to 2.
    const Case cases[] = {
        {"left on the first page", 0, -60, 1}, {"left between", 1, -60, 2},
        {"right between", 1, 60, 0},            {"left on the last page", 2, -60, 2},
        {"right on the first page", 0, 60, 0},  {"right on the last page", 2, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z->GoPage(c.from);
        ASSERT_EQ(z->g_iNowPage, c.from);
        Drag(at, c.dx);
        EXPECT_EQ(z->g_iNowPage, c.to);
        // The first row must be redrawn as well as the page number changed: page 1 starts at table
        // 105 and page 2 at 110.
        EXPECT_EQ(z->TextAt("TableUI_mc.UI_mc.Fun0_mc.No_txt"), std::to_string(100 + 5 * c.to));
        EXPECT_EQ(z->ViewAt("TableUI_mc.UI_mc.Fun2_btn")->visible(), c.to > 0);
        EXPECT_EQ(z->ViewAt("TableUI_mc.UI_mc.Fun3_btn")->visible(), c.to < 2);
        EXPECT_TRUE(list->mouseChildren()) << "the rows take taps again";
    }
    loop.advance(100);
    EXPECT_EQ(Count("GCT2GWY_REQ_JOIN_TABLE"), 0) << "no drag was a tap on its row";
    // Short of the threshold, either way: a tap on the row, and the page stays.
    for (double dx : {6.0, -6.0}) {
        SCOPED_TRACE(dx);
        z->GoPage(1);
        Drag(at, dx);
        EXPECT_EQ(z->g_iNowPage, 1);
    }
    // Both short drags count as taps on the first row of page 1, one join each for table 105. The
    // long drags before them added none.
    ASSERT_EQ(Count("GCT2GWY_REQ_JOIN_TABLE", 2), 2);
    EXPECT_EQ(Sent("GCT2GWY_REQ_JOIN_TABLE")[0]["zone_table_id"], "105");
}

// The gateway's answer to a match request: a success leaves the rest to the start notice; a
// refusal shows its reason, with the invite-friends and store buttons for -93 and -94, and asks
// for the table list again. Either way the reply watch and the lobby mask end.
TEST_F(DiceZone, TheMatchAnswerEndsTheWaitAndARefusalAsksForTheListAgain) {
    auto z = InRookie(3);
    loop.advance(600);
    ASSERT_EQ(Count("GCT2GWY_REQ_TABLE_LIST", 1), 1) << "the entered zone's own request";
    struct Case {
        int64_t result;
        int32_t btnMode;  // -1: no box
    };
    // -27 is an ordinary refusal here, with a box and no second try, unlike in the answer to an
    // enter request.
    const Case cases[] = {{0, -1}, {-93, 2}, {-94, 2}, {-5, 0}, {-27, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The counts are taken anew in each round, because the refusals before it have already
        // added boxes, pages and list requests.
        const int lists = Count("GCT2GWY_REQ_TABLE_LIST");
        const size_t boxes = root->boxes.size();
        const size_t pages = root->pages.size();
        // The lobby's match request waits for its answer behind the mask.
        root->bcStartWatchRevPacket(true);
        // The mask and the watch are set by hand, since the request itself is the lobby's. Both
        // have to be down after every answer, or the back key would stay blocked.
        root->g_mMainInfo->bBlockBackKey = true;
        // Here the result is a plain number, and the reason is wrapped twice: text holding an
        // object whose own reason is again text with the message by language.
        Pass({{"proto", "GWY2GCT_RSP_MATCH_TABLE"}, {"result", c.result},
              {"reason", rt::Json{{"reason", rt::Json{{"en", "no seat"}}.dump()}}.dump()}});
        EXPECT_FALSE(root->watchRecord()->bWatchPacketTimeOut);
        EXPECT_FALSE(root->g_mMainInfo->bBlockBackKey);
        if (c.btnMode < 0) {
            EXPECT_EQ(root->boxes.size(), boxes);
            EXPECT_EQ(root->pages.size(), pages) << "the loading page stays for the start notice";
            loop.advance(100);
            EXPECT_EQ(Count("GCT2GWY_REQ_TABLE_LIST"), lists);
        } else {
            ASSERT_EQ(root->boxes.size(), boxes + 1);
            EXPECT_EQ(root->boxes.back().sType, "Normal");
            EXPECT_EQ(root->boxes.back().sMeg, "no seat");
            EXPECT_EQ(root->boxes.back().iBtnMode, c.btnMode);
            ASSERT_GT(root->pages.size(), pages);
            EXPECT_EQ(root->pages.back(), 1) << "the loading page hidden";
            ASSERT_EQ(Count("GCT2GWY_REQ_TABLE_LIST", lists + 1), lists + 1);
            // The new list is asked for the zone the player is in, so the id must still be 11
            // after a refused match.
            EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").back()["zone_id"], 11);
        }
    }
    EXPECT_EQ(z->g_sNowWorkName, "TableUI");
}

}  // namespace
}  // namespace dicetest
