/*
 * Answers the check-in, mission and chest pages and the wheel's packets from one small shared
 * state. The handlers hold that state by shared pointer, so it lives on after the install call
 * returns, and each locks its mutex before reading or changing it. Helper functions build the JSON
 * bodies from plain values and take no lock themselves. Progress only moves forward: a check-in, a
 * chest claim or a spin is not undone until a new install makes a fresh state.
 */
#include "testkit/DemoLobbyRewards.h"

#include <memory>
#include <mutex>

namespace testkit {

namespace {

struct RewardWorld {
    // Held by a handler from its first look at the state until its reply is built, so that a test
    // and the change that follows it count as one step.
    std::mutex mutex;
    bool bSignedToday = false;
    int32_t iSignedDays = 2;
    int32_t iSpinsLeft = 3;
    bool bChest5 = false;
};

// Day n's prize is 1000 * n coins, given both as a number and as text: day 3 has prizeAmount 3000
// and prizeMsg "3000". The prize list is the same whatever the arguments are.
rt::Json SignInReply(bool bToday, int32_t iDays) {
    rt::Json prizes = rt::Json::array();
    for (int day = 1; day <= 7; ++day) {
        const int64_t amount = 1000LL * day;
        prizes.push_back({{"prizeMsg", std::to_string(amount)},
                          {"prizeAmount", amount},
                          {"prizeType", "coin"}});
    }
    return {{"signInPrizes", prizes},
            {"isTodaySignIn", bToday},
            {"continusSignedDays", iDays},
            {"message", ""}};
}

rt::Json Mission(bool bDone, int pic, const std::string& title, const std::string& game, int step,
                 int status, int finish) {
    return {{"is_completed", bDone}, {"pic", pic},       {"title", title}, {"game_type", game},
            {"step", step},          {"status", status}, {"finish", finish}};
}

// Only the 5-step chest flag follows the state; the step count, the other two flags and the three
// mission groups are fixed.
rt::Json MissionsReply(bool bChest5) {
    // Built with array(): a one-element brace list of a JSON value is a copy for one compiler and
    // a list for the other.
    const rt::Json qb8 = rt::Json::array({Mission(false, 1, "เล่นโป๊กเกอร์ 10 ตา", "TXH", 2, 4, 10),
                                          Mission(false, 2, "เติมเงิน 100 บาท", "", 5, 0, 1),
                                          Mission(true, 3, "เข้าสู่ระบบวันนี้", "", 1, 1, 1)});
    const rt::Json vox = rt::Json::array({Mission(false, 4, "เล่นไฮโล 5 ตา", "TRIDIE", 2, 1, 5)});
    const rt::Json other =
        rt::Json::array({Mission(false, 1, "แข่งม้า 3 รอบ", "IOSEQNTW", 3, 0, 3)});
    return {{"result",
             {{"footstep",
               {{"nowSteps", 6},
                {"is_GOT_DAILY_FOOT_5", bChest5},
                {"is_GOT_DAILY_FOOT_10", false},
                {"is_GOT_DAILY_FOOT_15", false}}},
              {"QB8", qb8},
              {"VOX", vox},
              {"other", other}}}};
}

rt::Json WheelPrizes() {
    rt::Json prizes = rt::Json::array();
    const char* types[] = {"COIN", "GOLD", "DIAMOND", "TICKET"};
    // Types repeat every four slots while amounts grow by 500: slot 0 is COIN 500, slot 5 is GOLD
    // 3000.
    for (int i = 0; i < 8; ++i)
        prizes.push_back({{"type", types[i % 4]}, {"amount", 500 * (i + 1)}, {"id", 0}});
    return prizes;
}

}  // namespace

void InstallDemoLobbyRewards(DemoWeb& web, TestGateway& gateway) {
    auto world = std::make_shared<RewardWorld>();
    web.web().on("/gf/orb_personal/signIn", [world](const LoggedRequest&) {
        std::lock_guard lock(world->mutex);
        // Built before the state changes, so the first request reports isTodaySignIn false with 2
        // days, and later ones report true with 3.
        const rt::Json reply = SignInReply(world->bSignedToday, world->iSignedDays);
        // The first request of the day is the check-in itself.
        if (!world->bSignedToday) {
            world->bSignedToday = true;
            world->iSignedDays += 1;
        }
        return Reply::text(reply.dump());
    });
    web.web().on("/gf/orb_personal/th/dailyMission", [world](const LoggedRequest&) {
        std::lock_guard lock(world->mutex);
        return Reply::text(MissionsReply(world->bChest5).dump());
    });
    web.web().on("/gf/orb_personal/th/dailyMission/sendFootstepPrize",
                 [world](const LoggedRequest& req) {
                     std::lock_guard lock(world->mutex);
                     // A claim for another chest, or a second claim for this one, gets status 500
                     // in the JSON body and changes nothing.
                     const bool bFive = req.query.find("footstep=5") != std::string::npos;
                     if (!bFive || world->bChest5)
                         return Reply::text(rt::Json{{"status", 500}, {"prize", ""}}.dump());
                     world->bChest5 = true;
                     return Reply::text(rt::Json{{"status", 200}, {"prize", "1000 เหรียญ"}}.dump());
                 });
    gateway.onPacket("GCT2GWY_REQ_GAME2_DBAINFO", [world](const rt::Json& p) {
        // The payload is JSON text inside the packet. Parsing with exceptions off turns malformed
        // text into a value that is not an object, which leaves proto empty and leads to the
        // notice at the end.
        const rt::Json payload = rt::Json::parse(p.value("payload", "{}"), nullptr, false);
        const std::string proto = payload.is_object() ? payload.value("proto", "") : "";
        std::lock_guard lock(world->mutex);
        if (proto == "GCT2DBA_REQ_LUCKY_WHEEL_INFO_PL") {
            return One({{"proto", "DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL"},
                        {"last_spin_count", world->iSpinsLeft},
                        {"next_spin_seconds", world->iSpinsLeft > 0 ? 0 : 125},
                        {"spin_prize", WheelPrizes()}});
        }
        if (proto == "GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL") {
            // With no spins left the count stays at 0. The refusal is nested text: reason is
            // dumped into a string inside result, which is itself dumped, so a reader parses twice
            // to reach the message.
            if (world->iSpinsLeft <= 0) {
                const rt::Json reason = {{"th", "วันนี้หมุนครบแล้ว"}};
                const rt::Json result = {{"result", -1}, {"reason", reason.dump()}};
                return One({{"proto", "DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL"},
                            {"congrats_msg", ""},
                            {"result", result.dump()}});
            }
            // Taken off before the reply is built, so the count sent is what remains: the third
            // spin reports 0 left and a wait of 125 seconds, the earlier ones a wait of 0.
            world->iSpinsLeft -= 1;
            const rt::Json win = WheelPrizes()[0];
            return One({{"proto", "DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL"},
                        {"congrats_msg", "ยินดีด้วย ได้รับ " + std::to_string(win.value("amount", 0))},
                        {"win_spin_prize", rt::Json{{"type", win["type"]}, {"amount", win["amount"]}}.dump()},
                        {"last_spin_count", world->iSpinsLeft},
                        {"next_spin_seconds", world->iSpinsLeft > 0 ? 0 : 125}});
        }
        return One({{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"},
                    {"pool", 0},
                    {"line", 100},
                    {"msg", ""},
                    {"status", "disable"}});
    });
}

}  // namespace testkit
