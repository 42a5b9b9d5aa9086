#pragma once

#include "Miscellaneous/Actor.h"

#include <string>

// A sky behind the arena's layouts that have a moving camera: a gradient fixed to the screen on the
// back layer, so the frame is filled everywhere and greys over whole when the player's health runs
// low, as a level with its background does.
class ArenaSky : public Actor
{
public:
    explicit ArenaSky(GameData* data);

    // Lifetime
    std::string GetTypeName() override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;
};
