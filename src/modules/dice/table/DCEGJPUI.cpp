/*
 * Draws amounts on digit clips in two displays. DCEGJPUI rolls from its last amount to a new one,
 * spinning the changed low places and settling them one after another by timers. DCEGBonusJPAnime
 * zooms in, waits a second and counts its amount down to 0 in two seconds, reporting the stages to
 * a callback. Digit clips are numbered from the right, frame 1 is blank, and labels such as "n7"
 * pick the digit. Both cancel their pending timers before they show something new.
 */
#include "modules/dice/table/DCEGJPUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BasicClient/GameOperation.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGJPUI", DCEGJPUI);
RT_REGISTER_CLASS("DCEGBonusJPAnime", DCEGBonusJPAnime);

namespace {

std::shared_ptr<rt::MovieClip> Clip(const rt::DisplayObjectContainer& c, const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(c.getChildByName(name));
}

}  // namespace

// ---- the roller --------------------------------------------------------------------------------

DCEGJPUI::DCEGJPUI() { stop(); }

DCEGJPUI::~DCEGJPUI() {
    if (rt::EventLoop::hasCurrent()) StopSpins();
}

void DCEGJPUI::bindMembers(rt::ClassBinder<DCEGJPUI>& b) {
    b.method("RunBonusAnime", &DCEGJPUI::RunBonusAnime);
}

void DCEGJPUI::StopSpins() {
    // The list also holds the ids of timers that have fired, since it is only emptied here.
    for (auto id : g_iSpinTimers) rt::EventLoop::current().clearTimeout(id);
    g_iSpinTimers.clear();
}

void DCEGJPUI::Blank() {
    StopSpins();
    for (int32_t i = 0; i < kPlaces; ++i) {
        if (auto n = Clip(*this, "Num" + std::to_string(i) + "_mc")) n->gotoAndStop(1);
        if (auto a = Clip(*this, "NumA" + std::to_string(i) + "_mc")) a->gotoAndStop(1);
    }
    for (int32_t j = 0; j < 3; ++j)
        if (auto p = Clip(*this, "Point" + std::to_string(j) + "_mc")) p->gotoAndStop(1);
}

void DCEGJPUI::RunBonusAnime(double iValue, bool bAnimate) {
    // An unchanged amount returns early, so a repeated update does not restart or cut short a
    // spin.
    if (iValue == g_iPrevBonusData) return;
    const int64_t prev = static_cast<int64_t>(g_iPrevBonusData);
    const int64_t value = static_cast<int64_t>(iValue);
    const std::string diff = std::to_string(std::llabs(prev - value));
    const std::string a = std::to_string(std::llabs(prev));
    const std::string b = std::to_string(std::llabs(value));
    // k counts the low places that spin: as many as the difference has digits, plus the next one
    // if a carry changed it. From 1295 to 1310 the difference 15 gives 2, the hundreds go from 2
    // to 3, so k is 3 and the thousands stand still.
    int32_t k = static_cast<int32_t>(diff.size());
    auto digitAt = [](const std::string& s, int32_t place) { return s[s.size() - 1 - static_cast<size_t>(place)]; };
    // The length checks come first because digitAt may only be asked for a place the number has.
    if (static_cast<int32_t>(a.size()) > k && static_cast<int32_t>(b.size()) > k && digitAt(a, k) != digitAt(b, k)) ++k;
    if (k > kPlaces) k = kPlaces;
    g_iPrevBonusData = iValue;
    Blank();
    g_iLastSpinCount = 0;
    // Zero is shown as an empty display, not as a digit.
    if (value == 0) return;
    // An amount longer than the display loses its highest digits.
    const std::string digits = b.size() > static_cast<size_t>(kPlaces) ? b.substr(b.size() - kPlaces) : b;
    const int32_t n = static_cast<int32_t>(digits.size());
    // A fall (after a jackpot win) changes more places than the new amount has: the places above
    // it stay blank, and every one of its own digits settles.
    k = std::min(k, n);
    // A separator shows only if a digit stands to its left: the first needs 4 digits, the second 7
    // and the third 10.
    for (int32_t j = 0; j < 3; ++j)
        if (auto p = Clip(*this, "Point" + std::to_string(j) + "_mc"); p && n >= 3 * (j + 1) + 1)
            p->gotoAndStop(rt::Value("np"));
    // The digits are captured by value because the timers use them after this method has returned.
    auto show = [this, digits](int32_t place) {
        if (auto num = Clip(*this, "Num" + std::to_string(place) + "_mc"))
            num->gotoAndStop(rt::Value("n" + std::string(1, digits[digits.size() - 1 - static_cast<size_t>(place)])));
        if (auto sp = Clip(*this, "NumA" + std::to_string(place) + "_mc")) sp->gotoAndStop(1);
    };
    std::weak_ptr<const void> alive = lifetime();
    for (int32_t i = 0; i < n; ++i) {
        if (!bAnimate || i >= k) {
            show(i);
            continue;
        }
        // Place i starts to spin here, but the timer set in the same pass settles place k - 1 - i.
        // With k at 3, place 2 settles after 1000 ms, place 1 after 1200 and place 0 after 1400.
        if (auto sp = Clip(*this, "NumA" + std::to_string(i) + "_mc"))
            sp->gotoAndPlay(std::atoi(bc::GameOperation::RandRange(2, 5).c_str()));
        ++g_iLastSpinCount;
        // The highest changed place settles first, the units last.
        const int32_t place = k - 1 - i;
        if (place >= n) continue;
        g_iSpinTimers.push_back(rt::EventLoop::current().setTimeout(
            [alive, show, place] {
                if (!alive.expired()) show(place);
            },
            1000 + 200 * i, ezOwnerKey()));
    }
}

