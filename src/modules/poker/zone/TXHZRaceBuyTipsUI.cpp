/*
 * Shows a short message with two buttons and passes the pressed button's index to the callback
 * stored when it was shown. SetUIStatus does both showing and hiding and switches the click
 * listeners through SetListen, where g_bListen stops a second registration. A press hides the
 * message before the callback runs, so the callback may show it again at once.
 */
#include "modules/poker/zone/TXHZRaceBuyTipsUI.h"

#include "OrbAPI/PacketReader.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZRaceBuyTipsUI", TXHZRaceBuyTipsUI);

namespace {
constexpr std::string_view kClick = rt::MouseEvent::CLICK;
}  // namespace

TXHZRaceBuyTipsUI::TXHZRaceBuyTipsUI() {
    stop();
    // Hidden until the zone first shows it.
    setVisible(false);
    if (auto msg = childAs<rt::TextField>("Msg_txt")) msg->setMouseEnabled(false);
}

void TXHZRaceBuyTipsUI::SetUIStatus(bool bShow, const rt::Value& mFun, int32_t iTip, bool bIntoGame) {
    if (!bShow) {
        SetListen(false);
        setVisible(false);
        return;
    }
    SetListen(true);
    setVisible(true);
    g_mBtnProc = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
    const rt::Value lang = ezGetLanguageObj();
    auto text = [&lang](std::string_view key) {
        // A missing or non-string language entry counts as empty text, so the message just becomes
        // shorter.
        const rt::Value v = OrbAPI::RecordField(lang, key);
        return v.isString() ? v.toString() : std::string();
    };
    std::string msg;
    if (iTip == 0) {
        // With bIntoGame false the message is ZoneMsg23 + ZoneMsg25 + ZoneMsg26; with true the
        // middle part drops out.
        msg = text("ZoneMsg23") + (bIntoGame ? "" : text("ZoneMsg25")) + text("ZoneMsg26");
    } else if (iTip == 1) {
        msg = text("ZoneMsg24") + (bIntoGame ? "" : text("ZoneMsg25")) + text("ZoneMsg27");
    } else {
        return;
    }
    if (auto t = childAs<rt::TextField>("Msg_txt")) t->setText(msg);
}

void TXHZRaceBuyTipsUI::SetListen(bool bOn) {
    if (bOn == g_bListen) return;
    g_bListen = bOn;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i)
        if (auto btn = childAs<rt::SimpleButton>("Fun" + std::to_string(i) + "_btn"))
            ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHZRaceBuyTipsUI::onFunBtn));
}

void TXHZRaceBuyTipsUI::onFunBtn(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!target) return;
    // Both names are matched whole; -1 makes the handler ignore a press from an object with
    // another name.
    const int32_t index = target->name() == "Fun0_btn" ? 0 : target->name() == "Fun1_btn" ? 1 : -1;
    if (index < 0) return;
    SetUIStatus(false);
    // The local copy keeps the callback alive while it runs, even if it leads to SetUIStatus or
    // DisposeUI replacing g_mBtnProc.
    if (rt::Callback proc = g_mBtnProc)
        proc({rt::Value(0), rt::Value(index), rt::Value(rt::Json::object())});
}

void TXHZRaceBuyTipsUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    // Put away with its buttons: tips left shown would come back from a table deaf to touches.
    SetUIStatus(false);
}

void TXHZRaceBuyTipsUI::DisposeUI(std::string_view sName) {
    setVisible(false);
    g_mBtnProc = nullptr;
    SetListen(false);
    EasyUI::DisposeUI(sName);
}

void TXHZRaceBuyTipsUI::bindMembers(rt::ClassBinder<TXHZRaceBuyTipsUI>& b) {
    using C = TXHZRaceBuyTipsUI;
    b.method("SetUIStatus", &C::SetUIStatus, {rt::Value(), 0, false});
}

}  // namespace modules::poker
