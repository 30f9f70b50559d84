// The shell's packet routing and connection hooks on the real shell: test modules stand where the
// login controller, social-talk module, lobby controller and table module go, and record what
// reaches them; the network cases run against the testkit's gateway on 127.0.0.1.
#include "OrbAPI/EasyUI.h"
#include "RoutingFixture.h"

namespace {

using namespace routingtest;
using MainRouting = RoutingFixture;

// A receiver with the typed packet hook, as the system's screens and modules have it: it notes
// which tree it was given.
class TreeReader : public OrbAPI::EasyUI {
public:
    std::vector<const rt::Json*> seen;
    void ezRevProtocol(const rt::Json& mPktObj) override { seen.push_back(&mPktObj); }
};

TEST_F(MainRouting, EveryReceiverReadsTheCoresOwnPacket) {
    auto table = std::make_shared<TreeReader>();
    rt::ClassRegistry::add(
        kTableClass, [table] { return table; }, true);
    Started();
    auto lobby = std::make_shared<TreeReader>();
    auto social = std::make_shared<TreeReader>();
    shell->g_mLobbyUI_mc = lobby;
    SetShellMember("g_mSocialTalkUI_main", rt::Value(std::static_pointer_cast<rt::Object>(social)));
    WithTable();
    ShellHandler("DBA2GCT_NTF_ACTIVITY_PL");
    shell->bc_g_mGCTParam->sNowWorkName = "GameUI";
    const rt::Json chat = {{"proto", "GWY2GCT_NTF_CHAT"}, {"msg", "hello"}};
    const rt::Json activity = {{"proto", "DBA2GCT_NTF_ACTIVITY_PL"}, {"id", 7}};
    shell->bcRevClientPkt(chat);
    shell->bcRevClientPkt(activity);
    EXPECT_EQ(social->seen, std::vector<const rt::Json*>{&chat});
    EXPECT_EQ(lobby->seen, std::vector<const rt::Json*>{&chat});
    EXPECT_EQ(table->seen, (std::vector<const rt::Json*>{&chat, &activity}));
    EXPECT_EQ(Reached(), Strings{"shell:DBA2GCT_NTF_ACTIVITY_PL"});
}

TEST_F(MainRouting, EachPacketReachesTheReceiversOfItsWork) {
    struct Case {
        const char* proto;
        const char* work;
        bool social;  // the social-talk module is loaded
        Strings reached;
    };
    const Case cases[] = {
        {"GWY2GCT_RSP_PUBLIC_KEY", "LoginUI", true, {"login:GWY2GCT_RSP_PUBLIC_KEY"}},
        {"GWY2GCT_RSP_LOGIN", "LoginUI", true, {"login:GWY2GCT_RSP_LOGIN"}},
        {"GWY2GCT_RSP_LOGIN", "LobbyUI", true, {}},  // a late reply is dropped
        {"GWY2GCT_RSP_MOBILE_RANK_LIST",
         "GameUI",
         true,
         {"social:GWY2GCT_RSP_MOBILE_RANK_LIST", "table:GWY2GCT_RSP_MOBILE_RANK_LIST"}},
        {"GWY2GCT_RSP_MOBILE_RANK_LIST",
         "LobbyUI",
         true,
         {"social:GWY2GCT_RSP_MOBILE_RANK_LIST", "lobby:GWY2GCT_RSP_MOBILE_RANK_LIST"}},
        {"DBA2GCT_NTF_SUPER_DISCOUNT_PL", "GameUI", true, {}},
        {"DBA2GCT_NTF_DEPOSIT_PL", "GameUI", true, {}},
        {"DBA2GCT_NTF_SUPER_DISCOUNT_PL", "LobbyUI", true, {"shell:DBA2GCT_NTF_SUPER_DISCOUNT_PL"}},
        {"DBA2GCT_NTF_ACTIVITY_PL",
         "GameUI",
         true,
         {"shell:DBA2GCT_NTF_ACTIVITY_PL", "table:DBA2GCT_NTF_ACTIVITY_PL"}},
        {"DBA2GCT_NTF_ACTIVITY_PL", "LobbyUI", true, {"shell:DBA2GCT_NTF_ACTIVITY_PL"}},
        {"GWY2GCT_NTF_CHAT", "PatchBackLobbyUI", true, {"social:GWY2GCT_NTF_CHAT"}},
        {"GWY2GCT_NTF_CHAT",
         "GameUI",
         true,
         {"social:GWY2GCT_NTF_CHAT", "lobby:GWY2GCT_NTF_CHAT", "table:GWY2GCT_NTF_CHAT"}},
        {"GWY2GCT_NTF_CHAT", "BackLobbyUI", false, {"lobby:GWY2GCT_NTF_CHAT"}},
        {"GWY2GCT_NTF_CHAT", "LoginUI", false, {}},
        {"GWY2GCT_NTF_CHAT_RESULT", "LobbyUI", true, {"social:GWY2GCT_NTF_CHAT_RESULT"}},
        {"GWY2GCT_NTF_BULLETIN", "LoginUI", true, {"shell:GWY2GCT_NTF_BULLETIN"}},
        // The shell's own handler for the web's notice asks the lobby again, in any work.
        {"WEB2GCT_NTF_UPDATE_PLAYERINFO_PL", "GameUI", true, {"lobby:SendGetPlayerInfo"}},
        {"GWY2GCT_NTF_BANK_IDLE_KICK", "LobbyUI", true, {"lobby:LeaveBankUI"}},
        // Names of the shell's list without a handler reach nobody.
        {"DBA2GCT_NTF_APPSFLYER_EVENT_PL", "GameUI", true, {}},
    };
    Started();
    WithLogin();
    WithLobby();
    WithTable();
    for (const char* proto : {"DBA2GCT_NTF_SUPER_DISCOUNT_PL", "DBA2GCT_NTF_DEPOSIT_PL",
                              "DBA2GCT_NTF_ACTIVITY_PL", "GWY2GCT_NTF_BULLETIN"})
        ShellHandler(proto);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proto) + " in " + c.work);
        WithSocial(c.social);
        shell->bc_g_mGCTParam->sNowWorkName = c.work;
        Reached().clear();
        shell->bcRevClientPkt({{"proto", c.proto}});
        EXPECT_EQ(Reached(), c.reached);
    }
}

