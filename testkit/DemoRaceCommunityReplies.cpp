/*
 * Answers community lists, player profiles and invitation codes from one fixed set of six players.
 * ScriptDemoRaceCommunityReplies installs one gateway rule and two web handlers; the players list,
 * the rank boards and the profile answers all read DemoRaceZonePlayers, so a name or id changed
 * there changes in all three. Nothing is stored between requests.
 */
#include "testkit/DemoRaceCommunityReplies.h"

#include "runtime/io/Encoding.h"
#include "testkit/DemoLobbyProfile.h"

namespace testkit {

std::vector<DemoZonePlayer> DemoRaceZonePlayers() {
    return {{"Malee", "LEVEL 4", "ม้าเร็ว", 82000, 7001},  {"Somsak", "LEVEL 12", "", 1530000, 7002},
            {"Nok", "LEVEL 2", "สายฟ้า", 12000, 7003},     {"Preecha", "LEVEL 9", "ม้าเร็ว", 640000, 7004},
            {"Wanida", "LEVEL 12", "ดาว", 910000, 7005},   {"Anan", "LEVEL 6", "", 205000, 7006}};
}

std::string DemoInviteCodeReason(const std::string& sCode) {
    return "รหัสเชิญ " + sCode + " ได้รับแล้ว";
}

namespace {

// Twelve rows are made from six players by going round twice; the second round adds 100 to the id
// and "2" to the name, so row 6 is "Malee2" with id 7101. Coins fall by 350000 a row, from 5000000
// to 1150000. The rows are the same for every rank, which is only echoed, and they travel as JSON
// text inside the JSON answer.
rt::Json Board(int64_t iRank) {
    rt::Json players = rt::Json::array();
    const auto zone = DemoRaceZonePlayers();
    for (size_t i = 0; i < 12; ++i) {
        const DemoZonePlayer& p = zone[i % zone.size()];
        players.push_back({{"id", p.iHstID + 100 * int64_t(i / zone.size())},
                           {"name", p.sNickname + (i < zone.size() ? "" : "2")},
                           {"coin", 5000000 - 350000 * int64_t(i)},
                           {"score", 40 - int64_t(i)},
                           {"level", "LEVEL " + std::to_string(31 - i)},
                           {"time", "2026-12-" + std::to_string(28 - i % 7)}});
    }
    return {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"}, {"rank", iRank},
            {"rank_payload", rt::Json{{"players", players}}.dump()}};
}

}  // namespace

void ScriptDemoRaceCommunityReplies(TestGateway& gateway, DemoWeb& web) {
    // The earlier rule is fetched before onPacket installs the new one under the same name, and
    // the lambda keeps its own copy to pass other labels on.
    TestGateway::Reply before = gateway.ruleFor("GCT2GWY_REQ_COMMUNITY_LIST");
    gateway.onPacket("GCT2GWY_REQ_COMMUNITY_LIST", [before](const rt::Json& p) -> std::vector<std::string> {
        const std::string label = p.value("label_type", "");
        if (label == "PLAYERS") {
            rt::Json players = rt::Json::array();
            // Id 7004 is the one friend here; the profile handler below repeats that test, and the
            // two must agree.
            for (const DemoZonePlayer& z : DemoRaceZonePlayers())
                players.push_back({{"nickname", z.sNickname}, {"game_level", z.sLevel}, {"coin", z.iCoin},
                                   {"guild_name", z.sGuild}, {"hst_id", z.iHstID}, {"isFriend", z.iHstID == 7004}});
            return {rt::Json{{"proto", "ZON2GCT_RSP_PLAYERS_LIST_PL"}, {"players", players}}.dump()};
        }
        if (label == "RANK") {
            // The payload is JSON text within the packet. Parsing without exceptions gives a
            // non-object for broken text, and the board's rank is then 0.
            const rt::Json inner = rt::Json::parse(p.value("payload", "{}"), nullptr, false);
            const int64_t rank = inner.is_object() ? inner.value("sort_type", int64_t{0}) : 0;
            return {Board(rank).dump()};
        }
        return before ? before(p) : std::vector<std::string>{};
    });
    // The profile service as the lobby's, with the zone players' own names and coins.
    web.web().on(kDemoProfilePath, [](const LoggedRequest& req) {
        auto q = ReadProfileQuery(req.query);
        if (!q) return Reply::text(R"({"proto":"WEB2GCT_RSP_PLAYERINFO","verifiedMsg":"bad query"})");
        // The lobby's record is built first and then overwritten for a zone player, so any other
        // id keeps the lobby's answer.
        rt::Json record = DemoProfileRecord(q->iOwnID, q->iHstID, q->iMode, q->sWebGameType);
        for (const DemoZonePlayer& z : DemoRaceZonePlayers()) {
            if (z.iHstID != q->iHstID) continue;
            record["name"] = z.sNickname;
            record["coin"] = z.iCoin;
            record["guild_name"] = z.sGuild;
            record["is_friend"] = z.iHstID == 7004;
        }
        Reply r = Reply::text(record.dump());
        r.contentType = "application/json; charset=utf-8";
        return r;
    });
    web.web().on(kDemoInviteCodePath, DemoRaceInviteCodeReply);
}

std::string DemoInviteCodeOf(const LoggedRequest& req) {
    // The code is the second field of the signed query.
    std::string code;
    const std::string& q = req.query;
    if (q.rfind("data=", 0) == 0) {
        // The Base64 part lies between "data=" and the first '|'. Without a '|' the part is empty
        // and so is the code.
        const std::string part = q.substr(5, q.find('|') == std::string::npos ? 0 : q.find('|') - 5);
        if (auto bytes = rt::base64Decode(part)) {
            const std::string info(bytes->begin(), bytes->end());
            const size_t at = info.find("hstID2=");
            // In "a=5&hstID2=88&b=1" the key is at 4 and the next '&' at 13, so 13 - 4 - 7 = 2
            // characters are taken, "88". When no '&' follows, the length is huge and substr stops
            // at the end of the text.
            if (at != std::string::npos) code = info.substr(at + 7, info.find('&', at) - at - 7);
        }
    }
    return code;
}

// Every code gets the same kind of answer with the code written into its reason; a query that
// yields no code gets it with an empty one.
Reply DemoRaceInviteCodeReply(const LoggedRequest& req) {
    const std::string code = DemoInviteCodeOf(req);
    Reply r = Reply::text(
        rt::Json{{"proto", "WEB2GCT_RSP_INVITE_CODE"}, {"reason", DemoInviteCodeReason(code)}}.dump());
    r.contentType = "application/json; charset=utf-8";
    return r;
}

}  // namespace testkit
