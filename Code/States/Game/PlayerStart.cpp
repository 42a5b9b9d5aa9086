#include "States/Game/PlayerStart.h"

std::optional<Vec2> ChoosePlayerStart(const std::vector<PlayerStartCandidate>& spawns)
{
    const PlayerStartCandidate* taken = nullptr;
    for (const PlayerStartCandidate& spawn : spawns)
    {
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
