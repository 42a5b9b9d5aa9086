#include "Credits/CreditsPicture.h"
#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace CreditsPicture;

// The real game: the menu's "Credits" runs the roll over the menu's window, its first page turns
// into the game's logo, a page of names is typed low and then stands in the middle, all through the
// curved screen; a key ends it and the menu is back.
TEST(CreditsEndToEnd, TheMenusCreditsButtonRunsTheRollUntilAKey)
{
    GameHarness harness;
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no X display";
    }
    ASSERT_EQ(harness.StartGame(), "");
    const sf::Vector2i button = MenuButtonPoint(3, 10.0f, 25.0f);
    harness.MoveMouse(button.x, button.y);
    ASSERT_TRUE(harness.WaitForPicture(MenuFillsTheScreen, 60.0)) << "the menu never filled the screen";
    const auto at = [button](const sf::Image& shot) {
        return ButtonLit(shot.getPixel(static_cast<unsigned>(button.x), static_cast<unsigned>(button.y)));
    };
    ASSERT_TRUE(harness.WaitForPicture(at, 30.0)) << "the pointer lights \"Credits\"";
    harness.PressButton(1);
    ASSERT_TRUE(harness.WaitForPicture(
        [button](const sf::Image& shot) {
            return ButtonPressed(
                shot.getPixel(static_cast<unsigned>(button.x), static_cast<unsigned>(button.y)));
        },
        30.0));
    harness.ReleaseButton(1);

    const auto logo = harness.WaitForPicture(GameLogoShown, 90.0);
    ASSERT_TRUE(logo.has_value()) << "the game's logo never showed";
    SaveShot(*logo, "credits_1_game_logo");

    // The names come after both logos: a typed page of them follows their typing.
    const auto typing = harness.WaitForPicture(NamesTypedLow, 120.0);
    ASSERT_TRUE(typing.has_value()) << "no page was typed";
    SaveShot(*typing, "credits_2_typing");
    const auto typed = harness.WaitForPicture(TextCentred, 60.0);
    ASSERT_TRUE(typed.has_value()) << "the typed page never stood in the middle";
    SaveShot(*typed, "credits_3_typed_page");

    harness.PressKey("Return");
    const auto menu = harness.WaitForPicture(MenuFillsTheScreen, 90.0);
    ASSERT_TRUE(menu.has_value()) << "the menu never came back";
    SaveShot(*menu, "credits_4_menu_again");
    EXPECT_TRUE(harness.IsRunning());
}
