#pragma once

// The blood layer's files, relative to the game's working folder. Header-only: the generator writes
// them, the game reads them and the tests check them.
namespace BloodPaths
{
/// One flying drop, about 25 pixels wide.
inline constexpr const char* Drop = "Assets/Sprites/Game/Particle/Blood.png";
/// Every ".png" here is a stain picture, taken in name order.
inline constexpr const char* SplashFolder = "Assets/Sprites/Game/Particle/SplashBlood/";
inline constexpr const char* FirstSplash = "Assets/Sprites/Game/Particle/SplashBlood/Blood1.png";
/// Paints a stain into its world-space tile only where the collision mask is solid.
inline constexpr const char* Shader = "Assets/Shaders/Blood.frag";
/// The shader's sampler for the collision mask part under the tile being painted: its solid pixels
/// packed 32 a texel, as BloodMaskBits lays them out.
inline constexpr const char* MaskUniform = "collisionMask";
}
