#include "EndToEnd/MainRoad.h"
#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The game's main road on the levels it ships, with the real executable, a real pointer and real keys:
// menu, "Continue", a level's button on the map, the level, its lift back to the selector, the back
// button to the menu.

namespace
{
// The map's sites: (100, 150) + 0.7 x the site in the map picture; each name shows 30 px right of it.
struct Site
{
    const char* levelId;
    sf::Vector2i button;
};
const Site Underground{"Underground", {451, 816}};
const Site UnderWater{"UnderWater", {382, 757}};
const Site SubmergedCity{"Submerged City", {271, 657}};
// The middle of the screen, clear of the HUD's panels.
const sf::IntRect World{340, 300, 1240, 520};
const sf::Color WindowBackground{63, 70, 98};  // where nothing is drawn
// Each level's lift stands 460 px left of the player's start: where its right door stands once raised,
// and the doorway below it.
const sf::IntRect DoorRaised{716, 140, 16, 240};
const sf::IntRect Doorway{716, 470, 16, 220};

bool Blue(sf::Color c) { return c.b > 200 && c.r < 60 && c.g < 60; }
/// The site button's pressed band: a pale orange core.
bool SitePressed(sf::Color c) { return c.r > 200 && c.g > 120 && c.g < 200 && c.b < 160; }
/// The back button's pressed band: ember red.
bool BackPressed(sf::Color c) { return c.r > 70 && c.r > c.g + 40; }
/// The lift's door: a light steel slab.
bool DoorSteel(sf::Color c) { return c.r > 130 && c.g > 130 && c.b > 140 && std::abs(c.r - c.b) < 50; }
bool LiftOpen(const sf::Image& shot)
{
    return CountPixels(shot, DoorRaised, DoorSteel) > DoorRaised.width * DoorRaised.height / 3 &&
           CountPixels(shot, Doorway, DoorSteel) < Doorway.width * Doorway.height / 10;
}
/// The player's suit, lit, shaded or flashing (AssetGenerator/PlayerAssets.cpp).
bool IsSuit(sf::Color c)
{
    return Near(c, {96, 170, 196}, 8) || Near(c, {52, 100, 124}, 8) || Near(c, {231, 242, 246}, 8);
}

// Underground's first screen (world x + 200, y - 260 on the screen): its lab wall with the energy
// ring, its departure board, its TV.
struct Decoration
{
    const char* name;
    sf::IntRect area;
    int lit;  ///< pixels at least
};
const Decoration UndergroundDecorations[] = {
    {"energy ring", {760, 0, 430, 300}, 40000},         // the lab wall's steel
    {"departure board", {1250, 325, 310, 200}, 12000},  // its rows
    {"TV screen", {1610, 320, 210, 210}, 300},          // the logo on the black screen
};
/// Pixels of the area that differ between two pictures by more than a faint flicker.
int ChangedPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& area)
{
    int changed = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
    {
        for (int x = area.left; x < area.left + area.width; ++x)
        {
            const auto at = [](const sf::Image& shot, int px, int py) {
                return shot.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py));
            };
            changed += Near(at(a, x, y), at(b, x, y), 24) ? 0 : 1;
        }
    }
    return changed;
}

bool LabelShown(const sf::Image& shot, const Site& site)
{
    return CountPixels(shot, {site.button.x + 30, site.button.y - 20, 280, 40}, Blue) > 150;
}
/// The level's pictures cover the middle of the screen: hardly any of the window's own colour.
bool LevelDrawn(const sf::Image& shot)
{
    return CountPixels(shot, World, [](sf::Color c) { return Near(c, WindowBackground, 6); }) <
           World.width * World.height / 20;
}

class ShippedLevelsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!harness.HasDisplay())
        {
            GTEST_SKIP() << "no X display";
        }
        ASSERT_EQ(harness.StartGame(), "");
    }

    /// A press held until the picture at the pointer shows isPressed, then the release.
    void PressAndRelease(sf::Vector2i at, bool (*isPressed)(sf::Color))
    {
        ASSERT_TRUE(PressUntilShown(harness, at, isPressed)) << "the button shows its pressed band";
    }

    void OpenSelector()
    {
        harness.MoveMouse(ContinueInside.x, ContinueInside.y);
        ASSERT_TRUE(harness.WaitForPicture(ContinueHovered, 60.0)) << "the menu, Continue under the pointer";
        ASSERT_NO_FATAL_FAILURE(PressAndRelease(ContinueInside, ButtonPressed));
        ASSERT_TRUE(harness.WaitForPicture(SelectorShown, 60.0)) << "Continue leads to the level selector";
    }

    /// From the selector, the site's button; once the switch's tiles and the lift's door slide are
    /// over, the level's first screen.
    sf::Image Play(const Site& site)
    {
        harness.MoveMouse(site.button.x, site.button.y);
        EXPECT_TRUE(
            harness.WaitForPicture([&](const sf::Image& shot) { return LabelShown(shot, site); }, 30.0))
            << site.levelId << "'s name beside its button";
        PressAndRelease(site.button, SitePressed);
        const auto level = harness.WaitForPicture(
            [](const sf::Image& shot) { return PlayerHudShown(shot) && !SelectorShown(shot); }, 60.0);
        EXPECT_TRUE(level.has_value()) << site.levelId << " is played, with its player";
        // The door slides open over two seconds of game time, which a loaded machine stretches.
        const auto opened = harness.WaitForPicture(LiftOpen, 60.0);
        EXPECT_TRUE(opened.has_value()) << site.levelId << "'s lift, its door raised over an open doorway";
        const sf::Image shot = opened ? *opened : harness.Screenshot();
        return shot;
    }

    /// Walking left from the start into the lift, whose door has opened toward it.
    bool WalkIntoTheLift()
    {
        harness.HoldKey("q");
        const auto selector = harness.WaitForPicture(SelectorShown, 60.0);
        harness.ReleaseKey("q");
        return selector.has_value();
    }

    GameHarness harness;
};
}

// The three levels of the map one after another, each left through its lift, then the back button.
TEST_F(ShippedLevelsEndToEnd, EachLevelOfTheMapPlaysAndItsLiftLeadsBackThenTheBackButtonToTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelector());

    const sf::Image underground = Play(Underground);
    SaveShot(underground, "shipped_1_underground");
    EXPECT_TRUE(PlayerHudShown(underground));
    EXPECT_TRUE(LevelDrawn(underground)) << "the level's pictures fill the screen";
    // The camera keeps the player near the middle.
    EXPECT_GT(CountPixels(underground, {760, 300, 400, 560}, IsSuit), 300) << "the player";
    // The station's decorations on the first screen, each lit and alive: the ring running out along
    // the lab circuit (once round every four seconds), the board's scan band, the TV's channel.
    for (const Decoration& decoration : UndergroundDecorations)
    {
        SCOPED_TRACE(decoration.name);
        const sf::IntRect area = decoration.area;
        EXPECT_GT(CountPixels(underground, area, [](sf::Color c) { return c.r + c.g + c.b > 150; }),
                  decoration.lit)
            << "lit";
        const auto changed = harness.WaitForPicture(
            [&](const sf::Image& shot) {
                return ChangedPixels(underground, shot, area) > area.width * area.height / 100;
            },
            20.0);
        EXPECT_TRUE(changed.has_value()) << "changes";
        if (changed)
        {
            SaveShot(*changed, std::string("shipped_1_underground_") + decoration.name);
        }
    }
    ASSERT_TRUE(WalkIntoTheLift()) << "Underground's lift leads back to the selector";

    const sf::Image underwater = Play(UnderWater);
    SaveShot(underwater, "shipped_2_underwater");
    EXPECT_TRUE(PlayerHudShown(underwater));
    EXPECT_TRUE(LevelDrawn(underwater));
    ASSERT_TRUE(WalkIntoTheLift()) << "UnderWater's lift leads back to the selector";

    const sf::Image city = Play(SubmergedCity);
    SaveShot(city, "shipped_3_submerged_city");
    EXPECT_TRUE(PlayerHudShown(city));
    EXPECT_TRUE(LevelDrawn(city));

    // Each level has its own look.
    const int x = World.left;
    const int y = World.top;
    EXPECT_GT(RegionDifference(underground, underwater, x, y, World.width, World.height), 12.0);
    EXPECT_GT(RegionDifference(underground, city, x, y, World.width, World.height), 12.0);
    EXPECT_GT(RegionDifference(underwater, city, x, y, World.width, World.height), 12.0);

    ASSERT_TRUE(WalkIntoTheLift()) << "Submerged City's lift leads back to the selector";
    ASSERT_NO_FATAL_FAILURE(PressAndRelease(BackInside, BackPressed));
    ASSERT_TRUE(harness.WaitForPicture([](const sf::Image& shot) { return !SelectorShown(shot); }, 60.0));
    harness.MoveMouse(ContinueInside.x, ContinueInside.y);
    const auto menu = harness.WaitForPicture(ContinueHovered, 60.0);
    ASSERT_TRUE(menu.has_value()) << "the back button leads to the menu";
    SaveShot(*menu, "shipped_4_menu");
    EXPECT_TRUE(harness.IsRunning());
}
