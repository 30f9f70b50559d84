/*
 * Delivers server packets to a running session and checks what they leave behind: values in the
 * shell's shared records, calls to the lobby, bar, chat, social and table modules, and requests
 * sent back to the gateway. The calls to modules land in one log with their arguments, which the
 * tests clear between rows so that old entries cannot satisfy a new check. The shell itself lives
 * on through a test, so values from one row are still there in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PacketSession.h"

namespace packettest {

// Puts the table class into the class registry under this string, so it can be created by name
// like a real module.
RT_REGISTER_CLASS("PacketTestTable", PacketTestTable);

namespace {

using rt::Json;

class NoticePackets : public PacketSession {};

// Shows which record each jackpot type changes and who is told. The type decides the stored field,
// while the lobby hears of all three types.
TEST_F(NoticePackets, JackpotsAreKeptAndFannedOutToTheirReceivers) {
    struct Case {
        const char* type;
        int64_t guild, master;  // afterwards
    };
    // The amounts sent are 7, 8 and 9 billion. The guild row stores 7 billion, the master row adds
    // 8 billion beside it, and the pkguild row changes neither field, so its 9 billion appears
    // nowhere here.
    const Case cases[] = {{"guild", 7000000000LL, 0},
                          {"master", 7000000000LL, 8000000000LL},
                          {"pkguild", 7000000000LL, 8000000000LL}};
    // Larger than 32 bits can hold, so a narrowing anywhere on the way would change the number.
    int64_t money = 7000000000LL;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Clears the log but not the zone record; the expected values of later rows build on the
        // earlier ones.
        log.Clear();
        const Json pkt = {{"proto", "GWY2GCT_NTF_JACKPOT"}, {"type", c.type}, {"jp_money", money}};
        Deliver(pkt);
        money += 1000000000LL;
        EXPECT_EQ(shell().g_mZoneParam->iGuildBonus, c.guild);
        EXPECT_EQ(shell().g_mZoneParam->iMasterBonus, c.master);
        EXPECT_EQ(log.Last("lobby.ezUpdateJackpot")->at(0).toJson(), pkt);
        // The lobby gets the packet twice: unchanged through ezUpdateJackpot, and as a copy with
        // the command added through ezNotifyUIAction.
        Json withCommand = pkt;
        withCommand["sCommand"] = "GameListJP";
        EXPECT_EQ(log.Last("lobby.ezNotifyUIAction")->at(0).toJson(), withCommand);
    }
    // At the table the table module gets the same notice, command included.
    auto table = LoadTable();
    // Stops here if no table was loaded, since the lines below read its members.
    ASSERT_TRUE(table);
    log.Clear();
    Deliver(Json{{"proto", "GWY2GCT_NTF_JACKPOT"}, {"type", "pkguild"}, {"jp_money", 5}});
    ASSERT_EQ(table->jackpots.size(), 1u);
    EXPECT_EQ(table->jackpots[0].value("sCommand", ""), "GameListJP");
    EXPECT_EQ(table->jackpots[0].value("jp_money", 0), 5);
    // The log was cleared just before the delivery, so this one entry shows that the lobby is
    // still told while the table is loaded.
    EXPECT_EQ(log.Count("lobby.ezUpdateJackpot"), 1u);
}

// One packet feeds several records and modules, and ends in a new request to the gateway. The keys
// have different targets: guild data goes to the player record, the eqp jackpots to the zone
// record and tab_twinkling_type to the lobby record.
TEST_F(NoticePackets, SecondLoginPartFillsTheSessionAndAsksForTickets) {
    // Set before the delivery because the packet carries no coins: the lobby update must take its
    // third argument from the session, here 9 billion.
    shell().g_mPlayerParam->iPlayCoin = 9000000000LL;
    const Json pkt = {{"proto", "DBA2GCT_RSP_LOGIN_PART_2_PL"},
                      {"guild_id", 15},
                      {"guild_name", "Tigers"},
                      {"guild_power_type", 1},
                      {"planted_time", -1},
                      {"tab_twinkling_type", 6},
                      {"jackpot_pkguild", 10},
                      {"jackpot_eqp", 6000000000LL},
                      {"jackpot_eqp_tiny", 300}};
    Deliver(pkt);
    const auto& player = *shell().g_mPlayerParam;
    EXPECT_EQ(player.iGuildID, 15);
    EXPECT_EQ(player.sGuildName, "Tigers");
    EXPECT_EQ(player.iGuildPower, 1);
    EXPECT_EQ(player.iPlantTime, -1);
    EXPECT_EQ(shell().g_mMainInfo->mLogin2, pkt);
    EXPECT_EQ(shell().g_mZoneParam->iEQNBonus, 6000000000LL);
    EXPECT_EQ(shell().g_mZoneParam->iEQNBonus_tiny, 300);
    EXPECT_EQ(shell().g_mLobbyParam->iOrbNotification, 6);
    // A planted time of -1 is stored as it is, but reaches the bar as false.
    EXPECT_FALSE(log.Last("bar.UpdatePlantTime")->at(0).toBool());
    EXPECT_EQ(log.Last("lobby.UpdateLobbyPlayerInfo")->at(2).toInt(), 9000000000LL);
    EXPECT_TRUE(log.Last("bar.UpdateGuildChatBtn")->at(0).toBool());
    EXPECT_EQ(log.Last("lobby.ezNotifyUIAction")->at(0).toJson().value("sCommand", ""),
              "GameListLogin2JP");
    // Runs the loop until the gateway has received the follow-up request that the login part sets
    // off.
    auto ask = gateway.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO");
    ASSERT_TRUE(ask);
    // The payload is JSON text inside a JSON packet, so it has to be parsed a second time before
    // it can be compared.
    EXPECT_EQ(Json::parse((*ask)["payload"].get<std::string>()),
              (Json{{"proto", "GCT2DBA_REQ_LUCKY_DRAW_PL"}, {"page", 1}}));
}

// The kind of announcement and two switches decide together on the banner, the row in the guild
// chat and the sound.
TEST_F(NoticePackets, AnnouncementsByKind) {
    struct Case {
        const char* kind;
        const char* msg;
        bool showGuildChat, windowOpen;
        const char* banner;  // "" none
        const char* row;     // "" none
        const char* sound;   // "" none
    };
    // A "<" in the text splits off a status: "Win 3 games<2" shows "Win 3 games" and plays the
    // FAIL sound, "<1" plays the other one, and without a status the text stays whole and no sound
    // plays. For the guild kinds the banner follows the chat switch and the row follows the open
    // window. REDENVELOPE and ANYTHING get their banner even with the chat switch off, and no row.
    const Case cases[] = {
        {"GLDMISSION", "Win 3 games<2", false, true, "", "Win 3 games", "GuildMissionSE_FAIL"},
        {"GLDACHIEVE", "Win 3 games<1", true, false, "Win 3 games", "", "GuildMissionSE"},
        {"GLDMISSION", "no status", true, true, "no status", "no status", ""},
        {"GLDMISSIONSUCCESS", "done", false, true, "", "done", ""},
        {"REDENVELOPE", "envelope!", false, false, "envelope!", "", "RedEnvelope"},
        {"ANYTHING", "hello", false, true, "hello", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.msg);
        log.Clear();
        root->bc_g_mLocalSetting->bShowGuildChat = c.showGuildChat;
        shell().g_mMainInfo->bOpenLine = c.windowOpen;
        Deliver(Json{
            {"proto", "GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT"}, {"gameType", c.kind}, {"msg", c.msg}});
        const auto line = log.Last("shell.SetRealTimeMsg");
        // An announcement without a banner leaves no log entry; it is turned into "" so that it
        // can be compared with the table.
        EXPECT_EQ(line ? line->at(0).toString() : "", c.banner);
        const auto row = log.Last("chat.AddGuildMsg");
        EXPECT_EQ(row ? row->at(2).toString() : "", c.row);
        // The sender is checked only if a row was added, since there are no arguments to read
        // otherwise.
        if (row) {
            EXPECT_EQ(row->at(0).toString(), "系統");
        }
        const auto sound = log.Last("shell.PlayLobbySE");
        EXPECT_EQ(sound ? sound->at(0).toString() : "", c.sound);
    }
    // Under the table rule the red envelope still sounds and goes to the table.
    log.Clear();
    // The work name and the switch are both set before the delivery, as the rule depends on the
    // shell being in a game.
    SetWork("GameUI");
    shell().g_mOrbParam->bGameRTMsgDisable = true;
    Deliver(Json{{"proto", "GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT"},
                 {"gameType", "REDENVELOPE"},
                 {"msg", "envelope!"}});
    // Compares the whole list of calls: the sound comes first, the table notice second, and a
    // banner would show up as an extra name.
    EXPECT_EQ(log.Names(),
              (std::vector<std::string>{"shell.PlayLobbySE", "shell.NotifyGameAction"}));
}

// A good bulletin becomes a banner. One without its msg must be reported but must not stop the
// packets after it.
TEST_F(NoticePackets, BulletinErrorsAreReportedWithThePacketAndWork) {
    Deliver(Json{{"proto", "GWY2GCT_NTF_BULLETIN"}, {"msg", "welcome"}});
    EXPECT_EQ(log.Last("shell.SetRealTimeMsg")->at(0).toString(), "welcome");
    // Switched off before the broken packet is sent, so the pause flag is checked for a normal run
    // and not for a debug run.
    root->bc_g_mGCTParam->bDebugMode = false;
    Deliver(Json{{"proto", "GWY2GCT_NTF_BULLETIN"}});
    EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
    bool reported = false;
    // Other lines may stand around the report, so all are searched. The packet name and the reason
    // must be in the same line to count.
    for (const auto& line : shell().lines)
        reported =
            reported || (line.find("bcNormalErrorHappend : 1 Error Packet : "
                                   "GWY2GCT_NTF_BULLETIN WorkName : ") != std::string::npos &&
                         line.find("\"msg\" is missing") != std::string::npos);
    EXPECT_TRUE(reported);
}

// A history page always updates the stored index and date and adds its rows; the window state
// decides only about the scroll position.
TEST_F(NoticePackets, GuildHistoryPageMovesTheListOnlyWhileTheWindowIsOpen) {
    // Each entry is itself JSON text, because the server sends the chat log as an array of strings
    // and not of objects.
    auto entry = [](const char* nick, const char* text) {
        return Json{{"nickname", nick}, {"time", "10:01:07"}, {"msg", text}}.dump();
    };
    const Json page = {
        {"proto", "GCL2GCT_RSP_GUILD_LINE_PL"},
        {"current_index", 40},
        {"current_date", "2027-01-01"},
        {"chat_logs", Json::array({entry("A", "3"), entry("B", "2"), entry("C", "1")})}};
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        log.Clear();
        shell().g_mMainInfo->bOpenLine = open;
        // Set again in each round, because the round with the open window uses the flag up.
        shell().g_bSetGuildpos = true;
        Deliver(page);
        EXPECT_EQ(shell().g_mPlayerParam->iGuildChatIndex, 40);
        EXPECT_EQ(shell().g_mPlayerParam->sGuildChatDate, "2027-01-01");
        ASSERT_EQ(log.Count("chat.AddGuildMsgByFront"), 3u);
        // Reads the log by position: the three rows must be the first calls after the clear and in
        // page order, so the text "3" comes first and the nickname "C" third.
        EXPECT_EQ(log.calls[0].args.at(2).toString(), "3");
        EXPECT_EQ(log.calls[2].args.at(0).toString(), "C");
        EXPECT_EQ(log.Count("chat.SetMsgPos"), open ? 1u : 0u);
        if (open) {
            EXPECT_EQ(log.Last("chat.SetMsgPos")->at(1).toInt(), 102);
        }
        // The flag is cleared once the list has been moved. With the window closed it stays set,
        // so the move is still pending.
        EXPECT_EQ(shell().g_bSetGuildpos, !open);
    }
    // Only a member's guild asks for pages.
    root->callMethod("Pkt_GCT2GWY_REQ_GUILD_LINE", {0, "", 0});
    // The call before this one has guild id 0 and must send nothing, so the packet examined below
    // has to carry guild 15. The count of 20 is not passed in; the method adds it.
    root->callMethod("Pkt_GCT2GWY_REQ_GUILD_LINE", {15, "2027-01-01", 40});
    auto ask = gateway.expectPacket(loop, "GCT2GWY_REQ_GUILD_LINE");
    ASSERT_TRUE(ask);
    EXPECT_EQ((*ask)["guild_id"], 15);
    EXPECT_EQ((*ask)["counts"], 20);
    EXPECT_EQ((*ask)["begin_index"], 40);
}

TEST_F(NoticePackets, PushTokenReplyRemembersThePlayerForTheGame) {
    // Does not fit in 32 bits: cut down to them it would read 705032705, and the last id check
    // would fail.
    shell().g_mPlayerParam->iHstID = 5000000001LL;
    shell().g_mLobbyParam->sPlatform = "android";
    root->callMethod("Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID", {"tok-1"});
    EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_UPDATE_APP_REGISTER_ID",
                                     Json{{"gameType", shell().g_mOrbParam->sGameTypeWeb},
                                          {"registerID", "tok-1"},
                                          {"OS", "ANDROID"}}));
    // Result 1 is a refusal, so no id may be stored. It is sent before the good reply, while the
    // map is still empty.
    Deliver(Json{{"proto", "GWY2GCT_RSP_UPDATE_APP_REGISTER_ID"}, {"result", ResultText(1)}});
    EXPECT_TRUE(shell().g_mMainInfo->iNewPushTokenID.empty());
    Deliver(Json{{"proto", "GWY2GCT_RSP_UPDATE_APP_REGISTER_ID"}, {"result", ResultText(0)}});
    // Result 0 stores the player's id under the current game type, so another game would have its
    // own entry.
    EXPECT_EQ(shell().g_mMainInfo->iNewPushTokenID[shell().g_mOrbParam->sGameType], 5000000001LL);
    // The token never reaches a debug line in the clear.
    for (const auto& line : shell().lines) EXPECT_EQ(line.find("tok-1"), std::string::npos) << line;
}

TEST_F(NoticePackets, LoudhailerCountsAndNewbieGuild) {
    root->bc_g_mGCTParam->sNickname = "Me";
    // Fixes the answer the lobby gives when asked for its current work, and has to be there before
    // the loudhailer packet arrives.
    log.results["lobby.GetNowWorkName"] = rt::Value("Social");
    // Hands over three packets in one call; the checks below then follow them in the same order.
    Deliver({Json{{"proto", "GWY2GCT_NTF_LOUDHAILER"}, {"hst_nickname", "Me"}, {"msg", "hi"}},
             Json{{"proto", "GWY2GCT_RSP_CCU"}, {"ccu", Json{{"VOX", 12}}.dump()}},
             Json{{"proto", "DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL"},
                  {"guild_id", 88},
                  {"msg", "welcome to the guild"}}});
    const auto line = log.Last("social.showMsg");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->at(0).toString(), "LOUDHAILER");
    // The sender's nickname equals the player's own, "Me". The second argument is then empty and
    // the fourth is true.
    EXPECT_EQ(line->at(1).toString(), "");
    EXPECT_TRUE(line->at(3).toBool());
    // The counts arrive as JSON text and go to the lobby as an object, with the command added
    // beside the VOX entry.
    EXPECT_EQ(log.Last("lobby.ezNotifyUIAction")->at(0).toJson(),
              (Json{{"VOX", 12}, {"sCommand", "GameListCCU"}}));
    EXPECT_EQ(shell().g_mPlayerParam->iGuildID, 88);
    EXPECT_EQ(log.Last("social.ShowSocialPage")->at(0).toString(), "Guild");
    // Of the three packets just one opens a box, the one for the newbie guild.
    ASSERT_EQ(shell().boxes.size(), 1u);
    EXPECT_EQ(shell().boxes[0].sMeg, "welcome to the guild");
}

TEST_F(NoticePackets, SuperDiscountByPackage) {
    Deliver(Json{{"proto", "DBA2GCT_NTF_SUPER_DISCOUNT_PL"}});
    EXPECT_EQ(log.Last("lobby.EnterMobileStore")->at(0).toString(), "SuperDiscount");
    // The same packet is sent again with this flag set: now a box asks first, where before the
    // store was opened at once.
    shell().g_mOrbParam->bOrbapk = true;
    Deliver(Json{{"proto", "DBA2GCT_NTF_SUPER_DISCOUNT_PL"}});
    ASSERT_EQ(shell().boxes.size(), 1u);
    EXPECT_EQ(shell().boxes[0].sType, "SuperDiscount");
    EXPECT_EQ(shell().boxes[0].sMeg, "super discount");
}

}  // namespace
}  // namespace packettest
