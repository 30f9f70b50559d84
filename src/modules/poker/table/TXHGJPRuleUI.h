// The jackpot rules and winners panel at the table (`UPFunUI_mc.JPRuleUI_mc`): a rules page (one
// picture for ordinary tables, one for guild-war tables) and the last winners, up to 30 rows of
// time, name, prize and the five cards of the winning hand, behind two tabs. It fades in and out,
// shows the winners reply it is given and reports touches; it asks for nothing itself.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGJPRuleUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGJPRuleUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGJPRuleUI";
    static constexpr int32_t g_iRecordMax = 30;
    static constexpr int32_t g_iCardMax = 5;
    // The pages' top positions inside the panel.
    static constexpr double g_iRulePageY = 119;
    static constexpr double g_iRecordPageY = 170.85;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGJPRuleUI();
    ~TXHGJPRuleUI() override;
    static void bindMembers(rt::ClassBinder<TXHGJPRuleUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Closes at once: tweens and listeners off, hidden, callback dropped, pages at their tops.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening -------------------------------------------------------------------------
    // Rules picture iIndex + 1; the winners from the reply's `rank_payload` when one is given.
    void UIStartAnime(int32_t iIndex, const rt::Value& mBtnProc, const rt::Json& mReply);

    // ---- the winners reply ---------------------------------------------------------------
    // One row as shown: the time cut to month, day, hour and minute, the prize with separators
    // and the five card codes (shorter or empty where `level` ends early).
    struct WinnerRow {
        std::string sTime;
        std::string sName;
        std::string sCoin;
        std::array<std::string, g_iCardMax> mCards;
    };
    // The rows of the reply's `rank_payload`, at most 30; none when it is not the JSON text of
    // an object with a `players` list.
    static std::optional<std::vector<WinnerRow>> ReadWinners(
        const rt::Json& mReply, const std::function<void(const std::string&)>& fnDebug);

    // ---- fields read by name -------------------------------------------------------------
    int32_t g_iNowPage = 1;  // 0 rules, 1 winners; kept between openings
    rt::Callback g_mBtnFunProc;
    std::unique_ptr<bc::VTweenList> g_mVTweenList;

private:
    void ShowPage(int32_t iPage);
    void SetListGesture();
    void SetListen(bool bOn);
    void FillRecords(const rt::Json& mReply);
    void Report();
    void CloseByTouch();

    void onPanelClick(rt::Event& e);
    void onCloseClick(rt::Event& e);
    void onTabClick(rt::Event& e);
};

}  // namespace modules::poker