TEST_F(MainRouting, TheBankIdleKickAndTheTransferTimeOutExplainThemselves) {
    Started();
    WithLobby();
    shell->g_mLanguageObj["BankMsg13"] = "idle";
    shell->bcRevClientPkt({{"proto", "GWY2GCT_NTF_BANK_IDLE_KICK"}});
    ASSERT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(shell->boxes[0].sType, "Normal");
    EXPECT_EQ(shell->boxes[0].sMeg, "idle");

    struct Case {
        const char* name;
        rt::Json result;  // the packet's "result" member
        Strings reached;
    };
    const rt::Json reason = {{"th", "หมดเวลา"}, {"en", "timed out"}};
    const Case cases[] = {
        {"refused",
         rt::Json{{"result", 3}, {"reason", reason.dump()}}.dump(),
         {"lobby:SetWinErrorMeg หมดเวลา"}},
        {"done", rt::Json{{"result", 0}, {"reason", reason.dump()}}.dump(), {}},
        {"done, as text", rt::Json{{"result", "0"}, {"reason", reason.dump()}}.dump(), {}},
        // Objects are taken as they stand; a reply without its code is no success.
        {"refused, as objects",
         rt::Json{{"result", 3}, {"reason", reason}},
         {"lobby:SetWinErrorMeg หมดเวลา"}},
        {"no code", rt::Json{{"reason", reason.dump()}}.dump(), {"lobby:SetWinErrorMeg หมดเวลา"}},
        {"no reason", rt::Json{{"result", 3}}.dump(), {}},
        {"not JSON", "{oops", {}},
        {"not an object", rt::Json::array({0}).dump(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reached().clear();
        shell->bcRevClientPkt({{"proto", "GWY2GCT_NTF_TRANSFER_TIMEOUT"}, {"result", c.result}});
        EXPECT_EQ(Reached(), c.reached);
    }
}

TEST_F(MainRouting, PingAndLoadFinishReachTheirReceivers) {
    Started();
    WithLobby();
    WithTable();
    shell->bc_g_mGCTParam->sNowWorkName = "GameUI";
    shell->bcUpdateRspPingInfo(42.5);
    EXPECT_DOUBLE_EQ(shell->g_mMainInfo->iNetPingAverage, 42.5);
    EXPECT_EQ(Reached(),
              (Strings{"lobby:ezUpdateRspPingInfo 42.5", "table:ezUpdateRspPingInfo 42.5"}));

    Strings sounds;
    for (const char* name : {"PlayLobbySE", "PlaySoundMedia"}) {
        shell->setDynamicMethod(name, [&sounds, name](const rt::Args& a) {
            std::string line = name;
            for (const auto& v : a) line += " " + v.toString();
            sounds.push_back(line);
            return rt::Value();
        });
    }
    shell->bc_g_mLocalSetting->sBGMusic = "3";
    shell->g_mMainInfo->bFirstLogin = true;
    shell->bcWatchManLoadFinish();
    shell->bcWatchManLoadFinish();  // once per login
    EXPECT_EQ(sounds, (Strings{"PlayLobbySE WelcomeSE",
                               "PlaySoundMedia true Lobby bgmlobby.mp3 0 3 false"}));
    EXPECT_EQ(shell->pages, (std::vector<int32_t>{1, 1}));
    EXPECT_FALSE(shell->g_mMainInfo->bFirstLogin);
}

TEST_F(MainRouting, ConnectingStartsTheGatewayLoginOfTheController) {
    Started();
    WithLogin();
    shell->g_mMainInfo->bFirstLogin = true;
    shell->bcNetSocketConnected();
    EXPECT_FALSE(shell->g_mMainInfo->bFirstLogin);
    EXPECT_EQ(Reached(), Strings{"login:Pkt_GCT2GWY_REQ_PUBLIC_KEY"});
    EXPECT_EQ(shell->milestones, Strings{"Connect_GWY_OK"});
    // A hand-over from a sibling app already has the key: the login goes out at once.
    Reached().clear();
    shell->g_mMainInfo->bHaveDoChangeGame = true;
    shell->g_mMainInfo->mChangeGameData["key"] = "HANDED";
    shell->bcNetSocketConnected();
    EXPECT_EQ(Reached(), Strings{"login:Pkt_GCT2GWY_REQ_LOGIN HANDED"});
}

// ---- the core's paths, over the test gateway ------------------------------------------------

TEST_F(MainRouting, AGuardedHandlerThatFailsDoesNotStopTheClient) {
    testkit::TestGateway gateway;
    Started();
    shell->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    ShellHandler("GWY2GCT_NTF_BULLETIN", [] { throw rt::Error("bad bulletin"); });
    ShellHandler("GWY2GCT_NTF_JACKPOT");
    Connect(gateway);
    Deliver(gateway, {{"proto", "GWY2GCT_NTF_BULLETIN"}});
    Deliver(gateway, {{"proto", "GWY2GCT_NTF_JACKPOT"}});
    EXPECT_EQ(Reached(), (Strings{"shell:GWY2GCT_NTF_BULLETIN", "shell:GWY2GCT_NTF_JACKPOT"}));
    EXPECT_FALSE(shell->bc_g_mGCTParam->bPausePktRun);
    EXPECT_TRUE(shell->boxes.empty());
    EXPECT_TRUE(shell->bcGetSocketConnected());
    EXPECT_TRUE(reportPackets(gateway).empty());
}

TEST_F(MainRouting, AnUnguardedFailureIsTheCoresPacketErrorAndIsReported) {
    testkit::TestGateway gateway;
    Started();
    shell->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    ShellHandler("DBA2GCT_RSP_LUCKY_DRAW_PL", [] { throw rt::Error("bad draw"); });
    Connect(gateway);
    Deliver(gateway, {{"proto", "DBA2GCT_RSP_LUCKY_DRAW_PL"}, {"x", 1}});
    EXPECT_TRUE(shell->bc_g_mGCTParam->bPausePktRun);
    ASSERT_FALSE(shell->boxes.empty());
    EXPECT_EQ(shell->boxes.back().sType, "Release");
    ASSERT_TRUE(loop.pumpUntil([&] { return !reportPackets(gateway).empty(); }));
    const std::string msg = reportPackets(gateway).back().value("msg", "");
    EXPECT_NE(msg.find("DBA2GCT_RSP_LUCKY_DRAW_PL"), std::string::npos) << msg;
    EXPECT_NE(msg.find("bad draw"), std::string::npos) << msg;
    EXPECT_TRUE(gateway.waitForClientClosed(loop));
    // The client's own close is not a drop: no re-login.
    EXPECT_EQ(shell->autoLogins, 0);
}

// A close after an accepted login is a drop and leads to the re-login; after a refusal, a kick or
// a ban it is expected and stays silent (their own boxes explain it).
TEST_F(MainRouting, OnlyARefusalAKickOrABanMakeTheNextCloseExpected) {
    struct Case {
        const char* name;
        rt::Json packet;
        int autoLogins;
    };
    auto login = [](const char* result) {
        return rt::Json{{"proto", "GWY2GCT_RSP_LOGIN"}, {"payload", "{}"}, {"result", result}};
    };
    const Case cases[] = {
        // Only the login controller clears the mark, on a reply it accepts (the login tests);
        // a result 0 that no controller accepted keeps the close silent.
        {"result 0 not accepted", login(R"({"result":0})"), 0},
        {"refused login", login(R"({"result":5})"), 0},
        {"double login", {{"proto", "GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN"}}, 0},
        {"ban", {{"proto", "GWY2GCT_NTF_YOU_ARE_BANNED"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestGateway gateway;
        Reached().clear();
        Started();
        shell->bc_g_mGCTParam->sNowWorkName = "LoginUI";
        WithLogin();
        ShellHandler("GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN");
        ShellHandler("GWY2GCT_NTF_YOU_ARE_BANNED");
        Connect(gateway);
        Deliver(gateway, c.packet);
        // The connect asked the controller for the key exchange; then the packet arrived.
        ASSERT_EQ(Reached().size(), 2u);
        EXPECT_NE(Reached()[1].find(c.packet.value("proto", "")), std::string::npos);
        gateway.closeClient();
        ASSERT_TRUE(loop.pumpUntil([&] { return !shell->bcGetSocketConnected(); }));
        EXPECT_EQ(shell->autoLogins, c.autoLogins);
        EXPECT_FALSE(shell->bc_g_mGCTParam->bSpecialError);  // used up by the close
        if (c.autoLogins) {
            EXPECT_EQ(shell->autoTexts.back(), shell->bc_g_mSystemMegObj["DISCONNECT_ERROR"]);
            EXPECT_EQ(shell->pages.back(), 2);
        }
        stage.removeChild(root.get());
        root.reset();
        shell.reset();
    }
}

TEST_F(MainRouting, ADropAtATableTellsTheTableAndLogsInAgain) {
    testkit::TestGateway gateway;
    Started();
    WithTable();
    shell->bRealAutoLogin = true;
    Strings backs;
    shell->setDynamicMethod("BackToLoginUI", [&](const rt::Args&) {
        backs.push_back(shell->bc_g_mGCTParam->sNowWorkName);
        shell->bc_g_mGCTParam->sNowWorkName = "ReInit";
        return rt::Value();
    });
    shell->g_mPlayerParam->sLoginFrom = "LOGIN_FROM_UDID";
    Connect(gateway);
    shell->bc_g_mGCTParam->sNowWorkName = "GameUI";
    gateway.closeClient();
    ASSERT_TRUE(loop.pumpUntil([&] { return !backs.empty(); }));
    // The pc build always has a network; the socket is down.
    EXPECT_EQ(Reached(), Strings{"table:ezUpdateNetConnectStatus true false"});
    EXPECT_EQ(backs, Strings{"GameUI"});
    EXPECT_TRUE(shell->g_mLobbyParam->bDoAutoLogin);
    EXPECT_EQ(shell->milestones, (Strings{"Connect_GWY_OK", "Disconnect"}));
    ASSERT_FALSE(shell->boxes.empty());
    EXPECT_EQ(shell->boxes.back().sType, "Normal");
    EXPECT_EQ(shell->boxes.back().sMeg, shell->bc_g_mSystemMegObj["DISCONNECT_ERROR"]);
}

}  // namespace
