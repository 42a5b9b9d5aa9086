/*
 * Checks how a single terminal line is broken into rows, typed out over time and eased up the
 * screen. The lines are made by hand with text, interval and position set directly, which tests
 * Update apart from the loading screen.
 */
#include "Miscellaneous/Screens/LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>

TEST(TerminalLine, BreaksAfterEvery25thCharacter)
{
    // A full row gets its break even at the end of the text: 25 characters become 26, and 60
    // become 62.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {std::string(24, 'a'), std::string(24, 'a')},
        {std::string(25, 'a'), std::string(25, 'a') + "\n"},
        {std::string(60, 'a'),
         std::string(25, 'a') + "\n" + std::string(25, 'a') + "\n" + std::string(10, 'a')},
    };
    for (const auto& [text, rows] : cases)
    {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(TerminalLine::BreakIntoRows(text), rows);
    }
}

TEST(TerminalLine, TypesAWholeLineInAboutHalfASecondWhateverItsLength)
{
    // Without a font the label measures nothing, so no GL context is needed for the timing.
    for (const size_t length : {5u, 60u})
    {
        SCOPED_TRACE(length);
        const std::string text(length, 'X');
        TerminalLine line;
        line.text = TerminalLine::BreakIntoRows(text);
        line.charInterval = line.typedTime = 0.5f / static_cast<float>(length);

        EXPECT_EQ(line.TypedCount(), 1u) << "the first character shows at once";
        float elapsed = 0.0f;
        const float dt = 1.0f / 120.0f;
        while (line.TypedCount() < line.text.size() && elapsed < 2.0f)
        {
            line.Update(dt);
            elapsed += dt;
        }
        // The first character shows at once; the breaks count as characters too.
        const float expected = static_cast<float>(line.text.size() - 1) * line.charInterval;
        EXPECT_NEAR(elapsed, expected, dt * 1.01f);
        // Sixty letters plus two breaks take 61 * 0.5 / 60 = 0.508 s, while five take 4 * 0.1 =
        // 0.4 s, which is why the tolerance is this wide.
        EXPECT_NEAR(elapsed, 0.5f, 0.11f) << "about half a second, long line or short";
        EXPECT_EQ(line.label.getString().getSize(), line.text.size());
    }
}

TEST(TerminalLine, EasesTowardItsTargetAtFifteenPerSecond)
{
    TerminalLine line;
    line.text = "A";
    line.charInterval = line.typedTime = 0.5f;
    line.y = 632.0f;
    line.targetY = 532.0f;
    line.Update(0.01f);
    // Fifteen per second over 0.01 s covers 0.15 of the 100 pixels left, so y ends at 617.
    EXPECT_NEAR(line.y, 632.0f - 100.0f * 0.15f, 1e-3f);
}
