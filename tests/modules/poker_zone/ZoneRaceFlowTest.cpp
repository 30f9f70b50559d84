// The tournament flow of the zone against the test gateway on the manual clock: registration,
// quit and entry with the prize races' ticket check and tips, the tips' store route, the
// race-starting notice and the automatic join it starts, with its cancellation points.
#include "modules/poker/zone/TXHZRaceBuyTipsUI.h"
#include "modules/poker/zone/TXHZRaceNoticeUI.h"
#include "runtime/text/TextField.h"
#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {
namespace {

// Drives the zone with Report for what the tournament screen tells it and Packet for server
// replies, then reads the outcome from Sent, Calls, root->boxes and root->pages. These logs pile
// up during a test, so a check either takes the size before a step and compares it afterwards, or
// clears the log first.
class ZoneRace : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this return
        // the lines below would go on to use root and lobby after a failed start.
        if (HasFatalFailure()) return;
        // Short, distinct texts let the tips' wording be checked as a plain concatenation, for
        // example "m23m25m26", which also shows which parts were used and in what order.
        for (int i = 23; i <= 27; ++i)
            root->g_mLanguageObj["ZoneMsg" + std::to_string(i)] = "m" + std::to_string(i);
        // Both store routes are recorded under the same name "Lobby", so a test can tell which one
        // was taken and that the other was not. The lambda copies op because it is called long
        // after the loop has ended.
        for (const char* op : {"EnterMobileStore", "EnterWebMoreDespoit2"}) {
            lobby->setDynamicMethod(op, [op](const rt::Args& a) {
                Calls().push_back({"Lobby", op, a});
                return rt::Value();
            });
        }
    }
    // Zone 13 is entered through slot 2 of the list. The boxes are cleared last, so that whatever
    // the opening showed is not counted in a test's own box checks.
    void InRaceZone() {
        ShowWithZones();
        EnterSlot(2, 13);
        root->boxes.clear();
    }
    // The inner packets of the zone payload envelope and the action relay, in order.
    std::vector<rt::Json> Inner(const std::string& envelope, const std::string& field) {
        // The inner packet travels as JSON text inside a string field, so it is parsed once more
        // here and can then be compared as an object, whatever the order of its keys.
        std::vector<rt::Json> out;
        for (const rt::Json& p : Sent(envelope)) out.push_back(rt::Json::parse(p[field].get<std::string>()));
        return out;
    }
    // Gives null when the view is missing or of another type. The pointer does not own the tips,
    // so look them up again after a disposal or rebuild instead of keeping it.
    modules::poker::TXHZRaceBuyTipsUI* Tips() const {
        return dynamic_cast<modules::poker::TXHZRaceBuyTipsUI*>(Zone()->ViewAt("RaceBuyTips_mc").get());
    }
    std::string TipsText() const {
        auto t = std::dynamic_pointer_cast<rt::TextField>(Zone()->ViewAt("RaceBuyTips_mc.Msg_txt"));
        return t ? t->text() : std::string();
    }
    // Null until a first notice has been taken up;
    // TheNoticeGrowsInWithItsSoundAndIsIgnoredAtATable relies on that to show that a notice was
    // dropped.
    std::shared_ptr<modules::poker::TXHZRaceNoticeUI> Notice() const {
        return std::dynamic_pointer_cast<modules::poker::TXHZRaceNoticeUI>(Zone()->g_mRaceNoticeUI_mc);
    }
    // The reason is JSON text keyed by language, not a plain string, so it has to be dumped before
    // it goes into the packet.
    static rt::Json Reply(const std::string& proto, int64_t result, const std::string& text,
                          const std::string& race = "r1") {
        return {{"proto", proto},
                {"result", result},
                {"reason", rt::Json{{"th", text}}.dump()},
                {"race_id", race}};
    }
    static rt::Json Ticket(const std::string& result) {
        return {{"proto", "TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY"}, {"result", result}};
    }
    // The text can come by either of two fields, msg or i18n_string, and a test fills the one it
    // wants read. The table is taken as JSON so that it keeps the type the caller gives it.
    static rt::Json NoticePkt(int64_t seconds, const rt::Json& table, const std::string& msg,
                              const std::string& i18n = "") {
        return {{"proto", "ZON2GCT_NTF_PREPARE_TO_START_RACE"},
                {"msg", msg},
                {"i18n_string", i18n},
                {"seconds", seconds},
                {"table_id", table}};
    }
};

