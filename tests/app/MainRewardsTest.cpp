// The shell's web-reply router and the reward features it owns: the routing table by tag, "proto"
// and work, the check-in from the web service, the hold of the automatic check-in while another
// request awaits its reply, the wheel's two replies and its spin fall-back, the friend-gift popup
// and the deposit notice.
#include <gtest/gtest.h>

#include <cmath>

#include "MobileLobby/MobileLobbyUI.h"
#include "testkit/DemoLobbyRewards.h"
#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"
#include "tests/app/RewardShell.h"

namespace {

using namespace rewardtest;
using testkit::Reply;

class MainRewards : public RewardShell {};

TEST_F(MainRewards, RoutesEachReplyByTagProtoAndWork) {
    const std::string signIn = SignInBody(false, 3).dump();
    const std::string missions = MissionsBody(2, rt::Json::array()).dump();
    rt::Json untagged = MissionsBody(2, rt::Json::array());
    // This key is the only thing that identifies the reply when it arrives with neither tag nor
    // "proto".
    untagged["daily_missions"] = true;
    const struct Case {
        const char* name;
        const char* tag;
        const char* work;
        std::string body;
        Strings reached;
        Strings boxes;
        std::vector<int32_t> pages;
        bool bMissionsShown;
    } cases[] = {
        {"check-in at a table also reaches the table", "SignIn", "GameUI", signIn,
         {"lobby:SignIn true", "table:"}, {}, {}, false},
        {"a lobby reply at a table reaches lobby and table", "GCT2WEB_REQ_INVITE_CODE", "GameUI",
         R"({"proto":"WEB2GCT_RSP_INVITE_CODE"})",
         {"lobby:WEB2GCT_RSP_INVITE_CODE", "table:WEB2GCT_RSP_INVITE_CODE"}, {}, {}, false},
        {"a lobby reply in the lobby", "GCT2WEB_ACCOUNT_INFO", "LobbyUI",
         R"({"proto":"WEB2GCT_ACCOUNT_INFO"})", {"lobby:WEB2GCT_ACCOUNT_INFO"}, {}, {}, false},
        {"a lobby reply outside the lobby works is dropped", "GCT2WEB_REQ_INVITE_CODE",
         "PatchBackLobbyUI", R"({"proto":"WEB2GCT_RSP_INVITE_CODE"})", {}, {}, {}, false},
        {"no tag, no proto, mission key: the missions panel only", "", "GameUI", untagged.dump(),
         {}, {}, {1}, true},
        {"no tag, no proto: dropped", "", "GameUI", R"({"x":1})", {}, {}, {}, false},
        {"missions at a table", "DailyMission", "GameUI", missions, {"table:"}, {}, {1}, true},
        {"malformed player information", "GCT2WEB_REQ_PLAYERINFO", "LobbyUI", "not json",
         {"lobby:LeaveProfileUI"}, {"ERR16 GCT2WEB_REQ_PLAYERINFO"}, {}, false},
        {"malformed invitation code", "GCT2WEB_REQ_INVITE_CODE", "LobbyUI", "{",
         {}, {"ERR16 GCT2WEB_REQ_INVITE_CODE"}, {1}, false},
        {"a missions reply of the wrong shape", "DailyMission", "GameUI", "[]", {}, {}, {1, 1},
         false},
        {"a chest reply that is not JSON", "GetTheChest", "LobbyUI", "<html>", {}, {}, {1}, false},
        {"a check-in reply that is not JSON", "SignIn", "GameUI", "oops", {}, {}, {}, false},
    };
    // The shell and table are set up once and shared by all the cases, so whatever a case can
    // change is reset at the top of the loop.
    Begin();
    WithTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reached().clear();
        shell->boxes.clear();
        shell->pages.clear();
        // Hidden again each time; otherwise a panel opened by an earlier case would pass for the
        // result of this one.
        Missions()->setVisible(false);
        // The same reply is routed differently by the current work: an invitation-code reply
        // reaches lobby and table under GameUI but nobody under PatchBackLobbyUI.
        shell->bc_g_mGCTParam->sNowWorkName = c.work;
        shell->bcRevHTTPRsp(c.body, c.tag);
        EXPECT_EQ(Reached(), c.reached);
        Strings boxes;
        for (const auto& b : shell->boxes) boxes.push_back(b.sMeg);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(shell->pages, c.pages);
        EXPECT_EQ(Missions()->visible(), c.bMissionsShown);
    }
}

