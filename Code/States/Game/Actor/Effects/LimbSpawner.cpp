/*
 * Turns named prefabs into limbs that fly off, some with a smoke or fire emitter as a trail.
 * Registration stores a prefab with its image size; Spawn then decides whether there is a trail
 * and either builds the limb itself or hands over to SpawnPrefab, which makes the emitter first.
 * Both paths take direction and speed from DrawLaunch and end in Build, which picks the Limbs
 * constructor for the prefab's kind. SpawnBurst draws up a shuffled list of names and sends them
 * through Spawn.
 */
#include "States/Game/Actor/Effects/LimbSpawner.h"

#include "States/Game/Actor/Effects/LevelParticle.h"
#include "States/Game/Actor/Effects/Limbs.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr float Pi = 3.1415927f;
constexpr float TrailScale = 0.2f;           // of the limb image's height over the trail image's
constexpr float TrailSpawnInterval = 0.05f;  // seconds
constexpr int TrailChancePercent = 60;       // limbs of a plain Spawn that get a trail

sf::Vector2u TextureSize(GameData* data, const std::string& path)
{
    // Without assets the size is 0 x 0, which MakeTrailParticle checks for before it divides.
    if (!data || !data->assets)
    {
        return {};
    }
    return data->assets->GetTexture(path)->getSize();
}
}

LimbSpawner::LimbSpawner(GameData* data) : gameData(data) {}

void LimbSpawner::Store(const std::string& name, const std::string& texturePath, Vec2 scale, Vec2 size,
                        int kind, float radius)
{
    LimbPrefab prefab;
    prefab.texturePath = texturePath;
    prefab.scale = scale;
    // MakeTrailParticle uses the height to size the trail to the limb.
    prefab.textureSize = TextureSize(gameData, texturePath);
    prefab.kind = kind;
    prefab.size = size;
    prefab.radius = radius;
    prefabs[name] = prefab;
}

void LimbSpawner::RegisterPrefab(const std::string& name, const std::string& texturePath, Vec2 scale,
                                 Vec2 size)
{
    Store(name, texturePath, scale, size, LimbPrefab::Box, 0.0f);
}

void LimbSpawner::RegisterPrefabWithParams(const std::string& name, const std::string& texturePath,
                                           Vec2 scale, Vec2 size, float radius)
{
    Store(name, texturePath, scale, size, LimbPrefab::Capsule, radius);
}

LimbSpawner::Launch LimbSpawner::DrawLaunch(Vec2 direction) const
{
    const float first = static_cast<float>(Random::Next()) / static_cast<float>(Random::Max);
    const float second = static_cast<float>(Random::Next()) / static_cast<float>(Random::Max);
    Launch launch;
    launch.direction = direction;
    // The marker has to be passed unchanged to match. Any other direction is used as given, and
    // its length multiplies the speed: (2, 0) flies twice as fast as (1, 0).
    if (direction == RandomLimbDirection)
    {
        // With the default range a first of 0.25 gives 90 degrees, a direction of about (0, 1).
        const float radians = (minAngle + first * (maxAngle - minAngle)) * Pi / 180.0f;
        launch.direction = Vec2(std::cos(radians), std::sin(radians));
    }
    // With the default range a second of 0.5 gives 750 px/s.
    launch.speed = minSpeed + second * (maxSpeed - minSpeed);
    return launch;
}

Limbs* LimbSpawner::Build(const LimbPrefab& prefab, Vec2 position, Launch launch, LevelParticle* trail)
{
    // The Limbs constructors are told apart by argument type: a float radius makes a circle, a
    // Vec2 size a box, and both together a capsule.
    switch (prefab.kind)
    {
    case LimbPrefab::Circle:
        return new Limbs(gameData, prefab.texturePath, prefab.scale, position, launch.direction, launch.speed,
                         prefab.radius, trail);
    case LimbPrefab::Box:
        return new Limbs(gameData, prefab.texturePath, prefab.scale, position, launch.direction, launch.speed,
                         prefab.size, trail);
    case LimbPrefab::Capsule:
        return new Limbs(gameData, prefab.texturePath, prefab.scale, position, launch.direction, launch.speed,
                         prefab.size, prefab.radius, trail);
    default:
        return nullptr;
    }
}

