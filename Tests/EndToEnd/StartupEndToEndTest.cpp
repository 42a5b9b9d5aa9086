#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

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
        ASSERT_EQ(harness.StartGame(), "");
        // Let the first scene switch finish so the picture under the panel holds still: the menu fills
        // the screen, and two shots half a second apart agree where the panel goes.
        ASSERT_TRUE(harness.WaitForPicture(MenuFillsTheScreen, 60.0)) << "the menu never filled the screen";
        sf::Image previous = harness.Screenshot();
        const auto holdsStill = [&](const sf::Image& shot) {
            const bool isStill = Difference(previous, shot, CompactPanel) == 0.0 &&
                                 Difference(previous, shot, DetailedOnly) == 0.0;
            previous = shot;
            GameHarness::Wait(500);
            return isStill;
        };
        const std::optional<sf::Image> still = harness.WaitForPicture(holdsStill, 30.0);
        ASSERT_TRUE(still) << "the menu never held still";
        hidden = *still;
    }

    /// Presses K and waits until region differs from the picture with the panel hidden (isShown) or
    /// matches it again; the picture then, or the last one when that never happens.
    sf::Image PressKUntil(const Region& region, bool isShown)
    {
        harness.PressKey("k");
        const auto isWanted = [&](const sf::Image& shot) {
            const double difference = Difference(hidden, shot, region);
            return isShown ? difference > 8.0 : difference < 1.0;
        };
        return harness.WaitForPicture(isWanted, 30.0).value_or(harness.Screenshot());
    }

    static double Difference(const sf::Image& a, const sf::Image& b, const Region& r)
    {
        return RegionDifference(a, b, r.x, r.y, r.w, r.h);
    }

    GameHarness harness;
    sf::Image hidden;  // the menu with the panel hidden, as the game starts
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
    SaveShot(hidden, "startup_panel_hidden");

    const sf::Image compact = PressKUntil(CompactPanel, true);
    SaveShot(compact, "startup_panel_compact");
    EXPECT_GT(Difference(hidden, compact, CompactPanel), 8.0);
    EXPECT_LT(Difference(hidden, compact, DetailedOnly), 1.0);

    const sf::Image detailed = PressKUntil(DetailedOnly, true);
    SaveShot(detailed, "startup_panel_detailed");
    EXPECT_GT(Difference(hidden, detailed, DetailedOnly), 8.0);

    const sf::Image hiddenAgain = PressKUntil(CompactPanel, false);
    SaveShot(hiddenAgain, "startup_panel_hidden_again");
    EXPECT_LT(Difference(hidden, hiddenAgain, CompactPanel), 1.0);
    EXPECT_LT(Difference(hidden, hiddenAgain, DetailedOnly), 1.0);

    harness.RequestClose();
    EXPECT_EQ(harness.WaitForExit(10.0), 0);
}
