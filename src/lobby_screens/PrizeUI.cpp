/*
 * Shows a prize text in a panel that waits hidden for a second, then zooms in and accepts a tap.
 * SetMsgData fills the texts; StartAnime shrinks and centres the panel and schedules RunAnime,
 * whose tween arms the button when it completes. g_bIsRunAnime lets the zoom start once per show,
 * and init and release both reset it. The tap clears the stored texts and hands control back to
 * the lobby.
 */
#include "lobby_screens/PrizeUI.h"

#include "BasicClient/InlineFont.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "lobby_screens/ScreenArt.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Console.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

RT_REGISTER_CLASS("PrizeUI", PrizeUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr double kStartScale = 0.2;
constexpr double kWaitSeconds = 1;
constexpr double kZoomSeconds = 0.3;

}  // namespace

PrizeUI::PrizeUI() {
    if (!timeline()) TakeArt(*this, "PrizeUIArt");
    rt::trace("Proc == PrizeUI" + std::string(kTag));
}

PrizeUI::~PrizeUI() {
    // The delayed call and the tween's completion both capture a plain this, so neither may
    // outlive the popup.
    StopZoom();
}

// The zoom-in is either waiting or moving, and the two are cancelled differently: the tween by its
// target, the delayed call by the key StartAnime gave it.
void PrizeUI::StopZoom() {
    auto panel = Panel();
    if (!panel) return;
    rt::Tween::killTweensOf(panel.get());
    rt::Tween::killDelayedCallsTo(rt::CallKey{panel.get(), "RunAnime"});
}

void PrizeUI::bindMembers(rt::ClassBinder<PrizeUI>& b) {
    using C = PrizeUI;
    b.field("g_bIsScreenModify", &C::g_bIsScreenModify)
        .field("g_iFunBtnMax", &C::g_iFunBtnMax)
        .field("g_sPrize", &C::g_sPrize)
        .field("g_sMachiCoin", &C::g_sMachiCoin)
        .field("g_bIsRunAnime", &C::g_bIsRunAnime);
    // A C++ default argument is lost through a method pointer, so the default for sTip is given
    // again here for calls by name.
    b.method("SetMsgData", &C::SetMsgData, {std::string()})
        .method("StartAnime", &C::StartAnime)
        .method("RunAnime", &C::RunAnime);
}

std::shared_ptr<rt::MovieClip> PrizeUI::Panel() const {
    return childAs<rt::MovieClip>("PrizeFun_mc");
}

void PrizeUI::RedoScreenFit() {
    g_bIsScreenModify = false;
    UIScreenModify();
}

void PrizeUI::UIScreenModify() {
    if (g_bIsScreenModify) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!ezGetMainLoop() || !gct) return;  // tried again at the next show
    g_bIsScreenModify = true;
    // The background is stretched over the whole stage, while the panel is fitted by FitPanel.
    screenFit.Keep({child("BG_mc").get(), Panel().get()});
    if (auto bg = child("BG_mc")) {
        bg->setWidth(gct->iMobileStageW);
        bg->setHeight(gct->iMobileStageH);
    }
    auto panel = Panel();
    if (!panel) return;
    FitPanel(*panel, *gct);
    bc::InlineFont::SetUIInlineFont(panel.get());
    if (auto btn = panel->child("Fun0_mc")) bc::InlineFont::SetUIInlineFont(btn.get());
}

void PrizeUI::ezDoInit() {
    EasyUI::ezDoInit();
    // Hidden until RunAnime, so the panel is not seen at full size before the zoom.
    if (auto panel = Panel()) panel->setVisible(false);
    UIScreenModify();
    g_bIsRunAnime = false;
}

void PrizeUI::ezDoRelease() {
    // Stopped before the listeners come off; a tween finishing later would arm the button again.
    StopZoom();
    g_bIsRunAnime = false;
    SetBtnListen(false);
    ezPrintListenList(std::string(kTag));
    EasyUI::ezDoRelease();
}

void PrizeUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    ezPrintListenList(std::string(kTag));
    ezDisposeUI(sName);
}

// In mode 0 an empty prize or coin text keeps the stored one, but the tip is overwritten even by
// an empty string. Prize A with coin B shows them on two lines. Mode 1 replaces the prize text
// alone, and other modes change nothing.
void PrizeUI::SetMsgData(int32_t iMode, const std::string& sPrize, const std::string& sCoin,
                         const std::string& sTip) {
    auto panel = Panel();
    auto msg = panel ? panel->childAs<rt::TextField>("Msg_txt") : nullptr;
    auto tip = panel ? panel->childAs<rt::TextField>("Tip_txt") : nullptr;
    if (iMode == 0) {
        if (!sPrize.empty()) g_sPrize = sPrize;
        if (!sCoin.empty()) g_sMachiCoin = (sPrize.empty() ? "" : "\n") + sCoin;
        if (msg) msg->setText(g_sPrize + g_sMachiCoin);
        if (tip) tip->setText(sTip);
    } else if (iMode == 1) {
        g_sPrize = sPrize;
        if (msg) msg->setText(g_sPrize);
    }
}

void PrizeUI::StartAnime() {
    auto panel = Panel();
    if (panel) rt::Tween::killTweensOf(panel.get());
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!ezGetMainLoop() || g_bIsRunAnime || !panel || !gct) {
        ezPushDebugMeg("Proc == StartAnime Error : " +
                       std::string(ezGetMainLoop() ? "[object Main]" : "null") + " " +
                       (g_bIsRunAnime ? "true" : "false") + std::string(kTag));
        return;
    }
    g_bIsRunAnime = true;
    // The scale comes before the position because width() and height() include it: a panel 700
    // wide measures 140 at 0.2, so on a stage 1000 wide it starts at x = 430.
    panel->setScaleX(kStartScale);
    panel->setScaleY(kStartScale);
    panel->setX((gct->iMobileStageW - panel->width()) / 2);
    panel->setY((gct->iMobileStageH - panel->height()) / 2);
    panel->setVisible(false);
    rt::Tween::delayedCall(
        kWaitSeconds, [this] { RunAnime(); }, rt::CallKey{panel.get(), "RunAnime"}, this);
}

void PrizeUI::RunAnime() {
    auto panel = Panel();
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!panel || !gct) return;
    panel->setVisible(true);
    // The zoom ends at the screen fit's offset, where -1 means not set. X is looked at first, so
    // at most one axis moves: X = 60 gives (60, 0), and X = -1 with Y = 40 gives (0, 40).
    double x = 0, y = 0;
    if (gct->iMobileModifyPosX != -1)
        x = gct->iMobileModifyPosX;
    else if (gct->iMobileModifyPosY != -1)
        y = gct->iMobileModifyPosY;
    rt::TweenOptions options;
    options.ease = rt::Ease::elastic(rt::EaseKind::Out);
    options.owner = this;
    // The button takes taps only once the panel has reached its final size and place.
    options.onComplete = [this] { SetBtnListen(true); };
    rt::Tween::to(panel, kZoomSeconds,
                  {{"scaleX", 1}, {"scaleY", 1}, {"x", x}, {"y", y}}, options);
}

void PrizeUI::SetBtnListen(bool bOn) {
    auto btn = childAs<rt::MovieClip>("PrizeFun_mc.Fun0_mc");
    if (!btn) return;
    SetPressLook(*this, *btn, bOn);
    ezSetUIMCListen(bOn, *btn, kClick, rt::Listener(this, &PrizeUI::onBtnClick), true);
}

void PrizeUI::onBtnClick(rt::Event& e) {
    if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(rt::Value(1));
    PlayBtnSE(*this);
    // SetMsgData keeps old text when given an empty one, so this prize is cleared to keep it out
    // of the next popup.
    g_sPrize.clear();
    g_sMachiCoin.clear();
    CallLobby(*this, "LeavePrizeUI");
    CallLobby(*this, "ShowPublicNote");
}

}  // namespace lobby_screens
