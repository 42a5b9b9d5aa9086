/*
 * Passes its arguments straight to the base; the shooter adds sensor, look and numbers afterwards.
 */
#include "States/Game/Actor/Enemy/Projectiles/StandardProjectile.h"

StandardProjectile::StandardProjectile(GameData* data, Actor* owner, Vec2 direction)
    : ProjectileParent(data, owner, direction)
{}

std::string StandardProjectile::GetTypeName() { return "StandardProjectile"; }
