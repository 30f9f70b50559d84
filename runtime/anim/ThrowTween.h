// The throw (inertia) tween: a property leaves its current value at a given velocity, slows down by
// a resistance and comes to rest inside its bounds, as a flung list does. When its natural resting
// point lies beyond a bound it stops on the bound, passing it for at most the overshoot time first;
// one that starts beyond a bound is brought back. It is an ordinary tween of the engine, so killing
// the target's tweens stops it and a newer tween of the same property replaces it.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Tween.h"

namespace rt {

struct ThrowProp {
    std::string name;
    double velocity = 0;  // units per second
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

struct ThrowOptions {
    double resistance = 100;  // units per second lost each second
    double minDuration = 0.2;
    double maxDuration = 3;
    double overshoot = 1;  // seconds that may be spent beyond a bound
    Ease ease;             // empty: quadratic ease-out
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    const void* owner = nullptr;
};

// The motion of one property, worked out before it starts.
struct ThrowPlan {
    double duration = 0;                     // seconds
    double end = 0;                          // where it comes to rest
    std::function<double(double)> position;  // value at a time in seconds, 0..duration
};

ThrowPlan planThrow(double start, const ThrowProp& prop, const ThrowOptions& options);

// Throws the properties of the target from their current values; the tween lasts as long as the
// longest of them.
std::shared_ptr<Tween> throwTween(TweenTarget target, std::vector<ThrowProp> props,
                                  ThrowOptions options = {});

}  // namespace rt
