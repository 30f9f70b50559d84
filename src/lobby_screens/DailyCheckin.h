// The seven-day daily check-in panel: the prizes of the week with the days done lit, two texts for
// the player's kind, and today's prize animated while today's check-in is still to do. It sends
// nothing: the shell hands it each decoded check-in reply; a tap anywhere on it hides it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "OrbAPI/EasyUI.h"
#include "app/RewardReplies.h"

namespace lobby_screens {

class DailyCheckin : public OrbAPI::EasyUI {
    RT_OBJECT(DailyCheckin, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : DailyCheckin";
    static constexpr int32_t kDays = 7;

    DailyCheckin();
    static void bindMembers(rt::ClassBinder<DailyCheckin>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- lifecycle -------------------------------------------------------------------------
    void ezDoInit() override;
    void ezDoRelease() override;

    // ---- what the shell calls ----------------------------------------------------------------
    // Lights the days and writes the prizes; shows the panel with today's prize when today's
    // check-in is still to do, else hides it.
    void ShowSignIn(const app::RewardReplies::SignIn& mSignIn, const std::string& sText0,
                    const std::string& sText1);
    // Whether any check-in reply has been shown (the first day's text is written by each one).
    bool HasSignInData() const;
    void dailyCloseFun();

    // The slots lit for a reply, [0, end): today still to do lights through today's slot.
    static int32_t LitEnd(bool bTodayDone, int32_t iDays);
    // Today's slot while today's check-in is still to do.
    static int32_t TodaySlot(int32_t iDays) { return iDays == kDays ? 0 : iDays; }

private:
    void onPanelClick(rt::Event& e);
    bool g_bArmed = false;
};

}  // namespace lobby_screens
