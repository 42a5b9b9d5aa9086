/*
 * Reduces stored objects to player spawn candidates and picks one start position, or none when
 * there are no candidates.
 */
#include "States/Game/PlayerStart.h"

#include "States/Game/SpawnRecords.h"
#include "States/LevelEditor/Level/LevelSnapshot.h"

std::optional<Vec2> ChoosePlayerStart(const std::vector<PlayerStartCandidate>& spawns)
{
    const PlayerStartCandidate* taken = nullptr;
    for (const PlayerStartCandidate& spawn : spawns)
    {
        // The last active spawn wins, otherwise the last default one, otherwise the first.
        // Default, active, default, active ends on the fourth; default, plain, default on the
        // third.
        if (!taken || spawn.active || (spawn.isDefault && !taken->active))
        {
            taken = &spawn;
        }
    }
    if (!taken)
    {
        return std::nullopt;
    }
    return taken->position;
}

std::optional<Vec2> ChoosePlayerStart(const std::vector<ObjectSnapshot>& objects)
{
    std::vector<PlayerStartCandidate> spawns;
    for (const ObjectSnapshot& object : objects)
    {
        PlayerStartCandidate spawn;
        if (ReadPlayerSpawnRecord(object, spawn.position, spawn.active, spawn.isDefault))
        {
            spawns.push_back(spawn);
        }
    }
    return ChoosePlayerStart(spawns);
}
