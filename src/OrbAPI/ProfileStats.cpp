/*
 * Turns a player-info record into slot texts for three games. Each fill reads the player's own
 * lines from the top of the record and the game's figures from its "payload", and writes each slot
 * as soon as its value is read. At, Plain and Entry throw MissingValue, so a gap in the record
 * ends the fill with the earlier slots already written. The order of the reads therefore decides
 * what a partly filled page shows.
 */
#include "OrbAPI/ProfileStats.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace OrbAPI::profile_stats {

namespace {

// Limits in minutes: 60 * 24 = 1440 for a day, 30 days = 43200 for a month, three of those =
// 129600.
constexpr double kHour = 60;
constexpr double kDay = 1440;
constexpr double kMonth = 43200;
constexpr double kThreeMonths = 129600;

// A whole double in plain decimal ("3", not "3.0"); anything else as JSON writes it.
std::string NumberText(double v) {
    // Below 1e15 a whole double is exact and fits int64_t, so the cast is defined; infinity and
    // NaN must be ruled out before it.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<int64_t>(v));
    return rt::Json(v).dump();
}

// The value as a number: JSON numbers, and texts that are wholly a number; else NaN.
double NumberOf(const rt::Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        // The number must use up the whole text: "12" gives 12, while "12a", " 12" and "" give
        // NaN.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return d;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// `a` minus `b`, kept whole when both are whole numbers.
rt::Json Difference(const rt::Json& a, const rt::Json& b) {
    int64_t whole = 0;
    // An int64_t overflow falls through to the subtraction in doubles, as do figures sent as text:
    // "7" minus 2 gives 5.0, which Plain writes as "5".
    if (a.is_number_integer() && b.is_number_integer() &&
        !__builtin_sub_overflow(a.get<int64_t>(), b.get<int64_t>(), &whole))
        return whole;
    return NumberOf(a) - NumberOf(b);
}

// The record's payload, or null: a missing payload fails at its first figure, after the
// player's own lines are written.
const rt::Json& PayloadOf(const rt::Json& mData) {
    // Static, because the function returns a reference and the null must outlive the call.
    static const rt::Json none;
    if (!mData.is_object()) return none;
    auto it = mData.find("payload");
    return it == mData.end() ? none : *it;
}

const rt::Json& Entry(const rt::Json& mList, size_t i) {
    // Checked first, because indexing a const JSON array past its end is undefined.
    if (!mList.is_array() || i >= mList.size())
        throw MissingValue("win_data has no entry " + std::to_string(i));
    return mList[i];
}

}  // namespace

std::string Plain(const rt::Json& mValue) {
    if (mValue.is_null()) throw MissingValue("no value");
    // Texts are returned before the dump below, which would put them in quotes.
    if (mValue.is_string()) return mValue.get<std::string>();
    if (mValue.is_number_integer()) return mValue.dump();
    if (mValue.is_number_float()) return NumberText(mValue.get<double>());
    return mValue.dump();
}

const rt::Json& At(const rt::Json& mRecord, const char* sKey) {
    if (!mRecord.is_object()) throw MissingValue(std::string("no record for ") + sKey);
    auto it = mRecord.find(sKey);
    // A null counts as absent. The reference returned points into mRecord, so the record must
    // outlive its use.
    if (it == mRecord.end() || it->is_null()) throw MissingValue(std::string("no ") + sKey);
    return *it;
}

std::string GetLoginTime(const rt::Json& mTime, Wording eWording) {
    const bool poker = eWording == Wording::Poker;
    const std::string threeMonths = poker ? "3เดือนก่อน" : "3เดือนก่อนนี้";
    const double t = NumberOf(mTime);
    // NaN covers an absent or null time and a text that is no number; all of them read as three
    // months, like -1.
    if (std::isnan(t) || t == -1) return threeMonths;
    auto whole = [](double v) { return NumberText(std::floor(v)); };
    if (t < kHour) return NumberText(t) + (poker ? "นาทีก่อน" : "นาที");
    // Rounded down: 150 minutes is 2.5 hours and shows as 2. A time equal to a limit belongs to
    // the next unit, so 60 shows as 1 hour.
    if (t < kDay) return whole(t / kHour) + (poker ? "ชั่วโมงก่อน" : "ช.มก่อนนี้");
    if (t < kMonth) return whole(t / kDay) + (poker ? "วันก่อน" : "วันก่อนนี้");
    if (t < kThreeMonths) return whole(t / kMonth) + (poker ? "เดือนก่อน" : "เดือนก่อนนี้");
    return threeMonths;
}

std::string CountWithShare(const rt::Json& mCount, const rt::Json& mEvent) {
    const std::string count = Plain(mCount);
    const double event = NumberOf(mEvent);
    // 1 of 3 gives 33.3, rounded down to "1(33%)". The test is also false when the event count is
    // NaN, so there is no division by zero or by NaN.
    const double share = event > 0 ? std::floor(NumberOf(mCount) / event * 100) : 0;
    // A count that is no number makes the share NaN, shown as 0.
    return count + "(" + (std::isfinite(share) ? NumberText(share) : std::string("0")) + "%)";
}

void FillDice(const rt::Json& mData, const SlotWriter& write, const Grouping& group,
              int32_t& iStep) {
    iStep = 0;
    // Does not throw: with no payload, slots 0 to 5 are still written and the first At on the
    // payload ends the fill.
    const rt::Json& payload = PayloadOf(mData);
    write(0, Plain(At(mData, "level")));
    write(1, Plain(At(mData, "member")));
    write(2, Plain(At(mData, "guild_name")));
    write(3, Plain(At(mData, "exp")));
    // The contains test is needed because indexing a const JSON object with an absent key is
    // undefined.
    write(4, GetLoginTime(mData.contains("time") ? mData["time"] : rt::Json(), Wording::DiceRace));
    // An absent ticket shows as 0, but a null one ends the fill, since At rejects it.
    write(5, (mData.contains("ticket") ? Plain(At(mData, "ticket")) : std::string("0")) + "張");
    iStep = 1;
    write(6, Plain(At(payload, "bets")));
    write(7, Plain(At(payload, "wins")));
    for (auto [slot, key] : {std::pair{8, "win_coin"}, std::pair{9, "highest_coin"}}) {
        // Read before the grouping test, so a missing coin figure ends the fill even when the root
        // cannot group digits.
        const std::string digits = Plain(At(payload, key));
        if (!group) continue;
        if (const auto grouped = group(digits)) write(slot, *grouped);
    }
    write(10, Plain(At(payload, "get_jp")));
    write(11, Plain(At(payload, "get_gw")));
    write(12, Plain(At(payload, "get_winner")));
    iStep = 2;
    const rt::Json& winData = At(payload, "win_data");
    // Slots 13 to 33 take entries 0 to 20, so win_data needs at least 21 entries; a shorter list
    // throws at the first one it lacks.
    for (int32_t slot = 13; slot < kDiceSlots; ++slot)
        write(slot, Plain(Entry(winData, static_cast<size_t>(slot - 13))));
    iStep = 3;
}

void FillPoker(const rt::Json& mData, const SlotWriter& write, const CardWriter& card,
               int32_t& iStep) {
    iStep = 0;
    const rt::Json& payload = PayloadOf(mData);
    write(0, Plain(At(mData, "level")));
    write(1, Plain(At(mData, "member")));
    write(2, Plain(At(mData, "guild_name")));
    write(3, Plain(At(mData, "exp")));
    write(4, GetLoginTime(mData.contains("time") ? mData["time"] : rt::Json(), Wording::Poker));
    iStep = 1;
    const rt::Json& event = At(payload, "event");
    write(6, Plain(event));
    write(7, CountWithShare(At(payload, "wins"), event));
    write(8, CountWithShare(At(payload, "losses"), event));
    write(9, CountWithShare(At(payload, "chicken"), event));
    const rt::Json& atStart = At(payload, "fold_at_start");
    // The folds made after the start: 40 folds with 15 at the start and an event count of 100 give
    // "25(25%)".
    write(10, CountWithShare(Difference(At(payload, "folds"), atStart), event));
    write(11, CountWithShare(atStart, event));
    write(12, CountWithShare(At(payload, "all_In_hands"), event));
    write(13, CountWithShare(At(payload, "all_In_wins"), event));
    write(14, CountWithShare(At(payload, "all_In_loses"), event));
    write(15, Plain(At(payload, "kills")));
    write(16, Plain(At(payload, "max_winmoney")));
    iStep = 2;
    // The last slot, 34, takes entry 18, so the list needs at least 19 entries.
    const rt::Json& winData = At(payload, "win_data");
    // Entry 10 has no slot: slots 27 on show entries 11 on.
    for (int32_t slot = 17; slot < kPokerSlots; ++slot)
        write(slot, Plain(Entry(winData, static_cast<size_t>(slot < 27 ? slot - 17 : slot - 16))));
    iStep = 3;
    const rt::Json& cards = At(payload, "win_cards");
    // A win_cards value that is no array counts as no cards; an absent or null one has already
    // thrown in At.
    const size_t count = cards.is_array() ? cards.size() : 0;
    for (int32_t i = 0; i < kPokerCards; ++i) {
        // Back to frame 1 first, so a clip with no entry in the list does not keep the card of the
        // last player.
        card(i, 1);
        if (static_cast<size_t>(i) < count) card(i, cards[static_cast<size_t>(i)]);
    }
    iStep = 4;
}

// Nothing is caught here, so a missing figure reaches the caller with the slots before it already
// written.
void FillRace(const rt::Json& mData, const SlotWriter& write) {
    const rt::Json& payload = PayloadOf(mData);
    write(0, Plain(At(mData, "level")));
    write(1, Plain(At(mData, "member")));
    write(3, Plain(At(mData, "exp")));
    write(4, GetLoginTime(mData.contains("time") ? mData["time"] : rt::Json(), Wording::DiceRace));
    // These slots, with 0, 1, 3 and 4 above, are those of kRaceSlots, which the view clears by. A
    // slot added here must be added there too, or its text outlives a clear.
    constexpr std::pair<int32_t, const char*> kFigures[] = {
        {10, "rounds"},           {11, "prize_count"},      {12, "wins"},
        {13, "win_money"},        {14, "max_win"},          {20, "win_solo"},
        {21, "win_dual"},         {22, "win_gold"},         {23, "win_solo_classic"},
        {24, "win_dual_classic"}, {25, "win_dual_67"},      {26, "win_dual_68"},
        {27, "win_dual_78"},      {30, "fivestar_count"},   {31, "fivestar_money"},
        {32, "jackpot_count"},    {33, "jackpot_money"}};
    for (const auto& [slot, key] : kFigures) write(slot, Plain(At(payload, key)));
}

}  // namespace OrbAPI::profile_stats