// Each case goes from the screen's report through the ticket check to exactly one of three ends:
// the tips, a join, or the registration's own text. Only types 4 and 5 ask for the ticket.
TEST_F(ZoneRace, RegisteringOrEnteringGoesByRaceTypeAndTicketResult) {
    // Tips: -1 none, else the variant; then a join, or the kept registration text.
    struct Case {
        int iType;
        std::string sTicket;
        bool bEnter;
        int iTips;
        bool bJoin;
        bool bText;
    };
    // With type 4, an empty ticket opens tips 0, while "3wCoin_2015" or "other" lets the player
    // through. With type 5, "3wCoin_2015" still opens tips 1 and only "other" passes. Type 0 has
    // no check, so its ticket column is never sent.
    const Case cases[] = {
        {0, "", false, -1, false, true},           {4, "", false, 0, false, false},
        {4, "3wCoin_2015", false, -1, false, true}, {4, "other", false, -1, false, true},
        {5, "", false, 1, false, false},           {5, "3wCoin_2015", false, 1, false, false},
        {5, "other", false, -1, false, true},      {0, "", true, -1, true, false},
        {4, "", true, 0, false, false},            {4, "3wCoin_2015", true, -1, true, false},
        {5, "3wCoin_2015", true, 1, false, false}, {5, "other", true, -1, true, false},
    };
    InRaceZone();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iType) + " '" + c.sTicket + "' " + (c.bEnter ? "enter" : "register"));
        // The cases share one zone, so tips left open by the case before would make a row that
        // expects none fail.
        Tips()->SetUIStatus(false);
        root->boxes.clear();
        const size_t checks = Sent("GCT2GWY_ACTION_XYZ").size();
        const size_t joins = Sent("GCT2GWY_REQ_JOIN_TABLE").size();
        const size_t registered = CountOf("RaceUI_mc", "SetRegisterStatus");
        if (c.bEnter) {
            Report("RaceUI_mc", 3, 3, {{"sType", c.iType}, {"sZoneTableID", "77"}});
        } else {
            Report("RaceUI_mc", 3, 1, {{"sType", c.iType}, {"sRaceID", "r1"}, {"sRaceName", "Cup"}});
            // Read before the reply is delivered, so the last envelope is the registration itself,
            // and it must carry the race id from the report.
            const rt::Json reg = Inner("GCT2GWY_REQ_ZON_PAYLOAD", "payload").back();
            EXPECT_EQ(reg, (rt::Json{{"proto", "GCT2ZON_REQ_TXH_RACE_REGISTER_PL"}, {"race_id", "r1"}}));
            Packet(Reply("ZON2GCT_RSP_TXH_RACE_REGISTER_PL", 0, "registered"));
            // Marked registered whatever the ticket check then shows.
            EXPECT_EQ(CountOf("RaceUI_mc", "SetRegisterStatus"), registered + 1);
        }
        // The check must go out once for a prize race and not at all for type 0. The ticket reply
        // is delivered only in the first case, since nothing waits for it in the other.
        const bool prize = c.iType == 4 || c.iType == 5;
        const auto relayed = Inner("GCT2GWY_ACTION_XYZ", "action");
        ASSERT_EQ(relayed.size(), checks + (prize ? 1 : 0));
        if (prize) {
            EXPECT_EQ(relayed.back(), (rt::Json{{"proto", "GCT2TXH_REQ_10W_3W_COIN_PL_IN_LOBBY"}}));
            Packet(Ticket(c.sTicket));
        }
        EXPECT_EQ(Tips()->visible(), c.iTips >= 0);
        if (c.iTips >= 0) {
            // The middle part, m25, appears only after a registration. Type 5 with an empty ticket
            // gives "m24m25m27" when registering and "m24m27" when entering.
            const std::string first = c.iTips == 0 ? "m23" : "m24";
            const std::string last = c.iTips == 0 ? "m26" : "m27";
            EXPECT_EQ(TipsText(), first + (c.bEnter ? "" : "m25") + last);
        }
        const auto sent = Sent("GCT2GWY_REQ_JOIN_TABLE");
        // The size is asserted before back() is used, because back() on an empty vector is
        // undefined.
        ASSERT_EQ(sent.size(), joins + (c.bJoin ? 1 : 0));
        if (c.bJoin) {
            EXPECT_EQ(sent.back()["zone_table_id"], "77");
        }
        // The box text is the one from the registration reply, which a prize race holds back until
        // its ticket result is known. When entering there is no such text, so this must be false.
        const bool text = !root->boxes.empty() && root->boxes.back().sMeg == "registered";
        EXPECT_EQ(text, c.bText);
    }
}

