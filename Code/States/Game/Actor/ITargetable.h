#pragma once

#include "Miscellaneous/ContactInfo.h"
#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Color.hpp>

#include <string>
#include <vector>

struct GameData;
struct ShadedSprite;
class BloodSplashSystem;

// The role of what can be hit: which of its shape tags take damage, the road from a sensor contact
// to a hit, blood, and the hit flash. An extra base beside Actor, reached by dynamic_cast; never
// deleted through this type.
class ITargetable
{
public:
    static constexpr int MaxBurstDrops = 100;

    std::vector<std::string> tags;  ///< own shape tags that take damage ("DamageEnemy" ...)
    GameData* gameData = nullptr;   ///< borrowed; reaches the current scene's blood layer
    Vec2 knockback;                 ///< minus the last damage contact's normal (physics axes)
    bool bleeds = true;             ///< blood on every hit
    bool burstOnDeath = false;      ///< a blood burst after a hit that leaves no health
    sf::Color hitColour{255, 0, 0, 255};
    ShadedSprite* flashSprite = nullptr;  ///< not owned; shows the flash when set
    float flash = 0.0f;                   ///< hit-flash intensity, 1 right after a hit
    float flashDecay = 5.0f;              ///< per second

    ITargetable(GameData* data, std::string tag, bool burstOnDeath);

    /// Pixels, y down: where blood starts.
    virtual Vec2 GetAimPoint() = 0;
    virtual Vec2 GetVelocity() = 0;
    virtual float GetHealth() = 0;
    virtual float GetMaxHealth() = 0;
    /// A hit came while CanBeHit said no.
    virtual void OnHitIgnored() {}
    virtual bool CanBeHit() { return true; }
    virtual void ApplyDamage(float amount, Vec2 knockback) = 0;

    /// From the owner's OnSensorBegin, with the record as received: a hit needs one of the tags as
    /// the own tag, a damage area as the other and a Damager as the other actor.
    void OnDamageTrigger(ContactInfo info);
    /// Blood along the stored knockback (the previous hit's), the damage, then the flash.
    void TakeDamage(float amount, Vec2 knockback);
    /// A burst of BurstDropCount drops at the aim point: upward in a fan, or any direction.
    void SpawnBlood(float scale, bool anyDirection);
    /// Writes flash into the flash sprite's "ColorIntensity" and lets it fall; dt in seconds.
    void UpdateFlash(float dt);

    /// trunc(trunc(maxHealth) x 2 x scale), at most 100, 0 below 1 (or for NaN).
    [[nodiscard]] static int BurstDropCount(float maxHealth, float scale);

protected:
    ~ITargetable() = default;

private:
    [[nodiscard]] BloodSplashSystem* CurrentBloodLayer() const;
};
