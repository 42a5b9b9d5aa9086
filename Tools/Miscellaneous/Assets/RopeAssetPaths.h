#pragma once

// The rope's link pictures, one per rope type, shared by the game, the asset generator and the tests.
// Each is one link standing upright (its length along y), drawn centred between two segment centres.
namespace RopeAssetPaths
{
inline constexpr const char* Chain = "Assets/Sprites/Level/Chain.png";
inline constexpr const char* Rope = "Assets/Sprites/Level/Rope.png";
inline constexpr const char* LightRope = "Assets/Sprites/Level/LightRope.png";
inline constexpr const char* Pipe = "Assets/Sprites/Level/Pipe.png";
inline constexpr const char* String = "Assets/Sprites/Level/String.png";
}
