// Layout values of the nine-seat table in the 480 x 320 design, shared by the controller and the
// view layers; five-seat tables use the entries of show indexes 0, 2, 4, 5 and 7.
#pragma once

#include <array>
#include <cstdint>

namespace modules::poker {

struct TXHGUIInfo {
    int32_t iPicWidth = 58;
    int32_t iBuyInBarWidth = 219;
    std::array<int32_t, 2> iRaceMsgFontSize = {14, 30};
    std::array<double, 9> mPlayerBGLightPos = {0, 50, 80, 105, 135, 225, -105, -80, -50};
    std::array<double, 9> mPlayerBGLightScaleY = {1, 1.6, 2.2, 2.2, 1.3, 1.3, 2.2, 2.2, 1.6};
    std::array<std::array<double, 2>, 9> mDealerPos = {{{198, 209},
                                                        {94, 202},
                                                        {63, 188},
                                                        {81, 96},
                                                        {179, 75},
                                                        {286, 74},
                                                        {382, 92},
                                                        {397, 191},
                                                        {318, 208}}};
};

}  // namespace modules::poker
