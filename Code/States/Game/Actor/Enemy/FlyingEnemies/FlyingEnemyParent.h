#pragma once

#include "States/Game/Actor/Damager.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <cstdint>
#include <string>

// The enemies that float free of gravity. They keep the base's drawing, contact hurt and states; their
// hits deal contactDamage, and once they have died they leave the scene at their next update.
class FlyingEnemyParent : public EnemyParent, public Damager
{
public:
    static constexpr uint64_t EnemyCategory = 0x8;

    float contactDamage = 0.0f;  ///< what one of its hits takes off

    /// With data, the body gets gravity scale 0 and the look ray starts at the body origin.
    FlyingEnemyParent(GameData* data, Actor* target);

    // Lifetime
    ~FlyingEnemyParent() override;
    std::string GetTypeName() override;

    // Simulation
    /// Once dead, deletes itself; otherwise the base update and the common sprite at the position.
    void Update(float dt) override;

    // Contacts
    /// To the damage trigger.
    void OnSensorBegin(ContactInfo contact) override;

    // Enemy
    /// Nothing: a flying enemy's areas go with its body.
    void RemoveHitboxes() override;

    // Combat
    /// contactDamage, without knockback.
    void OnHit(ITargetable* hitTarget) override;

    /// The solid "DamageEnemy" box of size (pixels) centred on the body origin, which also turns the body's
    /// rotation off. It meets the level and damage areas, never the player or other enemies.
    b2ShapeId CreateDamageSensor(Vec2 boxSize);
};
