#pragma once

#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Motion/Ease.h"
#include "Miscellaneous/Motion/Tween.h"

// The patterns an Oscillator follows, by number.
namespace OscillatorKind
{
constexpr int Wander = 0;  ///< glides between random points of the box +-amplitude, around (0, 0)
constexpr int FigureEight = 1;
constexpr int Circle = 2;      ///< starts at the top
constexpr int BounceLoop = 3;  ///< x swings once a period while y dips twice below the centre
constexpr int HorizontalSine = 4;
constexpr int VerticalSine = 5;
}

// A 2-D offset that follows a periodic or random pattern; plain value. Owners may change centre,
// amplitude and period at any time (the camera rewrites the amplitude every frame).
struct Oscillator
{
    int kind = OscillatorKind::Wander;  ///< an OscillatorKind; any other value stays at the centre
    int ease = EaseKind::Linear;        ///< EaseKind applied to the phase and to the wander's legs
    Vec2 centre;                        ///< pixels
    Vec2 amplitude;                     ///< pixels
    float period = 1.0f;                ///< seconds: one cycle, or one leg of the wander
    float phase = 0.0f;                 ///< radians
    Tween wanderX{0.0f, 1.0f, 1.0f, EaseKind::Linear, true, 0.0f};
    Tween wanderY{0.0f, 1.0f, 1.0f, EaseKind::Linear, true, 0.0f};
    int wanderLeg = 0;  ///< 0: the next wander update starts a new leg

    /// A period of exactly 0 is taken as 0.001 s.
    Oscillator(Vec2 centre, Vec2 amplitude, float period, int kind, int ease);

    /// Advances by dt seconds and returns the point: centre plus the pattern's offset, except the
    /// wander, which returns its offset alone. A period set to 0 later returns the centre.
    Vec2 Update(float dt);
    /// One wander step: the offset around (0, 0), each leg starting where the last one ended.
    Vec2 Wander(float dt);
};
