// The poker zone's jackpot panel over the zone list: a rules page and a record page of the last
// winners (up to 30 rows of time, name, amount and five cards), switched by two tabs, faded in
// and out. The zone controller opens it with the winners reply; the panel reports every handled
// tap as (0, 0) and closes itself.
#pragma once

#include <cstdint>
#include <memory>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHZoneJPRuleUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZoneJPRuleUI, OrbAPI::EasyUI)

public:
    static constexpr int32_t kRowsMax = 30;
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kRuleTop = 119;
    static constexpr double kRecordTop = 170.85;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZoneJPRuleUI();
    static void bindMembers(rt::ClassBinder<TXHZoneJPRuleUI>& b);
    // Opens on the page it last showed, rule variant iRulePage, the rows filled from the reply.
    void UIStartAnime(int32_t iRulePage, const rt::Value& mFun, const rt::Value& mData);
    void ezDoInit() override {}
    // Closes at once: fade stopped, listening off, hidden, callback dropped, pages to the top.
    void ezDoRelease() override;

    // ---- state ---------------------------------------------------------------------------
    int32_t g_iPage = 1;  // 0 rules, 1 record
    rt::Callback g_mBtnFunProc;
    std::unique_ptr<bc::VTweenList> g_mVTweenList;
    bool Listening() const { return g_bListen; }

private:
    void ShowPage(int32_t iPage);
    void FillRecord(const rt::Json& mReply);
    void SetListen(bool bOn);
    void RebuildGesture();
    void Report();
    void onPanelClick(rt::Event& e);
    void onTab(rt::Event& e);
    void Close();
    bool g_bListen = false;
};

}  // namespace modules::poker
