#pragma once

#include "EndToEnd/MenuPicture.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>

// The game's main road as the end-to-end tests walk it with a real pointer: the menu's "Continue",
// the level selector, a level's HUD, and a press held until the button shows it.

inline constexpr unsigned LeftButton = 1;

/// Inside "Continue", the pointer standing there as the menu leans toward it.
inline const sf::Vector2i ContinueInside = MenuButtonPoint(0, 10.0f, 25.0f);
/// The selector's back button hangs from the map's top-right corner (632, 150), 77 x 35 pixels.
inline const sf::Vector2i BackInside(670, 167);

/// The whole menu, "Continue" under the pointer and lit.
inline bool ContinueHovered(const sf::Image& shot)
{
    return MenuFillsTheScreen(shot) && ButtonLit(shot.getPixel(static_cast<unsigned>(ContinueInside.x),
                                                               static_cast<unsigned>(ContinueInside.y)));
}

/// The elevator's steel pillar in the shaft and the map's sea beside it.
inline bool SelectorShown(const sf::Image& shot)
{
    const auto steel = [](sf::Color c) { return c.r > 100 && std::abs(c.r - c.b) < 60 && c.b > 120; };
    const auto sea = [](sf::Color c) { return c.b > c.r + 40 && c.g > c.r + 20; };
    return CountPixels(shot, {1160, 450, 30, 380}, steel) > 2000 &&
           CountPixels(shot, {150, 400, 400, 200}, sea) > 40000;
}

/// The player's HUD in a level: the red of its health tube on the left.
inline bool PlayerHudShown(const sf::Image& shot)
{
    return CountPixels(shot, {60, 200, 140, 480},
                       [](sf::Color c) { return c.r > 150 && c.g < 70 && c.b < 70; }) > 200;
}

/// A press at `at` held until the picture there shows isPressed, then the release; whether it showed.
inline bool PressUntilShown(GameHarness& harness, sf::Vector2i at, bool (*isPressed)(sf::Color))
{
    harness.MoveMouse(at.x, at.y);
    harness.PressButton(LeftButton);
    const auto pressed = harness.WaitForPicture(
        [&](const sf::Image& shot) {
            return isPressed(shot.getPixel(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
        },
        10.0);
    harness.ReleaseButton(LeftButton);
    return pressed.has_value();
}
