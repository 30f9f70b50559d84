// The rolling counter that the poker modules' jackpot and prize counters share: a coin amount on
// eight digit places of a counter clip, whose changed low places spin and stop one after another,
// highest first. It drives the clip's children by name (Num<k>_mc digit faces, NumA<k>_mc spin
// overlays, Point0_mc and Point1_mc separators) and keeps only the last value shown; the counter
// screens of the table and the guild-war screen, and the zone's list, each hold one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {
class Tween;
}

namespace modules::poker {

class RollingCounter {
public:
    struct Style {
        int32_t iSpinFirstFrame = 2;  // a spin starts on a picture drawn from first to last
        int32_t iSpinLastFrame = 5;
        // Keeps the last value: the same value changes nothing and only changed places spin.
        // Without it every call starts over and all places spin.
        bool bSkipUnchanged = true;
    };

    // ---- constants -----------------------------------------------------------------------
    static constexpr int32_t kPlaces = 8;
    static constexpr int32_t kPoints = 2;
    static constexpr double kSpinSeconds = 1;
    static constexpr double kStaggerSeconds = 0.2;
    // What a value too long for the places shows.
    static constexpr int64_t kShownMax = 99999999;

    // ---- lifecycle -----------------------------------------------------------------------
    explicit RollingCounter(Style style);
    ~RollingCounter();  // pending stops die with it
    RollingCounter(const RollingCounter&) = delete;
    RollingCounter& operator=(const RollingCounter&) = delete;

    // ---- showing -------------------------------------------------------------------------
    // Shows `iValue` on the counter clip `mClip`. The stops are delayed calls of `owner` (none:
    // the running code's owner), so the owner's release cancels them.
    void Show(rt::DisplayObjectContainer& mClip, int64_t iValue, bool bAnimate,
              const void* owner = nullptr);
    // Blanks the places and the separators and cancels pending stops; the last value stays.
    void Reset(rt::DisplayObjectContainer& mClip);

    // ---- state ---------------------------------------------------------------------------
    int64_t LastValue() const { return iPrevValue_; }
    // The characters shown, ones place first (empty while blank).
    const std::string& ShownText() const { return sShown_; }
    // How many low places a change from `iLast` to `iValue` spins, before the cap at the digits
    // shown: the digits of the difference, one more when the next place differs too, at most 8.
    static int32_t SpinCount(int64_t iLast, int64_t iValue);
    // The decimal text of a value as the places show it, ones place first.
    static std::string ShownDigits(int64_t iValue);
    // A whole number from `iLow` to `iHigh`: the whole part of a uniform [0, 1) draw times the
    // span, plus `iLow`.
    int32_t RandRange(int32_t iLow, int32_t iHigh);
    // The uniform [0, 1) draw; tests set their own (none: the shared operations' draw).
    std::function<double()> fnRandom;

private:
    void CancelStops();

    Style style_;
    int64_t iPrevValue_ = 0;
    std::string sShown_;
    std::vector<std::shared_ptr<rt::Tween>> stops_;
};

}  // namespace modules::poker
