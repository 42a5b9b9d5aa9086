#pragma once

// The lift's pictures and their sizes, shared by the game, the asset generator and the tests.
namespace LiftAssetPaths
{
/// The lift room, drawn centred on the lift: its frame matches the lift's blocks.
inline constexpr const char* Room = "Assets/Sprites/Level/Elevator.png";
inline constexpr unsigned RoomWidth = 500;   ///< pixels
inline constexpr unsigned RoomHeight = 565;  ///< pixels: from the roof's top to the floor's bottom
/// One door leaf, drawn centred on its block.
inline constexpr const char* Door = "Assets/Sprites/Level/ElevatorDoor.png";
inline constexpr unsigned DoorWidth = 25;    ///< pixels
inline constexpr unsigned DoorHeight = 325;  ///< pixels
}
