#pragma once

#include "Miscellaneous/Actor.h"
#include "States/Game/EnemyFactory.h"

#include <SFML/Graphics/CircleShape.hpp>

#include <string>
#include <vector>

class BossFinalManager;
class BossManager;
class Player;

// A place where enemies appear: how many, of which kind, spread along a horizontal line. Levels
// store these instead of enemies; the level start, a player respawn and the editor's play mode make
// the enemies from them. A boss spawn remembers the arena's manager its boss binds to.
class LevelEnemySpawn : public Actor
{
public:
    /// Enemies one spawn makes at most, whatever a file says: a corrupt count must not stall a load.
    static constexpr int MaxSpawnCount = 1000;

    sf::CircleShape marker;          ///< shown only with debug drawing
    float spawnRadius = 32.0f;       ///< "Spawn Radius": pixels each side of the position
    int spawnCount = 1;              ///< "Spawn Count"
    int enemyType = 1;               ///< "Enemy Type": an EnemyType value (an int for the inspector)
    BossManager* manager = nullptr;  ///< borrowed; for a boss kind, the manager found by BindManager

    LevelEnemySpawn(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    void Update(float dt) override;

    // Drawing
    /// The marker sized to the spawn radius, only with debug drawing.
    void Draw(sf::RenderTarget& target) override;

    // Editor
    /// The marker's box: the spawn radius around the position.
    sf::FloatRect GetBounds() override;

    /// Looks up the manager a boss of this spawn's kind binds to (null for other kinds). Runs after
    /// construction and whenever "Position" or "Enemy Type" changes.
    void BindManager();

    /// Makes max(count, 1) enemies of the kind (at most MaxSpawnCount) spread evenly from radius left
    /// of position to radius right of it, appends them to spawned and binds a boss to manager, or else
    /// to the scene's manager of its class. Nothing without a target.
    static void SpawnEnemies(GameData* data, Player* target, const Vec2& position, float radius, int count,
                             EnemyType type, std::vector<Actor*>& spawned, BossManager* manager);
    /// Deletes every enemy of actors (the scene's list), then spawns again from each spawn point in
    /// it, in list order. A spawn's manager is used only while it is still one of actors.
    static void RespawnAll(GameData* data, Player* target, Array<Actor*>* actors,
                           std::vector<Actor*>& spawned);

private:
    /// The marker onto the current radius and position: both change without a draw (the inspector,
    /// the gizmo, a load), and nothing is drawn without debug drawing.
    void PlaceMarker();
};

/// The first actor of the current scene whose class is exactly BossManager (a BossFinalManager is
/// not one), or null.
BossManager* FindBossManager(GameData* data);
/// The first actor of the current scene whose class is exactly BossFinalManager, or null.
BossFinalManager* FindBossFinalManager(GameData* data);
