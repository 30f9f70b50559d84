/*
 * Checks rt::Ease against formulas written out separately here. A table pairs curve names with
 * closed forms; the first test looks each name up, compares the two at instants inside the range,
 * then demands exact values at 0 and 1. The remaining tests cover alternative spellings and
 * rejected names, the default curve, Bezier chains, and explicit back and elastic parameters.
 */
#include "runtime/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "runtime/kernel/Error.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The classic closed forms, written in the engines' own (t, b, c, d) shape with b = 0, c = 1, d
// = 1.
double bounceOut(double t) {
    // Four parabolas of equal steepness, each shifted to its own low point. As 7.5625 is 2.75
    // squared, neighbours meet at exactly 1 on every joint. For t = 0.5 the second applies: t
    // becomes -0.04545, giving 0.015625 + 0.75 = 0.765625.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + .75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + .9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + .984375;
}

// One row of the table: the name handed to Ease::named and the formula its result must match.
// std::function lets lambdas and the plain function bounceOut share the field.
struct Curve {
    std::string name;
    std::function<double(double)> closedForm;
};

const std::vector<Curve>& curves() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Curve> all = {
        {"linear", [](double t) { return t; }},
        {"quadIn", [](double t) { return t * t; }},
        {"quadOut", [](double t) { return -t * (t - 2); }},
        {"quadInOut",
         [](double t) {
             // Doubling t gives each half its own 0 to 1 run. For t = 0.75: 1.5, then 0.5 after
             // the decrement, and -(0.5 * -1.5 - 1) / 2 = 0.875.
             t *= 2;
             if (t < 1) return t * t / 2;
             --t;
             return -(t * (t - 2) - 1) / 2;
         }},
        {"cubicIn", [](double t) { return t * t * t; }},
        {"cubicOut", [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
        {"cubicInOut",
         [](double t) {
             t *= 2;
             if (t < 1) return t * t * t / 2;
             // Moves the second half to -1..0, so the cube climbs to 0 at the end: t = 0.75 gives
             // (-0.125 + 2) / 2 = 0.9375.
             t -= 2;
             return (t * t * t + 2) / 2;
         }},
        {"quartIn", [](double t) { return t * t * t * t; }},
        {"quartOut", [](double t) { return -(std::pow(t - 1, 4) - 1); }},
        {"quartInOut",
         [](double t) {
             t *= 2;
             if (t < 1) return std::pow(t, 4) / 2;
             return -(std::pow(t - 2, 4) - 2) / 2;
         }},
        {"quintIn", [](double t) { return std::pow(t, 5); }},
        {"strongOut", [](double t) { return std::pow(t - 1, 5) + 1; }},
        {"quintInOut",
         [](double t) {
             t *= 2;
             if (t < 1) return std::pow(t, 5) / 2;
             return (std::pow(t - 2, 5) + 2) / 2;
         }},
        {"sineIn", [](double t) { return -std::cos(t * kPi / 2) + 1; }},
        {"sineOut", [](double t) { return std::sin(t * kPi / 2); }},
        {"sineInOut", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {"expoIn", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
        {"expoOut", [](double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }},
        {"expoInOut",
         [](double t) {
             // Without special cases for the ends, this form gives 2^-10 / 2, about 0.0005, at t =
             // 0 rather than 0. It therefore serves only for instants inside the range.
             t *= 2;
             if (t < 1) return std::pow(2, 10 * (t - 1)) / 2;
             return (-std::pow(2, -10 * (t - 1)) + 2) / 2;
         }},
        {"circIn", [](double t) { return -(std::sqrt(1 - t * t) - 1); }},
        {"circOut", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {"circInOut",
         [](double t) {
             t *= 2;
             if (t < 1) return -(std::sqrt(1 - t * t) - 1) / 2;
             t -= 2;
             return (std::sqrt(1 - t * t) + 1) / 2;
         }},
        {"backIn",
         [](double t) {
             // s sets how far the curve pulls back: the result is negative until t reaches s / (s
             // + 1), about 0.63. At t = 0.4 it is about -0.099.
             const double s = 1.70158;
             return t * t * ((s + 1) * t - s);
         }},
        {"backOut",
         [](double t) {
             const double s = 1.70158;
             t -= 1;
             return t * t * ((s + 1) * t + s) + 1;
         }},
        {"backInOut",
         [](double t) {
             // The in-out form enlarges s to about 2.595 and uses it in both halves.
             double s = 1.70158 * 1.525;
             t *= 2;
             if (t < 1) return t * t * ((s + 1) * t - s) / 2;
             t -= 2;
             return (t * t * ((s + 1) * t + s) + 2) / 2;
         }},
        {"elasticIn",
         [](double t) {
             // A shift of a quarter period makes the sine -1 when the shifted t is 0, so the curve
             // ends on exactly 1.
             const double p = 0.3, s = p / 4;
             t -= 1;
             return -(std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p));
         }},
        {"elasticOut",
         [](double t) {
             const double p = 0.3, s = p / 4;
             return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
         }},
        {"elasticInOut",
         [](double t) {
             const double p = 0.45, s = p / 4;
             // Time now runs from -1 to 1. The halves meet at 0, where the second branch gives -1
             // * 0.5 + 1 = 0.5.
             t = t * 2 - 1;
             if (t < 0) return -.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p);
             return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) * .5 + 1;
         }},
        {"bounceIn", [](double t) { return 1 - bounceOut(1 - t); }},
        {"bounceOut", bounceOut},
        {"bounceInOut",
         [](double t) {
             // The first half is the bounce mirrored in time and value, at half size: t = 0.25
             // gives (1 - 0.765625) / 2 = 0.1171875.
             if (t < 0.5) return (1 - bounceOut(1 - 2 * t)) / 2;
             return bounceOut(2 * t - 1) / 2 + .5;
         }},
    };
    return all;
}

TEST(Ease, EveryFamilyFollowsItsClosedForm) {
    // These instants reach all four pieces of bounceOut (0.97 is in the last) and both halves of
    // the in-out curves, including the switch at 0.5.
    const double instants[] = {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.97};
    for (const Curve& c : curves()) {
        const rt::Ease ease = rt::Ease::named(c.name);
        for (double t : instants) {
            EXPECT_NEAR(ease(t), c.closedForm(t), 1e-12) << c.name << " at " << t;
        }
        // The ends are asked of the ease alone and must be exact, since some closed forms only
        // come close there.
        EXPECT_EQ(ease(0), 0) << c.name;
        EXPECT_EQ(ease(1), 1) << c.name;
    }
}

TEST(Ease, NamesInTheirSeveralSpellingsFindOneCurve) {
    // Each row lists names for one curve, the first being the reference. "strongOut" and
    // "quintOut" share a row because they are the same curve.
    const std::vector<std::vector<std::string>> spellings = {
        {"quadOut", "quad.out", "Quad.easeOut", "easeOutQuad"},
        {"strongOut", "Strong.easeOut", "quintOut", "easeOutQuint"},
        {"expoInOut", "Expo.easeInOut", "easeInOutExpo"},
        {"linear", "Linear.easeNone", "none.linear"},
    };
    for (const auto& names : spellings) {
        const rt::Ease first = rt::Ease::named(names.front());
        for (const auto& n : names) EXPECT_EQ(rt::Ease::named(n)(0.3), first(0.3)) << n;
    }
    // "quad" is a known family but lacks a direction, so it must throw, whereas "linear" is
    // complete by itself.
    for (const char* bad : {"wobbleOut", "quad", ""}) {
        EXPECT_THROW(rt::Ease::named(bad), rt::Error) << bad;
    }
}

TEST(Ease, EmptyEaseIsQuadraticEaseOut) {
    const rt::Ease none;
    EXPECT_TRUE(none.empty());
    // Quadratic ease-out at the midpoint: -0.5 * (0.5 - 2) = 0.75.
    EXPECT_DOUBLE_EQ(none(0.5), 0.75);
    EXPECT_DOUBLE_EQ(rt::Ease::defaultEase()(0.3), rt::Ease::quadOut()(0.3));
}

TEST(Ease, BezierSegmentsShareTheTimeEqually) {
    // The lucky wheel's spin: three segments of (start, control, end).
    const rt::Ease wheel =
        rt::Ease::bezier({{0, 0.421, 0.656}, {0.656, 0.891, 0.94}, {0.94, 0.989, 1}});
    // Each segment gets a third of the time, so 1/6 is the middle of the first, where the
    // quadratic weights are 0.25, 0.5 and 0.25: 0.2105 + 0.164 = 0.3745. At 1/3 and 2/3 the value
    // is the point shared by two segments.
    struct Case {
        double t, expected;
    } cases[] = {
        {1.0 / 6, 0.25 * 0 + 0.5 * 0.421 + 0.25 * 0.656}, {1.0 / 3, 0.656},
        {0.5, 0.25 * 0.656 + 0.5 * 0.891 + 0.25 * 0.94},  {2.0 / 3, 0.94},
        {5.0 / 6, 0.25 * 0.94 + 0.5 * 0.989 + 0.25 * 1},  {1.0, 1.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(wheel(c.t), c.expected, 1e-12) << c.t;
}

TEST(Ease, BackAndElasticTakeTheirParameters) {
    const rt::Ease strongBack = rt::Ease::back(rt::EaseKind::In, 3.0);
    // The backIn formula with s = 3, which gives -0.25 here.
    EXPECT_NEAR(strongBack(0.5), 0.25 * (4 * 0.5 - 3), 1e-12);
    // Amplitude above 1 shifts the phase: s = p / (2 pi) * asin(1 / a).
    const double a = 2, p = 0.5, s = p / (2 * kPi) * std::asin(1 / a), t = 0.3;
    // With a = 2, s is p / 12, about 0.0417, instead of p / 4. The curve still starts at 0,
    // because 2 * sin(-pi / 6) + 1 = 0.
    EXPECT_NEAR(rt::Ease::elastic(rt::EaseKind::Out, a, p)(t),
                a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1, 1e-12);
}

}  // namespace
