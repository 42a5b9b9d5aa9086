#pragma once

// The easing curves by number, as tweens, oscillators and the camera store them.
namespace EaseKind
{
constexpr int Linear = 0;
constexpr int CubicIn = 1;
constexpr int CubicOut = 2;
constexpr int CubicInOut = 3;
constexpr int BounceIn = 4;
constexpr int BounceOut = 5;
constexpr int BounceInOut = 6;
constexpr int ElasticIn = 7;
constexpr int ElasticOut = 8;
constexpr int ElasticInOut = 9;
/// Back-in whose dip below 0 fades out toward the end, so it still ends at 1.
constexpr int BackInBlended = 10;
constexpr int BackOut = 11;
constexpr int BackInOut = 12;
constexpr int Count = 13;
}

/// Progress t (not clamped) through curve kind. Every kind gives exactly 0 at t = 0 and exactly 1
/// at t = 1; an unknown kind gives 0 everywhere.
[[nodiscard]] float Ease(int kind, float t);
