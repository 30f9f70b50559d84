// The player record's effects, the refresh request's coalescing on the manual clock, the
// multi-info notices and the deposit hen.
#include <gtest/gtest.h>

#include <functional>

#include "LobbyShell.h"

namespace lobbytest {
namespace {

// The base record changes nothing by itself: its avatar and level equal those the fixture gives
// the player, and it has no misspayload. A row therefore sees an avatar, level or mission effect
// only if it edits the record or the player.
rt::Json PlayerInfo() {
    return {{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"},
            {"hst_nickname", "Nick"},
            {"coin", 5000000000LL},
            {"avatar", "a1"},
            {"guild_war_record", "3-1"},
            {"game_ccu", 12},
            {"guild_id", 0},
            {"guild_name", ""},
            {"guild_power_type", 0},
            {"player_level", "書生"},
            {"id_level", "loyal"},
            {"experience", "1/10"},
            {"guild_member_title", 0},
            {"tab_twinkling_type", 0},
            {"treat_tickets", 2}};
}

// Returns text because misspayload is JSON inside a string. Ids count from 1 in the order of the
// statuses: {2, 1} gives activity 1 with status 2 (claimed) and activity 2 with status 1 (a prize
// waiting).
std::string Missions(int64_t owner, std::vector<int> statuses, int step = 1) {
    rt::Json list = rt::Json::array();
    int id = 1;
    for (int s : statuses)
        list.push_back({{"activity_id", id++},
                        {"activity_desc", "d"},
                        {"prize_code", "p"},
                        {"prize_status", s}});
    return rt::Json{{"hst_id", owner}, {"mission_step", step}, {"mission", list}}.dump();
}

// Prepares the entered lobby so that PlayerInfo() counts as a record for the current game and
// repeats what the player already has.
class PlayerRecord : public EnteredLobby {
public:
    void SetUp() override {
        EnteredLobby::SetUp();
        // The lobby compares this with the game in play; with another type here, only the nickname
        // and the coins of a record are taken.
        mainInfo->setDynamicProperty("sPlayerInfoGameType", rt::Value("TXHZON"));
        // Translates the record's id_level into the shown member level: loyal becomes VIP3.
        mainInfo->setDynamicProperty("mMemberList", rt::Value(rt::Json{{"loyal", "VIP3"}}));
        player->sAvatarID = "a1";
        player->sPlayerLevel = "書生";
        player->sLoginFrom = "LOGIN_FROM_UDID";
    }
    // Hands the record straight to the controller, without the gateway, then runs the loop dry so
    // that work the handler put off is finished before a check looks.
    void Receive(const rt::Json& record) {
        ctl->ezRevProtocol(record);
        loop.runUntilIdle();
    }
};

// arrange may change the lobby and edit the record before it is delivered; check runs after the
// loop is idle.
struct EffectCase {
    const char* name;
    std::function<void(PlayerRecord&, rt::Json&)> arrange;
    std::function<void(PlayerRecord&)> check;
};

class PlayerRecordEffects : public PlayerRecord,
                            public ::testing::WithParamInterface<EffectCase> {};

// Rows that need a history deliver earlier records inside arrange, so the record received here is
// the last step and not always the first one.
TEST_P(PlayerRecordEffects, Apply) {
    rt::Json record = PlayerInfo();
    GetParam().arrange(*this, record);
    Receive(record);
    GetParam().check(*this);
}

const EffectCase kEffects[] = {
    {"StoresAndRefreshesTheBar", [](PlayerRecord&, rt::Json&) {},
     [](PlayerRecord& t) {
         EXPECT_EQ(t.player->iPlayCoin, 5000000000LL);
         EXPECT_EQ(t.player->sMemberLevel, "VIP3");
         EXPECT_EQ(t.player->sPlayerExp, "1/10");
         EXPECT_EQ(CountCalls("LobbyUI.UpdatePlayerData(Nick,書生,5000000000,VIP3,1/10,0)"), 1u);
         EXPECT_EQ(CountCalls("LobbyUI.UpdateGameTotalPlayer(12)"), 1u);
         EXPECT_EQ(CountCalls("LobbyUI.ShowFreeTicket(true,2)"), 1u);
         EXPECT_EQ(t.ctl->g_freeticketnum, 2);
         // The record repeats avatar a1, so the picture is not loaded again.
         EXPECT_EQ(CountCalls("LobbyUI.changeLoadMyPic"), 0u);
         EXPECT_EQ(CountCalls("Zone.ezNotifyZoneAction"), 1u);
         EXPECT_EQ(CountCalls("Zone.ezUpdateRaceInfo"), 0u) << "the zone list shows";
         // The check-in request and, with no friends yet, the friend list.
         EXPECT_EQ(t.ShellCount("Shell.bcSendHTTPReq(" + t.paths->sEveryMissionLinkUrl +
                                ",data=SIGNED,0, UI : MobileLobbyUI,SignIn)"),
                   1u);
         // The text stops at timeStamp= because what follows is not fixed; the count accepts a
         // call that begins this way. The game goes out as TXH, not TXHZON.
         EXPECT_EQ(t.ShellCount("Shell.MakeWebURLEncode(hstID1=77&fb_uid=-1&avatar_id=a1&lang=th&"
                                "gameType=TXH&timeStamp="),
                   1u);
         const auto sent = LobbyFixture::Protos(t.Sent());
         EXPECT_EQ(sent, (std::vector<std::string>{"GCT2GWY_REQ_COMMUNITY_LIST"}));
     }},
    {"ForAnotherGameOnlyNicknameAndCoins",
     [](PlayerRecord& t, rt::Json& r) {
         // Marks the record as belonging to another game. The changed avatar a9 is there to prove
         // that it is not taken over.
         t.mainInfo->setDynamicProperty("sPlayerInfoGameType", rt::Value("DCEZON"));
         r["avatar"] = "a9";
     },
     [](PlayerRecord& t) {
         EXPECT_EQ(t.shell->bc_g_mGCTParam->sNickname, "Nick");
         EXPECT_EQ(t.player->iPlayCoin, 5000000000LL);
         EXPECT_EQ(t.player->sAvatarID, "a1");
         EXPECT_EQ(CountCalls("Zone.ezNotifyZoneAction"), 0u);
     }},
    {"AnAvatarChangeReloadsThePicture", [](PlayerRecord&, rt::Json& r) { r["avatar"] = "a9"; },
     [](PlayerRecord& t) {
         EXPECT_EQ(t.player->sAvatarID, "a9");
         EXPECT_EQ(CountCalls("LobbyUI.changeLoadMyPic"), 1u);
     }},
    {"TheGuildWarLineInsideAZone", [](PlayerRecord&, rt::Json&) { TestModule::areaIndex = 2; },
     [](PlayerRecord&) { EXPECT_EQ(CountCalls("Zone.ezUpdateRaceInfo(3-1)"), 1u); }},
    {"ALevelUpOffersTheAccountLinkOnce",
     [](PlayerRecord&, rt::Json& r) { r["player_level"] = "秀才"; },
     [](PlayerRecord& t) {
         // The level went from 書生 to 秀才, both known levels, which brings one box with the player's
         // name.
         ASSERT_EQ(t.shell->boxes.size(), 1u);
         EXPECT_EQ(t.LastBox()->type, "Normal");
         EXPECT_EQ(t.LastBox()->text, "L7 Nick");
         EXPECT_EQ(t.LastBox()->buttons, 1);
         // The second record carries the same new level. The first one has already stored it, so
         // there is no rise left to offer anything for.
         rt::Json again = PlayerInfo();
         again["player_level"] = "秀才";
         t.Receive(again);
         EXPECT_EQ(t.shell->boxes.size(), 1u) << "not for a repeated record";
     }},
    {"ALevelOutsideTheListOffersNothing",
     [](PlayerRecord&, rt::Json& r) { r["player_level"] = "unknown"; },
     [](PlayerRecord& t) { EXPECT_TRUE(t.shell->boxes.empty()); }},
    {"LeavingTheGuildIsSeenAfterTheSocialModuleWroteIt",
     [](PlayerRecord& t, rt::Json& r) {
         // A first record puts the player in guild 5, which the lobby has to remember by itself.
         rt::Json in = PlayerInfo();
         in["guild_id"] = 5;
         t.Receive(in);
         t.Sent();
         // By the time the next record arrives the player's field already says 0, like the record.
         // Comparing those two would show no change; only the lobby's own memory of 5 reveals the
         // departure.
         t.player->iGuildID = 0;  // the social-talk module copies the record's guild first
         // Set so that clearing it can be observed.
         t.player->bRecruitment = true;
         r["guild_id"] = 0;
     },
     [](PlayerRecord& t) {
         EXPECT_FALSE(t.player->bRecruitment);
         EXPECT_EQ(t.shell->getProperty("g_mWebStageViewObj").toJson()["sFormUI"],
                   "GuildRecruitment");
         const auto sent = t.Sent();
         ASSERT_FALSE(sent.empty());
         // The first packet after the departure is the zone profile notice, with both flags false
         // because neither the name nor the picture changed.
         EXPECT_EQ(sent[0], (rt::Json{{"proto", "GCT2GWY_NTF_UPDATE_ZONE_PROFILE"},
                                      {"update_nickname", false},
                                      {"update_avatar", false}}));
     }},
    {"ANewLoginStartsWithNoGuildSeen",
     [](PlayerRecord& t, rt::Json& r) {
         // Starts like the previous row, with guild 5 remembered, but a login follows before the
         // record without a guild.
         rt::Json in = PlayerInfo();
         in["guild_id"] = 5;
         t.Receive(in);
         // The player logs out; the next one, in no guild, logs in.
         t.Hide();
         // Coming from LoginUI is what makes the next Show a new login, which must forget the
         // guild seen before. Otherwise the new player would appear to have left guild 5.
         t.shell->bc_g_mGCTParam->sPrevWorkName = {"LoginUI"};
         t.Show("PatchBackLobbyUI");
         t.player->iGuildID = 0;
         t.player->bRecruitment = true;
         // Empties the sent list, so the check sees just what the final record causes.
         t.Sent();
         r["guild_id"] = 0;
     },
     [](PlayerRecord& t) {
         // Still true, as no departure was seen.
         EXPECT_TRUE(t.player->bRecruitment);
         for (const auto& proto : LobbyFixture::Protos(t.Sent()))
             EXPECT_NE(proto, "GCT2GWY_NTF_UPDATE_ZONE_PROFILE");
     }},
    {"AWaitingMissionPrizeOpensTheMissionsOnTheZoneList",
     [](PlayerRecord& t, rt::Json& r) {
         // One prize claimed and one waiting: the waiting one is enough to light the mission
         // button and open the missions.
         r["misspayload"] = Missions(t.player->iHstID, {2, 1});
     },
     [](PlayerRecord& t) {
         EXPECT_EQ(t.mission->iMissionStep, 1);
         EXPECT_EQ(t.mission->mMissionList.size(), 2u);
         EXPECT_EQ(CountCalls("LobbyUI.UpdateMissionBtnStatus(true)"), 1u);
         EXPECT_EQ(CountCalls("Lobby.EnterMission"), 1u);
     }},
    {"AWaitingNewbieReasonDefersTheMissions",
     [](PlayerRecord& t, rt::Json& r) {
         // Bit 1 says that first_game was already shown on this device. The reason therefore
         // brings no box and stays, and while it stays the missions are marked as still to be
         // shown instead of opening.
         t.player->iNewbie = 1;
         t.ctl->g_newbie = "first_game";
         r["misspayload"] = Missions(t.player->iHstID, {1});
     },
     [](PlayerRecord& t) {
         EXPECT_EQ(CountCalls("Lobby.EnterMission"), 0u);
         EXPECT_TRUE(t.ctl->g_bNeedShowMission);
         EXPECT_EQ(t.ctl->g_newbie, "first_game") << "shown once per device: it keeps waiting";
     }},
    {"AllClaimedClearsTheMark",
     [](PlayerRecord& t, rt::Json& r) {
         // With both prizes claimed the mark is switched off and the missions stay closed.
         r["misspayload"] = Missions(t.player->iHstID, {2, 2});
     },
     [](PlayerRecord&) {
         EXPECT_EQ(CountCalls("LobbyUI.UpdateMissionBtnStatus(false)"), 1u);
         EXPECT_EQ(CountCalls("Lobby.EnterMission"), 0u);
     }},
    {"AnotherPlayersMissionsAreIgnored",
     [](PlayerRecord& t, rt::Json& r) { r["misspayload"] = Missions(t.player->iHstID + 1, {1}); },
     [](PlayerRecord& t) {
         // The list belongs to the player id plus one, so the step keeps its starting value and
         // the button is not touched.
         EXPECT_EQ(t.mission->iMissionStep, -1);
         EXPECT_EQ(CountCalls("LobbyUI.UpdateMissionBtnStatus"), 0u);
     }},
    {"OnTheMissionScreenTheModuleIsAlwaysRefreshed",
     [](PlayerRecord& t, rt::Json& r) {
         // Status 2 alone would open nothing from the zone list, but a player already looking at
         // the missions gets the data anyway. The 1 in the expected call is the step.
         t.ctl->g_sNowWorkName = "Mission";
         r["misspayload"] = Missions(t.player->iHstID, {2});
     },
     [](PlayerRecord&) { EXPECT_EQ(CountCalls("Mission.SetMissionData(1,"), 1u); }},
    {"GiftBitsMarkTheGiftButtonAndSetNewbieBits",
     [](PlayerRecord& t, rt::Json& r) {
         // 64 | 128 is 192. Together with the bit 32768 that this record also leaves set, iNewbie
         // ends as 32960.
         r["tab_twinkling_type"] = 64 | 128;
         r["misspayload"] = Missions(t.player->iHstID, {0});
     },
     [](PlayerRecord& t) {
         EXPECT_EQ(CountCalls("LobbyUI.UpdateNewBtnStatus(14,true)"), 1u);
         EXPECT_EQ(t.player->iNewbie, 64 | 128 | 32768);
         EXPECT_EQ(t.ShellCount("Shell.SaveLocalSetting"), 2u);
     }},
    {"APrizeClaimWaitingEndsWithTheRecord",
     [](PlayerRecord& t, rt::Json&) { t.ctl->Pkt_GCT2GWY_REQ_GET_PRIZE(31); },
     [](PlayerRecord& t) {
         // The claim sent in arrange starts the timeout and moves the shell to page 4; the record
         // stops the timeout and brings page 1.
         EXPECT_FALSE(t.ctl->g_bCheckPrizeTimeout);
         EXPECT_EQ(t.shell->pages, (std::vector<int32_t>{4, 1}));
         const auto sent = t.Sent();
         ASSERT_FALSE(sent.empty());
         EXPECT_EQ(sent[0], (rt::Json{{"proto", "GCT2GWY_REQ_GET_PRIZE"},
                                      {"activity_id", 31},
                                      {"game_type", "TXH"}}));
     }},
    {"TheFirstOpeningShowsTheNoteOnce",
     [](PlayerRecord& t, rt::Json&) { t.mainInfo->bFirstOpenApp = true; },
     [](PlayerRecord& t) {
         // Apply has already delivered one record, so this is the second, and the count of 1
         // covers both.
         t.Receive(PlayerInfo());
         EXPECT_EQ(CountCalls("Lobby.ShowPublicNote"), 1u);
     }},
    {"AWaitingNewbieReasonShowsAtTheZoneList",
     [](PlayerRecord& t, rt::Json&) { t.ctl->g_newbie = "add_guild"; },
     [](PlayerRecord& t) {
         // On the zone list the waiting reason is shown at once and then emptied, so it cannot
         // show again.
         ASSERT_FALSE(t.shell->boxes.empty());
         EXPECT_EQ(t.LastBox()->type, "Newbie1");
         EXPECT_EQ(t.LastBox()->text, "L11");
         EXPECT_TRUE(t.ctl->g_newbie.empty());
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, PlayerRecordEffects, ::testing::ValuesIn(kEffects),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PlayerRecord, WithoutAnInfoBarTheZoneAndTheFriendListStillFollow) {
    ctl->g_FriendArray = rt::Json::array();
    // Drop the bar: the handler must not end early at the ticket counter.
    rt::ClassRegistry::remove("LobbyUI");
    // The controller is created while LobbyUI is absent from the registry, which is how it ends up
    // without a bar. The classes are registered again right after it, so the order of these steps
    // matters.
    auto bare =
        std::dynamic_pointer_cast<MobileLobbyUI>(rt::ClassRegistry::create("MobileLobbyUI"));
    RegisterTestClasses();
    ASSERT_NE(bare, nullptr);
    // The old controller is hidden before ctl is replaced; afterwards the fixture no longer
    // reaches it.
    Hide();
    ctl = bare;
    Show("PatchBackLobbyUI");
    // The first game-list request came from the controller that was replaced, so the second one
    // shows that the new one has started.
    ASSERT_TRUE(WaitReceived("GCT2GWY_REQ_GAME_LIST", 2));
    Sent();
    Calls().clear();
    Receive(PlayerInfo());
    EXPECT_EQ(CountCalls("Zone.ezNotifyZoneAction"), 1u);
    EXPECT_EQ(Protos(Sent()), (std::vector<std::string>{"GCT2GWY_REQ_COMMUNITY_LIST"}));
}

// ---- the refresh request ----------------------------------------------------------------------

class Refresh : public EnteredLobby {
public:
    // Packets without a proto count as an empty name, not as an error. As Sent() empties its list,
    // the result covers the time since the previous call.
    size_t Requests(const std::vector<rt::Json>& sent) {
        size_t n = 0;
        for (const auto& p : sent) n += p.value("proto", "") == "GCT2GWY_REQ_PLAYERINFO";
        return n;
    }
};

TEST_F(Refresh, CallsInOneMillisecondGiveOneMoreSendAfterTheEvent) {
    // Moves past the millisecond in which the lobby was entered, so a request made then cannot
    // merge with these.
    loop.advance(1000);
    ctl->SendGetPlayerInfo();
    ctl->SendGetPlayerInfo();
    ctl->SendGetPlayerInfo();
    // The first call sends at once, the second sets the timer and the third finds it set. That
    // makes two packets from three calls.
    EXPECT_NE(ctl->g_iDBAInfoTimerID, 0u) << "the later calls wait for the current event";
    loop.runUntilIdle();
    EXPECT_EQ(Requests(Sent()), 2u);
    // A new millisecond lifts the limit: each of the next two calls sends directly and leaves no
    // timer behind.
    loop.advance(1);
    ctl->SendGetPlayerInfo();
    loop.advance(1);
    ctl->SendGetPlayerInfo();
    EXPECT_EQ(ctl->g_iDBAInfoTimerID, 0u);
    EXPECT_EQ(Requests(Sent()), 2u) << "calls in different milliseconds each send";
}

TEST_F(Refresh, AMultiInfoRequestOrTheHideDropsAWaitingRefresh) {
    loop.advance(1000);
    ctl->SendGetPlayerInfo();
    ctl->SendGetPlayerInfo();
    // The second refresh is still waiting on its timer here. The multi-info request cancels it, so
    // a single PLAYERINFO goes out ahead of DBAINFO.
    ctl->Pkt_GCT2DBA_REQ_MULTIPLE_INFO_PL(1);
    EXPECT_EQ(Protos(Sent()),
              (std::vector<std::string>{"GCT2GWY_REQ_PLAYERINFO", "GCT2GWY_REQ_DBAINFO"}));
    // No time has been advanced, so this call waits as well instead of sending. Hiding the lobby
    // must drop it, or it would fire after the lobby is gone.
    ctl->SendGetPlayerInfo();
    Hide();
    loop.runUntilIdle();
    EXPECT_EQ(Requests(Sent()), 0u);
}

TEST_F(Refresh, ACoinZoneLabelIsSentForTheMobileTableOfAGame1Game) {
    const struct {
        const char* label;
        const char* gameLabel;
        // The suffix needs both conditions: coin_room in a game1 game becomes coin_room_mobile,
        // while coin_room in game2 and guild in game1 go out unchanged.
        const char* sent;
    } cases[] = {{"coin_room", "game1", "coin_room_mobile"},
                 {"coin_room", "game2", "coin_room"},
                 {"guild", "game1", "guild"}};
    for (const auto& k : cases) {
        zone->sZoneTypeName = k.label;
        zone->iZoneWarNo = 4;
        orb->sGameLabel = k.gameLabel;
        // Without a step of the clock the next case's call would fall into the same millisecond
        // and be held back, and the size check would fail.
        loop.advance(10);
        ctl->SendGetPlayerInfo();
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["table_type"], k.sent);
        EXPECT_EQ(sent[0]["guild_war_no"], 4);
    }
    // The request notes the game it was made for, which is what a later record is compared with.
    EXPECT_EQ(mainInfo->getProperty("sPlayerInfoGameType").toString(), "TXHZON");
}

// ---- notices and the hen ----------------------------------------------------------------------

TEST_F(EnteredLobby, MultiInfoNoticesByType) {
    // Separates the refreshes of this test from any request made in the millisecond of entry.
    loop.advance(1000);
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
                        {"info_type", 1},
                        {"infos", {{{"prize", "100 coins"}, {"machi_feeback", ""}}}}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Lobby.EnterPrizeUI(0,100 coins,)"}));
    EXPECT_TRUE(Sent().empty()) << "no refresh without a feedback text";

    // A type 2 notice asks for a refresh even though its entry has no feedback field at all.
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
                        {"info_type", 2},
                        {"infos", {{{"prize", "x"}}}}});
    EXPECT_EQ(Protos(Sent()), (std::vector<std::string>{"GCT2GWY_REQ_PLAYERINFO"}));

    // The amount picks the sentence: 1000 uses L8 and 2500 uses L5. Names are joined with 、 and
    // thousands get a comma.
    for (auto [coin, text] :
         {std::pair{1000, "L8 ﹝a﹞、﹝b﹞ 1,000"}, {2500, "L5 ﹝a﹞、﹝b﹞ 2,500"}}) {
        // The comparison below is for the whole list of shell calls, so each pass must start from
        // an empty one.
        shellCalls.clear();
        ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
                            {"info_type", 5},
                            {"infos", {{{"nicknames", {"a", "b"}}, {"coin", coin}}}}});
        EXPECT_EQ(shellCalls,
                  (std::vector<std::string>{"Shell.SetRealTimeMsg(" + std::string(text) + ")"}));
    }

