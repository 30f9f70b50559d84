// The bridge to the overlays above every screen: the real-time banner queue, the guild chat window
// and the lobby mask. Screens and modules call these by name on the root object; the overlays
// themselves are made at start-up and reached here by their member names.
#include "app/Main.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

constexpr std::string_view kGuildMoodHead = "<orb|>0xeeb5ff<orb|>";
constexpr std::string_view kGuildMoodTail = "<orb|>0xCC66CC";

// Calls the banner view's operation; nothing while the view does not exist.
void BannerCall(Main& m, std::string_view sName, const rt::Args& args) {
    rt::Object* view = m.g_mRTMsgUI_mc.get();
    if (!view) {
        m.bcPushDebugMeg(Tagged("Proc == " + std::string(sName) + " : No g_mRTMsgUI_mc"));
    } else if (!view->tryCallMethod(sName, args)) {
        m.bcPushDebugMeg(Tagged("Proc == " + std::string(sName) + " : the banner view lacks it"));
    }
}

}  // namespace

void Main::SetRealTimeMsg(const rt::Value& sMsg) {
    if (sMsg.isNull()) return;
    BannerCall(*this, "AddRealTimerMsg", rt::Args{rt::Value(false), rt::Value(sMsg.toString())});
}

void Main::SetRealTimeGuildMsg(const rt::Value& sMsg) {
    if (sMsg.isNull()) return;
    const std::string record =
        std::string(kGuildMoodHead) + sMsg.toString() + std::string(kGuildMoodTail);
    BannerCall(*this, "AddRealTimerMsg2", rt::Args{rt::Value(record)});
}

void Main::AskAddFriend(const std::string& sInfo) {
    BannerCall(*this, "AddRealTimerMsg", rt::Args{rt::Value(true), rt::Value(sInfo)});
}

void Main::SetRTMsgWorkName(const std::string& sWorkName) {
    BannerCall(*this, "SetNowWorkName",
               rt::Args{rt::Value(sWorkName), rt::Value(g_mOrbParam->bGameRTMsgDisable)});
}

void Main::SetRealTimeMsgAnime(bool bStart, bool bRun) {
    BannerCall(*this, "SetRealTimeMsgAnime", rt::Args{rt::Value(bStart), rt::Value(bRun)});
}

void Main::SetRTMsgPos(const rt::Value& mPoint) {
    BannerCall(*this, "SetAllMsgPos", rt::Args{mPoint});
}

void Main::TestRealTimeMsg() {
    SetRealTimeMsgAnime(true);
    for (int i = 1; i <= 7; ++i) SetRealTimeMsg(rt::Value("測試" + std::to_string(i)));
}

void Main::EnterGuildChatUI() {
    auto window = std::dynamic_pointer_cast<rt::DisplayObject>(ShellObject("g_mGuildChat_mc"));
    if (!window) {
        bcPushDebugMeg(Tagged("Proc == EnterGuildChatUI : No g_mGuildChat_mc"));
        return;
    }
    if (!window->parent()) {
        if (const auto& layer = g_mRTMsgLayer_mc) {
            layer->addChild(window);
        } else {
            bcPushDebugMeg(Tagged("Proc == EnterGuildChatUI : No g_mRTMsgLayer_mc"));
            addChild(window);
        }
    }
    g_mMainInfo->bOpenLine = true;
    g_mMainLayer_mc->setVisible(false);
    g_bSetGuildpos = true;
    rt::Value bar;
    if (g_mLobbyUI_mc && g_mLobbyUI_mc->tryCallMethod("GetLobbyUI", {}, &bar) && bar.objectPtr()) {
        bar.objectPtr()->tryCallMethod("UpdateGuildChatLight", {rt::Value(false)});
    } else {
        bcPushDebugMeg(Tagged("Proc == EnterGuildChatUI : No GetLobbyUI"));
    }
}

void Main::LeaveGuildChat() {
    auto window = std::dynamic_pointer_cast<rt::DisplayObject>(ShellObject("g_mGuildChat_mc"));
    if (window) {
        if (rt::DisplayObjectContainer* holder = window->parent())
            holder->removeChild(window.get());
    }
    g_mMainInfo->bOpenLine = false;
    g_mMainLayer_mc->setVisible(true);
}

void Main::SetLobbyMaskStatus(bool bShow, int32_t) {
    const auto& mask = g_mLobbyMask_mc;
    if (!mask) {
        // A hide never leaves the back key blocked, with or without the clip.
        if (!bShow) g_mMainInfo->bBlockBackKey = false;
        return;
    }
    mask->setVisible(bShow);
    g_mMainInfo->bBlockBackKey = bShow;
}

}  // namespace app
