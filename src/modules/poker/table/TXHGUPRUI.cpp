/*
 * Counts seconds on a timer control and sends its reports through one callback, whose first
 * argument tells them apart: 0 for the button, 1 for a tick after the re-buy window. SetRaceTime
 * both starts and stops the clock; ticks arrive in OnRaceTick, and the timer's finish arrives in
 * OnRaceTimeOver, which goes back through SetRaceTime to stop it. DisposeUI ends the timer
 * control, and SetRaceTime does nothing from then on.
 */
#include "modules/poker/table/TXHGUPRUI.h"

#include <cmath>

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGUPRUI", TXHGUPRUI);

namespace {

// Pads to two digits but never cuts: 5 gives "05" and 120 gives "120".
std::string TwoDigits(int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

TXHGUPRUI::TXHGUPRUI()
    : g_mTimerControl(std::make_unique<TXHGTimerControl>(
          [this](const std::string& line) { ezPushDebugMeg(line + ezUITag()); }, nullptr,
          ezOwnerKey())) {
    for (std::string_view name : {"RaceTime_mc", "GuildWarRound_mc"}) {
        if (auto mc = childAs<rt::MovieClip>(name)) {
            mc->setMouseEnabled(false);
            mc->setMouseChildren(false);
        }
    }
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn")) btn->setVisible(false);
}

void TXHGUPRUI::bindMembers(rt::ClassBinder<TXHGUPRUI>& b) {
    using C = TXHGUPRUI;
    b.method("SetUIInit", &C::SetUIInit)
        .method("SetRaceTime", &C::SetRaceTime, {rt::Value(int64_t{-1})})
        .method("SetGuildWarRound", &C::SetGuildWarRound, {rt::Value("")})
        .method("SetAIPlayBtnStatus", &C::SetAIPlayBtnStatus, {rt::Value(int64_t{0})})
        .field("g_iRaceTime", &C::g_iRaceTime);
}

void TXHGUPRUI::ezDoInit() {
    EasyUI::ezDoInit();
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

void TXHGUPRUI::SetUIInit(const rt::Value& mBtnProc) {
    g_mBtnProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(true, *btn, rt::MouseEvent::CLICK,
                         rt::Listener(this, &TXHGUPRUI::onFunBtnClick));
}

void TXHGUPRUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(false, *btn, rt::MouseEvent::CLICK,
                         rt::Listener(this, &TXHGUPRUI::onFunBtnClick));
    SetRaceTime(false, -1);
}

void TXHGUPRUI::DisposeUI(std::string_view sName) {
    // The release must come before the timer control is reset, since it stops the clock through
    // SetRaceTime, which returns at once when there is no control.
    ezDoRelease();
    g_mBtnProc = nullptr;
    if (g_mTimerControl) g_mTimerControl->Dispose(ezUITag());
    g_mTimerControl.reset();
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

// ---- the tournament clock ---------------------------------------------------------------------

std::string TXHGUPRUI::RaceTimeText(int64_t iSeconds) {
    if (iSeconds < 0) return "00:00";
    // Minutes are not turned into hours: 725 reads "12:05" and 10800 reads "180:00".
    return TwoDigits(iSeconds / 60) + ":" + TwoDigits(iSeconds % 60);
}

void TXHGUPRUI::ShowRaceTime() {
    if (auto t = childAs<rt::TextField>("RaceTime_mc.Msg_txt")) t->setText(RaceTimeText(g_iRaceTime));
}

void TXHGUPRUI::SetRaceTime(bool bShow, double iStart) {
    if (!g_mTimerControl) return;
    if (iStart >= 0) {
        // Fractions are dropped, so a start of 59.9 shows "00:59" and the first tick makes it
        // "01:00".
        g_iRaceTime = static_cast<int64_t>(std::floor(iStart));
        ShowRaceTime();
        // The updates count the ticks; the finish comes on the tick after the last one.
        g_mTimerControl->SetTimerStatus(
            true, kRaceTimeMax, 0, 1, [this](const rt::Json&) { OnRaceTick(); },
            [this](const rt::Json&) { OnRaceTimeOver(); });
    } else {
        // Only the text goes back to zero; g_iRaceTime keeps the last second counted.
        if (auto t = childAs<rt::TextField>("RaceTime_mc.Msg_txt")) t->setText("00:00");
        g_mTimerControl->SetTimerStatus(false, 0);
    }
    if (auto clock = childAs<rt::MovieClip>("RaceTime_mc")) clock->setVisible(bShow);
}

void TXHGUPRUI::OnRaceTick() {
    ++g_iRaceTime;
    ShowRaceTime();
    // Started at 718, the clock stays silent on the tick to 719 and reports (1, 0) on the tick to
    // 720. The report repeats on each later tick, so the receiver must cope with repeats.
    if (g_iRaceTime < kReBuyEndTime) return;
    if (g_mBtnProc) g_mBtnProc({rt::Value(int64_t{1}), rt::Value(int64_t{0})});
}

void TXHGUPRUI::OnRaceTimeOver() {
    SetRaceTime(false, -1);
}

// ---- the other items --------------------------------------------------------------------------

void TXHGUPRUI::SetGuildWarRound(bool bShow, const std::string& sText) {
    auto counter = childAs<rt::MovieClip>("GuildWarRound_mc");
    if (!counter) return;
    if (auto t = counter->childAs<rt::TextField>("Msg_txt")) t->setText(sText);
    counter->setVisible(bShow);
}

void TXHGUPRUI::SetAIPlayBtnStatus(bool bOn, int32_t iMode) {
    auto btn = childAs<rt::SimpleButton>("Fun0_btn");
    if (!btn) return;
    // Alpha is put back first because a call with bOn false skips the block below; the enabled and
    // mouse states then stay as the last bOn call left them.
    btn->setAlpha(1);
    if (bOn) {
        btn->setAlpha(iMode == 1 ? 0.5 : 1);
        btn->setEnabled(iMode != 1);
        btn->setMouseEnabled(iMode != 1);
    }
    // Auto play is only ever cancelled at the bottom bar, never started here.
    btn->setVisible(false);
}

void TXHGUPRUI::onFunBtnClick(rt::Event&) {
    if (g_mBtnProc) g_mBtnProc({rt::Value(int64_t{0}), rt::Value(int64_t{0})});
}

}  // namespace modules::poker
