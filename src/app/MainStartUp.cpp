// The shell's start-up and release hooks: the display layers and the shell's own views, the
// opening and its minimum time, "Config.txt"'s load time-out, the start of the native services,
// the step loop's one-second count-downs and five-second network check, the release, and the
// screen-name report.
#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "MobileLobby/LoginUI.h"
#include "MobileLobby/MobileLoginUI.h"
#include "MobileLobby/MobilePatchUI.h"
#include "app/Main.h"
#include "lobby_screens/FaceLoader.h"
#include "lobby_screens/GiftListMenu.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/native/Device.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

// The work switch makes the patch and login screens by class name; registered here, they come
// with the shell into every program that has it.
RT_REGISTER_CLASS("MobilePatchUI", MobileLobby::MobilePatchUI);
// The login view's class, so that its symbol is instanced as the view in every such program.
RT_REGISTER_CLASS("LoginUI", MobileLobby::LoginUI);

namespace app {

namespace {

// A clip of the application's own packages, or null when the application carries none.
// A bad or missing symbol leaves the screen without its view.
std::shared_ptr<rt::MovieClip> PackageClip(const char* sName) {
    return std::dynamic_pointer_cast<rt::MovieClip>(
        lobby_screens::PackageInstance(rt::ApplicationDomain::application(), sName));
}

// The login controller comes with its view and note board from the login package.
const bool kLoginScreenRegistered = [] {
    rt::ClassRegistry::add(
        "MobileLoginUI",
        [] {
            return std::make_shared<MobileLobby::MobileLoginUI>(PackageClip("LoginUI"),
                                                                PackageClip("NoteUI"));
        },
        std::is_base_of_v<rt::MovieClip, MobileLobby::MobileLoginUI>);
    return true;
}();

// The customer-service overlay, shared by the login screen and the lobby's service menu and made
// afresh by RebuildCustomerUI, is the login package's clip of that name.
const lobby_screens::ScreenRegistration<rt::MovieClip> kCustomerUIRegistered{"CustomerUI"};

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// Steps of the core's fixed 0.1 s loop in one second.
constexpr int32_t kStepsPerSecond = 10;
// The design the reward panels and the gift-list menu are drawn for, and where their parts go.
constexpr double kRewardDesignW = 480;
constexpr double kRewardDesignH = 270;
constexpr double kFriendGiftShiftX = 70;
constexpr double kGiftBarWideY = 120;
constexpr double kGiftBarTallY = 150;
constexpr double kGiftListTallH = 360;
// The load time-out when "Config.txt" does not give a usable "Con18".
constexpr int32_t kDefaultProcTimeoutMs = 20000;

void CallGuarded(rt::Object& target, std::string_view name, const rt::Args& args) {
    try {
        target.tryCallMethod(name, args);
    } catch (const std::exception&) {
        // The info bar's count-down display is a courtesy: a failure changes nothing.
    }
}

// The full loading page takes its layout for the screen's shape (1 wide, 3 otherwise) and is
// stretched over the fitted stage, in the root's units, so it covers the whole screen.
void FitLoadingPage(const std::shared_ptr<rt::DisplayObject>& view, const bc::GCTParameter& p) {
    auto page = std::dynamic_pointer_cast<rt::MovieClip>(view);
    if (!page) return;
    page->gotoAndStop(rt::Value(p.bIsWidthScreen ? 1 : 3));
    page->setWidth(p.iMobileStageW);
    page->setHeight(p.iMobileStageH);
}

}  // namespace

// ---- layers and views ----------------------------------------------------------------------

std::shared_ptr<rt::DisplayObject> Main::MakeShellClip(const std::string& sName) {
    // The shell package's symbol when the application carries it, else the bare class.
    try {
        auto domain = rt::ApplicationDomain::application();
        if (domain->hasDefinition(sName)) return domain->instance(sName);
    } catch (const std::exception& e) {
        bcPushDebugMeg(Tagged("Proc == MakeShellClip : " + sName + " " + e.what()));
    }
    auto clip = std::dynamic_pointer_cast<rt::DisplayObject>(rt::ClassRegistry::create(sName));
    if (!clip) bcPushDebugMeg(Tagged("Proc == MakeShellClip : No " + sName));
    return clip;
}

void Main::BuildUILayer() {
    auto& orb = *g_mOrbParam;
    auto& p = *bc_g_mGCTParam;
    if (!orb.bDoLoadSWFMode) orb.iLoadSWFUIMode = 1;
    const std::string& platform = g_mLobbyParam->sPlatform;
    if (rt::Stage* s = rt::Stage::active()) {
        s->setMultitouchInputMode(platform == "pc" ? rt::MultitouchInputMode::NONE
                                                   : rt::MultitouchInputMode::TOUCH_POINT);
    }
    // Modules stay loaded on iOS and rebuild their screens when reused.
    if (platform == "ios" && !orb.bDoLoadSWFMode) orb.iLoadSWFUIMode = 0;
    if (!tryCallMethod("SetFPSInfo", {rt::Value(orb.bShowFPS)}))
        bcPushDebugMeg(Tagged("Proc == BuildUILayer : No SetFPSInfo"));

    for (const auto& layer :
         {g_mMainLayer_mc, g_mMainMaskLayer_mc, g_mGiftLayer_mc, g_mRTMsgLayer_mc,
          g_mLoadingLayer_mc, g_mMsgBoxLayer_mc, g_mDebugLayer_mc}) {
        if (!layer->parent()) addChild(layer);
    }
    // The link record stays on top; like every screen it reaches the shell once it is shown.
    if (!g_mLobbyToGame->parent()) addChild(g_mLobbyToGame);

    if (p.bDebugMode && orb.bOpenDebugView && !g_mDebugView) {
        g_mDebugView = std::dynamic_pointer_cast<DebugView>(MakeShellClip("DebugView"));
        if (g_mDebugView) g_mDebugLayer_mc->addChild(g_mDebugView);
    }
    const bool wide = p.bIsWidthScreen;
    auto place = [this](std::shared_ptr<rt::DisplayObject>& slot, const std::string& sName,
                        rt::Sprite& layer) {
        if (!slot) slot = MakeShellClip(sName);
        if (!slot) return;
        slot->setVisible(false);
        if (!slot->parent()) layer.addChild(slot);
    };
    place(g_mLoading_mc, "LoadingUI", *g_mLoadingLayer_mc);
    FitLoadingPage(g_mLoading_mc, p);
    place(g_mLoading2_mc, "Loading2UI", *g_mLoadingLayer_mc);
    place(g_mLobbyMask_mc, "LobbyMask", *g_mMainMaskLayer_mc);
    if (g_mLobbyMask_mc) {
        g_mLobbyMask_mc->setCacheAsBitmap(true);
        g_mLobbyMask_mc->setWidth(p.iMobileStageW);
        g_mLobbyMask_mc->setHeight(p.iMobileStageH);
    }
    place(g_FriendGift, "GiftMsg_mc", *g_mRTMsgLayer_mc);
    place(g_DailyCheckin_mc, "DailyCheckin", *g_mRTMsgLayer_mc);
    place(g_DayMissionUI, "DayMissionUI", *g_mRTMsgLayer_mc);
    BuildRewardUI();
    FitRewardPanels();
    place(g_mMsgBoxUI_mc, "MsgWinUI", *g_mMsgBoxLayer_mc);
    if (!g_mRTMsgUI_mc) g_mRTMsgUI_mc = MakeShellClip("RealTimeMsgUI");
    lobby_screens::FaceLoader::SetFaceHost(g_mLobbyPathList->sChatFaceHost);
    if (g_mDialogAPI) g_mDialogAPI->tryCallMethod("SetNativeLoading", {rt::Value(false)});

    if (g_bNoOpening) return;
    CallGAnalytics("KS Logo", "1");
    if (!g_mOpeningUI_mc) g_mOpeningUI_mc = MakeShellClip("OpeningUI");
    g_mMainInfo->iStartOpenUITime = rt::EventLoop::current().clock().processMs();
    auto opening = std::dynamic_pointer_cast<rt::MovieClip>(g_mOpeningUI_mc);
    if (!opening) return;
    opening->gotoAndStop(rt::Value(wide ? 1 : 2));
    g_mLoadingLayer_mc->addChild(opening);
    if (auto anime = std::dynamic_pointer_cast<rt::MovieClip>(opening->getChildByName("Opening")))
        anime->gotoAndPlay(rt::Value(2));
}

void Main::FitScreensToStage(double iWidth, double iHeight) {
    if (!bc_g_mGCTParam) return;  // released already
    auto& p = *bc_g_mGCTParam;
    // Before the core's first fit the core fits by itself; the same size changes nothing.
    if (p.iMobileResizeW <= 0 || (iWidth == p.iMobileResizeW && iHeight == p.iMobileResizeH))
        return;
    // A fit sets one axis and leaves the other as an earlier fit of the other kind left it: a
    // fit again starts from the design's own size on both.
    p.iMobileStageW = p.iOrgStageW;
    p.iMobileStageH = p.iOrgStageH;
    p.iMobileModifyPosX = -1;
    p.iMobileModifyPosY = -1;
    bcModifyMobileCurrentSize(iWidth, iHeight);
    setX(0);
    setY(0);
    bcPushDebugMeg(Tagged("Proc == FitScreensToStage : " + std::to_string(iWidth) + " x " +
                          std::to_string(iHeight)));
    if (g_mLobbyMask_mc) {
        g_mLobbyMask_mc->setWidth(p.iMobileStageW);
        g_mLobbyMask_mc->setHeight(p.iMobileStageH);
    }
    FitLoadingPage(g_mLoading_mc, p);
    g_mShellFit.Restore();
    FitRewardPanels();
    // Every screen on the stage fits again now (a snapshot: a fit may change a clip's children);
    // one off the stage does when it is next shown.
    std::vector<std::weak_ptr<rt::DisplayObject>> shown;
    std::function<void(rt::DisplayObject&)> collect = [&](rt::DisplayObject& o) {
        shown.push_back(o.weak_from_this());
        if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
            for (int32_t i = 0; i < c->numChildren(); ++i) collect(*c->getChildAt(i));
    };
    for (int32_t i = 0; i < numChildren(); ++i) collect(*getChildAt(i));
    for (const auto& weak : shown)
        if (auto screen = weak.lock(); screen && screen->hasMethod("RefitToStage"))
            screen->callMethod("RefitToStage");
}

void Main::FitRewardPanels() {
    const auto& p = *bc_g_mGCTParam;
    const double stageW = p.iMobileStageW, stageH = p.iMobileStageH;
    // The check-in and missions panels keep their shape and sit centred in the spare room.
    double scale = 1, offsetX = 0, offsetY = 0;
    if (p.iMobileResizeW / kRewardDesignW > p.iMobileResizeH / kRewardDesignH) {
        scale = stageH / kRewardDesignH;
        offsetX = std::max(0.0, (stageW - kRewardDesignW * scale) / 2);
    } else {
        scale = stageW / kRewardDesignW;
        offsetY = std::max(0.0, (stageH - kRewardDesignH * scale) / 2);
    }
    auto menu = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(g_GiftList_mc);
    auto bar = menu ? menu->getChildByName("bar_mc") : nullptr;
    g_mShellFit.Keep({g_FriendGift.get(), menu.get(), bar.get(),
                      menu ? menu->getChildByName("BG_mc").get() : nullptr});
    for (const auto& panel : {g_DailyCheckin_mc, g_DayMissionUI}) {
        if (!panel) continue;
        panel->setScaleX(scale);
        panel->setScaleY(scale);
        panel->setX(offsetX);
        panel->setY(offsetY);
    }
    const bool wide = p.bIsWidthScreen;
    if (g_FriendGift) {
        if (wide) {
            g_FriendGift->setWidth(stageW);
            g_FriendGift->setHeight(stageH);
        } else if (const double own = g_FriendGift->height(); own > 0) {
            g_FriendGift->setScaleX(stageH / own);
            g_FriendGift->setScaleY(stageH / own);
            g_FriendGift->setX(g_FriendGift->x() - kFriendGiftShiftX);
        }
    }
    if (!menu) return;
    if (wide) {
        menu->setScaleX(stageH / kRewardDesignH);
        menu->setScaleY(stageH / kRewardDesignH);
        if (bar) bar->setY(kGiftBarWideY);
    } else {
        if (auto bg = menu->getChildByName("BG_mc")) bg->setHeight(kGiftListTallH);
        if (const double own = menu->height(); own > 0) {
            menu->setScaleX(stageH / own);
            menu->setScaleY(stageH / own);
        }
        if (bar) bar->setY(kGiftBarTallY);
    }
    if (bar) {
        bar->setScaleX(lobby_screens::GiftListMenu::kClosedScale);
        bar->setScaleY(lobby_screens::GiftListMenu::kClosedScale);
    }
}

// ---- configuration and start ---------------------------------------------------------------

void Main::bcSetGCTConfigData(const rt::Json& mData) {
    int32_t iMax = kDefaultProcTimeoutMs;
    auto con18 = mData.is_object() ? mData.find("Con18") : mData.end();
    if (con18 != mData.end()) {
        double seconds = 0;
        if (con18->is_number()) {
            seconds = con18->get<double>();
        } else if (con18->is_string()) {
            try {
                seconds = std::stod(con18->get<std::string>());
            } catch (const std::exception&) {
                seconds = 0;
            }
        }
        // A missing, unreadable or absurd value would give no time-out at all.
        if (seconds > 0 && seconds <= 3600) iMax = static_cast<int32_t>(seconds * 1000);
    }
    g_mMainInfo->iCheckProcTimeoutMax = iMax;
    bcPushDebugMeg(
        Tagged("Proc == bcSetGCTConfigData : iCheckProcTimeoutMax = " + std::to_string(iMax)));
}

void Main::bcClientStartUp() {
    bcPushDebugMeg(Tagged("Proc == bcClientStartUp"));
    auto& p = *bc_g_mGCTParam;
    rt::Value key;
    if (tryCallMethod("MakeRSAPublicKey", {}, &key)) {
        g_mLobbyParam->sClientPublicKey = key.isNull() ? "" : key.toString();
    } else {
        bcPushDebugMeg(Tagged("Proc == bcClientStartUp : No MakeRSAPublicKey"));
    }
    if (rt::Stage* s = rt::Stage::active())
        bcModifyMobileCurrentSize(s->stageWidth(), s->stageHeight());
    // The banner's buttons take taps; the layer and the view around them do not.
    g_mRTMsgLayer_mc->setMouseEnabled(false);
    if (g_mRTMsgUI_mc) {
        if (!g_mRTMsgUI_mc->parent()) g_mRTMsgLayer_mc->addChild(g_mRTMsgUI_mc);
        if (auto view = std::dynamic_pointer_cast<rt::InteractiveObject>(g_mRTMsgUI_mc))
            view->setMouseEnabled(false);
    }
    if (g_mLobbyMask_mc) {
        g_mLobbyMask_mc->setWidth(p.iMobileStageW);
        g_mLobbyMask_mc->setHeight(p.iMobileStageH);
    }
    FitLoadingPage(g_mLoading_mc, p);
    auto report = [this](std::string sStatus, rt::Json mObj) { ANECoreStartFinish(sStatus, mObj); };
    if (g_mLobbyParam->sPlatform == "pc") {
        g_mANECoreAPI->DoANEStartForPC(report);
    } else if (g_mANECoreAPI && g_mMainInfo->bANECoreInitSuccess) {
        g_mANECoreAPI->DoANEStart(report);
    } else {
        ANECoreStartFinish("InitFail");
    }
}

// ---- the opening -----------------------------------------------------------------------------

void Main::CloseOpeningWhenDue() {
    auto& info = *g_mMainInfo;
    auto& loop = rt::EventLoop::current();
    const int64_t elapsed = loop.clock().processMs() - info.iStartOpenUITime;
    if (info.iDelayCloseOpenUITimeID != 0) loop.clearTimeout(info.iDelayCloseOpenUITimeID);
    info.iDelayCloseOpenUITimeID = 0;
    if (elapsed >= info.iOpenUIAnimeTime) {
        OpenUIAnimeFinish();
        return;
    }
    info.iDelayCloseOpenUITimeID = loop.setTimeout(
        [this] {
            g_mMainInfo->iDelayCloseOpenUITimeID = 0;
            OpenUIAnimeFinish();
        },
        info.iOpenUIAnimeTime - elapsed, this);
}

void Main::OpenUIAnimeFinish() {
    bcPushDebugMeg(Tagged("Proc == OpenUIAnimeFinish"));
    auto& info = *g_mMainInfo;
    if (info.iDelayCloseOpenUITimeID != 0)
        rt::EventLoop::current().clearTimeout(info.iDelayCloseOpenUITimeID);
    info.iDelayCloseOpenUITimeID = 0;
    if (auto opening = std::dynamic_pointer_cast<rt::MovieClip>(g_mOpeningUI_mc)) {
        opening->gotoAndStop(rt::Value(1));
        if (rt::DisplayObjectContainer* holder = opening->parent())
            holder->removeChild(opening.get());
    }
    CheckNetStatusProcess();
}

// ---- the step loop ---------------------------------------------------------------------------

void Main::bcDoMainLoop(double) {
    // The core steps 0.1 s at a time; whole steps are counted so the second is ten of them.
    auto& info = *g_mMainInfo;
    auto& player = *g_mPlayerParam;
    const bool bLobby = bc_g_mGCTParam->sNowWorkName == "LobbyUI";
    ++info.iMainLoopStepTime;
    ++info.nPlantTime;
    if (info.nPlantTime >= kStepsPerSecond) {
        info.nPlantTime = 0;
        auto lobby = bLobby ? GetInterface("LobbyUI") : nullptr;
        rt::Value bar;
        if (lobby) lobby->tryCallMethod("GetLobbyUI", {}, &bar);
        rt::Object* infoBar = bar.objectPtr();
        if (player.iPlantTime > 0) {
            --player.iPlantTime;
            if (infoBar)
                CallGuarded(*infoBar, "UpdatePlantTime",
                            {rt::Value(true), rt::Value(player.iPlantTime)});
        }
        if (player.iDepositTime > 0) --player.iDepositTime;
        if (infoBar) CallGuarded(*infoBar, "UpdateDepositTime", {rt::Value(player.iDepositTime)});
    }
    if (info.iMainLoopStepTime >= info.iCheckNetTimeMax * kStepsPerSecond) {
        info.iMainLoopStepTime = 0;
        if (bc_g_mGCTParam->bPauseMainLoopCheck) return;
        const std::string& work = bc_g_mGCTParam->sNowWorkName;
        if (!CheckNetConnected() && (work == "LobbyUI" || work == "GameUI"))
            bcAutoDoLoginProc(false, "");
    }
}

// ---- release ---------------------------------------------------------------------------------

void Main::bcClientRelease() {
    bcPushDebugMeg(Tagged("Proc == bcClientRelease"));
    auto& info = *g_mMainInfo;
    auto& loop = rt::EventLoop::current();
    rt::Tween::killAll();
    if (info.iDelayCloseOpenUITimeID != 0) loop.clearTimeout(info.iDelayCloseOpenUITimeID);
    info.iDelayCloseOpenUITimeID = 0;
    tryCallMethod("CleariOSMemory");
    const bool bIOS = g_mLobbyParam->sPlatform == "ios";
    if (bIOS) {
        std::string text = GetLanguageText("MainMsg19");
        if (text.empty()) text = info.MainMsg(6);
        bcSetMegBoxStatus(true, "Normal", text, -1);
    }
    info.bIsRelease = true;
    if (info.iCheckProcTimeoutID != 0) loop.clearTimeout(info.iCheckProcTimeoutID);
    info.iCheckProcTimeoutID = 0;
    SetStageEventListen(false);

    for (auto* ref :
         {&g_mWebView, &g_mApplicationAPI, &g_mDialogAPI, &g_mFBAPI, &g_mBillingAPI, &g_mRateAPI,
          &g_mBatteryAPI, &g_mAppleSignInAPI, &g_mVibrationAPI, &g_mADAPI, &g_mADMobAPI})
        ref->reset();
    if (g_mANECoreAPI) g_mANECoreAPI->Dispose(std::string(kClassTag));
    g_mANECoreAPI.reset();
    // The sound bridge finds no player afterwards and only writes its debug line.
    if (g_mMediaPlayer) g_mMediaPlayer->DisposeUI(kClassTag);
    g_mMediaPlayer.reset();

    for (const char* work : {"PatchUI", "LoginUI", "LobbyUI", "GameUI"})
        UnloadInterface(work, true, true);
    if (g_mLobbyToGame->parent()) removeChild(g_mLobbyToGame.get());
    if (g_mLobbyMask_mc && g_mLobbyMask_mc->parent())
        g_mLobbyMask_mc->parent()->removeChild(g_mLobbyMask_mc.get());
    if (g_mRTMsgUI_mc) {
        if (g_mRTMsgUI_mc->parent()) g_mRTMsgUI_mc->parent()->removeChild(g_mRTMsgUI_mc.get());
        g_mRTMsgUI_mc->tryCallMethod("DisposeUI", {rt::Value(kClassTag)});
        g_mRTMsgUI_mc.reset();
    }
    if (g_mGuildChat_mc) {
        if (g_mGuildChat_mc->parent())
            g_mGuildChat_mc->parent()->removeChild(g_mGuildChat_mc.get());
        g_mGuildChat_mc->tryCallMethod("DisposeUI", {rt::Value(kClassTag)});
        g_mGuildChat_mc.reset();
    }
    for (const auto& layer : {g_mMainLayer_mc, g_mMainMaskLayer_mc, g_mRTMsgLayer_mc})
        if (layer->parent() == this) removeChild(layer.get());
    if (g_mTxtLoader) g_mTxtLoader->Dispose();
    g_mTxtLoader.reset();
    if (g_mNoteLoader) g_mNoteLoader->Dispose();
    g_mNoteLoader.reset();
    bcPrintListenList(kClassTag);
    bcHackClearMemory();
    // The shell's records stay: a timer or an event still due would otherwise reach a dropped
    // record. The core goes: its socket, step loop, timers and watchdog end here.
    if (bIOS) {
        bcSetLoadingPage(5);
        bcDisposeUI();
        return;
    }
    bcDisposeUI();
    rt::Application::current().exit(0);
}

void Main::manualResetOrientation() {
    rt::Stage* s = rt::Stage::active();
    if (!s) return;
    const std::string& device = s->deviceOrientation();
    if (device == "default" || device == "upsideDown") {
        s->setOrientation(device);
    } else if (device == "rotatedRight") {
        s->setOrientation("rotatedLeft");
    } else if (device == "rotatedLeft") {
        s->setOrientation("rotatedRight");
    }
}

void Main::manualResetLeaveGameOrientation() {
    rt::Stage* s = rt::Stage::active();
    if (!s) return;
    const std::string& device = s->deviceOrientation();
    if (device == "default" || device == "upsideDown") s->setOrientation(device);
}

// ---- screen names ----------------------------------------------------------------------------

void Main::CallGAnalytics(const std::string& sName, const std::string& sIndex) {
    bcPushDebugMeg(Tagged("Proc == CallGAnalytics : " + sName + " " + sIndex));
    if (g_mGAReport.contains(sIndex)) return;
    // No analytics service is linked in this client, so the name is only recorded.
    bcPushDebugMeg(Tagged("Proc == CallGAnalytics : first " + sIndex));
    g_mGAReport[sIndex] = sName;
}

// ---- names -----------------------------------------------------------------------------------

void Main::bindStartUpMembers(rt::ClassBinder<Main>& b) {
    using C = Main;
    b.field("g_mMainMaskLayer_mc", &C::g_mMainMaskLayer_mc)
        .field("g_mGiftLayer_mc", &C::g_mGiftLayer_mc)
        .field("g_mRTMsgLayer_mc", &C::g_mRTMsgLayer_mc)
        .field("g_mLoadingLayer_mc", &C::g_mLoadingLayer_mc)
        .field("g_mMsgBoxLayer_mc", &C::g_mMsgBoxLayer_mc)
        .field("g_mDebugLayer_mc", &C::g_mDebugLayer_mc)
        .field("g_mLoading_mc", &C::g_mLoading_mc)
        .field("g_mLoading2_mc", &C::g_mLoading2_mc)
        .field("g_mMsgBoxUI_mc", &C::g_mMsgBoxUI_mc)
        .field("g_mOpeningUI_mc", &C::g_mOpeningUI_mc)
        .field("g_mLobbyMask_mc", &C::g_mLobbyMask_mc)
        .field("g_mRTMsgUI_mc", &C::g_mRTMsgUI_mc)
        .field("g_mGuildChat_mc", &C::g_mGuildChat_mc)
        .field("g_FriendGift", &C::g_FriendGift)
        .field("g_DailyCheckin_mc", &C::g_DailyCheckin_mc)
        .field("g_DayMissionUI", &C::g_DayMissionUI)
        .field("g_mWebView", &C::g_mWebView)
        .field("g_mApplicationAPI", &C::g_mApplicationAPI)
        .field("g_mDialogAPI", &C::g_mDialogAPI)
        .field("g_mFBAPI", &C::g_mFBAPI)
        .field("g_mBillingAPI", &C::g_mBillingAPI)
        .field("g_mRateAPI", &C::g_mRateAPI)
        .field("g_mBatteryAPI", &C::g_mBatteryAPI)
        .field("g_mAppleSignInAPI", &C::g_mAppleSignInAPI)
        .field("g_mDeviceInfo", &C::g_mDeviceInfo)
        .field("g_mOSInfo", &C::g_mOSInfo);
    b.method("OpenUIAnimeFinish", &C::OpenUIAnimeFinish)
        .method("CallGAnalytics", &C::CallGAnalytics)
        .method("manualResetOrientation", &C::manualResetOrientation)
        .method("manualResetLeaveGameOrientation", &C::manualResetLeaveGameOrientation)
        .method("ANECoreStartFinish", &C::ANECoreStartFinish, {rt::Value()})
        .method("ANECoreAPICallbackProc", &C::ANECoreAPICallbackProc)
        .method("SetANEAPIFunction", &C::SetANEAPIFunction)
        .method("GetANECore", &C::GetANECore)
        .method("GetBillingAPI", &C::GetBillingAPI)
        .method("GetApplicationAPI", &C::GetApplicationAPI)
        .method("GetLineAPI", &C::GetLineAPI)
        .method("SetDataToKeychain", &C::SetDataToKeychain)
        .method("GetDataToKeychain", &C::GetDataToKeychain)
        .method("LoadPatchList", &C::LoadPatchList, {false, false})
        .method("SetPatchListListen", &C::SetPatchListListen)
        .method("LobbyPatchFinishToLogin", &C::LobbyPatchFinishToLogin);
}

}  // namespace app
