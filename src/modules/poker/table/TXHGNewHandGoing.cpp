/*
 * Shows and hides a two-button offer through SetUIStatus, which keeps visibility and the buttons'
 * listeners in step and takes the callback on opening. A click closes the offer first and then
 * calls back with 0, the button's number and an empty object. Closing leaves the callback in
 * place; DisposeUI drops it.
 */
#include "modules/poker/table/TXHGNewHandGoing.h"

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGNewHandGoing", TXHGNewHandGoing);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;

std::string FunName(int32_t i) { return "Fun" + std::to_string(i) + "_btn"; }

}  // namespace

TXHGNewHandGoing::TXHGNewHandGoing() {
    stop();
    // The message takes no mouse input, so it cannot catch taps meant for what lies under it.
    if (auto msg = childAs<rt::MovieClip>("txt_mc")) {
        msg->setMouseEnabled(false);
        msg->setMouseChildren(false);
    }
    if (auto bg = childAs<rt::MovieClip>("BG_mc")) bg->setMouseChildren(false);
}

void TXHGNewHandGoing::bindMembers(rt::ClassBinder<TXHGNewHandGoing>& b) {
    b.method("SetUIStatus", &TXHGNewHandGoing::SetUIStatus, {rt::Value()});
}

void TXHGNewHandGoing::ezDoInit() { ezPushDebugMeg("Proc == ezDoInit" + ezUITag()); }

void TXHGNewHandGoing::ezDoRelease() { SetBtnListen(false); }

void TXHGNewHandGoing::DisposeUI(std::string_view sName) {
    SetUIStatus(false);
    g_mCallBackFun = nullptr;
    EasyUI::DisposeUI(sName);
}

void TXHGNewHandGoing::SetUIStatus(bool bOpen, const rt::Value& mFun) {
    // mFun is ignored when closing. onFunBtnClick relies on this, as it reads g_mCallBackFun after
    // the offer is closed.
    if (!bOpen) {
        SetBtnListen(false);
        setVisible(false);
        return;
    }
    SetBtnListen(true);
    setVisible(true);
    g_mCallBackFun = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
}

void TXHGNewHandGoing::SetBtnListen(bool bOn) {
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (auto btn = childAs<rt::SimpleButton>(FunName(i)))
            ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHGNewHandGoing::onFunBtnClick));
    }
}

void TXHGNewHandGoing::onFunBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (btn->name() != FunName(i)) continue;
        SetUIStatus(false);
        // The copy keeps the function alive if the call opens the offer again with another
        // callback.
        if (rt::Callback proc = g_mCallBackFun)
            proc({rt::Value(int64_t{0}), rt::Value(int64_t{i}), rt::Value(rt::Json::object())});
        return;
    }
}

}  // namespace modules::poker
