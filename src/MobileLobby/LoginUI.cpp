/*
 * Drives the login screen as a view: taps on named clips become numbered presses, handed with the
 * two field texts to one callback. buDoInit fits the artwork, fills in texts, arms listeners and
 * starts the blink; buDoRelease undoes this so the view can be shown again, while DisposeUI also
 * drops the banner loader and package clips. Shared settings and reset-form values live in
 * parameter objects reached by name through the main root. Children are looked up by dotted path
 * at each use, and a missing one skips its step. Armed flags keep listener adds and removes in
 * pairs.
 */
#include "MobileLobby/LoginUI.h"

#include <cmath>

#include "BasicClient/InlineFont.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbAPI/EasyUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace MobileLobby {

RT_REGISTER_CLASS("LoginUI", LoginUI);

using namespace login_text;
using LobbyData::LobbyParam;
using LobbyData::PlayerParam;
using LobbyData::SettingParam;

namespace {

constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kUp = rt::MouseEvent::MOUSE_UP;
constexpr std::string_view kOut = rt::MouseEvent::ROLL_OUT;
// onFieldDown compares the field's text with these two hints exactly, so they must match what the
// artwork shows before the user types. A difference of one character would make the hint count as
// typed text.
constexpr std::string_view kAccountHint = "กรอกemail";
constexpr std::string_view kPasswordHint = "กรอกรหัสPassword";
constexpr std::string_view kPasswordShort = "รหัสpasswordต้องไม่ต่ำกว่า6หลัก";
constexpr std::string_view kPasswordWrong = "รหัสไม่ถูกต้องกรุณาลองอีกครั้ง";

// The number between "Fun" and "_mc" of a control's name; -1 when there is none.
int32_t FunNumber(std::string_view name) {
    // "Fun12_mc" has "_mc" at position 5, so the two characters from position 3 give 12. "Fun_mc"
    // has it at 3, leaving no digits, and gives -1, as does "FunA_mc".
    if (name.rfind("Fun", 0) != 0) return -1;
    const size_t end = name.find("_mc");
    if (end == std::string_view::npos || end <= 3) return -1;
    int32_t n = 0;
    for (char c : name.substr(3, end - 3)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}
// Null when the event's current target is not a display object; the handlers test for that before
// using it.
rt::DisplayObject* Target(rt::Event& e) {
    return dynamic_cast<rt::DisplayObject*>(e.currentTarget());
}
// A clip of the package the view was made from; null when the package lacks it.
std::shared_ptr<rt::MovieClip> PackageClip(std::string_view name) {
    // Null also comes back when building the instance throws or the result is not a MovieClip, so
    // a faulty artwork class costs only its picture and not the whole view.
    auto domain = rt::ApplicationDomain::current();
    if (!domain || !domain->hasDefinition(name)) return nullptr;
    try {
        return std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(name));
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// The two clips are made once per view. buDoRelease only takes them out of their holders, and
// these pointers keep them alive for the next buDoInit.
LoginUI::LoginUI() : g_mLogo_mc(PackageClip("LoginLogo")), g_mBG_mc(PackageClip("LoginBG")) {
    stop();
}

// The pending blink call captures a raw this, so it has to be cancelled before the object goes
// away.
LoginUI::~LoginUI() {
    StopBlink();
}

void LoginUI::bindMembers(rt::ClassBinder<LoginUI>& b) {
    // Callers by name reach SetBtnCallback under the name SetBtnCallFunction, because they pass an
    // rt::Callback and not a std::function. The three defaults of SetAccountAndPWTxt stand for its
    // last three parameters: notice, client version and the IPv4 mark.
    b.method("SetBtnCallFunction", &LoginUI::SetBtnCallback)
        .method("SetAccountAndPWTxt", &LoginUI::SetAccountAndPWTxt,
                {std::string(), std::string(), true})
        .method("SetOrbLoginUIStatus", &LoginUI::SetOrbLoginUIStatus)
        .method("LoadBanner", &LoginUI::LoadBanner)
        .method("DisposeUI", &LoginUI::DisposeUI)
        .method("send_mcEvent", &LoginUI::send_mcEvent)
        .method("setPasswordCheck", &LoginUI::setPasswordCheck)
        .method("setCode", &LoginUI::setCode)
        .method("setPassword", &LoginUI::setPassword)
        .method("RsendEmailOK", &LoginUI::RsendEmailOK)
        .method("RsendCodeOK", &LoginUI::RsendCodeOK)
        .method("RsendPasswordOK", &LoginUI::RsendPasswordOK)
        .method("checkPasswordFunction", &LoginUI::checkPasswordFunction);
}

void LoginUI::SetBtnCallback(rt::Callback fn) {
    // An empty callback must clear the member. Wrapped in the lambda below it would look set, pass
    // the handlers' tests and then be called.
    if (!fn) {
        g_mBtnCallFun = nullptr;
        return;
    }
    g_mBtnCallFun = [fn](int32_t k, int32_t i, const std::vector<std::string>& d) {
        fn({rt::Value(k), rt::Value(i), rt::Value(rt::Json(d))});
    };
}

// ---- access
// --------------------------------------------------------------------------------------

rt::Value LoginUI::Root(std::string_view member) const {
    // With no main root the result is an empty value, so callers have to test what they convert
    // from it.
    auto root = buGetMainRoot();
    return root ? root->getProperty(member) : rt::Value();
}
std::shared_ptr<rt::MovieClip> LoginUI::Clip(std::string_view path) const {
    return childAs<rt::MovieClip>(path);
}
std::shared_ptr<rt::TextField> LoginUI::Field(std::string_view path) const {
    return childAs<rt::TextField>(path);
}
// The result has two entries in every case, account first, with an empty string for a missing
// field, so the owner can index it without checking its size. The texts are passed on untrimmed.
std::vector<std::string> LoginUI::Texts() const {
    auto a = Field("OrbLoginUI_mc.Account_txt");
    auto p = Field("OrbLoginUI_mc.Password_txt");
    return {a ? a->text() : "", p ? p->text() : ""};
}
void LoginUI::PlayBtnSE() {
    // The sound belongs to the main root; one without this method leaves the press silent.
    if (auto root = buGetMainRoot(); root && root->hasMethod("PlayLobbySE"))
        root->callMethod("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)});
}

// ---- show and leave
// ------------------------------------------------------------------------------

void LoginUI::buDoInit() {
    BasicUI::buDoInit();
    // Records the bottom edge of each input field once, before any keyboard lift: y 100 with
    // height 30 gives 130. onKeyboardOpen looks it up by field name. While neither field is found
    // the map stays empty and the next showing tries again.
    if (g_mOrbLoginInputOffset.empty())
        for (const char* f : {"Account_txt", "Password_txt"})
            if (auto t = Field(std::string("OrbLoginUI_mc.") + f))
                g_mOrbLoginInputOffset[f] = t->y() + t->height();
    ScreenModify();
    // The parent test keeps a logo that already sits in its holder from being added again.
    if (auto logo = Clip("Logo_mc"); logo && g_mLogo_mc && g_mLogo_mc->parent() != logo.get())
        logo->addChild(g_mLogo_mc);
    if (auto bg = Clip("BG_mc"); bg && g_mBG_mc && g_mBG_mc->parent() != bg.get())
        bg->addChild(g_mBG_mc);
    auto player = As<PlayerParam>(Root("g_mPlayerParam"));
    auto lobby = As<LobbyParam>(Root("g_mLobbyParam"));
    auto setting = As<SettingParam>(Root("bc_g_mLocalSetting"));
    if (auto fun0 = Clip("LoginFun_mc.Fun0_mc")) {
        // Label b3 is the resting look without a nickname. onFunBtnEvent reads the label to choose
        // between the b1/b2 and b3/b4 pairs, so this choice also decides how the button looks when
        // pressed.
        if (!player || player->sUDIDNickName.empty()) {
            fun0->gotoAndStop(rt::Value("b3"));
        } else if (auto name = Field("LoginFun_mc.Fun0_mc.Name_txt")) {
            name->setText(player->sUDIDNickName);
            // A font failure is only logged, so the rest of the screen still gets set up.
            try {
                bc::InlineFont::SetUIInlineFont(fun0.get());
            } catch (const std::exception& e) {
                buPushDebugMeg("Proc == buDoInit : Inline Font Error " + std::string(e.what()) +
                               g_sUIName);
            }
        } else {
            buPushDebugMeg("Proc == buDoInit : No Name_txt" + g_sUIName);
        }
    }
    if (auto notice = Field("LoginFun_mc.Maintanence_txt")) {
        // A language file without the notice leaves the line blank, not "null".
        const rt::Value text = OrbAPI::RecordField(Root("g_mLanguageObj"), "LoginMsg7");
        notice->setText("   " + (text.isString() ? text.toString() : std::string()));
    }
    // Closes the account panel before the button row is armed, so a showing starts with the mask
    // and panel hidden.
    SetOrbLoginUIStatus(false);
    SetFunBtnListen(true);
    // Both banner pieces are hidden only when the device is iOS and its deposit switch is off.
    // Without lobby parameters they stay as they are.
    if (lobby && Contains(lobby->sDeviceOS, "iOS") && !lobby->bOpenIOSDeposit) {
        if (auto ad = child("LoginFun_mc.AD_mc")) ad->setVisible(false);
        if (auto b6 = child("LoginFun_mc.Fun6_mc")) b6->setVisible(false);
    }
    // The tick's visibility doubles as state: onFunBtnEvent opens the account panel only while it
    // is visible. Its mouse input is off so that it does not take taps meant for what lies under
    // it.
    if (auto nike = Clip("LoginFun_mc.mcNike")) {
        nike->setVisible(setting && setting->bPlayerRule);
        nike->setMouseEnabled(false);
        nike->setMouseChildren(false);
    }
    if (auto panel = child("LoginFun_mc.setPassword_mc")) panel->setVisible(false);
    // These buttons are hidden after SetFunBtnListen has armed the row, so Fun7 to Fun9 react as
    // soon as the reset panel makes them visible.
    for (int i = 7; i <= 12; ++i)
        if (auto b = child("LoginFun_mc.Fun" + std::to_string(i) + "_mc")) b->setVisible(false);
    // The first blink comes 3 to 5 seconds after showing; a draw of 0.5 gives 4.
    BlinkAfter(3 + 2 * g_mRandom->nextDouble(), 1);
}

void LoginUI::buDoRelease() {
    // Only the view's own motion stops: other screens' tweens are theirs to end.
    StopBlink();
    rt::Tween::killTweensInside(this);
    // The owner's callback does not outlive a showing, so the owner has to set it again before the
    // next one.
    g_mBtnCallFun = nullptr;
    for (const auto& clip : {g_mLogo_mc, g_mBG_mc})
        if (clip && clip->parent()) clip->parent()->removeChild(clip.get());
    if (auto fun0 = Clip("LoginFun_mc.Fun0_mc")) fun0->gotoAndStop(rt::Value("b1"));
    SetFunBtnListen(false);
    SetOrbLoginUIStatus(false);
    // The key listener exists only after a press on the password field, so the flag tells whether
    // there is one to remove.
    if (g_bKeyListen) {
        buSetUIObjListen(false, *this, rt::KeyboardEvent::KEY_DOWN,
                         rt::Listener(this, &LoginUI::onKeyDown));
        g_bKeyListen = false;
    }
    SetResetListen(false);
    // Closing the account panel has normally done this already, and the flag then makes the call
    // do nothing. It still covers the case where the platform can no longer be read from the lobby
    // parameters.
    SetKeyboardListen(false);
    UnloadBanner();
    buPrintListenList(g_sUIName);
    if (auto root = buGetMainRoot(); root && root->hasMethod("RebuildCustomerUI"))
        root->callMethod("RebuildCustomerUI");
    // The base class is released last, after the view's own listeners and children have been dealt
    // with.
    BasicUI::buDoRelease();
}

// buDoRelease must run first, since it still uses the banner loader and both clips that are
// dropped here. A later buDoInit would find null clips and show their holders empty.
void LoginUI::DisposeUI(std::string_view sName) {
    buDoRelease();
    if (g_mBannerLoader) {
        g_mBannerLoader->Dispose();
        g_mBannerLoader.reset();
    }
    g_mLogo_mc.reset();
    g_mBG_mc.reset();
    buPrintListenList(g_sUIName);
    buDisposeUI(sName);
}

void LoginUI::RedoScreenFit() {
    // This is the one place that clears the flag; releasing and showing the view again keeps the
    // existing fit.
    g_bIsScreenModify = false;
    ScreenModify();
}

void LoginUI::ScreenModify() {
    // The horizontal shift below is added to the current x, so a repeat would move things twice: a
    // shift of 40 would become 80. The flag prevents that across showings.
    if (g_bIsScreenModify) return;
    auto gct = As<bc::GCTParameter>(Root("bc_g_mGCTParam"));
    // Leaving before the flag is set lets a later call do the fit once the screen parameters
    // exist.
    if (!gct) return;
    g_bIsScreenModify = true;
    auto mask = child("Mask_mc");
    auto fun = Clip("LoginFun_mc");
    auto logo = Clip("Logo_mc");
    auto bg = Clip("BG_mc");
    auto panel = child("OrbLoginUI_mc");
    // The five parts are handed over before any size, scale or position is changed.
    screenFit.Keep({mask.get(), fun.get(), logo.get(), bg.get(), panel.get()});
    if (mask) {
        mask->setWidth(gct->iMobileStageW);
        mask->setHeight(gct->iMobileStageH);
    }
    const bool wide = gct->bIsWidthScreen;
    for (const auto& c : {fun, logo, bg})
        if (c) c->gotoAndStop(rt::Value(wide ? 1 : 2));
    // Controls and logo scale by one side of the stage, the background by the other. A wide stage
    // of 1440 by 540 gives 540 / 270 = 2 for the layer and 1440 / 480 = 3 for the background. A
    // tall one of 480 by 720 gives 1 and 2.
    const double layer = wide ? gct->iMobileStageH / 270 : gct->iMobileStageW / 480;
    const double back = wide ? gct->iMobileStageW / 480 : gct->iMobileStageH / 360;
    for (const auto& c : {fun, logo}) {
        if (!c) continue;
        c->setScaleX(layer);
        c->setScaleY(layer);
    }
    if (bg) {
        bg->setScaleX(back);
        bg->setScaleY(back);
    }
    // A value of -1 means no adjustment. Wide screens shift panel, logo and buttons relative to
    // where they are, while tall screens set the panel's y outright.
    if (wide && gct->iMobileModifyPosX != -1) {
        for (const auto& c :
             {std::shared_ptr<rt::DisplayObject>(panel), std::shared_ptr<rt::DisplayObject>(logo),
              std::shared_ptr<rt::DisplayObject>(fun)})
            if (c) c->setX(c->x() + gct->iMobileModifyPosX);
    } else if (!wide && gct->iMobileModifyPosY != -1 && panel) {
        panel->setY(gct->iMobileModifyPosY);
    }
}

// ---- the owner's surface
// -------------------------------------------------------------------------

void LoginUI::SetAccountAndPWTxt(const std::string& sAccount, const std::string& sPassword,
                                 const std::string& sNotice, const std::string& sClientVer,
                                 bool bIsIPv4) {
    // An empty account or password leaves its field as it is, hint included. Call this after
    // buDoInit, which writes the notice line anew and would replace a notice given here.
    if (auto a = Field("OrbLoginUI_mc.Account_txt"); a && !sAccount.empty()) {
        a->setText(sAccount);
        a->setTextColor(0x999999);
    }
    if (auto p = Field("OrbLoginUI_mc.Password_txt"); p && !sPassword.empty()) {
        p->setText(sPassword);
        p->setTextColor(0x999999);
        // Masking is switched on only together with a real password, so the hint stays readable
        // until then. The field draws with device fonts from here on.
        p->setDisplayAsPassword(true);
        p->setEmbedFonts(false);
    }
    auto gct = As<bc::GCTParameter>(Root("bc_g_mGCTParam"));
    // Client version "12" and map version "34" with the default runtime version give "GameVer :
    // 12.34.1.0.0.0(i4)". Without the game parameters the map part is empty but its dots remain.
    if (auto ver = Field("LoginFun_mc.Ver_txt"))
        ver->setText("GameVer : " + sClientVer + "." + (gct ? gct->sMapGameVer : "") + "." +
                     g_sRuntimeVersion + (bIsIPv4 ? "(i4)" : "(i6)"));
    if (!sNotice.empty())
        if (auto n = Field("LoginFun_mc.Maintanence_txt")) n->setText(sNotice);
    buPushDebugMeg("Proc == SetAccountAndPWTxt : " + sAccount + " " + sClientVer + g_sUIName);
}

// The two clear buttons, Fun2 and Fun3, are hidden on opening as well as on closing; onFieldDown
// reveals each one when its field is pressed.
void LoginUI::SetOrbLoginUIStatus(bool bShow) {
    for (const char* b : {"OrbLoginUI_mc.Fun2_mc", "OrbLoginUI_mc.Fun3_mc"})
        if (auto c = child(b)) c->setVisible(false);
    SetOrbBtnListen(bShow);
    if (auto m = child("Mask_mc")) m->setVisible(bShow);
    if (auto p = child("OrbLoginUI_mc")) p->setVisible(bShow);
}

// ---- banner

void LoginUI::LoadBanner() {
    auto paths = As<LobbyData::LobbyPathList>(Root("g_mLobbyPathList"));
    // With no picture address nothing is created, so the other banner methods must cope with a
    // null loader.
    if (!paths || paths->sBannerPicUrl.empty()) return;
    if (!g_mBannerLoader) g_mBannerLoader = std::make_shared<bc::PicLoader>();
    // Removing before adding leaves one listener however often the banner is requested. It is in
    // place before Load starts, so the completion event cannot be missed.
    buSetUIObjListen(false, *g_mBannerLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &LoginUI::onBannerComplete), "Banner");
    buSetUIObjListen(true, *g_mBannerLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &LoginUI::onBannerComplete), "Banner");
    g_mBannerLoader->Load("Banner", paths->sBannerPicUrl, true, true, true);
}

void LoginUI::onBannerComplete(rt::Event&) {
    // The listener serves one load; LoadBanner adds it again for the next.
    buSetUIObjListen(false, *g_mBannerLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &LoginUI::onBannerComplete), "Banner");
    double w = g_mBannerLoader->width(), h = g_mBannerLoader->height();
    // A loader that reports no width may hold an SWF, whose control is then measured instead.
    if (w == 0)
        if (auto pic = g_mBannerLoader->GetSwfControl()) {
            w = pic->width();
            h = pic->height();
        }
    // The sizes are divisors below, so an empty picture leaves both areas untouched.
    if (w <= 0 || h <= 0) return;
    // The login screen's own area must stay first, because the picture is attached to the front
    // entry at the end. A null entry is skipped by the loop.
    std::vector<std::shared_ptr<rt::DisplayObject>> areas{child("LoginFun_mc.Fun6_mc.AD_mc")};
    // The note board is the controller's; the shell names the controller.
    if (rt::Object* login = Root("g_mLoginUI_mc").objectPtr())
        if (auto board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                login->getProperty("g_mNoteUI_mc").toObject()))
            areas.push_back(board->child("Fun6_mc.AD_mc"));
    // Each area is fitted from its own drawn size, so a return to the login screen sets the same
    // scale again instead of multiplying the last one.
    if (auto* holder = g_mBannerLoader->parent()) holder->removeChild(g_mBannerLoader.get());
    for (const auto& area : areas) {
        // A zero scale would make the drawn size below a division by zero.
        if (!area || area->scaleX() == 0 || area->scaleY() == 0) continue;
        // An area 300 wide at scale 1.5 was drawn 200 wide. For a picture 400 wide the new scale
        // is 200 / 400 = 0.5, which shows the picture 200 wide. The loader was detached above so
        // that its own size does not count in the area's.
        const double drawnW = area->width() / area->scaleX();
        const double drawnH = area->height() / area->scaleY();
        area->setScaleX(drawnW / w);
        area->setScaleY(drawnH / h);
    }
    // The picture is shown in the login screen's own banner area.
    if (auto ad = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(areas.front()))
        ad->addChild(g_mBannerLoader);
}

