/*
 * Runs a ring of LEDs as a chain of one-shot timers and shows a multiplier with it. GWNormalAnime
 * and GWBonusAnime set the shared run state (status, step, step limit, delay, callback) and call
 * RunStep, which does one step, sets the timer for the next and then reports to the callback.
 * BonusStep scripts the bonus run and jumps ahead by writing the step number itself. There is one
 * timer and one callback, so starting a run replaces the one before. GWClientAnime feeds the same
 * bonus run with lamps and a multiplier drawn at random.
 */
#include "modules/dice/table/DCEGGoldWheel.h"

#include <algorithm>
#include <cmath>

#include "BasicClient/GameOperation.h"
#include "runtime/display/MovieClip.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGGoldWheel", DCEGGoldWheel);
RT_REGISTER_CLASS("DCEGGWRateUI", DCEGGWRateUI);

namespace {

// RandRange hands back text, hence the conversion. The callers count both limits as possible
// results: Rand(0, 6) picks from a table of seven.
int32_t Rand(int32_t iLow, int32_t iHigh) {
    return std::atoi(bc::GameOperation::RandRange(iLow, iHigh).c_str());
}

std::shared_ptr<rt::MovieClip> Clip(const rt::DisplayObjectContainer& c, const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(c.getChildByName(name));
}

}  // namespace

// ---- the multiplier ----------------------------------------------------------------------------

DCEGGWRateUI::DCEGGWRateUI() { stop(); }

DCEGGWRateUI::~DCEGGWRateUI() {
    // The timer can only be cleared through a current event loop, and at shutdown the loop may be
    // gone before this object.
    if (rt::EventLoop::hasCurrent()) StopSpin();
}

void DCEGGWRateUI::bindMembers(rt::ClassBinder<DCEGGWRateUI>& b) {
    b.method("RunRateAnime", &DCEGGWRateUI::RunRateAnime);
}

void DCEGGWRateUI::StopSpin() {
    if (g_iSpinTimer) rt::EventLoop::current().clearTimeout(g_iSpinTimer);
    g_iSpinTimer = 0;
}

// Places count from the right, so 250 gives chars "0", "5", "2" and 1234 shows 234. An unused
// place keeps "n", which makes the label "nn"; the jackpot picture is the label "nj" on place 2.
// With bAnimate the places spin for a second before they settle.
void DCEGGWRateUI::RunRateAnime(double iRate, bool bAnimate) {
    const int64_t rate = static_cast<int64_t>(iRate);
    std::vector<std::string> chars(3, "n");
    if (rate == 9999) {
        chars[2] = "j";
    } else if (rate > 0) {
        const std::string digits = std::to_string(rate);
        for (size_t i = 0; i < 3 && i < digits.size(); ++i) chars[i] = digits.substr(digits.size() - 1 - i, 1);
    }
    if (auto x = getChildByName("WordX_mc")) x->setVisible(rate != 0 && rate != -1);
    StopSpin();
    for (int32_t i = 0; i < 3; ++i) {
        if (auto n = Clip(*this, "Num" + std::to_string(i) + "_mc")) n->gotoAndStop(1);
        if (auto a = Clip(*this, "NumA" + std::to_string(i) + "_mc")) a->gotoAndStop(1);
    }
    // The frames were just put back to 1 and the old timer stopped, so -1 leaves the display blank
    // with nothing pending.
    if (rate == -1) return;
    // Holds its own copy of the characters, because the timer calls it after this method has
    // returned.
    auto show = [this, chars] {
        for (int32_t i = 0; i < 3; ++i) {
            if (auto n = Clip(*this, "Num" + std::to_string(i) + "_mc"))
                n->gotoAndStop(rt::Value("n" + chars[static_cast<size_t>(i)]));
            if (auto a = Clip(*this, "NumA" + std::to_string(i) + "_mc")) a->gotoAndStop(1);
        }
    };
    if (!bAnimate) return show();
    // Random start frames keep the three places from spinning in step.
    for (int32_t i = 0; i < 3; ++i)
        if (auto a = Clip(*this, "NumA" + std::to_string(i) + "_mc")) a->gotoAndPlay(Rand(2, 5));
    std::weak_ptr<const void> alive = lifetime();
    g_iSpinTimer = rt::EventLoop::current().setTimeout(
        [this, alive, show] {
            if (alive.expired()) return;
            g_iSpinTimer = 0;
            show();
        },
        1000, ezOwnerKey());
}

