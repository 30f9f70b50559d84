/*
 * Calls the window's senders one by one and compares what the gateway receives with the expected
 * packets. Packets leave in two forms: some go to the gateway directly, others are relayed as JSON
 * text in the "action" field of an envelope, and Sent() finds the relayed ones by their inner
 * "proto". Each check clears the sent list, calls the sender and waits for the expected number of
 * packets before reading, because they arrive over the connection and not within the call. Fields
 * such as g_NowChannelName and g_selectHstID supply values that the senders do not take as
 * arguments.
 */
#include "SocialTalkFixture.h"
#include "modules/socialtalk/ChatTextTags.h"

namespace talktest {
namespace {

using Talk = modules::socialtalk::LbSocialTalkUI;
using Packets = SocialTalkFixture;

// The last packet the gateway read, as sent.
rt::Json LastSent(SocialTalkFixture& f) {
    const auto all = f.AllSent();
    // A null value stands for nothing sent, so that back() is not called on an empty list.
    return all.empty() ? rt::Json() : all.back();
}

// Each builder's packet, field for field. A relayed request is checked as the envelope and then
// its "action" decoded again.
TEST_F(Packets, EveryBuilderSendsItsPacketFieldForField) {
    auto m = Opened();
    // The senders below read part of their packet from these fields. The delete takes its
    // "created_dt" from g_created_dt, and the speak and report packets take their channel from
    // g_NowChannelName, so the expected values repeat what is set here.
    m->g_iHstID = 42;
    m->g_created_dt = "2026-12-28T10:00:00.000";
    m->g_selectHstID = 77;
    m->g_NowChannelName = "mahjong";
    // Exactly one of the two packets is set in each case. A null direct packet sends the check
    // down the envelope branch, so a case with both null would compare the inner packet with null.
    struct Case {
        const char* name;
        std::function<void(Talk&)> send;
        rt::Json relayed;  // the inner packet, or null
        rt::Json direct;   // the gateway packet, or null
    };
    // The payload is a string inside the packet and is compared as text. Building the expected
    // text with the same dump() keeps key order and spacing equal on both sides.
    auto payload = [](const rt::Json& j) { return j.dump(); };
    const Case cases[] = {
        {"conversation list", [](Talk& x) { x.callNeedHistory("ALL_PERSON"); },
         {{"proto", "GCT2MGA_REQ_CHATLIST_PL"}, {"timeoffset", 480}}, nullptr},
        {"one-to-one history", [](Talk& x) { x.callNeedHistory("PERSON", 99); },
         {{"proto", "GCT2MGA_REQ_CHAT_HISTORY_PL"}, {"hst_id_to", 99}, {"timeoffset", 480}}, nullptr},
        {"guild history", [](Talk& x) { x.callNeedHistory("GUILD"); },
         {{"proto", "GCT2MGA_REQ_GUILD_HISTORY_PL"}, {"timeoffset", 480}}, nullptr},
        {"delete", [](Talk& x) { x.callNeedHistory("REMOVE", 42); },
         {{"proto", "GCT2MGA_NTF_DELETE_CHAT_HISTORY_PL"},
          {"hst_id_to", 42},
          {"created_dt", "2026-12-28T10:00:00.000"},
          {"timeoffset", 480}},
         nullptr},
        {"read time", [](Talk& x) { x.GCT2MGA_NTF_CHAT_READTIME_PL(42); },
         {{"proto", "GCT2MGA_NTF_CHAT_READTIME_PL"}, {"hst_id_to", 42}}, nullptr},
        {"enter", [](Talk& x) { x.callMgaChannel("mahjong", false); },
         {{"proto", "GCT2MGA_REQ_ENTER_CHANNEL_PL"}, {"channel_name", "mahjong"}}, nullptr},
        {"speak", [](Talk& x) { x.send_GCT2MGA_NTF_CHANNEL_SPEAK_PL("hello"); },
         {{"proto", "GCT2MGA_NTF_CHANNEL_SPEAK_PL"}, {"channel_name", "mahjong"}, {"message", "hello"}},
         nullptr},
        {"pong", [](Talk& x) { x.GCT2MGA_NTF_CHANNEL_PONG_PL("mahjong"); },
         {{"proto", "GCT2MGA_NTF_CHANNEL_PONG_PL"}, {"channel_name", "mahjong"}}, nullptr},
        {"report", [](Talk& x) { x.sendReport("88"); },
         {{"proto", "GCT2MGA_REQ_CHANNEL_REPORT_PL"}, {"channel_name", "mahjong"}, {"chat_seq", "88"}},
         nullptr},
        {"guild line", [](Talk& x) { x.send_GCT2GWY_NTF_CHAT_Guild("hi all"); }, nullptr,
         {{"proto", "GCT2GWY_NTF_CHAT"},
          {"channel", "guild"},
          {"channel_name", kMyName},
          {"to_nickname", "NA"},
          {"msg", "hi all"}}},
        {"friend list", [](Talk& x) { x.Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("FRIEND", -1); },
         nullptr,
         {{"proto", "GCT2GWY_REQ_COMMUNITY_LIST"},
          {"label_type", "FRIEND"},
          {"payload", payload({{"proto", "GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL"}, {"sort_type", -1}})}}},
        {"rank", [](Talk& x) { x.Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("RANK", 12); }, nullptr,
         {{"proto", "GCT2GWY_REQ_COMMUNITY_LIST"},
          {"label_type", "RANK"},
          {"payload", payload({{"proto", "GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL"}, {"sort_type", 12}})}}},
        {"player lookup",
         [](Talk& x) { x.Pkt_GCT2GWY_REQ_COMMUNITY_LIST_PLAYER_INFO("PLAYER_INFO", {"abc"}); },
         nullptr,
         {{"proto", "GCT2GWY_REQ_COMMUNITY_LIST"}, {"label_type", "PLAYER_INFO"}, {"payload", R"(["abc"])"}}},
        {"guild sequence", [](Talk& x) { x.Pkt_GCT2DBA_REQ_GUILD_SEQ_PL(); }, nullptr,
         {{"proto", "GCT2GWY_REQ_GAME2_DBAINFO"}, {"payload", R"({"proto":"GCT2DBA_REQ_GUILD_SEQ_PL"})"}}},
        {"id lookup", [](Talk& x) { x.Pkt_GCT2DBA_REQ_HST_ID_PL("abc"); }, nullptr,
         {{"proto", "GCT2GWY_REQ_GAME2_DBAINFO"},
          {"payload", payload({{"proto", "GCT2DBA_REQ_HST_ID_PL"}, {"nickname", "abc"}})}}},
        {"friend invitation", [](Talk& x) { x.sendInvFriend(42); }, nullptr,
         {{"proto", "GCT2GWY_NTF_INVITE"}, {"inviter_id", kMe}, {"invitee_id", 42}, {"type", "friend"}}},
        {"guild invitation answer", [](Talk& x) { x.sendInvYesNO("guild", 42, false); }, nullptr,
         {{"proto", "GCT2GWY_RSP_INVITE"},
          {"inviter_id", 42},
          {"invitee_id", kMe},
          {"type", "guild"},
          {"accept", false}}},
        {"friend invitation answer", [](Talk& x) { x.sendInvYesNO("friend", 42, true); }, nullptr,
         {{"proto", "GCT2GWY_RSP_INVITE"},
          {"inviter_id", 42},
          {"invitee_id", kMe},
          {"type", "friend"},
          {"accept", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetSent();
        c.send(*m);
        WaitSent(1);
        const rt::Json sent = LastSent(*this);
        if (c.direct.is_null()) {
            ASSERT_EQ(sent.value("proto", ""), "GCT2GWY_ACTION_XYZ");
            // The size is checked as well as the fields, so an extra field in the envelope fails
            // the test.
            EXPECT_EQ(sent.size(), 4u);
            EXPECT_EQ(sent["xyz"], "MGA");
            EXPECT_EQ(sent["server_id"], -1);
            ASSERT_TRUE(sent["action"].is_string()) << "the inner packet travels as JSON text";
            // Decoding before comparing makes the order of the keys in the text irrelevant, unlike
            // the payload of a direct packet.
            EXPECT_EQ(rt::Json::parse(sent["action"].get<std::string>()), c.relayed);
        } else {
            EXPECT_EQ(sent, c.direct);
        }
    }
}

TEST_F(Packets, APrivateLineIsFollowedByTheReadTimeOfTheLastPartner) {
    auto m = Opened();
    // The read time goes to this id and not to one looked up from the name "pal", so g_selectHstID
    // has to match the conversation on screen when a line is sent.
    m->g_selectHstID = 77;
    ForgetSent();
    m->send_GCT2GWY_NTF_CHAT("pal", "yo");
    WaitSent(2);
    const auto all = AllSent();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], (rt::Json{{"proto", "GCT2GWY_NTF_CHAT"},
                                {"channel", "private"},
                                {"channel_name", ""},
                                {"to_nickname", "pal"},
                                {"msg", "yo"}}));
    EXPECT_EQ(Sent("GCT2MGA_NTF_CHAT_READTIME_PL").at(0)["hst_id_to"], 77);
}

TEST_F(Packets, AMarkIsFollowedByEnteringTheChannelAgainAndOnlyTheDeleteGoesWithoutSpinner) {
    auto m = Opened();
    // The opening leaves the spinner up while it waits for the channel. It has to be down before
    // the delete, or the check after it would see the opening's spinner.
    DeliverOne({{"proto", "SOMETHING_ELSE"}});
    ForgetSent();
    m->callNeedHistory("REMOVE", 42);
    EXPECT_FALSE(Part("mcLoading")->visible());
    m->sendMark("88");
    EXPECT_TRUE(Part("mcLoading")->visible());
    // The three are the deletion of the conversation, the deletion of the channel line and the new
    // entry into the channel.
    WaitSent(3);
    const auto del = Sent("GCT2MGA_NTF_CHANNEL_DELETE_PL");
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0], (rt::Json{{"proto", "GCT2MGA_NTF_CHANNEL_DELETE_PL"},
                                {"channel_name", "mahjong"},
                                {"chat_seq", "88"}}));
    EXPECT_EQ(Sent("GCT2MGA_REQ_ENTER_CHANNEL_PL").size(), 1u);
}

// What the senders put on the wire: 50 text units at most, a surrogate pair never split, and a
// marker the player typed taken out while the client's own sticker keeps its tag.
TEST_F(Packets, SentTextsAreCutToFiftyUnitsAndLoseTypedMarkers) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // one character, two units
    const std::string marker(modules::socialtalk::ChatTextTags::kMarker);
    struct Case {
        const char* name;
        std::string text, sent;
    };
    // The emoji counts as two units. After 49 letters it would end at unit 51, so it is dropped
    // whole and 49 units are left; after 48 it ends exactly at 50 and stays, and the "b" behind it
    // goes. A typed marker is removed alone, so the words after it remain as plain text.
    const Case cases[] = {
        {"50", std::string(50, 'a'), std::string(50, 'a')},
        {"51", std::string(51, 'a'), std::string(50, 'a')},
        {"a pair at 49/50", std::string(49, 'a') + emoji, std::string(49, 'a')},
        {"a pair at 48/49", std::string(48, 'a') + emoji + "b", std::string(48, 'a') + emoji},
        {"a typed marker", "hi" + marker + "好友邀請", "hi好友邀請"},
    };
    auto m = Opened();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cut is checked on its own first, then through both senders, the relayed channel line
        // and the direct guild line, since each has to apply it.
        EXPECT_EQ(Talk::OutgoingText(c.text), c.sent);
        ForgetSent();
        m->send_GCT2MGA_NTF_CHANNEL_SPEAK_PL(c.text);
        m->send_GCT2GWY_NTF_CHAT_Guild(c.text);
        WaitSent(2);
        EXPECT_EQ(Sent("GCT2MGA_NTF_CHANNEL_SPEAK_PL").at(0)["message"], c.sent);
        EXPECT_EQ(Sent("GCT2GWY_NTF_CHAT").at(0)["msg"], c.sent);
    }
    ForgetSent();
    // The sticker takes the channel's path but must keep its marker: without it the receiver would
    // get the plain words and could not tell them from typed text.
    m->SendSticker(7);
    WaitSent(1);
    EXPECT_EQ(Sent("GCT2MGA_NTF_CHANNEL_SPEAK_PL").at(0)["message"], marker + "貼圖7");
}

TEST_F(Packets, OnlyTheLeadingGuildPostsSendGuildInvitations) {
    auto m = Opened();
    for (const char* post : {"士兵", "", "大元帥", "將軍", "總管"}) {
        SCOPED_TRACE(post);
        m->g_Guild_Member_Title = post;
        ForgetSent();
        m->sendInvGuild(42);
        // An ordinary member and a player with no title may not invite; the other three posts may.
        // The title is compared as text, so the server's spelling of a post decides.
        const bool bMay = std::string(post).size() > 0 && std::string(post) != "士兵";
        // Waiting makes sense only where a packet is expected; for the other posts the count is
        // checked at once.
        if (bMay) WaitSent(1);
        const auto sent = Sent("GCT2GWY_NTF_INVITE");
        ASSERT_EQ(sent.size(), bMay ? 1u : 0u);
        if (bMay) {
            EXPECT_EQ(sent[0]["type"], "guild");
        }
    }
}

}  // namespace
}  // namespace talktest