// The reply carries no tag and matches no route, yet it must still end the watch. The second half
// is the control: the same watch without a reply does raise its error box, so the first half is
// not passing merely because the watch never fires.
TEST_F(MainRewards, AnyReplyStopsTheProcessWatch) {
    Begin();
    shell->bcStartWatchProcess("Normal", 3, "test");
    shell->bcRevHTTPRsp(R"({"unrelated":1})", "");
    loop.advance(5000);
    EXPECT_TRUE(shell->boxes.empty());
    shell->bcStartWatchProcess("Normal", 3, "test");
    loop.advance(5000);
    ASSERT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(shell->boxes[0].sMeg, "ERR18");
}

// The lobby controller's own check-in request, answered by the web service.
class CheckinOverWeb : public MainRewards {
protected:
    void WithRealLobby() {
        lobby = std::make_shared<MobileLobby::MobileLobbyUI>();
        lobby->ez_g_MainRoot_mc = shell;
        shell->g_mLobbyUI_mc = lobby;
    }
    std::shared_ptr<MobileLobby::MobileLobbyUI> lobby;
};

TEST_F(CheckinOverWeb, TheWebReplyFillsAndShowsThePanel) {
    web.on("/gf/orb_personal/signIn", Reply::text(SignInBody(false, 3).dump()));
    Begin();
    WithRealLobby();
    lobby->enterSignIn();
    AwaitReply();
    ASSERT_EQ(web.requestCount(), 1u);
    const auto req = web.requests()[0];
    EXPECT_EQ(req.path, "/gf/orb_personal/signIn");
    // rfind with start position 0 can match only at the beginning, so this tests for the prefix.
    EXPECT_EQ(req.query.rfind("data=", 0), 0u) << req.query;
    auto panel = Checkin();
    EXPECT_TRUE(panel->visible());
    // With three days signed, day3 is the last clip on frame 2 and day4 the first on frame 1;
    // checking both sides of the boundary catches a count that is off by one.
    EXPECT_EQ(ClipAt(*panel, "day3")->currentFrame(), 2);
    EXPECT_EQ(ClipAt(*panel, "day4")->currentFrame(), 1);
    EXPECT_EQ(TextAt(*ClipAt(*panel, "day6"), "txt"), "P6");
    // The default of -1 keeps a missing field from looking like a real count.
    EXPECT_EQ(shell->g_SignInObj.value("continusSignedDays", -1), 3);
}

TEST_F(CheckinOverWeb, IsHeldWhileAnotherRequestAwaitsItsReply) {
    web.on("/gf/orb_personal/signIn", Reply::text(SignInBody(false, 1).dump()));
    web.on("/gf/orb_personal/th/dailyMission",
           Reply::text(MissionsBody(1, rt::Json::array({MissionEntry(false, "a", 0, 1)})).dump()));
    Begin();
    WithRealLobby();
    // Sends the missions request and leaves it unanswered, which is what occupies the channel for
    // the check-in that follows.
    shell->dayMissionBtnFun();
    // A player record arriving now asks for the check-in: it must not cancel the missions.
    lobby->enterSignIn();
    AwaitReply();
    ASSERT_TRUE(loop.pumpUntil([&] { return Missions()->visible(); }));
    // A single request proves that the check-in was held back, not sent and then ignored.
    ASSERT_EQ(web.requestCount(), 1u);
    EXPECT_EQ(web.requests()[0].path, "/gf/orb_personal/th/dailyMission");
    // Page 4 is noted when the request goes out and 1 when its reply is handled; a held check-in
    // adds nothing.
    EXPECT_EQ(shell->pages, (std::vector<int32_t>{4, 1}));
    EXPECT_FALSE(Checkin()->visible());
    // With the channel free the next record's check-in goes out.
    lobby->enterSignIn();
    // The held check-in was not queued: the count reaches two only because enterSignIn was called
    // again.
    AwaitReply();
    EXPECT_EQ(web.requestCount(), 2u);
    EXPECT_TRUE(Checkin()->visible());
}

