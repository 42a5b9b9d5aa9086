#pragma once

#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <string>

// The floor collider under the palette name "Ground": built exactly the same, only its type name
// differs. The editor's play mode rebuilds its body when play starts.
class LevelBoxCollider : public ActorLevelFloorCollider
{
public:
    LevelBoxCollider(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Body
    void CreateBody() override;
};
