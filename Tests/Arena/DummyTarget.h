#pragma once

#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <functional>
#include <string>

// The arena's punching bag: a dynamic box tagged "DamageEnemy" (category 0x8) standing on the floor,
// with health, drawn as a grey block that flashes red when hit and a health bar above it. A lethal hit
// takes its body at once; its next update tells onDeath and deletes it. An enemy to the player, so
// killing it pays the player's kill rewards (a maximum of 100 or more counts as a big enemy).
class DummyTarget : public EnemyParent
{
public:
    static constexpr float Width = 96.0f;    ///< pixels
    static constexpr float Height = 160.0f;  ///< pixels
    static constexpr uint64_t Category = 0x8;
    static constexpr float DefaultHealth = 75.0f;

    float health = DefaultHealth;
    float maxHealth = DefaultHealth;
    bool dead = false;
    /// Told once, with the dummy still whole apart from its body, right before it deletes itself.
    std::function<void(DummyTarget&)> onDeath;

    /// health is also the maximum.
    DummyTarget(GameData* data, Vec2 position, float health = DefaultHealth);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    void Update(float dt) override;

    // Contacts
    void OnSensorBegin(ContactInfo contact) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    // Combat
    Vec2 GetAimPoint() override;
    Vec2 GetVelocity() override;
    float GetHealth() override;
    float GetMaxHealth() override;
    bool CanBeHit() override;
    void ApplyDamage(float amount, Vec2 knockback) override;
};
