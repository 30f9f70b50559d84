// The service menu: the lobby's menu of account and help functions (close, log out, the game's
// settings, customer service, game help, the account link panel, the coin bank). The lobby
// controller owns it and slides it in over the lobby; the menu reaches the controller and the
// shell only by name. With the Zenda account system customer service is the shell's overlay
// with a mail line; otherwise it is a web page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lobby_screens/FunScreen.h"

namespace lobby_screens {

class ServiceUI : public FunScreen {
    RT_OBJECT(ServiceUI, FunScreen)

public:
    static constexpr std::string_view kTag = " UI : ServiceUI";
    static constexpr int32_t kButtons = 7;
    // The mail composer's subject and body of the customer-service mail line.
    static constexpr std::string_view kMailSubject = "客服中心";
    static constexpr std::string_view kMailBody = "要寫甚麼好呢?";

    // ---- lifecycle -------------------------------------------------------------------------
    ServiceUI();
    static void bindMembers(rt::ClassBinder<ServiceUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- customer service ----------------------------------------------------------------------
    void ShowCustomer(bool bShow);

    // True for a player who may use the coin bank.
    static bool MayUseBank(int32_t iPlayerLevelID, std::string_view sIdLevel);

private:
    void RedoScreenFit() override;
    std::shared_ptr<rt::MovieClip> Button(int32_t i) const;
    std::shared_ptr<rt::DisplayObject> CustomerUI();
    void CallShell(std::string_view sName, const rt::Args& aArgs = {});
    void ScreenModify();
    void SetBtnListen(bool bAdd);
    void DoFunAction(int32_t n) override;
    void onCustomerClose(rt::Event& e);
    void onCustomerMail(rt::Event& e);
    void SetCustomerListen(bool bAdd);

    bool g_bIsScreenModify = false;
    bool g_bCustomerListen = false;
    std::weak_ptr<rt::DisplayObject> g_mCustomer;  // the overlay this menu put up
};

}  // namespace lobby_screens
