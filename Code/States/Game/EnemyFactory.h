#pragma once

#include "Miscellaneous/Core/Array.h"

class Actor;
class EnemyParent;
class Player;
struct GameData;

/// An enemy kind, as the "Enemy Type" of a spawn point stores it. Any int is a kind: the factory
/// makes a RedRobot for a value it does not know.
enum class EnemyType : int
{
    GroundHeavy = 0,
    RedRobot = 1,
    Drone = 2,
    ClassicTurret = 3,
    BossMecha = 4,
    BossFinal = 5,
};

/// The one place enemies are made from a kind: a new enemy of the kind's class in the current scene,
/// aimed at target; its body still stands at the origin for the spawner to move. Null, with an
/// error line, when the allocation fails.
EnemyParent* MakeEnemyOfType(GameData* data, Player* target, EnemyType type);

/// Deletes every enemy among actors (the scene's list; each destructor takes its enemy out of it);
/// how many went. A null list gives 0.
int DeleteAllEnemies(Array<Actor*>* actors);
