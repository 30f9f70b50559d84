// The lucky wheel overlay: eight prize slots laid out from the server's list, the spins left and
// the countdown to the next free spin, and the spin onto the slot of the prize the server says was
// won, with its shine and congratulation. It decides nothing: the shell sends its two requests and
// hands it the replies; the start tap asks the shell for a spin by name.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "app/RewardReplies.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/EventLoop.h"

namespace lobby_screens {

class LuckyRoulette : public OrbAPI::EasyUI {
    RT_OBJECT(LuckyRoulette, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : LuckyRoulette";
    static constexpr int32_t kSlots = 8;
    static constexpr double kSpinSeconds = 5;

    LuckyRoulette();
    ~LuckyRoulette() override;
    static void bindMembers(rt::ClassBinder<LuckyRoulette>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- lifecycle -------------------------------------------------------------------------
    // The placeholders and the taps on first display, and the fit to the 700 x 400 design.
    void ezDoInit() override;
    void ezDoRelease() override;

    // ---- what the shell calls ----------------------------------------------------------------
    void setLuckWheel(int32_t iSpinCount, int32_t iSeconds,
                      const std::vector<app::RewardReplies::WheelPrize>& mPrizes,
                      const std::string& sCongrats = "");
    void startGame(const std::string& sType, int64_t iAmount);
    void addStartEvent(bool bOn);

    // ---- state read by the shell and by tests --------------------------------------------------
    std::string g_sCongratsMsg;
    int32_t g_iSpinSeconds = -1;
    int32_t g_iWinIndex = 0;
    bool g_bStartArmed = false;
    std::array<std::string, kSlots> g_sSlotType;
    std::array<int64_t, kSlots> g_iSlotAmount{};

    // The rotation the spin onto slot k ends at: five clockwise turns, slot k at the pointer.
    static double SpinEnd(int32_t k) { return 1800.0 - 45.0 * k; }
    // The spin's progress at normalised time t: three equal quadratic segments.
    static double SpinEase(double t);

private:
    void RedoScreenFit() override;
    std::shared_ptr<rt::MovieClip> Child(const std::string& sName) const;
    std::shared_ptr<rt::MovieClip> Wheel() const;
    void Placeholders();
    void SetAmount(int32_t i, int64_t iAmount);
    void SetIcon(int32_t i, const app::RewardReplies::WheelPrize& mPrize);
    void LoadMedal(int32_t i, int64_t iID);
    void StopCountdown();
    void CountdownTick();
    void ShowTime();
    void SpinTo(int32_t k);
    void SpinEnded();
    void ScreenFit();
    void SetTapListen(bool bAdd);
    void ArmBackground(bool bOn);
    void onStartClick(rt::Event& e);
    void onStartDown(rt::Event& e);
    void onStartUp(rt::Event& e);
    void onBGClick(rt::Event& e);
    void onMsgClick(rt::Event& e);

    rt::EventLoop::TimerId g_iCountdownTimer = 0;
    bool g_bInited = false;
    bool g_bFitted = false;
    bool g_bBGArmed = false;
};

}  // namespace lobby_screens
