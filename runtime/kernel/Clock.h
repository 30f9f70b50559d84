// Where every time in the runtime comes from: the process clock (ms since start, never goes back),
// the wall clock (epoch ms) and the device's local calendar. The real clock serves the pc build;
// the manual clock serves tests, where only the event loop moves it forward.
#pragma once

#include <chrono>
#include <cstdint>

namespace rt {

// A date and time on the device's calendar.
struct LocalTime {
    int32_t year = 1970;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t milliseconds = 0;
    int32_t weekday = 4;  // 0 = Sunday
};

class Clock {
public:
    virtual ~Clock() = default;

    virtual int64_t processMs() const = 0;
    virtual int64_t wallMs() const = 0;
    virtual bool isManual() const { return false; }

    // The device's time zone as minutes east of UTC (Thailand: 420).
    int32_t tzOffsetMinutes() const { return tzOffsetMinutes_; }
    void setTzOffsetMinutes(int32_t minutes) { tzOffsetMinutes_ = minutes; }

    LocalTime localTime() const { return localTime(wallMs()); }
    LocalTime localTime(int64_t epochMs) const { return toCalendar(epochMs, tzOffsetMinutes_); }
    int64_t fromLocal(const LocalTime& t) const { return fromCalendar(t, tzOffsetMinutes_); }

    static LocalTime toCalendar(int64_t epochMs, int32_t offsetMinutes);
    static int64_t fromCalendar(const LocalTime& t, int32_t offsetMinutes);

private:
    int32_t tzOffsetMinutes_ = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    int64_t processMs() const override;
    int64_t wallMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
public:
    // 2027-01-01 00:00:00 UTC unless a test picks its own instant.
    explicit ManualClock(int64_t wallStartMs = 1798761600000LL) : wallStart_(wallStartMs) {}

    int64_t processMs() const override { return now_; }
    int64_t wallMs() const override { return wallStart_ + now_; }
    bool isManual() const override { return true; }

    // Moves time forward (never back); the event loop calls this as it fires what is due.
    void setProcessMs(int64_t ms) {
        if (ms > now_) now_ = ms;
    }
    void setWallStart(int64_t epochMs) { wallStart_ = epochMs; }

private:
    int64_t now_ = 0;
    int64_t wallStart_;
};

}  // namespace rt
