// The configuration loader record: the loader that reads "Config.txt" and the two retry counts the
// file stores (which change no behaviour).
#pragma once

#include <cstdint>
#include <memory>

#include "BasicClient/TxtLoader.h"

namespace bc {

struct LoadTxtObj {
    std::shared_ptr<TxtLoader> mTxtFileLoader;
    int32_t iLoadRetryMax = 5;
    int32_t iRetryURLInfoMax = 5;
};

// The frame-rate measurement window.
struct SystemInfo {
    int64_t iLastTime = 0;  // process ms where the window began
    double iFrames = 0;
};

}  // namespace bc
