// The one slide with which the lobby's sub-screens come in and go out, the visibility call of the
// zone modules and the profile card, and the small services for the profile card and the social
// window.
#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "runtime/anim/Tween.h"

namespace MobileLobby {

using namespace login_text;

namespace {

// The sub-screens whose setter the slide runs; the others are only moved.
bool SlideRunsSetter(const std::string& sName) {
    return sName == "Social" || sName == "Service" || sName == "Setting" ||
           sName == "MobileStore" || sName == "Mission" || sName == "AccountManage" ||
           sName == "Bank";
}

// These sources lead to StoreStart when the hidden screen drops away. The list is separate from
// g_sStoreEntranceList, which EnterMobileStore checks, so a new entrance has to be in both to open
// and start the store.
bool IsStoreEntrance(const std::string& sName) {
    for (const char* s : {"Lobby", "Service", "Profile", "Mission", "TELEP_Mobile", "SuperDiscount",
                          "VIPSuperDiscount", "newbie"})
        if (sName == s) return true;
    return false;
}

}  // namespace

// The screen on top is the one that moves. Going in, sTarget slides from the right edge to x = 0
// over sNow; going back, sNow slides out and uncovers sTarget.
void MobileLobbyUI::ChangeUIPosAnime(std::string sTarget, std::string sNow, bool bBack,
                                     bool bAccountLink) {
    ezPushDebugMeg("Proc == ChangeUIPosAnime : " + sTarget + " " + sNow + " " +
                   (bBack ? "true" : "false") + std::string(kTag));
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    // A stage 640 wide at scale 2 gives 1280. Without the parameter object the distance is 0 and
    // the screen changes place without travelling.
    const double distance = gct ? gct->iMobileStageW * gct->iMobileScale : 0;
    auto moving = ScreenOf(bBack ? sNow : sTarget);
    if (!moving) {
        ezPushDebugMeg("Proc == ChangeUIPosAnime : No Screen" + std::string(kTag));
        // This leaves before g_sNowWorkName changes, so a missing screen does not alter which
        // screen counts as current.
        return;
    }
    // An earlier slide of the same screen would otherwise go on writing x against the new one.
    rt::Tween::killTweensOf(moving.get());
    rt::TweenOptions options;
    options.owner = this;
    if (!bBack) {
        const bool zone = sNow == "Lobby";
        if (SlideRunsSetter(sTarget)) RunSetter(sTarget, true);
        moving->setX(distance);
        ezSetLobbyMaskStatus(true, 1);
        // The old screen stays visible until the new one covers it. The names are captured by
        // value because the parameters are gone when the slide ends.
        options.onComplete = [this, sNow, zone] { SetUIVisibleStatus(sNow, false, zone); };
        rt::Tween::to(moving, 0.5, {{"x", 0}}, std::move(options));
    } else {
        const bool zone = sTarget == "Lobby";
        SetUIVisibleStatus(sTarget, true, zone);
        // SetUIVisibleStatus lifts the mask, so the mask has to be raised after that call.
        ezSetLobbyMaskStatus(true, 1);
        options.ease = rt::Ease::linear();
        // The setter switches the screen off only after it has slid out of view.
        options.onComplete = [this, sNow] {
            if (SlideRunsSetter(sNow)) RunSetter(sNow, false);
        };
        rt::Tween::to(moving, 0.7, {{"x", distance}}, std::move(options));
        ezHackClearMemory();
    }
    // The name changes when the slide starts, not when it ends; LeaveMobileStore relies on this
    // when it overwrites the name right after the call.
    g_sNowWorkName = sTarget;
    if (bAccountLink) CallSelf("EnterAccountManage");
}

void MobileLobbyUI::SetUIVisibleStatus(const std::string& sName, bool bVisible, bool bZone) {
    ezSetLobbyMaskStatus(false);
    if (bZone && sName == "Lobby") {
        if (!g_sNowGameType.empty())
            if (auto zone = ZoneRoot()) zone->setVisible(bVisible);
        SetLobbyBGStatus(bVisible);
        CallOn(g_mLobbyUI_mc, "Info Bar", "SetUIListenStatus", {rt::Value(bVisible)});
    }
    // The store starts only once its slide-in has ended.
    if (!bVisible && !g_sStoreSourceUI.empty() && IsStoreEntrance(g_sStoreSourceUI) &&
        g_mMobileStoreUI_mc)
        CallOn(g_mMobileStoreUI_mc, "Store", "StoreStart", {rt::Value(g_sStoreSourceUI)});
    if (auto screen = ScreenOf(sName)) screen->setVisible(bVisible);
}

rt::Value MobileLobbyUI::GetSocialProfileData(bool bPrev) {
    if (!g_mSocialUI_mc) {
        ezPushDebugMeg("Proc == GetSocialProfileData : No Social" + std::string(kTag));
        return {};
    }
    return CallOn(g_mSocialUI_mc, "Social", bPrev ? "GetPrevProfileData" : "GetNextProfileData");
}

// The name argument is ignored, and the module receives an empty one in its place.
void MobileLobbyUI::GetWebProfileData(const std::string&, int64_t iHstID, int32_t iMode) {
    if (!g_mProfileUI_mc) {
        ezPushDebugMeg("Proc == GetWebProfileData : No Profile" + std::string(kTag));
        return;
    }
    CallOn(g_mProfileUI_mc, "Profile", "SendReqProfileData",
           {rt::Value(""), rt::Value(iHstID), rt::Value(iMode)});
}

void MobileLobbyUI::CloseSocialMask() {
    if (!g_mSocialUI_mc) {
        ezPushDebugMeg("Proc == CloseSocialMask : No Social" + std::string(kTag));
        return;
    }
    CallOn(g_mSocialUI_mc, "Social", "SetLoadingMask", {rt::Value(false)});
}

void MobileLobbyUI::SetSocialUItoGuildAdd() {
    CallOn(g_mSocialUI_mc, "Social", "ShowGuildtoAddPage");
}

void MobileLobbyUI::SetLobbyFunUIPos(int32_t iIndex, double iX, double iY) {
    CallOn(g_mLobbyUI_mc, "Info Bar", "SetFunUIPos",
           {rt::Value(iIndex), rt::Value(iX), rt::Value(iY)});
}

}  // namespace MobileLobby
