/*
 * Moves a point along the straight line to its target without overshooting.
 */
#include "Miscellaneous/Motion/MoveTowards.h"

#include <cmath>
#include <numbers>

Vec2 MoveTowards(Vec2 from, Vec2 to, float speed, float dt)
{
    const Vec2 delta = to - from;
    const float distance = delta.Length();
    const float step = std::numbers::sqrt2_v<float> * std::fabs(speed * dt);
    // Equal points end here too, since 0 >= 0.
    if (step >= distance)
    {
        return to;
    }
    const float angle = std::atan2(delta.y, delta.x);
    return from + Vec2(std::cos(angle), std::sin(angle)) * step;
}
