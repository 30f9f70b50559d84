/*
 * Converts between epoch milliseconds and calendar fields with integer arithmetic, and reads the
 * system clocks for RealClock. Both directions shift by the zone offset and work in whole days
 * plus a remainder, so daysFromCivil and civilFromDays must stay exact inverses.
 */
#include "runtime/kernel/Clock.h"

#include <ctime>

namespace rt {

namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so the leap day comes last and one formula gives the month
    // lengths. 1970-01-01 becomes year 1969, era 4, day 135080 of that era: 4 * 146097 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
}

// Rounds down where / rounds toward zero, so times before 1970 land on the right day: -1 ms is day
// -1 with 86399999 ms in it, 23:59:59.999.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

LocalTime Clock::toCalendar(int64_t epochMs, int32_t offsetMinutes) {
    const int64_t ms = epochMs + int64_t{offsetMinutes} * 60000;
    const int64_t days = floorDiv(ms, 86400000);
    const int64_t inDay = ms - days * 86400000;
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hours = static_cast<int32_t>(inDay / 3600000);
    t.minutes = static_cast<int32_t>(inDay / 60000 % 60);
    t.seconds = static_cast<int32_t>(inDay / 1000 % 60);
    t.milliseconds = static_cast<int32_t>(inDay % 1000);
    // Adding 11 keeps the sum positive for negative days: day -1 gives 10 % 7 = 3, a Wednesday.
    t.weekday = static_cast<int32_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

// The weekday is ignored. Days and smaller fields past their range carry over: hour 24 is the next
// midnight.
int64_t Clock::fromCalendar(const LocalTime& t, int32_t offsetMinutes) {
    const int64_t days = daysFromCivil(t.year, t.month, t.day);
    const int64_t ms = days * 86400000 + int64_t{t.hours} * 3600000 + int64_t{t.minutes} * 60000 +
                       int64_t{t.seconds} * 1000 + t.milliseconds;
    return ms - int64_t{offsetMinutes} * 60000;
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {
    // The zone offset is read once, here; a later daylight-saving change needs setTzOffsetMinutes.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    setTzOffsetMinutes(static_cast<int32_t>(local.tm_gmtoff / 60));
}

int64_t RealClock::processMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

int64_t RealClock::wallMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace rt
