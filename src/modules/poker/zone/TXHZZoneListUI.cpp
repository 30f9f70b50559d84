/*
 * Turns taps on the zone buttons, the bonus clip, the board and the play button into number pairs
 * for one callback. UIInit stores the callback, builds a swipe list if the strip is wide enough
 * and arms the controls. SetListen is the single switch for all listeners, and its flag also gates
 * Report. A drag turns the switch off and on again, so a swipe does not end as a tap.
 */
#include "modules/poker/zone/TXHZZoneListUI.h"

#include <string>

#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZZoneListUI", TXHZZoneListUI);

namespace {

std::shared_ptr<rt::DisplayObjectContainer> Container(const std::shared_ptr<rt::DisplayObject>& o) {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o);
}

}  // namespace

TXHZZoneListUI::TXHZZoneListUI() {
    stop();
}

void TXHZZoneListUI::UIInit(const rt::Value& mFun) {
    ezPushDebugMeg("Proc == UIInit" + ezUITag());
    g_mBtnFunProc = mFun.isCallback() ? mFun.toCallback() : nullptr;
    // A repeated UIInit starts clean: the old swipe list goes before a new one is made, and the
    // controls go off so that the SetListen(true) at the end is not skipped as already done.
    ReleaseGesture();
    SetListen(false);
    auto list = getChildByName("List_mc");
    auto strip = Container(list);
    auto first = strip ? strip->getChildByName("Fun0_btn") : nullptr;
    // The strip swipes from five button widths up: with a first button 80 wide, a list of 400
    // qualifies and one of 390 stays fixed. The test for a width above 0 keeps an empty button
    // from passing as 0 >= 0.
    if (list && first && first->width() > 0 && list->width() >= 5 * first->width()) {
        g_mHTweenList = std::make_unique<bc::HTweenList>(
            [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
        std::weak_ptr<const void> alive = lifetime();
        // No zone command during a drag: the controls are off from its start to its end.
        g_mHTweenList->ListGestureInit(
            list, std::static_pointer_cast<rt::DisplayObject>(shared_from_this()),
            {62, 112, 355, 95.2},
            [this, alive](const std::string& sEvent) {
                if (alive.expired()) return;
                if (sEvent == bc::HTweenList::LIST_GESTURE_START) SetListen(false);
                if (sEvent == bc::HTweenList::LIST_GESTURE_END) SetListen(true);
            },
            rt::Json{{"iMovePauseLimit", 60},
                     {"bBoundEffect", false},
                     {"iResistance", 150},
                     {"bBitmapMask", false}});
    }
    SetListen(true);
}

void TXHZZoneListUI::SetZoneWarNow(const rt::Json& mFlags) {
    ezPushDebugMeg("Proc == SetZoneWarNow : " + mFlags.dump() + ezUITag());
}

void TXHZZoneListUI::SetListen(bool bOn) {
    // Repeated calls with the same state do nothing, so listeners are added and removed in pairs.
    if (bOn == g_bListen) return;
    g_bListen = bOn;
    if (auto strip = Container(getChildByName("List_mc"))) {
        for (int32_t i = 0; i < kZoneButtons; ++i) {
            if (auto btn = std::dynamic_pointer_cast<rt::SimpleButton>(
                    strip->getChildByName("Fun" + std::to_string(i) + "_btn")))
                ezSetUIBtnListen(bOn, *btn, "click", rt::Listener(this, &TXHZZoneListUI::onZoneBtn));
        }
    }
    if (auto bonus = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("Bonus_mc")))
        ezSetUIMCListen(bOn, *bonus, "click", rt::Listener(this, &TXHZZoneListUI::onBonus), true);
    if (auto board = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("Board_mc")))
        ezSetUIMCListen(bOn, *board, "click", rt::Listener(this, &TXHZZoneListUI::onBoard), true);
    if (auto play = std::dynamic_pointer_cast<rt::SimpleButton>(getChildByName("PlayNow_btn")))
        ezSetUIBtnListen(bOn, *play, "click", rt::Listener(this, &TXHZZoneListUI::onPlayNow), true);
}

// Kind 0 is a zone button with its slot as the index; bonus, play and board send 1, 2 and 3 with
// index 0. Nothing is sent while the controls are off.
void TXHZZoneListUI::Report(int32_t iKind, int32_t iIndex) {
    if (!g_bListen || !g_mBtnFunProc) return;
    // Held for the call: the controller may release the screen from inside it.
    rt::Callback report = g_mBtnFunProc;
    report({rt::Value(iKind), rt::Value(iIndex)});
}

void TXHZZoneListUI::onZoneBtn(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!target) return;
    const std::string& name = target->name();
    // The shortest accepted name is as long as Fun0_btn, 8 characters. atoi stops at the
    // underscore, so Fun2_btn reports slot 2.
    if (name.size() < 8 || name.rfind("Fun", 0) != 0) return;
    Report(0, std::atoi(name.c_str() + 3));
}

void TXHZZoneListUI::onBonus(rt::Event&) {
    Report(1, 0);
}
void TXHZZoneListUI::onPlayNow(rt::Event&) {
    Report(2, 0);
}
void TXHZZoneListUI::onBoard(rt::Event&) {
    Report(3, 0);
}

void TXHZZoneListUI::ReleaseGesture() {
    if (!g_mHTweenList) return;
    g_mHTweenList->Dispose(ezUITag());
    g_mHTweenList.reset();
}

void TXHZZoneListUI::ezDoRelease() {
    // The swipe list goes first, so no later drag end can arm the controls again.
    ReleaseGesture();
    SetListen(false);
    g_mBtnFunProc = nullptr;
}

void TXHZZoneListUI::bindMembers(rt::ClassBinder<TXHZZoneListUI>& b) {
    using C = TXHZZoneListUI;
    b.method("UIInit", &C::UIInit, {rt::Value()}).method("SetZoneWarNow", &C::SetZoneWarNow);
}

}  // namespace modules::poker
