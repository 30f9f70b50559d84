/*
 * Builds easing curves as function objects and evaluates them. A plain family supplies only its
 * "in" shape, which is mirrored into out and in-out; back feeds its own shape through the same
 * mirroring, while elastic has a closed form for each kind. Lookup by name reduces the text to a
 * family and a kind, then takes the same route. Evaluation goes through operator(), which clamps
 * the time and pins both ends, so the stored functions need not be exact there.
 */
#include "runtime/anim/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/kernel/Error.h"

namespace rt {

namespace {

constexpr double kPi = std::numbers::pi;

double powerIn(double t, int n) {
    return std::pow(t, n);
}

// Four parabolas of one steepness, 7.5625 being 2.75 squared, so the first reaches exactly 1 at t
// = 1/2.75. Each later arc is shifted to its own lowest point, 0.75, 0.9375 and 0.984375, and
// meets its neighbour at 1: at t = 2/2.75 the second gives 0.5 * 0.5 + 0.75 = 1. Changing one
// constant alone opens a gap at a join.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// The "in" curve of each family; out and in-out are built from it, as the closed forms agree.
double inCurve(EaseFamily family, double t) {
    switch (family) {
        case EaseFamily::Linear:
            return t;
        case EaseFamily::Quad:
            return powerIn(t, 2);
        case EaseFamily::Cubic:
            return powerIn(t, 3);
        case EaseFamily::Quart:
            return powerIn(t, 4);
        case EaseFamily::Quint:
            return powerIn(t, 5);
        case EaseFamily::Sine:
            return 1 - std::cos(t * kPi / 2);
        case EaseFamily::Expo:
            // The bare power would still be 2^-10, about 0.001, at zero, so the start is set to 0
            // explicitly.
            return t <= 0 ? 0.0 : std::pow(2.0, 10 * (t - 1));
        case EaseFamily::Circ:
            // The max keeps a rounding error from putting a negative number under the root, which
            // would give NaN.
            return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case EaseFamily::Bounce:
            return 1 - bounceOut(1 - t);
        case EaseFamily::Back:
        case EaseFamily::Elastic:
            break;  // parametrised: built in back() and elastic()
    }
    return t;
}

// Out is the in curve turned half round; in-out runs in at double speed over half the height, then
// its mirror. With quad, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
Ease::Fn fromIn(std::function<double(double)> in, EaseKind kind) {
    switch (kind) {
        case EaseKind::In:
            return in;
        case EaseKind::Out:
            return [in](double t) { return 1 - in(1 - t); };
        case EaseKind::InOut:
            return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
    }
    return in;
}

// Order matters to familyName, which returns the first match: "quint" stands before "strong", so
// an ease asked for as strong reports a quint name.
constexpr std::array<std::pair<std::string_view, EaseFamily>, 12> kFamilies{{
    {"linear", EaseFamily::Linear},
    {"quad", EaseFamily::Quad},
    {"cubic", EaseFamily::Cubic},
    {"quart", EaseFamily::Quart},
    {"quint", EaseFamily::Quint},
    {"strong", EaseFamily::Quint},
    {"sine", EaseFamily::Sine},
    {"expo", EaseFamily::Expo},
    {"circ", EaseFamily::Circ},
    {"back", EaseFamily::Back},
    {"elastic", EaseFamily::Elastic},
    {"bounce", EaseFamily::Bounce},
}};

std::string_view familyName(EaseFamily f) {
    for (const auto& [name, family] : kFamilies) {
        if (family == f) return name;
    }
    return "linear";
}

std::string_view kindName(EaseKind k) {
    switch (k) {
        case EaseKind::In:
            return "In";
        case EaseKind::Out:
            return "Out";
        case EaseKind::InOut:
            return "InOut";
    }
    return "";
}

std::string easeName(EaseFamily f, EaseKind k) {
    // Linear has the same curve in every kind, so its name carries none.
    if (f == EaseFamily::Linear) return "linear";
    return std::string(familyName(f)) + std::string(kindName(k));
}

}  // namespace

Ease::Ease(Fn fn, std::string name) : fn_(std::move(fn)), name_(std::move(name)) {}

double Ease::operator()(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (!fn_) return 1 - (1 - t) * (1 - t);
    // The ends are exact whatever the curve's arithmetic, so a finished tween lands on its target.
    if (t <= 0) return 0;
    // Without this, default elastic out would finish near 1.0005, since its decaying wave is not
    // yet zero at t = 1.
    if (t >= 1) return 1;
    return fn_(t);
}

Ease Ease::of(EaseFamily family, EaseKind kind) {
    // Back and elastic must branch off here: inCurve has no shape for them and would return t
    // unchanged.
    if (family == EaseFamily::Back) return back(kind);
    if (family == EaseFamily::Elastic) return elastic(kind);
    return Ease(fromIn([family](double t) { return inCurve(family, t); }, kind),
                easeName(family, kind));
}

Ease Ease::back(EaseKind kind, double overshoot) {
    // The classic in-out stretches the overshoot by 1.525 so that each half overshoots alike.
    const double s = kind == EaseKind::InOut ? overshoot * 1.525 : overshoot;
    // Reaches 1 at t = 1 for any s, and is negative while t < s / (s + 1), about 0.63 with the
    // default overshoot; that dip is the pull back.
    auto in = [s](double t) { return t * t * ((s + 1) * t - s); };
    return Ease(fromIn(in, kind), easeName(EaseFamily::Back, kind));
}

Ease Ease::elastic(EaseKind kind, double amplitude, double period) {
    // A zero or negative period selects the default for the kind.
    const double p = period > 0 ? period : (kind == EaseKind::InOut ? 0.45 : 0.3);
    double a = amplitude;
    double s = 0;
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        // The shift s makes a * sin(s * w) equal 1, so the wave meets its end values: out starts
        // at 0 and the in-out halves both give 0.5 at u = 0. For a = 2 it is p / 12; for a = 1 it
        // is p / 4, as in the branch above.
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    // Written out per kind as the classic closed forms are: with an amplitude above 1 the
    // phase shift makes out and in-out differ from mirrored copies of in.
    const double w = 2 * kPi / p;
    Fn fn;
    switch (kind) {
        case EaseKind::In:
            fn = [a, w, s](double t) {
                return -(a * std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - s) * w));
            };
            break;
        case EaseKind::Out:
            fn = [a, w, s](double t) {
                return a * std::pow(2.0, -10 * t) * std::sin((t - s) * w) + 1;
            };
            break;
        case EaseKind::InOut:
            fn = [a, w, s](double t) {
                const double u = 2 * t - 1;
                if (u < 0) return -0.5 * a * std::pow(2.0, 10 * u) * std::sin((u - s) * w);
                return 0.5 * a * std::pow(2.0, -10 * u) * std::sin((u - s) * w) + 1;
            };
            break;
    }
    return Ease(std::move(fn), easeName(EaseFamily::Elastic, kind));
}

