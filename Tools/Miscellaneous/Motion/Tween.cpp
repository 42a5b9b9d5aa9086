#include "Miscellaneous/Motion/Tween.h"

#include "Miscellaneous/Motion/Ease.h"

#include <cmath>

Tween::Tween(float from, float to, float duration, int ease, bool pingPong, float elapsed)
    : ease(ease), pingPong(pingPong), elapsed(elapsed), to(to), duration(duration), from(from)
{}

float Tween::Update(float dt)
{
    elapsed += dt;
    return Value();
}

float Tween::Value() const
{
    // A ping-pong of no duration has no meaningful phase; it holds its end like a plain tween.
    if (duration <= 0.0f)
    {
        return to;
    }
    float t = elapsed / duration;
    if (t < 1.0f)
    {
        return from + Ease(ease, t) * (to - from);
    }
    if (!pingPong)
    {
        return to;
    }
    // Odd legs run backwards: from -> to, to -> from, from -> to ...
    const float leg = std::floor(t);
    t -= leg;
    if (std::fmod(leg, 2.0f) != 0.0f)
    {
        t = 1.0f - t;
    }
    return from + Ease(ease, t) * (to - from);
}
