#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace
{
const std::string Executable = std::string(SKARN_BINARY_DIR) + "/bin/Skarnveil";
const std::string GameDir = SKARN_GAME_DIR;
const sf::Color MenuBackground(28, 30, 62);

/// Share of the tile cells (away from the title band) whose centre shows the menu's background.
double MenuShare(const sf::Image& shot)
{
    int cells = 0;
    int matching = 0;
    for (int row = 0; row < 48; ++row)
    {
        const float y = static_cast<float>(row) * 22.5f + 11.25f;
        if (y > 390.0f && y < 690.0f)
        {
            continue;
        }
        for (int column = 0; column < 48; ++column)
        {
            const sf::Color c =
                shot.getPixel(static_cast<unsigned>(column * 40 + 20), static_cast<unsigned>(y));
            ++cells;
            matching += (std::abs(c.r - MenuBackground.r) <= 6 && std::abs(c.g - MenuBackground.g) <= 6 &&
                         std::abs(c.b - MenuBackground.b) <= 6)
                            ? 1
                            : 0;
        }
    }
    return static_cast<double>(matching) / cells;
}

double MeanLuma(const sf::Image& shot)
{
    double sum = 0.0;
    int count = 0;
    for (unsigned y = 0; y < shot.getSize().y; y += 8)
    {
        for (unsigned x = 0; x < shot.getSize().x; x += 8)
        {
            const sf::Color c = shot.getPixel(x, y);
            sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}
}

// The real game, started the way a player starts it: the first thing it shows is the loading
// screen, the menu then grows in over it tile by tile, and the menu stays.
TEST(SceneStartupEndToEnd, GameStartsIntoTheMenuThroughTheTilesOverTheLoadingScreen)
{
    GameHarness harness;
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no X display";
    }
    ASSERT_TRUE(harness.Launch(Executable, GameDir, {"ALSOFT_DRIVERS=null"}));
    ASSERT_TRUE(harness.WaitForWindow("SKARNVEIL", 20.0)) << "the game window never appeared";

    std::vector<double> shares;
    std::vector<double> lumas;
    bool sawLoading = false;
    bool sawGrowing = false;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(6))
    {
        const sf::Image shot = harness.Screenshot();
        const double share = MenuShare(shot);
        const double luma = MeanLuma(shot);
        // Before its first frame the window is plain black; the loading screen is dark but drawn.
        if (share < 0.01 && luma > 10.0 && !sawLoading && !sawGrowing)
        {
            sawLoading = true;
            SaveShot(shot, "scene_startup_1_loading_screen");
        }
        else if (share > 0.05 && share < 0.95 && !sawGrowing)
        {
            sawGrowing = true;
            SaveShot(shot, "scene_startup_2_menu_growing_in");
        }
        shares.push_back(share);
        lumas.push_back(luma);
        if (share > 0.99 && sawGrowing)
        {
            break;
        }
        GameHarness::Wait(40);
    }
    GameHarness::Wait(500);
    const sf::Image settled = harness.Screenshot();
    SaveShot(settled, "scene_startup_3_menu");

    std::string trace;
    for (size_t i = 0; i < shares.size(); ++i)
    {
        trace += fmt::format("{:.2f}/{:.0f} ", shares[i], lumas[i]);
    }
    SCOPED_TRACE("menu share / mean brightness per shot: " + trace);
    EXPECT_TRUE(sawLoading) << "the loading screen shows before the menu";
    EXPECT_TRUE(sawGrowing) << "the menu grows in as tiles";
    EXPECT_GT(MenuShare(settled), 0.99) << "and then the menu fills the screen";
    for (size_t i = 1; i < shares.size(); ++i)
    {
        EXPECT_GE(shares[i] + 0.02, shares[i - 1]) << "tiles only ever come in during start-up, shot " << i;
    }

    harness.RequestClose();
    EXPECT_EQ(harness.WaitForExit(10.0), 0);
}
