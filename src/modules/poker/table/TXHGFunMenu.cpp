/*
 * Drives a pop-up menu whose buttons are looked up by name, Fun0_btn to Fun5_btn. SetUIStatus
 * stores the callback, has SetItems arm the buttons, and places item 3 and the background for the
 * long or short form. A tap on a button reports its index, then closes through SetUIStatus as
 * well, as does a tap on the menu itself; closing drops the callback and hides the menu but leaves
 * the buttons armed. ezDoRelease disarms them, and DisposeUI runs it before the base class
 * disposes.
 */
#include "modules/poker/table/TXHGFunMenu.h"

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGFunMenu", TXHGFunMenu);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
// Where item 3 stands in the short menu.
constexpr double kShortItem3X = 40;
constexpr double kShortItem3Y = 62;

std::string FunName(int32_t i) {
    return "Fun" + std::to_string(i) + "_btn";
}

}  // namespace

TXHGFunMenu::TXHGFunMenu() {
    if (auto bg = childAs<rt::MovieClip>("BG_mc")) bg->setMouseChildren(false);
    // Item 3's place is read here, before SetUIStatus can move it, so the long menu can put it
    // back after a short one.
    if (auto item3 = childAs<rt::SimpleButton>(FunName(3))) {
        iItem3X_ = item3->x();
        iItem3Y_ = item3->y();
    }
    if (auto dis = childAs<rt::MovieClip>("Fun4Dis_mc")) {
        dis->setMouseEnabled(false);
        dis->setMouseChildren(false);
    }
}

void TXHGFunMenu::bindMembers(rt::ClassBinder<TXHGFunMenu>& b) {
    using C = TXHGFunMenu;
    b.method("SetUIStatus", &C::SetUIStatus, {rt::Value(false), rt::Value()});
}

void TXHGFunMenu::ezDoInit() {
    EasyUI::ezDoInit();
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

void TXHGFunMenu::SetItems(bool bOn, bool bShort) {
    const rt::Listener click(this, &TXHGFunMenu::onFunBtnClick);
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        auto btn = childAs<rt::SimpleButton>(FunName(i));
        if (!btn) continue;
        // In the short menu items 0, 3, 4 and 5 come out on, 1 and 2 off. With bOn false every
        // item is off and the skip below never applies.
        const bool on = bOn && !(bShort && (i == 1 || i == 2));
        // The menu is set at every opening and closing: an item that already shows and takes
        // its one tap, or is hidden and takes none, is left as it is. The release drops all.
        if (bOn && (on ? btn->visible() && btn->listensOnlyWith(kClick, click)
                       : !btn->visible() && !btn->hasEventListener(kClick)))
            continue;
        ezSetUIBtnListen(on, *btn, kClick, click, false, true);
    }
}

void TXHGFunMenu::SetUIStatus(bool bShow, bool bShort, const rt::Value& mBtnProc) {
    g_mBtnProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
    // Runs on closing too. Both handlers close with bShort false, so items 1 and 2 are armed again
    // behind the hidden menu.
    SetItems(true, bShort);
    auto item3 = childAs<rt::SimpleButton>(FunName(3));
    auto bg = childAs<rt::MovieClip>("BG_mc");
    if (bShort) {
        if (item3) {
            item3->setX(kShortItem3X);
            item3->setY(kShortItem3Y);
        }
        if (bg) bg->gotoAndStop(2);
    } else {
        if (item3) {
            item3->setX(iItem3X_);
            item3->setY(iItem3Y_);
        }
        if (bg) bg->gotoAndStop(1);
    }
    // The menu's own tap stays booked while it is hidden; only the release takes it off.
    ezSetUIObjListen(true, *this, kClick, rt::Listener(this, &TXHGFunMenu::onMenuClick),
                     "GameFunUI_mc");
    setVisible(bShow);
}

void TXHGFunMenu::ezDoRelease() {
    EasyUI::ezDoRelease();
    SetItems(false, false);
    ezSetUIObjListen(false, *this, kClick, rt::Listener(this, &TXHGFunMenu::onMenuClick),
                     "GameFunUI_mc");
    setVisible(false);
}

void TXHGFunMenu::DisposeUI(std::string_view sName) {
    ezDoRelease();
    g_mBtnProc = nullptr;
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

void TXHGFunMenu::onFunBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    int32_t index = -1;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (btn->name() == FunName(i)) index = i;
    }
    if (index < 0) return;
    // Reported before the close below, which empties g_mBtnProc. The local copy keeps the callback
    // alive if it replaces that field while running. A tap on Fun3_btn sends (0, 3).
    if (rt::Callback proc = g_mBtnProc) proc({rt::Value(int64_t{0}), rt::Value(int64_t{index})});
    SetUIStatus(false, false, rt::Value());
}

void TXHGFunMenu::onMenuClick(rt::Event& e) {
    // A tap on a child bubbles up with the child as its target and is ignored here; for items,
    // onFunBtnClick does the closing.
    if (e.target() != this) return;
    SetUIStatus(false, false, rt::Value());
}

}  // namespace modules::poker
