#pragma once

#include "Miscellaneous/Actor.h"
#include "States/Game/Actor/ITargetable.h"

#include <functional>
#include <string>

// The arena's punching bag: a dynamic box tagged "DamageEnemy" (category 0x8) standing on the floor,
// with health, drawn as a grey block that flashes red when hit and a health bar above it. A lethal hit
// takes its body at once; its next update tells onDeath and deletes it.
class DummyTarget : public Actor, public ITargetable
{
public:
    static constexpr float Width = 96.0f;    ///< pixels
    static constexpr float Height = 160.0f;  ///< pixels
    static constexpr uint64_t Category = 0x8;

    float health = 75.0f;
    float maxHealth = 75.0f;
    bool dead = false;
    /// Told once, with the dummy still whole apart from its body, right before it deletes itself.
    std::function<void(DummyTarget&)> onDeath;

    DummyTarget(GameData* data, Vec2 position);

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
