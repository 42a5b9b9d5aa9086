#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace
{
constexpr unsigned LeftButton = 1;

// Points on the buttons' plates (118 x 41.5 pixels of each 150 x 49.5 band), clear of their labels:
// near the left edge of "Continue" and "Settings", over the top of "Leave" right of where the
// "Settings" band overlaps it, and inside both bands where only the "Leave" plate shows, left of its
// label.
const sf::Vector2i ContinueInside = MenuButtonPoint(0, 10.0f, 25.0f);
const sf::Vector2i SettingsInside = MenuButtonPoint(2, 10.0f, 25.0f);
const sf::Vector2i LeaveInside = MenuButtonPoint(4, 40.0f, 12.0f);
const sf::Vector2i Overlap = MenuButtonPoint(2, 136.0f, 32.0f);
const sf::Vector2i Away(1500, 900);
// The panel's ember rules, such as the one down the right edge of its left column.
bool Ember(sf::Color c) { return c.r > 180 && c.g < 100 && c.b < 90; }

/// Inside the plate of button i,'s top-left corner while the mouse stands Away.
sf::Vector2i InsideWithMouseAway(int i)
{
    const Vec2 lean =
        (Vec2(static_cast<float>(Away.x), static_cast<float>(Away.y)) - Vec2(960.0f, 540.0f)) * 0.03f;
    const Vec2 inside = MenuLayout::ButtonPoints[static_cast<size_t>(i)] * 0.45f + lean + Vec2(10.0f, 15.0f);
    return {static_cast<int>(inside.x), static_cast<int>(inside.y)};
}

template <typename Test>
auto At(sf::Vector2i point, Test test)
{
    return [point, test](const sf::Image& shot) {
        return test(shot.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y)));
    };
}

/// The first column from left to right on row y (within [from, to)) whose pixel passes test, or -1.
template <typename Test>
int FirstColumn(const sf::Image& shot, int y, int from, int to, Test test)
{
    for (int x = from; x < to; ++x)
    {
        if (test(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))))
        {
            return x;
        }
    }
    return -1;
}

/// Where the column's ember rule stands on a row clear of the buttons, and where the fill of
/// "Continue"'s plate begins on its middle row.
struct Leaning
{
    int rule = -1;
    int continueLeft = -1;
};
Leaning Measure(const sf::Image& shot)
{
    return {FirstColumn(shot, 300, 420, 620, Ember), FirstColumn(shot, 418, 40, 260, ButtonAtRest)};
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
        ASSERT_TRUE(harness.WaitForPicture(At(InsideWithMouseAway(0), ButtonAtRest), 30.0))
            << "the buttons start at rest";
    }

    GameHarness harness;
};
}

// The panel over the grid with its five buttons; the whole menu leans toward the mouse by 3 % of
// its distance from the centre of the screen.
TEST_F(MenuButtonsEndToEnd, PanelAndFiveButtonsLeanTowardTheMouse)
{
    const sf::Image shot = harness.Screenshot();
    SaveShot(shot, "menu_0_panel");
    // The mouse stands away: every button is leaned by the same amount.
    const Vec2 lean =
        (Vec2(static_cast<float>(Away.x), static_cast<float>(Away.y)) - Vec2(960.0f, 540.0f)) * 0.03f;
    for (int i = 0; i < 5; ++i)
    {
        const Vec2 inside =
            MenuLayout::ButtonPoints[static_cast<size_t>(i)] * 0.45f + lean + Vec2(10.0f, 15.0f);
        EXPECT_TRUE(
            At(sf::Vector2i(static_cast<int>(inside.x), static_cast<int>(inside.y)), ButtonAtRest)(shot))
            << "button " << i << " is in place";
    }
    const int gridLines =
        CountPixels(shot, {700, 250, 1000, 600}, [](sf::Color c) { return c.b > 90 && c.b > c.r + 40; });
    EXPECT_GT(gridLines, 20000) << "the grid shows through the panel's clear area";

    // Toward the top-left corner, then toward the bottom-right: 1,700 pixels across, 51 of lean.
    harness.MoveMouse(100, 100);
    const auto left = harness.WaitForPicture(
        [](const sf::Image& s) { return Measure(s).rule >= 489 && Measure(s).rule <= 495; }, 20.0);
    ASSERT_TRUE(left.has_value()) << "the panel leans left: rule at " << Measure(harness.Screenshot()).rule;
    SaveShot(*left, "menu_0_leaning_left");
    harness.MoveMouse(1800, 1000);
    const auto right =
        harness.WaitForPicture([](const sf::Image& s) { return Measure(s).rule == 543; }, 20.0);
    ASSERT_TRUE(right.has_value()) << "the panel leans right: rule at " << Measure(harness.Screenshot()).rule;
    SaveShot(*right, "menu_0_leaning_right");
    const Leaning a = Measure(*left);
    const Leaning b = Measure(*right);
    EXPECT_NEAR(b.rule - a.rule, 51, 2);
    EXPECT_NEAR(b.continueLeft - a.continueLeft, 51, 2) << "the buttons lean with the panel";
}

