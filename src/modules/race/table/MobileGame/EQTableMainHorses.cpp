// The race table's horses: the turn factors by lane, the placeholder factors of the round reset,
// the runners' set-up at start-up and their return to the gates, and the ranking by position.
#include <algorithm>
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

void EQTableMain::initRaceHorse(int32_t i) {
    if (i < 0 || i > 7) return;
    if (!g_MyLayerControl) g_MyLayerControl = std::make_unique<MyLayerControl>(dummy_mc);
    RaceMap1600_mc->setX(0);
    if (g_MyHorseArray.size() < 8) g_MyHorseArray.resize(8);
    if (g_ObjArray.size() < 8) g_ObjArray.resize(8);
    auto sprite = mybitmap[size_t(i)];
    g_MyHorseArray[size_t(i)] = sprite;
    auto model = std::make_shared<horseObj_low_M>();
    g_ObjArray[size_t(i)] = model;
    if (sprite) {
        g_MyLayerControl->AddChild(sprite, 9 - i);
        sprite->setX(g_startX);
        sprite->setY(g_startY - 40 * i);
        sprite->setVisible(false);
        sprite->slow = 2;
    }
    model->setMyHorse(sprite, this);
    model->setXY(g_startX, g_startY - 40 * i);
    model->setRunRace(i);
    model->setTurnAcc(GetT(i));
    model->setSPTime(500);
    g_ViewX = 200;
}

void EQTableMain::ResetHorsesToStart() {
    const size_t lanes = std::min(g_ObjArray.size(), size_t(std::max(0, g_HorseNum)));
    for (size_t lane = 0; lane < lanes; ++lane) {
        const bool ninth = lane == 8;
        const double x = ninth ? g_startX - 600 : g_startX;
        const double y = ninth ? g_startY - 320 : g_startY - 40 * double(lane);
        if (lane < g_MyHorseArray.size()) {
            if (auto& sprite = g_MyHorseArray[lane]) {
                sprite->setX(x);
                sprite->setY(y);
                sprite->slow = 2;
                sprite->setVisible(false);
            }
        }
        auto& model = g_ObjArray[lane];
        if (!model) continue;
        model->setXY(x, y);
        model->setState(0);
        model->setModifySP(1);
        model->setTurnAcc(GetT(int32_t(lane)));
        model->setBurst1(GetBNum(int32_t(lane)));
        model->setStamina1(GetSNum(int32_t(lane)));
        model->setSPTime(500);
        if (ninth) {
            // The ninth horse takes no part in the races that follow until it is built again.
            model->setTurnAcc(0);
            model->setBurst(0);
            model->setStamina(0);
            model->setGold(0);
            if (g_MyLayerControl && lane < g_MyHorseArray.size() && g_MyHorseArray[lane])
                g_MyLayerControl->RemoveChild(g_MyHorseArray[lane]);
        }
    }
}

void EQTableMain::SortHorseRank() {
    std::array<std::shared_ptr<horseObj_low_M>, 8> order;
    std::array<double, 8> key{};
    for (size_t i = 0; i < 8; ++i) {
        order[i] = i < g_ObjArray.size() ? g_ObjArray[i] : nullptr;
        key[i] = order[i] ? order[i]->getX() : 0;
    }
    // An exchange sort, as the server's client always ranked: equal keys are never exchanged.
    for (size_t p = 0; p < 7; ++p) {
        for (size_t q = p + 1; q < 8; ++q) {
            if (key[p] < key[q]) {
                std::swap(key[p], key[q]);
                std::swap(order[p], order[q]);
            }
        }
    }
    for (size_t p = 0; p < 8; ++p) {
        if (!order[p]) continue;
        order[p]->setOrder(int32_t(p));
        g_rank[p] = order[p]->getRunRace() + 1;
    }
    if (!g_stop && order[0] && order[1]) {
        rank1 = order[0]->getRunRace() + 1;
        rank2 = order[1]->getRunRace() + 1;
    }
}

}  // namespace modules::race
