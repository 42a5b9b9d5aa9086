/*
 * Checks two text helpers against tables of input and expected result: one cuts a numbered ending
 * off a name, the other trims whitespace from both ends.
 */
#include "States/LevelEditor/Level/NameText.h"

#include "Miscellaneous/Input/InputSource.h"
#include "States/LevelEditor/Level/ControlKey.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(NameTextTest, StripNumericSuffixTakesOffOnlyAFinalUnderscoreAndDigits)
{
    // At least one digit must follow the last underscore and run to the end, so "Sprite_" and
    // "Lift_-1" stay whole, while "_5" leaves an empty name.
    const std::pair<std::string, std::string> cases[] = {
        {"Sprite_12", "Sprite"},
        {"a_b_3", "a_b"},
        {"_5", ""},
        {"Sprite_", "Sprite_"},
        {"Sprite_1a", "Sprite_1a"},
        {"Sprite", "Sprite"},
        {"", ""},
        {"Door_2_", "Door_2_"},
        {"Lift_007", "Lift"},
        {"Lift_-1", "Lift_-1"},
        {"Lift 3", "Lift 3"},
    };
    for (const auto& [name, stripped] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(StripNumericSuffix(name), stripped);
    }
}

TEST(NameTextTest, TrimWhitespaceTakesOffBothEnds)
{
    // Vertical tabs and form feeds count as whitespace too.
    const std::pair<std::string, std::string> cases[] = {
        {"  a b  ", "a b"},         {" \t \t", ""}, {"", ""},
        {"\r\n\v\fname\t", "name"}, {"x", "x"},     {"a\n b", "a\n b"},
    };
    for (const auto& [text, trimmed] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(TrimWhitespace(text), trimmed);
    }
}
}
