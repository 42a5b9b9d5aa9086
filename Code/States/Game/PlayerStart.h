#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <optional>
#include <vector>

struct ObjectSnapshot;

// Where the player starts when a level is entered, chosen among the level's stored player spawns.

/// One stored player spawn, in file order.
struct PlayerStartCandidate
{
    Vec2 position;  ///< pixels, y down
    bool active = false;
    bool isDefault = false;
};

/// The last active spawn; without one the last default spawn; without either the first spawn;
/// nothing when there is no spawn at all. A spawn both active and default counts as active. (A
/// respawn prefers differently: it takes the first live match.)
[[nodiscard]] std::optional<Vec2> ChoosePlayerStart(const std::vector<PlayerStartCandidate>& spawns);

/// The same choice among the player spawn records of a level, in file order; other records are
/// passed over.
[[nodiscard]] std::optional<Vec2> ChoosePlayerStart(const std::vector<ObjectSnapshot>& objects);
