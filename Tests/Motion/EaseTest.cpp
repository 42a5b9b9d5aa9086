#include "Miscellaneous/Motion/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

// A tween that ends a hair off its target leaves the camera's zoom layer alive for ever (it is
// removed only at exactly 1), so the ends are compared exactly, for every kind.
TEST(Ease, EveryKindStartsAtExactlyZeroAndEndsAtExactlyOne)
{
    for (int kind = 0; kind < EaseKind::Count; ++kind)
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Ease(kind, 0.0f), 0.0f);
        EXPECT_EQ(Ease(kind, 1.0f), 1.0f);
    }
}

TEST(Ease, ValuesInsideTheCurve)
{
    const struct
    {
        int kind;
        float t;
        float expected;
    } cases[] = {
        {EaseKind::Linear, 0.25f, 0.25f},
        {EaseKind::CubicIn, 0.5f, 0.125f},
        {EaseKind::CubicOut, 0.5f, 0.875f},
        {EaseKind::CubicInOut, 0.5f, 0.5f},
        {EaseKind::CubicInOut, 0.25f, 0.0625f},
        {EaseKind::BounceIn, 0.5f, 0.234375f},
        {EaseKind::BounceOut, 0.5f, 0.765625f},
        {EaseKind::BounceOut, 0.95f, 0.9845313f},  // the last, smallest bounce
        {EaseKind::BounceInOut, 0.25f, 0.1171875f},
        {EaseKind::BounceInOut, 0.6f, 0.65125f},
        {EaseKind::ElasticIn, 0.5f, -0.015625f},
        {EaseKind::ElasticOut, 0.5f, 1.015625f},
        {EaseKind::ElasticInOut, 0.25f, 0.0119694f},
        {EaseKind::ElasticInOut, 0.75f, 0.9880306f},
        {EaseKind::BackInBlended, 0.5f, 0.2061512f},
        {EaseKind::BackOut, 0.5f, 1.0876975f},
        {EaseKind::BackInOut, 0.25f, -0.0996818f},
        {EaseKind::BackInOut, 0.75f, 1.0996818f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at " << c.t);
        EXPECT_NEAR(Ease(c.kind, c.t), c.expected, 1e-5f);
    }
}

// The back and elastic kinds leave [0, 1] on purpose; the cubic and bounce ones never do.
TEST(Ease, OvershootAndDipOnlyWhereTheCurveHasThem)
{
    const struct
    {
        int kind;
        bool dipsBelowZero;
        bool overshootsOne;
    } cases[] = {
        {EaseKind::Linear, false, false},       {EaseKind::CubicIn, false, false},
        {EaseKind::CubicOut, false, false},     {EaseKind::CubicInOut, false, false},
        {EaseKind::BounceIn, false, false},     {EaseKind::BounceOut, false, false},
        {EaseKind::BounceInOut, false, false},  {EaseKind::ElasticIn, true, false},
        {EaseKind::ElasticOut, false, true},    {EaseKind::ElasticInOut, true, true},
        {EaseKind::BackInBlended, true, false}, {EaseKind::BackOut, false, true},
        {EaseKind::BackInOut, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        float lowest = 0.0f;
        float highest = 1.0f;
        for (int i = 1; i < 1000; ++i)
        {
            const float value = Ease(c.kind, static_cast<float>(i) / 1000.0f);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_EQ(lowest < -1e-4f, c.dipsBelowZero) << "lowest " << lowest;
        EXPECT_EQ(highest > 1.0f + 1e-4f, c.overshootsOne) << "highest " << highest;
    }

    // The blended back-in dips only a little, and only early on.
    EXPECT_GT(Ease(EaseKind::BackInBlended, 0.2f), -0.05f);
    EXPECT_LT(Ease(EaseKind::BackInBlended, 0.2f), 0.0f);
    EXPECT_GT(Ease(EaseKind::BackInBlended, 0.6f), 0.0f);
}

TEST(Ease, UnknownKindsGiveZeroEverywhere)
{
    for (const int kind : {-1, EaseKind::Count, 100})
    {
        for (const float t : {0.0f, 0.5f, 1.0f, 2.0f})
        {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " at " << t);
            EXPECT_EQ(Ease(kind, t), 0.0f);
        }
    }
}

// Nothing clamps t: a tween's overrun or a negative phase follows the formula on.
TEST(Ease, ProgressOutsideZeroToOneIsNotClamped)
{
    EXPECT_FLOAT_EQ(Ease(EaseKind::Linear, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(Ease(EaseKind::CubicIn, -0.5f), -0.125f);
}
