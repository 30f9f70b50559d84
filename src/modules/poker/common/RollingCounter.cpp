/*
 * Puts an amount on the digit clips, either at once or by letting the changed low places spin
 * until delayed calls stop them. Show works out how many places spin, blanks the clip through
 * Reset, then fills each place directly or starts its spin and queues one stop. The queued stops
 * sit in stops_, and Reset cancels them before anything else, so a stop left from an earlier
 * amount cannot write its digit over a newer one.
 */
#include "modules/poker/common/RollingCounter.h"

#include <algorithm>
#include <string_view>

#include "BasicClient/GameOperation.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/OwnerScope.h"

namespace modules::poker {

namespace {

// Null when there is no such child or it is not a MovieClip, so callers test the result; prefix
// "NumA" with k 3 looks up "NumA3_mc".
std::shared_ptr<rt::MovieClip> Place(rt::DisplayObjectContainer& clip, std::string_view prefix,
                                     int32_t k) {
    return std::dynamic_pointer_cast<rt::MovieClip>(
        clip.getChildByName(std::string(prefix) + std::to_string(k) + "_mc"));
}

// A picture by its label; art without it stays blank rather than stopping the counter.
void ShowPicture(rt::MovieClip& mc, const std::string& label) {
    mc.gotoAndStop(mc.hasLabel(label) ? rt::Value(label) : rt::Value(int64_t{1}));
}

// A digit face shows its digit's picture; a character without one stays blank.
void ShowDigit(rt::MovieClip& face, char c) {
    ShowPicture(face, std::string("n") + c);
}

// Subtracts as unsigned, since the gap between two far-apart int64_t values can overflow a signed
// result.
uint64_t Distance(int64_t a, int64_t b) {
    return a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                  : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

}  // namespace

RollingCounter::RollingCounter(Style style) : style_(style) {}

RollingCounter::~RollingCounter() {
    CancelStops();
}

void RollingCounter::CancelStops() {
    for (const auto& stop : stops_) {
        if (stop) stop->kill();
    }
    stops_.clear();
}

std::string RollingCounter::ShownDigits(int64_t iValue) {
    std::string text = std::to_string(iValue);
    // A value longer than the places shows the largest they hold, not its low digits.
    if (text.size() > static_cast<size_t>(kPlaces)) text = std::to_string(kShownMax);
    // Reversed so that index k is the digit of place k: 1234 becomes "4321".
    std::reverse(text.begin(), text.end());
    return text;
}

int32_t RollingCounter::SpinCount(int64_t iLast, int64_t iValue) {
    size_t r = std::to_string(Distance(iLast, iValue)).size();
    std::string last = std::to_string(iLast);
    std::string next = std::to_string(iValue);
    std::reverse(last.begin(), last.end());
    std::reverse(next.begin(), next.end());
    // From 1234 to 1300 the difference 66 has two digits, but the hundreds differ too (2 against
    // 3) through the carry, so three places spin.
    if (last.size() > r && next.size() > r && last[r] != next[r]) ++r;
    return static_cast<int32_t>(std::min<size_t>(r, kPlaces));
}

int32_t RollingCounter::RandRange(int32_t iLow, int32_t iHigh) {
    if (!fnRandom) return std::stoi(bc::GameOperation::RandRange(iLow, iHigh));
    // The draw stays below 1, so the result cannot pass iHigh: for 2 to 5 a draw of 0.99 gives
    // 3.96, cut to 3, plus 2 is 5.
    return static_cast<int32_t>(fnRandom() * (iHigh - iLow + 1)) + iLow;
}

void RollingCounter::Reset(rt::DisplayObjectContainer& mClip) {
    CancelStops();
    sShown_.clear();
    for (int32_t k = 0; k < kPlaces; ++k) {
        if (auto spin = Place(mClip, "NumA", k)) spin->gotoAndStop(1);
        if (auto face = Place(mClip, "Num", k)) face->gotoAndStop(1);
    }
    for (int32_t k = 0; k < kPoints; ++k) {
        if (auto point = Place(mClip, "Point", k)) point->gotoAndStop(1);
    }
}

void RollingCounter::Show(rt::DisplayObjectContainer& mClip, int64_t iValue, bool bAnimate,
                          const void* owner) {
    int32_t r = kPlaces;
    if (style_.bSkipUnchanged) {
        // Returns before Reset, so a repeated amount leaves running spins and their pending stops
        // alone.
        if (iValue == iPrevValue_) return;
        r = SpinCount(iPrevValue_, iValue);
        iPrevValue_ = iValue;
    }
    Reset(mClip);
    // Zero shows no digit: the clip stays blank as Reset left it.
    if (iValue == 0) return;
    const std::string digits = ShownDigits(iValue);
    const auto n = static_cast<int32_t>(digits.size());
    if (n >= 4) {
        if (auto point = Place(mClip, "Point", 0)) ShowPicture(*point, "np");
    }
    if (n >= 7) {
        if (auto point = Place(mClip, "Point", 1)) ShowPicture(*point, "np");
    }
    sShown_ = digits;
    // Places beyond the amount's own digits do not spin; without animation r is 0 and each digit
    // goes straight to its face.
    r = bAnimate ? std::min(r, n) : 0;
    const void* by = rt::ownerOrCurrent(owner);
    for (int32_t k = 0; k < n; ++k) {
        if (k >= r) {
            if (auto face = Place(mClip, "Num", k))
                ShowDigit(*face, digits[static_cast<size_t>(k)]);
            continue;
        }
        if (auto spin = Place(mClip, "NumA", k))
            spin->gotoAndPlay(int64_t{RandRange(style_.iSpinFirstFrame, style_.iSpinLastFrame)});
        // Place k spinning sets the stop of place r - 1 - k: the highest place stops first.
        const int32_t place = r - 1 - k;
        // With r at 3, place 2 stops after 1 second, place 1 after 1.2 and place 0 after 1.4. Weak
        // pointers let the clips go away before then.
        std::weak_ptr<rt::MovieClip> spin = Place(mClip, "NumA", place);
        std::weak_ptr<rt::MovieClip> face = Place(mClip, "Num", place);
        const char digit = digits[static_cast<size_t>(place)];
        stops_.push_back(rt::Tween::delayedCall(
            kSpinSeconds + kStaggerSeconds * k,
            [spin, face, digit] {
                if (auto s = spin.lock()) s->gotoAndStop(1);
                if (auto f = face.lock()) ShowDigit(*f, digit);
            },
            {}, by));
    }
}

}  // namespace modules::poker
