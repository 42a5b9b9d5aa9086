#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr unsigned LeftButton = 1;

// Screen points inside two buttons of the menu (0.45 x their layout point, 150x49.5 pixels each),
// near their left edge, clear of the black label; "Leave" is taken right of where "Settings" overlaps it.
const sf::Vector2i ContinueInside(140, 400);
const sf::Vector2i LeaveInside(340, 772);
const sf::Vector2i Away(1500, 900);
// Where "Settings" (130..280) and "Leave" (253..403) overlap, below both labels.
const sf::Vector2i Overlap(265, 805);

bool Red(sf::Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool Blue(sf::Color c) { return c.b > 200 && c.r < 60 && c.g < 60; }
bool Green(sf::Color c) { return c.g > 200 && c.r < 60 && c.b < 60; }

template <typename Test>
auto At(sf::Vector2i point, Test test)
{
    return [point, test](const sf::Image& shot) {
        return test(shot.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y)));
    };
}

class MenuButtonsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!harness.HasDisplay())
        {
            GTEST_SKIP() << "no X display";
        }
        ASSERT_EQ(harness.StartGame(), "");
        harness.MoveMouse(Away.x, Away.y);
        ASSERT_TRUE(harness.WaitForPicture(MenuFillsTheScreen, 60.0)) << "the menu never filled the screen";
        ASSERT_TRUE(harness.WaitForPicture(At(ContinueInside, Red), 10.0))
            << "the buttons start in their red band";
    }

    GameHarness harness;
};
}

// Real pointer moves and presses: hovering shows the blue band, pressing the green one, and sliding
// off with the button held cancels the click.
TEST_F(MenuButtonsEndToEnd, HoverAndPressShowTheirBandsAndSlidingOffCancels)
{
    harness.MoveMouse(ContinueInside.x, ContinueInside.y);
    const auto hover = harness.WaitForPicture(At(ContinueInside, Blue), 10.0);
    ASSERT_TRUE(hover.has_value()) << "hovering shows the blue band";
    SaveShot(*hover, "menu_1_hover_continue");
    EXPECT_TRUE(At(LeaveInside, Red)(*hover)) << "only the button under the pointer changes";

    harness.PressButton(LeftButton);
    const auto pressed = harness.WaitForPicture(At(ContinueInside, Green), 10.0);
    harness.MoveMouse(Away.x, Away.y);
    ASSERT_TRUE(pressed.has_value()) << "pressing shows the green band";
    SaveShot(*pressed, "menu_2_pressed_continue");
    EXPECT_TRUE(harness.WaitForPicture(At(ContinueInside, Red), 10.0)) << "off the button it is back to red";
    harness.ReleaseButton(LeftButton);

    // Released away from it: no switch to the level selector starts.
    GameHarness::Wait(1500);
    const sf::Image after = harness.Screenshot();
    SaveShot(after, "menu_3_after_cancelled_click");
    EXPECT_TRUE(MenuFillsTheScreen(after)) << "still the menu";
}

TEST_F(MenuButtonsEndToEnd, LeaveQuitsOnlyWhenReleasedOverIt)
{
    harness.MoveMouse(LeaveInside.x, LeaveInside.y);
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, Blue), 10.0));
    harness.PressButton(LeftButton);
    const auto pressed = harness.WaitForPicture(At(LeaveInside, Green), 10.0);
    ASSERT_TRUE(pressed.has_value());
    SaveShot(*pressed, "menu_leave_pressed");
    harness.MoveMouse(Away.x, Away.y);
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, Red), 10.0));
    harness.ReleaseButton(LeftButton);
    GameHarness::Wait(1000);
    ASSERT_TRUE(harness.IsRunning()) << "pressed on Leave, released elsewhere: the game goes on";

    harness.MoveMouse(LeaveInside.x, LeaveInside.y);
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, Blue), 10.0));
    harness.PressButton(LeftButton);
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, Green), 10.0));
    harness.ReleaseButton(LeftButton);
    EXPECT_EQ(harness.WaitForExit(10.0), 0) << "pressed and released on Leave: the game ends";
}

TEST_F(MenuButtonsEndToEnd, AClickWhereSettingsAndLeaveOverlapOpensTheSettingsOnly)
{
    harness.MoveMouse(Overlap.x, Overlap.y);
    ASSERT_TRUE(harness.WaitForPicture(At(Overlap, Blue), 10.0));
    harness.PressButton(LeftButton);
    ASSERT_TRUE(harness.WaitForPicture(At(Overlap, Green), 10.0));
    harness.ReleaseButton(LeftButton);
    // The overlay darkens the menu behind it: the overlap no longer shows a pure band colour.
    const auto open = harness.WaitForPicture(
        [](const sf::Image& shot) {
            const sf::Color c =
                shot.getPixel(static_cast<unsigned>(Overlap.x), static_cast<unsigned>(Overlap.y));
            return !Red(c) && !Blue(c) && !Green(c);
        },
        10.0);
    ASSERT_TRUE(open.has_value());
    SaveShot(*open, "menu_4_overlap_click_opens_settings");
    harness.Wait(500);
    EXPECT_TRUE(harness.IsRunning()) << "the same release must not also fire Leave";

    // Closing the overlay does not let a stale press fire Leave afterwards.
    harness.PressKey("Escape");
    harness.MoveMouse(LeaveInside.x, LeaveInside.y);
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, Blue), 10.0));
    harness.Wait(300);
    EXPECT_TRUE(harness.IsRunning());
}
