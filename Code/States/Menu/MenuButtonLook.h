#pragma once

#include <SFML/Graphics/Color.hpp>

// How the title menu's generated button sheets are drawn, in pixels of one 300 x 99 band. Shared by
// the generator, which draws them, and the tests, which tell the three states apart on screen.
namespace MenuButtonLook
{
/// The visible plate is narrower than the band and left-aligned: the band's right part stays clear,
/// so "Settings" and "Leave", whose bands overlap on their shared row, never show overlapping plates.
inline constexpr int PlateLeft = 6;
inline constexpr int PlateTop = 8;
inline constexpr int PlateWidth = 232;
inline constexpr int PlateHeight = 83;
inline constexpr int Rim = 3;
/// The pressed plate sits this far right and down, its drop shadow gone: pushed in.
inline constexpr int PressShift = 3;
inline constexpr int ShadowOffset = 4;
/// Nothing is drawn from this column to the band's right edge.
inline constexpr int ClearFrom = PlateLeft + PlateWidth + ShadowOffset;

/// The plate's flat fill in each band: slate at rest, lit steel-blue under the pointer, a dark ember
/// when pressed.
inline const sf::Color NormalFill(34, 56, 78);
inline const sf::Color HoverFill(66, 104, 138);
inline const sf::Color PressedFill(84, 28, 24);
}
