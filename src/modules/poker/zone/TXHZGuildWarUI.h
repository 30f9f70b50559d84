// The guild-war zone's screen: the title and tip, the player's guild-war record, the number of
// guild-war tables, the winner bonus on its rolling counter and up to three match options built
// from the zone's entry data. It reports the touches of its back and rank buttons, its zone tabs
// and its options; the zone controller sends every request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "modules/poker/zone/TXHZGuildWarOptParam.h"

namespace modules::poker {

class TXHZGuildWarUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZGuildWarUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHZGuildWarUI";
    static constexpr int32_t g_iFunBtnMax = 2;
    static constexpr int32_t g_iZoneTabMax = 3;
    static constexpr int32_t g_iMatchOptMax = 3;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZGuildWarUI();
    static void bindMembers(rt::ClassBinder<TXHZGuildWarUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    void UIInit(double iOffsetX = -1, double iOffsetY = -1);
    void SetUIBtnProc(const rt::Value& mFun);

    // ---- data from the controller --------------------------------------------------------
    void SetZoneListData(int32_t iZoneIndex, int64_t iCoins, const rt::Json& mPayload);
    void SetTableListData(const rt::Json& mPkt);
    void SetSticky(const std::string& sText);

    // ---- the winner bonus ----------------------------------------------------------------
    void SetFirstWinnerBonus(int64_t iValue);
    void SetWinnerBonus(int64_t iValue, bool bAnime = true);
    void ShowWinnerBonus(bool bAnime = true);

    // ---- texts ---------------------------------------------------------------------------
    // The option's information text as the waiting panel shows it.
    std::string MatchInfoText(const TXHZGuildWarOptParam& mOpt) const;

    // ---- state read by name --------------------------------------------------------------
    int64_t g_iJPBonus = 0;
    std::vector<TXHZGuildWarOptParam> g_mMatchOptData;
    rt::Callback g_mCallBackFun;
    std::string g_sMatchStr = "盲注：&p0，1回合&p1局，+-&p2";
    std::string g_sMatchInfoStr = "盲注:&p0，&p3\n一回合&p1局，&p2秒";
    std::vector<std::string> g_mBlindOptName = {"2/4",     "5/10",    "10/20",   "20/40", "50/100",
                                                "100/200", "200/400", "500/1K", "1K/2K"};
    std::string g_mUIStr = "無限";

private:
    void SetListen(bool bOn);
    void SetMatchButtons();
    void onFunBtn(rt::Event& e);
    void onZoneTab(rt::Event& e);
    void onMatchBtn(rt::Event& e);
    bool g_bListen = false;
};

}  // namespace modules::poker