// Plays the three reward features against the demo services instead of canned replies: check-in
// and missions over the web, the wheel through the gateway.
TEST_F(CheckinOverWeb, DemoWorldAnswersTheCheckinMissionsAndWheel) {
    std::filesystem::create_directories(dir / "demo_patch");
    testkit::DemoWeb demo(dir / "demo_patch");
    testkit::TestGateway gw;
    testkit::InstallDemoLobbyRewards(demo, gw);
    Begin();
    WithRealLobby();
    auto& paths = *shell->g_mLobbyPathList;
    // The shell takes its web addresses from this path list, so they are pointed at the demo host
    // before the first request.
    paths.sEveryMissionLinkUrl = demo.webHost() + "/gf/orb_personal/signIn";
    paths.sDailyMission = demo.webHost() + "/gf/orb_personal/th/dailyMission";
    paths.sGetPrize = demo.webHost() + "/gf/orb_personal/th/dailyMission/sendFootstepPrize";
    Connect(gw);
    lobby->enterSignIn();
    AwaitReply();
    EXPECT_TRUE(Checkin()->visible());
    shell->dayMissionBtnFun();
    AwaitReply();
    ASSERT_TRUE(Missions()->visible());
    EXPECT_EQ(Missions()->g_missionLength, 3);
    shell->LuckRouletteBtnFun();
    auto& buffer = shell->bc_g_mGCTParam->sPacketBuffer;
    // A gateway reply first lands in the packet buffer and changes nothing on screen until Step
    // handles it. Waiting for the buffer to fill before stepping avoids a step that finds nothing;
    // the spin below follows the same pattern.
    ASSERT_TRUE(loop.pumpUntil([&] { return !buffer.empty(); }));
    Step();
    ASSERT_TRUE(Wheel()->visible());
    Click(ClipAt(*Wheel(), "start_mc"));
    ASSERT_TRUE(loop.pumpUntil([&] { return !buffer.empty(); }));
    Step();
    // The spin's reply has been handled, so the mark set by the click is off again.
    EXPECT_FALSE(shell->g_click_spin);
    EXPECT_EQ(Wheel()->g_sCongratsMsg, "ยินดีด้วย ได้รับ 500");
    EXPECT_EQ(TextAt(*ClipAt(*Wheel(), "start_mc"), "txt"), "X 2");
}

// ---- lucky wheel replies --------------------------------------------------------------------

rt::Json WheelInfo(int32_t iSeconds) {
    // Eight prizes alternating COIN and GOLD, with amounts running 0, 100, 200, 300 and then
    // repeating; entry 5, for example, is GOLD 100.
    rt::Json prizes = rt::Json::array();
    for (int i = 0; i < 8; ++i)
        prizes.push_back({{"type", i % 2 ? "GOLD" : "COIN"}, {"amount", 100 * (i % 4)}, {"id", 0}});
    // last_spin_count is what the start button shows as "X 2". iSeconds is the wait until the next
    // spin; with 0 the button is armed as soon as the wheel opens.
    return {{"proto", "DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL"},
            {"last_spin_count", 2},
            {"next_spin_seconds", iSeconds},
            {"spin_prize", prizes}};
}