// The picture is dropped but the loader object stays for the next LoadBanner; DisposeUI is what
// lets go of it.
void LoginUI::UnloadBanner() {
    if (!g_mBannerLoader) return;
    if (auto* parent = g_mBannerLoader->parent()) parent->removeChild(g_mBannerLoader.get());
    g_mBannerLoader->Unload();
}

// ---- buttons
// -------------------------------------------------------------------------------------

void LoginUI::SetFunBtnListen(bool bAdd) {
    // Repeated calls with the same value do nothing, so a button is not armed twice and its frame
    // is not reset in the middle of a press.
    if (g_bFunArmed == bAdd) return;
    g_bFunArmed = bAdd;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        auto b = Clip("LoginFun_mc.Fun" + std::to_string(i) + "_mc");
        // The count is an upper bound, and numbers the artwork does not use are passed over.
        if (!b) continue;
        // With its children out of the way, a press on inner artwork counts as a press on the
        // button itself.
        b->setMouseChildren(false);
        // Fun0 is left alone because its label carries the nickname state set in buDoInit, and
        // Fun6 holds the banner and has no pressed look.
        if (i != 0 && i != 6) b->gotoAndStop(rt::Value(1));
        for (auto evt : {kDown, kUp, kOut})
            buSetUIMCListen(bAdd, *b, evt, rt::Listener(this, &LoginUI::onFunBtnEvent), true);
    }
    // The soft keyboard must leave the account field in view.
    setSoftKeyboardInputAreaOfInterest(bAdd ? Field("OrbLoginUI_mc.Account_txt") : nullptr);
}

