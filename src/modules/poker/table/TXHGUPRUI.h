// The table's top-right bar (`UpRightUI_mc`): the tournament clock, which counts up once a second
// and says so on every tick from 720 s on (the re-buy window is over), the guild-war hand counter
// and the auto-play button, which stays hidden. The controller decides what runs and shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "modules/poker/table/GameAPI/TXHGTimerControl.h"

namespace modules::poker {

class TXHGUPRUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGUPRUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGUPRUI";
    // From this second of the tournament on the re-buy window is closed.
    static constexpr int64_t kReBuyEndTime = 720;
    // The clock stops by itself after this many ticks.
    static constexpr int32_t kRaceTimeMax = 10800;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGUPRUI();
    static void bindMembers(rt::ClassBinder<TXHGUPRUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Unregisters the button and stops and hides the clock.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- what the controller sets --------------------------------------------------------
    void SetUIInit(const rt::Value& mBtnProc);
    // A start of 0 or more runs the clock from there; a negative one stops it at "00:00".
    void SetRaceTime(bool bShow, double iStart);
    void SetGuildWarRound(bool bShow, const std::string& sText);
    // Sets the auto-play button's look and hides it, whatever the look.
    void SetAIPlayBtnStatus(bool bOn, int32_t iMode);

    // "mm:ss" with at least two digits each; a negative time reads "00:00".
    static std::string RaceTimeText(int64_t iSeconds);

    // ---- fields read by name -------------------------------------------------------------
    // Seconds since the tournament began (the re-buy offer reads it).
    int64_t g_iRaceTime = 0;
    rt::Callback g_mBtnProc;

private:
    void ShowRaceTime();
    void OnRaceTick();
    void OnRaceTimeOver();
    void onFunBtnClick(rt::Event& e);

    std::unique_ptr<TXHGTimerControl> g_mTimerControl;
};

}  // namespace modules::poker
