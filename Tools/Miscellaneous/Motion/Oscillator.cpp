/*
 * Produces moving points from an accumulated phase or, for the wander, from two tweens. Update
 * turns dt into a phase step, eases the fraction of the turn and feeds the resulting angle to the
 * pattern's sine and cosine. Wander leaves the phase alone and keeps its place in the tweens and
 * wanderLeg.
 */
#include "Miscellaneous/Motion/Oscillator.h"

#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Motion/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float HalfPi = 0.5f * std::numbers::pi_v<float>;

// Keeps the phase from growing without bound: one turn off once it reaches a full turn.
float Wrap(float phase) { return phase >= TwoPi ? phase - TwoPi : phase; }

// Where a phase lies in its turn, 0..1, for the ease curve.
float TurnFraction(float phase) { return std::fmod(phase, TwoPi) / TwoPi; }

// In [-1, 1], from the game's 15-bit random source.
float SignedUnit()
{
    return static_cast<float>(Random::Next()) / static_cast<float>(Random::Max) * 2.0f - 1.0f;
}
}

Oscillator::Oscillator(Vec2 centre, Vec2 amplitude, float period, int kind, int ease)
    : kind(kind), ease(ease), centre(centre), amplitude(amplitude), period(period == 0.0f ? 0.001f : period)
{}

Vec2 Oscillator::Update(float dt)
{
    // The constructor never leaves 0 here, but an owner may set it later, and the division below
    // needs a non-zero period.
    if (period == 0.0f)
    {
        return centre;
    }
    // A period of 2 s and a dt of 0.5 s give a quarter turn.
    const float step = TwoPi / period * dt;
    switch (kind)
    {
    case OscillatorKind::Wander:
        return Wander(dt);
    case OscillatorKind::FigureEight:
    {
        float p = Wrap(phase);
        if (p < 0.0f)
        {
            p += TwoPi;
        }
        // The step is added after wrapping, so the stored phase may pass a full turn until the
        // next update; TurnFraction folds it for the curve.
        phase = p + step;
        const float a = TwoPi * Ease(ease, TurnFraction(p + step));
        return {centre.x + std::sin(a) * amplitude.x, centre.y + std::sin(2.0f * a) * amplitude.y};
    }
    case OscillatorKind::Circle:
    {
        phase = Wrap(phase) + step;
        // The quarter turn taken off makes phase 0 point to -y, which is up on screen.
        const float a = TwoPi * Ease(ease, TurnFraction(phase)) - HalfPi;
        return {centre.x + std::cos(a) * amplitude.x, centre.y + std::sin(a) * amplitude.y};
    }
    case OscillatorKind::BounceLoop:
    {
        phase = Wrap(phase) + step;
        float u = TurnFraction(phase);
        if (u < 0.0f)
        {
            u += 1.0f;
        }
        const float a = TwoPi * Ease(ease, u);
        // With amplitude.y 10, the y offset is 0 at a = 0, -20 at a quarter turn and 0 again at
        // half a turn.
        return {centre.x + std::sin(a) * amplitude.x,
                centre.y + std::cos(2.0f * a) * amplitude.y - amplitude.y};
    }
    case OscillatorKind::HorizontalSine:
    case OscillatorKind::VerticalSine:
    {
        phase = Wrap(phase + step);
        const float wave = std::sin(TwoPi * Ease(ease, TurnFraction(phase)));
        if (kind == OscillatorKind::HorizontalSine)
        {
            return {centre.x + wave * amplitude.x, centre.y};
        }
        return {centre.x, centre.y + wave * amplitude.y};
    }
    default:
        return centre;
    }
}

Vec2 Oscillator::Wander(float dt)
{
    if (wanderLeg <= 0)
    {
        // x is drawn before y, so a seeded run repeats the same path.
        const float rx = SignedUnit();
        const float ry = SignedUnit();
        // Amplitude is read only when a leg starts, so a change waits for the next leg.
        wanderX = Tween(wanderX.Value(), rx * amplitude.x, period, ease, false, 0.0f);
        wanderY = Tween(wanderY.Value(), ry * amplitude.y, period, ease, false, 0.0f);
        ++wanderLeg;
    }
    // A period changed mid-leg takes effect at once.
    wanderX.duration = std::max(period, 0.0f);
    wanderY.duration = std::max(period, 0.0f);
    const Vec2 offset(wanderX.Update(dt), wanderY.Update(dt));
    if (wanderX.elapsed >= wanderX.duration && wanderY.elapsed >= wanderY.duration)
    {
        // Time beyond the leg's end is dropped: the next leg starts at elapsed 0.
        wanderLeg = 0;
    }
    return offset;
}
