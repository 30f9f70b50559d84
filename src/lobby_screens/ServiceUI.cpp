/*
 * Runs the service menu: fits it to the stage, listens to its numbered buttons and turns a press
 * into a call on the lobby controller or the shell, or into the customer overlay. ezDoInit fits
 * first and then arms the buttons; ezDoRelease disarms them and takes the overlay off. The overlay
 * comes from the shell's g_CustomerUI; the screen holds it only weakly in g_mCustomer, and
 * g_bCustomerListen records whether its controls are listened to.
 */
#include "lobby_screens/ServiceUI.h"

#include "BasicClient/InlineFont.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/display/DisplayEvents.h"

namespace lobby_screens {

static const ScreenRegistration<ServiceUI> kServiceUIRegistration("ServiceUI");

using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

ServiceUI::ServiceUI() {
    stop();
}

void ServiceUI::bindMembers(rt::ClassBinder<ServiceUI>& b) {
    b.method("ShowCustomer", &ServiceUI::ShowCustomer);
}

// The server names the account class "experience"; "experence" is the daily check-in's word.
bool ServiceUI::MayUseBank(int32_t iPlayerLevelID, std::string_view sIdLevel) {
    // All tests must hold, with exact text: level 2 fails for every class, level 5 fails as
    // "loyal" and passes with a class not named here.
    return iPlayerLevelID >= 3 && sIdLevel != "loyal" && sIdLevel != "experience";
}

// ---- access --------------------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> ServiceUI::Button(int32_t i) const {
    return childAs<rt::MovieClip>("ServiceFun_mc.Fun" + std::to_string(i) + "_mc");
}
std::shared_ptr<rt::DisplayObject> ServiceUI::CustomerUI() {
    auto shell = ezGetMainLoop();
    if (!shell) return nullptr;
    const rt::Value v = shell->getProperty("g_CustomerUI");
    return std::dynamic_pointer_cast<rt::DisplayObject>(v.toObject());
}
void ServiceUI::CallShell(std::string_view sName, const rt::Args& aArgs) {
    auto shell = ezGetMainLoop();
    if (!shell || !shell->tryCallMethod(sName, aArgs))
        ezPushDebugMeg("Proc == CallShell : No " + std::string(sName) + std::string(kTag));
}

// ---- lifecycle -----------------------------------------------------------------------------

void ServiceUI::RedoScreenFit() {
    g_bIsScreenModify = false;
    ScreenModify();
}

void ServiceUI::ScreenModify() {
    if (g_bIsScreenModify) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto menu = childAs<rt::MovieClip>("ServiceFun_mc");
    // The flag is set only past this test, so a call made before the record or the menu exists
    // does not use up the one fit.
    if (!gct || !menu) return;
    g_bIsScreenModify = true;
    screenFit.Keep({menu.get()});
    // The frame is chosen before the size, so width and height are set on the layout that stays
    // shown, and the title and buttons are then looked up in it.
    menu->gotoAndStop(rt::Value(gct->bIsWidthScreen ? 1 : 2));
    menu->setWidth(gct->iMobileStageW);
    menu->setHeight(gct->iMobileStageH);
    bc::InlineFont::SetUIInlineFont(childAs<rt::DisplayObject>("ServiceFun_mc.Title_mc").get());
    for (int32_t i = 0; i < kButtons; ++i) bc::InlineFont::SetUIInlineFont(Button(i).get());
}

void ServiceUI::ezDoInit() {
    ScreenModify();
    SetBtnListen(true);
}

void ServiceUI::ezDoRelease() {
    SetBtnListen(false);
    ezPrintListenList(kTag);
    ShowCustomer(false);
    CallShell("RebuildCustomerUI");
}

void ServiceUI::DisposeUI(std::string_view sName) {
    EasyUI::DisposeUI(sName);
}

// ---- buttons -------------------------------------------------------------------------------

void ServiceUI::SetBtnListen(bool bAdd) {
    // Only adding needs the lobby record; removal goes on without it, so a release still takes the
    // listeners off.
    if (bAdd && !ezAs<LobbyParam>(ezGetLobbyParam())) return;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    for (int32_t i = 0; i < kButtons; ++i) {
        auto b = Button(i);
        if (!b) continue;
        // Decided anew at each arming; without a player record the button is hidden.
        if (bAdd && i == 6)
            b->setVisible(player && MayUseBank(player->iPlayerLevelID, player->sId_level));
        SetFunListen(*b, bAdd);
    }
}

