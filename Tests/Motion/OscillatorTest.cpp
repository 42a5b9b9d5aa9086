#include "Miscellaneous/Motion/Oscillator.h"

#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Motion/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
}

// A period of 0 at construction would divide by zero at the first update; it is taken as 0.001 s.
// A period set to 0 afterwards parks the oscillator on its centre.
TEST(Oscillator, ZeroPeriodIsAMillisecondWhenBuiltAndTheCentreWhenSetLater)
{
    Oscillator built({5.0f, 6.0f}, {10.0f, 10.0f}, 0.0f, OscillatorKind::Circle, EaseKind::Linear);
    EXPECT_FLOAT_EQ(built.period, 0.001f);
    const Vec2 first = built.Update(0.00025f);  // a quarter of a millisecond period
    EXPECT_TRUE(std::isfinite(first.x) && std::isfinite(first.y));
    ExpectNear(first, {15.0f, 6.0f});

    for (int kind = 0; kind <= OscillatorKind::VerticalSine; ++kind)
    {
        SCOPED_TRACE(kind);
        Oscillator later({5.0f, 6.0f}, {10.0f, 10.0f}, 1.0f, kind, EaseKind::Linear);
        later.Update(0.3f);
        later.period = 0.0f;
        EXPECT_EQ(later.Update(0.1f), Vec2(5.0f, 6.0f));
    }
}

// The periodic patterns at the quarters of their period, centre (0, 0), amplitude (10, 10),
// linear ease; each oscillator starts at phase 0 and takes one step of the given length.
TEST(Oscillator, PeriodicPatternsAtTheQuartersOfTheirPeriod)
{
    const struct
    {
        const char* what;
        int kind;
        float dt;  // seconds, period 1
        Vec2 expected;
    } cases[] = {
        {"circle starts at the top", OscillatorKind::Circle, 0.0f, {0, -10}},
        {"circle a quarter later", OscillatorKind::Circle, 0.25f, {10, 0}},
        {"circle half way", OscillatorKind::Circle, 0.5f, {0, 10}},
        {"figure-eight", OscillatorKind::FigureEight, 0.125f, {7.0710678f, 10}},
        {"figure-eight a quarter", OscillatorKind::FigureEight, 0.25f, {10, 0}},
        {"bounce loop starts on the centre", OscillatorKind::BounceLoop, 0.0f, {0, 0}},
        {"bounce loop dips to twice the amplitude", OscillatorKind::BounceLoop, 0.25f, {10, -20}},
        {"bounce loop back up half way", OscillatorKind::BounceLoop, 0.5f, {0, 0}},
        {"horizontal sine", OscillatorKind::HorizontalSine, 0.25f, {10, 0}},
        {"horizontal sine three quarters", OscillatorKind::HorizontalSine, 0.75f, {-10, 0}},
        {"vertical sine", OscillatorKind::VerticalSine, 0.25f, {0, 10}},
        {"an unknown kind stays on the centre", 9, 0.25f, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Oscillator oscillator({0.0f, 0.0f}, {10.0f, 10.0f}, 1.0f, c.kind, EaseKind::Linear);
        ExpectNear(oscillator.Update(c.dt), c.expected);
    }
}

TEST(Oscillator, CentreIsAddedAndThePhaseStaysWithinATurn)
{
    Oscillator oscillator({100.0f, 50.0f}, {10.0f, 10.0f}, 0.5f, OscillatorKind::Circle, EaseKind::Linear);
    Vec2 point;
    for (int frame = 0; frame < 600; ++frame)
    {
        point = oscillator.Update(1.0f / 60.0f);
        ASSERT_LT(oscillator.phase, 2.0f * 6.2831855f) << "frame " << frame;
    }
    // 10 s at 0.5 s a turn: whole turns, back at the top.
    ExpectNear(point, {100.0f, 40.0f}, 1e-2f);
}

// The camera's shake is a wander whose amplitude is the sum of its shake layers; the screen may
// never jump further than that, however long it runs and whatever the frame times.
TEST(Oscillator, WanderStaysWithinItsAmplitudeOverManySteps)
{
    Random::Seed(20261218);
    const struct
    {
        const char* what;
        float period;
        float dt;
        int ease;
    } cases[] = {
        {"the camera's shake: frames longer than a leg", 0.01f, 1.0f / 60.0f, EaseKind::Linear},
        {"slow glides", 0.5f, 1.0f / 60.0f, EaseKind::CubicInOut},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Vec2 amplitude(8.0f, 3.0f);
        Oscillator wander({500.0f, 500.0f}, amplitude, c.period, OscillatorKind::Wander, c.ease);
        float widestX = 0.0f;
        for (int step = 0; step < 5000; ++step)
        {
            const Vec2 offset = wander.Update(c.dt);
            ASSERT_LE(std::fabs(offset.x), amplitude.x + 1e-4f) << "step " << step;
            ASSERT_LE(std::fabs(offset.y), amplitude.y + 1e-4f) << "step " << step;
            widestX = std::max(widestX, std::fabs(offset.x));
        }
        EXPECT_GT(widestX, amplitude.x * 0.9f) << "it uses the whole box, not a corner of it";
    }
}

TEST(Oscillator, WanderLegsStartWhereTheLastEndedAndLastOnePeriod)
{
    Random::Seed(7);
    Oscillator wander({0.0f, 0.0f}, {10.0f, 10.0f}, 1.0f, OscillatorKind::Wander, EaseKind::Linear);
    const Vec2 start = wander.Update(0.0f);
    EXPECT_EQ(start, Vec2(0.0f, 0.0f)) << "the first leg starts from (0, 0), centre not added";
    EXPECT_EQ(wander.wanderLeg, 1);

    const Vec2 end = wander.Update(1.0f);
    EXPECT_EQ(end, Vec2(wander.wanderX.to, wander.wanderY.to));
    EXPECT_EQ(wander.wanderLeg, 0) << "the leg is over";

    const Vec2 next = wander.Update(0.5f);
    EXPECT_FLOAT_EQ(wander.wanderX.from, end.x);
    EXPECT_FLOAT_EQ(wander.wanderY.from, end.y);
    EXPECT_NEAR(next.x, (end.x + wander.wanderX.to) * 0.5f, 1e-4f) << "half way along the second leg";

    // A shorter period takes effect in the middle of a leg.
    wander.period = 0.25f;
    EXPECT_EQ(wander.Update(0.0f), Vec2(wander.wanderX.to, wander.wanderY.to));
}
