#pragma once

// The level selector's pictures, relative to the game's working folder. Header-only: the generator
// includes it without linking the engine.
namespace LevelSelectorAssetPaths
{

/// The map panel; the level sites are marked at MapSites, in this picture's own pixels.
inline constexpr const char* Map = "Assets/Sprites/LevelSelector/MapSelector/Map.png";
/// Sheets of three equal bands stacked vertically: normal, hover, pressed.
inline constexpr const char* LevelButton = "Assets/Sprites/LevelSelector/MapSelector/Button.png";
inline constexpr const char* BackButton = "Assets/Sprites/LevelSelector/MapSelector/BackButton.png";
inline constexpr const char* Elevator = "Assets/Sprites/LevelSelector/Elevator.png";
/// Repeats vertically: the cable scrolls through it without a seam.
inline constexpr const char* Rope = "Assets/Sprites/LevelSelector/RopeElevator.png";
/// Stretched over the whole frame; its middle is clear.
inline constexpr const char* Overlay = "Assets/Sprites/LevelSelector/Overlay.png";
/// The rider plays the player's own idle animation.
inline constexpr const char* RiderAnimation = "Assets/Sprites/Entities/Player/Idle/animation";

struct MapSite
{
    const char* levelId;
    float x;  ///< pixels of the map picture
    float y;
};
/// Each level's site on the map, in the order the buttons are made.
inline constexpr MapSite MapSites[3] = {
    {"Underground", 502.0f, 952.0f},
    {"UnderWater", 403.0f, 867.0f},
    {"Submerged City", 244.0f, 724.0f},
};

}
