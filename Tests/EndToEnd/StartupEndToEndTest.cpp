#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string Executable = std::string(SKARN_BINARY_DIR) + "/bin/Skarnveil";
const std::string GameDir = SKARN_GAME_DIR;

// Screen rectangles of the frame-rate panel: the compact part and what only the detailed one covers.
struct Region
{
    int x, y, w, h;
};
constexpr Region CompactPanel{12, 17, 116, 36};
constexpr Region DetailedOnly{140, 60, 110, 110};
}

class StartupEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!harness.HasDisplay())
        {
            GTEST_SKIP() << "no X display";
        }
        ASSERT_TRUE(harness.Launch(Executable, GameDir, {"ALSOFT_DRIVERS=null"}));
        ASSERT_TRUE(harness.WaitForWindow("SKARNVEIL", 20.0)) << "the game window never appeared";
        // Let the first scene switch finish so the picture under the panel holds still.
        GameHarness::Wait(4000);
    }

    GameHarness harness;
};

TEST_F(StartupEndToEnd, OpensBorderlessFullHdWindowWithIconAndCursor)
{
    const auto [width, height] = harness.WindowSize();
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);

    int iconWidth = 0, iconHeight = 0;
    ASSERT_TRUE(harness.WindowIcon(iconWidth, iconHeight));
    EXPECT_EQ(iconWidth, 107);
    EXPECT_EQ(iconHeight, 96);

    harness.MoveMouse(900, 500);
    GameHarness::Wait(300);
    int cursorWidth = 0, cursorHeight = 0, hotX = 0, hotY = 0;
    ASSERT_TRUE(harness.CursorInfo(cursorWidth, cursorHeight, hotX, hotY));
    EXPECT_EQ(cursorWidth, 32);
    EXPECT_EQ(cursorHeight, 32);
    EXPECT_EQ(hotX, 5);
    EXPECT_EQ(hotY, 6);

    harness.RequestClose();
    EXPECT_EQ(harness.WaitForExit(10.0), 0);
}

TEST_F(StartupEndToEnd, KeyKCyclesTheFrameRatePanel)
{
    const sf::Image hidden = harness.Screenshot();
    SaveShot(hidden, "startup_panel_hidden");

    harness.PressKey("k");
    GameHarness::Wait(500);
    const sf::Image compact = harness.Screenshot();
    SaveShot(compact, "startup_panel_compact");
    EXPECT_GT(
        RegionDifference(hidden, compact, CompactPanel.x, CompactPanel.y, CompactPanel.w, CompactPanel.h),
        8.0);
    EXPECT_LT(
        RegionDifference(hidden, compact, DetailedOnly.x, DetailedOnly.y, DetailedOnly.w, DetailedOnly.h),
        1.0);

    harness.PressKey("k");
    GameHarness::Wait(500);
    const sf::Image detailed = harness.Screenshot();
    SaveShot(detailed, "startup_panel_detailed");
    EXPECT_GT(
        RegionDifference(hidden, detailed, DetailedOnly.x, DetailedOnly.y, DetailedOnly.w, DetailedOnly.h),
        8.0);

    harness.PressKey("k");
    GameHarness::Wait(500);
    const sf::Image hiddenAgain = harness.Screenshot();
    SaveShot(hiddenAgain, "startup_panel_hidden_again");
    EXPECT_LT(
        RegionDifference(hidden, hiddenAgain, CompactPanel.x, CompactPanel.y, CompactPanel.w, CompactPanel.h),
        1.0);
    EXPECT_LT(
        RegionDifference(hidden, hiddenAgain, DetailedOnly.x, DetailedOnly.y, DetailedOnly.w, DetailedOnly.h),
        1.0);

    harness.RequestClose();
    EXPECT_EQ(harness.WaitForExit(10.0), 0);
}
