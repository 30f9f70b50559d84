// The info bar over the lobby controller: what each bar button asks of the controller and the
// shell, the signal bars, the drawer and the screen fit.
#include "lobby_screens/LobbyUI.h"

#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/display/Shape.h"
#include "tests/LayoutCheck.h"
#include "tests/lobby_screens/ScreenShell.h"

namespace screentest {
namespace {

using lobby_screens::LobbyUI;

struct LobbyUITest : ScreenShell {
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<LobbyUI> bar = Make<LobbyUI>("LobbyUI");

    LobbyUITest() {
        stage->addChild(lobby);
        lobby->addChild(layer);
        paths->sLotUrl = "https://web/lot?";
        paths->sLevelsUrl = "https://web/levels";
        shell->setDynamicProperty("g_InviteFriend", rt::Value(true));
    }
    void Show() {
        layer->addChild(bar);
        Take();
    }
    rt::MovieClip& Btn(int i) {
        auto mc = bar->childAs<rt::MovieClip>("InfoBar_mc.Fun" + std::to_string(i) + "_mc");
        EXPECT_NE(mc, nullptr) << i;
        return *mc;
    }
    rt::DisplayObject& Obj(const std::string& path) {
        auto obj = bar->child("InfoBar_mc." + path);
        EXPECT_NE(obj, nullptr) << path;
        return *obj;
    }
    std::string Signal() { return bar->childAs<rt::MovieClip>("InfoBar_mc.Signal_mc")->currentLabel(); }
};

TEST_F(LobbyUITest, EachBarButtonAsksItsOperation) {
    const std::string web = "0,0,480,320";
    const std::string query =
        "data=[hstID1=1001&fb_uid=-1&avatar_id=0012&lang=th&gameType=VOX&timeStamp=0]|sig";
    const struct {
        int button;
        int frame;  // 0: as the art has it
        std::vector<std::string> calls;
    } cases[] = {
        {0, 0, {"Lobby.EnterWebProfile(1001)"}},
        {1, 0, {"Lobby.EnterScoial()"}},
        {2, 0, {"Lobby.EnterMission()"}},
        {3, 0, {"Lobby.EnterWebAchievement()"}},
        {4, 0, {"Lobby.EnterServiceUI()"}},
        {5, 0, {"Lobby.EnterWebMsgBoard(1001)"}},
        {8, 0, {"Lobby.EnterGameTalk()"}},
        {9, 0, {"Lobby.EnterMobileStore(Lobby)"}},
        {10, 0, {}},
        {11, 0, {"Lobby.ShowPublicNote()"}},
        {12, 0, {R"(Lobby.ezNotifyUIAction({"sCommand":"EnterGameListUI","bIsBtnClick":true}))"}},
        {13, 1, {"Lobby.ShowChickenInfo()"}},
        {14, 0, {"Main.list_mcBtnClick()"}},
        {15, 1,
         {"Main.bcSetLoadingPage(4,)",
          "Main.ShowStageWebView(https://web/lot?" + query + "," + web + ",WebLot)"}},
        {15, 3, {}},
        {16, 0, {"Lobby.EnterFreeTicketUI()"}},
        {17, 0,
         {"Main.ShowStageWebView(https://web/levels?" + query + "&isAPK=true&depositPage=," + web +
          ",PlayerInfo)"}},
        {18, 0, {"Main.ShowStageWebView(https://web/levels," + web + ",PlayerInfo)"}},
    };
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto& btn = c.button >= 17 ? Obj("Fun" + std::to_string(c.button) + "_mc") : Btn(c.button);
        if (c.frame) Btn(c.button).gotoAndStop(rt::Value(c.frame));
        btn.setScaleX(0.9);
        Click(btn);
        auto made = Take(true);
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.front(), "Main.PlayLobbySE(BtnSE,false)");
        made.erase(made.begin());
        EXPECT_EQ(made, c.calls);
        const bool keepsScale = c.button == 0 || c.button == 10 || c.button == 13 ||
                                c.button == 15 || c.button == 16;
        EXPECT_EQ(btn.scaleX(), keepsScale ? 0.9 : 1.0);
    }
    EXPECT_FALSE(newbie->visible());
    EXPECT_FALSE(shell->getProperty("g_InviteFriend").toBool());
    EXPECT_FALSE(Obj("Fun8_mc.New_mc").visible());
    EXPECT_EQ(player->iDepositTime, 0);

