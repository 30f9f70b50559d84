// What the shell does when a watch runs out and how it logs in again, on the real shell and the
// manual clock; the lobby controller is a recording test module.
#include "RoutingFixture.h"

namespace {

using namespace routingtest;

// Most tests call a time-out handler directly and compare what the shell recorded: boxes, loading
// pages, milestones and re-login texts. Two let the manual clock run the watch out instead.
class MainWatch : public RoutingFixture {
protected:
    // Each language key holds its own name, so a box shows which key it used.
    void KeysAsTexts(const Strings& keys) {
        for (const auto& k : keys) shell->g_mLanguageObj[k] = k;
    }
    std::string Core(const char* key) const {
        return shell->bc_g_mSystemMegObj[key].get<std::string>();
    }
    Strings Boxes() const {
        Strings out;
        for (const auto& b : shell->boxes) out.push_back(b.sType + ":" + b.sMeg);
        return out;
    }
};

// A load time-out ends in the re-login box. A packet or ping time-out does so only on the login
// screen; from the lobby or the table it goes straight to the automatic re-login, with the same
// text. Debug mode appends the watch's detail to that text and, for the login packet, drops the
// milestone.
TEST_F(MainWatch, EachCoreWatchEndsInItsBoxOrTheReLogin) {
    struct Case {
        const char* kind;
        const char* detail;
        const char* work;
        bool debug;
        const char* loginFrom;
        Strings milestones;
        Strings boxes;       // type:text, with the core texts' keys in braces below
        Strings autoLogins;  // the texts the re-login was given
    };
    // A packet watch with an empty detail reports the login route in its milestone instead, as in
    // WebLogin_TimeOut=LOGIN_FROM_FACEBOOK.
    const Case cases[] = {
        {"LoadUI", "LobbyUI", "LobbyUI", false, "", {}, {"Relogin:{LOAD_UI_TIMEOUT}"}, {}},
        {"LoadUI", "LobbyUI", "LobbyUI", true, "", {}, {"Relogin:{LOAD_UI_TIMEOUT} LobbyUI"}, {}},
        {"RevPacket",
         "GCT2GWY_REQ_LOGIN",
         "LoginUI",
         false,
         "",
         {"Packet_TimeOut=GCT2GWY_REQ_LOGIN"},
         {"Relogin:{PACKET_TIMEOUT}"},
         {}},
        {"RevPacket",
         "",
         "LoginUI",
         false,
         "LOGIN_FROM_FACEBOOK",
         {"WebLogin_TimeOut=LOGIN_FROM_FACEBOOK"},
         {"Relogin:{PACKET_TIMEOUT}"},
         {}},
        {"RevPacket",
         "GCT2GWY_REQ_LOGIN",
         "LoginUI",
         true,
         "",
         {},
         {"Relogin:{PACKET_TIMEOUT} GCT2GWY_REQ_LOGIN"},
         {}},
        {"RevPacket", "GCT2GWY_REQ_GAME_LIST", "LobbyUI", false, "", {}, {}, {"{PACKET_TIMEOUT}"}},
        {"Ping", "RSP PING", "GameUI", false, "", {}, {}, {"{PACKET_TIMEOUT}"}},
        {"Ping", "RSP PING", "GameUI", true, "", {}, {}, {"{PACKET_TIMEOUT} RSP PING"}},
        {"Ping", "RSP PING", "LoginUI", false, "", {}, {"Relogin:{PACKET_TIMEOUT}"}, {}},
    };
    Started();
    // Swaps the first mark of each key for the shell's own core text, so "{PACKET_TIMEOUT} RSP
    // PING" becomes that text followed by " RSP PING". It reads the shell, so it can run only
    // after Started().
    auto expand = [this](std::string text) {
        for (const char* key : {"LOAD_UI_TIMEOUT", "PACKET_TIMEOUT"}) {
            const std::string mark = "{" + std::string(key) + "}";
            if (auto at = text.find(mark); at != std::string::npos)
                text.replace(at, mark.size(), Core(key));
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.detail + " in " + c.work +
                     (c.debug ? " debug" : ""));
        // The rows share one shell, so the records of the row before have to go first.
        shell->boxes.clear();
        shell->pages.clear();
        shell->milestones.clear();
        shell->autoTexts.clear();
        shell->bc_g_mGCTParam->sNowWorkName = c.work;
        shell->bc_g_mGCTParam->bDebugMode = c.debug;
        shell->g_mPlayerParam->sLoginFrom = c.loginFrom;
        shell->bcWatchManTimeoutProc(c.kind, c.detail);
        Strings boxes, autos;
        for (const auto& b : c.boxes) boxes.push_back(expand(b));
        for (const auto& a : c.autoLogins) autos.push_back(expand(a));
        // Loading page 2 goes up in each row, whether a box or a re-login follows.
        EXPECT_EQ(shell->pages, std::vector<int32_t>{2});
        EXPECT_EQ(shell->milestones, c.milestones);
        EXPECT_EQ(Boxes(), boxes);
        EXPECT_EQ(shell->autoTexts, autos);
    }
}

TEST_F(MainWatch, EachProcessWatchEndsByItsName) {
    struct Case {
        const char* name;
        const char* work;
        int32_t loading;  // the loading page up when the watch runs out
        Strings calls;    // what the lobby and the shell were asked
        std::vector<int32_t> pages;
        Strings boxes;
    };
    // In a Social name the last part picks the text: 0 gives SocialMsg1, 1 SocialMsg2, 2
    // SocialMsg5, and 36 a box without text. The loading page picks the call: with page 2 up the
    // lobby gets LeaveServiceUI and page 1 follows, with page 1 up it gets CloseSocialMask and the
    // page stays. A Profile name shows its box even on the login screen, but the lobby hears of it
    // only from a lobby or table work name, and only when the name ends in "Normal".
    const Case cases[] = {
        {"Normal", "LobbyUI", 1, {}, {1}, {"Normal:MainMsg18"}},
        {"Social&FRIEND&0", "LobbyUI", 2, {"lobby:LeaveServiceUI"}, {1}, {"Normal:SocialMsg1"}},
        {"Social&FRIEND&0", "LobbyUI", 1, {"lobby:CloseSocialMask"}, {}, {"Normal:SocialMsg1"}},
        {"Social&GUILD&1", "GameUI", 1, {"lobby:CloseSocialMask"}, {}, {"Normal:SocialMsg2"}},
        {"Social&RANK&2", "BackLobbyUI", 1, {"lobby:CloseSocialMask"}, {}, {"Normal:SocialMsg5"}},
        {"Social&RANK&36", "LobbyUI", 1, {"lobby:CloseSocialMask"}, {}, {"Normal:"}},
        {"Social&RANK&2", "LoginUI", 2, {}, {}, {}},  // outside the lobby: nothing at all
        {"Profile&Lobby&Normal",
         "LobbyUI",
         2,
         {"lobby:LeaveProfileUI"},
         {1},
         {"Normal:ProfileMsg0"}},
        {"Profile&Social&Normal",
         "GameUI",
         1,
         {"lobby:LeaveProfileUI"},
         {},
         {"Normal:ProfileMsg0"}},
        {"Profile&Social&Ctrl", "LobbyUI", 1, {}, {}, {"Normal:ProfileMsg0"}},
        {"Profile&Lobby&Normal", "LoginUI", 2, {}, {1}, {"Normal:ProfileMsg0"}},
        {"InviteCode", "LobbyUI", 2, {}, {1}, {"Normal:SocialMsg20"}},
        {"StageWebView&", "LobbyUI", 4, {"shell:HideStageWebView"}, {1}, {"Normal:MainMsg15"}},
        {"ZendaLoginKey", "LoginUI", 4, {"shell:HideStageWebView"}, {1}, {}},
        {"FakerLoading", "LobbyUI", 2, {}, {1}, {}},
        {"Elsewhere&1", "LobbyUI", 2, {}, {}, {}},
    };
    Started();
    WithLobby();
    // The language file of this test has no "LoginMsg9": the Zenda page's box is left out.
    KeysAsTexts({"MainMsg18", "MainMsg15", "SocialMsg1", "SocialMsg2", "SocialMsg5", "ProfileMsg0",
                 "SocialMsg20"});
    // Writes to the same list as the recording lobby, so the calls column covers both.
    shell->setDynamicMethod("HideStageWebView", [](const rt::Args&) {
        Reached().push_back("shell:HideStageWebView");
        return rt::Value();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.work);
        Reached().clear();
        shell->boxes.clear();
        shell->pages.clear();
        shell->bc_g_mGCTParam->sNowWorkName = c.work;
        shell->bc_g_mGCTParam->iLoadingStatus = c.loading;
        // The result is false in each row, including the name that has no handling, "Elsewhere&1".
        EXPECT_FALSE(shell->bcWatchProcessTimeout(c.name));
        EXPECT_EQ(Reached(), c.calls);
        EXPECT_EQ(shell->pages, c.pages);
        EXPECT_EQ(Boxes(), c.boxes);
    }
}

// The first watch is due at 2000 ms. The second starts at 1000 ms with 3 s to run, so it is due at
// 4000 ms and takes the first one's place.
TEST_F(MainWatch, OnlyTheLastStartedProcessWatchFires) {
    Started();
    KeysAsTexts({"MainMsg18", "SocialMsg20"});
    shell->bcOpenWatchMan();
    shell->bcStartWatchProcess("Normal", 2, "test");
    loop.advance(1000);
    shell->bcStartWatchProcess("InviteCode", 3, "test");
    // The clock now stands at 3500 ms: past the first due time, short of the second.
    loop.advance(2500);
    EXPECT_TRUE(shell->boxes.empty());  // the first would have fired by now
    loop.advance(2000);
    EXPECT_EQ(Boxes(), Strings{"Normal:SocialMsg20"});
}

TEST_F(MainWatch, TheReLoginReplaysTheSavedRouteOnlyWhenItCan) {
    struct Case {
        bool handedOver;
        const char* loginFrom;
        bool autoLogin;
    };
    // Without a hand-over, both named routes are replayed. After one, only the account and UDID
    // routes are; Facebook and Yahoo are not. An empty route has nothing to replay.
    const Case cases[] = {
        {false, "", false},
        {false, "LOGIN_FROM_FACEBOOK", true},
        {false, "LOGIN_FROM_APPLESIGN", true},
        {true, "LOGIN_FROM_ACCOUNT_PASSWORD", true},
        {true, "LOGIN_FROM_UDID", true},
        {true, "LOGIN_FROM_FACEBOOK", false},
        {true, "LOGIN_FROM_YAHOO", false},
    };
    Started();
    shell->bRealAutoLogin = true;
    int backs = 0;
    shell->setDynamicMethod("BackToLoginUI", [&backs](const rt::Args&) {
        ++backs;
        return rt::Value();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loginFrom) + (c.handedOver ? " handed over" : ""));
        shell->g_mMainInfo->bHaveDoChangeGame = c.handedOver;
        shell->g_mPlayerParam->sLoginFrom = c.loginFrom;
        // Starts from the opposite of the expected value, so the check passes only if the call
        // writes the flag.
        shell->g_mLobbyParam->bDoAutoLogin = !c.autoLogin;
        shell->pages.clear();
        // The counter runs on across the rows, so each row compares against its own starting
        // point.
        const int before = shell->hides;
        shell->bcAutoDoLoginProc(false, "");
        EXPECT_EQ(shell->g_mLobbyParam->bDoAutoLogin, c.autoLogin);
        // The hand-over mark counts for one re-login: the call clears it whichever way the row
        // went.
        EXPECT_FALSE(shell->g_mMainInfo->bHaveDoChangeGame);
        EXPECT_EQ(shell->pages, std::vector<int32_t>{2});
        EXPECT_EQ(shell->hides, before + 1);
    }
    // One return to login for each of the seven rows, also for those that do not replay a route.
    EXPECT_EQ(backs, 7);
    EXPECT_TRUE(shell->boxes.empty());  // nothing to show without the flag and a text
    // A released client does not come back.
    shell->g_mMainInfo->bIsRelease = true;
    // The last row left page 2 in the list; without this the check below would see it.
    shell->pages.clear();
    shell->bcAutoDoLoginProc(true, "lost");
    EXPECT_EQ(backs, 7);
    EXPECT_TRUE(shell->pages.empty());
}

