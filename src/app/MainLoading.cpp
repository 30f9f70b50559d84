// The shell's loading pages and its one message box as every screen asks for them through the
// core's hooks: the page numbers, the box's fade in and out (a later request always wins), and
// what a failed HTTP request closes.
#include "app/LoadingPages.h"
#include "app/Main.h"
#include "app/MsgWinUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/Stage.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

constexpr double kBoxFadeInSeconds = 0.6;
constexpr double kBoxFadeOutSeconds = 0.3;

}  // namespace

void Main::bcSetLoadingPage(int32_t iStatus, const std::string& sTip) {
    bcPushDebugMeg(Tagged("Proc == bcSetLoadingPage : " + std::to_string(iStatus) + " " + sTip));
    if (!bc_g_mGCTParam) return;  // the core is disposed: the final release has run
    auto& p = *bc_g_mGCTParam;
    p.iLoadingStatus = iStatus;
    // A table may turn with the device once it has loaded.
    if (iStatus == 1 && g_mOrbParam->bSetGameAspectRatioAny && p.sNowWorkName == "GameUI") {
        if (rt::Stage* s = rt::Stage::active()) s->setAspectRatio(rt::StageAspectRatio::ANY);
        manualResetOrientation();
    }
    LoadingPages(std::dynamic_pointer_cast<LoadingUI>(g_mLoading_mc),
                 std::dynamic_pointer_cast<Loading2UI>(g_mLoading2_mc))
        .Show(iStatus, sTip, p.bIsWidthScreen);
}

void Main::bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                             int32_t iBtnMode, const rt::Value& mData, bool bQuickClose,
                             const rt::Callback& mFun) {
    auto box = std::dynamic_pointer_cast<MsgWinUI>(g_mMsgBoxUI_mc);
    if (!box) {
        bcPushDebugMeg(Tagged("Proc == bcSetMegBoxStatus : No MsgWinUI " + sType));
        return;
    }
    // Stopping the tween also drops a pending fade-out's hide.
    rt::Tween::killTweensOf(box.get());
    if (bShow) {
        if (g_mMainInfo->bIsRelease) return;
        box->setAlpha(0);
        box->SetMsgWinStatus(true, sType, sMeg, iBtnMode, mData, mFun);
        rt::Tween::to(box, kBoxFadeInSeconds, {{"alpha", 1}});
        return;
    }
    if (bQuickClose) {
        box->SetMsgWinStatus(false);
        return;
    }
    box->setAlpha(1);
    box->setVisible(true);
    rt::TweenOptions fade;
    std::weak_ptr<MsgWinUI> weak = box;
    fade.onComplete = [weak] {
        if (auto b = weak.lock()) b->SetMsgWinStatus(false);
    };
    rt::Tween::to(box, kBoxFadeOutSeconds, {{"alpha", 0}}, fade);
}

void Main::bcRevHTTPError(const std::string& sMsg) {
    bcPushDebugMeg(Tagged("Proc == bcRevHTTPError : " + sMsg));
    const std::string tag = sMsg.substr(0, sMsg.find('&'));
    bcKillWatchProcess();
    if (tag == "GCT2WEB_REQ_PLAYERINFO") {
        const std::string& work = bc_g_mGCTParam->sNowWorkName;
        auto lobby = GetInterface("LobbyUI");
        if ((work == "LobbyUI" || work == "BackLobbyUI" || work == "GameUI") && lobby) {
            lobby->tryCallMethod("LeaveProfileUI");
            bcSetMegBoxStatus(true, "Normal", GetShownLanguageText("ProfileMsg1"), 0);
        }
        return;
    }
    bcSetLoadingPage(1);
    if (tag == "GCT2WEB_REQ_INVITE_CODE")
        bcSetMegBoxStatus(true, "Normal", GetShownLanguageText("SocialMsg20") + "(Fail)", 0);
}

}  // namespace app
