/*
 * Answers guild history requests and builds four ready packets for the chat screens. The history
 * rule looks only at the request's begin_index and keeps no state, so asking for a page again
 * gives the same lines. The builders return plain objects with fixed content and send nothing
 * themselves.
 */
#include "testkit/DemoChatReplies.h"

#include <vector>

namespace testkit {

namespace {

rt::Json Entry(const std::string& nickname, const std::string& time, const std::string& msg) {
    return rt::Json{{"nickname", nickname}, {"time", time}, {"msg", msg}};
}

}  // namespace

void ScriptDemoChatReplies(TestGateway& gateway) {
    gateway.onPacket("GCT2GWY_REQ_GUILD_LINE", [](const rt::Json& p) {
        // A request without begin_index reads as -1 and gets the older page, as does every index
        // but 0.
        const bool newest = p.value("begin_index", -1) == 0;
        // Entries come newest first; each is JSON text, as the chat service writes them.
        rt::Json logs = rt::Json::array();
        if (newest) {
            logs.push_back(Entry("Somchai", "2026-12-28 20:15:42", "Good luck tonight [<3]").dump());
            logs.push_back(Entry("Malee", "2026-12-28 20:14:07", "Who joins the dice table?").dump());
            // With no nickname and no time this is the date line; it is pushed last because,
            // newest first, the day's heading is its oldest entry.
            logs.push_back(Entry("", "", "2026-12-28").dump());
        } else {
            logs.push_back(Entry("Malee", "2026-12-27 09:01:30", "Morning, guild!").dump());
        }
        // Index 20 and a date point on to the older page; that one answers 0 and an empty date, so
        // the paging stops.
        return std::vector<std::string>{rt::Json{{"proto", "GCL2GCT_RSP_GUILD_LINE_PL"},
                                                 {"current_index", newest ? 20 : 0},
                                                 {"current_date", newest ? "2026-12-27" : ""},
                                                 {"chat_logs", logs}}
                                            .dump()};
    });
}

rt::Json DemoFriendInvitation() {
    return {{"proto", "GWY2GCT_REQ_BE_ADDED_FRIEND"}, {"hst_id_master", 5001},
            {"master_nickname", "Somchai"},          {"key_time", 1766900000},
            {"req_type", "friend"}};
}

rt::Json DemoBulletin() {
    return {{"proto", "GWY2GCT_NTF_BULLETIN"},
            {"msg", "Weekend jackpot: every table pays double tonight!"}};
}

rt::Json DemoNewbieGuild() {
    return {{"proto", "DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL"}, {"guild_id", kDemoGuildID}, {"msg", ""}};
}

rt::Json DemoGuildMission() {
    return {{"proto", "GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT"},
            {"gameType", "GLDMISSION"},
            {"msg", "Guild mission: win 10 dice rounds together"},
            {"ccu", "{}"}};
}

}  // namespace testkit