void LoginUI::onFunBtnEvent(rt::Event& e) {
    auto* obj = Target(e);
    auto* clip = dynamic_cast<rt::MovieClip*>(obj);
    if (!clip) return;
    const int32_t n = FunNumber(clip->name());
    // The label is read before any frame change, since it tells which pair of looks Fun0 is using:
    // b3 goes to b4 on press and back to b3, otherwise b2 and back to b1.
    const std::string label = clip->currentLabel();
    if (e.type() == kDown) {
        if (n == 0)
            clip->gotoAndStop(rt::Value(label == "b3" || label == "b4" ? "b4" : "b2"));
        else if (n != 6)
            clip->gotoAndStop(rt::Value(2));
        return;
    }
    if (n == 0)
        clip->gotoAndStop(rt::Value(label == "b3" || label == "b4" ? "b3" : "b1"));
    else if (n != 6)
        clip->gotoAndStop(rt::Value(1));
    // Release and roll-out both restore the resting look, but only a release counts as a press.
    // Sliding off a button therefore cancels it.
    if (e.type() != kUp) return;
    auto nike = child("LoginFun_mc.mcNike");
    // Without the rules tick the account panel stays closed, yet the owner is still told of the
    // press and can react.
    if (n == 1 && nike && nike->visible()) SetOrbLoginUIStatus(true);
    if (g_mBtnCallFun) {
        PlayBtnSE();
        auto fn = g_mBtnCallFun;  // the owner may replace it while handling
        // The first number is the source, 0 for this row and 1 for the account panel, because both
        // number their buttons from zero.
        fn(0, n, Texts());
    }
    auto panel = Clip("LoginFun_mc.setPassword_mc");
    if (!panel) return;
    // Fun5 opens the reset panel with its two choices, Fun7 goes on to the check-code page, and
    // Fun8 backs out. The owner has already been called by the time these steps run.
    if (n == 5) {
        panel->setVisible(true);
        for (const char* b : {"LoginFun_mc.Fun7_mc", "LoginFun_mc.Fun8_mc"})
            if (auto c = child(b)) c->setVisible(true);
        if (auto r = child("LoginFun_mc.setPassword_mc.reset_mc")) r->setVisible(false);
        SetResetListen(true);
    } else if (n == 7) {
        panel->gotoAndStop(rt::Value(2));
        if (auto r = child("LoginFun_mc.setPassword_mc.reset_mc")) r->setVisible(true);
        for (const char* b : {"LoginFun_mc.Fun7_mc", "LoginFun_mc.Fun8_mc"})
            if (auto c = child(b)) c->setVisible(false);
        if (auto c = child("LoginFun_mc.Fun9_mc")) c->setVisible(true);
        // The code is drawn after the page turn, so it goes into the field of the page now shown.
        DrawCAPTCHA();
        if (auto player = As<PlayerParam>(Root("g_mPlayerParam"))) player->sInCAPTCHA.clear();
        // Armed again because SetResetListen reaches only the children the panel has on its
        // current frame.
        SetResetListen(true);
    } else if (n == 8) {
        panel->setVisible(false);
        panel->gotoAndStop(rt::Value(1));
        HideResetButtons();
    }
}