// The one button has two meanings, depending on whether the tips were opened by an entry or a
// registration. The table id "88" comes from the report and has to be kept through the ticket
// check until the click.
TEST_F(ZoneRace, TheTipsFirstButtonJoinsOnlyWhenEntering) {
    InRaceZone();
    const size_t joins = Sent("GCT2GWY_REQ_JOIN_TABLE").size();
    Report("RaceUI_mc", 3, 3, {{"sType", 5}, {"sZoneTableID", "88"}});
    Packet(Ticket(""));
    auto ok = std::dynamic_pointer_cast<rt::SimpleButton>(Zone()->ViewAt("RaceBuyTips_mc.Fun0_btn"));
    ASSERT_NE(ok, nullptr);
    // The click is dispatched straight to the button, so this tests its listener and not whether a
    // finger could reach it.
    rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
    ok->dispatchEvent(click);
    EXPECT_FALSE(Tips()->visible());
    auto sent = Sent("GCT2GWY_REQ_JOIN_TABLE");
    ASSERT_EQ(sent.size(), joins + 1);
    EXPECT_EQ(sent.back()["zone_table_id"], "88");
    // After a registration the same button only closes.
    Report("RaceUI_mc", 3, 1, {{"sType", 5}, {"sRaceID", "r2"}, {"sRaceName", "Cup"}});
    Packet(Reply("ZON2GCT_RSP_TXH_RACE_REGISTER_PL", 0, "ok", "r2"));
    Packet(Ticket(""));
    ASSERT_TRUE(Tips()->visible());
    ok->dispatchEvent(click);
    // Still joins + 1, the join from the first half: the second click added none.
    EXPECT_EQ(Sent("GCT2GWY_REQ_JOIN_TABLE").size(), joins + 1);
}

// Tips open as the player goes to a table are put away with their buttons: they do not come back
// shown and deaf to touches.
TEST_F(ZoneRace, TipsOpenAtATripToATableAreNotShownDeafOnTheReturn) {
    InRaceZone();
    Report("RaceUI_mc", 3, 1, {{"sType", 4}, {"sRaceID", "r1"}, {"sRaceName", "Cup"}});
    Packet(Reply("ZON2GCT_RSP_TXH_RACE_REGISTER_PL", 0, "registered"));
    Packet(Ticket(""));
    ASSERT_TRUE(Tips()->visible());
    auto ok = std::dynamic_pointer_cast<rt::SimpleButton>(Zone()->ViewAt("RaceBuyTips_mc.Fun0_btn"));
    ASSERT_NE(ok, nullptr);
    // Asserted before the trip, so that a listener missing afterwards can only have been lost on
    // the way.
    ASSERT_TRUE(ok->hasEventListener(rt::MouseEvent::CLICK));
    Hide();  // the lobby and its zone leave the stage for the table
    Show();
    // This is the weaker rule, that visible tips must have a working button, and it has its own
    // message. The next check is stricter and wants the tips closed.
    EXPECT_TRUE(!Tips()->visible() || ok->hasEventListener(rt::MouseEvent::CLICK))
        << "shown with their buttons off";
    EXPECT_FALSE(Tips()->visible());
}

