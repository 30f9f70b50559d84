// The account link panel: shows whether the game account is linked to a permanent web account,
// the linked account's data lines, the invitation and button to link, and the voice of the own
// avatar. The lobby controller owns it and slides it in over the service menu; the panel reaches
// the controller and the shell only by name. The linked account's password goes into the player
// record for the login route and is saved only through the shell's settings save, which keeps
// passwords in the secure store; the panel never writes it to a line or a field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lobby_screens/FunScreen.h"

namespace rt {
class TextField;
}

namespace lobby_screens {

class AccountManageUI : public FunScreen {
    RT_OBJECT(AccountManageUI, FunScreen)

public:
    static constexpr std::string_view kTag = " UI : AccountManageUI";
    static constexpr int32_t kButtons = 3;

    // ---- lifecycle -------------------------------------------------------------------------
    AccountManageUI();
    static void bindMembers(rt::ClassBinder<AccountManageUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- what the lobby controller calls -----------------------------------------------------
    // The link state ("0", "1", "2") and, with a record, the linked account.
    void SetPlayerInfo(const std::string& sLinkState, const rt::Value& mData = {});
    void UpdateRoleSound(const std::string& sId);

    // The voice name of a voice id in the table of the account system; empty when none.
    static std::string RoleSoundName(std::string_view sId, bool bZenda);

private:
    void RedoScreenFit() override;
    std::shared_ptr<rt::MovieClip> Clip(std::string_view path) const;
    std::shared_ptr<rt::TextField> Field(std::string_view path) const;
    void SetText(std::string_view sField, std::string_view sText);
    bool IsZenda();
    void ScreenModify();
    void SendAccountInfoReq();
    void SetBtnListen(bool bAdd);
    void DoFunAction(int32_t n) override;

    bool g_bIsScreenModify = false;
};

}  // namespace lobby_screens