Limbs* LimbSpawner::Spawn(const std::string& name, Vec2 position, bool forceTrail, Vec2 direction)
{
    // The integer division by 40 gives 0 for remainders 0 .. 39, so no trail, and 1 or 2 for 40 ..
    // 99, so a trail in 60 cases of 100. With forceTrail no number is drawn for this.
    if (forceTrail || (Random::Next() % 100) / (100 - TrailChancePercent) != 0)
    {
        const int trailKind = Random::Next() % 2;
        return SpawnPrefab(name, position, trailKind, direction);
    }
    const auto found = prefabs.find(name);
    // On this path an unknown name still makes a limb, from a default circle prefab. With a trail
    // SpawnPrefab returns null for it, so callers must be ready for either.
    const LimbPrefab prefab = found != prefabs.end() ? found->second : LimbPrefab();
    const Launch launch = DrawLaunch(direction);
    return Build(prefab, position, launch, nullptr);
}

Limbs* LimbSpawner::SpawnPrefab(const std::string& name, Vec2 position, int trailKind, Vec2 direction)
{
    const auto found = prefabs.find(name);
    // Checked before anything is made, so an unknown name leaves no emitter behind.
    if (found == prefabs.end())
    {
        LogLine("Limbs prefab \"" + name + "\" not found!", LogLevel::Error, true);
        return nullptr;
    }
    const LimbPrefab prefab = found->second;
    const Launch launch = DrawLaunch(direction);
    // Made before the limb, whose constructor takes the pointer.
    LevelParticle* trail = MakeTrailParticle(prefab, position, trailKind);
    return Build(prefab, position, launch, trail);
}

void LimbSpawner::SpawnBurst(Vec2 position, int count)
{
    // With no prefabs the filling loop below would never end, and a negative count would become a
    // huge size_t.
    if (prefabs.empty() || count <= 0)
    {
        return;
    }
    std::vector<std::string> names;
    names.reserve(std::max(static_cast<size_t>(count), prefabs.size()));
    for (const auto& [name, prefab] : prefabs)
    {
        names.push_back(name);
    }
    // Goes round the prefabs until there are enough names: A, B, C with count 5 gives A, B, C, A,
    // B. Uses of a prefab thus differ by at most one.
    while (static_cast<size_t>(count) > names.size())
    {
        for (auto it = prefabs.begin(); it != prefabs.end() && names.size() < static_cast<size_t>(count);
             ++it)
        {
            names.push_back(it->first);
        }
    }
    std::mt19937 generator(static_cast<std::mt19937::result_type>(Random::Next()));
    // Shuffles the whole list even when count is smaller, so a burst of 2 from 3 prefabs takes two
    // different ones at random.
    std::shuffle(names.begin(), names.end(), generator);
    for (int i = 0; i < count; ++i)
    {
        Spawn(names[static_cast<size_t>(i)], position, false, RandomLimbDirection);
    }
}

LevelParticle* LimbSpawner::MakeTrailParticle(const LimbPrefab& prefab, Vec2 position, int trailKind)
{
    auto* trail = new LevelParticle(gameData, position);
    const char* sheet = trailKind == LevelParticle::Smoke ? GoreAssetPaths::Smoke : GoreAssetPaths::Fire;
    const unsigned sheetHeight = TextureSize(gameData, sheet).y;
    // A limb image 64 pixels high and a sheet 128 high give 0.5 x 0.2 = 0.1. The prefab's own
    // sprite scale plays no part.
    const float s = sheetHeight > 0 ? static_cast<float>(prefab.textureSize.y) /
                                          static_cast<float>(sheetHeight) * TrailScale
                                    : TrailScale;
    trail->scale = Vec2(s, s);
    trail->type = trailKind;
    trail->rotation = static_cast<int>(Random::Unit() * 40.0f - 110.0f);  // -110 .. -70: up on screen
    // The remainder 0 .. 50 makes this 50 .. 100 px/s.
    trail->speed = 50.0f + static_cast<float>(Random::Next() % 51);
    trail->lifetime = 0.5f + 0.5f * Random::Unit();
    trail->spawnInterval = TrailSpawnInterval;
    // Has to come after the fields above: type, rotation and speed reach the particle system here.
    trail->ApplyParticleType();
    return trail;
}