void LoginUI::SetOrbBtnListen(bool bAdd) {
    // SetOrbLoginUIStatus calls this on every open and close, so the flag absorbs repeats such as
    // closing a panel that is already closed.
    if (g_bOrbArmed == bAdd) return;
    g_bOrbArmed = bAdd;
    for (int32_t i = 0; i < g_iOrbLoginBtnMax; ++i) {
        auto b = Clip("OrbLoginUI_mc.Fun" + std::to_string(i) + "_mc");
        if (!b) continue;
        b->gotoAndStop(rt::Value(1));
        b->setMouseChildren(false);
        for (auto evt : {kDown, kUp, kOut})
            buSetUIMCListen(bAdd, *b, evt, rt::Listener(this, &LoginUI::onOrbBtnEvent), true);
    }
    for (const char* f : {"OrbLoginUI_mc.Account_txt", "OrbLoginUI_mc.Password_txt"})
        if (auto t = Field(f))
            buSetUIObjListen(bAdd, *t, kDown, rt::Listener(this, &LoginUI::onFieldDown));
    auto lobby = As<LobbyParam>(Root("g_mLobbyParam"));
    // Only Android needs the view lifted by hand, so other platforms leave the keyboard events
    // unheard.
    if (lobby && lobby->sPlatform == "android") SetKeyboardListen(bAdd);
}