TEST_F(MainRewards, WheelInfoReplyShowsTheWheelAndTheSpinFallsBackAfterThreeSeconds) {
    testkit::TestGateway gw;
    Begin();
    Connect(gw);
    shell->LuckRouletteBtnFun();
    const auto info = gw.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO");
    ASSERT_TRUE(info);
    // The inner request travels as a string of JSON within the envelope, not as a nested object,
    // so it is compared as exact text.
    EXPECT_EQ(*info, (rt::Json{{"proto", "GCT2GWY_REQ_GAME2_DBAINFO"},
                               {"payload", R"({"proto":"GCT2DBA_REQ_LUCKY_WHEEL_INFO_PL"})"}}));
    EXPECT_EQ(shell->pages, (std::vector<int32_t>{4}));
    // The reply is handed straight to the shell; the test gateway only catches outgoing packets
    // here, which leaves the moment of each reply to the test.
    shell->bcRevClientPkt(WheelInfo(0));
    EXPECT_EQ(shell->pages, (std::vector<int32_t>{4, 1}));
    auto wheel = Wheel();
    ASSERT_TRUE(wheel->visible());
    EXPECT_EQ(TextAt(*ClipAt(*wheel, "start_mc"), "txt"), "X 2");
    EXPECT_TRUE(wheel->g_bStartArmed);
    Click(ClipAt(*wheel, "start_mc"));
    const auto spin = gw.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->value("payload", ""), R"({"proto":"GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL"})");
    EXPECT_TRUE(shell->g_click_spin);
    // The click disarms the button so that a second tap cannot send another spin while the reply
    // is outstanding.
    EXPECT_FALSE(wheel->g_bStartArmed);
    // 2900 ms is just short of the three-second fall-back and 200 more is just past it, so the two
    // checks pin the delay between 2.9 and 3.1 seconds.
    loop.advance(2900);
    EXPECT_FALSE(wheel->g_bStartArmed);
    loop.advance(200);
    EXPECT_TRUE(wheel->g_bStartArmed);
    // A refused spin shows the Thai reason and turns nothing.
    const rt::Json reason = {{"th", "ไม่ได้"}, {"en", "no"}};
    // JSON packed three deep: the reason is a string inside the result, and the result is a string
    // inside the packet. The shell has to parse each layer separately to reach the Thai text.
    shell->bcRevClientPkt({{"proto", "DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL"},
                           {"congrats_msg", ""},
                           {"result", rt::Json{{"result", -3}, {"reason", reason.dump()}}.dump()}});
    EXPECT_FALSE(shell->g_click_spin);
    ASSERT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(shell->boxes[0].sMeg, "ไม่ได้");
    // No turn was started for the refused spin, so the wheel still stands at its initial angle.
    EXPECT_DOUBLE_EQ(ClipAt(*wheel, "Roulette_mc")->rotation(), 0);
    // The menu button hides an open wheel.
    shell->LuckRouletteBtnFun();
    EXPECT_FALSE(wheel->visible());
}

// ---- friend gifts and the deposit notice ------------------------------------------------------

TEST_F(MainRewards, FriendGiftPopupShowsInBothModes) {
    Begin();
    // Stands in for the gift screen, so that a tap on the popup's button has something harmless to
    // call.
    shell->setDynamicMethod("EnterScoialandGift", [](const rt::Args&) { return rt::Value(); });
    auto popup = std::dynamic_pointer_cast<rt::MovieClip>(shell->g_FriendGift);
    ASSERT_NE(popup, nullptr);
    // Without the first-open mark showFriendGift leaves the popup hidden; the same call shows it
    // once the mark is set.
    shell->g_mMainInfo->bFirstOpenApp = false;
    shell->showFriendGift();
    EXPECT_FALSE(popup->visible());
    shell->g_mMainInfo->bFirstOpenApp = true;
    shell->showFriendGift();
    EXPECT_TRUE(popup->visible());
    // Frame 1 is the gift mode opened by showFriendGift, frame 2 the message mode opened by a
    // server notice.
    EXPECT_EQ(popup->currentFrame(), 1);
    EXPECT_EQ(ClipAt(*popup, "send_gift_mc")->currentFrame(), 2);
    Click(ClipAt(*popup, "close_btn"));
    EXPECT_FALSE(popup->visible());
    // An empty message must not open the popup, nor reopen the one just closed.
    shell->bcRevClientPkt({{"proto", "SVR2GCT_NTF_POPUP_MSG_PL"}, {"msg", ""}});
    EXPECT_FALSE(popup->visible());
    shell->bcRevClientPkt({{"proto", "SVR2GCT_NTF_POPUP_MSG_PL"}, {"msg", "สวัสดี"}});
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(popup->currentFrame(), 2);
    EXPECT_EQ(TextAt(*popup, "msg_txt"), "สวัสดี");
    Click(ClipAt(*popup, "send_gift_mc"));
    EXPECT_FALSE(popup->visible());
    // The message's hide took both of its actions away: a later tap does nothing.
    popup->setVisible(true);
    // Making the popup visible directly skips the code that attaches its actions. If the close
    // button still worked, a listener from the previous showing would have survived, and such
    // leftovers would pile up with each message.
    Click(ClipAt(*popup, "close_btn"));
    EXPECT_TRUE(popup->visible());
}

