// Readers of the lobby's reward replies: the check-in and daily-missions web replies, the chest
// claim reply and the lucky wheel's two gateway replies. Each reads one decoded reply through the
// shell's checked accessors and throws a line naming what is missing or wrong, so a malformed
// reply is dropped whole before any panel changes. They show nothing themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/kernel/Value.h"

namespace app::RewardReplies {

// ---- daily check-in ("SignIn") -----------------------------------------------------------------
struct SignInPrize {
    std::string prizeMsg;
    int64_t prizeAmount = 0;
    std::string prizeType;
};
struct SignIn {
    std::vector<SignInPrize> signInPrizes;
    bool isTodaySignIn = false;
    int32_t continusSignedDays = 0;  // 0 to 7
};
SignIn ReadSignIn(const rt::Json& mObj);

// ---- daily missions ("DailyMission") and the chest claim ("GetTheChest") -------------------------
struct DayMissionEntry {
    std::optional<bool> is_completed;  // absent: the row is not shown
    int32_t pic = 0;
    std::string title;
    std::string game_type;
    int64_t step = 0;
    int64_t status = 0;
    int64_t finish = 0;
};
using DayMissionList = std::vector<DayMissionEntry>;
struct DayMission {
    int32_t nowSteps = 0;
    bool is_GOT_DAILY_FOOT_5 = false;
    bool is_GOT_DAILY_FOOT_10 = false;
    bool is_GOT_DAILY_FOOT_15 = false;
    DayMissionList QB8, VOX, other;
};
DayMission ReadDayMission(const rt::Json& mObj);

struct Chest {
    int32_t status = 0;  // 200 claimed, 500 refused
    std::string prize;
};
Chest ReadChest(const rt::Json& mObj);

// ---- lucky wheel ----------------------------------------------------------------------------------
struct WheelPrize {
    std::string type;
    int64_t amount = 0;
    int64_t id = 0;  // the medal id of a "MEDAL" slot
};
struct WheelInfo {
    int32_t last_spin_count = 0;
    int32_t next_spin_seconds = -1;
    std::vector<WheelPrize> spin_prize;
};
WheelInfo ReadWheelInfo(const rt::Json& mPktObj);

struct WheelSpin {
    std::string congrats_msg;  // empty: the spin was refused
    std::string sWinType;
    int64_t iWinAmount = 0;
    int32_t last_spin_count = 0;
    int32_t next_spin_seconds = -1;
    std::string sReasonTh;  // the Thai reason of a refused spin
};
WheelSpin ReadWheelSpin(const rt::Json& mPktObj);

}  // namespace app::RewardReplies
