#pragma once

#include "Miscellaneous/Actor.h"

#include <string>

// Paints the scene's floor colliders, which draw nothing themselves, so they show in the arena's
// pictures. It sits first in layer 0 and deep enough to be painted into the blood mask (stains settle
// on the floors) without widening the mask's area.
class ColliderPainter : public Actor
{
public:
    explicit ColliderPainter(GameData* data);

    // Lifetime
    std::string GetTypeName() override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;
};
