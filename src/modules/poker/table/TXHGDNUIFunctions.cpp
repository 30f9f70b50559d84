// The bottom bar's other elements: the function buttons with the raider and chest buttons, the
// gift button's reopen guard, the gift and emote cool-downs, the tournament message line and its
// stay-time countdown, the guild-war bet limit, the level-up and achievement clip and the mask.
#include <exception>
#include <stdexcept>

#include "modules/poker/table/GameAPI/TXHGTimerControl.h"
#include "modules/poker/table/TXHGAchieveAnimeUI.h"
#include "modules/poker/table/TXHGDNUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

// Taps on the function, raider and chest buttons leave through Report as kind 0 with an index, and
// the gift button first has to pass a time guard. SetFunBtnCD runs a cool-down as one delayed
// tween on the button, which the two reset methods cut short by killing that tween. The countdown
// keeps its text pattern in g_sStayTimeMsg, and its timer redraws the message line through
// ShowStayTime and SetRaceMessage. The remaining methods set single elements and skip those that
// are absent.
std::string N(std::string_view prefix, int32_t i, std::string_view suffix) {
    return std::string(prefix) + std::to_string(i) + std::string(suffix);
}

// The digits between "Fun" and "_btn", or -1.
int32_t FunIndex(std::string_view sName) {
    if (sName.substr(0, 3) != "Fun") return -1;
    const size_t end = sName.find("_btn");
    // Rejects a name without digits and one with more than four: in "Fun12345_btn" the suffix
    // starts at 8.
    if (end == std::string_view::npos || end == 3 || end > 7) return -1;
    int32_t n = 0;
    for (size_t i = 3; i < end; ++i) {
        if (sName[i] < '0' || sName[i] > '9') return -1;
        n = n * 10 + (sName[i] - '0');
    }
    return n;
}

void ReplaceAll(std::string& s, std::string_view from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or the loop would never end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

constexpr int32_t kGiftBtn = 4;

}  // namespace

// ---- function, raider and chest buttons ---------------------------------------------------------

void TXHGDNUI::SetFunBtnListen(bool bAdd) {
    const rt::Listener click(this, &TXHGDNUI::onFunBtnClick);
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        // The re-buy button is armed by its own operation only.
        if (bAdd && i == 7) continue;
        // With the default g_iFunBtnMax of 7 this covers Fun0_btn to Fun6_btn.
        if (auto btn = Btn(N("Fun", i, "_btn")))
            ezSetUIBtnListen(bAdd, *btn, rt::MouseEvent::CLICK, click);
    }
    if (auto raider = Clip("Raiderfun_mc"))
        ezSetUIMCListen(bAdd, *raider, rt::MouseEvent::CLICK,
                        rt::Listener(this, &TXHGDNUI::onRaiderClick), true);
    if (auto chest = Clip("Chestfun_mc"))
        ezSetUIMCListen(bAdd, *chest, rt::MouseEvent::CLICK,
                        rt::Listener(this, &TXHGDNUI::onChestClick), true);
    if (auto limit = Clip("GuildBetLimit_mc")) {
        // Letting go and sliding off share one handler, so the tip does not stay open when the
        // pointer leaves the clip before the release.
        const rt::Listener up(this, &TXHGDNUI::onLimitUp);
        ezSetUIMCListen(bAdd, *limit, rt::MouseEvent::MOUSE_DOWN,
                        rt::Listener(this, &TXHGDNUI::onLimitDown), true);
        ezSetUIMCListen(bAdd, *limit, rt::MouseEvent::MOUSE_UP, up);
        ezSetUIMCListen(bAdd, *limit, rt::MouseEvent::MOUSE_OUT, up);
    }
}

