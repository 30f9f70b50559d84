// The tournament's citation at the table (the bottom bar's `CitationAnime_mc`): the player's
// final rank badge, the tournament's name and the prize, grown in from half size, with a button
// back to a normal table and a close button. It reports a button and then releases itself;
// leaving the table is the controller's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGCitationAnime : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGCitationAnime, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGCitationAnime";
    static constexpr int32_t g_iFunBtnMax = 2;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGCitationAnime();
    static void bindMembers(rt::ClassBinder<TXHGCitationAnime>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Tweens off, buttons off, hidden, callback dropped: the controller's close.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening -------------------------------------------------------------------------
    // {iType: 0 or 1 a prize, 2 none; iRank, sRaceName, sPrize, sNickname}.
    void UIStartAnime(const rt::Json& mData, const rt::Value& mFun = {});

    rt::Callback g_mCallBackFun;

private:
    void SetBtnListen(bool bOn);
    void onFunBtnClick(rt::Event& e);
};

}  // namespace modules::poker