// ---- the soft keyboard (Android)
// -------------------------------------------------------------------------

void LoginUI::SetKeyboardListen(bool bAdd) {
    if (g_bKeyboardArmed == bAdd) return;
    g_bKeyboardArmed = bAdd;
    for (const char* f : {"OrbLoginUI_mc.Account_txt", "OrbLoginUI_mc.Password_txt"}) {
        auto t = Field(f);
        if (!t) continue;
        buSetUIObjListen(bAdd, *t, rt::SoftKeyboardEvent::ACTIVATE,
                         rt::Listener(this, &LoginUI::onKeyboardOpen));
        buSetUIObjListen(bAdd, *t, rt::SoftKeyboardEvent::DEACTIVATE,
                         rt::Listener(this, &LoginUI::onKeyboardClose));
        // Losing focus also lowers the view, so it does not depend on the keyboard's own closing
        // event. If both arrive, the same request is simply made twice.
        buSetUIObjListen(bAdd, *t, rt::FocusEvent::FOCUS_OUT,
                         rt::Listener(this, &LoginUI::onKeyboardClose));
    }
}

void LoginUI::onKeyboardOpen(rt::Event& e) {
    auto* field = dynamic_cast<rt::TextField*>(Target(e));
    if (!field) return;
    auto it = g_mOrbLoginInputOffset.find(field->name());
    // A field with no recorded bottom edge counts as 0, which normally means no lift.
    AskKeyboard(true, it == g_mOrbLoginInputOffset.end() ? 0 : it->second);
}

