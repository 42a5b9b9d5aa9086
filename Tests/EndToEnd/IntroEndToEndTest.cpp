#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{
// The maker's logo standing in the middle of the intro's dark screen, seen through the CRT shader:
// the curved picture leaves the corners pure black, where the intro's own background is dark grey.
// The school's logo, which comes second, is the one with cyan in it.
bool ShowsTheMakersLogo(const sf::Image& shot)
{
    const sf::IntRect middle(560, 160, 800, 760);
    const int light = BrightPixels(shot, middle);
    const int cyan =
        CountPixels(shot, middle, [](sf::Color c) { return c.r < 120 && c.g > 160 && c.b > 190; });
    const int blackCorner =
        CountPixels(shot, {0, 0, 12, 12}, [](sf::Color c) { return c.r + c.g + c.b < 6; });
    const int greyLeft = CountPixels(shot, {200, 500, 40, 40}, [](sf::Color c) {
        return c.r >= 6 && c.r < 40 && c.g >= 6 && c.g < 40 && c.b >= 6 && c.b < 40;
    });
    return light > 20000 && cyan < 500 && blackCorner == 144 && greyLeft > 1200;
}
}

// The real game as a player starts it: the logo intro plays first, a close request during it is
// dropped, and a key press cuts it short and the menu follows.
TEST(IntroEndToEnd, PlaysAtStartIgnoresCloseAndAKeySkipsItToTheMenu)
{
    GameHarness harness;
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no X display";
    }
    ASSERT_EQ(harness.StartGame(nullptr, true), "");

    // Pictures are saved at the end: writing one takes long enough to miss the moments tested.
    const std::optional<sf::Image> logo = harness.WaitForPicture(ShowsTheMakersLogo, 30.0);
    ASSERT_TRUE(logo.has_value()) << "no maker's logo through the CRT shader";
    EXPECT_FALSE(harness.GameCursorShown()) << "the game's cursor comes after the intro";

    harness.RequestClose();
    GameHarness::Wait(1000);
    ASSERT_TRUE(harness.IsRunning()) << "a close request during the intro is dropped";
    const sf::Image stillIntro = harness.Screenshot();
    EXPECT_FALSE(harness.GameCursorShown()) << "and the intro goes on";

    // The school's logo is still to come: on its own the intro would go on for over 4 s, so 3 s
    // of wall time leaves a loaded machine room to draw the menu's first frames.
    const auto pressed = std::chrono::steady_clock::now();
    harness.PressKey("space");
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() - pressed < std::chrono::seconds(3))
    {
        gone = harness.GameCursorShown();
        GameHarness::Wait(20);
    }
    EXPECT_TRUE(gone) << "a key press ends the intro at once";

    const std::optional<sf::Image> menu = harness.WaitForPicture(MenuFillsTheScreen, 60.0);
    ASSERT_TRUE(menu.has_value()) << "the menu never came";
    SaveShot(*logo, "intro_1_makers_logo");
    SaveShot(stillIntro, "intro_2_after_close_request");
    SaveShot(*menu, "intro_3_menu");

    harness.RequestClose();
    EXPECT_EQ(harness.WaitForExit(10.0), 0) << "after the intro a close request ends the game";
}
