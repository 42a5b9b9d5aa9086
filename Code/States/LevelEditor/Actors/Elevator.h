#pragma once

#include "Miscellaneous/Actor.h"

#include <string>

// A place kept for an elevator in the palette and in level files: it holds its position and does
// nothing else (no body, no drawing, no properties). It is no Interactable, so no link can reach it.
class Elevator : public Actor
{
public:
    Elevator(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;
};