// Punctuation and case are dropped, then the first "ease", so "Quad.easeOut" becomes "quadout" and
// "easeOutQuad" becomes "outquad". The family may stand at either end, and what remains must be
// exactly a kind; a bare "quad" therefore throws. Linear accepts any remainder, which lets
// "Linear.easeNone" through.
Ease Ease::named(std::string_view name) {
    std::string key;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (auto at = key.find("ease"); at != std::string::npos) key.erase(at, 4);
    for (const auto& [fname, family] : kFamilies) {
        std::string rest;
        if (key.starts_with(fname)) {
            rest = key.substr(fname.size());
        } else if (key.ends_with(fname)) {
            rest = key.substr(0, key.size() - fname.size());
        } else {
            continue;
        }
        if (family == EaseFamily::Linear) return linear();
        if (rest == "in") return of(family, EaseKind::In);
        if (rest == "out") return of(family, EaseKind::Out);
        if (rest == "inout") return of(family, EaseKind::InOut);
    }
    throw Error(errors::kArgumentError, "ArgumentError", "unknown ease: " + std::string(name));
}

Ease Ease::bezier(std::vector<BezierSegment> segments) {
    // The index arithmetic below needs at least one segment, as size() - 1 would wrap round on an
    // empty list.
    if (segments.empty()) return linear();
    auto fn = [segs = std::move(segments)](double t) {
        const double n = static_cast<double>(segs.size());
        // With two segments, t = 0.75 gives t * n = 1.5, so segment 1 at u = 0.5. The min keeps a
        // product rounded up to n inside the list. Segments are used as given: a difference
        // between one's end and the next one's start shows as a jump.
        const size_t i = std::min(static_cast<size_t>(t * n), segs.size() - 1);
        const double u = t * n - static_cast<double>(i);
        const BezierSegment& s = segs[i];
        return (1 - u) * (1 - u) * s.start + 2 * u * (1 - u) * s.control + u * u * s.end;
    };
    return Ease(std::move(fn), "bezier");
}

}  // namespace rt