TEST_F(MainRewards, DepositNoticeByTypeAndBuild) {
    // Each row sets the build, the first-open mark, the already-handled mark and the lobby's
    // current page, then lists the lobby calls expected for one deposit type, whether a box opens
    // and how the handled mark ends up.
    const struct Case {
        const char* name;
        bool bApk, bFirstOpen, bOpened179;
        const char* sub;
        int type;
        Strings reached;
        bool bBox, bOpened179After;
    } cases[] = {
        {"type 4", false, true, false, "Lobby", 4, {"lobby:ShowSuperPag 2"}, false, false},
        {"type 5 opens the newbie store once", false, true, false, "Lobby", 5,
         {"lobby:ShowSuperPag 3", "lobby:EnterMobileStore newbie"}, false, true},
        {"type 5 in the store", false, true, false, "MobileStore", 5, {"lobby:ShowSuperPag 3"},
         false, true},
        {"type 5 already handled", false, true, true, "Lobby", 5, {"lobby:ShowSuperPag 3"}, false,
         true},
        {"type 5 not the first open", false, false, false, "Lobby", 5, {"lobby:ShowSuperPag 3"},
         false, false},
        {"type 3", false, true, false, "Lobby", 3, {"lobby:EnterMobileStore VIPSuperDiscount"},
         false, false},
        {"other type", false, true, false, "Lobby", 7, {}, false, false},
        {"installable package", true, true, false, "Lobby", 4, {}, true, false},
    };
    Begin();
    // The hooks note only the first argument, which is enough to tell one store page or notice
    // from another.
    for (const char* name : {"ShowSuperPag", "EnterMobileStore"}) {
        shell->g_mLobbyUI_mc->setDynamicMethod(name, [name](const rt::Args& a) {
            Reached().push_back(std::string("lobby:") + name + " " + a.at(0).toString());
            return rt::Value();
        });
    }
    // Captured by reference, so assigning it in the loop changes the page the lobby reports
    // without installing the hook again. It must stay alive for as long as the lobby may be asked.
    std::string sub;
    shell->g_mLobbyUI_mc->setDynamicMethod("GetNowWorkName",
                                           [&sub](const rt::Args&) { return rt::Value(sub); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reached().clear();
        shell->boxes.clear();
        shell->g_mOrbParam->bOrbapk = c.bApk;
        shell->g_mMainInfo->bFirstOpenApp = c.bFirstOpen;
        // For type 5 on a first open this mark ends up true even when the player is already in the
        // store and no page is opened; when it is not the first open it stays false.
        shell->g_mPlayerParam->sIsOpne179 = c.bOpened179;
        sub = c.sub;
        shell->bcRevClientPkt({{"proto", "DBA2GCT_NTF_DEPOSIT_PL"}, {"deposit_type", c.type}});
        EXPECT_EQ(Reached(), c.reached);
        EXPECT_EQ(!shell->boxes.empty(), c.bBox);
        if (c.bBox) {
            // In the installable-package build a type 4 deposit raises this box in place of the
            // lobby's notice.
            EXPECT_EQ(shell->boxes[0].sType, "SuperDiscount");
        }
        EXPECT_EQ(shell->g_mPlayerParam->sIsOpne179, c.bOpened179After);
    }
}

}  // namespace

