#include "EndToEnd/MainRoad.h"
#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// The selector's map: "UnderWater" at (100, 150) + 0.7 x (403, 867), its label right of it; the
// back button hangs from the map's top-right corner (632, 150), 77 x 35 pixels.
const sf::Vector2i UnderWater(382, 757);
const sf::IntRect UnderWaterLabel(412, 737, 280, 40);
// The fixture level's lift seen from the player's start: where its right door stands raised, and the
// doorway below it that the door closed at first.
const sf::IntRect DoorRaised(474, 130, 22, 260);
const sf::IntRect Doorway(474, 470, 22, 220);

bool Blue(sf::Color c) { return c.b > 200 && c.r < 60 && c.g < 60; }

bool LabelShown(const sf::Image& shot) { return CountPixels(shot, UnderWaterLabel, Blue) > 150; }

// The real game and a real pointer, from the menu into the level selector.
class LevelSelectorEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!harness.HasDisplay())
        {
            GTEST_SKIP() << "no X display";
        }
        ASSERT_EQ(harness.StartGame(&work), "");
    }

    /// A press held until the picture at the pointer shows isPressed, then the release.
    void PressAndRelease(sf::Vector2i at, bool (*isPressed)(sf::Color))
    {
        ASSERT_TRUE(PressUntilShown(harness, at, isPressed)) << "the button shows its pressed band";
    }

    /// From the menu, "Continue" into the selector.
    void OpenSelector()
    {
        harness.MoveMouse(ContinueInside.x, ContinueInside.y);
        const auto menu = harness.WaitForPicture(ContinueHovered, 60.0);
        ASSERT_TRUE(menu.has_value()) << "the menu with Continue under the pointer";
        SaveShot(*menu, "selector_1_menu");
        ASSERT_NO_FATAL_FAILURE(PressAndRelease(ContinueInside, ButtonPressed));
        const auto selector = harness.WaitForPicture(SelectorShown, 60.0);
        ASSERT_TRUE(selector.has_value()) << "Continue leads to the level selector";
        SaveShot(*selector, "selector_2_shown");
    }

    GameHarness harness;
    std::string work;  ///< the game's borrowed working folder
};
}

// "Continue" leads from the menu to the selector, whose map names a level while the pointer is over
// its button, and whose back button leads back to the menu.
TEST_F(LevelSelectorEndToEnd, ContinueShowsTheSelectorAndItsBackButtonReturnsToTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelector());
    EXPECT_FALSE(LabelShown(harness.Screenshot())) << "no level named while the pointer is elsewhere";

    harness.MoveMouse(UnderWater.x, UnderWater.y);
    const auto hovered = harness.WaitForPicture(LabelShown, 30.0);
    ASSERT_TRUE(hovered.has_value()) << "the level's name shows beside its button";
    SaveShot(*hovered, "selector_3_level_hovered");

    harness.MoveMouse(BackInside.x, BackInside.y);
    ASSERT_TRUE(harness.WaitForPicture([](const sf::Image& shot) { return !LabelShown(shot); }, 30.0))
        << "the name goes with the pointer";
    // The back button's pressed band is ember red.
    ASSERT_NO_FATAL_FAILURE(
        PressAndRelease(BackInside, [](sf::Color c) { return c.r > 70 && c.r > c.g + 40; }));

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

// A level file in place of "UnderWater" (a floor, the player's start and a lift to its left): its
// button plays it, and walking into the lift once its door has opened leads back to the selector.
TEST_F(LevelSelectorEndToEnd, ALevelsButtonPlaysItAndItsLiftLeadsBackToTheSelector)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(fs::path(work) / "Data/Levels", error);
    fs::copy_file(fs::path(SKARN_ENDTOEND_FIXTURES) / "underwater.level",
                  fs::path(work) / "Data/Levels/underwater.level", fs::copy_options::overwrite_existing,
                  error);
    ASSERT_FALSE(error) << error.message();

    ASSERT_NO_FATAL_FAILURE(OpenSelector());
    harness.MoveMouse(UnderWater.x, UnderWater.y);
    ASSERT_TRUE(harness.WaitForPicture(LabelShown, 30.0));
    // The site button's pressed band has a pale orange core.
    ASSERT_NO_FATAL_FAILURE(PressAndRelease(
        UnderWater, [](sf::Color c) { return c.r > 200 && c.g > 120 && c.g < 200 && c.b < 160; }));

    const auto level = harness.WaitForPicture(
        [](const sf::Image& shot) { return PlayerHudShown(shot) && !SelectorShown(shot); }, 60.0);
    ASSERT_TRUE(level.has_value()) << "the level is played, with its player";
    // Past the switch's tiles and the door's two-second slide of game time (which a loaded machine
    // stretches: its frames pass at most 0.1 s each). The player stands still at its start, the
    // lift's room 700 pixels to its left: its right door slides up out of the doorway.
    // The door is a light steel slab; the room behind the doorway is dark.
    const auto doorSteel = [](sf::Color c) {
        return c.r > 130 && c.g > 130 && c.b > 140 && std::abs(c.r - c.b) < 50;
    };
    const auto doorOpen = [&](const sf::Image& shot) {
        return CountPixels(shot, DoorRaised, doorSteel) > DoorRaised.width * DoorRaised.height / 3 &&
               CountPixels(shot, Doorway, doorSteel) < Doorway.width * Doorway.height / 10;
    };
    const auto opened = harness.WaitForPicture(doorOpen, 60.0);
    const sf::Image played = opened ? *opened : harness.Screenshot();
    SaveShot(played, "roundtrip_1_level_door_open");
    ASSERT_TRUE(opened) << "the door, raised over an open doorway: "
                        << CountPixels(played, DoorRaised, doorSteel) << " steel pixels raised, "
                        << CountPixels(played, Doorway, doorSteel) << " in the doorway";
    EXPECT_TRUE(PlayerHudShown(played));
    EXPECT_FALSE(SelectorShown(played));

    harness.HoldKey("q");
    const auto selector = harness.WaitForPicture(SelectorShown, 60.0);
    harness.ReleaseKey("q");
    ASSERT_TRUE(selector.has_value()) << "walking into the lift leads back to the selector";
    // Past the switch's tiles, the selector stays.
    GameHarness::Wait(1500);
    const sf::Image again = harness.Screenshot();
    SaveShot(again, "roundtrip_2_selector_again");
    EXPECT_TRUE(SelectorShown(again));
    EXPECT_FALSE(PlayerHudShown(again));
}
