// The race zone's controller: the zone screen with the small and the big zone, each with its
// seven-roller jackpot counter. It asks the gateway for the zone list, enters the tapped zone (or
// the small zone by itself once after a change-game request) and, on the gateway's yes, writes the
// zone for the race table, pauses the packet steps and hands over to the shell, which loads the
// table. It hosts no table: no table, bet or leave packet comes from here. Its fields stay across
// the trips off the stage; the counters roll on while it is hidden.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/EventLoop.h"

namespace modules::race {

class JP_4;

class MobileZoneEQ : public OrbAPI::EasyUI {
    RT_OBJECT(MobileZoneEQ, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kSmallZoneKind = "COINTINY";
    static constexpr std::string_view kBigZoneKind = "COIN";
    static constexpr int32_t kRollers = 7;
    // The largest amount seven rollers show; a larger jackpot shows this.
    static constexpr int64_t kCounterMax = 9999999;
    static constexpr int32_t kStopTicks = 7;
    static constexpr int64_t kStopTickMs = 100;

    // ---- lifecycle -----------------------------------------------------------------------
    MobileZoneEQ();
    ~MobileZoneEQ() override;
    static void bindMembers(rt::ClassBinder<MobileZoneEQ>& b);
    std::string ezUITag() const override { return " MobileZoneEQ"; }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- the lobby's hooks ---------------------------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void ezStageActivate() override {}
    void ezStageDeactivate() override {}
    void ezDoGetZoneList(bool bOnlyUpdate = false) override;
    int32_t ezGetClientAreaIndex() override { return g_iClientAreaIndex; }
    void ezResetSelectZone(bool bClearArea = false) override;
    void ezZoneErrorBackToLobby(int32_t iZoneID) override;
    void ezNotifyZoneAction(const rt::Json& mObj) override;
    void ezUpdateJackpot(const rt::Json& mPktObj) override;

    // ---- packets -------------------------------------------------------------------------
    void Pkt_GCT2GWY_REQ_ZONE_LIST();
    void Pkt_GWY2GCT_RSP_ZONE_LIST(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_ENTER_ZONE(int32_t iZoneID);
    void Pkt_GWY2GCT_RSP_ENTER_ZONE(const rt::Json& mPktObj);

    // ---- zones ---------------------------------------------------------------------------
    void onZoneBtnClick(int32_t iIndex);
    void enterSmallRace();

    // ---- jackpot counters ----------------------------------------------------------------
    void JPAnime(int64_t iAmount);   // the small zone's
    void JPAnime2(int64_t iAmount);  // the big zone's

    // ---- the view ------------------------------------------------------------------------
    std::shared_ptr<rt::DisplayObject> ViewAt(std::string_view sPath) const;
    // Roller jp`k` (1 the units) of counter 1 (small) or 2 (big), or null.
    std::shared_ptr<JP_4> Roller(int32_t iCounter, int32_t k) const;
    // The digits the counter's rollers stand on, jp7 first; a blank roller is a blank.
    std::string CounterText(int32_t iCounter) const;
    int32_t StopSteps(int32_t iCounter) const;

    std::shared_ptr<rt::MovieClip> g_mScreen;  // MobileZoneUIEQ

    // ---- state ---------------------------------------------------------------------------
    int32_t g_iZoneMax = 2;
    int32_t g_iEnterZoneID = -1;
    int32_t g_iClientAreaIndex = -1;
    bool g_bDoUpdateZoneList = false;
    int32_t g_ZoneID = 0;    // the big zone
    int32_t g_ZoneID_0 = 0;  // the small zone
    bool g_bIsScreenModify = false;

private:
    struct Counter {
        std::string sPath;
        bool bSmall = false;
        int32_t iSteps = 0;
        rt::EventLoop::TimerId iTimer = 0;  // the stop timer the counter holds
    };

    void Roll(Counter& c, int64_t iAmount);
    void StopTick(Counter& c);
    void SetZoneBtnListen(bool bAdd);
    void onZoneBtnEvent(rt::Event& e);
    void onZoneBtnPress(rt::Event& e);
    void onZoneBtnLeave(rt::Event& e);
    void SetButtonLook(int32_t iIndex, int32_t iFrame);
    void ShowZoneBtn(int32_t iIndex, bool bShow);
    void SendEnterZone(int32_t iIndex);
    void ShowBox(const std::string& sType, const std::string& sText);
    std::string LangText(std::string_view sKey);
    void DebugMsg(const std::string& sMeg) { ezPushDebugMeg(sMeg + ezUITag()); }

    std::array<Counter, 2> g_mCounters;
    bool g_bListening = false;
};

}  // namespace modules::race
