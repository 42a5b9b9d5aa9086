#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
const sf::Color WindowBackground{63, 70, 98};  // what the window shows where the scene draws nothing
const sf::Color SliderFill{78, 128, 225};      // the settings overlay's volume sliders
// The middle of the screen, clear of the player's HUD panels.
const sf::IntRect World{340, 300, 1240, 520};

int Matching(const sf::Image& shot, sf::IntRect area, sf::Color colour)
{
    return CountPixels(shot, area, [&](sf::Color c) { return Near(c, colour, 6); });
}
int Drawn(const sf::Image& shot, sf::IntRect area)
{
    return CountPixels(shot, area, [](sf::Color c) { return !Near(c, WindowBackground, 10); });
}
/// Pixels of area that differ clearly between two pictures of the same size.
int Changed(const sf::Image& a, const sf::Image& b, sf::IntRect area)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
    {
        for (int x = area.left; x < area.left + area.width; ++x)
        {
            const sf::Color p = a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const sf::Color q = b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
        }
    }
    return count;
}
/// The player's HUD: the red of its health tube on the left.
int HealthPixels(const sf::Image& shot)
{
    return CountPixels(shot, {60, 200, 140, 480},
                       [](sf::Color c) { return c.r > 150 && c.g < 70 && c.b < 70; });
}

// ArenaGame started on a level id through the real game scene, in a borrowed folder holding this
// suite's fixture levels.
class GameEndToEnd : public ::testing::Test
{
protected:
    std::string Start(const std::string& levelId)
    {
        if (!harness.HasDisplay())
        {
            return "no display";
        }
        const std::string work = BorrowGameFolder(SKARN_GAME_DIR, "GameLevel");
        if (work.empty())
        {
            return "no working folder";
        }
        namespace fs = std::filesystem;
        std::error_code error;
        fs::create_directories(fs::path(work) / "Data/Levels", error);
        fs::copy(fs::path(SKARN_GAMESCENE_FIXTURES), fs::path(work) / "Data/Levels",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive, error);
        if (error)
        {
            return "cannot copy the fixture levels";
        }
        if (!harness.Launch(
                std::string(SKARN_BINARY_DIR) + "/bin/ArenaGame", work,
                {"ALSOFT_DRIVERS=null", "SKARN_ARENA_LEVEL=" + levelId, "SKARN_ARENA_FIXED_STEP=1"}))
        {
            return "ArenaGame could not be started";
        }
        return harness.WaitForWindow("SKARNVEIL", 60.0) ? "" : "no window";
    }

    GameHarness harness;
};
}

TEST_F(GameEndToEnd, APlayerWalksTheLevelWithTheOverlayAndTheDebugView)
{
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no display";
    }
    ASSERT_EQ(Start("Walk"), "");

    // The player stands at the checkpoint: its HUD is up and the level runs.
    // Only a running scene hears keys: the switch's tiles must be gone, the window's own colour
    // showing around the player.
    const auto standing = harness.WaitForPicture(
        [](const sf::Image& shot) {
            return HealthPixels(shot) > 2000 &&
                   Matching(shot, World, WindowBackground) > World.width * World.height * 9 / 10;
        },
        180.0);
    ASSERT_TRUE(standing) << "the level never showed its player";
    harness.WaitGameTime(1500);
    const sf::Image plain = harness.Screenshot();
    SaveShot(plain, "game_1_standing");

    // Escape opens the settings overlay over the level, Escape closes it.
    harness.PressKey("Escape");
    const auto open = harness.WaitForPicture(
        [](const sf::Image& shot) {
            return Matching(shot, {0, 0, 1920, 1080}, SliderFill) > 3000;
        },
        60.0);
    ASSERT_TRUE(open) << "no overlay";
    SaveShot(*open, "game_2_overlay");
    harness.PressKey("Escape");
    const auto closed = harness.WaitForPicture(
        [](const sf::Image& shot) {
            return Matching(shot, {0, 0, 1920, 1080}, SliderFill) == 0;
        },
        60.0);
    ASSERT_TRUE(closed) << "the overlay stayed";

    // K twice: the debug view with the colliders' boxes across the middle of the screen.
    const int drawnPlain = Drawn(*closed, World);
    harness.PressKey("k");
    harness.WaitGameTime(300);
    harness.PressKey("k");
    const auto debug = harness.WaitForPicture(
        [&](const sf::Image& shot) { return Drawn(shot, World) > drawnPlain + 20000; }, 60.0);
    ASSERT_TRUE(debug) << "no debug view";
    SaveShot(*debug, "game_3_debug_view");

    // Holding the walk key: the boxes slide past while the camera keeps the player in the middle.
    harness.HoldKey("d");
    const auto walked = harness.WaitForPicture(
        [&](const sf::Image& shot) { return Changed(*debug, shot, World) > 4000; }, 60.0);
    harness.WaitGameTime(1200);
    harness.ReleaseKey("d");
    const sf::Image after = harness.Screenshot();
    SaveShot(after, "game_4_walked");
    ASSERT_TRUE(walked) << "nothing moved";
    const auto bright = [](sf::Color c) { return c.r > 170 && c.g > 160 && c.b > 140; };
    const int centre = CountPixels(after, {760, 300, 400, 500}, bright);
    EXPECT_GT(centre, 300) << "the player is still in the middle of the screen";
    EXPECT_TRUE(harness.IsRunning());
}

TEST_F(GameEndToEnd, AMissingLevelGivesAnEmptySceneWhoseOverlayStillWorks)
{
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no display";
    }
    ASSERT_EQ(Start("No Such Level"), "");
    const auto empty = harness.WaitForPicture(
        [](const sf::Image& shot) {
            return Matching(shot, {0, 0, 1920, 1080}, WindowBackground) > 1920 * 1080 * 97 / 100;
        },
        180.0);
    ASSERT_TRUE(empty) << "the empty scene never showed";
    SaveShot(*empty, "missing_1_empty");
    EXPECT_EQ(HealthPixels(*empty), 0) << "no player";

    harness.PressKey("Escape");
    const auto open = harness.WaitForPicture(
        [](const sf::Image& shot) {
            return Matching(shot, {0, 0, 1920, 1080}, SliderFill) > 3000;
        },
        60.0);
    ASSERT_TRUE(open) << "no overlay over the empty scene";
    SaveShot(*open, "missing_2_overlay");
    EXPECT_TRUE(harness.IsRunning());
}
