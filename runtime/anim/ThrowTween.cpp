#include "runtime/anim/ThrowTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rt {

namespace {

// The ease's starting slope, measured as the classic engines do, over the first 5% of the time:
// a tween covering `change` in `duration` starts at change * slope / duration per second.
double startSlope(const Ease& ease) {
    constexpr double kCheck = 0.05;
    const double slope = ease(kCheck) / kCheck;
    return slope > 1e-6 ? slope : 1.0;
}

ThrowPlan eased(double from, double to, double duration, const Ease& ease) {
    ThrowPlan plan;
    plan.duration = duration;
    plan.end = to;
    plan.position = [from, to, duration, ease](double t) {
        if (duration <= 0) return to;
        return from + (to - from) * ease(t / duration);
    };
    return plan;
}

// The first normalised time at which the ease reaches `fraction` (eases that swing are scanned,
// then the crossing is narrowed down).
double firstCrossing(const Ease& ease, double fraction) {
    constexpr int kScan = 200;
    double lo = 0;
    double hi = 1;
    for (int i = 1; i <= kScan; ++i) {
        const double u = static_cast<double>(i) / kScan;
        if (ease(u) >= fraction) {
            hi = u;
            lo = static_cast<double>(i - 1) / kScan;
            break;
        }
    }
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        if (ease(mid) >= fraction) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return hi;
}

}  // namespace

ThrowPlan planThrow(double start, const ThrowProp& prop, const ThrowOptions& options) {
    const Ease ease = options.ease.empty() ? Ease::defaultEase() : options.ease;
    const double lo = std::min(prop.min, prop.max);
    const double hi = std::max(prop.min, prop.max);
    const double minD = std::max(0.0, options.minDuration);
    const double maxD = std::max(minD, options.maxDuration);
    const double overshoot = std::max(0.0, options.overshoot);
    const double v = std::isfinite(prop.velocity) ? prop.velocity : 0.0;
    const double k = startSlope(ease);

    // Time to come to rest against the resistance, kept within the allowed durations.
    const double natural = options.resistance > 0 ? std::abs(v) / options.resistance : maxD;
    const double duration = std::clamp(natural, minD, maxD);

    // Already beyond a bound: come back onto it.
    if (start < lo || start > hi) return eased(start, std::clamp(start, lo, hi), duration, ease);

    const double rest = start + v * duration / k;
    if (rest >= lo && rest <= hi) return eased(start, rest, duration, ease);

    const double bound = std::clamp(rest, lo, hi);
    if (overshoot <= 0) {
        // Reach the bound with the throw's own starting speed, and stop there.
        const double toBound = std::clamp(std::abs((bound - start) * k / v), minD, maxD);
        return eased(start, bound, toBound, ease);
    }

    // Follow the natural path to the bound, then brake to a stop within half the overshoot time
    // (the speed carries on smoothly across the bound) and come back onto it in the other half.
    // The time beyond the bound is the overshoot limit, which wins over the minimum duration.
    auto path = [start, rest, duration, ease](double t) {
        return start + (rest - start) * ease(t / duration);
    };
    const double cross = firstCrossing(ease, (bound - start) / (rest - start)) * duration;
    const double h = std::min(1e-4, duration / 2);
    const double lo_t = std::max(0.0, cross - h);
    const double hi_t = std::min(duration, cross + h);
    const double speed = (path(hi_t) - path(lo_t)) / (hi_t - lo_t);
    const double half = overshoot / 2;
    const double farthest = bound + speed * half / 2;

    ThrowPlan plan;
    plan.duration = cross + overshoot;
    plan.end = bound;
    plan.position = [path, cross, half, speed, bound, farthest](double t) {
        if (t <= cross) return path(t);
        const double tau = t - cross;
        if (tau <= half) return bound + speed * tau - speed * tau * tau / (2 * half);
        const double s = std::min(1.0, (tau - half) / half);
        return farthest + (bound - farthest) * s * s * (3 - 2 * s);
    };
    return plan;
}

std::shared_ptr<Tween> throwTween(TweenTarget target, std::vector<ThrowProp> props,
                                  ThrowOptions options) {
    TweenEngine& engine = TweenEngine::current();
    Object* obj = target.get();
    std::vector<ThrowPlan> plans;
    double total = 0;
    for (const auto& p : props) {
        const double start = obj ? obj->getProperty(p.name).toDouble() : 0.0;
        plans.push_back(planThrow(start, p, options));
        total = std::max(total, plans.back().duration);
    }
    std::vector<TweenEngine::PathProp> paths;
    for (size_t i = 0; i < props.size(); ++i) {
        auto position = plans[i].position;
        const double own = plans[i].duration;
        const double end = plans[i].end;
        paths.push_back({props[i].name, [position, own, end, total](double u) {
                             const double t = u * total;
                             return t >= own ? end : position(t);
                         }});
    }
    TweenOptions tweenOptions;
    tweenOptions.onStart = std::move(options.onStart);
    tweenOptions.onUpdate = std::move(options.onUpdate);
    tweenOptions.onComplete = std::move(options.onComplete);
    tweenOptions.owner = options.owner;
    return engine.along(std::move(target), total, std::move(paths), std::move(tweenOptions));
}

}  // namespace rt
