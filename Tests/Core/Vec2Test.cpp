/*
 * Checks vector normalisation and text output against small tables of worked values.
 */
#include "Miscellaneous/Core/Vec2.h"

#include <gtest/gtest.h>

#include <string>

TEST(Vec2, NormalizeReturnsTheOldLengthAndLeavesAUnitVector)
{
    struct Case
    {
        Vec2 in;
        float length;
        Vec2 out;
    };
    // A 3-4-5 triangle gives length 5 and (0.6, 0.8). The zero vector has no direction, so it must
    // stay zero and report length 0 instead of dividing by it.
    const Case cases[] = {
        {{3.0f, 4.0f}, 5.0f, {0.6f, 0.8f}},
        {{0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
        {{0.0f, -2.0f}, 2.0f, {0.0f, -1.0f}},
        {{-1e-3f, 0.0f}, 1e-3f, {-1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in.ToString());
        Vec2 v = c.in;
        EXPECT_NEAR(v.Normalize(), c.length, 1e-6f);
        EXPECT_NEAR(v.x, c.out.x, 1e-6f);
        EXPECT_NEAR(v.y, c.out.y, 1e-6f);
    }
}

TEST(Vec2, ToStringHasThreeDecimals)
{
    // 0.12345 is cut to 0.123, and whole numbers are padded with zeros.
    const std::pair<Vec2, std::string> cases[] = {
        {{1.5f, -2.0f}, "Vec : (1.500, -2.000)"},
        {{0.0f, 0.0f}, "Vec : (0.000, 0.000)"},
        {{0.12345f, 1024.0f}, "Vec : (0.123, 1024.000)"},
    };
    for (const auto& [v, text] : cases)
    {
        EXPECT_EQ(v.ToString(), text);
    }
}