// The zone's disposal leaves the tips out; tips still open then go with the controller, and the
// rebuilt controller's own tips are closed.
TEST_F(ZoneRace, TipsOpenAtTheZonesDisposalGoWithItsController) {
    InRaceZone();
    Report("RaceUI_mc", 3, 1, {{"sType", 4}, {"sRaceID", "r1"}, {"sRaceName", "Cup"}});
    Packet(Reply("ZON2GCT_RSP_TXH_RACE_REGISTER_PL", 0, "registered"));
    Packet(Ticket(""));
    ASSERT_TRUE(Tips()->visible());
    // Weak pointers watch both objects without owning them. A shared pointer kept in this test, to
    // the tips or the controller, would hold its object alive and make the expired() checks fail.
    std::weak_ptr<rt::DisplayObject> tips = Zone()->ViewAt("RaceBuyTips_mc");
    std::weak_ptr<modules::poker::TXHZoneUI> controller = Zone();
    Hide();
    module->DisposeUI("test");
    EXPECT_TRUE(controller.expired());
    EXPECT_TRUE(tips.expired()) << "nothing keeps the open tips or their listeners";
    // Hooked after the disposal and before Show, so that the module has its views again when it
    // comes back. The null check below then proves that the visibility is read from newly built
    // tips.
    Hook("BuildSWFUI");
    Show();
    ASSERT_NE(Tips(), nullptr);
    EXPECT_FALSE(Tips()->visible());
}

// The web route is taken when bOrbapk is set, whatever the system and login, as the last row
// shows. Otherwise it needs bMoreDeposit, Android and the matching login type together; the fourth
// and fifth rows each break one of these and fall back to the mobile store.
TEST_F(ZoneRace, TheTipsStoreButtonFollowsTheStoreRoute) {
    struct Case {
        bool bOrbapk, bMoreDeposit;
        std::string sOS, sLogin, sWant;
    };
    const Case cases[] = {
        {true, false, "Android", "Orbicon", "EnterWebMoreDespoit2"},
        {false, false, "Android", "Orbicon", "EnterMobileStore"},
        {false, true, "Android", "Orbicon", "EnterWebMoreDespoit2"},
        {false, true, "Android", "Zenda", "EnterMobileStore"},
        {false, true, "Apple iOS 16", "Orbicon", "EnterMobileStore"},
        {true, true, "Apple iOS 16", "Zenda", "EnterWebMoreDespoit2"},
    };
    InRaceZone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sOS + " " + c.sLogin);
        root->g_mOrbParam->bOrbapk = c.bOrbapk;
        root->g_mLobbyParam->bMoreDeposit = c.bMoreDeposit;
        root->g_mLobbyParam->sDeviceOS = c.sOS;
        root->g_mOrbParam->sLoginType = c.sLogin;
        // Set to a value other than 0 in each case, so that the reset by the button is visible on
        // both routes.
        root->g_mPlayerParam->iDepositTime = 30;
        Calls().clear();
        Zone()->RaceBuyTipsUIBtnProc(0, 1, rt::Json::object());
        EXPECT_EQ(root->g_mPlayerParam->iDepositTime, 0);
        EXPECT_EQ(CountOf("Lobby", c.sWant), 1u);
        // The sum over both routes must be one, which rules out a second call to the route not
        // wanted.
        EXPECT_EQ(CountOf("Lobby", "EnterMobileStore") + CountOf("Lobby", "EnterWebMoreDespoit2"), 1u);
    }
}

