#pragma once

#include "Miscellaneous/Actor.h"
#include "States/Game/Actor/Damager.h"
#include "States/Game/Actor/ITargetable.h"

#include <vector>

// Stand-ins for the fighters: an attacker that notes whom it hit and a target that keeps its health.
// They join no scene by themselves (their GameData has no scene manager); the test adds them.

struct Swinger : Actor, Damager
{
    std::vector<ITargetable*> hits;
    float hitDamage = 0.0f;  ///< what OnHit deals through TakeDamage; 0 only notes the hit

    explicit Swinger(GameData* data) : Actor(data), Damager(&body) {}

    void OnHit(ITargetable* target) override
    {
        hits.push_back(target);
        if (hitDamage > 0.0f)
        {
            target->TakeDamage(hitDamage, {0.0f, 0.0f});
        }
    }
};

struct Dummy : Actor, ITargetable
{
    float health = 75.0f;
    float maxHealth = 75.0f;
    bool canBeHit = true;
    int ignoredHits = 0;
    std::vector<float> damageTaken;

    explicit Dummy(GameData* data) : Actor(data), ITargetable(data, "DamageEnemy", true) {}

    Vec2 GetAimPoint() override { return position; }
    Vec2 GetVelocity() override { return {}; }
    float GetHealth() override { return health; }
    float GetMaxHealth() override { return maxHealth; }
    void OnHitIgnored() override { ++ignoredHits; }
    bool CanBeHit() override { return canBeHit; }
    void ApplyDamage(float amount, Vec2) override
    {
        damageTaken.push_back(amount);
        health -= amount;
    }
    void OnSensorBegin(ContactInfo contact) override { OnDamageTrigger(contact); }
};