namespace {

// The reward panels, the friend-gift popup and the gift-list menu are drawn for 480 x 270 and
// fitted at start-up: on a stage wider than that design by its height with the panels centred
// across, else by its width with the panels centred down; the popup and the menu follow the
// core's wide-screen mark.
TEST_F(MainRewards, StartUpFitsThePanelsPopupAndMenuToTheStage) {
    // Expected geometry for one stage size. The popup is either stretched, which uses popupW and
    // popupH, or scaled, which uses popupScale and popupX; a popupW of 0 selects the second pair.
    struct Case {
        int32_t w, h;
        double panelScale, panelX, panelY;
        double popupW, popupH;      // stretched on wide screens (0: scaled instead)
        double popupScale, popupX;  // scaled to the stage height and moved left otherwise
        double menuScale, barY;
    };
    // The stage is taken as 320 units high and its width rounded up: 320 * 812 / 375 is 692.9,
    // giving 693. The panels span 480 * 320 / 270, about 568.9 of that, and half the remainder is
    // their offset of about 62.
    const double phoneW = std::ceil(320.0 * 812 / 375);  // 693 design units
    const double hdW = std::ceil(320.0 * 960 / 540);     // 569
    // The 480 x 360 stage is narrower than the design: the panels keep scale 1 and (360 - 270) / 2
    // = 45 is left above them. At 960 x 540 the rounded width of 569 gives a scale of 569 / 480, a
    // little over 320 / 270.
    const Case cases[] = {
        {812, 375, 320.0 / 270, (phoneW - 480 * 320.0 / 270) / 2, 0, phoneW, 320, 0, 0, 320.0 / 270,
         120},
        {480, 360, 1, 0, 45, 0, 0, 360.0 / 140, -70, 1, 150},
        // exactly 16:9: the width decides and nothing is left over
        {960, 540, hdW / 480, 0, 0, hdW, 320, 0, 0, 320.0 / 270, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Takes the previous pass's shell off the stage before a new one starts; on the first pass
        // there may be none.
        if (root && root->parent()) stage.removeChild(root.get());
        // The size has to be set before Started, because the panels are fitted during start-up.
        stage.setStageSize(c.w, c.h);
        Started();
        auto& m = *shell;
        for (const auto& panel : {m.g_DailyCheckin_mc, m.g_DayMissionUI}) {
            ASSERT_NE(panel, nullptr);
            EXPECT_NEAR(panel->scaleX(), c.panelScale, 1e-9);
            EXPECT_NEAR(panel->scaleY(), c.panelScale, 1e-9);
            EXPECT_NEAR(panel->x(), c.panelX, 1e-9);
            EXPECT_NEAR(panel->y(), c.panelY, 1e-9);
        }
        auto popup = m.g_FriendGift;
        ASSERT_NE(popup, nullptr);
        if (c.popupW > 0) {
            EXPECT_NEAR(popup->width(), c.popupW, 1e-9);
            EXPECT_NEAR(popup->height(), c.popupH, 1e-9);
        } else {
            EXPECT_NEAR(popup->scaleX(), c.popupScale, 1e-9);
            EXPECT_NEAR(popup->scaleY(), c.popupScale, 1e-9);
            EXPECT_NEAR(popup->x(), c.popupX, 1e-9);
        }
        // The menu is fetched by property name, so this also checks that it is reachable that way.
        auto menu = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            m.getProperty("g_GiftList_mc").toObject());
        ASSERT_NE(menu, nullptr);
        EXPECT_NEAR(menu->scaleX(), c.menuScale, 1e-9);
        EXPECT_NEAR(menu->scaleY(), c.menuScale, 1e-9);
        auto bar = menu->getChildByName("bar_mc");
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->y(), c.barY);
        // The bar's horizontal scale is the same at each stage size; only its height on the screen
        // differs.
        EXPECT_DOUBLE_EQ(bar->scaleX(), 0.1);
    }
    // On the 812 x 375 phone the check-in panel stands at scale 1.185, 62 units in.
    stage.removeChild(root.get());
    stage.setStageSize(812, 375);
    Started();
    // 320 / 270 is 1.18519, within the tolerance of the rounded figure. These literal numbers
    // guard against a mistake shared by the formulas in the table above.
    EXPECT_NEAR(shell->g_DailyCheckin_mc->scaleX(), 1.185, 5e-4);
    EXPECT_NEAR(shell->g_DailyCheckin_mc->x(), 62, 0.5);
}

}  // namespace
