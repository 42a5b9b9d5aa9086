/*
 * Checks two calculations of the intro: the factor that shrinks a tall logo to the 1080 rows of
 * the frame, and the state of the glitch effect at a given moment. Both are called as static
 * functions with plain numbers, so no window or picture is needed.
 */
#include "Miscellaneous/Screens/Intro.h"

#include <gtest/gtest.h>

#include <string>

TEST(Intro, LogosAreScaledDownToFitTheHeightButNeverUp)
{
    // Above 1080 the factor is 1080 / height, so 2160 gives 0.5. A height of 0 must give 1 and not
    // divide by zero.
    const std::pair<unsigned, float> cases[] = {
        {2160, 0.5f}, {1620, 1080.0f / 1620.0f}, {1080, 1.0f}, {540, 1.0f}, {1, 1.0f}, {0, 1.0f}};
    for (const auto& [height, scale] : cases)
    {
        SCOPED_TRACE(height);
        EXPECT_FLOAT_EQ(Intro::ImageScale(height), scale);
    }
}

TEST(Intro, GlitchTearsInHoldsStillAndWobblesOut)
{
    constexpr float Glitch = 0.15f;
    constexpr float Hold = 4.0f;
    struct Case
    {
        float t;
        float time;
        float crispOffset;
        bool over;
    };
    const Case cases[] = {
        // Tearing in: a violent offset of about 1.38 falling to 1.33, not a fade from 0.05.
        {0.0f, 0.0f, (1.0f + Hold / Glitch) * 0.05f, false},
        {0.1f, 0.1f, (1.0f - (0.1f - Hold) / Glitch) * 0.05f, false},
        // Holding, from the end of the tear to the start of the wobble, both ends included.
        {Glitch, 0.0f, 0.0f, false},
        {2.0f, 0.0f, 0.0f, false},
        {Hold + Glitch, 0.0f, 0.0f, false},
        // Wobbling out: 0.05 rising to 0.1.
        {Hold + Glitch + 0.001f, Hold + Glitch + 0.001f, (Glitch + 0.001f) * 0.05f / Glitch, false},
        {Hold + 2.0f * Glitch, Hold + 2.0f * Glitch, 0.1f, false},
        // Gone.
        {Hold + 2.0f * Glitch + 0.001f, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.t));
        const Intro::Glitch g = Intro::GlitchAt(c.t, Glitch, Hold);
        EXPECT_NEAR(g.time, c.time, 1e-5f);
        EXPECT_NEAR(g.crispOffset, c.crispOffset, 1e-4f);
        EXPECT_EQ(g.over, c.over);
        // EXPECT_NEAR would accept a tiny shake, so inside the hold both values are compared
        // exactly.
        if (!g.over && c.t >= Glitch && c.t <= Hold + Glitch)
        {
            EXPECT_EQ(g.crispOffset, 0.0f) << "exactly still during the hold";
            EXPECT_EQ(g.time, 0.0f);
        }
    }
    // By hand: (1 + 4 / 0.15) * 0.05 = 1.3833 at the start, and (1 + 3.8501 / 0.15) * 0.05 =
    // 1.3333 just before the hold drops it to 0.
    EXPECT_NEAR(Intro::GlitchAt(0.0f, Glitch, Hold).crispOffset, 1.3833f, 1e-3f);
    EXPECT_NEAR(Intro::GlitchAt(0.1499f, Glitch, Hold).crispOffset, 1.3333f, 1e-3f);
}
