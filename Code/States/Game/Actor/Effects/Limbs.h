#pragma once

#include "Miscellaneous/Actor.h"

#include <cstdint>
#include <string>

class LevelParticle;
struct ShadedSprite;

// One piece of debris from a death: a sprite on a tumbling body that may trail fire or smoke,
// fades from 14 s and deletes itself after 15 s. Limbs collide with the level only.
class Limbs : public Actor
{
public:
    static constexpr float FadeStart = 14.0f;       ///< seconds
    static constexpr float Lifetime = 15.0f;        ///< seconds
    static constexpr float FireBurnTime = 6.0f;     ///< seconds before a fire trail turns to smoke
    static constexpr float SmokeTime = 12.0f;       ///< seconds before a smoke trail stops
    static constexpr float MinimumBodySide = 2.0f;  ///< pixels
    static constexpr uint64_t Category = 0x40;
    static constexpr uint64_t CollidesWith = 0x1;  ///< level geometry only

    float timer = 0.0f;              ///< seconds since creation
    bool dead = false;               ///< set at 15 s; the next update deletes the limb
    LevelParticle* trail = nullptr;  ///< borrowed: a scene actor following the body, or null
    ShadedSprite* sprite = nullptr;  ///< owned

    /// A circle body. Direction and speed launch it (pixels per second, y down).
    Limbs(GameData* data, const std::string& texturePath, Vec2 scale, Vec2 position, Vec2 direction,
          float speed, float radius, LevelParticle* trail);
    /// A box body of size unless the scaled image gives one.
    Limbs(GameData* data, const std::string& texturePath, Vec2 scale, Vec2 position, Vec2 direction,
          float speed, Vec2 size, LevelParticle* trail);
    /// A capsule body, turned to a random angle.
    Limbs(GameData* data, const std::string& texturePath, Vec2 scale, Vec2 position, Vec2 direction,
          float speed, Vec2 size, float radius, LevelParticle* trail);

    // Lifetime
    ~Limbs() override;
    std::string GetTypeName() override;

    // Simulation
    /// Follows the body, ages, fades, hands a burnt-out fire trail over to smoke, and deletes
    /// itself the update after it died.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

private:
    void Build(int kind, const std::string& texturePath, Vec2 scale, Vec2 direction, float speed, Vec2 size,
               float radius);
    void FollowWithTrail();
};
