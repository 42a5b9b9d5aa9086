#include "States/Game/Actor/Player/AfterImageTrail.h"

#include "Miscellaneous/Core/Assert.h"
#include "Miscellaneous/Core/Random.h"

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
const std::array<sf::Color, 6> GhostColours = {sf::Color::Red,    sf::Color::Green,   sf::Color::Blue,
                                               sf::Color::Yellow, sf::Color::Magenta, sf::Color::Cyan};
}

void AfterImageTrail::Emit(const sf::Sprite& sprite, float spacing, float interval, float lifetime)
{
    // A step of 0 (or NaN) would emit forever.
    SKARN_ASSERT(spacing > 0.0f && interval > 0.0f);
    if (!(spacing > 0.0f && interval > 0.0f))
    {
        return;
    }

    float len = delta.Length();
    if (!std::isfinite(len))
    {
        len = 0.0f;
    }
    distance += len;
    const Vec2 dir = len > 0.0f ? delta / len : Vec2();
    const bool still = len == 0.0f;

    while (true)
    {
        if (distance >= spacing)
        {
            // A jump so far that a step no longer shows in the float would never end.
            if (distance - spacing == distance)
            {
                distance = 0.0f;
                break;
            }
            distance -= spacing;
        }
        else if (!(still && sinceEmit >= interval))
        {
            break;
        }
        sinceEmit = 0.0f;

        // Emit runs before the owner's move, so a ghost placed ahead of the anchor along the last
        // movement ends up behind the sprite once it has moved on.
        AfterImage ghost;
        ghost.sprite = sprite;
        const Vec2 at = anchor + dir * distance;
        ghost.sprite.setPosition(at.x, at.y);
        sf::Color colour = randomColours ? GhostColours[static_cast<size_t>(Random::Next() % 6)] : tint;
        colour.a = startAlpha;
        ghost.sprite.setColor(colour);
        ghost.lifetime = lifetime;
        ghosts.push_back(ghost);
    }
}

void AfterImageTrail::Age(float dt, Vec2 position)
{
    lastDt = dt;
    if (!anchored)
    {
        anchor = position;
        anchored = true;
    }
    sinceEmit += dt;
    delta = position - anchor;
    for (AfterImage& ghost : ghosts)
    {
        ghost.age += dt;
    }
    ghosts.erase(std::remove_if(ghosts.begin(), ghosts.end(),
                                [](const AfterImage& ghost) { return ghost.age > ghost.lifetime; }),
                 ghosts.end());
    anchor = position;
}

void AfterImageTrail::Draw(sf::RenderTarget& target, sf::BlendMode blend)
{
    const sf::RenderStates states(blend);
    for (AfterImage& ghost : ghosts)
    {
        // A ghost without a lifetime is as faded as it gets.
        const float t = ghost.lifetime > 0.0f ? std::clamp(ghost.age / ghost.lifetime, 0.0f, 1.0f) : 1.0f;
        const float alpha = (static_cast<float>(endAlpha) - static_cast<float>(startAlpha)) * t +
                            static_cast<float>(startAlpha);
        ghost.sprite.move(lastDt * drift.x, lastDt * drift.y);
        sf::Color colour = ghost.sprite.getColor();
        colour.a = static_cast<sf::Uint8>(alpha);
        ghost.sprite.setColor(colour);
        target.draw(ghost.sprite, states);
    }
}
