// The one-second countdown of the table's panels: from a start time it takes one period off at
// every tick of its timer, reports each value of 0 or more and finishes once below 0. It counts
// ticks, not elapsed time, so late ticks make it end late. Its timer belongs to its owner, whose
// release stops it; it knows nothing of what the panels show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/kernel/Timer.h"
#include "runtime/kernel/Value.h"

namespace modules::poker {

class TXHGTimerControl {
public:
    using RecordFun = std::function<void(const rt::Json&)>;
    using LineFun = std::function<void(const std::string&)>;

    // ---- lifecycle -----------------------------------------------------------------------
    // The timer belongs to `owner` (null: the running code's owner).
    explicit TXHGTimerControl(LineFun mDebugFun = {}, LineFun mReportFun = {},
                              const void* owner = nullptr);
    ~TXHGTimerControl();
    TXHGTimerControl(const TXHGTimerControl&) = delete;
    TXHGTimerControl& operator=(const TXHGTimerControl&) = delete;
    // Stops for good; a disposed countdown is not used again.
    void Dispose(std::string_view sName);

    // ---- the countdown -------------------------------------------------------------------
    // bStart: counts down from iStartTime seconds, one tick each iDelayTime seconds, the first a
    // whole period from now; otherwise stops and forgets both callbacks. Each tick's record is
    // {iTime, iPlayerIndex, iMode, iTimeCount}.
    void SetTimerStatus(bool bStart, double iStartTime, int32_t iPlayerIndex = 0,
                        double iDelayTime = 1, RecordFun mUpdateFun = {}, RecordFun mFinishFun = {},
                        int32_t iMode = 0);

    // ---- reading -------------------------------------------------------------------------
    double g_iNowTime = 0;
    int32_t g_iPlayerIndex = 0;
    int32_t g_iMode = 0;
    int32_t g_iTimeCount = 0;

private:
    void SetTimerListen(bool bAdd);
    void onTimer(rt::Event& e);
    void Debug(const std::string& sMeg) const;

    std::unique_ptr<rt::Timer> timer_;
    bool g_bDisposed = false;
    RecordFun g_mUpdateFun;
    RecordFun g_mFinishFun;
    LineFun g_mDebugFun;
    LineFun g_mReportFun;
};

}  // namespace modules::poker
