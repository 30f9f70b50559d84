// The table menu (`UpLeftFunUI_mc.GameFunUI_mc`): leave, change table, stand up, settings, buy
// more chips and rules. A tapped item reports its number and closes the menu; the controller
// decides what each item does and which of items 4 and 5 show.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGFunMenu : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGFunMenu, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGFunMenu";
    static constexpr int32_t g_iFunBtnMax = 6;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGFunMenu();
    static void bindMembers(rt::ClassBinder<TXHGFunMenu>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Unregisters and hides every item and the menu's own tap.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    // The short menu (tournament and guild-war tables) drops items 1 and 2 and moves item 3
    // up into their place.
    void SetUIStatus(bool bShow, bool bShort, const rt::Value& mBtnProc);

    rt::Callback g_mBtnProc;

private:
    // Arms the items (less items 1 and 2 in the short menu), or disarms and hides them all.
    void SetItems(bool bOn, bool bShort);
    void onFunBtnClick(rt::Event& e);
    void onMenuClick(rt::Event& e);

    double iItem3X_ = 0;
    double iItem3Y_ = 0;
};

}  // namespace modules::poker