// Both outcomes show the server's text under the race's name, which comes from the report since
// the reply carries only the id. Success also takes the registered mark off the race; a refusal
// leaves the mark alone and asks for the table list again.
TEST_F(ZoneRace, AQuitReplyShowsItsMessageForBothOutcomes) {
    InRaceZone();
    Report("RaceUI_mc", 3, 2, {{"sType", 0}, {"sRaceID", "r9"}, {"sRaceName", "Night cup"}});
    EXPECT_EQ(Inner("GCT2GWY_REQ_ZON_PAYLOAD", "payload").back(),
              (rt::Json{{"proto", "GCT2ZON_REQ_TXH_RACE_QUIT_PL"}, {"race_id", "r9"}}));
    const size_t lists = Sent("GCT2GWY_REQ_TABLE_LIST").size();
    Packet(Reply("ZON2GCT_RSP_TXH_RACE_QUIT_PL", 0, "left", "r9"));
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "【Night cup】\nleft");
    ASSERT_EQ(CountOf("RaceUI_mc", "SetRegisterStatus"), 1u);
    // The mark is the newest recorded call at this point. The reference is used up before the next
    // packet, which may add to the log and move its entries.
    const auto& mark = Calls().back();
    EXPECT_FALSE(mark.args.at(0).toBool());
    EXPECT_EQ(mark.args.at(1).toString(), "r9");
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), lists);
    Packet(Reply("ZON2GCT_RSP_TXH_RACE_QUIT_PL", -3, "too late", "r9"));
    EXPECT_EQ(root->boxes.back().sMeg, "【Night cup】\ntoo late");
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), lists + 1);
    EXPECT_EQ(CountOf("RaceUI_mc", "SetRegisterStatus"), 1u);
}

TEST_F(ZoneRace, AMissingTicketReplyEndsTheRegistrationsWaitWithItsText) {
    InRaceZone();
    Report("RaceUI_mc", 3, 1, {{"sType", 4}, {"sRaceID", "r1"}, {"sRaceName", "Cup"}});
    Packet(Reply("ZON2GCT_RSP_TXH_RACE_REGISTER_PL", 0, "registered"));
    root->pages.clear();
    // The timeout is in seconds and the clock in milliseconds. With a timeout of 20, nothing may
    // show at 19999 ms and the box must be there at 20000 ms.
    const int64_t wait = int64_t{root->bcGetRevNormalTimeOut()} * 1000;
    loop.advance(wait - 1);
    EXPECT_TRUE(root->boxes.empty());
    loop.advance(1);
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "registered");
    ASSERT_FALSE(root->pages.empty());
    EXPECT_EQ(root->pages.back(), 1);
    // A ticket reply in time ends the wait.
    Report("RaceUI_mc", 3, 1, {{"sType", 4}, {"sRaceID", "r1"}, {"sRaceName", "Cup"}});
    Packet(Reply("ZON2GCT_RSP_TXH_RACE_REGISTER_PL", 0, "again"));
    Packet(Ticket("other"));
    // Cleared only after the ticket reply, because "other" lets type 4 through and so shows
    // "again" at once. Any box found later would come from a wait that was not ended.
    root->boxes.clear();
    loop.advance(wait + 1);
    EXPECT_TRUE(root->boxes.empty());
}

TEST_F(ZoneRace, EnteringWithoutAZoneOrTableIDShowsCode2) {
    InRaceZone();
    Report("RaceUI_mc", 3, 3, {{"sType", 0}});
    ASSERT_EQ(root->boxes.size(), 1u);
    // The brackets hold the zone id and the table id joined by an underscore. The report had no
    // sZoneTableID, so nothing follows "13_", and no join may be sent.
    EXPECT_EQ(root->boxes[0].sMeg, "zone6(Code : 2)[13_]");
    EXPECT_TRUE(Sent("GCT2GWY_REQ_JOIN_TABLE").empty());
}

TEST_F(ZoneRace, TheNoticesTextFollowsMsgOrI18nTheDeviceLanguageAndTheCut) {
    struct Case {
        std::string sMsg, sI18n;
        int64_t iSeconds;
        std::string sWant;
    };
    const rt::Json texts = {{"th", "เริ่ม|ต่อ"}, {"en", "starts soon|join now"}};
    // In msg the texts are wrapped twice, as JSON text under "reason" inside another JSON text,
    // while i18n_string carries the same language map directly.
    const std::string msg = rt::Json{{"reason", texts.dump()}}.dump();
    // With seconds above 0 the text is cut at the bar, so "starts soon|join now" becomes "starts
    // soon"; with 0 it stays whole. The last row follows a filled notice, so its empty result also
    // shows that the old text is not left standing. The notice is shown even then.
    const Case cases[] = {
        {msg, "", 10, "starts soon"},
        {msg, "", 0, "starts soon|join now"},
        {"", texts.dump(), 10, "starts soon"},
        {"", texts.dump(), 0, "starts soon|join now"},
        {"not json", "", 10, ""},
    };
    ShowWithZones();
    // The two languages differ on purpose: the English results prove that the device language is
    // chosen over the gateway's.
    root->g_mOrbParam->sDevLang = "en";
    root->g_mOrbParam->sGateWayLang = "th";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sWant);
        Packet(NoticePkt(c.iSeconds, 7, c.sMsg, c.sI18n));
        ASSERT_NE(Notice(), nullptr);
        auto t = std::dynamic_pointer_cast<rt::TextField>(Notice()->getChildByName("Msg_txt"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text(), c.sWant);
        EXPECT_TRUE(Notice()->visible());
        EXPECT_EQ(Notice()->parent(), Zone()->ViewAt("RaceNoticeLayer_mc").get());
    }
}

