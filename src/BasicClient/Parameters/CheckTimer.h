// The core's small record of timer ids: the pending screen-fit time-out, kept so that a new size
// change or the release can cancel it.
#pragma once

#include <cstdint>

namespace bc {

struct CheckTimer {
    uint64_t iMobileResizeTimer = 0;  // 0: none pending
};

}  // namespace bc
