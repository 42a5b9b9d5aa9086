/*
 * Flies a drone that chases its target, arms close to it, burns a fuse and blows up. Each update
 * runs the base first, then moves anchor, through FollowTarget while the target is visible and
 * SearchOrReturn otherwise, and places the body at anchor plus shake. Explode switches the blast
 * area on and sets exploded; Die waits for the next update, which gives the physics a step to
 * report who is inside. Once dead, the drone only plays its explosion and deletes itself.
 */
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/Folders.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Motion/MoveTowards.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <array>
#include <filesystem>
#include <vector>

namespace
{
constexpr float SpriteScale = 0.25f;
constexpr Vec2 DamageBoxSize{50.0f, 50.0f};  // pixels
constexpr Vec2 LimbSize{20.0f, 20.0f};       // pixels
constexpr float ExplosionScale = 2.0f;
constexpr float FuseVolume = 50.0f;
constexpr float FuseShakePeriod = 0.01f;  // seconds
constexpr float BloodBurstScale = 20.0f;
// Floats just below 2^31 lie 128 apart, so taking off 64 or less rounds back to 2^31: a hit of 50
// changes nothing.
constexpr float Health = 2147483648.0f;  // 2^31: hits of the game's size vanish in its rounding

constexpr std::array<const char*, 3> Skins = {"1", "2", "default"};
}

BasicDroneEnemy::BasicDroneEnemy(GameData* data, Actor* target)
    : FlyingEnemyParent(data, target), skin(SkinFor(theme)),
      fuseShake({0.0f, 0.0f}, {0.0f, 0.0f}, FuseShakePeriod, OscillatorKind::Wander, EaseKind::Linear),
      explosionSprite(AssetsOf(data)), explosion(&AssetsOf(data))
{
    sprite.SetTexture(BasePath() + "/Base.png");
    sprite.SetScale({SpriteScale, SpriteScale});
    sprite.SetOrigin({0.5f, 0.5f});
    CreateDamageSensor(DamageBoxSize);
    contactDamage = 10.0f;
    maxHealth = Health;
    health = Health;
    moveSpeed = 400.0f;
    hurtSpeed = 0.0f;
    hurtDuration = 0.5f;
    detectionRange = 800.0f;
    attackRange = 200.0f;
    attackCooldown = 1.0f;
    size = {0.0f, 0.0f};
    // Needs skin and limbSpawner. The class name spells out that no override of a further derived
    // class can run during construction.
    BasicDroneEnemy::RegisterLimbs();
    // contactDamage is passed on here, so it has to be set above.
    AddCircleArea(ExplosionArea, contactDamage, ExplosionRadius, {0.0f, 0.0f});
    SetAllAreasEnabled(false);
    explosion.Load(&explosionSprite.sprite, ExplosionSheet, SpriteAnimation::Once);
    explosionSprite.SetScale({ExplosionScale, ExplosionScale});
    // Looked up now rather than when the fuse ends, so no frame waits on the disk.
    if (data != nullptr)
    {
        if (const sf::SoundBuffer* buffer = AssetsOf(data).GetSoundBuffer(FuseSound))
        {
            sound.setBuffer(*buffer);
        }
    }
    sound.setVolume(FuseVolume);
}

BasicDroneEnemy::~BasicDroneEnemy() = default;

std::string BasicDroneEnemy::GetTypeName() { return "BasicDroneEnemy"; }

std::string BasicDroneEnemy::BasePath() const { return SpriteFolder + skin; }

std::string BasicDroneEnemy::SkinFor(const std::string& theme)
{
    // Only the theme varies in the hashed text, so drones of one theme look alike. A hash of 7
    // leaves 7 % 3 = 1 and picks "2"; reordering Skins changes the choice.
    return Skins[SkinHash(theme + "|DorskCaseDrone") % Skins.size()];
}

