#include "app/RewardReplies.h"

#include "OrbAPI/PacketReader.h"
#include "runtime/kernel/Error.h"

namespace app::RewardReplies {

namespace {

// A reward reply that does not read whole is refused by the caller: the strict reader throws.
namespace F {
using OrbAPI::PacketReader;
bool Has(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "reward reply").Has(key);
}
const rt::Json& Field(const rt::Json& r, std::string_view key) {
    if (!Has(r, key))
        throw rt::Error(rt::errors::kTypeCoercion, "TypeError",
                        "reward reply: field \"" + std::string(key) + "\" is missing");
    return r.at(std::string(key));
}
std::string Text(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "reward reply").Text(key);
}
int64_t Int(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "reward reply").Int(key);
}
int32_t Int32(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "reward reply").Int32(key);
}
bool Flag(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "reward reply").Flag(key);
}
rt::Json Object(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "reward reply").NeedJsonText(key);
}
inline std::string TextForLang(const rt::Json& t, std::string_view l) {
    return PacketReader::TextForLang(t, l);
}
}  // namespace F

[[noreturn]] void Fail(std::string_view sWhat, std::string_view sWhy) {
    throw rt::Error(rt::errors::kTypeCoercion, "TypeError",
                    std::string(sWhat) + " : " + std::string(sWhy));
}

const rt::Json& ArrayField(const rt::Json& mObj, std::string_view sKey) {
    const rt::Json& v = F::Field(mObj, sKey);
    if (!v.is_array()) Fail(sKey, "is not a list");
    return v;
}

const rt::Json& ObjectField(const rt::Json& mObj, std::string_view sKey) {
    const rt::Json& v = F::Field(mObj, sKey);
    if (!v.is_object()) Fail(sKey, "is not an object");
    return v;
}

// An optional member: its value when present, `def` otherwise.
std::string TextOr(const rt::Json& mObj, std::string_view sKey, std::string def = {}) {
    return F::Has(mObj, sKey) ? F::Text(mObj, sKey) : def;
}
int64_t IntOr(const rt::Json& mObj, std::string_view sKey, int64_t def = 0) {
    return F::Has(mObj, sKey) ? F::Int(mObj, sKey) : def;
}

DayMissionList ReadMissionList(const rt::Json& mResult, std::string_view sKey) {
    DayMissionList out;
    for (const rt::Json& e : ArrayField(mResult, sKey)) {
        if (!e.is_object()) Fail(sKey, "holds an entry that is not an object");
        DayMissionEntry m;
        if (F::Has(e, "is_completed")) m.is_completed = F::Flag(e, "is_completed");
        m.pic = static_cast<int32_t>(IntOr(e, "pic"));
        m.title = TextOr(e, "title");
        m.game_type = TextOr(e, "game_type");
        m.step = IntOr(e, "step");
        m.status = IntOr(e, "status");
        m.finish = IntOr(e, "finish");
        out.push_back(std::move(m));
    }
    return out;
}

int32_t SpinSeconds(const rt::Json& mPktObj) {
    return F::Int32(mPktObj, "next_spin_seconds");
}

}  // namespace

SignIn ReadSignIn(const rt::Json& mObj) {
    SignIn out;
    for (const rt::Json& p : ArrayField(mObj, "signInPrizes")) {
        if (!p.is_object()) Fail("signInPrizes", "holds a prize that is not an object");
        out.signInPrizes.push_back(
            {TextOr(p, "prizeMsg"), IntOr(p, "prizeAmount"), TextOr(p, "prizeType")});
    }
    out.isTodaySignIn = F::Flag(mObj, "isTodaySignIn");
    out.continusSignedDays = F::Int32(mObj, "continusSignedDays");
    return out;
}

DayMission ReadDayMission(const rt::Json& mObj) {
    const rt::Json& result = ObjectField(mObj, "result");
    const rt::Json& foot = ObjectField(result, "footstep");
    DayMission out;
    const int64_t steps = F::Int(foot, "nowSteps");
    out.nowSteps = static_cast<int32_t>(steps < 0 ? 0 : steps > 1000 ? 1000 : steps);
    out.is_GOT_DAILY_FOOT_5 = F::Flag(foot, "is_GOT_DAILY_FOOT_5");
    out.is_GOT_DAILY_FOOT_10 = F::Flag(foot, "is_GOT_DAILY_FOOT_10");
    out.is_GOT_DAILY_FOOT_15 = F::Flag(foot, "is_GOT_DAILY_FOOT_15");
    out.QB8 = ReadMissionList(result, "QB8");
    out.VOX = ReadMissionList(result, "VOX");
    out.other = ReadMissionList(result, "other");
    return out;
}

Chest ReadChest(const rt::Json& mObj) {
    return {F::Int32(mObj, "status"), TextOr(mObj, "prize")};
}

WheelInfo ReadWheelInfo(const rt::Json& mPktObj) {
    WheelInfo out;
    out.last_spin_count = F::Int32(mPktObj, "last_spin_count");
    out.next_spin_seconds = SpinSeconds(mPktObj);
    for (const rt::Json& p : ArrayField(mPktObj, "spin_prize")) {
        if (!p.is_object()) Fail("spin_prize", "holds a prize that is not an object");
        out.spin_prize.push_back({F::Text(p, "type"), F::Int(p, "amount"), IntOr(p, "id")});
    }
    return out;
}

WheelSpin ReadWheelSpin(const rt::Json& mPktObj) {
    WheelSpin out;
    out.congrats_msg = F::Text(mPktObj, "congrats_msg");
    if (!out.congrats_msg.empty()) {
        const rt::Json win = F::Object(mPktObj, "win_spin_prize");
        out.sWinType = F::Text(win, "type");
        out.iWinAmount = F::Int(win, "amount");
        out.last_spin_count = F::Int32(mPktObj, "last_spin_count");
        out.next_spin_seconds = SpinSeconds(mPktObj);
    } else {
        const rt::Json result = F::Object(mPktObj, "result");
        out.sReasonTh = F::TextForLang(F::Object(result, "reason"), "th");
    }
    return out;
}

}  // namespace app::RewardReplies