// Real pointer moves and presses: hovering lights the button, pressing pushes it in, and sliding
// off with the button held cancels the click.
TEST_F(MenuButtonsEndToEnd, HoverAndPressShowTheirBandsAndSlidingOffCancels)
{
    harness.MoveMouse(ContinueInside.x, ContinueInside.y);
    const auto hover = harness.WaitForPicture(At(ContinueInside, ButtonLit), 30.0);
    ASSERT_TRUE(hover.has_value()) << "hovering lights the button";
    SaveShot(*hover, "menu_1_hover_continue");
    EXPECT_TRUE(At(MenuButtonPoint(1, 10.0f, 25.0f), ButtonAtRest)(*hover))
        << "only the button under the pointer changes";

    harness.PressButton(LeftButton);
    const auto pressed = harness.WaitForPicture(At(ContinueInside, ButtonPressed), 30.0);
    harness.MoveMouse(Away.x, Away.y);
    ASSERT_TRUE(pressed.has_value()) << "pressing shows the button pushed in";
    SaveShot(*pressed, "menu_2_pressed_continue");
    EXPECT_TRUE(harness.WaitForPicture(MenuFillsTheScreen, 30.0));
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
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, ButtonLit), 30.0));
    harness.PressButton(LeftButton);
    const auto pressed = harness.WaitForPicture(At(LeaveInside, ButtonPressed), 30.0);
    ASSERT_TRUE(pressed.has_value());
    SaveShot(*pressed, "menu_leave_pressed");
    harness.MoveMouse(Away.x, Away.y);
    ASSERT_TRUE(harness.WaitForPicture(MenuFillsTheScreen, 30.0));
    harness.ReleaseButton(LeftButton);
    GameHarness::Wait(1000);
    ASSERT_TRUE(harness.IsRunning()) << "pressed on Leave, released elsewhere: the game goes on";

    harness.MoveMouse(LeaveInside.x, LeaveInside.y);
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, ButtonLit), 30.0));
    harness.PressButton(LeftButton);
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, ButtonPressed), 30.0));
    harness.ReleaseButton(LeftButton);
    EXPECT_EQ(harness.WaitForExit(30.0), 0) << "pressed and released on Leave: the game ends";
}

// "Settings" opens the overlay and Escape closes it; Escape alone does nothing on the menu. Where
// "Settings" and "Leave" overlap, a click opens the overlay only.
TEST_F(MenuButtonsEndToEnd, SettingsOpensTheOverlayAndEscapeClosesIt)
{
    harness.PressKey("Escape");
    GameHarness::Wait(500);
    EXPECT_TRUE(MenuFillsTheScreen(harness.Screenshot())) << "Escape alone opens nothing";

    harness.MoveMouse(SettingsInside.x, SettingsInside.y);
    ASSERT_TRUE(harness.WaitForPicture(At(SettingsInside, ButtonLit), 30.0));
    // The buttons read the mouse once a frame: the press must be seen down before the release.
    harness.PressButton(LeftButton);
    ASSERT_TRUE(harness.WaitForPicture(At(SettingsInside, ButtonPressed), 30.0));
    harness.ReleaseButton(LeftButton);
    // The overlay darkens the whole menu behind it.
    const auto open = harness.WaitForPicture([](const sf::Image& s) { return MenuShare(s) < 0.01; }, 30.0);
    ASSERT_TRUE(open.has_value()) << "Settings opens the overlay";
    SaveShot(*open, "menu_4_settings_overlay");
    harness.PressKey("Escape");
    const auto closed = harness.WaitForPicture(MenuFillsTheScreen, 30.0);
    ASSERT_TRUE(closed.has_value()) << "Escape closes it";

    harness.MoveMouse(Overlap.x, Overlap.y);
    ASSERT_TRUE(harness.WaitForPicture(At(Overlap, ButtonLit), 30.0));
    harness.PressButton(LeftButton);
    ASSERT_TRUE(harness.WaitForPicture(At(Overlap, ButtonPressed), 30.0));
    harness.ReleaseButton(LeftButton);
    const auto again = harness.WaitForPicture([](const sf::Image& s) { return MenuShare(s) < 0.01; }, 30.0);
    ASSERT_TRUE(again.has_value());
    SaveShot(*again, "menu_5_overlap_click_opens_settings");
    GameHarness::Wait(500);
    EXPECT_TRUE(harness.IsRunning()) << "the same release must not also fire Leave";

    // Closing the overlay does not let a stale press fire Leave afterwards.
    harness.PressKey("Escape");
    harness.MoveMouse(LeaveInside.x, LeaveInside.y);
    ASSERT_TRUE(harness.WaitForPicture(At(LeaveInside, ButtonLit), 30.0));
    GameHarness::Wait(300);
    EXPECT_TRUE(harness.IsRunning());
}
