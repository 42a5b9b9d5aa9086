#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// Where one particle is in its sprite sheet. Frames run left to right and wrap into further rows.
struct ParticleAnimation
{
    sf::Vector2u textureSize;  ///< pixels
    int frameCount = 1;
    int framesPerSecond = 0;  ///< 0: a still image
    sf::IntRect baseRect;     ///< the first frame
    bool loop = true;
    int currentFrame = 0;
    float frameTimer = 0.0f;  ///< seconds into the current frame
    bool finished = false;    ///< a non-looping sheet reached its last frame
};
