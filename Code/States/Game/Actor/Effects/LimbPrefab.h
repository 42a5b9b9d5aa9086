#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/System/Vector2.hpp>

#include <string>

// One kind of limb an owner can burst into, kept by name in its LimbSpawner.
struct LimbPrefab
{
    enum Kind : int
    {
        Circle = 0,
        Box = 1,
        Capsule = 2,
    };

    std::string texturePath;
    Vec2 scale;                ///< of the sprite
    sf::Vector2u textureSize;  ///< pixels, read when the prefab is registered
    int kind = Circle;
    Vec2 size;            ///< pixels: the body when the scaled image gives none
    float radius = 0.0f;  ///< pixels, circle or capsule; 0 derives it from the size
};
