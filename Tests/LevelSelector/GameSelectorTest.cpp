#include "States/LevelSelector/GameSelector.h"

#include <gtest/gtest.h>

#include <limits>

// The cable's top after a step: back up by whole periods until it is at or above 0, and never a loop
// that cannot end, whatever the period.
TEST(GameSelectorRope, TopWrapsBackUpByWholePeriodsForAnyPeriod)
{
    const struct
    {
        const char* name;
        float top;
        float period;
        float expected;
    } cases[] = {
        {"already at the top", 0.0f, 430.0f, 0.0f},
        {"above the top stays", -20.0f, 430.0f, -20.0f},
        {"one step past", 12.0f, 430.0f, -418.0f},
        {"exactly one period past", 430.0f, 430.0f, 0.0f},
        {"several periods past", 1000.0f, 430.0f, -290.0f},
        {"a tiny period", 12.0f, 0.001f, 0.0f},
        {"no period", 12.0f, 0.0f, 0.0f},
        {"a negative period", 12.0f, -5.0f, 0.0f},
        {"no period, above the top", -7.0f, 0.0f, -7.0f},
        {"not a number", 12.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float top = GameSelector::WrapRopeTop(c.top, c.period);
        EXPECT_LE(top, 0.0f);
        EXPECT_NEAR(top, c.expected, 0.01f);
    }
}