void TXHGDNUI::onFunBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    const int32_t index = btn ? FunIndex(btn->name()) : -1;
    if (index < 0 || !g_mCallBackFun) return;
    if (index == kGiftBtn) {
        // One gift shop at a time: the shop's reply clears the guard.
        const int64_t now = rt::EventLoop::current().getTimer();
        // Example: after an opening at 5000 ms a tap at 6500 is dropped and one at 7000 passes.
        // The starting value of -2000 lets even a tap at time 0 through, as 0 + 2000 is not below
        // 2000.
        if (now - g_iOpenGiftStoreBtnTime < g_iOpenGiftStoreCDTimeMax) {
            Debug("Proc == onFunBtnClick : Gift Store CD");
            return;
        }
        // Stored before the report, so a callback that clears the guard at once is not
        // overwritten.
        g_iOpenGiftStoreBtnTime = now;
    }
    Report(0, index);
}

void TXHGDNUI::onRaiderClick(rt::Event&) {
    // The raider and chest clips have no number in their names; 8 and 9 continue the numbering
    // after Fun7_btn, so the controller hears them as further function buttons.
    Report(0, 8);
}

void TXHGDNUI::onChestClick(rt::Event&) {
    Report(0, 9);
}

void TXHGDNUI::ClearSendGiftBtnCDTime() {
    g_iOpenGiftStoreBtnTime = -2000;
}

void TXHGDNUI::SetSitAndBuyInBtnStatus(bool bShow) {
    const rt::Listener click(this, &TXHGDNUI::onFunBtnClick);
    // Fun5_btn and the pair Fun3_btn and Fun4_btn take turns: one side is switched on exactly when
    // the other goes off.
    if (auto btn = Btn("Fun5_btn"))
        ezSetUIBtnListen(bShow, *btn, rt::MouseEvent::CLICK, click, false, true);
    for (const char* name : {"Fun3_btn", "Fun4_btn"})
        if (auto btn = Btn(name))
            ezSetUIBtnListen(!bShow, *btn, rt::MouseEvent::CLICK, click, false, true);
}

void TXHGDNUI::SetRaceReBuyInBtnStatus(bool bShow) {
    auto btn = Btn("Fun7_btn");
    // A repeated call with the same state ends here and leaves the listener as it is.
    if (!btn || btn->visible() == bShow) return;
    ezSetUIBtnListen(bShow, *btn, rt::MouseEvent::CLICK,
                     rt::Listener(this, &TXHGDNUI::onFunBtnClick), false, true);
}

void TXHGDNUI::ShowGuildLineBtn() {
    // The guild chat is the lobby's at this table (game code 2).
    if (auto btn = Btn("Fun0_btn")) btn->setVisible(false);
}

void TXHGDNUI::SetDNUIMaskStatus(bool bShow) {
    if (auto mask = child("UIMask_mc")) mask->setVisible(bShow);
}

// ---- cool-downs --------------------------------------------------------------------------------

void TXHGDNUI::SetFunBtnCD(const std::string& sName, double iSeconds, bool bGift) {
    auto btn = Btn(sName);
    if (!btn) return;
    const rt::Listener click(this, &TXHGDNUI::onFunBtnClick);
    // A cool-down still running would bring the button back at its own, earlier time, so it is
    // dropped before the new one starts.
    rt::Tween::killTweensOf(btn.get());
    ezSetUIBtnListen(false, *btn, rt::MouseEvent::CLICK, click);
    btn->setAlpha(0.3);
    // The gift button stops taking touches; the emote button turns inactive.
    if (bGift) {
        btn->setMouseEnabled(false);
    } else {
        btn->setEnabled(false);
    }
    std::weak_ptr<rt::SimpleButton> weak = btn;
    rt::TweenOptions o;
    // The whole wait is the tween's delay. For the gift button touches come back after 10 seconds,
    // when the fade starts, and the click listener 0.1 seconds later, when it ends.
    o.delay = iSeconds;
    o.ease = rt::Ease::linear();
    o.owner = Owner();
    o.onStart = [weak, bGift] {
        if (auto b = weak.lock()) {
            if (bGift) {
                b->setMouseEnabled(true);
            } else {
                b->setEnabled(true);
            }
        }
    };
    // The listener returns last, so a tap during the fade reports nothing. The button is held
    // weakly and skipped if it is gone by then.
    o.onComplete = [this, weak, click] {
        if (auto b = weak.lock()) ezSetUIBtnListen(true, *b, rt::MouseEvent::CLICK, click);
    };
    rt::Tween::to(btn, 0.1, {{"alpha", 1}}, o);
}

