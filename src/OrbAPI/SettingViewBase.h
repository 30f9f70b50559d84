// The design the games' settings views share: a panel of switches over the player's settings
// record (the sound levels "3" on and "0" off, the guild line) and a leave button that saves the
// record and asks the lobby to slide the view out. It changes the record in memory only; the
// leave button's save writes it. Each game gives its button table; the race view is also the
// root of its package (BuildSWFUI) and asks for the account-link information on each show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace OrbAPI {

class SettingViewBase : public EasyUI {
    RT_OBJECT(SettingViewBase, EasyUI)

public:
    enum class Game { Dice, Poker, Race };

    // ---- lifecycle -------------------------------------------------------------------------
    SettingViewBase(Game eGame, std::string_view sTag);
    static void bindMembers(rt::ClassBinder<SettingViewBase>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    // The race view's own rebuild in the keeping load mode: armed again after a DisposeUI.
    void BuildSWFUI();
    std::string ezUITag() const override { return sTag_; }

    // ---- what the view shows and does ------------------------------------------------------
    // The switches' frames from the settings record.
    void UpdateUIData();
    // The account-link information request (race).
    void Pkt_GCT2WEB_ACCOUNT_INFO();

    // ---- state -------------------------------------------------------------------------------
    int32_t g_iFunBtnMax;
    bool g_bIsScreenModify = false;
    int32_t g_iGameCode = 0;  // dice: the clip's edition code

protected:
    void RedoScreenFit() override;

private:
    void CountButtons();
    void UIScreenModify();
    void SetListen(bool bAdd);
    void AccountLinkPart();
    void OnClick(rt::Event& e);
    void OnPress(rt::Event& e);
    void OnOut(rt::Event& e);
    std::shared_ptr<rt::MovieClip> Button(int32_t iIndex) const;

    Game eGame_;
    std::string sTag_;
    bool bDisposed_ = false;
};

}  // namespace OrbAPI
