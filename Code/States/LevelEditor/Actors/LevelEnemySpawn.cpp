/*
 * Turns the spawn points stored in a level into live enemies and ties bosses to their managers.
 * RespawnAll serves a whole scene: it clears the old enemies, collects the spawn points and calls
 * SpawnEnemies for each, which makes, places and binds the enemies one by one. A boss takes the
 * manager its spawn point remembered from BindManager if LiveManager still finds it among the
 * actors; otherwise BindBoss looks one up by the boss's class. The marker plays no part in
 * spawning; it serves debug drawing and the editor's bounds.
 */
#include "States/LevelEditor/Actors/LevelEnemySpawn.h"

#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Enemy/Boss/BossFinal.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/Boss/BossMechaV2.h"
#include "States/Game/Actor/Enemy/Boss/BossParent.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/Game/Actor/Player/Player.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

SKARN_REGISTER_ACTOR(LevelEnemySpawn, "Enemy Spawn", "Gameplay/Spawners")

namespace
{
constexpr float MarkerRadius = 32.0f;  // pixels, until the first draw sizes it to the spawn radius
constexpr int MarkerPoints = 30;
constexpr float MarkerOutline = 2.0f;  // pixels

// The "Enemy Type" choices, by kind; never freed, every spawn point shares it.
const PropertyChoice EnemyTypeChoices[] = {
    {"Enemy Ground Heavy", static_cast<int>(EnemyType::GroundHeavy)},
    {"Enemy Red Robot", static_cast<int>(EnemyType::RedRobot)},
    {"Enemy drone", static_cast<int>(EnemyType::Drone)},
    {"Enemy Classic Turret", static_cast<int>(EnemyType::ClassicTurret)},
    {"Boss Mecha", static_cast<int>(EnemyType::BossMecha)},
    {"Boss Final", static_cast<int>(EnemyType::BossFinal)},
    {"", 0},
};

// The first actor of the current scene whose dynamic class is exactly T.
template <class T>
T* FindExactly(GameData* data)
{
    Scene* scene = data && data->sceneManager ? data->sceneManager->current : nullptr;
    if (!scene || !scene->actors)
    {
        return nullptr;
    }
    for (Actor* actor : *scene->actors)
    {
        // An exact match, where dynamic_cast would also accept derived classes. The null test has
        // to come first because typeid of a dereferenced null pointer throws.
        if (actor && typeid(*actor) == typeid(T))
        {
            return static_cast<T*>(actor);
        }
    }
    return nullptr;
}

// The given manager, else the scene's manager for the boss's class; binds both ways.
void BindBoss(GameData* data, BossParent* boss, BossManager* manager)
{
    if (!manager)
    {
        if (dynamic_cast<BossMechaV2*>(boss))
        {
            manager = FindBossManager(data);
        }
        else if (dynamic_cast<BossFinal*>(boss))
        {
            manager = FindBossFinalManager(data);
        }
    }
    if (!manager)
    {
        LogLine("No BossManager found in scene. Boss spawned without manager binding.", LogLevel::Warning,
                true);
        return;
    }
    // One boss per manager: a manager deletes only its own boss's link when it goes, so an earlier
    // boss still pointing at it would be left with a dangling manager.
    auto* previous = dynamic_cast<BossParent*>(manager->boss);
    // An earlier boss is cut loose only while it still points here: one bound to another manager
    // since then keeps that link. Binding the same boss again changes nothing.
    if (previous && previous != boss && previous->manager == manager)
    {
        LogLine("Boss Manager already had a boss; the earlier boss fights without it.", LogLevel::Warning,
                true);
        previous->manager = nullptr;
    }
    boss->manager = manager;
    manager->boss = boss;
}

// The spawn's manager when it is still a manager of the list: one that left the scene may have been
// deleted, and its address taken by another actor since.
BossManager* LiveManager(BossManager* manager, Array<Actor*>* actors)
{
    if (!manager)
    {
        return nullptr;
    }
    for (Actor* actor : *actors)
    {
        // Only addresses are compared, so the stored pointer is never followed and may dangle.
        // Casting the list's own entries also rules out an actor of another kind sitting at a
        // reused address.
        if (dynamic_cast<BossManager*>(actor) == manager)
        {
            return manager;
        }
    }
    return nullptr;
}
}

LevelEnemySpawn::LevelEnemySpawn(GameData* data, Vec2 position)
    : Actor(data, position), marker(MarkerRadius, MarkerPoints)
{
    marker.setFillColor({220, 80, 80, 70});
    marker.setOutlineColor({220, 80, 80, 255});
    marker.setOutlineThickness(MarkerOutline);
    marker.setOrigin(MarkerRadius, MarkerRadius);
    marker.setPosition(position.x, position.y);

    Property place = Property::Declare("Position", Property::Position, &this->position);
    // Position and kind both hook BindManager, so a manager that joined the scene after this spawn
    // point was made is picked up at the next edit of either property.
    place.onChanged.Add(this, &LevelEnemySpawn::BindManager);
    properties.Add(place);
    properties.Add(Property::Declare("Spawn Radius", Property::Float, &spawnRadius, 8.0f, 256.0f));
    properties.Add(Property::Declare("Spawn Count", Property::Int, &spawnCount, 1.0f, 32.0f));
    Property kind = Property::Declare("Enemy Type", Property::Enumeration, &enemyType);
    kind.choices = EnemyTypeChoices;
    kind.onChanged.Add(this, &LevelEnemySpawn::BindManager);
    properties.Add(kind);

    BindManager();
}

