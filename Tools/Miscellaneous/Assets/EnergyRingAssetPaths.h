#pragma once

// The underground lab's energy ring decoration: a lab wall, the circuit drawn over it and the mask
// whose red channel says where the ring may shine. All three have the mask's size, shared by the
// game, the asset generator and the tests.
namespace EnergyRingAssetPaths
{
inline constexpr const char* Mask = "Assets/Sprites/Level/Underground/LaboMask.png";
inline constexpr const char* Circuit = "Assets/Sprites/Level/Underground/circuit.png";
inline constexpr const char* Wall = "Assets/Sprites/Level/Underground/FondLabo.png";
}
