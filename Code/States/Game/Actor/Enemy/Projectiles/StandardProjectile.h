#pragma once

#include "States/Game/Actor/Enemy/Projectiles/ProjectileParent.h"

#include <string>

// The turret's ordinary round: set up by its shooter (a small circle, 500 px/s, the glowing bullet sheet).
class StandardProjectile : public ProjectileParent
{
public:
    StandardProjectile(GameData* data, Actor* owner, Vec2 direction);

    // Lifetime
    std::string GetTypeName() override;
};
