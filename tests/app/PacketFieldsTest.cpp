/*
 * Sends damaged packets from a scripted gateway through the core's receive path to the real
 * handlers, and checks whether the handler carries on, drops the packet or stops the session. One
 * table drives one shared session. For each row the loop clears the logs and resets the player
 * values the checks read, delivers the packet, tests the pause flag, message boxes and debug lines
 * that belong to the outcome, and then runs the row's own check on the handler's effects. Those
 * effects are read from shell fields, from the recording doubles' log and from requests arriving
 * at the gateway.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PacketSession.h"

namespace packettest {
namespace {

using rt::Json;

class PacketFields : public PacketSession {
protected:
    // The debug lines that name the packet and the field.
    size_t LinesNaming(const std::string& context, const std::string& key,
                       const std::string& also = {}) {
        // Counts lines, not occurrences. With `also` left empty the second search matches at
        // position 0 of any line, so it filters nothing.
        size_t n = 0;
        // The closing quote keeps "jackpot_eqp" from matching a line about "jackpot_eqp_tiny", and
        // the colon right after the context keeps a packet's own fields apart from those of a
        // record inside it.
        const std::string what = context + ": field \"" + key + "\"";
        for (const auto& line : shell().lines)
            n += line.find(what) != std::string::npos && line.find(also) != std::string::npos;
        return n;
    }
};

// What must follow a packet with one field removed or of the wrong kind.
enum class Then {
    GoesOn,   // the field reads as its empty value, one line names packet and field
    Dropped,  // a missing selecting id: nothing is acted on, one line says the packet is dropped
    Stops,    // a result text that cannot be decoded: the core's packet-error stop
};

struct Row {
    const char* what;
    Json packet;
    const char* key;  // the field the line must name
    // Starts with a space when not empty, because it is appended directly to the packet name:
    // "GWY2GCT_REQ_RECEIVE_COIN" and " payload" form the context the debug line must carry.
    const char* in;   // the record inside the packet that holds it ("" the packet itself)
    Then then;
    // Runs after the checks common to the outcome, and may be null when those are enough.
    std::function<void()> check;  // what the handler did (or did not do)
};

TEST_F(PacketFields, AMissingOrMistypedFieldFollowsTheOneRule) {
    // The jackpot of 6000000000 exceeds 32 bits, so the first row also shows that the amount is
    // not cut short.
    const Json login2 = {{"proto", "DBA2GCT_RSP_LOGIN_PART_2_PL"},
                         {"guild_id", 15},
                         {"guild_name", "Tigers"},
                         {"guild_power_type", 1},
                         {"planted_time", -1},
                         {"tab_twinkling_type", 6},
                         {"jackpot_eqp", 6000000000LL}};  // no "jackpot_eqp_tiny"
    Json login2Mistyped = login2;
    // The tiny jackpot is filled in here so that the guild id is the only bad field, and 300 must
    // arrive intact beside it.
    login2Mistyped["jackpot_eqp_tiny"] = 300;
    login2Mistyped["guild_id"] = "Tigers";
    const std::vector<Row> rows = {
        {"second login part without its tiny jackpot", login2, "jackpot_eqp_tiny", "", Then::GoesOn,
         [&] {
             EXPECT_EQ(shell().g_mZoneParam->iEQNBonus, 6000000000LL);
             EXPECT_EQ(shell().g_mZoneParam->iEQNBonus_tiny, 0);
             EXPECT_EQ(shell().g_mPlayerParam->sGuildName, "Tigers");
             EXPECT_EQ(log.Count("lobby.ezNotifyUIAction"), 1u);
             // The follow-up request must still go out: an absent amount may not break off the
             // login sequence.
             EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO"));
         }},
        {"second login part with a guild id of the wrong kind", login2Mistyped, "guild_id", "",
         Then::GoesOn,
         [&] {
             EXPECT_EQ(shell().g_mPlayerParam->iGuildID, 0);
             EXPECT_EQ(shell().g_mZoneParam->iEQNBonus_tiny, 300);
             // The unreadable guild id counts as 0, no guild, so the chat button is updated with
             // false rather than left alone.
             EXPECT_FALSE(log.Last("bar.UpdateGuildChatBtn")->at(0).toBool());
         }},
        {"finished transfer without its balance",
         {{"proto", "BNK2GCT_NTF_TRANSFER_COMPLETE_PL"}, {"result", ResultText(0)}},
         "coin_balance", "", Then::GoesOn,
         [&] {
             // No balance is made up: the player's stays, the line is still shown.
             EXPECT_EQ(shell().g_mPlayerParam->iPlayCoin, 9000000000LL);
             // The packet carries no amount. The 950 is g_iRealCoin as set by the loop, put into
             // the "received %s coins" text from SetUp.
             EXPECT_EQ(log.Last("shell.SetRealTimeMsg")->at(0).toString(), "received 950 coins");
         }},
        {"lottery amount without its amount", {{"proto", "DBA2GCT_RSP_LUCKY_DRAW_AMOUNT_PL"}},
         "amount", "", Then::GoesOn,
         [&] {
             EXPECT_EQ(log.Last("lobby.ShowGetLotNum")->at(0).toInt(), 0);
             EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO"));
         }},
        {"loudhailer line whose text is an object",
         {{"proto", "GWY2GCT_NTF_LOUDHAILER"}, {"hst_nickname", "Bo"}, {"msg", Json::object()}},
         "msg", "", Then::GoesOn,
         [&] {
             auto shown = log.Last("social.showMsg");
             // Guards the reads below, as Last returns an empty optional when no call was
             // recorded. It leaves only this lambda.
             ASSERT_TRUE(shown);
             EXPECT_EQ(shown->at(1).toString(), "Bo");
             // An object where text is expected reads as empty text, while the nickname beside it
             // is kept.
             EXPECT_EQ(shown->at(2).toString(), "");
         }},
        {"incoming transfer whose payload has no amount",
         {{"proto", "GWY2GCT_REQ_RECEIVE_COIN"},
          {"seq", "s9"},
          {"payload", Json{{"hst_nickname_sender", "Bo"},
                           {"coin_received", 950},
                           {"is_send_to_member", false}}
                          .dump()}},
         "coin_transfer", " payload", Then::GoesOn,
         [&] {
             // Its own rule: a transfer that cannot be worded is not asked at all.
             EXPECT_EQ(log.Count("banner.AddRealTimerRecoveCoinMsg"), 0u);
             // The sequence is a field of the packet itself, not of the payload, and is stored
             // even though no question is asked.
             EXPECT_EQ(shell().g_sBankSeqCheck, "s9");
         }},
        {"invitation without its inviter",
         {{"proto", "GWY2GCT_REQ_BE_ADDED_FRIEND"},
          {"master_nickname", "Bo"},
          {"key_time", 1},
          {"req_type", "friend"}},
         "hst_id_master", "", Then::Dropped,
         [&] { EXPECT_EQ(log.Count("shell.AskAddFriend"), 0u); }},
        {"activity notice without its activity",
         {{"proto", "DBA2GCT_NTF_ACTIVITY_PL"}, {"msg", Json{{"title", "x"}}.dump()}},
         "activity_id", " msg", Then::Dropped,
         [&] { EXPECT_EQ(log.Count("lobby.ActivityGetLot"), 0u); }},
        {"zone loss without its zone", {{"proto", "GWY2GCT_NTF_ZON_DISCONNECTED"}}, "zone_id", "",
         Then::Dropped,
         [&] { EXPECT_EQ(log.Count("lobby.ResetSelectZone"), 0u); }},
        {"red envelope without its term",
         {{"proto", "DBA2GCT_NTF_RED_ENVELOPE_PL"}, {"msg", "grab!"}}, "term", "", Then::Dropped,
         [&] {
             EXPECT_EQ(log.Count("banner.AddRealTimerRedEnvelopMsg"), 0u);
         }},
        {"newbie guild reply without its guild",
         {{"proto", "DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL"}, {"msg", "joined"}}, "guild_id", "",
         Then::Dropped,
         [&] {
             // The same field name follows another rule in the login packet: there a bad guild id
             // reads as 0 and the button is updated, while here the id selects what the reply is
             // about, so nothing may change.
             EXPECT_EQ(shell().g_mPlayerParam->iGuildID, 0);
             EXPECT_EQ(log.Count("bar.UpdateGuildChatBtn"), 0u);
         }},
        // Last: the stop closes the session.
        {"ban notice whose result text is not JSON",
         {{"proto", "GWY2GCT_NTF_YOU_ARE_BANNED"}, {"result", "{not json"}}, "result", "",
         Then::Stops, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared before delivery, so the exact counts below belong to this row alone.
        log.Clear();
        shell().lines.clear();
        shell().boxes.clear();
        // A balance that is neither zero nor within 32 bits, so a handler that overwrote it with
        // an empty value or narrowed it would show.
        shell().g_mPlayerParam->iPlayCoin = 9000000000LL;
        shell().g_mPlayerParam->iGuildID = 0;
        shell().g_iRealCoin = 950;
        SetWork("LobbyUI");
        // Returns after the hook has handled the packet, and handlers are called directly from the
        // hook, so their effects can be read at once.
        Deliver(row.packet);
        const std::string context = row.packet["proto"].get<std::string>() + row.in;
        switch (row.then) {
            case Then::GoesOn:
                EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
                EXPECT_TRUE(shell().boxes.empty());
                // Exactly one line: silence fails, and so does reporting the same field twice.
                EXPECT_EQ(LinesNaming(context, row.key), 1u);
                break;
            case Then::Dropped:
                EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
                EXPECT_TRUE(shell().boxes.empty());
                // The word "dropped" must stand in the same line that names the packet and field.
                EXPECT_EQ(LinesNaming(context, row.key, "dropped"), 1u);
                break;
            case Then::Stops:
                EXPECT_TRUE(root->bc_g_mGCTParam->bPausePktRun);
                // Asserted because back() on an empty list is undefined.
                ASSERT_FALSE(shell().boxes.empty());
                EXPECT_EQ(shell().boxes.back().sType, "Release");
                EXPECT_GE(LinesNaming(context, row.key), 1u);
                break;
        }
        // Calling an empty std::function would throw, and the last row has none.
        if (row.check) row.check();
    }
}

}  // namespace
}  // namespace packettest
