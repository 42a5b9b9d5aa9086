/*
 * Tests MoveTowards first as single steps against worked results, then as a loop feeding each
 * result back in until the point equals its goal.
 */
#include "Miscellaneous/Motion/MoveTowards.h"

#include <gtest/gtest.h>

// The step is sqrt(2) x speed x dt, and a step that reaches the target lands on it exactly, so a
// follower never jitters around its goal.
TEST(MoveTowards, StepsRootTwoTimesSpeedAndLandsExactly)
{
    // At speed 100 a step of 0.05 s covers 1.41421 x 5 = 7.07, while 0.1 s would cover 14.14 and
    // so stops at the target 10 away.
    const struct
    {
        const char* what;
        Vec2 from, to;
        float speed, dt;
        Vec2 expected;
    } cases[] = {
        {"a short step", {0, 0}, {10, 0}, 100, 0.05f, {7.0710678f, 0}},
        {"a step that reaches", {0, 0}, {10, 0}, 100, 0.1f, {10, 0}},
        {"diagonal, backwards", {10, 10}, {0, 0}, 10, 0.1f, {9.0f, 9.0f}},
        {"already there", {3, 4}, {3, 4}, 100, 0.1f, {3, 4}},
        {"no time", {0, 0}, {0, 50}, 100, 0.0f, {0, 0}},
        {"negative speed still moves toward", {0, 0}, {0, 50}, -100, 0.1f, {0, 14.142136f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Vec2 result = MoveTowards(c.from, c.to, c.speed, c.dt);
        EXPECT_NEAR(result.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(result.y, c.expected.y, 1e-4f);
    }
    EXPECT_EQ(MoveTowards({0.1f, 0.2f}, {10.3f, -7.7f}, 1000.0f, 1.0f), Vec2(10.3f, -7.7f)) << "bit for bit";
}

TEST(MoveTowards, RepeatedStepsArriveAndStay)
{
    Vec2 point(0.0f, 0.0f);
    const Vec2 goal(123.4f, -56.7f);
    int steps = 0;
    // The comparison is exact, so the cap ends the loop if the point never lands. The goal is
    // about 135.8 away and each step covers 1.414, which makes roughly 97 steps.
    while (!(point == goal) && steps < 1000)
    {
        point = MoveTowards(point, goal, 60.0f, 1.0f / 60.0f);
        ++steps;
    }
    EXPECT_EQ(point, goal);
    EXPECT_LT(steps, 200);
    EXPECT_EQ(MoveTowards(point, goal, 60.0f, 1.0f / 60.0f), goal);
}
