// The gift-list menu that the lobby's info bar opens: a bar that grows out of the gift button with
// three buttons for the daily check-in, the lucky wheel and the daily missions. It owns no panel:
// each button asks the shell (or the lobby for the check-in data) by name.
#pragma once

#include <cstdint>
#include <string>

#include "OrbAPI/EasyUI.h"

namespace lobby_screens {

class GiftListMenu : public OrbAPI::EasyUI {
    RT_OBJECT(GiftListMenu, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : GiftListMenu";
    static constexpr double kClosedX = 40;
    static constexpr double kOpenX = 50;
    static constexpr double kClosedScale = 0.1;
    static constexpr double kOpenSeconds = 0.3;
    static constexpr double kCloseSeconds = 0.1;

    GiftListMenu();
    static void bindMembers(rt::ClassBinder<GiftListMenu>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- what the shell calls ----------------------------------------------------------------
    // Arms the background and the three buttons; once, when the shell makes the menu.
    void giftListAddEventLister();
    // Opens a closed menu, closes an open one, with the button sound.
    void list_mcBtnClick();
    // The close without the sound, for a panel that leaves the lobby's overlays.
    void CollapseMenu();
    bool g_bOpen = false;

private:
    std::shared_ptr<rt::DisplayObject> Bar() const;
    void PlayButtonSound();
    void listFun0(rt::Event& e);
    void listFun1(rt::Event& e);
    void listFun2(rt::Event& e);
    void giftListCloseFun(rt::Event& e);
    void CallShell(std::string_view sName);
    bool g_bArmed = false;
};

}  // namespace lobby_screens
