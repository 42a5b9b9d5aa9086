/*
 * Cleans names by searching for the character that bounds the part to keep.
 */
#include "States/LevelEditor/Level/NameText.h"

#include <algorithm>

std::string TrimWhitespace(std::string text)
{
    constexpr const char* Whitespace = " \t\n\v\f\r";
    const size_t last = text.find_last_not_of(Whitespace);
    if (last == std::string::npos)
    {
        return "";
    }
    // Cutting the end first leaves the start in place, and the kept character guarantees that the
    // next search finds one.
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(Whitespace));
    return text;
}

std::string StripNumericSuffix(const std::string& name)
{
    const size_t underscore = name.rfind('_');
    // std::all_of is true for an empty range, so without the second test "Sprite_" would lose its
    // underscore.
    if (underscore == std::string::npos || underscore + 1 == name.size())
    {
        return name;
    }
    const bool digitsOnly = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(underscore) + 1,
                                        name.end(), [](char c) { return c >= '0' && c <= '9'; });
    // One suffix goes per call: "Sprite_1_2" gives "Sprite_1", and "_12" gives an empty name.
    return digitsOnly ? name.substr(0, underscore) : name;
}