    // A newbie reason waits while a sub-screen is shown, and shows at the zone list.
    ctl->g_sNowWorkName = "Social";
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
                        {"info_type", 8},
                        {"infos", {{{"reason", "add_guild"}}}}});
    EXPECT_EQ(ctl->g_newbie, "add_guild");
    EXPECT_TRUE(shell->boxes.empty());
    // Changing the name alone shows nothing. The next notice does, and its first_game takes the
    // place of the waiting add_guild, so there is one box and not two.
    ctl->g_sNowWorkName = "Lobby";
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
                        {"info_type", 8},
                        {"infos", {{{"reason", "first_game"}}}}});
    ASSERT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(LastBox()->type, "Newbie2");
    // The lowest bit records that first_game was shown, and the setting is saved to keep it.
    EXPECT_EQ(player->iNewbie & 1, 1);
    EXPECT_EQ(ShellCount("Shell.SaveLocalSetting"), 1u);
}

TEST_F(EnteredLobby, TheHenReplyShowsTheButtonLaysTheEggAndShowsTheInfoPage) {
    // Each hen is JSON text inside the array. One has revcoin as a string and the other as a
    // number, and both must be accepted.
    const std::string hen1 = rt::Json{{"id", 7},        {"coins", 0},      {"name", "A"},
                                      {"left_days", 3}, {"deal_days", 30}, {"revcoin", "500"}}
                                 .dump();
    const std::string hen2 = rt::Json{{"id", 8},        {"coins", 40},    {"name", "B"},
                                      {"left_days", 1}, {"deal_days", 7}, {"revcoin", 90}}
                                 .dump();
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_CHICKEN_COIN_PL"},
                        {"chicken_pl", {hen1, hen2}},
                        {"deposit_time", 100},
                        {"deposit_status", 1},
                        {"chicken_coin", 40},
                        {"player_coin", 9000000000LL}});
    EXPECT_EQ(CountCalls("LobbyUI.ShowChicken(true,2)"), 1u);
    EXPECT_EQ(shell->getProperty("g_aChickenArray").toJson().size(), 2u);
    EXPECT_EQ(shell->getProperty("g_iChickStatus").toInt(), 1);
    EXPECT_EQ(player->iDepositTime, 100);
    EXPECT_EQ(player->iPlayCoin, 9000000000LL);
    // The sound belongs to collected coins, here 40.
    EXPECT_EQ(ShellCount("Shell.PlayLobbySE(GG)"), 1u);
    ctl->ShowChickenInfo();
    ctl->RemoveChicken();

    Calls().clear();
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_CHICKEN_COIN_PL"},
                        {"chicken_pl", rt::Json::array()},
                        {"deposit_time", -3},
                        {"deposit_status", 0},
                        {"chicken_coin", 0},
                        {"player_coin", 1}});
    EXPECT_EQ(CountCalls("LobbyUI.ShowChicken(false,1)"), 1u);
    // Clearing Calls() leaves the shell's calls in place, so a total of still 1 means that the
    // reply with 0 coins played nothing.
    EXPECT_EQ(ShellCount("Shell.PlayLobbySE"), 1u);

    // A claim goes out only for a hen with its id.
    Sent();
    // An id of -1 sends nothing, so the one claim found below has to be that for hen 8.
    ctl->Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL(-1);
    ctl->Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL(8);
    const auto claims = Sent();
    ASSERT_EQ(claims.size(), 1u);
    // The id is nested in the payload as JSON text and has to be parsed a second time.
    EXPECT_EQ(rt::Json::parse(claims[0]["payload"].get<std::string>())["chicken_id"], 8);
}

TEST_F(EnteredLobby, TheHarvestStoresTheTreeAndTheCoins) {
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_COIN_HARVEST_PL"},
                        {"planted_time", 3600},
                        {"harvest_coin", 250},
                        {"player_coin", 3000000000LL}});
    EXPECT_EQ(player->iPlantTime, 3600);
    // The balance is taken from the reply as it stands; the 250 harvested coins are only shown and
    // not added on top.
    EXPECT_EQ(player->iPlayCoin, 3000000000LL);
    EXPECT_EQ(CountCalls("LobbyUI.GetPlantMoney(250)"), 1u);
}

}  // namespace
}  // namespace lobbytest
