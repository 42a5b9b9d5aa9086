/*
 * Vector length, in-place normalising and text with three decimals.
 */
#include "Miscellaneous/Core/Vec2.h"

#include <fmt/format.h>

#include <cmath>

float Vec2::Normalize()
{
    const float length = Length();
    // Dividing by a zero length would turn both components into NaN.
    if (length == 0.0f)
    {
        x = 0.0f;
        y = 0.0f;
        return 0.0f;
    }
    x /= length;
    y /= length;
    return length;
}

float Vec2::Length() const { return std::sqrt(x * x + y * y); }

std::string Vec2::ToString() const { return fmt::format("Vec : ({:.3f}, {:.3f})", x, y); }
