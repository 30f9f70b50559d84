/*
 * Shows the table's settings and reports touches on them through one callback. SetUIStatus
 * registers the listeners, stores the callback and draws the switches from the record; hiding goes
 * through ezDoRelease, which undoes the first two. Touches reach the caller through Report, with
 * kind 1 and a switch number for a switch, or kind 0 for closing. The panel keeps no copy of the
 * settings: a switch's current frame is its only state here.
 */
#include "modules/poker/table/TXHGSystemUI.h"

#include "OrbAPI/PacketReader.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGSystemUI", TXHGSystemUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kPanelName = "SystemUI_mc";
// The record's field behind each switch, by switch number.
constexpr std::string_view kSwitchField[TXHGSystemUI::g_iSwitchMax] = {
    "bShakeEff", "sBGMusic", "sSoundEff", "sVoice", "bAutoBuyIn"};

std::string SwitchName(int32_t i) {
    return "Fun" + std::to_string(i) + "_mc";
}

// Off is a false flag or the level "0"; anything else, absent included, shows on.
bool IsOff(const rt::Json& v) {
    // The type matters: the number 0 or the text "false" still shows as on.
    return (v.is_boolean() && !v.get<bool>()) || (v.is_string() && v.get<std::string>() == "0");
}

}  // namespace

TXHGSystemUI::TXHGSystemUI() {
    for (int32_t i = 0; i < g_iSwitchMax; ++i) {
        // The switch clip takes the touch as a whole, so its inner parts don't become the event's
        // target.
        if (auto sw = childAs<rt::MovieClip>(SwitchName(i))) sw->setMouseChildren(false);
    }
    if (auto t = childAs<rt::TextField>("BuyIn_txt")) t->setMouseEnabled(false);
    setVisible(false);
}

void TXHGSystemUI::bindMembers(rt::ClassBinder<TXHGSystemUI>& b) {
    using C = TXHGSystemUI;
    b.method("SetUIStatus", &C::SetUIStatus, {rt::Value(rt::Json()), rt::Value()});
}

void TXHGSystemUI::ezDoInit() {
    EasyUI::ezDoInit();
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

// Adds or removes every listener by the same list, so opening and release stay matched; a new
// control belongs here and not in SetUIStatus. Children that don't exist are skipped.
void TXHGSystemUI::SetListen(bool bOn) {
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHGSystemUI::onCloseClick));
    ezSetUIObjListen(bOn, *this, kClick, rt::Listener(this, &TXHGSystemUI::onPanelClick),
                     kPanelName);
    for (int32_t i = 0; i < g_iSwitchMax; ++i) {
        if (auto sw = childAs<rt::MovieClip>(SwitchName(i)))
            ezSetUIMCListen(bOn, *sw, kClick, rt::Listener(this, &TXHGSystemUI::onSwitchClick),
                            true);
    }
}

void TXHGSystemUI::SetUIStatus(bool bShow, const rt::Json& mData, const rt::Value& mBtnProc) {
    if (!bShow) {
        setVisible(false);
        // Also drops the callback, so a report has to go out before the panel is hidden.
        ezDoRelease();
        return;
    }
    SetListen(true);
    setVisible(true);
    // Anything that isn't a callback leaves an empty one, and Report then does nothing.
    g_mBtnProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
    const rt::Json record = mData.is_object() ? mData : rt::Json::object();
    for (int32_t i = 0; i < g_iSwitchMax; ++i) {
        auto it = record.find(std::string(kSwitchField[i]));
        const bool off = it != record.end() && IsOff(*it);
        // For example, sVoice "0" puts switch 3 on frame 2, while a record without sVoice puts it
        // on frame 1.
        if (auto sw = childAs<rt::MovieClip>(SwitchName(i))) sw->gotoAndStop(off ? 2 : 1);
    }
    OrbAPI::PacketReader r(
        record, [this](const std::string& line) { ezPushDebugMeg("Proc == SetUIStatus : " + line); },
        "TXHGSystemUI open");
    if (auto t = childAs<rt::TextField>("BuyIn_txt"))
        t->setText("($" + r.Text("sBringDefMoney") + ")");
}

void TXHGSystemUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    SetListen(false);
    g_mBtnProc = nullptr;
}

void TXHGSystemUI::DisposeUI(std::string_view sName) {
    // Hiding first takes the listeners off before the list is printed and the base class disposes
    // the panel.
    SetUIStatus(false, rt::Json(), rt::Value());
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

void TXHGSystemUI::Report(int32_t iKind, int32_t iIndex) {
    // Calls a local copy, because the handler may close the panel and so clear g_mBtnProc during
    // the call.
    if (rt::Callback proc = g_mBtnProc)
        proc({rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex})});
}

void TXHGSystemUI::onSwitchClick(rt::Event& e) {
    auto* sw = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!sw) return;
    for (int32_t i = 0; i < g_iSwitchMax; ++i) {
        if (sw->name() != SwitchName(i)) continue;
        // The picture flips at once, without waiting for the caller: frame 2 goes to 1, any other
        // frame to 2. The report carries only the switch number, so the caller must work out the
        // new value itself.
        sw->gotoAndStop(sw->currentFrame() == 2 ? 1 : 2);
        Report(1, i);
        return;
    }
}

void TXHGSystemUI::onCloseClick(rt::Event&) {
    // Reported before closing, since SetUIStatus(false) clears the callback.
    Report(0, 0);
    SetUIStatus(false, rt::Json(), rt::Value());
}

void TXHGSystemUI::onPanelClick(rt::Event& e) {
    // Only the panel's own drawing outside the switches closes it.
    if (e.target() != this) return;
    Report(0, 0);
    SetUIStatus(false, rt::Json(), rt::Value());
}

}  // namespace modules::poker
