#pragma once

#include "Miscellaneous/Core/Vec2.h"

// The one place where screen units meet physics units. Screen: pixels, y down, degrees clockwise.
// Physics: metres, y up, radians counter-clockwise.
namespace Physics
{

inline constexpr float PixelsPerMeter = 64.0f;
inline constexpr float Pi = 3.14159265358979f;

constexpr float ToMeters(float pixels) { return pixels / PixelsPerMeter; }
constexpr float ToPixels(float meters) { return meters * PixelsPerMeter; }
/// A point or a displacement: scaled, y negated.
constexpr Vec2 ToMeters(Vec2 pixels) { return {pixels.x / PixelsPerMeter, -pixels.y / PixelsPerMeter}; }
constexpr Vec2 ToPixels(Vec2 meters) { return {meters.x * PixelsPerMeter, -meters.y * PixelsPerMeter}; }
/// Same sense of turning, other unit: for limits and spans, which keep their sign.
constexpr float DegreesToRadians(float degrees) { return degrees * Pi / 180.0f; }
constexpr float RadiansToDegrees(float radians) { return radians * 180.0f / Pi; }
/// A screen angle in degrees as a physics angle in radians (the sign flips with the y axis).
constexpr float ToRadians(float screenDegrees) { return -DegreesToRadians(screenDegrees); }
constexpr float ToScreenDegrees(float radians) { return -RadiansToDegrees(radians); }

}