void LoginUI::onKeyboardClose(rt::Event&) {
    AskKeyboard(false, 0);
}

void LoginUI::AskKeyboard(bool bEnable, double iInputOffset) {
    rt::Object* app = Root("g_mApplicationAPI").objectPtr();
    // Without the service no report will come, so the view keeps its position and the miss is
    // logged.
    if (!app || !app->hasMethod("SetSoftKeyboardProcess")) {
        buPushDebugMeg("Proc == AskKeyboard : No Application API" + g_sUIName);
        return;
    }
    // The service reports the keyboard 0.3 s later (a later request replaces this one); the
    // view may be gone by then.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    app->callMethod("SetSoftKeyboardProcess",
                    {rt::Value(bEnable), rt::Value(rt::Callback([self](const rt::Args& a) {
                         // The lock yields null once the view is destroyed, and the report is then
                         // dropped. A report without arguments becomes null JSON, which
                         // onKeyboardReport treats as a closed keyboard.
                         if (auto view = std::static_pointer_cast<LoginUI>(self.lock()))
                             view->onKeyboardReport(a.empty() ? rt::Json() : a[0].toJson());
                         return rt::Value();
                     })),
                     rt::Value(rt::Json{{"iInputOffset", iInputOffset}}), rt::Value(0.3)});
}

void LoginUI::onKeyboardReport(const rt::Json& mObj) {
    // The object test comes first because looking up a key needs an object. Anything else, or a
    // keyboard reported as off, puts the view back at 0.
    if (!mObj.is_object() || !mObj.value("bEnable", false)) {
        setY(0);
        return;
    }
    auto gct = As<bc::GCTParameter>(Root("bc_g_mGCTParam"));
    // A missing or non-positive scale falls back to 1, since the keyboard position is divided by
    // it.
    const double scale = gct && gct->iMobileScale > 0 ? gct->iMobileScale : 1;
    const double need = mObj.value("iInputOffset", 0.0) + 10;
    const double top = std::floor(mObj.value("iKeyboardY", 0.0) / scale);
    // The field's bottom edge plus a margin of 10 must stay above the keyboard. An edge at 130
    // needs 140; a keyboard at 260 with scale 2 is at 130, so y becomes -10. At 400 it is at 200
    // and y is 0. The value is absolute, so repeated reports do not add up.
    setY(need > top ? top - need : 0);
}

// ---- the logo's blink
// ------------------------------------------------------------------------------------

void LoginUI::BlinkAfter(double iSeconds, int32_t iEye) {
    // Each call books the next one, so a single pending call keeps the blink going. The key of
    // view and name is what StopBlink cancels by; every path that ends the view must go through
    // it, because the lambda holds a raw this.
    rt::Tween::delayedCall(
        iSeconds,
        [this, iEye] {
            // A missing eye ends the blink quietly.
            auto eyes = g_mLogo_mc ? g_mLogo_mc->childAs<rt::MovieClip>("vexa_mc") : nullptr;
            auto eye =
                eyes ? eyes->childAs<rt::MovieClip>(iEye == 1 ? "eye1_mc" : "eye2_mc") : nullptr;
            if (!eye) return;
            eye->gotoAndPlay(rt::Value(1));
            if (iEye == 1)
                BlinkAfter(3, 2);
            else
                BlinkAfter(3 + 2 * g_mRandom->nextDouble(), 1);
        },
        rt::CallKey{this, "LoginBlink"}, this);
}

void LoginUI::StopBlink() {
    // The destructor also calls this, possibly when no event loop exists any more; the tween calls
    // are then skipped.
    if (rt::EventLoop::hasCurrent()) rt::Tween::killDelayedCallsTo(rt::CallKey{this, "LoginBlink"});
}

void LoginUI::onOrbBtnEvent(rt::Event& e) {
    auto* clip = dynamic_cast<rt::MovieClip*>(Target(e));
    if (!clip) return;
    if (e.type() == kDown) {
        clip->gotoAndStop(rt::Value(2));
        return;
    }
    clip->gotoAndStop(rt::Value(1));
    if (e.type() != kUp) return;
    const int32_t n = FunNumber(clip->name());
    const std::vector<std::string> texts = Texts();  // as they were before the tap
    // Fun0 and Fun1 close the panel before the owner is called, so an owner that wants it open
    // again can show it from within the callback.
    if (n == 0 || n == 1) SetOrbLoginUIStatus(false);
    // Fun2 empties the account field and Fun3 the password field, while the owner still receives
    // the texts from before the clearing.
    if (n == 2)
        if (auto a = Field("OrbLoginUI_mc.Account_txt")) a->setText("");
    if (n == 3)
        if (auto p = Field("OrbLoginUI_mc.Password_txt")) p->setText("");
    if (g_mBtnCallFun) {
        PlayBtnSE();
        auto fn = g_mBtnCallFun;
        fn(1, n, texts);
    }
}

