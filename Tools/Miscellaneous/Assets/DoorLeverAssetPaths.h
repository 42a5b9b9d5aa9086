#pragma once

// The door's and the lever's pictures and their sizes, shared by the game, the asset generator and
// the tests.
namespace DoorLeverAssetPaths
{
/// Two frames side by side: the closed door on the left half, the open doorway on the right.
inline constexpr const char* Door = "Assets/Sprites/Level/Door.png";
inline constexpr unsigned DoorFrameWidth = 64;  ///< pixels, one half: a default door's size
inline constexpr unsigned DoorHeight = 128;     ///< pixels
/// The handle, pivoting at the middle of its bottom edge; light grey so the on/off tint shows.
inline constexpr const char* Handle = "Assets/Sprites/Level/Lever.png";
inline constexpr unsigned HandleWidth = 20;    ///< pixels
inline constexpr unsigned HandleHeight = 140;  ///< pixels
/// The housing drawn centred on the lever, over the handle's pivot.
inline constexpr const char* Base = "Assets/Sprites/Level/Lever_Base.png";
inline constexpr unsigned BaseWidth = 64;    ///< pixels
inline constexpr unsigned BaseHeight = 180;  ///< pixels
}