void ServiceUI::DoFunAction(int32_t n) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    // The numbers are those of the button names: 6, which SetBtnListen may hide, opens the bank.
    // Numbers outside 0 to 6 do nothing.
    switch (n) {
    case 0: CallLobby("LeaveServiceUI"); break;
    case 1:
        CallLobby("CloseGetLot");
        // The settings are saved before the logout takes the player away.
        CallShell("SaveLocalSetting");
        CallShell("BackToLoginUI", {rt::Value(true)});
        break;
    case 2: CallLobby("EnterSetting"); break;
    case 3:
        // One login type gets the shell's overlay; the others, and a missing orb record, get the
        // web page, or nothing when there is no path list.
        if (orb && orb->sLoginType == "Zenda") {
            ShowCustomer(true);
        } else if (auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList())) {
            auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
            ezSetLoadingPage(4);
            CallShell("ShowStageWebView",
                      {rt::Value(paths->sCustomerServiceURL), rt::Value(0), rt::Value(0),
                       rt::Value(gct ? gct->iMobileStageW : 480),
                       rt::Value(gct ? gct->iMobileStageH : 320), rt::Value("GameHelp")});
        }
        break;
    case 4: CallLobby("EnterWebGameHelp"); break;
    case 5: CallLobby("EnterAccountManage"); break;
    case 6: CallLobby("EnterBankUI"); break;
    default: break;
    }
}

// ---- customer service ----------------------------------------------------------------------

void ServiceUI::SetCustomerListen(bool bAdd) {
    auto overlay = g_mCustomer.lock();
    auto* box = overlay ? dynamic_cast<rt::DisplayObjectContainer*>(overlay.get()) : nullptr;
    // Equal flags mean the listeners already stand as asked, so showing the same overlay twice
    // adds them once.
    if (!box || g_bCustomerListen == bAdd) return;
    g_bCustomerListen = bAdd;
    if (auto close = box->childAs<rt::MovieClip>("CustomerFun_mc.Fun0_mc"))
        ezSetUIMCListen(bAdd, *close, rt::MouseEvent::CLICK,
                        rt::Listener(this, &ServiceUI::onCustomerClose), bAdd);
    if (auto mail = box->childAs<rt::InteractiveObject>("CustomerFun_mc.EMail_txt"))
        ezSetUIObjListen(bAdd, *mail, rt::MouseEvent::CLICK,
                         rt::Listener(this, &ServiceUI::onCustomerMail));
}

void ServiceUI::ShowCustomer(bool bShow) {
    if (bShow) {
        auto overlay = CustomerUI();
        if (!overlay) {
            ezPushDebugMeg("Proc == ShowCustomer : No CustomerUI" + std::string(kTag));
            return;
        }
        if (!overlay->parent()) addChild(overlay);
        // Set before SetCustomerListen, which reaches the overlay only through this member.
        g_mCustomer = overlay;
        SetCustomerListen(true);
        return;
    }
    // The same dependence when hiding: the listeners go while g_mCustomer still points at the
    // overlay, and the reset comes last.
    SetCustomerListen(false);
    if (auto overlay = g_mCustomer.lock()) {
        if (auto* parent = overlay->parent()) parent->removeChild(overlay.get());
    }
    g_mCustomer.reset();
}

void ServiceUI::onCustomerClose(rt::Event&) {
    ShowCustomer(false);
}

void ServiceUI::onCustomerMail(rt::Event&) {
    // Closed first, so the overlay goes even when no mail can be sent.
    ShowCustomer(false);
    auto shell = ezGetMainLoop();
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!shell || !orb) return;
    auto mail = shell->getProperty("g_mMessageAPI").toObject();
    if (!mail || !mail->hasMethod("SendMail")) return;
    const rt::Json& settings = orb->PathSettings();
    // Each test guards the next, so the address is read only when it is there as text; otherwise
    // it is empty and SendMail is still called.
    const std::string to = settings.is_object() && settings.contains("sSupportEmail") &&
                                   settings["sSupportEmail"].is_string()
                               ? settings["sSupportEmail"].get<std::string>()
                               : std::string();
    mail->callMethod("SendMail",
                     {rt::Value(kMailSubject), rt::Value(to), rt::Value(kMailBody)});
}

}  // namespace lobby_screens