// The reason is shown once the return to login has begun, unless the network check's own box
// is up because the network is down.
TEST_F(MainWatch, TheReLoginsTextShowsUnlessTheNetworkCheckBoxIsUp) {
    for (const bool bNetDown : {false, true}) {
        SCOPED_TRACE(bNetDown ? "network down" : "network up");
        Started();
        shell->bRealAutoLogin = true;
        shell->g_mLobbyParam->sPlatform = "ios";
        shell->g_mMainInfo->bNetIsConnect = !bNetDown;
        // Stands for the real return to login. In the second round it runs the network check from
        // inside the call, so the CheckNet box is already up when the shell comes to show its own
        // text.
        shell->setDynamicMethod("BackToLoginUI", [this, bNetDown](const rt::Args&) {
            shell->bc_g_mGCTParam->sNowWorkName = "ReInit";
            if (bNetDown) shell->CheckNetStatusProcess();
            return rt::Value();
        });
        shell->bcAutoDoLoginProc(true, "lost");
        // One box in either round: with the network down, "lost" is not shown at all.
        EXPECT_EQ(Boxes(), bNetDown ? Strings{"CheckNet:" + shell->g_mMainInfo->MainMsg(4)}
                                    : Strings{"Normal:lost"});
        // The next round calls Started() again, so this shell leaves the stage and both pointers
        // are dropped.
        stage.removeChild(root.get());
        root.reset();
        shell.reset();
    }
}

