#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PacketSession.h"
#include "app/MsgWinUI.h"
#include "tests/BasicClient/GatewayHelpers.h"

namespace packettest {
namespace {

using rt::Json;

class SessionPackets : public PacketSession {};

TEST_F(SessionPackets, DoubleLoginKickShowsReloginAndMarksTheCloseAsExpected) {
    root->bcStartWatchLoadUI("LobbyUI");
    root->bcStartWatchRevPacket(true);
    Deliver(Json{{"proto", "GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN"}});
    // The core marked the coming close as expected on arrival; the handler leaves the mark.
    EXPECT_TRUE(root->bc_g_mGCTParam->bSpecialError);
    EXPECT_FALSE(shell().watchRecord()->bWatchLoadUITimeOut);
    EXPECT_FALSE(shell().watchRecord()->bWatchPacketTimeOut);
    ASSERT_EQ(shell().boxes.size(), 1u);
    EXPECT_EQ(shell().boxes[0].sType, "Relogin");
    EXPECT_EQ(shell().boxes[0].sMeg, "logged in elsewhere");
    EXPECT_EQ(shell().boxes[0].iBtnMode, 0);
    gateway.closeClient();
    ASSERT_TRUE(loop.pumpUntil([&] { return !root->bcGetSocketConnected(); }));
    EXPECT_TRUE(shell().autoLoginArgs.empty());
    EXPECT_EQ(shell().boxes.size(), 1u);
}

TEST_F(SessionPackets, BanShowsTheReasonInTheGatewayLanguageOnlyWhenRefused) {
    struct Case {
        int result;
        const char* lang;
        const char* box;  // "" none
    };
    const Case cases[] = {{0, "th", ""}, {3, "th", "ban th"}, {3, "en", "ban en"}, {3, "jp", ""}};
    const Json reason = {{"th", "ban th"}, {"en", "ban en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + c.lang);
        shell().boxes.clear();
        shell().g_mOrbParam->sGateWayLang = c.lang;
        Deliver(Json{{"proto", "GWY2GCT_NTF_YOU_ARE_BANNED"},
                     {"result", ResultText(c.result, reason)}});
        // Only a refused account leaves the coming close marked as expected.
        EXPECT_EQ(root->bc_g_mGCTParam->bSpecialError, c.result != 0);
        if (c.result == 0) {
            EXPECT_TRUE(shell().boxes.empty());
        } else {
            ASSERT_EQ(shell().boxes.size(), 1u);
            EXPECT_EQ(shell().boxes[0].sType, "Relogin");
            EXPECT_EQ(shell().boxes[0].sMeg, c.box);
            EXPECT_EQ(shell().boxes[0].iBtnMode, 0);
        }
    }
    EXPECT_TRUE(shell().autoLoginArgs.empty());

    // A link mark in the server's reason is shown as text, never as a link.
    shell().boxes.clear();
    shell().g_mOrbParam->sGateWayLang = "th";
    const std::string linked = "see &data=Click_https://elsewhere.example/_";
    Deliver(Json{{"proto", "GWY2GCT_NTF_YOU_ARE_BANNED"},
                 {"result", ResultText(3, Json{{"th", linked}})}});
    ASSERT_EQ(shell().boxes.size(), 1u);
    EXPECT_EQ(shell().boxes[0].sMeg, app::PlainMsgText(linked));
    EXPECT_EQ(shell().boxes[0].sMeg.find("&data="), std::string::npos);
}

TEST_F(SessionPackets, LostGameServerReportsAndStartsTheReloginWithItsBox) {
    Deliver(Json{{"proto", "GWY2GCT_NTF_GMS_DISCONNECTED"}});
    EXPECT_EQ(shell().pages, std::vector<int32_t>{2});
    ASSERT_EQ(shell().autoLoginArgs.size(), 1u);
    EXPECT_TRUE(shell().autoLoginArgs[0].first);
    EXPECT_EQ(shell().autoLoginArgs[0].second, "game server lost");
    EXPECT_TRUE(shell().boxes.empty());
    const auto lines = coretest::awaitReportLines(loop, gateway, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Game Server斷線"), std::string::npos);
}

TEST_F(SessionPackets, LostZoneServerResetsTheZoneChoiceByWork) {
    struct Case {
        const char* work;
        size_t args;
    };
    for (const Case& c : {Case{"LobbyUI", 3}, Case{"GameUI", 1}}) {
        SCOPED_TRACE(c.work);
        log.Clear();
        SetWork(c.work);
        Deliver(Json{{"proto", "GWY2GCT_NTF_ZON_DISCONNECTED"}, {"zone_id", 12}});
        const auto args = log.Last("lobby.ResetSelectZone");
        ASSERT_TRUE(args.has_value());
        ASSERT_EQ(args->size(), c.args);
        if (c.args == 3) {
            EXPECT_FALSE((*args)[0].toBool());
            EXPECT_TRUE((*args)[1].toBool());
            EXPECT_EQ((*args)[2].toInt(), 12);
        } else {
            EXPECT_TRUE((*args)[0].toBool());
        }
    }
    EXPECT_TRUE(shell().boxes.empty());
}

TEST_F(SessionPackets, SystemMessageGoesToTheTableAtATableAndToABoxElsewhere) {
    const Json pkt = {{"proto", "GMS2GCT_SYSMSG_PL"},
                      {"msg", Json{{"th", "maintenance"}, {"en", "x"}}.dump()}};
    SetWork("LobbyUI");
    Deliver(pkt);
    ASSERT_EQ(shell().boxes.size(), 1u);
    EXPECT_EQ(shell().boxes[0].sType, "Noraml");
    EXPECT_EQ(shell().boxes[0].sMeg, "maintenance");
    SetWork("GameUI");  // banners on at this table: a system message still goes to the table
    shell().g_mOrbParam->bGameRTMsgDisable = false;
    Deliver(pkt);
    EXPECT_EQ(shell().boxes.size(), 1u);
    ASSERT_EQ(log.Count("shell.NotifyGameAction"), 1u);
    EXPECT_EQ(log.Last("shell.NotifyGameAction")->at(0).toJson(), pkt);
}

TEST_F(SessionPackets, InvitationGoesToTheBannerWholeUnlessTheTableTakesNotices) {
    const Json pkt = {{"proto", "GWY2GCT_REQ_BE_ADDED_FRIEND"},
                      {"hst_id_master", 77},
                      {"master_nickname", "Bo（VIP）"},
                      {"key_time", 123456},
                      {"req_type", "guild"},
                      {"guild_name", "Tigers"}};
    struct Case {
        const char* work;
        bool disable;
        bool banner;
    };
    for (const Case& c :
         {Case{"LobbyUI", true, true}, Case{"GameUI", false, true}, Case{"GameUI", true, false}}) {
        SCOPED_TRACE(std::string(c.work) + (c.disable ? " banners off" : ""));
        log.Clear();
        SetWork(c.work);
        shell().g_mOrbParam->bGameRTMsgDisable = c.disable;
        Deliver(pkt);
        EXPECT_EQ(log.Count("shell.AskAddFriend"), c.banner ? 1u : 0u);
        EXPECT_EQ(log.Count("shell.NotifyGameAction"), c.banner ? 0u : 1u);
        if (c.banner) {
            EXPECT_EQ(Json::parse(log.Last("shell.AskAddFriend")->at(0).toString()), pkt);
        }
    }
    // An error on the way is only a debug line: the session goes on.
    root->setDynamicMethod("AskAddFriend",
                           [](const rt::Args&) -> rt::Value { throw rt::Error("banner gone"); });
    SetWork("LobbyUI");
    Deliver(pkt);
    EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
    EXPECT_TRUE(shell().boxes.empty());
}

TEST_F(SessionPackets, SendersWriteTheirFieldsOnTheGatewayConnection) {
    root->callMethod("Pkt_GCT2GWY_NTF_ADD_FRIEND", {42, "Mali", "ProfileUI"});
    root->callMethod("Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND",
                     {77, "Bo（VIP）", true, 123456, "guild", "RealTimeMsgUI"});
    root->callMethod("Pkt_GCT2GWY_NTF_LOGOUT");
    EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_ADD_FRIEND",
                                     Json{{"hst_id_slave", 42}, {"slave_nickname", "Mali"}}));
    EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_RSP_BE_ADDED_FRIEND",
                                     Json{{"hst_id_master", 77},
                                          {"master_nickname", "Bo（VIP）"},
                                          {"answer", true},
                                          {"key_time", 123456},
                                          {"req_type", "guild"}}));
    EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LOGOUT"));
}

