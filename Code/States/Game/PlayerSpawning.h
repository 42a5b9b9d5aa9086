#pragma once

#include "Miscellaneous/Core/Vec2.h"

struct GameData;
class Player;
class Scene;

// How a scene makes the player and brings it back after a death.

/// A new player in the current scene, at the origin; null (with an error line) when it cannot be
/// built or its body is not valid.
Player* MakePlayer(GameData* data);
/// MakePlayer, then the player and its body at position, which also becomes its respawn point.
Player* SpawnPlayerAt(GameData* data, const Vec2& position);
/// After a death: the player back on its feet with a fresh state, and every enemy of the scene made
/// again by the spawn points. The point, by preference: the first player spawn both default and
/// active, the first active one, the first default one, the remembered respawn point, the first
/// spawn of any kind, where the player died. False, changing nothing, while there is no scene.
bool RespawnPlayer(Player* player);
/// Every enemy of the scene deleted and made again from its enemy spawn points, aimed at player.
void RespawnEnemies(Scene* scene, Player* player);
