/*
 * Drives a tween with hand-picked time steps and compares the value it returns with results worked
 * out by hand. A tween takes start, end, duration in seconds, easing, a ping-pong flag and the
 * time already elapsed; Update adds to that time and returns the new value, Value reads it
 * unchanged. Ends are compared exactly, points on the way with a tolerance.
 */
#include "Miscellaneous/Motion/Tween.h"

#include "Miscellaneous/Motion/Ease.h"

#include <gtest/gtest.h>

TEST(Tween, RunsFromStartToEndAndHoldsThere)
{
    Tween tween(2.0f, 4.0f, 1.0f, EaseKind::Linear, false, 0.0f);
    EXPECT_FLOAT_EQ(tween.Value(), 2.0f);
    EXPECT_FLOAT_EQ(tween.Update(0.5f), 3.0f);
    EXPECT_EQ(tween.Update(0.5f), 4.0f) << "exactly the end";
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(tween.Update(0.7f), 4.0f);
    }
    // 0.5 + 0.5 + 10 * 0.7 = 8 s, though the value stopped moving at 1 s.
    EXPECT_FLOAT_EQ(tween.elapsed, 8.0f) << "elapsed keeps growing";
    EXPECT_EQ(tween.Value(), tween.Update(0.0f)) << "Value reads without advancing";
}

TEST(Tween, PingPongRunsBackAndForthOneDurationEachWay)
{
    // A full cycle lasts 2 s, so 100.25 s is 0.25 s into the 51st: 2 + 0.25 * 2 = 2.5.
    const struct
    {
        float elapsed;  // seconds
        float value;
    } cases[] = {
        {0.0f, 2.0f}, {0.5f, 3.0f}, {1.0f, 4.0f}, {1.25f, 3.5f}, {1.5f, 3.0f},
        {2.0f, 2.0f}, {2.5f, 3.0f}, {3.0f, 4.0f}, {3.5f, 3.0f},  {100.25f, 2.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        Tween tween(2.0f, 4.0f, 1.0f, EaseKind::Linear, true, 0.0f);
        EXPECT_NEAR(tween.Update(c.elapsed), c.value, 1e-4f);
    }

    // Stepping frame by frame lands on the same values as one big step.
    Tween stepped(2.0f, 4.0f, 1.0f, EaseKind::Linear, true, 0.0f);
    float value = 0.0f;
    for (int frame = 0; frame < 90; ++frame)
    {
        value = stepped.Update(1.0f / 60.0f);
    }
    EXPECT_NEAR(value, 3.0f, 1e-3f) << "after 1.5 s it is halfway back";
}

TEST(Tween, EaseShapesTheWayButNotTheEnds)
{
    Tween tween(10.0f, 20.0f, 2.0f, EaseKind::CubicIn, false, 0.0f);
    // Halfway in time, cubic-in has covered 0.5^3 = 0.125 of the way: 10 + 0.125 * 10 = 11.25.
    EXPECT_NEAR(tween.Update(1.0f), 11.25f, 1e-4f);
    EXPECT_EQ(tween.Update(1.0f), 20.0f);
}

TEST(Tween, NoDurationGivesTheEndAtOnce)
{
    Tween tween(1.0f, 5.0f, 0.0f, EaseKind::CubicInOut, false, 0.0f);
    EXPECT_EQ(tween.Value(), 5.0f);
    EXPECT_EQ(tween.Update(0.0f), 5.0f);
    EXPECT_EQ(Tween().Value(), 0.0f);
}

TEST(Tween, StartsPartWayWhenGivenAnElapsedTime)
{
    Tween tween(0.0f, 8.0f, 4.0f, EaseKind::Linear, false, 1.0f);
    EXPECT_FLOAT_EQ(tween.Value(), 2.0f);
}
