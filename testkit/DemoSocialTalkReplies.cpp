/*
 * Plays the chat service, the chat echo, the community lists and the newbie guild through four
 * gateway rules. Each rule captures the one that stood before it, so this script has to run after
 * the rules it should fall back on. Three of them answer what they know first and pass on the
 * rest, while the newbie rule prefers the earlier one. Relayed chat requests are unwrapped from
 * the action text and told apart by their inner proto; one that matches nothing gets no packets.
 * The handlers copy the world, but its counters are shared pointers, so the caller sees them move.
 */
#include "testkit/DemoSocialTalkReplies.h"

#include <string>
#include <vector>

#include "testkit/DemoChatReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

namespace {

// Sets service messages apart from plain talk: a sticker's text follows the marker directly, while
// the day separator also has an "x" in front of it.
const std::string kMarker = "新社群聊天TAG]:";

rt::Json Line(const std::string& nickname, const std::string& message, int seq,
              const std::string& when, bool official = false) {
    return {{"nickname", nickname}, {"message", message},  {"chat_seq", seq},
            {"speak_dt", when},     {"is_offical", official}};
}

rt::Json Said(const std::string& text, const std::string& at, bool isMe, const std::string& name = "") {
    rt::Json m = {{"text", text}, {"created_dt", at}, {"isMe", isMe}};
    // The key is left out when no name is given, as in the talk with Malee; the guild's lines
    // carry one, because several people speak there.
    if (!name.empty()) m["name"] = name;
    return m;
}

// The MGA replies of the talk and guild pages.
std::vector<std::string> TalkReply(const std::string& proto, const std::string& nickname) {
    // The id is the one Malee has in the friend and guild lists below, so a conversation and a
    // list row mean the same person. Change them together.
    const rt::Json malee = {{"name", "Malee"},
                            {"hst_id_to", 2004},
                            {"pic", {{"pic_type", 0}, {"voice_no", "1005"}, {"facebook_id", ""}}}};
    if (proto == "GCT2MGA_REQ_CHATLIST_PL") {
        rt::Json rec = malee;
        // The chat list shows one line per conversation, and it repeats the last line of the
        // history below in text and time. Edit both together.
        rec["messages"] = rt::Json::array({Said("ไปเล่นไฮโลกัน", "2020-05-01T09:06:00.0", false)});
        return One({{"proto", "MGA2GCT_RSP_CHATLIST_PL"}, {"result", 0}, {"text", rt::Json::array({rec})}});
    }
    if (proto == "GCT2MGA_REQ_CHAT_HISTORY_PL") {
        rt::Json rec = malee;
        rec["messages"] = rt::Json::array({Said("สวัสดี", "2020-05-01T09:00:00.0", false),
                                           Said("หวัดดี Malee", "2020-05-01T09:01:00.0", true),
                                           Said(kMarker + "貼圖4", "2020-05-01T09:02:00.0", false),
                                           Said("ไปเล่นไฮโลกัน", "2020-05-01T09:06:00.0", false)});
        return One({{"proto", "MGA2GCT_RSP_CHAT_HISTORY_PL"}, {"result", 0}, {"text", rt::Json::array({rec})}});
    }
    if (proto == "GCT2MGA_REQ_GUILD_HISTORY_PL") {
        const rt::Json lines = rt::Json::array(
            {Said("ยินดีต้อนรับสมาชิกใหม่", "2020-05-01T08:00:00.0", false, "系統"),
             Said("คืนนี้ลงแข่งม้ากัน", "2020-05-01T08:10:00.0", false, "Somchai"),
             Said(kMarker + "貼圖9", "2020-05-01T08:11:00.0", false, "Malee")});
        // The single record holds nothing but messages, unlike the private talk, where the record
        // also describes the other person.
        return One({{"proto", "MGA2GCT_RSP_GUILD_HISTORY_PL"},
                    {"result", 0},
                    {"text", rt::Json::array({rt::Json{{"messages", lines}}})}});
    }
    (void)nickname;
    // An empty list sends nothing back. Pongs end here, as does any proto not handled above.
    return {};
}

rt::Json Member(int64_t id, const std::string& name, const std::string& post) {
    return {{"id", id}, {"name", name}, {"lv", 12}, {"coin", 250000}, {"game1", 1},
            {"post", post}, {"VoiceNo", 1005}};
}

// Builds the list for a known label and returns an empty vector for any other, which the rule
// below takes as the sign to ask the earlier rule. The friend and guild totals are literals and
// have to follow the number of rows.
std::vector<std::string> CommunityReply(const rt::Json& p) {
    const std::string label = p.value("label_type", "");
    if (label == "FRIEND")
        return One({{"proto", "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL"},
                    {"total", 2},
                    {"no", 1},
                    {"final", true},
                    {"friends", rt::Json::array({Member(2005, "Somchai", ""), Member(2004, "Malee", "")})}});
    if (label == "GUILD")
        return One({{"proto", "MCI2GCT_RSP_MOBILE_GUILD_LIST_PL"},
                    {"total", 3},
                    {"no", 1},
                    {"final", true},
                    {"member", rt::Json::array({Member(2005, "Somchai", "大元帥"), Member(2004, "Malee", "總管"),
                                                Member(2003, "Niran", "成員")})}});
    if (label == "RANK") {
        const rt::Json payload = rt::Json::parse(p.value("payload", "{}"), nullptr, false);
        // Unreadable payload text fails the object test, so the board falls back to 0 instead of a
        // field being read from a value that has none.
        const int board = payload.is_object() ? payload.value("sort_type", 0) : 0;
        const rt::Json players = rt::Json::array(
            {{{"id", 2005}, {"name", "Somchai"}, {"coin", 12500000}, {"level", "30"}, {"time", ""}},
             {{"id", 2004}, {"name", "Malee"}, {"coin", 8600000}, {"level", "25"}, {"time", ""}},
             {{"id", 2003}, {"name", "Niran"}, {"coin", 420000}, {"level", "9"}, {"time", ""}}});
        return One({{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"},
                    {"rank", board},
                    {"rank_payload", rt::Json{{"players", players}}.dump()}});
    }
    return {};
}

}  // namespace

void ScriptDemoSocialTalkReplies(TestGateway& gateway, const DemoSocialTalkWorld& world) {
    // Fetched before the new rule is registered, because the handler needs the rule it replaces.
    // It may be empty, hence the test before it is called.
    TestGateway::Reply before = gateway.ruleFor("GCT2GWY_ACTION_XYZ");
    gateway.onPacket("GCT2GWY_ACTION_XYZ", [before, world](const rt::Json& p) {
        if (p.value("xyz", "") != "MGA") return before ? before(p) : std::vector<std::string>{};
        // A missing or broken action leaves the proto empty, and the request then ends in
        // TalkReply with no answer.
        const rt::Json inner = rt::Json::parse(p.value("action", ""), nullptr, false);
        const std::string proto = inner.is_object() ? inner.value("proto", "") : "";
        if (proto == "GCT2MGA_REQ_ENTER_CHANNEL_PL") {
            ++*world.enters;
            const std::string channel = inner.value("channel_name", "");
            // The sequence numbers rise through the history, 101 to 105, and the live line goes on
            // with 106. The player's own lines start above 200, so they stay later than all of
            // these.
            const rt::Json history = rt::Json::array(
                {Line("Somchai", "สวัสดีทุกคน", 101, "2020-04-30 20:15:00"),
                 Line("Malee", kMarker + "貼圖7", 102, "2020-04-30 20:16:00"),
                 Line("Malee", "x" + kMarker + "跨日", 103, "2020-05-01 00:00:00"),
                 Line("系統", "ระบบจะปิดปรับปรุงเวลา 03:00", 104, "2020-05-01 09:00:00", true),
                 Line("Somchai", "ใครเล่นโป๊กเกอร์บ้าง", 105, "2020-05-01 09:05:00")});
            rt::Json live = Line("Malee", "ไปเล่นกันเลย!", 106, "2020-05-01 09:06:00");
            live["proto"] = "GWY2GCT_NTF_CHANNEL_SPEAK";
            live["channel_name"] = channel;
            // The order matters: the entry answer with its history comes first, then the live line
            // that follows on from it, then the ping.
            return std::vector<std::string>{
                rt::Json{{"proto", "MGA2GCT_RSP_ENTER_CHANNEL_PL"},
                         {"result", 0},
                         {"channel_name", channel},
                         {"chat_history", history}}
                    .dump(),
                live.dump(),
                rt::Json{{"proto", "MGA2GCT_NTF_CHANNEL_PING_PL"}, {"channel_name", channel}}.dump()};
        }
        // There is no return here: the count goes up and the request runs on to TalkReply, which
        // has nothing to send for it.
        if (proto == "GCT2MGA_NTF_CHANNEL_PONG_PL") ++*world.pongs;
        // A line said in a channel comes back to its sender as to every member there.
        if (proto == "GCT2MGA_NTF_CHANNEL_SPEAK_PL") {
            // The counter is raised before it is added, so the first line said gets 201 and the
            // second 202. The count outlives a single call and is shared by all copies of the
            // world.
            rt::Json live = Line(world.sNickname, inner.value("message", ""), 200 + ++*world.said,
                                 "2020-05-01 09:10:00");
            live["proto"] = "GWY2GCT_NTF_CHANNEL_SPEAK";
            live["channel_name"] = inner.value("channel_name", "");
            return One(live);
        }
        return TalkReply(proto, world.sNickname);
    });
    // The player's own chat lines come back as the gateway's notice, as from any member.
    TestGateway::Reply chat = gateway.ruleFor("GCT2GWY_NTF_CHAT");
    gateway.onPacket("GCT2GWY_NTF_CHAT", [chat, world](const rt::Json& p) {
        const std::string channel = p.value("channel", "");
        if (channel != "private" && channel != "guild") return chat ? chat(p) : std::vector<std::string>{};
        return One({{"proto", "GWY2GCT_NTF_CHAT"},
                    {"channel", channel},
                    {"from_nickname", world.sNickname},
                    {"channel_name", world.sNickname},
                    {"msg", p.value("msg", "")}});
    });
    TestGateway::Reply community = gateway.ruleFor("GCT2GWY_REQ_COMMUNITY_LIST");
    gateway.onPacket("GCT2GWY_REQ_COMMUNITY_LIST", [community](const rt::Json& p) {
        std::vector<std::string> out = CommunityReply(p);
        // An empty result means the label is unknown here; without an earlier rule that empty
        // result is the answer.
        if (out.empty() && community) return community(p);
        return out;
    });
    TestGateway::Reply newbie = gateway.ruleFor("GCT2GWY_REQ_ADD_NEWBIE_GUILD");
    gateway.onPacket("GCT2GWY_REQ_ADD_NEWBIE_GUILD", [newbie](const rt::Json& p) {
        // Here the earlier rule wins whenever there is one; the demo guild is only the fallback.
        if (newbie) return newbie(p);
        return One(DemoNewbieGuild());
    });
}

}  // namespace testkit
