/*
 * Runs a two-page panel with a close button, a clickable backdrop and two tabs. SetUIStatus opens
 * it by attaching the touches through SetListen, which also redraws the current page, and closes
 * it through ezDoRelease. A click on the other tab goes through onTabClick to ShowPage, then
 * Report, then SetListGesture, which builds the scroller for page 2. The scroller survives a plain
 * close; a new tab change, DisposeUI or the destructor disposes of it.
 */
#include "modules/poker/table/TXHTutorialUI.h"

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHTutorialUI", TXHTutorialUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;

}  // namespace

TXHTutorialUI::TXHTutorialUI() {
    for (std::string_view name : {"BG_mc", "Infor1_mc", "Infor2_mc", "View_mc", "SwitchFun1_btn",
                                  "SwitchFun2_btn", "Message_mc"}) {
        if (auto mc = childAs<rt::MovieClip>(name)) mc->setMouseChildren(false);
    }
    // View_mc only marks out the scroll window: SetListGesture reads its position and size, so it
    // stays hidden.
    if (auto view = childAs<rt::MovieClip>("View_mc")) view->setVisible(false);
    ShowPage(g_iNowPage);
    setVisible(false);
}

TXHTutorialUI::~TXHTutorialUI() {
    // Covers a panel destroyed without DisposeUI; after DisposeUI the pointer is empty and nothing
    // happens here.
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
}

void TXHTutorialUI::bindMembers(rt::ClassBinder<TXHTutorialUI>& b) {
    using C = TXHTutorialUI;
    b.method("SetUIStatus", &C::SetUIStatus, {rt::Value()}).field("g_iNowPage", &C::g_iNowPage);
}

void TXHTutorialUI::ezDoInit() {
    EasyUI::ezDoInit();
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

// ---- opening and closing ----------------------------------------------------------------------

void TXHTutorialUI::SetUIStatus(bool bShow, const rt::Value& mBtnProc) {
    if (!bShow) {
        SetListen(false);
        setVisible(false);
        // ezDoRelease also drops the callback, so whatever has to be reported must go out before
        // this call.
        ezDoRelease();
        return;
    }
    SetListen(true);
    setVisible(true);
    // A value that is no callback clears the one from the previous opening instead of leaving it
    // in place.
    g_mBtnProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
}

void TXHTutorialUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    setVisible(false);
    if (auto page2 = childAs<rt::MovieClip>("Infor2_mc")) page2->setY(g_iPage2Y);
    SetListen(false);
    g_mBtnProc = nullptr;
}

void TXHTutorialUI::DisposeUI(std::string_view sName) {
    SetUIStatus(false, rt::Value());
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

// ---- pages ------------------------------------------------------------------------------------

void TXHTutorialUI::ShowPage(int32_t iPage) {
    // Folds every value but 1 to page 0, so a 7 written to the bound field g_iNowPage still shows
    // a page at the next opening.
    g_iNowPage = iPage == 1 ? 1 : 0;
    const bool first = g_iNowPage == 0;
    if (auto page1 = childAs<rt::MovieClip>("Infor1_mc")) page1->setVisible(first);
    if (auto page2 = childAs<rt::MovieClip>("Infor2_mc")) {
        // Page 2 returns to its top each time it is shown, so an earlier scroll position is not
        // kept.
        if (!first) page2->setY(g_iPage2Y);
        page2->setVisible(!first);
    }
    // The tab of the page shown rests on picture 2 and takes no touches.
    auto tab = [](const std::shared_ptr<rt::MovieClip>& mc, bool bShown) {
        if (!mc) return;
        mc->gotoAndStop(bShown ? 2 : 1);
        mc->setButtonMode(!bShown);
        mc->setUseHandCursor(!bShown);
    };
    tab(childAs<rt::MovieClip>("SwitchFun1_btn"), first);
    tab(childAs<rt::MovieClip>("SwitchFun2_btn"), !first);
}

void TXHTutorialUI::SetListGesture() {
    // The old scroller is disposed of before the clips are looked up, so a missing clip leaves no
    // scroller at all.
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    auto page = childAs<rt::MovieClip>("Infor2_mc");
    auto view = childAs<rt::MovieClip>("View_mc");
    if (!page || !view) {
        ezPushDebugMeg("Proc == SetListGesture Error : No Page" + ezUITag());
        return;
    }
    // The log function holds a raw this; the panel owns the list, which keeps the two lifetimes
    // together.
    g_mVTweenList = std::make_unique<bc::VTweenList>(
        [this](const std::string& line) { ezPushDebugMeg(line + ezUITag()); });
    const rt::Json options = {{"iMovePauseLimit", 60},
                              {"iResistance", 100},
                              {"bBitmapMask", false},
                              {"bMouseWheel", true},
                              {"iMouseWheelLine", 10}};
    g_mVTweenList->ListGestureInit(page, nullptr,
                                   {view->x(), view->y(), view->width(), view->height()}, {},
                                   options);
}

// ---- touches ----------------------------------------------------------------------------------

void TXHTutorialUI::SetListen(bool bOn) {
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHTutorialUI::onCloseClick));
    if (auto bg = childAs<rt::MovieClip>("BG_mc"))
        ezSetUIMCListen(bOn, *bg, kClick, rt::Listener(this, &TXHTutorialUI::onCloseClick));
    for (std::string_view name : {"SwitchFun1_btn", "SwitchFun2_btn"}) {
        if (auto tab = childAs<rt::MovieClip>(name))
            ezSetUIMCListen(bOn, *tab, kClick, rt::Listener(this, &TXHTutorialUI::onTabClick));
    }
    // Runs after the listeners are attached, so the tabs end up with the frame and hand cursor
    // that ShowPage gives them.
    if (bOn) ShowPage(g_iNowPage);
}

void TXHTutorialUI::Report() {
    // Calls a local copy, because the receiver may close the panel, which clears g_mBtnProc while
    // the call is still running.
    if (rt::Callback proc = g_mBtnProc) proc({rt::Value(int64_t{0}), rt::Value(int64_t{0})});
}

void TXHTutorialUI::onCloseClick(rt::Event&) {
    // Must come before SetUIStatus, which empties g_mBtnProc; in the other order nothing would be
    // reported.
    Report();
    SetUIStatus(false, rt::Value());
}

void TXHTutorialUI::onTabClick(rt::Event& e) {
    auto* tab = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!tab) return;
    const int32_t page = tab->name() == "SwitchFun1_btn" ? 0 : 1;
    // The tab of the page shown takes no touches.
    if (page == g_iNowPage) return;
    // ShowPage goes before SetListGesture so that the new scroller starts with page 2 at its top
    // position.
    ShowPage(page);
    Report();
    SetListGesture();
}

}  // namespace modules::poker