void TXHGDNUI::SetSendGiftCDTime() {
    SetFunBtnCD("Fun4_btn", g_iSendGiftBtnCDTimeMax, true);
}

void TXHGDNUI::SetSendMoodCDTime() {
    SetFunBtnCD("Fun3_btn", g_iMoodBtnCDTimeMax, false);
}

void TXHGDNUI::ResetSendGiftBtnStatus() {
    // Besides the cool-down this lifts the reopen guard, so the next tap opens the shop without
    // waiting out the two seconds.
    ClearSendGiftBtnCDTime();
    auto btn = Btn("Fun4_btn");
    if (!btn) return;
    // Killing the tween comes first: it would otherwise still be due to fade the button and add
    // the listener after this reset. The lines below then do by hand what its callbacks would have
    // done.
    rt::Tween::killTweensOf(btn.get());
    btn->setAlpha(1);
    btn->setMouseEnabled(true);
    ezSetUIBtnListen(true, *btn, rt::MouseEvent::CLICK,
                     rt::Listener(this, &TXHGDNUI::onFunBtnClick));
}

void TXHGDNUI::ResetSendMoodBtnStatus() {
    auto btn = Btn("Fun3_btn");
    if (!btn) return;
    rt::Tween::killTweensOf(btn.get());
    btn->setAlpha(1);
    // Undoes setEnabled, the switch SetFunBtnCD uses for this button, where the gift button needs
    // setMouseEnabled.
    btn->setEnabled(true);
    ezSetUIBtnListen(true, *btn, rt::MouseEvent::CLICK,
                     rt::Listener(this, &TXHGDNUI::onFunBtnClick));
}

// ---- the message line and the stay-time countdown ----------------------------------------------

void TXHGDNUI::SetRaceMessage(const std::string& sMsg, double iTime, int32_t iFrame,
                              int32_t iSize) {
    // The hide timer of an earlier message must go first, or it would blank the new one before its
    // time.
    rt::Tween::killDelayedCallsTo({this, "RaceMessageHide"});
    CancelRaiseStep();
    auto line = Clip("RaceMsg_mc");
    if (!line) return;
    auto txt = line->childAs<rt::TextField>("Msg_txt");
    if (txt) txt->setText("");
    line->gotoAndStop(rt::Value(iFrame == 1 ? 2 : 1));
    // Empty text is the way to hide the line; the hide timer and the end of the countdown both use
    // it.
    if (sMsg.empty()) {
        line->setVisible(false);
        return;
    }
    if (txt) {
        // Works on a copy so that only the size changes. It is set before the text because a
        // default format applies to text assigned after it.
        rt::TextFormat format = *txt->defaultTextFormat();
        format.size = iSize;
        txt->setDefaultTextFormat(format);
        // Callers colour words with font tags; any other text shows as it is.
        if (sMsg.find("color=") != std::string::npos) {
            txt->setHtmlText(sMsg);
        } else {
            txt->setText(sMsg);
        }
    }
    line->setVisible(true);
    // The time is in seconds; 0 or less leaves the message up until another call replaces or hides
    // it.
    if (iTime > 0)
        rt::Tween::delayedCall(
            iTime, [this] { SetRaceMessage("", 0, 0, 14); }, {this, "RaceMessageHide"}, Owner());
}

