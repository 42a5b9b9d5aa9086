/*
 * Drives TypewriterText with chosen frame times and checks the text returned by Reveal together
 * with its visible count and elapsed time, including a reset and a page with no text.
 */
#include "States/Menu/TypewriterText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const std::string ThirtySix = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
}

// One character every 1/18 s: 36 take 2 s whatever the frame times, and not one frame less.
TEST(TypewriterText, ThirtySixCharactersTakeTwoSecondsHoweverTheTimeIsSplit)
{
    ASSERT_EQ(ThirtySix.size(), 36u);
    for (const float dt : {1.0f / 60.0f, 0.04f, 1.0f / 18.0f, 0.1f, 0.3f, 0.7f})
    {
        SCOPED_TRACE(dt);
        TypewriterText page(ThirtySix);
        // The small tolerance keeps float rounding from adding a step when 2 s is a whole number
        // of frames. For 0.7 s, 2.86 rounds up to 3 steps: 12 characters are due after the first,
        // 25 after the second, and the third completes the page.
        const int steps = static_cast<int>(std::ceil(2.0f / dt - 1e-3f));
        for (int i = 1; i < steps; ++i)
        {
            const std::string shown = page.Reveal(dt);
            const int due = static_cast<int>(std::floor(static_cast<float>(i) * dt * 18.0f + 1e-3f));
            ASSERT_EQ(page.visible, due) << "after " << i << " steps";
            ASSERT_EQ(shown, ThirtySix.substr(0, static_cast<size_t>(due)));
            ASSERT_FALSE(page.FullyShown());
        }
        EXPECT_EQ(page.Reveal(dt), ThirtySix) << "complete at 2 s";
        EXPECT_TRUE(page.FullyShown());
    }
}

TEST(TypewriterText, StopsCountingOnceTypedAndStartsOverAfterAReset)
{
    TypewriterText page("ABC");
    EXPECT_EQ(page.Reveal(5.0f), "ABC") << "one long frame shows everything";
    // Three characters need only a sixth of a second, yet the whole frame is added to elapsed.
    EXPECT_FLOAT_EQ(page.elapsed, 5.0f);
    EXPECT_EQ(page.Reveal(1.0f), "ABC");
    EXPECT_FLOAT_EQ(page.elapsed, 5.0f) << "no time is added to a typed page";

    page.Reset();
    EXPECT_EQ(page.visible, 0);
    EXPECT_EQ(page.Reveal(0.0f), "");
    EXPECT_EQ(page.Reveal(1.0f / 18.0f), "A");

    // With no text there is nothing to wait for, so the page is complete and its time stays at 0.
    TypewriterText empty;
    EXPECT_EQ(empty.Reveal(0.1f), "");
    EXPECT_TRUE(empty.FullyShown());
    EXPECT_FLOAT_EQ(empty.elapsed, 0.0f);
}
