#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <string>
#include <vector>

// The levels the game ships, by level id.

struct ShippedLevel
{
    std::string id;
    LevelSnapshot level;
};

[[nodiscard]] LevelSnapshot UndergroundLevel();
[[nodiscard]] LevelSnapshot UnderWaterLevel();
[[nodiscard]] LevelSnapshot SubmergedCityLevel();
[[nodiscard]] LevelSnapshot FinalBossLevel();

[[nodiscard]] std::vector<ShippedLevel> ShippedLevels();

/// Writes every shipped level into folder through the game's level-file writer; false when one
/// could not be written.
[[nodiscard]] bool WriteShippedLevels(const std::string& folder);
