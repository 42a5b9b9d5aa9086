/*
 * Runs LevelThemeFromPath over a table of level paths and checks the theme name each one yields.
 */
#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct ThemeCase
{
    const char* path;
    const char* theme;
};

// The level's file decides the skin folder; anything unknown, however odd, falls back to "default".
TEST(EnemyParent, LevelThemeFromPathNamesOneOfFourThemes)
{
    // The rows expect the last path component, after either slash, cut at its first dot and
    // matched whole in any case: "submerged_city.old.level" gives Submerged_City,
    // "UnderGrounds.level" default.
    const ThemeCase cases[] = {
        {"Data/Levels/underground.level", "UnderGround"},
        {"C:\\Game\\Data\\Levels\\UNDERWATER", "UnderWater"},
        {"submerged_city.old.level", "Submerged_City"},
        {"Data/Levels/FinalBoss.level", "default"},
        {"", "default"},
        {"Data/UnderGround/level1.level", "default"},
        {"Data/Levels/", "default"},
        {".underground", "default"},
        {"UnderGround", "UnderGround"},
        {"Data\\Levels/Submerged_City.level", "Submerged_City"},
        {"Data/Levels/UnderGrounds.level", "default"},
        {"Data/Levels/Under Water.level", "default"},
        {"\\", "default"},
    };
    for (const ThemeCase& c : cases)
    {
        // All rows share one expectation, so the trace tells which path failed.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LevelThemeFromPath(c.path), c.theme);
    }
}
}
