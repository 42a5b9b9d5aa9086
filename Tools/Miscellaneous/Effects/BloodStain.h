#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Color.hpp>

// One stain, recorded where a drop died and kept once it lies on solid level geometry.
struct BloodStain
{
    Vec2 position;          ///< world pixels, y down
    Vec2 scale;             ///< of the stain picture
    float rotation = 0.0f;  ///< degrees
    sf::Color colour = sf::Color::White;
    int textureIndex = 0;  ///< into BloodSplashSystem::splashPaths
};
