// The race table's horses: the turn factors by lane and the placeholder factors of the round reset.
#include <array>
#include <cmath>

#include "modules/race/table/MobileGame/EQTableMain.h"

namespace modules::race {

namespace {

// A factor drawn from [lo, lo + span), to two decimals.
double Draw(rt::RandomSource& random, double lo, double span) {
    return std::round((lo + random.nextDouble() * span) * 100) / 100;
}

}  // namespace

double EQTableMain::GetT(int32_t num) {
    static constexpr std::array<double, 9> kTurn = {1.00, 0.96, 0.93, 0.99, 0.95, 0.92, 0.98, 0.95, 1.02};
    return num >= 0 && num < 9 ? kTurn[size_t(num)] : 1.21;
}

double EQTableMain::GetBNum(int32_t num) {
    return num == 8 ? 1.22 : Draw(*g_random, 1.00, 0.16);
}

double EQTableMain::GetSNum(int32_t num) {
    return num == 8 ? 1.11 : Draw(*g_random, 1.07, 0.09);
}

}  // namespace modules::race
