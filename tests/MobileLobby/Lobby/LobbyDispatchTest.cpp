// Where the lobby's packet hook sends each packet, the zone list that ends a table trip, the back
// key by sub-screen, the lobby commands, readiness and the sub-screen slide.
#include <gtest/gtest.h>

#include "LobbyShell.h"

namespace lobbytest {
namespace {

// One packet, the sub-screen it arrives on and who has to receive it. `name` becomes part of the
// test's name, so it may hold only letters and digits.
struct RouteCase {
    const char* name;
    rt::Json packet;
    const char* subScreen;
    // Whether the zone module, the social window and the profile each get the packet; false is
    // checked as strictly as true.
    bool zone, social, profile;
    // An empty string means that no shell call at all may happen, not merely none of a certain
    // name.
    const char* shellCall;  // expected shell call, "" for none
};

class LobbyDispatch : public EnteredLobby, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LobbyDispatch, ReachesTheReceiversOfItsName) {
    const RouteCase& k = GetParam();
    // The name is set directly, without a slide, so no call from a change of screen mixes with
    // those the packet causes.
    ctl->g_sNowWorkName = k.subScreen;
    ctl->ezRevProtocol(k.packet);
    EXPECT_EQ(CountCalls("Zone.ezRevProtocol"), k.zone ? 1u : 0u);
    EXPECT_EQ(CountCalls("SocialUI.ezRevProtocol"), k.social ? 1u : 0u);
    EXPECT_EQ(CountCalls("ProfileUI.ezRevProtocol"), k.profile ? 1u : 0u);
    if (std::string(k.shellCall).empty())
        EXPECT_TRUE(shellCalls.empty()) << shellCalls.front();
    else
        EXPECT_EQ(ShellCount(k.shellCall), 1u);
}

// The same notice goes to different receivers by sub-screen: a new friend reaches the zone on
// "Lobby" but the profile on "Profile", and the social window on both. A name the hook does not
// know goes to the zone alone, while the achievement notice goes to none of the three. The gift
// notice calls the shell only with the status "enable".
INSTANTIATE_TEST_SUITE_P(
    Table, LobbyDispatch,
    ::testing::Values(
        RouteCase{"FriendAddedOnLobby",
                  {{"proto", "MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL"}},
                  "Lobby",
                  true,
                  true,
                  false,
                  "Shell.PlayLobbySE(FriendSE)"},
        RouteCase{"FriendAddedOnProfile",
                  {{"proto", "MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL"}},
                  "Profile",
                  false,
                  true,
                  true,
                  "Shell.PlayLobbySE(FriendSE)"},
        RouteCase{"FriendRemovedOnLobby",
                  {{"proto", "MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL"}},
                  "Lobby",
                  true,
                  true,
                  false,
                  ""},
        RouteCase{"RankList",
                  {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"}},
                  "Social",
                  true,
                  true,
                  false,
                  ""},
        RouteCase{
            "WebProfile", {{"proto", "WEB2GCT_RSP_PLAYERINFO"}}, "Profile", false, false, true, ""},
        RouteCase{"GiftPoolEnabled",
                  {{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"}, {"status", "enable"}},
                  "Lobby",
                  true,
                  true,
                  false,
                  "Shell.showFriendGift"},
        RouteCase{"GiftPoolProcessing",
                  {{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"}, {"status", "processing"}},
                  "Lobby",
                  true,
                  true,
                  false,
                  ""},
        RouteCase{
            "UnknownName", {{"proto", "RE_ENTER_ICONTROL"}}, "Social", true, false, false, ""},
        RouteCase{"Achievement",
                  {{"proto", "DBA2GCT_NTF_ACHIEVEMENT_PL"}},
                  "Lobby",
                  false,
                  false,
                  false,
                  ""}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(EnteredLobby, TheFriendListIsKeptEverywhereAndMarkedForTheZone) {
    EXPECT_FALSE(ctl->isFriend(5));
    // Two friends, 5 and 9, arrive; 6 is asked for below as an id that is not in the list.
    ctl->ezRevProtocol(
        {{"proto", "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL"}, {"friends", {{{"id", 5}}, {{"id", 9}}}}});
    EXPECT_TRUE(ctl->isFriend(5));
    EXPECT_FALSE(ctl->isFriend(6));
    EXPECT_EQ(lobby->iFriendsNum, 2);
    // The number is kept twice, in the lobby's data and as a property of the shell, and both have
    // to follow the list.
    EXPECT_EQ(shell->getProperty("g_saveFnum").toInt(), 2);
    ASSERT_EQ(CountCalls("Zone.ezRevProtocol"), 1u);
    // The mark is looked for in the second recorded call, so a change in the order of the calls
    // shows up here too.
    EXPECT_NE(Calls()[1].find("ActivityFRIENDList"), std::string::npos);
    EXPECT_EQ(CountCalls("SocialUI.ezRevProtocol"), 1u);
    // A new stay starts with no friends.
    Hide();
    Show("LobbyUI");
    EXPECT_FALSE(ctl->isFriend(5));
    EXPECT_EQ(lobby->iFriendsNum, 0);
}

// Two packets that lack what their handlers need come first, then a good one: the hook must
// survive both and still handle the third in full.
TEST_F(EnteredLobby, AFailingHandlerDropsOnlyItsPacket) {
    // The packet has its kind but none of the data the notice needs.
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"}, {"info_type", 1}});
    EXPECT_EQ(CountCalls("Lobby.LeavePrizeUI"), 1u) << "a broken notice closes the prize popup";
    // The message has to name both the packet and the missing field, so that a broken packet can
    // be found from the message alone.
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"}, {"hst_nickname", "N"}});
    EXPECT_GE(shownCount("DBA2GCT_RSP_PLAYERINFO_PL: field \"coin\" is missing"), 1u);
    // A complete packet after the two failures: its reason is shown to the player and the guild is
    // reset to -1, which stands for no guild.
    ctl->ezRevProtocol({{"proto", "WEB2GCT_QUIT_GUILD"}, {"result", 1}, {"reason", "bye"}});
    EXPECT_EQ(LastBox()->text, "bye");
    EXPECT_EQ(player->iGuildID, -1);
}

TEST_F(EnteredLobby, TheZoneListAfterATableTripEndsTheWaitOrHandsBackToTheZone) {
    // The two marks decide who goes on after the list: with neither set the wait simply ends and
    // the prize may show; with one set the zone gets its hook and the prize stays held back.
    struct Case {
        bool matchAgain, backToWait;
        const char* zoneHook;  // expected zone hook, "" for none
        bool prize;
    } cases[] = {{false, false, "", true},
                 {true, false, "Zone.ezMatchTableAgainProc", false},
                 {false, true, "Zone.ezBackToWaitTableProc", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.zoneHook);
        Calls().clear();
        // Reset on every pass, so a true afterwards can only come from this packet and not from
        // the case before.
        ctl->g_bCanShowPrize = false;
        game->bNeedWaitZoneList = true;
        game->bMatchTableAgain = k.matchAgain;
        game->bBackToWaitTable = k.backToWait;
        ctl->ezRevProtocol({{"proto", "GWY2GCT_RSP_ZONE_LIST"}});
        EXPECT_FALSE(game->bNeedWaitZoneList);
        EXPECT_EQ(ctl->g_bCanShowPrize, k.prize);
        EXPECT_EQ(CountCalls("Zone.ezMatchTableAgainProc"), k.matchAgain ? 1u : 0u);
        EXPECT_EQ(CountCalls("Zone.ezBackToWaitTableProc"), k.backToWait ? 1u : 0u);
    }
    // Without a wait the list is only the zone's.
    Calls().clear();
    // The wait mark was cleared by the last case, so this list must leave the prize flag alone.
    ctl->g_bCanShowPrize = false;
    ctl->ezRevProtocol({{"proto", "GWY2GCT_RSP_ZONE_LIST"}});
    EXPECT_FALSE(ctl->g_bCanShowPrize);
}

TEST_F(EnteredLobby, TheBackKeyGoesToTheScreenOnShow) {
    // Both keys must be ignored: 65 on every platform, backspace because the fixture's platform is
    // not "pc" yet.
    ctl->ezRevMobileKeyEvent(65);                            // not the back key
    ctl->ezRevMobileKeyEvent(MobileLobbyUI::kBackspaceKey);  // backspace only on "pc"
    EXPECT_TRUE(Calls().empty());
    ctl->ezRevMobileKeyEvent(MobileLobbyUI::kBackKey);
    // On the main lobby screen the key is not handled by the controller but passed on to the zone
    // module with its code.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Zone.ezRevMobileKeyEvent(16777238)"}));
    lobby->sPlatform = "pc";
    // Each sub-screen has its own way to close. The loop sends backspace, which counts as the back
    // key now that the platform is "pc".
    const std::pair<const char*, const char*> table[] = {{"Bank", "BankUI.SendBankLogout()"},
                                                         {"Profile", "ProfileUI.CloseProfileUI()"},
                                                         {"Service", "Lobby.LeaveServiceUI()"}};
    for (const auto& [screen, call] : table) {
        Calls().clear();
        ctl->g_sNowWorkName = screen;
        ctl->ezRevMobileKeyEvent(MobileLobbyUI::kBackspaceKey);
        EXPECT_EQ(Calls(), (std::vector<std::string>{call}));
    }
}

// Uses the plain fixture and not EnteredLobby: the menu is loaded but no game is, so no zone
// module can answer the commands.
TEST_F(LobbyFixture, CommandsReachTheMenuAndTheZoneAnswers) {
    Show("LobbyUI");
    ASSERT_TRUE(RunUntil(
        [&] { return ctl->g_mGameListUI_pldr && ctl->g_mGameListUI_pldr->GetSwfControl(); }));
    // Lets the calls of the menu's first showing finish before the record is emptied; otherwise
    // they would mix with the command's own.
    loop.runUntilIdle();
    Calls().clear();
    // The whole command, its name included, is handed to the menu, and with no zone to answer the
    // reply is an empty object.
    EXPECT_EQ(ctl->ezNotifyUIAction({{"sCommand", "GameListCCU"}, {"TXH", 5}}), rt::Json::object());
    EXPECT_EQ(
        Calls(),
        (std::vector<std::string>{R"(Menu.UpdatePeople({"sCommand":"GameListCCU","TXH":5}))"}));
    // The back button of the menu before any game: the shell asks whether to leave the app.
    ctl->ezNotifyUIAction({{"sCommand", "LeaveGameListUI"}, {"bIsBtnClick", true}});
    EXPECT_EQ(ShellCount("Shell.AskAPPExitNativeDialog"), 1u);
    EXPECT_EQ(ctl->g_mGameListUI_pldr->parent(), nullptr);
    // The menu is already off the display, so this also shows that leaving a second time does no
    // harm.
    ctl->ezNotifyUIAction({{"sCommand", "LeaveGameListUI"}});
    EXPECT_EQ(ShellCount("Shell.AskAPPExitNativeDialog"), 1u) << "without the flag: no question";
}

TEST_F(EnteredLobby, CommandsPassOnToTheZoneWhichAnswers) {
    // The counterpart of the test above: with a game loaded, the reply is the zone's own and not
    // an empty object.
    EXPECT_EQ(ctl->ezNotifyUIAction({{"sCommand", "Other"}}), (rt::Json{{"answer", "zone"}}));
    // The counters wait for a menu.
    ctl->ezNotifyUIAction({{"sCommand", "GameListJP"}});
    // The name is matched from its start, so "Menu." counts every call to a menu, whatever the
    // method.
    EXPECT_EQ(CountCalls("Menu."), 0u);
}

TEST_F(EnteredLobby, OnlyTheFirstReadinessAfterAnEntryStartsThePrizeAndTheBanner) {
    shell->bc_g_mGCTParam->sPrevWorkName = {"LoginUI"};
    // This flag makes the entry count as new. The first LobbyIsReady uses it up, so the later
    // calls of the same stay start nothing again.
    ctl->g_bFirstSendZoneList = true;
    mainInfo->bBlockBackKey = true;
    ctl->LobbyIsReady();
    // The back key is blocked during the entry and has to be freed here, or it would stay dead for
    // the whole stay.
    EXPECT_FALSE(mainInfo->bBlockBackKey);
    EXPECT_TRUE(ctl->g_bCanShowPrize);
    EXPECT_EQ(ShellCount("Shell.UnloadInterface(LoginUI,true,true)"), 1u);
    EXPECT_TRUE(shell->bc_g_mGCTParam->sPrevWorkName.empty());
    EXPECT_EQ(CountCalls("PrizeUI.StartAnime"), 1u);
    EXPECT_EQ(ShellCount("Shell.SetRealTimeMsgAnime(true)"), 1u);
    // A second call must change no count. The release of the login screen cannot repeat either,
    // since the list it works from is empty by now.
    ctl->LobbyIsReady();
    EXPECT_EQ(CountCalls("PrizeUI.StartAnime"), 1u);
    EXPECT_EQ(ShellCount("Shell.SetRealTimeMsgAnime"), 1u);
    EXPECT_EQ(ShellCount("Shell.UnloadInterface"), 1u);
}

TEST_F(EnteredLobby, TheServiceMenuSlidesInAndOutOnTheClock) {
    auto service = ctl->g_mServiceUI_mc;
    auto zoneRoot = ctl->GetModuleRoot("ZoneUI");
    // The arguments are the screen to show, the one to leave, and whether this is a way back. The
    // current name changes at once, before the slide has moved.
    ctl->ChangeUIPosAnime("Service", "Lobby", false);
    EXPECT_EQ(ctl->GetNowWorkName(), "Service");
    // The menu starts one screen width to the right, at 960, and slides to 0. The mask is up
    // meanwhile, so input cannot reach a half-moved screen.
    EXPECT_DOUBLE_EQ(service->x(), 960);
    EXPECT_EQ(ShellCount("Shell.SetLobbyMaskStatus(true,1)"), 1u);
    EXPECT_TRUE(zoneRoot->visible());
    loop.advance(250);
    // Only the range is checked at 250, not the place, so the test does not depend on the shape of
    // the easing.
    EXPECT_GT(service->x(), 0);
    EXPECT_LT(service->x(), 960);
    // 550 in all, past the end of the slide: the menu rests at 0, the lobby behind it is hidden
    // and the mask is taken off.
    loop.advance(300);
    EXPECT_DOUBLE_EQ(service->x(), 0);
    EXPECT_FALSE(zoneRoot->visible()) << "the lobby is hidden once the menu is in";
    EXPECT_EQ(ShellCount("Shell.SetLobbyMaskStatus(false"), 1u);

    ctl->ChangeUIPosAnime("Lobby", "Service", true);
    EXPECT_TRUE(zoneRoot->visible()) << "the zone list shows at once";
    EXPECT_EQ(ctl->GetNowWorkName(), "Lobby");
    // The menu stays on the display while it slides out and is removed only at the end, once it is
    // back at 960.
    EXPECT_NE(service->parent(), nullptr);
    loop.advance(750);
    EXPECT_DOUBLE_EQ(service->x(), 960);
    EXPECT_EQ(service->parent(), nullptr);
}

// The guest's account binding slides the service menu in over the lobby and the link panel over
// the menu: once both are in, the lobby and the menu are hidden and the info bar takes no input.
TEST_F(EnteredLobby, TheAccountBindingOpensTheLinkPanelOverTheServiceMenu) {
    ctl->removeDynamicMember("EnterAccountManage");  // the controller's own slide
    auto service = ctl->g_mServiceUI_mc;
    auto zoneRoot = ctl->GetModuleRoot("ZoneUI");
    ctl->EnterServiceUdidGoUI();
    // The name goes straight to the last screen of the two slides; the service menu in between is
    // never the current one once the call returns.
    EXPECT_EQ(ctl->GetNowWorkName(), "AccountManage");
    loop.advance(550);
    EXPECT_FALSE(zoneRoot->visible()) << "the lobby is hidden under the menu";
    EXPECT_EQ(CountCalls("LobbyUI.SetUIListenStatus(false)"), 1u);
    EXPECT_FALSE(service->visible()) << "the menu is hidden under the link panel";
    // Two slides ran, the menu's and the link panel's, and each takes its own mask off when it
    // ends.
    EXPECT_EQ(ShellCount("Shell.SetLobbyMaskStatus(false"), 2u);
}

// Operations the shell and the game modules call by name on the controller.
TEST_F(EnteredLobby, NamedServicesPassOnToTheBarAndTheSocialWindow) {
    // The operation is called by name, as from outside, and the numbers have to arrive unchanged:
    // 12.5 is not rounded to a whole number.
    ctl->callMethod("SetLobbyFunUIPos", {rt::Value(1), rt::Value(12.5), rt::Value(30)});
    ctl->callMethod("SetSocialUItoGuildAdd");
    EXPECT_EQ(CountCalls("LobbyUI.SetFunUIPos(1,12.5,30)"), 1u);
    EXPECT_EQ(CountCalls("SocialUI.ShowGuildtoAddPage()"), 1u);
}

// The return from a table ("BackLobbyUI"): the lobby shows at once and asks its zone module for
// the list; the marks the table left decide the rest, each cleared once used.
TEST_F(EnteredLobby, TheReturnFromATableFollowsWhatTheTableLeft) {
    struct Case {
        // Several marks may stand in one string, as in "store orbapk"; no mark is part of another,
        // so a plain search finds the right ones.
        std::string marks;  // what the table left: "reenter", "store", "orbapk", "rate"
        std::vector<std::string> zoneCalls;
        std::vector<std::string> lobbyCalls;  // besides the zone's
    };
    const std::string list = "Zone.ezDoGetZoneList()";
    // The zone list is asked for in every case. "reenter" first resets the selected zone, and the
    // order of those two calls is compared too. "orbapk" adds nothing of its own but changes which
    // store "store" opens.
    const Case cases[] = {
        {"", {list}, {}},
        {"reenter", {"Zone.ezResetSelectZone(true)", list}, {}},
        {"store", {list}, {"Lobby.EnterMobileStore(Lobby)"}},
        {"store orbapk", {list}, {"Lobby.EnterWebMoreDespoit2()"}},
        {"rate", {list}, {}},
    };
    // Both ways into a store are replaced by recorders, so the cases check which one is chosen
    // without opening it. The name is copied into the lambda, which lives on after the loop.
    for (const char* name : {"EnterMobileStore", "EnterWebMoreDespoit2"}) {
        const std::string n = name;
        ctl->setDynamicMethod(n, [n](const rt::Args& a) {
            Calls().push_back(CallText("Lobby", n, a));
            return rt::Value();
        });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("left: " + c.marks);
        const auto left = [&c](const char* mark) {
            return c.marks.find(mark) != std::string::npos;
        };
        // The lobby is left before the records are emptied, so calls made on leaving do not count
        // for the case that follows.
        Hide();
        Calls().clear();
        shellCalls.clear();
        game->bIsReenterTable = left("reenter");
        game->bBackToLobbyStore = left("store");
        game->bBackToLobbyRate = left("rate");
        orb->bOrbapk = left("orbapk");
        Show("BackLobbyUI");
        EXPECT_EQ(shell->bc_g_mGCTParam->sNowWorkName, "LobbyUI");
        EXPECT_TRUE(ctl->GetModuleRoot("ZoneUI")->visible());
        std::vector<std::string> zoneGot, lobbyOwn;
        // The record is split by receiver. The order is kept within each part, but the order
        // between zone and lobby calls is not checked.
        for (const auto& call : Calls()) {
            if (call.rfind("Zone.", 0) == 0) zoneGot.push_back(call);
            if (call.rfind("Lobby.", 0) == 0) lobbyOwn.push_back(call);
        }
        EXPECT_EQ(zoneGot, c.zoneCalls);
        EXPECT_EQ(lobbyOwn, c.lobbyCalls);
        // The wait stays open here: it ends when the zone list arrives, as the test of the zone
        // list after a table trip shows.
        EXPECT_TRUE(game->bNeedWaitZoneList);
        EXPECT_EQ(ShellCount("Shell.SetRealTimeMsgAnime(true,true)"), 1u);
        EXPECT_EQ(ShellCount("Shell.EnterServiceUdidGoUI()"), 1u);
        EXPECT_EQ(ShellCount("Shell.JudgeShowRateBox()"), left("rate") ? 1u : 0u);
        // All three marks have to be down after one return, or the next one would open the store
        // or the rating box again. `bOrbapk` is a setting and not a mark, so it is not among them.
        EXPECT_FALSE(game->bIsReenterTable || game->bBackToLobbyStore || game->bBackToLobbyRate);
    }
}

}  // namespace
}  // namespace lobbytest
