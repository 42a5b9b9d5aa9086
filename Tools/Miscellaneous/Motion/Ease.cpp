/*
 * Maps progress to eased progress by curve number. Ease rejects unknown numbers, pins both ends
 * and leaves the rest to Curve, which works in double and is narrowed once at the end. Values
 * between the ends may leave 0..1 for the elastic and back kinds.
 */
#include "Miscellaneous/Motion/Ease.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double Back = 1.70158;          // overshoot of the back curves
constexpr double BackInOut = 2.5949094;   // Back x 1.525
constexpr double BackCubic = Back + 1.0;  // 2.70158
constexpr double ElasticStep = 2.0 * std::numbers::pi / 3.0;
constexpr double ElasticInOutStep = 2.0 * std::numbers::pi / 4.5;

// Four parabolas joined end to end, each with its own shift and floor. For t = 0.5 the second
// applies: t becomes about -0.04545, and 7.5625 x t x t + 0.75 gives 0.765625.
double BounceOut(double t)
{
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d)
    {
        return n * t * t;
    }
    if (t < 2.0 / d)
    {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d)
    {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Curve(int kind, double t)
{
    switch (kind)
    {
    case EaseKind::Linear:
        return t;
    case EaseKind::CubicIn:
        return t * t * t;
    case EaseKind::CubicOut:
        return 1.0 - std::pow(1.0 - t, 3.0);
    case EaseKind::CubicInOut:
        return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(2.0 - 2.0 * t, 3.0) / 2.0;
    case EaseKind::BounceIn:
        // The out curve turned round in both time and value: t = 0.5 gives 1 - 0.765625 =
        // 0.234375.
        return 1.0 - BounceOut(1.0 - t);
    case EaseKind::BounceOut:
        return BounceOut(t);
    case EaseKind::BounceInOut:
        return t < 0.5 ? (1.0 - BounceOut(1.0 - 2.0 * t)) / 2.0 : (1.0 + BounceOut(2.0 * t - 1.0)) / 2.0;
    case EaseKind::ElasticIn:
        return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * ElasticStep);
    case EaseKind::ElasticOut:
        return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * ElasticStep) + 1.0;
    case EaseKind::ElasticInOut:
        if (t < 0.5)
        {
            return -std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * ElasticInOutStep) / 2.0;
        }
        return std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * ElasticInOutStep) / 2.0 + 1.0;
    case EaseKind::BackInBlended:
    {
        const double blend = t * t * (3.0 - 2.0 * t);  // smoothstep: the dip fades out
        // At t = 0.5 blend is 0.5, so half of the back curve's -0.0877 plus half of the straight
        // line's 0.5 gives about 0.206.
        return (BackCubic * t * t * t - Back * t * t) * (1.0 - blend) + t * blend;
    }
    case EaseKind::BackOut:
        return 1.0 + BackCubic * std::pow(t - 1.0, 3.0) + Back * std::pow(t - 1.0, 2.0);
    case EaseKind::BackInOut:
        if (t < 0.5)
        {
            return std::pow(2.0 * t, 2.0) * ((BackInOut + 1.0) * 2.0 * t - BackInOut) / 2.0;
        }
        return (std::pow(2.0 * t - 2.0, 2.0) * ((BackInOut + 1.0) * (2.0 * t - 2.0) + BackInOut) + 2.0) / 2.0;
    default:
        return 0.0;
    }
}
}

float Ease(int kind, float t)
{
    // Tested before the ends, so an unknown kind gives 0 even at t = 1.
    if (kind < 0 || kind >= EaseKind::Count)
    {
        return 0.0f;
    }
    // Every curve passes through 0 and 1; rounding in the bounce and back formulas would otherwise
    // leave a tween a hair off its start or end value.
    if (t == 0.0f)
    {
        return 0.0f;
    }
    if (t == 1.0f)
    {
        return 1.0f;
    }
    return static_cast<float>(Curve(kind, static_cast<double>(t)));
}