void TXHGDNUI::SetStayRaceTime(const std::string& sMsg, int32_t iTime) {
    if (!g_mTimerControl) return;
    // An empty message or a negative time stops the countdown and leaves the line's last text in
    // place; 0 still starts it.
    if (sMsg.empty() || iTime < 0) {
        g_mTimerControl->SetTimerStatus(false, 0);
        return;
    }
    g_sStayTimeMsg = sMsg;
    // Draws the full time at once instead of waiting for the timer's first report.
    ShowStayTime(iTime);
    g_mTimerControl->SetTimerStatus(
        true, iTime, 0, 1,
        [this](const rt::Json& r) {
            const int64_t left = r.value("iTime", int64_t{0});
            ShowStayTime(left);
            if (left == 3) Report(5, 0);
        },
        [this](const rt::Json&) {
            if (g_mTimerControl) g_mTimerControl->SetTimerStatus(false, 0);
            SetRaceMessage("", 0, 0, 14);
        });
}

void TXHGDNUI::ShowStayTime(int64_t iTime) {
    // Fills a copy, so the pattern keeps its mark for the next tick: "Leaving in &p1" with 12
    // shows "Leaving in 12". Time 0 is passed on because the countdown, not the hide timer, ends
    // this message.
    std::string text = g_sStayTimeMsg;
    ReplaceAll(text, "&p1", std::to_string(iTime));
    SetRaceMessage(text, 0, 0, 14);
}

// ---- the guild-war bet limit -------------------------------------------------------------------

void TXHGDNUI::SetGuildWarLimitInfo(int64_t iChip, const std::string& sTip) {
    auto limit = Child<rt::DisplayObjectContainer>("GuildBetLimit_mc");
    if (!limit) return;
    // A negative amount blanks the field, while 0 is shown as an amount. An empty tip below keeps
    // the earlier tip text.
    if (auto chip = limit->childAs<rt::TextField>("Chip_txt"))
        chip->setText(iChip >= 0 ? TXHParam::SetCoinUnitShow(iChip) : std::string());
    if (!sTip.empty())
        if (auto tip = limit->childAs<rt::TextField>("Tip_mc.Msg_txt")) tip->setText(sTip);
}

void TXHGDNUI::onLimitDown(rt::Event&) {
    if (auto tip = child("GuildBetLimit_mc.Tip_mc")) tip->setVisible(true);
}

void TXHGDNUI::onLimitUp(rt::Event&) {
    if (auto tip = child("GuildBetLimit_mc.Tip_mc")) tip->setVisible(false);
}

// ---- the level-up and achievement clip ---------------------------------------------------------

void TXHGDNUI::SetAchievementAnime(int32_t iType, const rt::Json& mData) {
    if (!g_mAchieveAnime) return;
    try {
        // Stops whatever is playing before anything else is checked, so a call that fails later
        // still leaves no old animation running.
        g_mAchieveAnime->HideAll();
        if (iType < 0) {
            // A negative type takes the clip off its layer; g_mAchieveAnime still owns it, so a
            // later call can add it again.
            if (auto* p = g_mAchieveAnime->parent()) p->removeChild(g_mAchieveAnime.get());
            return;
        }
        auto layer = Child<rt::DisplayObjectContainer>("AnimeLayer_mc");
        if (!layer) throw std::runtime_error("no AnimeLayer_mc");
        // Added only when it is not on this layer yet, so repeated calls leave its place among the
        // layer's children alone.
        if (g_mAchieveAnime->parent() != layer.get()) layer->addChild(g_mAchieveAnime);
        if (!mData.is_object()) throw std::runtime_error("no data");
        if (iType == 0) {
            const auto level = mData.find("iLevelID");
            if (level == mData.end() || !level->is_number())
                throw std::runtime_error("no iLevelID");
            g_mAchieveAnime->PlayLevelUp(level->get<int32_t>());
        } else if (iType == 1) {
            g_mAchieveAnime->PlayAchievement(mData.value("sAchievement", std::string()),
                                             mData.value("sMsg", std::string()));
        }
    } catch (const std::exception& e) {
        // Failures end here as a debug line with the type and data, so a bad record costs the
        // animation but does not reach the caller.
        Debug("Proc == SetAchievementAnime Error : " + std::to_string(iType) + " " + mData.dump() +
              " " + e.what());
    }
}

}  // namespace modules::poker
