#include "testkit/DemoSocialTalkReplies.h"

#include <string>
#include <vector>

#include "testkit/TestGateway.h"

namespace testkit {

namespace {

const std::string kMarker = "新社群聊天TAG]:";

rt::Json Line(const std::string& nickname, const std::string& message, int seq,
              const std::string& when, bool official = false) {
    return {{"nickname", nickname}, {"message", message},  {"chat_seq", seq},
            {"speak_dt", when},     {"is_offical", official}};
}

}  // namespace

void ScriptDemoSocialTalkReplies(TestGateway& gateway, const DemoSocialTalkWorld& world) {
    TestGateway::Reply before = gateway.ruleFor("GCT2GWY_ACTION_XYZ");
    gateway.onPacket("GCT2GWY_ACTION_XYZ", [before, world](const rt::Json& p) {
        if (p.value("xyz", "") != "MGA") return before ? before(p) : std::vector<std::string>{};
        const rt::Json inner = rt::Json::parse(p.value("action", ""), nullptr, false);
        const std::string proto = inner.is_object() ? inner.value("proto", "") : "";
        if (proto == "GCT2MGA_REQ_ENTER_CHANNEL_PL") {
            ++*world.enters;
            const std::string channel = inner.value("channel_name", "");
            const rt::Json history = rt::Json::array(
                {Line("Somchai", "สวัสดีทุกคน", 101, "2020-04-30 20:15:00"),
                 Line("Malee", kMarker + "貼圖7", 102, "2020-04-30 20:16:00"),
                 Line("Malee", "x" + kMarker + "跨日", 103, "2020-05-01 00:00:00"),
                 Line("系統", "ระบบจะปิดปรับปรุงเวลา 03:00", 104, "2020-05-01 09:00:00", true),
                 Line("Somchai", "ใครเล่นโป๊กเกอร์บ้าง", 105, "2020-05-01 09:05:00")});
            rt::Json live = Line("Malee", "ไปเล่นกันเลย!", 106, "2020-05-01 09:06:00");
            live["proto"] = "GWY2GCT_NTF_CHANNEL_SPEAK";
            live["channel_name"] = channel;
            return std::vector<std::string>{
                rt::Json{{"proto", "MGA2GCT_RSP_ENTER_CHANNEL_PL"},
                         {"result", 0},
                         {"channel_name", channel},
                         {"chat_history", history}}
                    .dump(),
                live.dump(),
                rt::Json{{"proto", "MGA2GCT_NTF_CHANNEL_PING_PL"}, {"channel_name", channel}}.dump()};
        }
        if (proto == "GCT2MGA_NTF_CHANNEL_PONG_PL") ++*world.pongs;
        if (proto == "GCT2MGA_REQ_CHATLIST_PL")
            return std::vector<std::string>{
                rt::Json{{"proto", "MGA2GCT_RSP_CHATLIST_PL"}, {"result", 0}, {"text", rt::Json::array()}}
                    .dump()};
        return std::vector<std::string>{};
    });
}

}  // namespace testkit
