/*
 * Drives one bar of texts, a signal picture and a button, with a single callback as its own state.
 * SetUIInit has to run before a click can be reported, because it stores the callback and
 * registers the button; ezDoRelease takes the listener off and DisposeUI drops the callback.
 * Children are looked up at each use, so one that the design lacks is passed over.
 */
#include "modules/poker/table/TXHGUPLUI.h"

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGUPLUI", TXHGUPLUI);

namespace {

// The texts' prefixes when no language table is loaded.
constexpr std::string_view kNumberPrefix = "桌號";
constexpr std::string_view kBlindPrefix = "盲注";

// Text passes unchanged and a number becomes its integer digits, so 12 gives "12". Anything else
// gives an empty text, which leaves just the prefix and ":" on the bar.
std::string NumberText(const rt::Value& v) {
    if (v.isString()) return v.toString();
    if (v.isNumber()) return std::to_string(v.toInt());
    return {};
}

}  // namespace

TXHGUPLUI::TXHGUPLUI() {
    if (auto info = childAs<rt::MovieClip>("Info_mc")) {
        info->setMouseEnabled(false);
        info->setMouseChildren(false);
    }
    if (auto signal = childAs<rt::MovieClip>("Signal_mc")) {
        signal->setMouseEnabled(false);
        signal->setMouseChildren(false);
        // The picture starts on the worst signal and stays there until the controller reports a
        // ping.
        if (signal->hasLabel("n4")) signal->gotoAndStop(rt::Value("n4"));
    }
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn")) btn->setVisible(false);
}

void TXHGUPLUI::bindMembers(rt::ClassBinder<TXHGUPLUI>& b) {
    using C = TXHGUPLUI;
    b.method("SetUIInit", &C::SetUIInit)
        .method("SetGameInfo", &C::SetGameInfo, {rt::Value("")})
        .method("SetNetSignal", &C::SetNetSignal);
}

void TXHGUPLUI::ezDoInit() {
    EasyUI::ezDoInit();
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

void TXHGUPLUI::SetUIInit(const rt::Value& mBtnProc) {
    // A value that is not a callback clears the one set before, and clicks are then only logged.
    g_mBtnProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(true, *btn, rt::MouseEvent::CLICK,
                         rt::Listener(this, &TXHGUPLUI::onFunBtnClick), false, true);
}

void TXHGUPLUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(false, *btn, rt::MouseEvent::CLICK,
                         rt::Listener(this, &TXHGUPLUI::onFunBtnClick), false, true);
}

void TXHGUPLUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    g_mBtnProc = nullptr;
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

void TXHGUPLUI::SetGameInfo(const rt::Value& iNumber, const std::string& sBlind,
                            const std::string& sLabel) {
    std::string numberPrefix(kNumberPrefix);
    std::string blindPrefix(kBlindPrefix);
    const rt::Value language = ezGetLanguageObj();
    // Once a language table is there, both prefixes come from it: a key that is absent or not text
    // gives an empty prefix, and the built-in one is not used.
    if (!language.isNull()) {
        auto text = [&](std::string_view key) {
            const rt::Value v = OrbAPI::RecordField(language, key);
            return v.isString() ? v.toString() : std::string();
        };
        numberPrefix = text("GameMsg20");
        blindPrefix = text("GameMsg21");
    }
    // The controller reads the blinds back from after the one ":".
    if (auto t = childAs<rt::TextField>("Info_mc.No_txt"))
        t->setText(sLabel.empty() ? numberPrefix + ":" + NumberText(iNumber) : sLabel);
    if (auto t = childAs<rt::TextField>("Info_mc.Blind_txt")) t->setText(blindPrefix + ":" + sBlind);
}

void TXHGUPLUI::SetNetSignal(const std::string& sFrame) {
    auto signal = childAs<rt::MovieClip>("Signal_mc");
    if (!signal) return;
    // An unknown label is logged and the picture keeps its present frame.
    if (!signal->hasLabel(sFrame)) {
        ezPushDebugMeg("Proc == SetNetSignal Error : " + sFrame + ezUITag());
        return;
    }
    signal->gotoAndStop(rt::Value(sFrame));
}

void TXHGUPLUI::onFunBtnClick(rt::Event&) {
    if (!g_mBtnProc) {
        ezPushDebugMeg("Proc == onFunBtnClick : No Callback" + ezUITag());
        return;
    }
    g_mBtnProc({rt::Value(int64_t{0}), rt::Value(int64_t{0})});
}

}  // namespace modules::poker
