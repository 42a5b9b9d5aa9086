#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <array>

// Where the title menu's buttons stand on its panel picture. Header-only: the generator draws the
// buttons' sites on the panel from the same numbers.
namespace MenuLayout
{
inline constexpr int ButtonCount = 5;
/// In order; the sheets are "Assets/Sprites/Menu/UI/<name>Button.png", made when missing.
inline constexpr std::array<const char*, ButtonCount> ButtonNames = {"Continue", "LoadSave", "Settings",
                                                                     "Credits", "Leave"};
/// Top-left corners, pixels of the full-size panel picture; on screen they are scaled by PanelScale.
inline constexpr std::array<Vec2, ButtonCount> ButtonPoints = {Vec2(290.0f, 873.0f), Vec2(290.0f, 1186.0f),
                                                               Vec2(290.0f, 1702.0f), Vec2(290.0f, 1499.0f),
                                                               Vec2(562.0f, 1702.0f)};
/// The panel picture, pixels; drawn at PanelScale it covers the 1920x1080 frame.
inline constexpr unsigned PanelWidth = 4267;
inline constexpr unsigned PanelHeight = 2400;
inline constexpr float PanelScale = 0.45f;
inline constexpr float ButtonScale = 0.5f;
/// The panel and the buttons lean toward the mouse by this share of its distance from the centre.
inline constexpr float LeanFactor = 0.03f;
inline constexpr Vec2 ScreenCentre{960.0f, 540.0f};  ///< pixels
inline constexpr unsigned SheetWidth = 300;          ///< pixels of one band
inline constexpr unsigned SheetBandHeight = 99;
}