TEST_F(ZoneRace, TheNoticeGrowsInWithItsSoundAndIsIgnoredAtATable) {
    ShowWithZones();
    root->bc_g_mLocalSetting->sSoundEff = "3";
    root->g_mMainInfo->sPatchLangPath = "th/";
    root->g_mOrbParam->sNowGamePath = "TXH";
    root->bc_g_mGCTParam->sNowWorkName = "GameUI";
    Packet(NoticePkt(10, 7, "", rt::Json{{"th", "x"}}.dump()));
    // This must stay the first notice of the test, since null proves it was ignored only while no
    // notice has been made yet.
    EXPECT_EQ(Zone()->g_mRaceNoticeUI_mc, nullptr) << "at a table the table shows its own notice";
    root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    // The second round starts from a notice already at full size, so it shows that each opening
    // goes back to the start position and half scale before it grows.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Packet(NoticePkt(10, 7, "", rt::Json{{"th", "x"}}.dump()));
        auto n = Notice();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->x(), 77);
        EXPECT_EQ(n->y(), 19);
        EXPECT_EQ(n->scaleX(), 0.5);
        EXPECT_EQ(n->alpha(), 1);
        loop.advance(500);
        EXPECT_EQ(n->x(), 0);
        EXPECT_EQ(n->y(), 0);
        EXPECT_EQ(n->scaleX(), 1);
        // With the values above, the file is "app-storage:/th/TXH/RoleSound/txf040.mp3".
        EXPECT_EQ(Zone()->g_mSEPlayer->g_SoundMediaFileName(),
                  "app-storage:/" + root->g_mMainInfo->sPatchLangPath + root->g_mOrbParam->sNowGamePath +
                      "/RoleSound/txf040.mp3");
    }
    // Role-sound folders that climb out of the storage root play nothing.
    root->g_mGameParam->sRoleSoundPath = "../../../etc/";
    // Holds the file of the last sound played. Since the refused folder gives an empty file name,
    // the next notice must leave the player's file as it was.
    const std::string before = Zone()->g_mSEPlayer->g_SoundMediaFileName();
    EXPECT_EQ(Zone()->RoleSoundFile("txf040.mp3"), "");
    Packet(NoticePkt(10, 7, "", rt::Json{{"th", "x"}}.dump()));
    EXPECT_EQ(Zone()->g_mSEPlayer->g_SoundMediaFileName(), before);
}

