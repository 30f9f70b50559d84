/*
 * Fills the race notice, runs its countdown and fades it out. UIInit puts in the message, arms the
 * countdown when there are seconds left and starts the slide in, at whose end the buttons are
 * turned on. A button click or the countdown's end goes to CloseNotice, which turns the buttons
 * off, fades and then releases the countdown and the callback. Countdown and tweens call back into
 * this object, so UIInit stops the old countdown before refilling, and Entrance and CloseNotice
 * kill the running tween before starting theirs.
 */
#include "modules/poker/table/TXHGRaceNoticeUI.h"

#include <cmath>

#include "OrbAPI/PacketReader.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGRaceNoticeUI", TXHGRaceNoticeUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr double kSlideSeconds = 0.3;

std::string FunName(int32_t i) {
    return "Fun" + std::to_string(i) + "_btn";
}

// A table id as the server sent it: a whole number's digits, a text as it is.
std::string IdText(const rt::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.dump();
    // An id held as a double loses its fraction: 1234.0 becomes "1234".
    if (v.is_number()) return std::to_string(static_cast<int64_t>(v.get<double>()));
    // The null that UIInit passes for a missing iTableID ends here, as does a bool or an object.
    return "0";
}

}  // namespace

TXHGRaceNoticeUI::TXHGRaceNoticeUI() {
    // Only the two buttons take touches.
    setMouseEnabled(false);
    for (std::string_view name : {"Msg_txt", "Time_txt"}) {
        if (auto t = childAs<rt::TextField>(name)) t->setMouseEnabled(false);
    }
    if (auto anime = childAs<rt::MovieClip>("Anime_mc")) {
        anime->setMouseEnabled(false);
        anime->setMouseChildren(false);
        // Frame 1 is the resting picture; UIInit plays on from frame 2 only for a notice with a
        // countdown.
        anime->gotoAndStop(1);
    }
}

void TXHGRaceNoticeUI::bindMembers(rt::ClassBinder<TXHGRaceNoticeUI>& b) {
    using C = TXHGRaceNoticeUI;
    b.method("UIInit", &C::UIInit, {rt::Value()}).field("g_sRaceTableID", &C::g_sRaceTableID);
}

void TXHGRaceNoticeUI::MakeTimer() {
    // Both ezDoInit and UIInit come here, so a countdown already made is kept, and one dropped by
    // a release is made anew at the next opening.
    if (g_mTimerControl) return;
    g_mTimerControl = std::make_unique<TXHGTimerControl>(
        [this](const std::string& line) { ezPushDebugMeg(line + ezUITag()); }, nullptr,
        ezOwnerKey());
}

void TXHGRaceNoticeUI::ezDoInit() {
    EasyUI::ezDoInit();
    setAlpha(0);
    // Its own height above the layer's top edge; Entrance slides it down from there to g_iShownY.
    setY(-height());
    MakeTimer();
}

void TXHGRaceNoticeUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    // A slide left running would turn the buttons on again after the release.
    rt::Tween::killTweensOf(this);
    if (g_mTimerControl) {
        // Stopped before it is disposed, since its tick and end functions hold this object.
        g_mTimerControl->SetTimerStatus(false, 0);
        g_mTimerControl->Dispose(ezUITag());
        g_mTimerControl.reset();
    }
    SetBtnListen(false);
    g_mCallBackFun = nullptr;
}