std::string LevelEnemySpawn::GetTypeName() { return "LevelEnemySpawn"; }

void LevelEnemySpawn::Update(float) {}

void LevelEnemySpawn::Draw(sf::RenderTarget& target)
{
    if (!gameData || !gameData->debugDraw)
    {
        return;
    }
    PlaceMarker();
    target.draw(marker);
}

sf::FloatRect LevelEnemySpawn::GetBounds()
{
    PlaceMarker();
    return marker.getGlobalBounds();
}

void LevelEnemySpawn::PlaceMarker()
{
    marker.setRadius(spawnRadius);
    // The origin follows the radius, or the circle would sit off-centre on the position after a
    // resize.
    marker.setOrigin(spawnRadius, spawnRadius);
    marker.setPosition(position.x, position.y);
}

void LevelEnemySpawn::BindManager()
{
    switch (static_cast<EnemyType>(enemyType))
    {
    case EnemyType::BossMecha:
        // The lookup sees the scene as it is now; a null result is no failure, since BindBoss
        // searches again when the boss is made.
        manager = FindBossManager(gameData);
        break;
    case EnemyType::BossFinal:
        manager = FindBossFinalManager(gameData);
        break;
    default:
        manager = nullptr;
        break;
    }
}

void LevelEnemySpawn::SpawnEnemies(GameData* data, Player* target, const Vec2& position, float radius,
                                   int count, EnemyType type, std::vector<Actor*>& spawned,
                                   BossManager* manager)
{
    if (!target)
    {
        return;
    }
    // A NaN or infinite position would go straight into the body's transform, so it ends the call
    // before anything is made.
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
    {
        LogLine("Enemy spawn position " + position.ToString() + " is not a number; nothing spawned.",
                LogLevel::Error, true);
        return;
    }
    if (count > MaxSpawnCount)
    {
        LogLine("Spawn Count " + std::to_string(count) + " is above " + std::to_string(MaxSpawnCount) +
                    "; spawning " + std::to_string(MaxSpawnCount) + ".",
                LogLevel::Warning, true);
        count = MaxSpawnCount;
    }
    const int total = count >= 2 ? count : 1;
    // A negative or non-finite radius becomes 0, which stacks the enemies on the position itself.
    const float spread = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    for (int i = 0; i < total; ++i)
    {
        EnemyParent* enemy = MakeEnemyOfType(data, target, type);
        // A failed enemy is dropped and its place in the line stays empty, so spawned can grow by
        // fewer than total. Deleting a null pointer is allowed.
        if (!enemy || !b2Body_IsValid(enemy->body))
        {
            LogLine("Enemy body invalid!", LogLevel::Error, true);
            delete enemy;
            continue;
        }
        // Maps i from 0..count - 1 onto -1..1, then scales by the spread: count 5 and radius 100
        // give -100, -50, 0, 50 and 100. A count below 2 takes the centre, which also avoids
        // dividing by count - 1 = 0.
        const float offset =
            count < 2 ? 0.0f : (static_cast<float>(i) / static_cast<float>(count - 1) * 2.0f - 1.0f) * spread;
        const Vec2 at{position.x + offset, position.y};
        Physics::SetTransform(enemy->body, at, 0.0f);
        enemy->position = at;
        if (auto* boss = dynamic_cast<BossParent*>(enemy))
        {
            // With several bosses from one spawn, each takes the manager over from the one before,
            // and the last keeps it.
            BindBoss(data, boss, manager);
        }
        spawned.push_back(enemy);
        LogLine("Enemy spawned at " + at.ToString(), LogLevel::Info, false);
    }
}

void LevelEnemySpawn::RespawnAll(GameData* data, Player* target, Array<Actor*>* actors,
                                 std::vector<Actor*>& spawned)
{
    if (!actors)
    {
        return;
    }
    // This runs before the target is looked at: with a null target the old enemies go and no new
    // ones come.
    const int removed = DeleteAllEnemies(actors);
    if (removed > 0)
    {
        LogLine("Removed " + std::to_string(removed) + " existing enemies before spawn.", LogLevel::Info,
                false);
    }
    // Collected first: the new enemies join the list being walked.
    std::vector<LevelEnemySpawn*> spawns;
    for (Actor* actor : *actors)
    {
        if (auto* spawn = dynamic_cast<LevelEnemySpawn*>(actor))
        {
            spawns.push_back(spawn);
        }
    }
    for (LevelEnemySpawn* spawn : spawns)
    {
        int count = spawn->spawnCount;
        // Capped here as well so that the warning can name the spawn point; SpawnEnemies then
        // receives 1000 and does not warn a second time.
        if (count > MaxSpawnCount)
        {
            LogLine("Enemy spawn " + spawn->objectId + ": Spawn Count " + std::to_string(count) +
                        " is above " + std::to_string(MaxSpawnCount) + "; spawning " +
                        std::to_string(MaxSpawnCount) + ".",
                    LogLevel::Warning, true);
            count = MaxSpawnCount;
        }
        SpawnEnemies(data, target, spawn->position, spawn->spawnRadius, count,
                     static_cast<EnemyType>(spawn->enemyType), spawned, LiveManager(spawn->manager, actors));
    }
}

BossManager* FindBossManager(GameData* data) { return FindExactly<BossManager>(data); }

BossFinalManager* FindBossFinalManager(GameData* data) { return FindExactly<BossFinalManager>(data); }
