#pragma once

#include "Miscellaneous/Actor.h"
#include "States/Game/Actor/ITargetable.h"

// Base of every enemy: an actor that can be hit through its "DamageEnemy" shapes and that has a
// target to go after (the player). What kills of one give the player is decided by this type.
class EnemyParent : public Actor, public ITargetable
{
public:
    Actor* target = nullptr;  ///< borrowed; the player

    EnemyParent(GameData* data, Actor* target);
};