void LoginUI::onFieldDown(rt::Event& e) {
    auto* field = dynamic_cast<rt::TextField*>(Target(e));
    if (!field) return;
    if (field->name() == "Account_txt") {
        // Only the untouched hint is cleared; an account the user or owner has entered survives
        // the press.
        if (field->text() == kAccountHint) {
            field->setText("");
            field->setTextColor(0x999999);
        }
        if (auto c = child("OrbLoginUI_mc.Fun2_mc")) c->setVisible(true);
        return;
    }
    if (field->text() == kPasswordHint) {
        field->setText("");
        field->setTextColor(0x999999);
        field->setDisplayAsPassword(true);
        field->setEmbedFonts(false);
    } else if (!g_bKeyListen && !OtherKeyListener()) {
        // The flag is set together with the listener, so pressing the field repeatedly adds it
        // once. onKeyDown and buDoRelease both clear it.
        g_bKeyListen = true;
        buSetUIObjListen(true, *this, rt::KeyboardEvent::KEY_DOWN,
                         rt::Listener(this, &LoginUI::onKeyDown));
    }
    if (auto c = child("OrbLoginUI_mc.Fun3_mc")) c->setVisible(true);
}

bool LoginUI::OtherKeyListener() const {
    // The shell's own back-key handler always listens on the stage; anyone else there (the
    // social-talk overlay while it is shown) takes the key presses instead of the view.
    rt::Stage* s = stage();
    // Off the stage there is no rival to find, so the view may listen itself.
    if (!s) return false;
    auto root = buGetMainRoot();
    // Casting to const void* gives the address of the complete object, so the shell is recognised
    // whichever base class the pointer was held as.
    const void* shell = root ? dynamic_cast<const void*>(root.get()) : nullptr;
    return s->hasEventListenerBesides(rt::KeyboardEvent::KEY_DOWN, shell);
}

void LoginUI::onKeyDown(rt::Event& e) {
    // The listener goes after one key, whichever it is, and a new press on the password field arms
    // it again. Only ENTER goes further.
    g_bKeyListen = false;
    buSetUIObjListen(false, *this, rt::KeyboardEvent::KEY_DOWN,
                     rt::Listener(this, &LoginUI::onKeyDown));
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
    if (!key || key->keyCode != rt::Keyboard::ENTER || !g_mBtnCallFun) return;
    PlayBtnSE();
    auto fn = g_mBtnCallFun;
    // The pair 1, 1 is what a tap on the account panel's Fun1 sends, so the owner handles ENTER as
    // the same request. The panel is not closed here, unlike on a tap.
    fn(1, 1, Texts());
}

// ---- the forgot-password panel
// -------------------------------------------------------------------

void LoginUI::HideResetButtons() {
    // Stops at 9 because Fun10 to Fun12 are hidden by buDoInit and are not shown again by this
    // view.
    for (int i = 7; i <= 9; ++i)
        if (auto b = child("LoginFun_mc.Fun" + std::to_string(i) + "_mc")) b->setVisible(false);
}

// No flag guards this one, since it has to run again after a page turn to reach children that an
// earlier frame did not have.
void LoginUI::SetResetListen(bool bAdd) {
    if (auto c = Clip("LoginFun_mc.setPassword_mc.close_mc"))
        buSetUIMCListen(bAdd, *c, kUp, rt::Listener(this, &LoginUI::closeMcEvent), true);
    if (auto r = Clip("LoginFun_mc.setPassword_mc.reset_mc"))
        buSetUIMCListen(bAdd, *r, kUp, rt::Listener(this, &LoginUI::resetCAPTCHA), true);
    if (auto t = Field("LoginFun_mc.setPassword_mc.CAPTCHA_in_txt"))
        buSetUIObjListen(bAdd, *t, rt::KeyboardEvent::KEY_UP,
                         rt::Listener(this, &LoginUI::TextInputEvent));
}

void LoginUI::closeMcEvent(rt::Event&) {
    HideResetButtons();
    // Listeners come off while the page is still on its current frame; after the return to frame 1
    // its fields might no longer be found.
    SetResetListen(false);
    if (auto panel = Clip("LoginFun_mc.setPassword_mc")) {
        panel->setVisible(false);
        panel->gotoAndStop(rt::Value(1));
    }
}

// The four digits are kept as text, so a leading zero as in "0427" survives. The same code goes to
// the member, the visible field and the player parameters, which have to agree.
void LoginUI::DrawCAPTCHA() {
    g_CAPTCHA.clear();
    for (int i = 0; i < 4; ++i) g_CAPTCHA += static_cast<char>('0' + g_mRandom->nextInRange(0, 9));
    if (auto out = Field("LoginFun_mc.setPassword_mc.CAPTCHA_out_txt")) out->setText(g_CAPTCHA);
    if (auto player = As<PlayerParam>(Root("g_mPlayerParam"))) player->sSetCAPTCHA = g_CAPTCHA;
}

void LoginUI::resetCAPTCHA(rt::Event&) {
    DrawCAPTCHA();
    // Setting a field's text raises no key event, so TextInputEvent will not run and the stored
    // entry has to be cleared by hand along with the field.
    if (auto player = As<PlayerParam>(Root("g_mPlayerParam"))) player->sInCAPTCHA.clear();
    for (const char* f :
         {"LoginFun_mc.setPassword_mc.CAPTCHA_in_txt", "LoginFun_mc.setPassword_mc.error_txt"})
        if (auto t = Field(f)) t->setText("");
}