    // Fun6_mc and Fun7_mc carry no listener.
    Click(Btn(6));
    Click(Btn(7));
    EXPECT_TRUE(Take(true).empty());
}

TEST_F(LobbyUITest, DepositAndHenButtonsFollowTheirState) {
    Show();
    orb->bOrbapk = true;
    Click(Btn(9));
    EXPECT_EQ(Take(), std::vector<std::string>{"Lobby.EnterWebMoreDespoit2()"});

    const struct {
        const char* hens;
        std::vector<std::string> calls;
        int frameAfter;
    } hens[] = {
        {R"([{"id":5,"coins":3}])", {"Main.Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL(5)"}, 1},
        {R"([{"id":5,"coins":0}])", {"Lobby.ShowChickenInfo()"}, 2},
        {"[]", {}, 2},
        {R"([{"coins":3}])", {}, 2},  // no id: nothing to claim for
    };
    for (const auto& h : hens) {
        SCOPED_TRACE(h.hens);
        shell->setDynamicProperty("g_aChickenArray", rt::Value(rt::Json::parse(h.hens)));
        Btn(13).gotoAndStop(rt::Value(2));
        Click(Btn(13));
        EXPECT_EQ(Take(), h.calls);
        EXPECT_EQ(Btn(13).currentFrame(), h.frameAfter);
    }
}

TEST_F(LobbyUITest, LotteryClaimsOnlyAnArmedActivity) {
    Show();
    bar->ActivityGetLot({{"msg", R"({"activity_id":7})"}});
    EXPECT_EQ(Btn(15).currentFrame(), 2);
    Click(Btn(15));
    EXPECT_EQ(Take(), std::vector<std::string>{
                          R"(Main.bcDoSendPktProc({"proto":"GCT2GWY_REQ_GET_PRIZE","activity_id":7,"game_type":"VOX"}, UI : LobbyUI))"});
    EXPECT_EQ(Btn(15).currentFrame(), 1);

    // A notice without an activity takes the offer away; a button left at frame 2 claims nothing.
    for (const char* msg : {R"({"activity_id":-1})", "not json"}) {
        SCOPED_TRACE(msg);
        Btn(15).gotoAndStop(rt::Value(2));
        bar->ActivityGetLot({{"msg", msg}});
        EXPECT_EQ(bar->g_iActiveID, -1);
        EXPECT_EQ(Btn(15).currentFrame(), 1);
        Btn(15).gotoAndStop(rt::Value(2));
        Click(Btn(15));
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(Btn(15).currentFrame(), 1);
    }
}

