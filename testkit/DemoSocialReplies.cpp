/*
 * Gives the demo's social window its fixed answers: two gateway rules for community lists and the
 * gift-pool request, and web routes for the invitation code and the avatar pictures. A gateway
 * rule picks out the requests it knows by a label or an inner proto and hands the rest to the rule
 * that RuleBefore found when it was installed. The script therefore has to run after the rules it
 * falls back on. The replies keep no state, so equal requests get equal answers.
 */
#include "testkit/DemoSocialReplies.h"

#include <optional>
#include <vector>

#include "runtime/io/Encoding.h"

namespace testkit {

namespace {

using Replies = std::vector<std::string>;

// The payload travels as JSON text inside the packet. Parsing runs with exceptions off, so broken
// text fails the object test and becomes an empty object, and callers can read their fields with
// defaults.
rt::Json Payload(const rt::Json& p) {
    const rt::Json j = rt::Json::parse(p.value("payload", "{}"), nullptr, false);
    return j.is_object() ? j : rt::Json::object();
}

rt::Json Friend(int64_t id, const std::string& name, int64_t coin, int32_t lv, int64_t minutes,
                int32_t status, const std::string& avatar) {
    return {{"id", id},         {"name", name},     {"coin", coin},          {"lv", lv},
            {"time", minutes},  {"game1", status},  {"facebook_id", ""},     {"VoiceNo", avatar},
            {"pic_type", 0}};
}

rt::Json FriendList() {
    const rt::Json friends = {
        Friend(kDemoSocialFriend, "Player2002", 1250000, 12, 35, 11, "1005"),
        Friend(kDemoSocialNextFriend, "Player2003", 84000, 7, 180, 12, "1012"),
        Friend(2004, "Malee", 560000, 9, 4320, 1, ""),
        Friend(2005, "Somchai", 9900, 3, -1, 1, ""),
    };
    // The total is taken from the rows, so a friend added above is counted without a second edit.
    return {{"proto", "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL"},
            {"total", friends.size()},
            {"friend_max", 200},
            {"no", 1},
            {"final", true},
            {"friends", friends}};
}

rt::Json RankRows(int64_t board) {
    rt::Json players = rt::Json::array();
    const char* names[] = {"Somchai", "Player2002", "Malee", "Niran", "Kanya"};
    // The bound has to match the names array. Coins, score and level fall with i: row 0 has
    // 9000000, 50 and "40", row 4 has 4000000, 22 and "28".
    for (int i = 0; i < 5; ++i)
        players.push_back({{"id", 3001 + i},
                           {"name", names[i]},
                           {"coin", 9000000 - i * 1250000},
                           {"score", 50 - i * 7},
                           {"level", std::to_string(40 - i * 3)},
                           {"time", "2026-12-2" + std::to_string(8 - i) + " 21:00"}});
    // The rows are dumped to text, so the reader has to parse rank_payload a second time.
    return {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"},
            {"rank", board},
            {"rank_payload", rt::Json{{"players", players}}.dump()}};
}

// The value of one parameter of a raw query, decoded; empty when absent.
std::string Param(const std::string& query, const std::string& key) {
    const std::string at = key + "=";
    // The start is the query's beginning or just past an '&', so a key that merely ends another
    // key does not match. In "a=1&nickname1=Bob" the second pass has from 4 and end 17, and takes
    // 3 characters from 14: "Bob".
    for (size_t from = 0; from < query.size();) {
        size_t end = query.find('&', from);
        if (end == std::string::npos) end = query.size();
        if (query.compare(from, at.size(), at) == 0)
            return rt::decodeURIComponent(query.substr(from + at.size(), end - from - at.size()))
                .value_or("");
        from = end + 1;
    }
    return {};
}

}  // namespace

void ScriptDemoSocialReplies(TestGateway& gateway) {
    const TestGateway::Reply lists = RuleBefore(gateway, "GCT2GWY_REQ_COMMUNITY_LIST");
    gateway.onPacket("GCT2GWY_REQ_COMMUNITY_LIST", [lists](const rt::Json& p) {
        const std::string label = p.value("label_type", "");
        if (label == "FRIEND") return One(FriendList());
        // A missing sort_type gives board 0; the rows are the same for every board.
        if (label == "RANK") return One(RankRows(Payload(p).value("sort_type", 0)));
        return lists(p);
    });
    const TestGateway::Reply dba = RuleBefore(gateway, "GCT2GWY_REQ_GAME2_DBAINFO");
    gateway.onPacket("GCT2GWY_REQ_GAME2_DBAINFO", [dba](const rt::Json& p) {
        // The proto tested is the one inside the payload, and the answer carries that same name.
        if (Payload(p).value("proto", "") != "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL") return dba(p);
        return One({{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"},
                    {"pool", 40},
                    {"line", 100},
                    {"msg", "เพื่อนส่งของขวัญแล้ว 40 จาก 100 ชิ้น"},
                    {"status", "disable"}});
    });
}

void InstallDemoSocialWeb(DemoWeb& web, const std::string& pictureFolder) {
    web.web().on(kDemoInviteCodePath, [](const LoggedRequest& req) {
        if (DemoInviteCodeOf(req) != kDemoSocialInviteCode) return DemoRaceInviteCodeReply(req);
        const std::string nickname = Param(req.query, "nickname1");
        const rt::Json reply = {{"proto", "WEB2GCT_RSP_INVITE_CODE"},
                                {"reason", "รับรหัสเชิญแล้ว ขอบคุณ " + nickname}};
        return Reply::text(reply.dump());
    });
    // The built-in avatars the demo's players have: friends, table seats, the own profile's. The
    // operator keeps them in one folder that both its patch and its web host serve: the friend
    // rows and table seats ask the patch host, the profiles and the talk overlay the web host.
    for (const char* picture :
         {"avt_2.jpg", "avt_3.jpg", "avt_5.jpg", "avt_11.jpg", "avt_12.jpg", "avt_13.jpg"}) {
        const std::string path = std::string(kDemoAvatarFolder) + picture;
        web.ServePatchFile(path, pictureFolder + "/" + picture, "image/jpeg");
        web.ServeWebFile(path, pictureFolder + "/" + picture, "image/jpeg");
    }
}

}  // namespace testkit
