// What an amount clip's digit group shows: the label of Coin1_mc.Num0_mc .. Num5_mc, "-" for a
// blank place (frame 1) and "?" for a missing one.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"

namespace screentest {

inline std::vector<std::string> CoinPlaces(const rt::MovieClip& clip) {
    std::vector<std::string> out;
    for (int i = 0; i < 6; ++i) {
        auto place = clip.childAs<rt::MovieClip>("Coin1_mc.Num" + std::to_string(i) + "_mc");
        out.push_back(!place ? "?" : place->currentFrame() == 1 ? "-" : place->currentLabel());
    }
    return out;
}

}  // namespace screentest
