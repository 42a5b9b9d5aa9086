#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
constexpr unsigned LeftButton = 1;

// Inside "Continue" (0.45 x its point (290, 873), 150 x 49.5 pixels) whether or not the menu leans
// toward the pointer by 3 % of its distance from the centre.
const sf::Vector2i ContinueInside(150, 410);
// The selector's map: "UnderWater" at (100, 150) + 0.7 x (403, 867), its label right of it; the
// back button hangs from the map's top-right corner (632, 150), 77 x 35 pixels.
const sf::Vector2i UnderWater(382, 757);
const sf::IntRect UnderWaterLabel(412, 737, 280, 40);
const sf::Vector2i BackInside(670, 167);

bool Blue(sf::Color c) { return c.b > 200 && c.r < 60 && c.g < 60; }
bool Green(sf::Color c) { return c.g > 200 && c.r < 60 && c.b < 60; }

/// The menu's "Continue" under the pointer shows its hover band, near all four of its corners.
bool ContinueHovered(const sf::Image& shot)
{
    for (const sf::Vector2i corner :
         {sf::Vector2i(140, 400), sf::Vector2i(245, 400), sf::Vector2i(140, 432), sf::Vector2i(245, 432)})
    {
        if (!Blue(shot.getPixel(static_cast<unsigned>(corner.x), static_cast<unsigned>(corner.y))))
        {
            return false;
        }
    }
    return true;
}

/// The elevator's steel pillar in the shaft and the map's sea beside it.
bool SelectorShown(const sf::Image& shot)
{
    const auto steel = [](sf::Color c) { return c.r > 100 && std::abs(c.r - c.b) < 60 && c.b > 120; };
    const auto sea = [](sf::Color c) { return c.b > c.r + 40 && c.g > c.r + 20; };
    return CountPixels(shot, {1160, 450, 30, 380}, steel) > 2000 &&
           CountPixels(shot, {150, 400, 400, 200}, sea) > 40000;
}

bool LabelShown(const sf::Image& shot) { return CountPixels(shot, UnderWaterLabel, Blue) > 150; }
}

// The real game and a real pointer: "Continue" leads from the menu to the selector, whose map names
// a level while the pointer is over its button, and whose back button leads back to the menu.
TEST(LevelSelectorEndToEnd, ContinueShowsTheSelectorAndItsBackButtonReturnsToTheMenu)
{
    GameHarness harness;
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no X display";
    }
    ASSERT_EQ(harness.StartGame(), "");

    harness.MoveMouse(ContinueInside.x, ContinueInside.y);
    const auto menu = harness.WaitForPicture(ContinueHovered, 60.0);
    ASSERT_TRUE(menu.has_value()) << "the menu with Continue under the pointer";
    SaveShot(*menu, "selector_1_menu");
    harness.PressButton(LeftButton);
    ASSERT_TRUE(harness.WaitForPicture(
        [](const sf::Image& shot) {
            return Green(shot.getPixel(static_cast<unsigned>(ContinueInside.x),
                                       static_cast<unsigned>(ContinueInside.y)));
        },
        10.0));
    harness.ReleaseButton(LeftButton);

    const auto selector = harness.WaitForPicture(SelectorShown, 60.0);
    ASSERT_TRUE(selector.has_value()) << "Continue leads to the level selector";
    SaveShot(*selector, "selector_2_shown");
    EXPECT_FALSE(LabelShown(*selector)) << "no level named while the pointer is elsewhere";

    harness.MoveMouse(UnderWater.x, UnderWater.y);
    const auto hovered = harness.WaitForPicture(LabelShown, 10.0);
    ASSERT_TRUE(hovered.has_value()) << "the level's name shows beside its button";
    SaveShot(*hovered, "selector_3_level_hovered");

    harness.MoveMouse(BackInside.x, BackInside.y);
    ASSERT_TRUE(harness.WaitForPicture([](const sf::Image& shot) { return !LabelShown(shot); }, 10.0))
        << "the name goes with the pointer";
    harness.PressButton(LeftButton);
    ASSERT_TRUE(harness.WaitForPicture(
        [](const sf::Image& shot) {
            const sf::Color c =
                shot.getPixel(static_cast<unsigned>(BackInside.x), static_cast<unsigned>(BackInside.y));
            return c.r > 70 && c.r > c.g + 40;
        },
        10.0))
        << "the back button shows its pressed band";
    harness.ReleaseButton(LeftButton);

    const auto left =
        harness.WaitForPicture([](const sf::Image& shot) { return !SelectorShown(shot); }, 60.0);
    ASSERT_TRUE(left.has_value()) << "the back button leaves the selector";
    harness.MoveMouse(ContinueInside.x, ContinueInside.y);
    ASSERT_TRUE(harness.WaitForPicture(ContinueHovered, 60.0)) << "back in the menu";
    // Past the end of the switch's tiles, the menu stays.
    GameHarness::Wait(1500);
    const sf::Image back = harness.Screenshot();
    SaveShot(back, "selector_4_back_in_the_menu");
    EXPECT_TRUE(ContinueHovered(back));
    EXPECT_FALSE(SelectorShown(back));
    EXPECT_TRUE(harness.IsRunning());
}