TEST_F(MainWatch, ThePatchListTimeOutDropsTheLoaderAndOffersAReload) {
    Started();
    KeysAsTexts({"MainMsg13"});
    shell->g_mMainInfo->sLinkGuestService = " (help)";
    for (const bool bGame : {false, true}) {
        SCOPED_TRACE(bGame ? "game list" : "lobby list");
        shell->boxes.clear();
        shell->milestones.clear();
        shell->g_mMainInfo->bLoadGamePatch = bGame;
        // A loader has to be in place for the time-out to have something to drop.
        shell->g_mTxtLoader = std::make_shared<bc::TxtLoader>();
        // A configuration without a usable length gives the 20 s wait.
        shell->g_mMainInfo->iCheckProcTimeoutMax = 0;
        shell->StartProcTimeout("CheckPatch");
        // One millisecond short of the 20 s, so the next step of 1 ms pins the exact moment.
        loop.advance(19999);
        EXPECT_TRUE(shell->boxes.empty());
        loop.advance(1);
        // The guest service text is joined straight onto the message, which is why it brings its
        // own leading space.
        EXPECT_EQ(Boxes(), Strings{"ReloadPatch:MainMsg13 (help)"});
        // Only the lobby list reports a milestone; the box is the same for both lists.
        EXPECT_EQ(shell->milestones, bGame ? Strings{} : Strings{"Load_Patch_TimeOut"});
        EXPECT_FALSE(shell->g_mTxtLoader);
        // A zero id marks that no time-out is pending any more.
        EXPECT_EQ(shell->g_mMainInfo->iCheckProcTimeoutID, rt::EventLoop::TimerId{0});
    }
}

}  // namespace