TEST_F(ZoneRace, AcceptingTheNoticeJoinsTheRaceTable5sAfterTheZoneIsEntered) {
    ShowWithZones();
    EnterSlot(0, 11);
    Packet(NoticePkt(30, 555, "", rt::Json{{"th", "x"}}.dump()));
    const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_ZONE").size();
    // Accepting from zone 11 keeps the wish in Info, leaves that zone and asks for zone 13. The
    // delay starts only with the entry reply, so no join can go out before the zone is entered.
    Zone()->RaceNoticeUIBtnProc(0, 0, {{"sTableID", "555"}});
    EXPECT_TRUE(Info()["bDoAutoJoinRace"].get<bool>());
    EXPECT_EQ(Info()["sRaceTableID"], "555");
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_ZONE").size(), leaves + 1);
    EXPECT_EQ(LastSent("GCT2GWY_REQ_ENTER_ZONE")["zone_id"], 13);
    EXPECT_EQ(root->pages.back(), 2);
    Packet(EnterReply(0, 13));
    EXPECT_EQ(Zone()->g_sNowWorkName, "RaceUI");
    EXPECT_EQ(Zone()->ViewAt("RaceUI_mc")->x(), 0) << "switched to without a slide";
    loop.advance(4999);
    EXPECT_TRUE(Sent("GCT2GWY_REQ_JOIN_TABLE").empty());
    loop.advance(1);
    auto joins = Sent("GCT2GWY_REQ_JOIN_TABLE");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0]["zone_table_id"], "555");
    EXPECT_EQ(joins[0]["zone_id"], 13);
    // Already in the tournament zone: 5000 ms after the touch; a second notice replaces the first.
    Zone()->RaceNoticeUIBtnProc(0, 0, {{"sTableID", "601"}});
    // The first accept is at 0 ms and the second at 3000 ms. The clock then runs to 7999 ms, past
    // the first one's 5000 ms, without a join; the only one goes out at 8000 ms, for table 602.
    loop.advance(3000);
    Zone()->RaceNoticeUIBtnProc(0, 0, {{"sTableID", "602"}});
    loop.advance(4999);
    EXPECT_EQ(Sent("GCT2GWY_REQ_JOIN_TABLE").size(), 1u);
    loop.advance(1);
    joins = Sent("GCT2GWY_REQ_JOIN_TABLE");
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(joins[1]["zone_table_id"], "602");
    // The start-table notice ends the automatic join.
    Packet(StartTable(4, 602));
    // The wish is held twice, in the controller and in Info, which outlasts a trip to a table.
    // Both must be cleared, or the next return would start the join again.
    EXPECT_FALSE(Zone()->g_bDoAutoJoinRace);
    EXPECT_FALSE(Info()["bDoAutoJoinRace"].get<bool>());
    EXPECT_EQ(Info()["sRaceTableID"], "0");
}

TEST_F(ZoneRace, EveryFailureCancelsTheAutomaticJoin) {
    const char* cases[] = {"empty zone list", "refused entry", "mismatched entry",
                           "refused join",    "refused match", "start table"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i]);
        // Each case needs a zone with nothing left from the one before. The first pass takes down
        // the fixture built for the test, and the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        InRaceZone();
        // Both copies are set by hand, so that the checks at the end cannot pass on values that
        // were already clear.
        Zone()->g_bDoAutoJoinRace = true;
        Zone()->g_sRaceTableID = "44";
        Info()["bDoAutoJoinRace"] = true;
        Info()["sRaceTableID"] = "44";
        switch (i) {
            case 0:
                Packet(ZoneList(rt::Json::array()));
                break;
            case 1:
                // The entry has to be asked for first, so that the reply answers a waiting
                // request. The next case does the same but is granted zone 99 instead of the 13
                // requested.
                Zone()->DoEnterZone(2);
                Packet(EnterReply(-5, 13));
                break;
            case 2:
                Zone()->DoEnterZone(2);
                Packet(EnterReply(0, 99));
                break;
            case 3:
                Packet(Failed("ZON2GCT_RSP_JOIN_TABLE_PL", -4, "full"));
                break;
            case 4:
                Packet(Failed("GWY2GCT_RSP_MATCH_TABLE", -4, "none"));
                break;
            default:
                Packet(StartTable(1, 2));
                break;
        }
        EXPECT_FALSE(Zone()->g_bDoAutoJoinRace);
        EXPECT_EQ(Zone()->g_sRaceTableID, "0");
        EXPECT_FALSE(Info()["bDoAutoJoinRace"].get<bool>());
        EXPECT_EQ(Info()["sRaceTableID"], "0");
    }
}

