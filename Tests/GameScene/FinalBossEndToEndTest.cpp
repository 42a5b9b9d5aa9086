#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include "States/LevelEditor/Level/LevelFiles.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// The last level, which the map does not lead to: ArenaGame plays "FinalBoss" through the game scene
// from the game's own data, and the player walks toward the boss; or it plays Submerged City, whose
// end trigger leads there.

namespace
{
// The boss's bar: 1200x60 at 0.33 with its top centre at (960, 896).
constexpr int BarLeft = 762;
constexpr int BarRight = 1158;
constexpr int BarMiddle = 906;
constexpr int FullFill = 370;  // columns of fill at full health, past the trough's cut ends
const sf::IntRect Play{300, 0, 1620, 1000};

/// The knight's crimson cloak and tabard (AssetGenerator/BossAssets.cpp).
bool IsKnight(sf::Color c) { return Near(c, {150, 22, 42}, 12) || Near(c, {90, 12, 28}, 10); }
/// The bar's fill: orange over red.
bool IsBarFill(sf::Color c) { return c.r >= 120 && c.r >= c.g + 50 && c.g >= c.b; }

int FillWidth(const sf::Image& shot)
{
    int width = 0;
    for (int x = BarLeft; x <= BarRight; ++x)
    {
        width += IsBarFill(shot.getPixel(static_cast<unsigned>(x), BarMiddle)) ? 1 : 0;
    }
    return width;
}
bool PlayerHudShown(const sf::Image& shot)
{
    return CountPixels(shot, {60, 200, 140, 480},
                       [](sf::Color c) { return c.r > 150 && c.g < 70 && c.b < 70; }) > 200;
}
Figure FindKnight(const sf::Image& shot) { return FindFigure(shot, Play, 120, IsKnight); }
}

// ArenaGame playing a shipped level through the game scene, from a borrowed copy of the game folder.
class FinalBossEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!harness.HasDisplay())
        {
            GTEST_SKIP() << "no display";
        }
    }

    /// Borrows the game folder as folderName, then starts levelId in it with the extra environment.
    void Launch(const std::string& levelId, const std::string& folderName,
                std::vector<std::string> environment = {})
    {
        const std::string work = BorrowGameFolder(SKARN_GAME_DIR, folderName);
        ASSERT_FALSE(work.empty());
        environment.insert(environment.end(), {"ALSOFT_DRIVERS=null", "SKARN_ARENA_LEVEL=" + levelId,
                                               "SKARN_ARENA_FIXED_STEP=1"});
        ASSERT_TRUE(harness.Launch(std::string(SKARN_BINARY_DIR) + "/bin/ArenaGame", work, environment));
        ASSERT_TRUE(harness.WaitForWindow("SKARNVEIL", 60.0));
    }

    GameHarness harness;
};

TEST_F(FinalBossEndToEnd, TheBossWaitsAheadAndFightsWhenThePlayerWalksTowardIt)
{
    ASSERT_NO_FATAL_FAILURE(Launch("FinalBoss", "FinalBoss"));

    const auto start = harness.WaitForPicture(PlayerHudShown, 180.0);
    ASSERT_TRUE(start.has_value()) << "the level never showed its player";
    harness.WaitGameTime(500);
    SaveShot(harness.Screenshot(), "finalboss_1_start");

    // Toward the boss: its bar comes up full and the boss shows in the play area.
    harness.HoldKey("d");
    const auto met = harness.WaitForPicture(
        [](const sf::Image& shot) { return FillWidth(shot) >= FullFill && FindKnight(shot).pixels > 300; },
        60.0);
    harness.ReleaseKey("d");
    ASSERT_TRUE(met.has_value()) << "bar fill " << FillWidth(harness.Screenshot()) << ", knight "
                                 << FindKnight(harness.Screenshot()).pixels << " px";
    SaveShot(*met, "finalboss_2_met");

    // The fight is on: the boss leaves the place it was seen at (it walks, teleports or spins).
    const Figure first = FindKnight(*met);
    const auto moved = harness.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure knight = FindKnight(shot);
            return knight.pixels < 100 || std::abs(knight.CentreX() - first.CentreX()) > 120 ||
                   std::abs(knight.bottom - first.bottom) > 120;
        },
        60.0);
    ASSERT_TRUE(moved.has_value()) << "the boss stood still";
    SaveShot(*moved, "finalboss_3_fighting");
    EXPECT_TRUE(harness.IsRunning());
}

// Submerged City's end: the launcher puts the player on the trigger before the east gate, as an
// in-process test would; the game goes to the last level and its fight comes up (the boss's bar and
// the knight on screen).
TEST_F(FinalBossEndToEnd, SubmergedCitysEndTriggerLeadsToTheBoss)
{
    LevelSnapshot city;
    ASSERT_TRUE(LoadLevelSnapshot("Submerged City", city, std::string(SKARN_GAME_DIR) + "/" + LevelsFolder));
    const auto gate = std::find_if(city.objects.begin(), city.objects.end(), [](const ObjectSnapshot& o) {
        return o.displayName == "To the last fight";
    });
    ASSERT_NE(gate, city.objects.end()) << "the city's end trigger";
    const Vec2 at = gate->transform.position;

    ASSERT_NO_FATAL_FAILURE(
        Launch("Submerged City", "SubmergedCityEnd",
               {"SKARN_ARENA_PLAYER_AT=" + std::to_string(at.x) + "," + std::to_string(at.y)}));
    const auto fight = harness.WaitForPicture(
        [](const sf::Image& shot) { return FillWidth(shot) >= FullFill && FindKnight(shot).pixels > 300; },
        180.0);
    ASSERT_TRUE(fight.has_value()) << "bar fill " << FillWidth(harness.Screenshot()) << ", knight "
                                   << FindKnight(harness.Screenshot()).pixels << " px";
    SaveShot(*fight, "city_end_final_fight");
    EXPECT_TRUE(harness.IsRunning());
}