TEST_F(SessionPackets, RatingCountsAtMostOnceInTwoDays) {
    auto rater = std::make_shared<rt::Sprite>();
    log.Listen(*rater, "rate", {"IncrementEventCounter"});
    // Without the wrapper (as on "pc") nothing counts.
    shell().JudgeShowRateBox();
    EXPECT_EQ(log.Count("rate.IncrementEventCounter"), 0u);
    shell().g_mRateAPI = rater;
    clock->setWallStart(1804248000000LL);  // 2027-03-05 12:00 UTC
    const rt::LocalTime today = loop.clock().localTime();
    ASSERT_EQ(today.month, 3);
    ASSERT_EQ(today.day, 5);
    struct Case {
        std::string stored;
        bool counts;
    };
    auto daysAgo = [&](int d) {
        return std::to_string(today.year) + "&" + std::to_string(today.month - 1) + "&" +
               std::to_string(today.day - d);
    };
    const Case cases[] = {{"", true},
                          {daysAgo(0), false},
                          {daysAgo(1), false},
                          {daysAgo(2), true},
                          {"not a date", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        shell().g_mMainInfo->sRateBoxShowDate = c.stored;
        shell().JudgeShowRateBox();
        EXPECT_EQ(log.Count("rate.IncrementEventCounter"), c.counts ? 1u : 0u);
        EXPECT_EQ(shell().g_mMainInfo->sRateBoxShowDate, c.counts ? "2027&2&5" : c.stored);
    }
}

TEST_F(SessionPackets, GameInvitationGoesToTheFacebookWrapperWhenThereIsOne) {
    shell().SendGameInviteMsg("FB", "title", "come and play");  // none on "pc": nothing happens
    auto fb = std::make_shared<rt::Sprite>();
    log.Listen(*fb, "fb", {"InviteGameDialog"});
    shell().g_mFBAPI = fb;
    root->callMethod("SendGameInviteMsg", {"FB", "title", "come and play"});
    ASSERT_EQ(log.Count("fb.InviteGameDialog"), 1u);
    EXPECT_EQ(log.Last("fb.InviteGameDialog")->at(0).toString(), "come and play");
}

TEST_F(SessionPackets, PatchFinishGoesToLoginAndReplaysOnlyASavedLogin) {
    rt::ClassRegistry::add("MobileLoginUI", [] { return std::make_shared<OrbAPI::EasyUI>(); });
    for (const char* source : {"", "UDID"}) {
        SCOPED_TRACE(source);
        shell().g_mPlayerParam->sLoginFrom = source;
        shell().g_mLobbyParam->bDoAutoLogin = false;
        SetWork("PatchUI");
        root->callMethod("LobbyPatchFinishToLogin");
        EXPECT_EQ(shell().g_mLobbyParam->bDoAutoLogin, std::string(source) == "UDID");
        EXPECT_EQ(Work(), "LoginUI");
    }
    rt::ClassRegistry::remove("MobileLoginUI");
}

}  // namespace
}  // namespace packettest
