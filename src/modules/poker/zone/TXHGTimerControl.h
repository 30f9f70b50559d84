// The zone's copy of the one-second countdown: the table's countdown, except that without a debug
// function its lines go to the runtime's trace output. The zone's notice and tournament clock use
// it under the zone's owner key.
#pragma once

#include "modules/poker/table/GameAPI/TXHGTimerControl.h"

namespace modules::poker::zone {

class TXHGTimerControl : public modules::poker::TXHGTimerControl {
public:
    explicit TXHGTimerControl(LineFun mDebugFun = {}, LineFun mReportFun = {},
                              const void* owner = nullptr);
};

}  // namespace modules::poker::zone