TEST_F(ZoneRace, ComingBackWithTheFlagSetEntersTheRaceZoneAfterTheZoneList) {
    ShowWithZones();
    EnterSlot(0, 11);
    Hide();
    // Written while the zone is off the stage, so Show has to pick it up from Info. The player
    // left from zone 11, yet the return must enter 13.
    Info()["bDoAutoJoinRace"] = true;
    Info()["sRaceTableID"] = "321";
    Show();
    EXPECT_FALSE(Zone()->ViewAt("TableUI_mc")->visible()) << "no zone screen at once";
    Hook("ezDoGetZoneList");
    Packet(ZoneList(AllZones()));
    EXPECT_EQ(LastSent("GCT2GWY_REQ_ENTER_ZONE")["zone_id"], 13);
    Packet(EnterReply(0, 13));
    loop.advance(5000);
    const auto joins = Sent("GCT2GWY_REQ_JOIN_TABLE");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0]["zone_table_id"], "321");
}

TEST_F(ZoneRace, TheClockAndTheResultsGoToTheScreen) {
    InRaceZone();
    Report("RaceUI_mc", 6, 0);
    EXPECT_EQ(Inner("GCT2GWY_REQ_ZON_PAYLOAD", "payload").back(),
              (rt::Json{{"proto", "GCT2ZON_REQ_SERVERTIME_PL"}}));
    Packet({{"proto", "ZON2GCT_RSP_SERVERTIME_PL"}, {"servertime", 3600}});
    ASSERT_EQ(CountOf("RaceUI_mc", "UpdateServerTime"), 1u);
    EXPECT_EQ(Calls().back().args.at(0).toInt(), 3600);
    Report("RaceUI_mc", 5, 1);
    EXPECT_EQ(LastSent("GCT2GWY_REQ_RACE_RANK"),
              (rt::Json{{"proto", "GCT2GWY_REQ_RACE_RANK"}, {"game_type", "TXH"}}));
    Packet({{"proto", "GWY2GCT_RSP_RACE_RANK"},
            {"race_rank", rt::Json::array({{{"racename", "a"}}, {{"racename", "b"}}}).dump()}});
    // The ranking arrives as JSON text and must reach the screen parsed, as an array of two
    // entries.
    ASSERT_EQ(CountOf("RaceUI_mc", "SetRankData"), 1u);
    EXPECT_EQ(Calls().back().args.at(0).toJson().size(), 2u);
    // The list tab and a registration change ask for the race list again.
    const size_t lists = Sent("GCT2GWY_REQ_TABLE_LIST").size();
    Report("RaceUI_mc", 5, 0);
    Report("RaceUI_mc", 7, 0);
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), lists + 2);
}

// Back from a table with a tournament join pending, no zone screen shows until the join: a
// refused join or match shows the tournament zone's screen, not nothing.
TEST_F(ZoneRace, ARefusedAutomaticJoinAfterATableShowsTheTournamentScreen) {
    for (const char* proto : {"ZON2GCT_RSP_JOIN_TABLE_PL", "GWY2GCT_RSP_MATCH_TABLE"}) {
        SCOPED_TRACE(proto);
        TearDown();
        SetUp();
        // Info is filled before the first Show, so the zone opens as if returning from a table in
        // zone 13.
        Info()["iClientAreaIndex"] = 2;
        Info()["iSelectZoneIndex"] = 2;
        Info()["iEnterZoneID"] = 13;
        Info()["bDoAutoJoinRace"] = true;
        Info()["sRaceTableID"] = "77";
        Show();
        Hook("ezDoGetZoneList");
        Packet(ZoneList(AllZones()));
        // No entry reply is delivered here, and the join still goes out, within 5500 ms and so
        // past its 5000 ms delay.
        loop.advance(5500);
        ASSERT_EQ(Sent("GCT2GWY_REQ_JOIN_TABLE").size(), 1u);
        // Checked before the refusal, so that the screen's appearance below can only be the work
        // of the failed reply.
        ASSERT_FALSE(Zone()->ViewAt("RaceUI_mc")->visible()) << "nothing shows during the join";
        Packet(Failed(proto, -4, "full"));
        EXPECT_TRUE(Zone()->ViewAt("RaceUI_mc")->visible());
        EXPECT_FALSE(Zone()->ViewAt("ZoneList_mc")->visible());
        EXPECT_EQ(root->pages.back(), 1);
    }
}

}  // namespace
}  // namespace zonetest