void BasicDroneEnemy::Update(float dt)
{
    if (gameData == nullptr)
    {
        return;
    }
    // Tested before UpdateEnemy, so the length of the explosion, not removalDelay, decides when
    // the drone goes.
    if (removalPending)
    {
        explosionSprite.SetPosition(position);
        explosion.Update(dt);
        // A sheet without frames never finishes and would leave the fallback picture up for good.
        if (explosion.finished || explosion.frames.empty())
        {
            delete this;
        }
        return;
    }
    if (!UpdateEnemy(dt))
    {
        return;
    }
    sprite.SetPosition(position);
    explosionSprite.SetPosition(position);
    // Killed from outside (a kill zone) inside the base update: the death without the explosion area.
    if (dead)
    {
        return;
    }
    // (0, 0) stands for not yet set. The constructor cannot record the place, because the spawner
    // moves the body there afterwards.
    if (home == Vec2{})
    {
        home = position;
        anchor = position;
    }
    if (exploded)
    {
        Die();
        return;
    }

    ITargetable* aimed = TargetOf();
    if (target != nullptr && targetVisible)
    {
        // Facing is judged from anchor, so the shake cannot flip the sprite.
        const float facing = target->position.x >= anchor.x ? SpriteScale : -SpriteScale;
        sprite.SetScale({facing, SpriteScale});
    }
    if (targetVisible && aimed != nullptr)
    {
        FollowTarget(aimed->GetAimPoint(), dt);
    }
    else
    {
        SearchOrReturn(dt);
    }

    // The shake is added to the result and never to anchor, so it does not build up in the flight
    // path.
    position = anchor + shake;
    Physics::SetPosition(body, position);
}

void BasicDroneEnemy::FollowTarget(Vec2 targetPoint, float dt)
{
    if ((anchor - targetPoint).Length() <= ArmDistance)
    {
        // Nothing here clears armed: the drone no longer follows a target that moves off, and a
        // fuse interrupted by lost sight resumes from fuseElapsed.
        armed = true;
    }
    if (!armed)
    {
        anchor = MoveTowards(anchor, targetPoint, moveSpeed, dt);
        lastSeen = targetPoint;
    }
    else
    {
        // Halfway through the fuse this gives 0.3 / 0.6 * 10 = 5 pixels.
        const float strength = fuseElapsed / fuseDuration * MaxFuseShake;
        fuseShake.amplitude = {strength, strength};
        shake = fuseShake.Update(dt);
        if (fuseElapsed < fuseDuration)
        {
            fuseElapsed += dt;
        }
        if (fuseElapsed >= fuseDuration)
        {
            Explode();
        }
    }
    returnTimer = 0.0f;
}

void BasicDroneEnemy::SearchOrReturn(float dt)
{
    // On arrival lastSeen is cleared to (0, 0), which keeps later updates in this branch while the
    // drone drifts away from that point. The comparison is exact, so being merely near is not
    // arrival.
    if (anchor == lastSeen || lastSeen == Vec2{})
    {
        lastSeen = {};
        if (returnTimer < returnDelay)
        {
            returnTimer += dt;
        }
        if (returnTimer >= returnDelay)
        {
            anchor = MoveTowards(anchor, home, moveSpeed * HomeSpeedFactor, dt);
        }
        return;
    }
    anchor = MoveTowards(anchor, lastSeen, moveSpeed, dt);
}

void BasicDroneEnemy::Explode()
{
    if (sound.getBuffer() != nullptr)
    {
        sound.play();
    }
    exploded = true;
    SetAllAreasEnabled(true);
}

void BasicDroneEnemy::Draw(sf::RenderTarget& renderTarget)
{
    if (removalPending)
    {
        // Without frames there is only the fallback picture to show, for the one frame before it goes.
        if (!explosion.frames.empty())
        {
            explosionSprite.Draw(renderTarget);
        }
        return;
    }
    EnemyParent::Draw(renderTarget);
}

void BasicDroneEnemy::RegisterLimbs()
{
    const std::string folder = BasePath() + "/Limbs";
    std::vector<std::string> files;
    try
    {
        files = ListFiles(folder, ".png");
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        LogLine("Drone limbs unreadable in \"" + folder + "\": " + error.what(), LogLevel::Warning, true);
    }
    // The index is the prefab name SpawnLimbs asks for. An unreadable folder leaves files empty
    // and limbCount 0, so the death shows blood alone.
    for (size_t i = 0; i < files.size(); ++i)
    {
        limbSpawner->RegisterPrefab(std::to_string(i), files[i], {SpriteScale, SpriteScale}, LimbSize);
    }
    limbCount = static_cast<int>(files.size());
}

void BasicDroneEnemy::SpawnLimbs()
{
    for (int i = 0; i < limbCount; ++i)
    {
        limbSpawner->SpawnPrefab(std::to_string(i), position, Random::Next() % 2, RandomLimbDirection);
    }
    SpawnBlood(BloodBurstScale, true);
}
