/*
 * Toggles a pop-up bar, tweening the bar_mc child between a small and a full scale, with g_bOpen
 * as the state. giftListAddEventLister has to run first: it adds the click listeners and puts the
 * bar at its closed scale. After that list_mcBtnClick opens the menu or hands over to
 * CollapseMenu, and a click on the background takes the same path. The three button handlers look
 * up their targets by name at the time of the click and write a debug line when a target is
 * absent.
 */
#include "lobby_screens/GiftListMenu.h"

#include "MobileLobby/LobbyData/SettingParam.h"
#include "app/PatchList.h"
#include "lobby_screens/RewardClips.h"
#include "runtime/anim/Tween.h"
#include "runtime/package/ClassRegistry.h"

namespace lobby_screens {

RT_REGISTER_CLASS("giftList_mc", GiftListMenu);

namespace {
using namespace reward_clips;
constexpr std::string_view kClick = rt::MouseEvent::CLICK;
}  // namespace

GiftListMenu::GiftListMenu() = default;

void GiftListMenu::bindMembers(rt::ClassBinder<GiftListMenu>& b) {
    using C = GiftListMenu;
    b.method("giftListAddEventLister", &C::giftListAddEventLister)
        .method("list_mcBtnClick", &C::list_mcBtnClick)
        .method("CollapseMenu", &C::CollapseMenu)
        .field("g_bOpen", &C::g_bOpen);
}

std::shared_ptr<rt::DisplayObject> GiftListMenu::Bar() const {
    return getChildByName("bar_mc");
}

void GiftListMenu::giftListAddEventLister() {
    // A second call ends here, so the listeners are added once and an open bar is not set back to
    // the closed scale.
    if (g_bArmed) return;
    g_bArmed = true;
    Arm(getChildByName("BG_mc"), kClick, this, &GiftListMenu::giftListCloseFun, true);
    auto bar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(Bar());
    if (!bar) {
        ezPushDebugMeg("Proc == giftListAddEventLister : No bar_mc");
        return;
    }
    Arm(bar->getChildByName("Fun0_mc"), kClick, this, &GiftListMenu::listFun0, true);
    Arm(bar->getChildByName("Fun1_mc"), kClick, this, &GiftListMenu::listFun1, true);
    Arm(bar->getChildByName("Fun2_mc"), kClick, this, &GiftListMenu::listFun2, true);
    bar->setScaleX(kClosedScale);
    bar->setScaleY(kClosedScale);
}

void GiftListMenu::list_mcBtnClick() {
    PlayButtonSound();
    auto bar = Bar();
    if (!bar) return;
    // A shrink still running would keep driving the same x and scale, and its end would hide the
    // menu that is being opened here.
    rt::Tween::killTweensOf(bar.get());
    if (g_bOpen) {
        CollapseMenu();
        return;
    }
    g_bOpen = true;
    // Only x is put back to its start. The scale grows from where it stands: 0.1 after a full
    // close, more when the menu is reopened during a shrink.
    bar->setX(kClosedX);
    setVisible(true);
    bar->setVisible(true);
    rt::TweenOptions grow;
    grow.ease = rt::Ease::quadOut();
    rt::Tween::to(bar, kOpenSeconds, {{"x", kOpenX}, {"scaleX", 1}, {"scaleY", 1}}, grow);
}

void GiftListMenu::CollapseMenu() {
    auto bar = Bar();
    // Does nothing on a closed menu, so a caller need not look at g_bOpen first.
    if (!g_bOpen || !bar) return;
    // Cleared when the shrink starts, not when it ends, so a click during those 0.1 seconds opens
    // the menu again.
    g_bOpen = false;
    rt::Tween::killTweensOf(bar.get());
    // A menu still growing shrinks from the scale it has reached.
    bar->setX(kOpenX);
    rt::TweenOptions shrink;
    shrink.ease = rt::Ease::quadOut();
    // Hiding waits for the end of the tween so that the shrink is seen. The menu may be gone by
    // then, so the lifetime token is tested before a member is used.
    shrink.onComplete = [this, alive = lifetime()] {
        if (!alive.expired()) setVisible(false);
    };
    rt::Tween::to(bar, kCloseSeconds,
                  {{"x", kClosedX}, {"scaleX", kClosedScale}, {"scaleY", kClosedScale}}, shrink);
}

void GiftListMenu::PlayButtonSound() {
    auto shell = ezGetMainLoop();
    auto setting = ezAs<MobileLobby::LobbyData::SettingParam>(ezGetLocalSetting());
    if (!shell || !setting) return;
    const auto level =
        static_cast<int32_t>(app::PatchList::IntegerReading(rt::Json(setting->sSoundEff), 0));
    if (!shell->tryCallMethod("PlaySoundMedia",
                              {rt::Value(false), rt::Value("Lobby"), rt::Value("sdHallButton.mp3"),
                               rt::Value(0), rt::Value(level), rt::Value(false)}))
        ezPushDebugMeg("Proc == PlayButtonSound : No PlaySoundMedia");
}

void GiftListMenu::CallShell(std::string_view sName) {
    auto shell = ezGetMainLoop();
    // One debug line serves both failures, no shell and no such operation.
    if (!shell || !shell->tryCallMethod(std::string(sName)))
        ezPushDebugMeg("Proc == CallShell : No " + std::string(sName));
}

void GiftListMenu::listFun0(rt::Event&) {
    auto shell = ezGetMainLoop();
    rt::Object* checkin = shell ? shell->getProperty("g_DailyCheckin_mc").objectPtr() : nullptr;
    if (checkin) {
        const rt::Value has = checkin->hasMethod("HasSignInData")
                                  ? checkin->callMethod("HasSignInData")
                                  : rt::Value(false);
        // Only a boolean true counts as having the data. A panel without HasSignInData, or one
        // that answers with another type, leads to enterSignIn on the lobby; the panel is shown in
        // both cases.
        if (!(has.isBool() && has.toBool())) {
            auto lobby = ezGetInterface("LobbyUI");
            if (!lobby || !lobby->tryCallMethod("enterSignIn"))
                ezPushDebugMeg("Proc == listFun0 : No enterSignIn");
        }
        if (auto panel = dynamic_cast<rt::DisplayObject*>(checkin)) panel->setVisible(true);
    } else {
        ezPushDebugMeg("Proc == listFun0 : No g_DailyCheckin_mc");
    }
    PlayButtonSound();
}

void GiftListMenu::listFun1(rt::Event&) {
    CallShell("LuckRouletteBtnFun");
    PlayButtonSound();
}

void GiftListMenu::listFun2(rt::Event&) {
    CallShell("dayMissionBtnFun");
    PlayButtonSound();
}

void GiftListMenu::giftListCloseFun(rt::Event&) {
    list_mcBtnClick();
}

}  // namespace lobby_screens
