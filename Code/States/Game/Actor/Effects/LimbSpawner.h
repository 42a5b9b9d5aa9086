#pragma once

#include "States/Game/Actor/Effects/LimbPrefab.h"

#include "Miscellaneous/Core/Vec2.h"

#include <map>
#include <string>

struct GameData;
class LevelParticle;
class Limbs;

/// A launch direction that asks for a random one; compared exactly, component by component.
inline constexpr Vec2 RandomLimbDirection{12.3456789f, 98.7654321f};

// The limbs an enemy or the player bursts into: named prefabs and the launch ranges. Owned by
// its owner; the limbs and trails it makes belong to the current scene.
class LimbSpawner
{
public:
    /// A launch: where to (not normalised unless random) and how fast (px/s).
    struct Launch
    {
        Vec2 direction;
        float speed = 0.0f;
    };

    GameData* gameData = nullptr;  ///< borrowed
    float minAngle = 0.0f;         ///< degrees
    float maxAngle = 360.0f;       ///< degrees
    float minSpeed = 500.0f;       ///< px/s
    float maxSpeed = 1000.0f;      ///< px/s
    std::map<std::string, LimbPrefab> prefabs;

    explicit LimbSpawner(GameData* data);

    /// A box prefab; replaces one of the same name. The image size is read now.
    void RegisterPrefab(const std::string& name, const std::string& texturePath, Vec2 scale, Vec2 size);
    /// A capsule prefab.
    void RegisterPrefabWithParams(const std::string& name, const std::string& texturePath, Vec2 scale,
                                  Vec2 size, float radius);

    /// A limb without a trail, or (always when forceTrail, else 60 times in 100) one with a fire or
    /// smoke trail. An unknown name gets an empty circle prefab; null for a kind it cannot build.
    Limbs* Spawn(const std::string& name, Vec2 position, bool forceTrail, Vec2 direction);
    /// A limb with a trail of trailKind (LevelParticle::Type); null and an error line for an unknown name.
    Limbs* SpawnPrefab(const std::string& name, Vec2 position, int trailKind, Vec2 direction);
    /// count limbs in random order: every prefab once before any comes again.
    void SpawnBurst(Vec2 position, int count);
    /// The trail emitter for a limb of prefab, sized to its image, rising from position.
    LevelParticle* MakeTrailParticle(const LimbPrefab& prefab, Vec2 position, int trailKind);

    /// Draws two numbers always; direction RandomLimbDirection turns the first into an angle.
    [[nodiscard]] Launch DrawLaunch(Vec2 direction) const;

private:
    Limbs* Build(const LimbPrefab& prefab, Vec2 position, Launch launch, LevelParticle* trail);
    void Store(const std::string& name, const std::string& texturePath, Vec2 scale, Vec2 size, int kind,
               float radius);
};