void DCEGJPUI::ezDoRelease() {
    Blank();
    // Forgets the amount along with the picture; otherwise showing the same amount again would
    // return early and stay blank.
    g_iPrevBonusData = 0;
}

void DCEGJPUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    EasyUI::DisposeUI(sName);
}

// ---- the rise pop-up ---------------------------------------------------------------------------

DCEGBonusJPAnime::DCEGBonusJPAnime() { stop(); }

DCEGBonusJPAnime::~DCEGBonusJPAnime() {
    if (rt::EventLoop::hasCurrent()) Stop();
}

void DCEGBonusJPAnime::bindMembers(rt::ClassBinder<DCEGBonusJPAnime>& b) {
    b.method("ShownText", &DCEGBonusJPAnime::ShownText);
}

// Ends whatever stage is running: the zoom, the wait or the count. The number, the visibility and
// the callback are left to the caller.
void DCEGBonusJPAnime::Stop() {
    if (g_mZoom) g_mZoom->kill();
    if (g_mCount) g_mCount->kill();
    g_mZoom.reset();
    g_mCount.reset();
    if (g_iWaitTimer) rt::EventLoop::current().clearTimeout(g_iWaitTimer);
    g_iWaitTimer = 0;
    g_iCoinStart = -1;
    if (auto coins = Clip(*this, "FlyCoin_mc")) coins->gotoAndStop(1);
}

// The formatted text is written from its right end, and a "p" in it takes a clip of its own. Ten
// clips therefore hold digits and separators together, and characters further left are dropped.
void DCEGBonusJPAnime::WriteNumber(const std::string& sDigits) {
    for (int32_t i = 0; i < 10; ++i)
        if (auto n = Clip(*this, "Num" + std::to_string(i) + "_mc")) n->gotoAndStop(1);
    if (sDigits.empty()) return;
    const std::string text = bc::GameOperation::SetBounsFormat(sDigits, "p");
    for (size_t i = 0; i < text.size() && i < 10; ++i)
        if (auto n = Clip(*this, "Num" + std::to_string(i) + "_mc")) {
            const char c = text[text.size() - 1 - i];
            n->gotoAndStop(rt::Value(c == 'p' ? std::string("np") : "n" + std::string(1, c)));
        }
}

