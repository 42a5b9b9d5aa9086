#pragma once

#include "States/Game/Actor/Enemy/Projectiles/ProjectileParent.h"

#include <string>

// A shotgun shot: a round along the direction and two pellets of the same kind 15 degrees to each side,
// all from the muzzle. Sets itself up (600 px/s, 1 damage, 3 s, the bullet sheet).
class ShotgunProjectile : public ProjectileParent
{
public:
    static constexpr float PelletSpread = 0.2617992f;  ///< radians (15 degrees) to each side
    static constexpr Vec2 CircleSize{10.0f, 10.0f};    ///< pixels

    bool pelletsSpawned = false;  ///< true from the moment the two pellets exist, and for a pellet

    /// The main round, then its two pellets.
    ShotgunProjectile(GameData* data, Actor* owner, Vec2 direction);

    // Lifetime
    std::string GetTypeName() override;

    /// (x, y) turned by radians: (x cos a - y sin a, x sin a + y cos a).
    [[nodiscard]] static Vec2 Rotated(Vec2 v, float radians);

private:
    struct Pellet
    {};

    /// A pellet: starts at its owner's position (the main round's) and makes no pellets.
    ShotgunProjectile(GameData* data, Actor* owner, Vec2 direction, Pellet);

    void SetUp();
};
