#pragma once

// The particle and limb images, shared by the game, the asset generator and the tests.
namespace GoreAssetPaths
{
inline constexpr const char* Smoke = "Assets/Sprites/Game/Particle/Smoke.png";  ///< one frame
inline constexpr const char* Fire = "Assets/Sprites/Game/Particle/Fire.png";    ///< FireFrames side by side
inline constexpr int FireFrames = 8;
/// Every ".png" here is one of the player's limbs, registered as "0", "1", ... in file order.
inline constexpr const char* PlayerLimbsFolder = "Assets/Sprites/Entities/Limbs/Player/";
}
