#include "States/Game/Actor/Enemy/EnemyParent.h"

EnemyParent::EnemyParent(GameData* data, Actor* target)
    : Actor(data), ITargetable(data, "DamageEnemy", true), target(target)
{}
