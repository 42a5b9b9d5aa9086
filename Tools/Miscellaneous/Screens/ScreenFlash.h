#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

namespace sf
{
class RenderTarget;
}
struct GameData;

// A full-screen coloured overlay drawn just below the player. Every scene makes one on entry;
// it starts inactive, and while inactive its update and draw do nothing.
class ScreenFlash
{
public:
    static constexpr float FadeTime = 0.25f;  ///< seconds from full colour to clear once active

    GameData* gameData = nullptr;  ///< borrowed
    sf::RectangleShape rectangle;
    sf::Color colour{0, 0, 0, 255};
    Vec2 position;  ///< pixels, top-left of the rectangle at the last draw
    int kind = 0;
    float elapsed = 0.0f;  ///< seconds since it became active
    float alpha = 0.0f;    ///< 0..1
    bool active = false;

    explicit ScreenFlash(GameData* data);

    /// dt in seconds.
    void Update(float dt);
    void Draw(sf::RenderTarget& target);
};
