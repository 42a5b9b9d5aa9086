#pragma once

#include "Miscellaneous/Core/Vec2.h"

struct GameData;
class Player;

// How a scene makes the player and brings it back after a death.

/// A new player in the current scene, at the origin; null (with an error line) when it cannot be
/// built or its body is not valid.
Player* MakePlayer(GameData* data);
/// MakePlayer, then the player and its body at position, which also becomes its respawn point.
Player* SpawnPlayerAt(GameData* data, const Vec2& position);
/// After a death: the player back on its feet at its remembered point (else where it died) with a
/// fresh state. False, changing nothing, while there is no scene to respawn in.
bool RespawnPlayer(Player* player);
