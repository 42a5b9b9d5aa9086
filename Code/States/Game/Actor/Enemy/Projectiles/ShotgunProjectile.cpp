/*
 * Fires a round that builds two more beside it. The empty Pellet tag selects the constructor that
 * spawns nothing, so the spawning stops after one level. Both constructors go through SetUp, which
 * gives the three rounds the same sensor, speed, damage and lifetime.
 */
#include "States/Game/Actor/Enemy/Projectiles/ShotgunProjectile.h"

#include <cmath>

namespace
{
constexpr float PelletSpeed = 600.0f;  // pixels per second
constexpr float PelletDamage = 1.0f;
constexpr float PelletLifetime = 3.0f;  // seconds
}

ShotgunProjectile::ShotgunProjectile(GameData* data, Actor* owner, Vec2 direction)
    : ProjectileParent(data, owner, direction)
{
    SetUp();
    pelletsSpawned = true;
    // Pellets are scene actors of their own from here on.
    new ShotgunProjectile(data, this, Rotated(this->direction, PelletSpread), Pellet{});
    new ShotgunProjectile(data, this, Rotated(this->direction, -PelletSpread), Pellet{});
}

ShotgunProjectile::ShotgunProjectile(GameData* data, Actor* owner, Vec2 direction, Pellet)
    : ProjectileParent(data, owner, direction)
{
    SetUp();
    pelletsSpawned = true;
}

void ShotgunProjectile::SetUp()
{
    CreateSensor(CircleSize);
    speed = PelletSpeed;
    damage = PelletDamage;
    lifetime = PelletLifetime;
    LoadLook(BulletSheet, BulletScale);
}

std::string ShotgunProjectile::GetTypeName() { return "ShotgunProjectile"; }

Vec2 ShotgunProjectile::Rotated(Vec2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The length is kept, so a unit direction stays one: (1, 0) turned by PelletSpread gives about
    // (0.966, 0.259).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
