// The social-talk module: its package is loaded once, on the first lobby entry after a login, and
// its root (a class compiled in and registered by name) is kept over every screen up to the
// message boxes for the rest of the run; later entries show it, returns to the login hide it.
#include "app/Main.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

constexpr std::string_view kLoaderName = "SocialTalkLoader";

}  // namespace

void Main::LoadSocialTalkUI() {
    bcPushDebugMeg(Tagged("Proc == LoadSocialTalkUI"));
    if (!g_mOrbParam->bNeedSocialTalkUI) return;
    if (g_mSocialTalkUI_pldr) {
        // Loaded, or still loading: a running load shows the module when it ends.
        EnterSocialTalkUI(true);
        return;
    }
    g_mSocialTalkUI_pldr = std::make_shared<bc::PicLoader>();
    SetSocialTalkLoaderListen(true);
    g_mSocialTalkUI_pldr->Load("SocialTalk", g_mLobbyPathList->sSocialTalkFileName, true, false,
                               true, false, 0, 2, 5);
}

void Main::EnterSocialTalkUI(bool bShow) {
    bcPushDebugMeg(Tagged("Proc == EnterSocialTalkUI : " + std::string(bShow ? "true" : "false")));
    if (g_mSocialTalkUI_main) g_mSocialTalkUI_main->setVisible(bShow);
}

void Main::ReleaseSocialTalkUI() {
    bcPushDebugMeg(Tagged("Proc == ReleaseSocialTalkUI"));
    if (!g_mSocialTalkUI_pldr) return;
    SetSocialTalkLoaderListen(false);
    std::shared_ptr<bc::PicLoader> loader = std::move(g_mSocialTalkUI_pldr);
    loader->Unload();
    loader->Dispose();
    // The release may run inside one of the loader's own events.
    rt::EventLoop::current().callLater([loader] {});
}

void Main::SetSocialTalkLoaderListen(bool bAdd) {
    if (!g_mSocialTalkUI_pldr) return;
    bc::PicLoader* loader = g_mSocialTalkUI_pldr.get();
    bcSetUIObjListen(bAdd, loader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &Main::onLoadSocialTalkFinish), kLoaderName);
    bcSetUIObjListen(bAdd, loader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &Main::onLoadSocialTalkError), kLoaderName);
    bcSetUIObjListen(bAdd, loader, bc::PicLoader::PIC_LOAD_TIMEOUT,
                     rt::Listener(this, &Main::onLoadSocialTalkTimeout), kLoaderName);
}

void Main::onLoadSocialTalkFinish(rt::Event&) {
    bcPushDebugMeg(Tagged("Proc == onLoadSocialTalkFinish"));
    SetSocialTalkLoaderListen(false);
    std::shared_ptr<rt::DisplayObject> module =
        g_mSocialTalkUI_pldr ? g_mSocialTalkUI_pldr->GetSwfControl() : nullptr;
    if (!module) {
        SocialTalkLoadFailed("FileNotExist1", "MainMsg5");
        return;
    }
    g_mSocialTalkUI_main = module;
    // Directly above the message boxes, under the debug view, whatever else the root holds;
    // while the message-box layer is not on the root it goes on top.
    const auto& boxes = g_mMsgBoxLayer_mc;
    if (boxes && boxes->parent() == this) {
        if (module->parent() == this) removeChild(module.get());
        addChildAt(module, getChildIndex(boxes.get()) + 1);
    } else {
        addChild(module);
    }
    EnterSocialTalkUI(true);
}

void Main::onLoadSocialTalkError(rt::Event&) {
    bcPushDebugMeg(Tagged("Proc == onLoadSocialTalkError"));
    SocialTalkLoadFailed("FileNotExist1", "MainMsg5");
}

void Main::onLoadSocialTalkTimeout(rt::Event&) {
    bcPushDebugMeg(Tagged("Proc == onLoadSocialTalkTimeout"));
    SocialTalkLoadFailed("Relogin", "MainMsg6");
}

void Main::SocialTalkLoadFailed(const std::string& sBoxType, const std::string& sMsgKey) {
    SetSocialTalkLoaderListen(false);
    ReleaseSocialTalkUI();
    bcSetMegBoxStatus(true, sBoxType, GetShownLanguageText(sMsgKey) + "(Code:5)", 0);
}

}  // namespace app
