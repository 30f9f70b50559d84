// Easing curves: a map from a tween's normalised time (0..1) to its progress (0 at the start, 1 at
// the end; back and elastic pass beyond). The classic families with their fixed default parameters,
// found by family and kind or by name, and a custom curve of quadratic Bezier segments.
// An ease knows nothing of tweens or time; it is a pure function held by value.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class EaseFamily {
    Linear,
    Quad,
    Cubic,
    Quart,
    Quint,
    Sine,
    Expo,
    Circ,
    Back,
    Elastic,
    Bounce
};
enum class EaseKind { In, Out, InOut };

// One segment of a custom curve: progress runs from `start` through the pull of `control` to `end`.
struct BezierSegment {
    double start = 0;
    double control = 0;
    double end = 0;
};

class Ease {
public:
    using Fn = std::function<double(double)>;

    // An empty ease: a tween given one uses the engine's default (quadratic ease-out).
    Ease() = default;
    Ease(Fn fn, std::string name);

    bool empty() const { return !fn_; }
    const std::string& name() const { return name_; }
    // Progress at normalised time t (clamped to 0..1); an empty ease is the default one.
    double operator()(double t) const;

    // the classic families ("strong" is quint); back overshoot 1.70158, elastic amplitude 1 and
    // period 0.3 (0.45 for in-out, as the classic engines have it)
    static Ease of(EaseFamily family, EaseKind kind);
    static Ease back(EaseKind kind, double overshoot = 1.70158);
    static Ease elastic(EaseKind kind, double amplitude = 1.0, double period = 0.0);  // 0: default
    static Ease linear() { return of(EaseFamily::Linear, EaseKind::In); }
    static Ease quadOut() { return of(EaseFamily::Quad, EaseKind::Out); }
    static Ease defaultEase() { return quadOut(); }

    // By name, case-insensitive: "quadOut", "quad.out", "Quad.easeOut", "easeOutQuad",
    // "strongInOut", "linear", "Linear.easeNone". An unknown name throws the runtime's
    // ArgumentError.
    static Ease named(std::string_view name);

    // Consecutive segments of equal duration, each a quadratic Bezier of progress.
    static Ease bezier(std::vector<BezierSegment> segments);

private:
    Fn fn_;
    std::string name_;
};

}  // namespace rt
