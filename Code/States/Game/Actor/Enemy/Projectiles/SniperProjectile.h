#pragma once

#include "States/Game/Actor/Enemy/Projectiles/ProjectileParent.h"

#include <string>

// A fast, invisible round that kills outright: set up by its shooter (1000 px/s, 4000 damage, no image).
class SniperProjectile : public ProjectileParent
{
public:
    SniperProjectile(GameData* data, Actor* owner, Vec2 direction);

    // Lifetime
    std::string GetTypeName() override;
};
