// The gold wheel over the dice table: a ring of 16 lamps around a three-place multiplier. An
// idle run chases one light round the ring; a bonus run stops on the round's lamps, shows the
// multiplier and reports its steps to the controller, whose last report starts the result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/EventLoop.h"

namespace modules::dice {

class DCEGGWRateUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGGWRateUI, OrbAPI::EasyUI)

public:
    DCEGGWRateUI();
    ~DCEGGWRateUI() override;
    static void bindMembers(rt::ClassBinder<DCEGGWRateUI>& b);
    std::string ezUITag() const override { return " DCEGGWRateUI"; }
    // 0 blank, 9999 the jackpot picture, else the lowest three digits; -1 only blanks.
    void RunRateAnime(double iRate, bool bAnimate);
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

private:
    void StopSpin();
    rt::EventLoop::TimerId g_iSpinTimer = 0;
};

class DCEGGoldWheel : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGGoldWheel, OrbAPI::EasyUI)

public:
    using Proc = std::function<void(int32_t, int32_t)>;
    static constexpr int32_t g_iGoldWheelLedMax = 16;
    // The lamps of the decorative run, one per LED (lamp 1 for the LED of lamps 1 to 6).
    static const std::vector<int32_t>& ClientLampList();
    // The LED of a lamp, or -1 for a lamp without one.
    static int32_t LedOfLamp(int32_t iLamp);

    DCEGGoldWheel();
    ~DCEGGoldWheel() override;
    static void bindMembers(rt::ClassBinder<DCEGGoldWheel>& b);
    std::string ezUITag() const override { return " DCEGGoldWheel"; }

    void GWNormalAnime(bool bRun, int32_t iStart = -1, Proc mFun = nullptr);
    // False when nothing runs (no lamp with an LED).
    bool GWBonusAnime(bool bRun, const std::vector<int32_t>& iLamps, int32_t iRate = 0,
                      int32_t iStart = -1, Proc mFun = nullptr);
    // The lamps and multiplier drawn for show; returns the lamps.
    std::vector<int32_t> GWClientAnime(bool bRun, Proc mFun = nullptr);
    void GWWinJPAnime(bool bShow);
    void GWWinChipAnime(bool bShow);
    void SetGWEffectAnime(const std::string& sLabel);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    int32_t g_iNowLedIndex = 0;
    std::string g_sAnimeStatus;
    int32_t g_iAnimeNowStep = 0;
    int32_t g_iAnimeStepMax = 0;
    double g_iAnimeStepTimer = 0.3;
    std::vector<int32_t> g_iBonusList;
    int32_t g_iBonusRate = 0;
    int32_t g_iLastRate = 0;  // the multiplier of the last decorative draw

private:
    void StopRun();
    void RunStep();
    void BonusStep(int32_t iStep, int32_t& iKind);
    // A callback the step itself makes, before the step number moves on.
    void ReportAtOnce(int32_t iKind, int32_t iStep);
    void LightOnly(int32_t iLed);
    void LightsOff();
    void PlayEffect(const char* sName, bool bShow);

    Proc g_mProcessFun;
    rt::EventLoop::TimerId g_iStepTimer = 0;
};

}  // namespace modules::dice
