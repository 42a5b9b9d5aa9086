#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>
#include <vector>

namespace sf
{
class RenderTarget;
}

/// One ghost: a copy of the sprite as it was, fading over its life.
struct AfterImage
{
    sf::Sprite sprite;
    float age = 0.0f;       ///< seconds
    float lifetime = 0.0f;  ///< seconds
};

// Ghost copies of a moving sprite left along its path: one per `spacing` pixels travelled, or one per
// `interval` seconds while it stands still. Emit before the owner moves, Age after.
class AfterImageTrail
{
public:
    uint8_t endAlpha = 0;
    uint8_t startAlpha = 255;
    Vec2 drift;  ///< pixels per second the ghosts move while shown
    sf::Color tint = sf::Color::White;
    bool randomColours = false;      ///< each ghost one of six bright colours
    std::vector<AfterImage> ghosts;  ///< oldest first
    float distance = 0.0f;           ///< path not yet covered by ghosts, pixels
    Vec2 anchor;                     ///< the position at the last Age
    bool anchored = false;
    float lastDt = 0.0f;
    Vec2 delta;  ///< movement between the last two Age calls
    float sinceEmit = 0.0f;

    void Emit(const sf::Sprite& sprite, float spacing, float interval, float lifetime);
    void Age(float dt, Vec2 position);
    void Draw(sf::RenderTarget& target, sf::BlendMode blend);
};