TEST_F(LobbyUITest, WithoutAGameListOnlyTheMemberButtonsAnswer) {
    orb->bNoGameList = true;
    Show();
    for (int i = 0; i < 17; ++i) {
        if (i == 6 || i == 7) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(Btn(i).visible(), i == 11);  // the public-note rule shows it again, inert
        Click(Btn(i));
        EXPECT_TRUE(Take().empty());
    }
    bar->SetUIListenStatus(true);
    EXPECT_FALSE(Btn(11).visible());
    Click(Obj("Fun18_mc"));
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(LobbyUITest, SignalBarsFallToTheLowerLabelAtEachThreshold) {
    const struct {
        rt::Json list;
        double ping;
        const char* label;
    } cases[] = {
        {rt::Json::array(), 100, "n0"},  {rt::Json::array(), 300, "n1"},
        {rt::Json::array(), 301, "n2"},  {rt::Json::array(), 1500, "n3"},
        {rt::Json::array(), 1501, "n4"}, {{10, 20, 30, 40}, 35, "n3"},
        {{10, 20, 30, 40, 50}, 45, "n4"},
        // Short, unordered or broken lists keep the defaults.
        {{10, 20, 30}, 200, "n1"},       {{10, 30, 20, 40}, 200, "n1"},
        {{10, 10, 20, 40}, 200, "n1"},   {{"10", 20, 30, 40}, 200, "n1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.dump() + " " + std::to_string(c.ping));
        bar = Make<LobbyUI>("LobbyUI");
        lobbyParam->iNetSignalList = c.list;
        Show();
        bar->ezUpdateRspPingInfo(c.ping);
        EXPECT_EQ(Signal(), c.label);
        layer->removeChild(bar.get());
    }
}

TEST_F(LobbyUITest, DrawerArrowTogglesTheFourDrawerButtons) {
    Show();
    auto& arrow = Obj("arr_mc");
    ASSERT_EQ(arrow.x(), 0);
    Click(arrow);
    EXPECT_EQ(arrow.x(), 48);
    for (int i : {5, 11, 14, 8}) EXPECT_EQ(Btn(i).x(), 0) << i;
    Click(arrow);
    EXPECT_EQ(arrow.x(), 0);
    for (int i : {5, 11, 14, 8}) EXPECT_EQ(Btn(i).x(), -48) << i;
    EXPECT_TRUE(Take().empty());  // the arrow plays no sound
    bar->SetUIListenStatus(false);
    EXPECT_FALSE(arrow.visible());
}

TEST_F(LobbyUITest, ScreenFitHappensOnceAtTheFirstShow) {
    gct->bIsWidthScreen = true;
    gct->iMobileStageH = 560;
    gct->iMobileModifyPosX = 40;
    const double signalX = Obj("Signal_mc").x();
    const double henX = Obj("Fun13_mc").x();
    Show();
    auto& infoBar = *bar->childAs<rt::MovieClip>("InfoBar_mc");
    EXPECT_EQ(infoBar.scaleX(), 2.0);
    EXPECT_EQ(infoBar.currentFrame(), 1);
    EXPECT_EQ(Obj("Signal_mc").x(), signalX + 20);
    EXPECT_EQ(Obj("Fun13_mc").x(), henX + 40);
    layer->removeChild(bar.get());
    Show();
    EXPECT_EQ(Obj("Signal_mc").x(), signalX + 20);
    EXPECT_EQ(Obj("Fun13_mc").x(), henX + 40);
}

// The shell's banner strip shows over the bottom of every lobby screen from its shown height
// down, as wide as the stage. On a wide screen the bar, drawn for a height of 280, fills the
// design's 320: its bottom row keeps each button's label above the strip.
TEST_F(LobbyUITest, TheBottomRowsLabelsReadAboveTheBannerStrip) {
    gct->bIsWidthScreen = true;
    gct->iMobileStageH = 320;
    Show();
    auto strip = std::make_shared<rt::Shape>();
    strip->graphics().beginFill(0x14213d, 0.92);
    strip->graphics().drawRect(0, lobby_screens::RealTimeMsgUI::kShownY, 480, 23);
    stage->addChild(strip);
    for (int i : {10, 12, 13, 15, 16, 17, 18})
        EXPECT_EQ(layoutcheck::Unlabelled(Obj("Fun" + std::to_string(i) + "_mc"), *stage), "") << i;
}

TEST_F(LobbyUITest, SignInIsCopiedToTheControllerAndThePublicNoteFollowsTheDepositRule) {
    const struct {
        const char* os;
        bool iosDeposit;
        bool noteShown;
    } cases[] = {{"iOS 17", false, false}, {"iOS 17", true, true}, {"Android 14", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        lobbyParam->sDeviceOS = c.os;
        lobbyParam->bOpenIOSDeposit = c.iosDeposit;
        Show();
        EXPECT_EQ(Btn(11).visible(), c.noteShown);
        layer->removeChild(bar.get());
    }
    bar->setSignIn(true);
    EXPECT_TRUE(bar->isTodaySignIn);
    EXPECT_TRUE(lobby->getProperty("isTodaySignIn").toBool());
}

}  // namespace
}  // namespace screentest
