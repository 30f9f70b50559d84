/*
 * Gives the lobby's screens free functions for their artwork, their button names and look, and
 * their calls to the shell and the lobby controller. Functions that take the screen's EasyUI look
 * up the shell, the lobby or a record through it on each call and keep nothing. A missing one does
 * not stop the screen: the result is empty, a default is used or a debug line is written.
 */
#include "lobby_screens/ScreenArt.h"

#include <exception>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/PlayerQuery.h"
#include "OrbAPI/EasyUI.h"
#include "OrbParam.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ApplicationDomain.h"

namespace lobby_screens {

using MobileLobby::LobbyData::PlayerParam;

namespace {

// Holds no data: the clip comes from the event, so one object can serve all buttons at once.
struct PressLook {
    void onDown(rt::Event& e) {
        if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(rt::Value(2));
    }
    void onOut(rt::Event& e) {
        if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(rt::Value(1));
    }
};

// One look for every screen, so that a listener added by one call is found again by the next.
PressLook g_mPressLook;

}  // namespace

std::shared_ptr<rt::DisplayObject> PackageInstance(
    const std::shared_ptr<rt::ApplicationDomain>& domain, std::string_view sSymbol) {
    try {
        if (!domain || !domain->hasDefinition(sSymbol)) return nullptr;
        return domain->instance(sSymbol);
    } catch (const std::exception&) {
        return nullptr;  // a broken symbol leaves the screen bare, as a missing one does
    }
}

bool TakeArt(rt::MovieClip& self, std::string_view sArtSymbol) {
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
        PackageInstance(rt::ApplicationDomain::current(), sArtSymbol));
    if (!art) return false;
    std::vector<std::shared_ptr<rt::DisplayObject>> children;
    // The children are listed before any is moved, since each removal shifts the indices left in
    // `art`; the list also keeps their order and keeps a child alive between removeChild and
    // addChild.
    for (int32_t i = 0; i < art->numChildren(); ++i) children.push_back(art->getChildAt(i));
    for (const auto& child : children) {
        art->removeChild(child.get());
        self.addChild(child);
    }
    return true;
}

int32_t FunNumber(std::string_view sName) {
    if (sName.rfind("Fun", 0) != 0) return -1;
    size_t end = sName.find('_', 3);
    // At least one digit and at most four, so n stays within 9999 and cannot overflow. "Fun12_mc"
    // has end 5 and gives 1 * 10 + 2 = 12; "Fun_mc" and "Fun12345_mc" give -1.
    if (end == std::string_view::npos || end == 3 || end - 3 > 4) return -1;
    const std::string_view rest = sName.substr(end);
    if (rest != "_mc" && rest != "_btn") return -1;
    int32_t n = 0;
    for (char c : sName.substr(3, end - 3)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string FunName(int32_t iIndex) {
    // Not an exact inverse of FunNumber: "Fun07_btn" reads as 7, which gives "Fun7_mc" here.
    return "Fun" + std::to_string(iIndex) + "_mc";
}

void SetPressLook(OrbAPI::EasyUI& ui, rt::MovieClip& mBtn, bool bOn) {
    // Set whichever way bOn goes: after switching off, the clip still keeps the pointer from its
    // children and stays on the frame it shows.
    mBtn.setMouseChildren(false);
    ui.ezSetUIMCListen(bOn, mBtn, rt::MouseEvent::MOUSE_DOWN,
                       rt::Listener(&g_mPressLook, &PressLook::onDown), true);
    ui.ezSetUIMCListen(bOn, mBtn, rt::MouseEvent::MOUSE_OUT,
                       rt::Listener(&g_mPressLook, &PressLook::onOut), true);
}

void FitPanel(rt::DisplayObject& mPanel, const bc::GCTParameter& gct) {
    // Only one axis moves: on a wide screen with X 40 and Y 10, x becomes 40 and y is left alone.
    if (gct.bIsWidthScreen) {
        if (gct.iMobileModifyPosX != -1) mPanel.setX(gct.iMobileModifyPosX);
    } else if (gct.iMobileModifyPosY != -1) {
        mPanel.setY(gct.iMobileModifyPosY);
    }
}

void PlayBtnSE(OrbAPI::EasyUI& ui) {
    auto root = ui.ezGetMainLoop();
    if (!root || !root->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)}))
        ui.ezPushDebugMeg("Proc == PlayBtnSE : No PlayLobbySE" + ui.ezUITag());
}

rt::Value CallLobby(OrbAPI::EasyUI& ui, std::string_view sName, const rt::Args& aArgs) {
    auto lobby = ui.ezGetInterface("LobbyUI");
    rt::Value result;
    if (!lobby || !lobby->tryCallMethod(sName, aArgs, &result)) {
        ui.ezPushDebugMeg("Proc == CallLobby : No " + std::string(sName) + ui.ezUITag());
        // Null can also be the operation's own answer, so only the debug line tells a failed call
        // apart.
        return {};
    }
    return result;
}

std::string SignedPlayerQuery(OrbAPI::EasyUI& ui) {
    auto player = OrbAPI::EasyUI::ezAs<PlayerParam>(ui.ezGetPlayerParam());
    auto orb = OrbAPI::EasyUI::ezAs<OrbParam>(ui.ezGetOrbParam());
    if (!player || !orb) return {};
    const rt::Value key = ui.ezGetSessionKey();
    const rt::Value query = ui.ezMakeWebURLEncode(MobileLobby::LobbyData::PlayerQueryInfo(*player, *orb),
                                                  key.isNull() ? "" : key.toString());
    return query.isNull() ? std::string() : query.toString();
}

void ShowFullStageWebView(OrbAPI::EasyUI& ui, const std::string& sUrl, std::string_view sForm) {
    auto gct = OrbAPI::EasyUI::ezAs<bc::GCTParameter>(ui.ezGetGCTParam());
    auto root = ui.ezGetMainLoop();
    // Without the stage record the view takes 480 x 320, still placed at 0, 0.
    const double w = gct ? gct->iMobileStageW : 480;
    const double h = gct ? gct->iMobileStageH : 320;
    if (!root || !root->tryCallMethod("ShowStageWebView",
                                      {rt::Value(sUrl), rt::Value(0.0), rt::Value(0.0),
                                       rt::Value(w), rt::Value(h), rt::Value(sForm)}))
        ui.ezPushDebugMeg("Proc == ShowStageWebView : No Main" + ui.ezUITag());
}

}  // namespace lobby_screens
