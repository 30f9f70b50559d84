// The dice table's jackpot displays: the ten-place roller whose changed low places spin and
// settle, and the pop-up that counts a jackpot rise down to 0 while coins fly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/EventLoop.h"

namespace rt {
class Tween;
}

namespace modules::dice {

class DCEGCountValue;

class DCEGJPUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGJPUI, OrbAPI::EasyUI)

public:
    static constexpr int32_t kPlaces = 10;
    DCEGJPUI();
    ~DCEGJPUI() override;
    static void bindMembers(rt::ClassBinder<DCEGJPUI>& b);
    std::string ezUITag() const override { return " DCEGJPUI"; }
    void RunBonusAnime(double iValue, bool bAnimate);
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    double g_iPrevBonusData = 0;
    // How many low places the last animated change spun.
    int32_t g_iLastSpinCount = 0;

private:
    void StopSpins();
    void Blank();
    std::vector<rt::EventLoop::TimerId> g_iSpinTimers;
};

class DCEGBonusJPAnime : public OrbAPI::EasyUI {
    RT_OBJECT(DCEGBonusJPAnime, OrbAPI::EasyUI)

public:
    using Proc = std::function<void(int32_t, int32_t)>;
    DCEGBonusJPAnime();
    ~DCEGBonusJPAnime() override;
    static void bindMembers(rt::ClassBinder<DCEGBonusJPAnime>& b);
    std::string ezUITag() const override { return " DCEGBonusJPAnime"; }
    void SetAnimeStatus(bool bShow, int64_t iAmount = -1, Proc mFun = nullptr);
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    // The number shown, read back from its places ("" when blank).
    std::string ShownText() const;

private:
    void Stop();
    void WriteNumber(const std::string& sDigits);
    void StartCountDown(int64_t iAmount);

    Proc g_mFun;
    std::shared_ptr<rt::Tween> g_mZoom;
    std::shared_ptr<rt::Tween> g_mCount;
    std::shared_ptr<DCEGCountValue> g_mValue;
    rt::EventLoop::TimerId g_iWaitTimer = 0;
    int64_t g_iCoinStart = -1;
};

}  // namespace modules::dice
