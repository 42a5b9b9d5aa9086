#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

// The real game, started the way a player starts it: the first thing it shows is the loading
// screen, the menu then grows in over it tile by tile, and the menu stays.
TEST(SceneStartupEndToEnd, GameStartsIntoTheMenuThroughTheTilesOverTheLoadingScreen)
{
    GameHarness harness;
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no X display";
    }
    std::string work;
    ASSERT_EQ(harness.StartGame(&work), "");

    std::vector<double> shares;
    std::vector<double> lumas;
    bool sawLoading = false;
    bool sawGrowing = false;
    const auto start = std::chrono::steady_clock::now();
    // Generous: the loop ends as soon as the menu is in, and a busy machine slows the game down.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60) && harness.IsRunning())
    {
        const sf::Image shot = harness.Screenshot();
        const double share = MenuShare(shot);
        const double luma = MeanLuma(shot, 8);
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
    EXPECT_TRUE(std::filesystem::is_directory(work + "/Logs")) << "the game logs into its scratch folder";
}