// Reads the number back from the clips, highest place first. Clips on frame 1 are blank and
// skipped, "np" becomes a comma and "n7" becomes "7".
std::string DCEGBonusJPAnime::ShownText() const {
    std::string out;
    for (int32_t i = 9; i >= 0; --i)
        if (auto n = Clip(*this, "Num" + std::to_string(i) + "_mc")) {
            const std::string label = n->currentFrameLabel();
            if (n->currentFrame() > 1 && label.size() > 1) out += label == "np" ? "," : label.substr(1);
        }
    return out;
}

// The callback gets (1, 0) as the zoom starts, (1, 1) as the count starts, (0, 1) a second into it
// and (0, 0) at the end. With -1 the pop-up is visible but blank and nothing is reported.
void DCEGBonusJPAnime::SetAnimeStatus(bool bShow, int64_t iAmount, Proc mFun) {
    Stop();
    setVisible(bShow);
    if (!bShow || iAmount == -1) {
        WriteNumber("");
        return;
    }
    g_mFun = std::move(mFun);
    WriteNumber(std::to_string(iAmount));
    setScaleX(0.3);
    setScaleY(0.3);
    std::weak_ptr<const void> alive = lifetime();
    rt::TweenOptions o;
    o.ease = rt::Ease::elastic(rt::EaseKind::Out);
    o.owner = ezOwnerKey();
    o.onComplete = [this, alive, iAmount] {
        if (alive.expired()) return;
        // Sets the exact final scale before the one-second wait, whatever the last tween update
        // left.
        setScaleX(1);
        setScaleY(1);
        g_iWaitTimer = rt::EventLoop::current().setTimeout(
            [this, alive, iAmount] {
                if (alive.expired()) return;
                g_iWaitTimer = 0;
                StartCountDown(iAmount);
            },
            1000, ezOwnerKey());
    };
    g_mZoom = rt::Tween::to(this, 1, {{"scaleX", 1}, {"scaleY", 1}}, std::move(o));
    // Called last, with the tween already stored, so a callback that hides the pop-up also stops
    // the zoom.
    if (g_mFun) g_mFun(1, 0);
}

// The tween moves the number inside g_mValue, not a display property; each update cuts it to a
// whole number and writes it to the clips.
void DCEGBonusJPAnime::StartCountDown(int64_t iAmount) {
    if (!g_mValue) g_mValue = std::make_shared<DCEGCountValue>();
    g_mValue->value = static_cast<double>(iAmount);
    std::weak_ptr<const void> alive = lifetime();
    if (auto coins = Clip(*this, "FlyCoin_mc")) coins->gotoAndPlay(2);
    g_iCoinStart = rt::EventLoop::current().getTimer();
    if (g_mFun) g_mFun(1, 1);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = ezOwnerKey();
    o.onUpdate = [this, alive] {
        if (alive.expired() || !g_mValue) return;
        WriteNumber(std::to_string(static_cast<int64_t>(g_mValue->value)));
        // Checked only on tween updates, so the report comes with the first update at or after
        // 1000 ms. The mark is cleared before the call, which keeps it to one report a count.
        if (g_iCoinStart != -1 && rt::EventLoop::current().getTimer() - g_iCoinStart >= 1000) {
            g_iCoinStart = -1;
            if (g_mFun) g_mFun(0, 1);
        }
    };
    o.onComplete = [this, alive] {
        if (alive.expired()) return;
        // Written outright, so the end state does not depend on where the last update stood.
        WriteNumber("0");
        if (auto coins = Clip(*this, "FlyCoin_mc")) coins->gotoAndStop(1);
        if (g_mFun) g_mFun(0, 0);
    };
    g_mCount = rt::Tween::to(g_mValue, 2, {{"value", 0}}, std::move(o));
}

void DCEGBonusJPAnime::ezDoRelease() {
    Stop();
    WriteNumber("");
    setVisible(false);
}

void DCEGBonusJPAnime::DisposeUI(std::string_view sName) {
    ezDoRelease();
    // Release keeps the callback, so it is dropped here, after the animations that could call it
    // have been stopped.
    g_mFun = nullptr;
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
