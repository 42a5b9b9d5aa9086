/*
 * Feeds damaged input to the level, prefab and property readers, and checks that the file loaders
 * do not throw and that float values stay finite. Good fixtures or a good text are the starting
 * point: Mutate makes a few random edits to them, and some rounds use plain random bytes instead.
 * All choices are drawn from one generator with a fixed seed, so adding or moving a draw changes
 * every input after it.
 */
#include "States/LevelEditor/Level/LevelFiles.h"

#include "Levels/LevelTestSupport.h"
#include "Miscellaneous/Core/Property.h"
#include "Miscellaneous/Core/Vec2.h"
#include "States/LevelEditor/Level/PrefabFiles.h"
#include "States/LevelEditor/Level/PropertyText.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
// Pieces that have broken number and JSON readers before: huge and special numbers, wrong kinds,
// stray structure and escapes.
const char* const Tokens[] = {
    "1e999",       "-1e999",     "1e39",
    "nan",         "NaN",        "inf",
    "-inf",        "0x1p200",    "99999999999999999999",
    "-2147483649", "2147483648", "null",
    "true",        "{}",         "[]",
    "[[",          "{\"x\":",    "\"",
    "\\",          "\t",         "\n",
    "\r\n",        ",",          ":",
    "/*",          "//",         "\xff\xfe",
    "\xc3",        "OBJECT\t",   "PROPERTY\t",
    "HIERARCHY\t", "META\t",     "\"format\"",
    "1e-50",
};

// A few random edits of text: truncations, flipped bytes, inserted tokens and repeated slices.
std::string Mutate(std::string text, std::mt19937& random)
{
    const int edits = std::uniform_int_distribution<int>(1, 4)(random);
    for (int e = 0; e < edits; ++e)
    {
        // The empty case is needed because size() - 1 would wrap round to a huge number. Otherwise
        // this is the index of an existing byte.
        const size_t at =
            text.empty() ? 0 : std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 3)(random))
        {
        case 0:
            // The index lies below the size, so this cuts at least one byte of a non-empty text,
            // and 0 empties it.
            text.resize(at);
            break;
        case 1:
            // An earlier edit may have cut the text to nothing, which leaves no byte to change.
            if (!text.empty())
            {
                text[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            }
            break;
        case 2:
            text.insert(at, Tokens[std::uniform_int_distribution<size_t>(0, std::size(Tokens) - 1)(random)]);
            break;
        default:
            // substr stops at the end of the text, so the length may reach past it. The slice
            // lands just before itself: "abcd" at 1 with length 2 becomes "abcbcd".
            text.insert(at, text.substr(at, std::uniform_int_distribution<size_t>(1, 64)(random)));
            break;
        }
    }
    return text;
}

std::string RandomBytes(std::mt19937& random)
{
    std::string bytes(std::uniform_int_distribution<size_t>(0, 512)(random), '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    }
    return bytes;
}

class LevelFilesFuzzTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"LevelFilesFuzzTest"};
    // Each test has its own fixture, so it starts from this seed whichever tests ran before it.
    std::mt19937 random{20261218};
    // Bounded so the run stays within a second or two on a loaded machine: each file round writes
    // and reads four files.
    static constexpr int FileRounds = 400;
    static constexpr int TextRounds = 5000;
};

// Damaged level and prefab files in both forms: every load returns (true or false) without throwing,
// and whatever loads saves and loads again.
TEST_F(LevelFilesFuzzTest, DamagedFilesNeverEscapeTheLoaders)
{
    const std::vector<std::string> seeds = {
        ReadWholeFile(LevelFixture("golden_level.level")),
        ReadWholeFile(LevelFixture("golden_text.level")),
        ReadWholeFile(LevelFixture("crate_stack.vesker_prefab")),
    };
    for (const std::string& seed : seeds)
    {
        // A fixture that cannot be read would leave the rounds with little but inserted tokens to
        // test.
        ASSERT_FALSE(seed.empty());
    }
    int levelsLoaded = 0;
    for (int round = 0; round < FileRounds; ++round)
    {
        // Rounds 9, 19, 29 and so on use random bytes, 40 of the 400. The rest take the three
        // seeds in turn.
        const std::string text =
            round % 10 == 9 ? RandomBytes(random) : Mutate(seeds[round % seeds.size()], random);
        SCOPED_TRACE("round " + std::to_string(round));
        // Both loaders get the same bytes, so each also meets the other's format.
        WriteBytes(GetLevelFilePath("fuzz"), text);
        WriteBytes(GetPrefabFilePath("fuzz", PrefabExtension), text);

        LevelSnapshot level;
        bool loaded = false;
        ASSERT_NO_THROW(loaded = LoadLevelSnapshot("fuzz", level));
        if (loaded)
        {
            ++levelsLoaded;
            // Saved under a second name, so the damaged file is not overwritten by its own
            // repaired copy.
            ASSERT_TRUE(SaveLevelSnapshot("fuzz again", level));
            LevelSnapshot again;
            ASSERT_TRUE(LoadLevelSnapshot("fuzz again", again));
            ASSERT_EQ(again.objects.size(), level.objects.size());
            for (const ObjectSnapshot& object : again.objects)
            {
                ASSERT_TRUE(std::isfinite(object.transform.position.x) &&
                            std::isfinite(object.transform.size.y));
            }
        }
        PrefabData prefab;
        // Either answer is fine for a damaged prefab, so the result is dropped and only a throw
        // fails.
        ASSERT_NO_THROW((void)LoadPrefabFile("fuzz", prefab));
    }
    // At least 41 levels must load, or the save and reload above would hardly be exercised.
    EXPECT_GT(levelsLoaded, FileRounds / 10) << "the damage should leave many files readable";
}

// Random text into every kind of property: the value stays a number (no NaN, no infinity).
TEST_F(LevelFilesFuzzTest, DamagedPropertyTextKeepsValuesFinite)
{
    float number = 1.0f;
    int integer = 1;
    Vec2 vector{1.0f, 1.0f};
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // A property gets only a pointer to this list and no length, so the empty last entry must
    // stay.
    const PropertyChoice choices[] = {{"A", 0}, {"B", 1}, {"", 0}};
    int choice = 0;
    // The value is an untyped pointer, so the type given must match what it points to: Colour goes
    // with the array of four floats.
    const auto declare = [](int type, void* value, const PropertyChoice* list = nullptr) {
        Property property;
        property.type = type;
        property.value = value;
        property.choices = list;
        return property;
    };
    Property properties[] = {
        declare(Property::Float, &number),
        declare(Property::Int, &integer),
        declare(Property::Position, &vector),
        declare(Property::Colour, colour),
        declare(Property::Enumeration, &choice, choices),
    };

    // Four numbers are enough for the colour's components, so the kinds with fewer meet surplus
    // text as well.
    const std::string seed = "12.5,-3,0.25,1";
    for (int round = 0; round < TextRounds; ++round)
    {
        const std::string text = round % 5 == 4 ? RandomBytes(random) : Mutate(seed, random);
        for (Property& property : properties)
        {
            SetPropertyFromText(property, text);
        }
        // The int and the choice cannot hold NaN or infinity, so only the floats are checked.
        ASSERT_TRUE(std::isfinite(number) && std::isfinite(vector.x) && std::isfinite(vector.y)) << text;
        for (float component : colour)
        {
            ASSERT_TRUE(std::isfinite(component)) << text;
        }
    }
}
}
