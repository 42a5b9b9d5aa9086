#pragma once

#include "Miscellaneous/Core/Vec2.h"
#include "States/Game/EnemyFactory.h"

#include <string>

struct ObjectSnapshot;

// Reading spawn points out of stored level records, for the level start: the records are matched
// by their exact type ids only, and a stored value that does not read keeps its default.

/// True for exactly "1", or "true" or "on" in any letter case; false for every other text.
[[nodiscard]] bool ParseBoolText(const std::string& text);

/// For a "Player Spawn" (or "LevelPlayerSpawn") record: its position and its two flags (false when
/// not stored), and true. False, outputs untouched, for any other record.
[[nodiscard]] bool ReadPlayerSpawnRecord(const ObjectSnapshot& record, Vec2& position, bool& active,
                                         bool& isDefault);

/// What one stored enemy spawn asks for.
struct EnemySpawnRecord
{
    float x = 0.0f;                        ///< pixels
    float y = 0.0f;                        ///< pixels
    float radius = 0.0f;                   ///< pixels each side, never negative
    int count = 1;                         ///< 1 .. LevelEnemySpawn::MaxSpawnCount
    EnemyType type = EnemyType::RedRobot;  ///< 0 .. 5
};

/// For an "Enemy Spawn" (or "LevelEnemySpawn") record: out becomes its position, radius ("Spawn
/// Radius", at least 0), count ("Spawn Count"; below 2 gives 1, above the cap the cap, with a warning)
/// and kind ("Enemy Type", clamped to 0..5), and true. A number must fill its whole text; one that
/// does not (or is out of range, or not finite) keeps the field's default, with a warning. False,
/// out untouched, for any other record.
[[nodiscard]] bool ReadEnemySpawnRecord(const ObjectSnapshot& record, EnemySpawnRecord& out);
