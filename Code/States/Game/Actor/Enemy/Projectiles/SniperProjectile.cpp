/*
 * Adds only a type name; the shooter sets sensor, speed and damage after construction.
 */
#include "States/Game/Actor/Enemy/Projectiles/SniperProjectile.h"

SniperProjectile::SniperProjectile(GameData* data, Actor* owner, Vec2 direction)
    : ProjectileParent(data, owner, direction)
{}

std::string SniperProjectile::GetTypeName() { return "SniperProjectile"; }
