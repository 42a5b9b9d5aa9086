#pragma once

#include "States/Game/Actor/Effects/ParticleAnimation.h"

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Sprite.hpp>

#include <array>

// One sprite particle of a ParticleSystem.
struct Particle
{
    sf::Sprite sprite;
    float lifetime = 1.0f;  ///< seconds; only looping particles age
    float age = 0.0f;       ///< seconds
    bool dead = false;
    ParticleAnimation animation;
    Vec2 velocity;                                                 ///< px/s, decays each update
    std::array<float, 4> colourExponents{1.0f, 1.0f, 1.0f, 1.0f};  ///< red, green, blue, alpha
};