void TXHGRaceNoticeUI::DisposeUI(std::string_view sName) {
    // This may be the second release, after a fade has already done one; the countdown is then
    // null and is passed over.
    ezDoRelease();
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

// ---- opening ----------------------------------------------------------------------------------

void TXHGRaceNoticeUI::UIInit(const rt::Json& mData, const rt::Value& mCallBackFun) {
    if (!mData.is_object()) {
        ezPushDebugMeg("Proc == UIInit : No Data" + ezUITag());
        return;
    }
    // An older countdown never closes, nor writes into, the notice that replaces it.
    if (g_mTimerControl) g_mTimerControl->SetTimerStatus(false, 0);
    // Off until the new slide has ended, so no click reports while the content is being replaced.
    SetBtnListen(false);
    // Without a callback the buttons still work: onFunBtnClick skips the report and closes the
    // notice.
    g_mCallBackFun = mCallBackFun.isCallback() ? mCallBackFun.toCallback() : rt::Callback();
    OrbAPI::PacketReader r(
        mData, [this](const std::string& line) { ezPushDebugMeg("Proc == UIInit : " + line); },
        "race notice");
    const std::string sMsg = r.Text("sMsg");
    const int64_t iTime = r.Int("iTime");
    auto msg = childAs<rt::TextField>("Msg_txt");
    auto time = childAs<rt::TextField>("Time_txt");
    auto anime = childAs<rt::MovieClip>("Anime_mc");
    auto join = childAs<rt::SimpleButton>(FunName(0));
    auto close = childAs<rt::SimpleButton>(FunName(1));
    if (msg) msg->setText(sMsg);
    if (anime) anime->gotoAndStop(1);
    if (iTime > 0) {
        // Written only with a countdown; the other branch hides the join button and leaves the
        // former id.
        g_sRaceTableID = IdText(mData.contains("iTableID") ? mData["iTableID"] : rt::Json());
        if (time) time->setText(std::to_string(iTime));
        MakeTimer();
        g_mTimerControl->SetTimerStatus(
            true, static_cast<double>(iTime), 0, 1,
            [this](const rt::Json& tick) {
                // The tick's seconds are cut, not rounded: 4.7 shows as 4.
                if (auto t = childAs<rt::TextField>("Time_txt"))
                    t->setText(std::to_string(static_cast<int64_t>(tick.value("iTime", 0.0))));
            },
            [this](const rt::Json&) {
                if (auto t = childAs<rt::TextField>("Time_txt")) t->setText("0");
                CloseNotice();
            });
        if (join) join->setVisible(true);
        if (close) close->setVisible(true);
        if (anime) {
            anime->setVisible(true);
            anime->gotoAndPlay(2);
        }
    } else {
        if (time) time->setText("");
        if (join) join->setVisible(false);
        // With no time left there is no countdown to close the notice, so the close button must
        // stay.
        if (close) close->setVisible(true);
        if (anime) anime->setVisible(false);
    }
    Entrance();
}

void TXHGRaceNoticeUI::Entrance() {
    // A fade still running from the notice before would end in ezDoRelease and take away the new
    // countdown and callback.
    rt::Tween::killTweensOf(this);
    rt::TweenOptions slide;
    slide.ease = rt::Ease::linear();
    slide.owner = ezOwnerKey();
    slide.autoVisible = true;
    // The buttons take touches once it has slid in.
    slide.onComplete = [this] { SetBtnListen(true); };
    rt::Tween::to(this, kSlideSeconds, {{"y", g_iShownY}, {"alpha", 1}}, slide);
}

// ---- closing ----------------------------------------------------------------------------------

void TXHGRaceNoticeUI::CloseNotice() {
    // Off before the fade, so a second click during it reports nothing.
    SetBtnListen(false);
    // If the slide is still under way, its end would turn the buttons back on.
    rt::Tween::killTweensOf(this);
    rt::TweenOptions fade;
    fade.ease = rt::Ease::linear();
    fade.owner = ezOwnerKey();
    fade.onComplete = [this] { ezDoRelease(); };
    rt::Tween::to(this, kSlideSeconds, {{"alpha", 0}}, fade);
}

void TXHGRaceNoticeUI::SetBtnListen(bool bOn) {
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (auto btn = childAs<rt::SimpleButton>(FunName(i)))
            ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHGRaceNoticeUI::onFunBtnClick));
    }
}

void TXHGRaceNoticeUI::onFunBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    int32_t index = -1;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (btn->name() == FunName(i)) index = i;
    }
    if (index < 0) return;
    // Called through a copy, so the function outlives a release from inside the call. It gets 0,
    // the button's index (0 join, 1 close) and the table id.
    if (rt::Callback proc = g_mCallBackFun)
        proc({rt::Value(int64_t{0}), rt::Value(int64_t{index}),
              rt::Value(rt::Json{{"sTableID", g_sRaceTableID}})});
    CloseNotice();
}

}  // namespace modules::poker