void LoginUI::TextInputEvent(rt::Event&) {
    auto player = As<PlayerParam>(Root("g_mPlayerParam"));
    auto t = Field("LoginFun_mc.setPassword_mc.CAPTCHA_in_txt");
    // Keeps the stored entry in step with the field after each key release, without surrounding
    // spaces.
    if (player && t) player->sInCAPTCHA = Trim(t->text());
}

void LoginUI::send_mcEvent() {
    auto player = As<PlayerParam>(Root("g_mPlayerParam"));
    if (!player) return;
    auto copy = [this](const char* f, std::string& to) {
        auto t = Field(std::string("LoginFun_mc.setPassword_mc.") + f);
        // An empty field keeps the value stored earlier. The test looks at the raw text, so a
        // field with only spaces does count and stores its trimmed form.
        if (t && !t->text().empty()) to = Trim(t->text());
    };
    copy("email_txt", player->sSetEmail);
    copy("CAPTCHA_in_txt", player->sInCAPTCHA);
    copy("CAPTCHA_out_txt", player->sSetCAPTCHA);
}

void LoginUI::setPasswordCheck() {
    auto in = Field("LoginFun_mc.setPassword_mc.CAPTCHA_in_txt");
    auto out = Field("LoginFun_mc.setPassword_mc.CAPTCHA_out_txt");
    auto err = Field("LoginFun_mc.setPassword_mc.error_txt");
    auto email = Field("LoginFun_mc.setPassword_mc.email_txt");
    auto player = As<PlayerParam>(Root("g_mPlayerParam"));
    // The email field is not required here; when it is missing the address counts as empty and
    // ends in the email error below.
    if (!in || !out || !err || !player) return;
    // On a mismatch the message is set and the stored values stay untouched.
    if (Trim(in->text()) != Trim(out->text())) {
        err->setText(kPasswordWrong);
        return;
    }
    const std::string mail = email ? Trim(email->text()) : "";
    player->sSetEmail = mail;
    player->sInCAPTCHA = Trim(in->text());
    err->setText("");
    // The address is already stored at this point, so the error text is the only sign of a bad
    // one. The test asks just for an "@": "abc" fails and "a@b" passes.
    if (mail.empty() || !Contains(mail, "@")) err->setText("error email invalid");
}

void LoginUI::setCode() {
    auto player = As<PlayerParam>(Root("g_mPlayerParam"));
    auto t = Field("LoginFun_mc.setPassword_mc.in_txt");
    // A missing field stores an empty code, so an older one does not linger.
    if (player) player->sCode = t ? Trim(t->text()) : "";
}

// Both entries are stored without being compared; checkPasswordFunction does the comparing while
// the user types.
void LoginUI::setPassword() {
    auto player = As<PlayerParam>(Root("g_mPlayerParam"));
    if (!player) return;
    auto a = Field("LoginFun_mc.setPassword_mc.password_txt");
    auto b = Field("LoginFun_mc.setPassword_mc.password2_txt");
    player->sPassword = a ? Trim(a->text()) : "";
    player->sPassword2 = b ? Trim(b->text()) : "";
}

// The owner turns the panel's pages through these calls: frame 3 once the email step succeeds,
// frame 4 after the code step, and back to frame 1 at the end.
void LoginUI::RsendEmailOK() {
    if (auto panel = Clip("LoginFun_mc.setPassword_mc")) panel->gotoAndStop(rt::Value(3));
}

void LoginUI::RsendCodeOK() {
    // The page turn comes first, so that the second password field is looked up on the page now
    // shown.
    if (auto panel = Clip("LoginFun_mc.setPassword_mc")) panel->gotoAndStop(rt::Value(4));
    if (auto t = Field("LoginFun_mc.setPassword_mc.password2_txt"))
        buSetUIObjListen(true, *t, rt::KeyboardEvent::KEY_UP,
                         rt::Listener(this, &LoginUI::checkPasswordEvent));
}

void LoginUI::RsendPasswordOK() {
    // The reverse order of RsendCodeOK: the listener is removed while the password page is still
    // up, and only then does the panel go back to frame 1 and hide.
    if (auto t = Field("LoginFun_mc.setPassword_mc.password2_txt"))
        buSetUIObjListen(false, *t, rt::KeyboardEvent::KEY_UP,
                         rt::Listener(this, &LoginUI::checkPasswordEvent));
    if (auto panel = Clip("LoginFun_mc.setPassword_mc")) {
        panel->gotoAndStop(rt::Value(1));
        panel->setVisible(false);
    }
    HideResetButtons();
}

// Only drops the event argument, so that the check itself can also be called by name.
void LoginUI::checkPasswordEvent(rt::Event&) {
    checkPasswordFunction();
}

// A mismatch is reported before length is considered. Length counts UTF-16 units, not bytes: two
// Thai letters take 6 bytes in UTF-8 but count as 2 and are too short. "abcde" twice gives the
// short message, "abcdef" twice clears it.
void LoginUI::checkPasswordFunction() {
    auto a = Field("LoginFun_mc.setPassword_mc.password_txt");
    auto b = Field("LoginFun_mc.setPassword_mc.password2_txt");
    auto err = Field("LoginFun_mc.setPassword_mc.error_txt");
    if (!a || !b || !err) return;
    // The live check compares the texts as typed, spaces included.
    if (a->text() == b->text())
        err->setText(rt::utf16::length(a->text()) < 6 ? std::string(kPasswordShort)
                                                      : std::string());
    else
        err->setText(kPasswordWrong);
}

}  // namespace MobileLobby
