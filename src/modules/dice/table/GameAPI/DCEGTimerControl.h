// The dice table's whole-second countdown. Each tick takes off the whole seconds that really passed
// since the previous one (at least one), so a countdown held up in the background catches up in
// one step instead of drifting behind the server's clock. The platform timer is re-armed by hand
// after every tick; it belongs to the owner whose code made the countdown, so that owner's
// rt::killOwned stops it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/kernel/Timer.h"

namespace modules::dice {

class DCEGTimerControl {
public:
    struct Tick {
        int64_t iTime = 0;  // the count after this tick
        int32_t iPlayerIndex = 0;
        int32_t iMode = 0;
    };
    using Callback = std::function<void(const Tick&)>;
    using DebugLog = std::function<void(const std::string&)>;

    explicit DCEGTimerControl(DebugLog fnDebug = {});
    ~DCEGTimerControl();
    DCEGTimerControl(const DCEGTimerControl&) = delete;
    DCEGTimerControl& operator=(const DCEGTimerControl&) = delete;

    // Starts (or restarts) the count at `iStartSec`, ticking every `dTickSec` seconds; a stop
    // drops both callbacks and reports nothing more.
    void SetTimerStatus(bool bStart, int64_t iStartSec, int32_t iPlayerIndex = 0, double dTickSec = 1,
                        Callback fnUpdate = {}, Callback fnFinish = {}, int32_t iMode = 0);
    int64_t GetNowRunTime() const { return iTime_; }

    void SetDebugTimeStart();
    // Whole seconds since SetDebugTimeStart, rounded to the nearest.
    int64_t GetDebugTime() const;

    // Stops for good; nothing of this countdown runs afterwards.
    void Dispose(const std::string& sCaller);
    bool IsDisposed() const { return !timer_; }

private:
    void OnTick();
    void Debug(const std::string& sLine) const;
    int64_t Now() const;

    DebugLog fnDebug_;
    std::unique_ptr<rt::Timer> timer_;
    bool bListening_ = false;
    int64_t iTime_ = 0;
    int32_t iPlayerIndex_ = 0;
    int32_t iMode_ = 0;
    int64_t iPrevTickMs_ = 0;
    int64_t iDebugStartMs_ = 0;
    Callback fnUpdate_;
    Callback fnFinish_;
};

}  // namespace modules::dice