void DCEGGWRateUI::ezDoRelease() { RunRateAnime(-1, false); }

void DCEGGWRateUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    EasyUI::DisposeUI(sName);
}

// ---- the wheel ---------------------------------------------------------------------------------

const std::vector<int32_t>& DCEGGoldWheel::ClientLampList() {
    static const std::vector<int32_t> list = {0, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    return list;
}

// The 21 lamps 0 to 20 share 16 LEDs: lamps 10 to 13 take LEDs 0 to 3, 1 to 6 all take 4, 14 to 20
// take 5 to 11, 0 takes 12, and 7 to 9 take 13 to 15.
int32_t DCEGGoldWheel::LedOfLamp(int32_t iLamp) {
    if (iLamp >= 10 && iLamp <= 13) return iLamp - 10;
    if (iLamp >= 1 && iLamp <= 6) return 4;
    if (iLamp >= 14 && iLamp <= 20) return iLamp - 9;
    if (iLamp == 0) return 12;
    if (iLamp >= 7 && iLamp <= 9) return iLamp + 6;
    return -1;
}

DCEGGoldWheel::DCEGGoldWheel() {
    stop();
    // The wheel lies over the table, so it takes no mouse events itself or through its children.
    setMouseEnabled(false);
    setMouseChildren(false);
}

DCEGGoldWheel::~DCEGGoldWheel() {
    if (rt::EventLoop::hasCurrent()) StopRun();
}

void DCEGGoldWheel::bindMembers(rt::ClassBinder<DCEGGoldWheel>& b) {
    using C = DCEGGoldWheel;
    b.method("GWWinJPAnime", &C::GWWinJPAnime)
        .method("GWWinChipAnime", &C::GWWinChipAnime)
        .method("SetGWEffectAnime", &C::SetGWEffectAnime);
}

// Only cancels the pending step. The lights, the status and the callback stay as they are.
void DCEGGoldWheel::StopRun() {
    if (g_iStepTimer) rt::EventLoop::current().clearTimeout(g_iStepTimer);
    g_iStepTimer = 0;
}

// An index outside the ring lights nothing, which is how LightsOff uses it with -1.
void DCEGGoldWheel::LightOnly(int32_t iLed) {
    for (int32_t i = 0; i < g_iGoldWheelLedMax; ++i)
        if (auto led = getChildByName("GWLed" + std::to_string(i) + "_mc")) led->setVisible(i == iLed);
}

void DCEGGoldWheel::LightsOff() { LightOnly(-1); }

// An empty label rests the background on frame 1, "RunLed" holds as a still frame, and other
// labels play from their frame on.
void DCEGGoldWheel::SetGWEffectAnime(const std::string& sLabel) {
    auto bg = Clip(*this, "BGLed_mc");
    if (!bg) return;
    if (sLabel.empty()) return bg->gotoAndStop(1);
    if (sLabel == "RunLed") return bg->gotoAndStop(rt::Value(sLabel));
    bg->gotoAndPlay(rt::Value(sLabel));
}

void DCEGGoldWheel::PlayEffect(const char* sName, bool bShow) {
    auto e = Clip(*this, sName);
    if (!e) return;
    e->gotoAndStop(1);
    e->setVisible(bShow);
    if (bShow) e->gotoAndPlay(2);
}

void DCEGGoldWheel::GWWinJPAnime(bool bShow) { PlayEffect("JPEffect_mc", bShow); }

void DCEGGoldWheel::GWWinChipAnime(bool bShow) { PlayEffect("HitEffect_mc", bShow); }

// Also serves as the common reset: with bRun false it hides the multiplier, rewinds the effects
// and cancels the timer, but keeps the callback. An iStart of -1 goes on from the LED the last run
// reached.
void DCEGGoldWheel::GWNormalAnime(bool bRun, int32_t iStart, Proc mFun) {
    if (auto e = Clip(*this, "Effect_mc")) e->gotoAndStop(1);
    if (auto star = Clip(*this, "GWStar_mc")) star->gotoAndStop(1);
    auto rate = std::dynamic_pointer_cast<DCEGGWRateUI>(getChildByName("GWRate_mc"));
    if (rate) rate->setVisible(false);
    StopRun();
    if (!bRun) return;
    g_mProcessFun = std::move(mFun);
    if (iStart != -1) g_iNowLedIndex = iStart;
    g_iAnimeNowStep = 0;
    // At 0.3 seconds a step this lasts 3000 seconds, or 50 minutes. A normal run then ends without
    // a final report.
    g_iAnimeStepMax = 10000;
    g_iAnimeStepTimer = 0.3;
    g_sAnimeStatus = "Normal";
    SetGWEffectAnime("RunLed");
    if (rate) rate->RunRateAnime(0, false);
    RunStep();
}

bool DCEGGoldWheel::GWBonusAnime(bool bRun, const std::vector<int32_t>& iLamps, int32_t iRate,
                                 int32_t iStart, Proc mFun) {
    if (auto e = Clip(*this, "Effect_mc")) e->gotoAndStop(1);
    if (!bRun) {
        StopRun();
        return false;
    }
    std::vector<int32_t> leds;
    for (int32_t lamp : iLamps) {
        // A lamp without an LED is skipped.
        const int32_t led = LedOfLamp(lamp);
        if (led < 0) continue;
        // Lamps 1 to 6 share LED 4, so lamps 2 and 5 together must count as one LED, or the run
        // would take the path for several.
        if (led == 4 && std::find(leds.begin(), leds.end(), 4) != leds.end()) continue;
        leds.push_back(led);
    }
    if (leds.empty()) {
        ezPushDebugMeg("Proc == GWBonusAnime : No Lamp" + ezUITag());
        return false;
    }
    // Comes after the check for an empty list, so a refused call leaves an idle run going. It must
    // come before the new state is set, as it cancels the old timer and hides the multiplier.
    GWNormalAnime(false);
    if (iStart != -1) g_iNowLedIndex = iStart;
    // The order matters: the chase stops on the first LED of this list.
    g_iBonusList = leds;
    g_iBonusRate = iRate;
    g_mProcessFun = std::move(mFun);
    g_iAnimeNowStep = 0;
    g_iAnimeStepMax = 60;
    g_iAnimeStepTimer = 0.1;
    g_sAnimeStatus = "BonusRun";
    RunStep();
    return true;
}

std::vector<int32_t> DCEGGoldWheel::GWClientAnime(bool bRun, Proc mFun) {
    std::vector<int32_t> lamps;
    std::vector<int32_t> pool = ClientLampList();
    if (Rand(0, 2) == 2) {
        const int32_t count = Rand(2, 16);
        for (int32_t i = 0; i < count && !pool.empty(); ++i) {
            const size_t at = static_cast<size_t>(Rand(0, static_cast<int32_t>(pool.size()) - 1));
            lamps.push_back(pool[at]);
            // A drawn lamp leaves the pool, so none comes up twice.
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
    } else {
        lamps.push_back(pool[static_cast<size_t>(Rand(0, static_cast<int32_t>(pool.size()) - 1))]);
    }
    static const int32_t kRates[] = {5, 10, 30, 50, 100, 300, 500};
    g_iLastRate = kRates[Rand(0, 6)];
    // With bRun false the lamps and the rate are still drawn and kept or returned, but any running
    // animation is stopped instead.
    GWBonusAnime(bRun, lamps, g_iLastRate, -1, std::move(mFun));
    return lamps;
}

void DCEGGoldWheel::RunStep() {
    StopRun();
    if (g_iAnimeNowStep >= g_iAnimeStepMax) {
        Proc fn = g_mProcessFun;
        // A bonus run that reaches its limit makes its last report here, as (0, 60).
        if (g_sAnimeStatus == "BonusRun" && fn) fn(0, g_iAnimeNowStep);
        return;
    }
    int32_t kind = 0;
    if (g_sAnimeStatus == "Normal") {
        LightOnly(g_iNowLedIndex);
        g_iNowLedIndex = (g_iNowLedIndex + 1) % g_iGoldWheelLedMax;
        if (g_iAnimeNowStep == 0) SetGWEffectAnime("Normal");
        kind = -1;
    } else {
        BonusStep(g_iAnimeNowStep, kind);
    }
    // Read after BonusStep, which may have jumped, so the callback gets the jump's number and the
    // next step is one above it.
    const int32_t reported = g_iAnimeNowStep;
    ++g_iAnimeNowStep;
    std::weak_ptr<const void> alive = lifetime();
    g_iStepTimer = rt::EventLoop::current().setTimeout(
        [this, alive] {
            if (alive.expired()) return;
            g_iStepTimer = 0;
            RunStep();
        },
        std::llround(g_iAnimeStepTimer * 1000), ezOwnerKey());
    if (g_mProcessFun) {
        // The report comes after the timer is set, so a callback that stops the wheel or starts
        // another run cancels that timer. The copy keeps the function alive if g_mProcessFun is
        // replaced meanwhile.
        Proc fn = g_mProcessFun;
        fn(kind, reported);
    }
}

// iStep is the step being played, while the reference `step` writes the member that RunStep
// reports and then raises by one.
void DCEGGoldWheel::BonusStep(int32_t iStep, int32_t& iKind) {
    int32_t& step = g_iAnimeNowStep;
    if (iStep == 0) SetGWEffectAnime("RunLed");
    // Sixteen steps light each LED once and bring the index back to where it began.
    if (iStep <= 15) {
        LightOnly(g_iNowLedIndex);
        g_iNowLedIndex = (g_iNowLedIndex + 1) % g_iGoldWheelLedMax;
        g_iAnimeStepTimer = 0.01;
        return;
    }
    if (iStep <= 31) {
        LightOnly(g_iNowLedIndex);
        // At most one more round finds the target. Starting at LED 3 with target 5, step 18 lights
        // LED 5 and jumps to 49, so step 50 follows 0.3 seconds later.
        if (g_iNowLedIndex == g_iBonusList.front()) {
            SetGWEffectAnime("");
            step = 49;
            g_iAnimeStepTimer = 0.3;
        } else {
            g_iNowLedIndex = (g_iNowLedIndex + 1) % g_iGoldWheelLedMax;
            g_iAnimeStepTimer = 0.01;
        }
        return;
    }
    const bool several = g_iBonusList.size() > 1;
    switch (iStep) {
        case 50: {
            if (auto rate = std::dynamic_pointer_cast<DCEGGWRateUI>(getChildByName("GWRate_mc"))) {
                rate->RunRateAnime(g_iBonusRate, true);
                if (g_iBonusRate > 0) {
                    rate->setVisible(true);
                    if (auto star = Clip(*this, "GWStar_mc")) star->gotoAndStop(2);
                }
            }
            if (!several) {
                // The stop is reported at once: the step number the callback gets after the
                // step is the one the jump left (58).
                ReportAtOnce(0, 50);
                step = 58;
                g_iAnimeStepTimer = 1;
            } else {
                // Several LEDs play steps 50 to 56 in turn, with the first LED alone lit until
                // step 56 lights them all.
                iKind = 1;
                if (auto e = Clip(*this, "Effect_mc")) e->gotoAndPlay(2);
                g_iAnimeStepTimer = 0.2;
            }
            break;
        }
        case 51:
            iKind = 1;
            g_iAnimeStepTimer = 1;
            break;
        case 52:
            iKind = 1;
            SetGWEffectAnime("AddLed");
            g_iAnimeStepTimer = 0.9;
            break;
        case 53:
        case 54:
        case 55:
            g_iAnimeStepTimer = 0.1;
            break;
        case 56:
            iKind = 1;
            if (auto e = Clip(*this, "Effect_mc")) e->gotoAndStop(1);
            SetGWEffectAnime("");
            for (int32_t i = 0; i < g_iGoldWheelLedMax; ++i)
                if (auto led = getChildByName("GWLed" + std::to_string(i) + "_mc"))
                    led->setVisible(std::find(g_iBonusList.begin(), g_iBonusList.end(), i) != g_iBonusList.end());
            ReportAtOnce(1, 56);
            // Skips case 59, which only the single-LED path plays: RunStep reports (1, 59) and the
            // final report follows 0.3 seconds later.
            step = 59;
            g_iAnimeStepTimer = 0.3;
            break;
        case 59:
            g_iAnimeStepTimer = 0.5;
            break;
        default:
            break;
    }
}

void DCEGGoldWheel::ReportAtOnce(int32_t iKind, int32_t iStep) {
    if (!g_mProcessFun) return;
    Proc fn = g_mProcessFun;
    fn(iKind, iStep);
}

void DCEGGoldWheel::ezDoInit() {
    // The idle run starts with the default null callback, which also drops one set earlier.
    GWNormalAnime(true);
}

void DCEGGoldWheel::ezDoRelease() {
    StopRun();
    LightsOff();
    GWWinJPAnime(false);
    GWWinChipAnime(false);
}

void DCEGGoldWheel::DisposeUI(std::string_view sName) {
    ezDoRelease();
    // The multiplier has a timer of its own, which its DisposeUI stops.
    if (auto rate = std::dynamic_pointer_cast<DCEGGWRateUI>(getChildByName("GWRate_mc"))) rate->DisposeUI(sName);
    g_mProcessFun = nullptr;
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
